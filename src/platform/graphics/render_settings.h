// RenderSettings: how the whole scene looks, on any one object: the ambient light every lit
// surface gets, linear distance fog (none nearer than fogStart, all fogColor at fogEnd and
// beyond) and the sky colour that "sky"-clearing cameras start from. A scene without one gets the
// defaults below; with several, the first enabled one on an active object counts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_checks.h"

namespace hf {

class Scene;

class RenderSettings final : public Component {
public:
    FIELDS((Color, ambientColor, Color{0.06f, 0.06f, 0.09f, 1.0f}, within(0, 1)),
           (bool, fog, false),
           (Color, fogColor, Color{0.02f, 0.02f, 0.035f, 1.0f}, within(0, 1)),
           (float, fogStart, 5.0f, within(0, kMaxWorldExtent)),
           (float, fogEnd, 40.0f, within(0, kMaxWorldExtent)),
           (Color, skyColor, Color{0.02f, 0.02f, 0.035f, 1.0f}, within(0, 1)))

    // The settings that count for the scene, or null for the defaults.
    static const RenderSettings* of(const Scene& scene);
};

} // namespace hf
