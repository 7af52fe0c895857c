// Engine: one running game. It owns the services (time, input, preferences, log, random numbers,
// adverts, scene manager, class registry) and the active scene, and runs the frame order:
// input, fixed steps, start and update, routines, advance, then a pending scene change.
// There are no globals: two engines can run side by side.
//
// The scene changes only between frames: while a frame runs, the script loop, the routines and
// the physics dispatch walk the scene, so scripts ask SceneManager::loadScene, which takes effect
// at the frame's end. loadScene and setScene here are for whoever drives the engine (the runners,
// tests) before the first frame or between frames; called during a frame they refuse and say so.
#pragma once

#include "platform/ads/ads_service.h"
#include "platform/core/class_registry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hf {

// Builds scenes by the names they declare; implemented by the scene file library.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // The scene, or null with the reasons in `errors`.
    virtual std::unique_ptr<Scene>
    load(Engine& engine, std::string_view name, std::vector<std::string>& errors) = 0;
};

// A service that some subsystem adds to the engine (the sound library, the audio device, ...),
// found by its type.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// Where the real time of the last Engine::frame went, in seconds by the steady clock. The debug
// overlay and the benchmarks read it; no game behaviour may depend on it.
struct FrameTimings {
    double input = 0;      // applying the frame's input events
    double interface = 0;  // pointer and finger dispatch to the interface
    double fixedSteps = 0; // fixed updates, physics steps and their trigger and collision callbacks
    int fixedStepCount = 0; // how many fixed steps ran
    double scripts = 0;     // start and update
    double routines = 0;    // resuming timed routines
    double advance = 0;     // animators, navigation agents, audio sources
    double sceneChange = 0; // preferences and a scene change asked for during the frame
    double total = 0;       // the whole frame
};

struct EngineConfig {
    std::uint32_t seed = 1;
    std::string systemLanguage; // ISO 639-1 code, "" when unknown
    glm::ivec2 screenSize{1280, 720};
    std::string adsGameId = "0000000";
    std::unique_ptr<Prefs> prefs;    // in memory when null
    std::unique_ptr<AdsService> ads; // unsupported when null
};

class Engine {
public:
    using SystemFactory = std::function<std::unique_ptr<SceneSystem>(Scene&)>;

    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Prefs& prefs() { return *prefs_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    AdsService& ads() { return *ads_; }
    SceneManager& sceneManager() { return sceneManager_; }
    ClassRegistry& registry() { return registry_; }

    const std::string& systemLanguage() const { return systemLanguage_; }
    void setSystemLanguage(std::string code) { systemLanguage_ = std::move(code); }
    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }
    const std::string& adsGameId() const { return adsGameId_; }

    template <class T>
    T* service() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T>
    T& addService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_.push_back(std::move(service));
        return ref;
    }

    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    // Systems every new scene gets (interface dispatch, animators, ...).
    void addSystemFactory(SystemFactory factory) { systemFactories_.push_back(std::move(factory)); }
    void installSystems(Scene& scene) const;

    // Loads a scene now, replacing the active one; false (and the old scene kept) on errors.
    // Outside a frame only: during one it refuses, with the reason in `errors` and the log.
    bool loadScene(std::string_view name, std::vector<std::string>& errors);
    // Makes `scene` the active one (tests build scenes in code). Outside a frame only: during one
    // it refuses (false, with a log line) and `scene` is dropped without having run.
    bool setScene(std::unique_ptr<Scene> scene);
    // True from the start of frame() to its scene change.
    bool inFrame() const { return inFrame_; }
    Scene* scene() { return scene_.get(); }

    // One frame of `realSeconds` of real time.
    void frame(double realSeconds);
    bool quitRequested() const { return sceneManager_.quitRequested(); }
    const FrameTimings& frameTimings() const { return frameTimings_; }

private:
    int runFixedSteps(); // the number of steps run
    bool loadNow(std::string_view name, std::vector<std::string>& errors);
    void replaceScene(std::unique_ptr<Scene> scene);
    // The refusal of a scene change asked for during a frame, as a line.
    std::string refusalDuringFrame(std::string_view what);

    // Declared first, destroyed last: everything below may write to it while it goes (the
    // preferences' final flush warns here when it cannot save).
    Log log_;
    Time time_;
    Input input_;
    std::unique_ptr<Prefs> prefs_;
    Random random_;
    std::unique_ptr<AdsService> ads_;
    SceneManager sceneManager_;
    ClassRegistry registry_;
    std::string systemLanguage_;
    glm::ivec2 screenSize_;
    std::string adsGameId_;
    SceneSource* sceneSource_ = nullptr;
    std::vector<SystemFactory> systemFactories_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::unique_ptr<Scene> scene_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    FrameTimings frameTimings_;
};

} // namespace hf
