#include "platform/core/engine.h"

#include "platform/ads/unsupported_ads.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace hf {

Engine::Engine(EngineConfig config)
    : prefs_(config.prefs ? std::move(config.prefs) : std::make_unique<Prefs>(Prefs::inMemory())),
      random_(config.seed),
      ads_(config.ads ? std::move(config.ads) : std::make_unique<UnsupportedAds>()),
      systemLanguage_(std::move(config.systemLanguage)), screenSize_(config.screenSize),
      adsGameId_(std::move(config.adsGameId)) {}

Engine::~Engine() {
    // The scene goes first: its components may still use the services. The log outlives both.
    scene_.reset();
    prefs_->flush();
}

void Engine::installSystems(Scene& scene) const {
    for (const auto& factory : systemFactories_) scene.addSystem(factory(scene));
}

std::string Engine::refusalDuringFrame(std::string_view what) {
    std::string line = "SCENE: " + std::string(what) +
                       " refused during a frame; scripts change scenes through the scene "
                       "manager, at the frame's end";
    log_.write(line);
    return line;
}

bool Engine::loadScene(std::string_view name, std::vector<std::string>& errors) {
    if (inFrame_) {
        errors.push_back(refusalDuringFrame("loading \"" + std::string(name) + "\""));
        return false;
    }
    return loadNow(name, errors);
}

bool Engine::setScene(std::unique_ptr<Scene> scene) {
    if (inFrame_) {
        refusalDuringFrame("a scene set in code");
        return false;
    }
    replaceScene(std::move(scene));
    return true;
}

bool Engine::loadNow(std::string_view name, std::vector<std::string>& errors) {
    if (!sceneSource_) {
        errors.push_back("SCENE: no scene source to load \"" + std::string(name) + "\" from");
        return false;
    }
    std::unique_ptr<Scene> next = sceneSource_->load(*this, name, errors);
    if (!next) return false;
    replaceScene(std::move(next));
    return true;
}

void Engine::replaceScene(std::unique_ptr<Scene> scene) {
    // The old scene's routines and objects end before the new one runs a frame; what it stored
    // reaches the disk before the new one starts.
    scene_.reset();
    prefs_->flush();
    scene_ = std::move(scene);
    fixedAccumulator_ = 0.0;
    sceneManager_.setActiveSceneName(scene_ ? scene_->name() : std::string());
}

namespace {

// Seconds since the previous mark, for FrameTimings.
class PhaseClock {
public:
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }
    double since(std::chrono::steady_clock::time_point start) const {
        return std::chrono::duration<double>(last_ - start).count();
    }
    std::chrono::steady_clock::time_point start() const { return last_; }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace

void Engine::frame(double realSeconds) {
    // Cleared on every way out, so a throwing script does not lock scene changes for good.
    struct FrameScope {
        bool& flag;
        explicit FrameScope(bool& f) : flag(f) { flag = true; }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
        ~FrameScope() { flag = false; }
    };
    std::optional<FrameScope> scope(std::in_place, inFrame_);
    PhaseClock clock;
    const auto frameStart = clock.start();
    FrameTimings timings;
    time_.unscaledDeltaTime =
        static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaxFrameTime)));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    input_.beginFrame(time_.unscaledDeltaTime);
    timings.input = clock.lap();
    if (scene_) {
        scene_->runAfterInput();
        timings.interface = clock.lap();
        timings.fixedStepCount = runFixedSteps();
        timings.fixedSteps = clock.lap();
        scene_->runStartAndUpdate();
        timings.scripts = clock.lap();
        scene_->runRoutines(time_.frameCount, time_.deltaTime);
        timings.routines = clock.lap();
        scene_->runAdvance();
        scene_->runDestroys(time_.time);
        timings.advance = clock.lap();
    }
    prefs_->tick(time_.unscaledTime);

    // Nothing walks the scene any more: here it may change.
    scope.reset();
    if (auto next = sceneManager_.takePendingLoad()) {
        std::vector<std::string> errors;
        if (!loadNow(*next, errors)) {
            // A failed change keeps the current scene running.
            for (const auto& e : errors) log_.write(e);
        }
    }
    timings.sceneChange = clock.lap();
    timings.total = clock.since(frameStart);
    frameTimings_ = timings;
}

int Engine::runFixedSteps() {
    // A step at a time of scaled time; at time scale 0 no step runs.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    if (step <= 0) return 0;
    int steps = 0;
    // Inside a fixed step, scripts read the step as their frame time.
    const float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.deltaTime = time_.fixedDeltaTime;
        scene_->runFixedStep();
        ++steps;
    }
    time_.deltaTime = frameDelta;
    return steps;
}

} // namespace hf
