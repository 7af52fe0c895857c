#include "platform/core/material.h"

namespace hf {

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    if (property == kMainTexture) mainTextureOffset = offset;
}

Vec2 Material::textureOffset(std::string_view property) const {
    return property == kMainTexture ? mainTextureOffset : Vec2(0.0f);
}

void Material::reflectFields(std::vector<FieldInfo>& out) {
    out.push_back({"color", &color});
    out.push_back({"mainTexture", &mainTexture});
    out.push_back({"mainTextureOffset", &mainTextureOffset});
    out.push_back({"mainTextureScale", &mainTextureScale});
    out.push_back({"unlit", &unlit});
    out.push_back({"doubleSided", &doubleSided});
}

} // namespace hf
