// Material: how a surface looks, shared by every renderer that names it. It is scene state, not a
// GPU object: scripts set its colour and texture offset at run time (a well's water scrolling, an
// overlay fading in), the state dump shows them, and the renderer draws whatever it holds.
#pragma once

#include "platform/core/math.h"
#include "platform/core/reflection.h"

#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Material final : public FieldOwner {
public:
    // The texture property scripts address, as the scenes name it.
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    FIELDS((Color, color, Color{1.0f, 1.0f, 1.0f, 1.0f}), // alpha below 1 blends
           (std::string, mainTexture), // a sprite or texture name; empty for none
           (Vec2, mainTextureOffset, Vec2(0.0f)),
           (Vec2, mainTextureScale, Vec2(1.0f)),
           // Metres of the world one repeat of the texture covers, laid on each surface from
           // the side it faces, so a board and a barn wall show it at one size; 0 uses the
           // mesh's own texture coordinates.
           (float, textureWorldSize, 0.0f, within(0, 1000)),
           (bool, unlit, false), // overlays and signs: no lights, no fog
           (bool, doubleSided, false))

    // Offsets by texture property; only "_MainTex" exists, other names change nothing.
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 textureOffset(std::string_view property) const;

private:
    std::string name_;
};

} // namespace hf
