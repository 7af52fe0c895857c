// The enemies range played headless with a fixed seed, and a recording advertising service so that
// a test can say whether the interstitial is ready and see what the siren asked for.
//
// The player starts at the origin, heading along the controller's start yaw of 131 degrees. A
// wall stands 10 m west of the start (x = -10). The clown waits 30 m south, the siren 50 m east
// facing north; the patrol points tree1..tree7 ring the field (tree4, the first goal, 45 m north).
// Along the player's heading two safe zones overlap (A from 5 to 11 m, B from 9 to 15 m); the
// bunker zone lies 6 to 10 m behind the start. A test that watches one enemy sends the other
// away first.
#pragma once

#include "enemies/ai_clown.h"
#include "enemies/ai_sirenna.h"
#include "game/hollowfield.h"
#include "platform/ads/recording_ads.h"
#include "platform/app/game.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/graphics/camera_pass.h"
#include "platform/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace hf::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr const char* kRange = "enemies range";
// The player's start heading (the controller's yaw of 131 degrees) and its right hand.
inline const Vec3 kHeading{std::sin(glm::radians(131.0f)), 0, std::cos(glm::radians(131.0f))};
inline const Vec3 kRight{kHeading.z, 0, -kHeading.x};

class EnemiesRange {
public:
    explicit EnemiesRange(std::uint32_t seed = 7) : game_(hollowfield(), options(ads_, seed)) {
        std::vector<std::string> errors;
        EXPECT_TRUE(engine().loadScene(kRange, errors)) << (errors.empty() ? "" : errors[0]);
    }

    Engine& engine() { return game_.engine(); }
    RecordingAds& ads() { return *ads_; }
    nlohmann::json dump() { return dumpState(engine()); }

    GameObject& object(const std::string& id) {
        GameObject* o = engine().scene()->find(id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }
    template <class T>
    T& component(const std::string& id) {
        T* t = object(id).get<T>();
        EXPECT_NE(t, nullptr) << id;
        return *t;
    }
    ai_clown& clown() { return component<ai_clown>("clown"); }
    Ai_Sirenna& siren() { return component<Ai_Sirenna>("siren"); }
    NavAgent& agent(const std::string& id) { return component<NavAgent>(id); }
    Vec3 position(const std::string& id) { return object(id).transform().position(); }
    void place(const std::string& id, Vec3 at) { object(id).transform().setPosition(at); }
    // Facing along the horizontal direction of `towards` from where the object stands.
    void face(const std::string& id, Vec3 towards) {
        const Vec3 from = position(id);
        object(id).transform().setRotation(
            lookRotation(Vec3(towards.x - from.x, 0, towards.z - from.z)));
    }
    // Takes an enemy out of the range for a test about the other one.
    void sendAway(const std::string& id) { object(id).setActive(false); }

    // A field of a script or component as the dump shows it (private ones included).
    nlohmann::json field(const std::string& id, const std::string& type, const std::string& name) {
        const nlohmann::json state = dump();
        for (const auto& o : state["objects"])
            if (o["id"] == id)
                for (const auto& c : o["components"])
                    if (c["type"] == type) return c["fields"][name];
        ADD_FAILURE() << id << " " << type << " " << name;
        return nullptr;
    }

    // Runs the input file's commands, frame by frame, as a headless run does.
    void play(const std::string& input) {
        auto parsed = InputScript::parse(input);
        if (auto* e = std::get_if<InputScriptError>(&parsed)) {
            ADD_FAILURE() << "input line " << e->line << ": " << e->message;
            return;
        }
        ScriptedPlayer player(game_, std::get<InputScript>(std::move(parsed)), frameTime_);
        const long long n = player.scriptFrames();
        for (long long i = 0; i < n; ++i) {
            const bool goesOn = player.step();
            renderWithoutWindow(engine(), drawer_);
            if (afterFrame_) afterFrame_();
            if (!goesOn) break;
        }
        player.releaseLastPresses();
    }
    void frames(long long n) { play("wait " + std::to_string(n)); }
    void seconds(double s) { frames(std::llround(s / frameTime_)); }
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    double frameTime() const { return frameTime_; }
    void setAfterFrame(std::function<void()> observer) { afterFrame_ = std::move(observer); }

private:
    static GameOptions options(RecordingAds*& out, std::uint32_t seed) {
        GameOptions o;
        o.assets = HF_ASSETS_DIR;
        o.language = "en";
        o.memoryPrefs = true;
        o.seed = seed;
        o.noNavCache = true; // the range's small mesh is built afresh, leaving no files behind
        auto ads = std::make_unique<RecordingAds>();
        out = ads.get();
        o.ads = std::move(ads);
        return o;
    }

    RecordingAds* ads_ = nullptr; // owned by the engine
    Game game_;
    NullCameraDrawer drawer_;
    double frameTime_ = kFrame;
    std::function<void()> afterFrame_;
};

} // namespace hf::testing

namespace hf::testing {

// The siren `distance` m from the player at the player's height, standing still (its agent's speed
// 0), facing `offAxis` degrees away from the direction to the player. The clown is sent away.
inline void sirenAt(EnemiesRange& range, float distance, float offAxis = 0,
                    Vec3 from = Vec3(1, 0, 0)) {
    range.sendAway("clown");
    range.agent("siren").speed = 0;
    const Vec3 player = range.position("player");
    const Vec3 dir = glm::normalize(from);
    range.place("siren", player + dir * distance);
    range.object("siren").transform().setRotation(angleAxis(offAxis, kWorldUp) *
                                                  lookRotation(-dir));
}

} // namespace hf::testing
