// RenderSettings: how the whole scene looks, on any one object: the ambient light every lit
// surface gets, linear distance fog (none nearer than fogStart, all fogColor at fogEnd and
// beyond) and the sky colour that "sky"-clearing cameras start from. A scene without one gets the
// defaults below; with several, the first enabled one on an active object counts.
#pragma once

#include "platform/core/component.h"

namespace hf {

class Scene;

class RenderSettings final : public Component {
public:
    Color ambientColor{0.06f, 0.06f, 0.09f, 1.0f};
    bool fog = false;
    Color fogColor{0.02f, 0.02f, 0.035f, 1.0f};
    float fogStart = 5.0f;
    float fogEnd = 40.0f;
    Color skyColor{0.02f, 0.02f, 0.035f, 1.0f};

    LEGACY_FIELDS(ambientColor, fog, fogColor, fogStart, fogEnd, skyColor)

    // The settings that count for the scene, or null for the defaults.
    static const RenderSettings* of(const Scene& scene);
};

} // namespace hf
