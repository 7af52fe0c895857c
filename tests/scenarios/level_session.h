// The level as its scenario tests start it: "test 2" opened, the rules already seen (so no panel
// when the intro ends), the intro played to the frame that hands over to the player; with what
// those tests share to look at it and to set the player down.
#pragma once

#include "session.h"

#include "hud/pause_script.h"

#include <string>

namespace hf::testing {

// 17 s of intro at 60 frames a second, and the frame that hands over to the player.
inline constexpr int kLevelIntroFrames = 1021;
// The player rig's height above the floor it stands on.
inline constexpr float kLevelStandingY = 1.52f;

class LevelSession : public ::testing::Test {
protected:
    void SetUp() override {
        s.open("test 2");
        s.engine().prefs().setFloat(pauseScript::kRulesKey, 1);
        s.frames(kLevelIntroFrames);
        ASSERT_TRUE(active("player"));
    }
    // The puzzles alone, not the chase.
    void sendTheEnemiesAway() {
        s.object("siren").setActive(false);
        s.object("clown").setActive(false);
    }
    Vec3 at(const std::string& id) { return s.object(id).transform().position(); }
    Vec3 position() { return at("player"); }
    // Sets the player down on the floor at that height, and lets the zones see it.
    void standAt(float x, float z, float floor = 0.0f) {
        s.object("player").transform().setPosition({x, floor + kLevelStandingY, z});
        s.frames(2);
    }
    void standAt(Vec3 p) { standAt(p.x, p.z); }
    void press() { s.play("press e\nwait 2"); }
    bool active(const std::string& id) { return dumpedActive(s.dump(), id); }
    template <class T = nlohmann::json>
    T field(const std::string& id, const std::string& type, const std::string& name) {
        return dumpedField(s.dump(), id, type, name).get<T>();
    }

    Session s;
};

} // namespace hf::testing
