// ViewportRect: the part of its target a camera draws into, in fractions of the target's size,
// from the bottom-left corner: [x, y, width, height] in scene files, [0, 0, 1, 1] (all of it) by
// default. Parts outside 0..1 are cut off when the camera draws.
#pragma once

#include "platform/core/reflection.h"

#include <glm/vec4.hpp>

namespace hf {

class ViewportRect final : public CustomField {
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    // In pixels of a target of `size`, clipped to it: (x, y, width, height), y up; a width or
    // height of 0 when nothing is left.
    glm::ivec4 pixels(glm::ivec2 size) const;

    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;
};

} // namespace hf
