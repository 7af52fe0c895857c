// Camera: a view of the scene, drawn by the renderer when the camera is enabled on an active
// object. Cameras draw in order of `depth` (lower first, scene order among equals), each into its
// target texture or, when it has none, the screen. Its view looks along the object's forward
// (+Z) with the object's up (+Y); scale is ignored.
//
// clearFlags: what the camera's viewport starts from — "color" (clearColor and a fresh depth
// buffer), "sky" (the scene's RenderSettings skyColor and a fresh depth buffer), "depth" (only a
// fresh depth buffer: draws over what earlier cameras left) or "nothing".
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_checks.h"
#include "platform/graphics/detail/enum_field.h"
#include "platform/graphics/detail/viewport_rect.h"

#include <glm/mat4x4.hpp>

#include <array>

namespace hf {

class RenderTexture;
class Scene;

enum class ClearFlags { Color, Sky, Depth, Nothing };
inline std::span<const std::string_view> choiceNames(ClearFlags) {
    static constexpr std::array<std::string_view, 4> names{"color", "sky", "depth", "nothing"};
    return names;
}

class Camera final : public Component {
public:
    FIELDS(
        (float, fieldOfView, 60.0f, within(1, 179)), // vertical, degrees
        (float, nearClipPlane, 0.1f, above(0, kMaxWorldExtent)),
        (float, farClipPlane, 300.0f, above(0, kMaxWorldExtent)),
        (Color, clearColor, Color{0.02f, 0.02f, 0.035f, 1.0f}, within(0, 1)), // night: blue-black
        (EnumField<ClearFlags>, clearFlags, ClearFlags::Color),
        (float, depth, 0.0f),
        (bool, orthographic, false),
        (float, orthographicSize, 5.0f, above(0, kMaxWorldExtent)), // half the view's height
        (ViewportRect, viewport))
    // The far plane against the near one, which no single range says.
    void checkFields(std::vector<FieldProblem>& out) const override;

    // Where the camera draws; null is the screen. The camera does not own the texture, which must
    // outlive its use here (a script sets it before the camera renders and resets it after).
    RenderTexture* targetTexture() const { return target_; }
    void setTargetTexture(RenderTexture* texture) { target_ = texture; }

    // World to view: the view space of the game's convention (+X right, +Y up, +Z forward).
    glm::mat4 viewMatrix() const;
    // View to clip space for a viewport of `aspect` = width / height; depth runs from the near
    // plane (-1) to the far plane (+1). Broken settings are brought into a drawable range.
    glm::mat4 projectionMatrix(float aspect) const;

    // The enabled camera on an active object tagged "MainCamera", first in scene order; else the
    // first enabled camera on an active object; null when there is none.
    static Camera* main(const Scene& scene);

private:
    RenderTexture* target_ = nullptr;
};

} // namespace hf
