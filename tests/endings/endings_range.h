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
#include "game/hollowfield.h"
#include "platform/ads/recording_ads.h"
#include "platform/app/game.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/graphics/camera_pass.h"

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

class EndingsRange {
public:
    EndingsRange() : game_(hollowfield(), options(ads_)) {
        std::vector<std::string> errors;
        EXPECT_TRUE(engine().loadScene("endings range", errors))
            << (errors.empty() ? "" : errors[0]);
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
    car& theCar() { return component<car>("car"); }
    Generator& generator() { return component<Generator>("generator"); }
    ElectroEnd& lever() { return component<ElectroEnd>("lever"); }
    CarryableItem& item(const std::string& id) { return component<CarryableItem>(id); }

    bool active(const std::string& id) { return object(id).activeInHierarchy(); }
    bool imageShown(const std::string& id) { return component<Image>(id).enabled(); }
    float imageAlpha(const std::string& id) { return component<Image>(id).color.a; }
    // A private field of a script, as the dump shows it.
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
            ++frame_;
            if (afterFrame_) afterFrame_();
            if (!goesOn) break;
        }
        player.releaseLastPresses();
    }
    void frames(long long n) { play("wait " + std::to_string(n)); }
    void seconds(double s) { frames(std::llround(s / frameTime_)); }
    // Every later frame runs this long (1/60 s until set), as on a display of another rate.
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    double frameTime() const { return frameTime_; }
    // Frames run so far by play().
    long long frame() const { return frame_; }
    void setAfterFrame(std::function<void()> observer) { afterFrame_ = std::move(observer); }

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

private:
    static GameOptions options(RecordingAds*& out) {
        GameOptions o;
        o.assets = HF_ASSETS_DIR;
        o.language = "en";
        o.memoryPrefs = true;
        auto ads = std::make_unique<RecordingAds>();
        out = ads.get();
        o.ads = std::move(ads);
        return o;
    }

    RecordingAds* ads_ = nullptr; // owned by the engine
    Game game_;
    NullCameraDrawer drawer_;
    double frameTime_ = kFrame;
    long long frame_ = 0;
    std::function<void()> afterFrame_;
};

} // namespace hf::testing
