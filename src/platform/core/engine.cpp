#include "platform/core/engine.h"

#include "platform/ads/unsupported_ads.h"

#include <algorithm>

namespace hf {

Engine::Engine(EngineConfig config)
    : prefs_(config.prefs ? std::move(config.prefs) : std::make_unique<Prefs>(Prefs::inMemory())),
      random_(config.seed),
      ads_(config.ads ? std::move(config.ads) : std::make_unique<UnsupportedAds>()),
      systemLanguage_(std::move(config.systemLanguage)), screenSize_(config.screenSize),
      adsGameId_(std::move(config.adsGameId)) {}

Engine::~Engine() {
    // The scene goes first: its components may still use the services.
    scene_.reset();
    prefs_->flush();
}

void Engine::installSystems(Scene& scene) const {
    for (const auto& factory : systemFactories_) scene.addSystem(factory(scene));
}

bool Engine::loadScene(std::string_view name, std::vector<std::string>& errors) {
    if (!sceneSource_) {
        errors.push_back("SCENE: no scene source to load \"" + std::string(name) + "\" from");
        return false;
    }
    std::unique_ptr<Scene> next = sceneSource_->load(*this, name, errors);
    if (!next) return false;
    setScene(std::move(next));
    return true;
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    // The old scene's routines and objects end before the new one runs a frame.
    scene_.reset();
    scene_ = std::move(scene);
    fixedAccumulator_ = 0.0;
    sceneManager_.setActiveSceneName(scene_ ? scene_->name() : std::string());
}

void Engine::frame(double realSeconds) {
    time_.unscaledDeltaTime =
        static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaxFrameTime)));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    input_.beginFrame(time_.unscaledDeltaTime);
    if (scene_) {
        scene_->runAfterInput();
        runFixedSteps();
        scene_->runStartAndUpdate();
        scene_->runRoutines(time_.frameCount, time_.deltaTime);
        scene_->runAdvance();
    }
    prefs_->tick(time_.unscaledTime);

    if (auto next = sceneManager_.takePendingLoad()) {
        std::vector<std::string> errors;
        if (!loadScene(*next, errors)) {
            // A failed change keeps the current scene running.
            for (const auto& e : errors) log_.write(e);
        }
    }
}

void Engine::runFixedSteps() {
    // A step at a time of scaled time; at time scale 0 no step runs.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    if (step <= 0) return;
    // Inside a fixed step, scripts read the step as their frame time.
    const float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.deltaTime = time_.fixedDeltaTime;
        scene_->runFixedStep();
    }
    time_.deltaTime = frameDelta;
}

} // namespace hf
