// The hud range scene as the interface tests see it: the player rig, the HUD, the pause and
// settings panels and the loading overlay, with the level's interface script on "hud".
#pragma once

#include "hud/pause_script.h"
#include "platform/ui/slider.h"
#include "scenarios/session.h"

#include <string>

namespace hf::testing {

// The loading overlay covers the HUD for 7.5 s; taps wait until it has gone.
inline constexpr const char* kPastLoading = "wait 460\n";

class HudRange : public Session {
public:
    explicit HudRange(std::string language = "en", std::optional<std::filesystem::path> prefs = {})
        : Session(std::move(language), std::move(prefs)) {
        open("hud range");
    }
    HudRange(SessionOptions options, EnvLookup environment)
        : Session(std::move(options), std::move(environment)) {
        open("hud range");
    }

    pauseScript& hud() { return script<pauseScript>("hud"); }
    FPScontroller& controller() { return script<FPScontroller>("player"); }
    Slider& slider() { return *object("sensSlider").get<Slider>(); }
    std::string text(const std::string& id) {
        return dumpedField(dump(), id, "Text", "text").get<std::string>();
    }
    bool enabled(const std::string& id, const std::string& type) {
        return dumpedField(dump(), id, type, "enabled").get<bool>();
    }
    bool active(const std::string& id) { return dumpedActive(dump(), id); }
};

} // namespace hf::testing
