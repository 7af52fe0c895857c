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
#include "platform/ads/recording_ads.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_agent.h"
#include "scenarios/session.h"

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

class EnemiesRange : public Session {
public:
    // The range's small mesh is built afresh in each test, leaving no files behind.
    explicit EnemiesRange(std::uint32_t seed = 7)
        : Session(SessionOptions{"en", {}, seed, std::make_unique<RecordingAds>(), true}) {
        open(kRange);
    }
    RecordingAds& ads() { return dynamic_cast<RecordingAds&>(engine().ads()); }

    template <class T>
    T& component(const std::string& id) {
        return script<T>(id);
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
    void seconds(double s) { playSeconds(s); }
};

} // namespace hf::testing

namespace hf::testing {

// The siren `distance` m from the player at the player's height, standing still (its agent's speed
// 0), facing `offAxis` degrees away from the direction to the player. The clown is sent away.
inline void
sirenAt(EnemiesRange& range, float distance, float offAxis = 0, Vec3 from = Vec3(1, 0, 0)) {
    range.sendAway("clown");
    range.agent("siren").speed = 0;
    const Vec3 player = range.position("player");
    const Vec3 dir = glm::normalize(from);
    range.place("siren", player + dir * distance);
    range.object("siren").transform().setRotation(angleAxis(offAxis, kWorldUp) *
                                                  lookRotation(-dir));
}

} // namespace hf::testing
