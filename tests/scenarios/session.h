// A game session driven as a player drives it: a real scene from assets/, input through the input
// file's commands, observations through the state dump.
#pragma once

#include "game/hollowfield.h"
#include "platform/app/game.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"
#include "platform/graphics/camera_pass.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace hf::testing {

// A preferences file of its own for each test, so tests never share or touch the player's. It
// stands for its path wherever one is asked for, and its folder goes when it does.
class FreshPrefsFile {
public:
    explicit FreshPrefsFile(const std::string& name) : folder_(name) {}
    const std::filesystem::path& path() const { return file_; }
    operator const std::filesystem::path&() const { return file_; }

private:
    test::TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.json";
};

inline FreshPrefsFile freshPrefsFile(const std::string& name) { return FreshPrefsFile(name); }

// How a session's game is set up; what a test leaves alone is as a player's first launch has it,
// with preferences in memory.
struct SessionOptions {
    std::optional<std::string> language = "en"; // unset: the system's, from `environment`
    std::optional<std::filesystem::path> prefs;
    std::uint32_t seed = 1;
    std::unique_ptr<AdsService> ads; // unsupported when null
    bool noNavCache = false;
};

class Session {
public:
    explicit Session(std::string language = "en",
                     std::optional<std::filesystem::path> prefs = {},
                     std::uint32_t seed = 1)
        : Session(SessionOptions{std::move(language), std::move(prefs), seed, nullptr, false}) {}
    // `environment` holds the device's settings (the system language, the number settings);
    // when empty, none are set.
    explicit Session(SessionOptions o, EnvLookup environment = {})
        : game_(hollowfield(), options(std::move(o), std::move(environment))) {}

    Engine& engine() { return game_.engine(); }
    Game& game() { return game_; }

    void open(const std::string& scene) {
        std::vector<std::string> errors;
        ASSERT_TRUE(engine().loadScene(scene, errors)) << (errors.empty() ? "" : errors[0]);
    }

    // Runs the input file's commands (its own length, or `frames` when given).
    void play(const std::string& input, long long frames = -1) {
        auto parsed = InputScript::parse(input);
        if (auto* e = std::get_if<InputScriptError>(&parsed)) {
            FAIL() << "input line " << e->line << ": " << e->message;
            return;
        }
        // A tap on an id the scene lacks only writes a log line in the game; here it is a fault
        // of the test (a renamed widget), not a press that came to nothing.
        std::istringstream lines(input);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("tap ", 0) == 0 && engine().scene() &&
                !engine().scene()->find(line.substr(4)))
                ADD_FAILURE() << "tap on \"" << line.substr(4)
                              << "\": the scene has no such object";
        ScriptedPlayer player(game_, std::get<InputScript>(std::move(parsed)), frameTime_);
        const long long n = frames < 0 ? player.scriptFrames() : frames;
        for (long long i = 0; i < n; ++i) {
            const bool goesOn = player.step();
            // As a headless run does: cameras' scripts (the resolution scaler) get their callbacks.
            renderWithoutWindow(engine(), drawer_);
            ++frame_;
            if (afterFrame_) afterFrame_();
            if (!goesOn) break;
        }
        player.releaseLastPresses();
    }
    void frames(long long n) { play("wait " + std::to_string(n)); }

    // Every later frame runs this long (1/60 s until set), as on a display of another rate.
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    double frameTime() const { return frameTime_; }
    // How many frames of the current frame time make up `seconds`.
    long long framesIn(double seconds) const { return std::llround(seconds / frameTime_); }
    void playSeconds(double seconds) { frames(framesIn(seconds)); }
    // Frames run so far by play().
    long long frame() const { return frame_; }
    // Called after every frame that play() runs, e.g. to sample the dump as the game goes.
    void setAfterFrame(std::function<void()> observer) { afterFrame_ = std::move(observer); }

    nlohmann::json dump() { return dumpState(engine()); }

    template <class T>
    T& script(const std::string& objectId) {
        GameObject* o = engine().scene()->find(objectId);
        EXPECT_NE(o, nullptr) << objectId;
        T* t = o ? o->get<T>() : nullptr;
        EXPECT_NE(t, nullptr) << objectId;
        return *t;
    }
    GameObject& object(const std::string& id) {
        GameObject* o = engine().scene()->find(id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }
    // Turns the view onto the object as a player would, with drags of the look area: the pixels
    // its sensitivity needs for the turn (each pixel turns sensitivity / 60 degrees), measured
    // again after each drag until the view is on it. Returns the whole drag, which turns back
    // when played the other way.
    glm::vec2 lookAt(const std::string& id) {
        return lookToward(object(id).transform().position());
    }
    // As lookAt, onto a point of the world (an aim beside a target, the ground before the feet),
    // or toward it across the ground at `pitch` degrees below the horizon.
    glm::vec2 lookToward(glm::vec3 point, std::optional<float> pitch = std::nullopt) {
        glm::vec2 whole(0.0f);
        const float sensitivity = field("player", "FPScontroller", "sensetyvity").get<float>();
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 step = dragToFace(point, pitch, sensitivity, 0.2f);
            if (step == glm::vec2(0.0f)) break;
            drag(step);
            whole += step;
        }
        return whole;
    }
    // The look drag that turns the view to face the point across the ground, pitched to look at
    // it or to `pitch` degrees below the horizon; none when the view is within `near` degrees.
    glm::vec2
    dragToFace(glm::vec3 point, std::optional<float> pitch, float sensitivity, float near) {
        const Transform& eye = engine().scene()->findWithTag("MainCamera")->transform();
        const glm::vec3 to = point - eye.position();
        const glm::vec3 now = eye.eulerAngles();
        // The turn is measured from the body that turns: the eye sits a little ahead of it, so
        // from the eye a thing close by seems to move as the body turns toward it.
        const glm::vec3 across = point - (eye.parent() ? eye.parent() : &eye)->position();
        const float yaw = glm::degrees(std::atan2(across.x, across.z));
        const float wanted =
            pitch.value_or(-glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))));
        const float turn = std::remainder(yaw - now.y, 360.0f);
        const float tilt = std::remainder(wanted - now.x, 360.0f);
        if (std::abs(turn) < near && std::abs(tilt) < near) return glm::vec2(0.0f);
        return {turn * 60.0f / sensitivity, -tilt * 60.0f / sensitivity};
    }
    void drag(glm::vec2 pixels) {
        play("drag " + std::to_string(pixels.x) + " " + std::to_string(pixels.y) + "\nwait 1");
    }
    // A field of a script or component as the dump shows it, private ones included.
    nlohmann::json field(const std::string& id, const std::string& type, const std::string& name) {
        const nlohmann::json state = dump();
        for (const auto& o : state["objects"])
            if (o["id"] == id)
                for (const auto& c : o["components"])
                    if (c["type"] == type) return c["fields"][name];
        ADD_FAILURE() << id << " " << type << " " << name;
        return nullptr;
    }

private:
    static GameOptions options(SessionOptions s, EnvLookup environment) {
        GameOptions o;
        o.seed = s.seed;
        o.assets = HF_ASSETS_DIR;
        o.language = std::move(s.language);
        o.environment = std::move(environment);
        if (s.prefs)
            o.prefs = *s.prefs;
        else
            o.memoryPrefs = true;
        o.ads = std::move(s.ads);
        o.noNavCache = s.noNavCache;
        return o;
    }
    Game game_;
    NullCameraDrawer drawer_;
    double frameTime_ = 1.0 / 60;
    long long frame_ = 0;
    std::function<void()> afterFrame_;
};

// The dumped object of that id, or null.
inline const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& id) {
    for (const auto& o : dump["objects"])
        if (o["id"] == id) return &o;
    return nullptr;
}

// A field of the first component of that type on the object, from a dump.
inline nlohmann::json dumpedField(const nlohmann::json& dump,
                                  const std::string& id,
                                  const std::string& type,
                                  const std::string& field) {
    const nlohmann::json* o = dumpedObject(dump, id);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return field == "enabled" ? c["enabled"] : c["fields"][field];
    return nullptr;
}

inline bool dumpedActive(const nlohmann::json& dump, const std::string& id) {
    const nlohmann::json* o = dumpedObject(dump, id);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

} // namespace hf::testing
