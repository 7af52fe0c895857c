// The endings range played headless, with a recording advertising service in place of a real one
// so that a test can script whether an advert is ready and see what the game asked of it.
//
// The player starts at the origin facing the controller's start heading (a yaw of 131 degrees)
// and walks one straight path along it. Beside the path, on pedestals: the padlock key (not a car
// part) at 4 m, the fuel canister at 10, the electrical part at 16, the car key at 22. Across the
// path: the car's zone at 30, then the lever's long zone from 38 to 58 with the generator's zone
// at 46 inside it and the second canister at 54, so that the generator can be fuelled without
// leaving the lever's zone.
#pragma once

#include "endings/car.h"
#include "endings/electro_end.h"
#include "endings/generator.h"
#include "platform/ads/recording_ads.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "scenarios/session.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf::testing {

inline constexpr double kFrame = 1.0 / 60;

// Where things stand along the path: stop here and the camera probe is inside the zone or beside
// the item (the probe reaches 2.3 m).
namespace along {
inline constexpr float kStart = 0.5f;
inline constexpr float kKey = 4.0f;
inline constexpr float kCanistra = 10.0f;
inline constexpr float kElectro = 16.0f;
inline constexpr float kCarkey = 22.0f;
inline constexpr float kCar = 29.0f;
inline constexpr float kBeforeLever = 34.0f; // past the car's zone, short of the lever's
inline constexpr float kGenerator = 45.0f;
inline constexpr float kCanistra2 = 54.0f;
} // namespace along

class EndingsRange : public Session {
public:
    EndingsRange() : Session(SessionOptions{"en", {}, 1, std::make_unique<RecordingAds>(), false}) {
        open("endings range");
    }
    RecordingAds& ads() { return dynamic_cast<RecordingAds&>(engine().ads()); }

    template <class T>
    T& component(const std::string& id) {
        return script<T>(id);
    }
    car& theCar() { return component<car>("car"); }
    Generator& generator() { return component<Generator>("generator"); }
    ElectroEnd& lever() { return component<ElectroEnd>("lever"); }
    CarryableItem& item(const std::string& id) { return component<CarryableItem>(id); }

    bool active(const std::string& id) { return object(id).activeInHierarchy(); }
    bool imageShown(const std::string& id) { return component<Image>(id).enabled(); }
    float imageAlpha(const std::string& id) { return component<Image>(id).color.a; }

    void seconds(double s) { playSeconds(s); }

    // How far the player has come along the path.
    float distance() {
        const glm::vec3 facing{std::sin(glm::radians(131.0f)), 0, std::cos(glm::radians(131.0f))};
        return glm::dot(object("player").transform().position(), facing);
    }
    // Walks along the path with the joystick, forwards or backwards, until `to` is passed.
    void walkTo(float to) {
        const bool forward = to > distance();
        play(forward ? "joystick 0 1\nwait 1" : "joystick 0 -1\nwait 1");
        for (int i = 0; i < 2400 && (forward ? distance() < to : distance() > to); ++i) frames(1);
        play("joystick off\nwait 1");
    }
    // Walks up to an item beside the path and takes it with its button.
    void takeAt(float where, const std::string& item) {
        walkTo(where);
        play("tap " + item + "Take\nwait 2");
        EXPECT_TRUE(this->item(item).takeDrop) << item;
    }

    // The canister and the electrical part installed, the car key in the hand, short of the car.
    void readyForTheLastPart() {
        takeAt(along::kCanistra, "canistra");
        walkTo(along::kCar);
        takeAt(along::kElectro, "electro");
        walkTo(along::kCar);
        takeAt(along::kCarkey, "autokey");
    }
    // The generator fuelled, then into the lever's zone again, where its button now shows.
    void readyToPullTheLever() {
        takeAt(along::kCanistra2, "canistra2");
        walkTo(along::kGenerator);
        walkTo(along::kBeforeLever);
        walkTo(along::kGenerator);
        EXPECT_TRUE(imageShown("leverButton"));
    }
};

} // namespace hf::testing
