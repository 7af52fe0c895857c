/*
 * Reads and writes the texture offset by property name; an unknown name reads as a zero offset.
 */
#include "platform/core/material.h"

namespace hf {

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    if (property == kMainTexture) mainTextureOffset = offset;
}

Vec2 Material::textureOffset(std::string_view property) const {
    return property == kMainTexture ? mainTextureOffset : Vec2(0.0f);
}

} // namespace hf
