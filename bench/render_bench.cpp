// Rendering cost: the draw alone (no game update) of a night scene — a ground and 300 lit 1×2×1
// boxes, a directional light and a spot light at the camera, fog from 20 to 150 m — drawn at
// 960×540 into a render texture and copied ×2 with nearest sampling onto a 1920×1080 frame, the
// way the resolution scaler presents the game; the same scene drawn at full size; and the main
// menu scene as the game draws it (its cameras, then its panels and texts laid out every frame)
// at 1920×1080. Each measured frame ends with glFinish, so the time is the GPU's work too. Runs on
// SDL's offscreen driver; prints the OpenGL renderer.
#include "game/hollowfield.h"
#include "platform/app/game.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/desktop/render/renderer.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace hf {
namespace {

constexpr glm::ivec2 kScreen{1920, 1080};

// The resolution scaler's way: draw small, copy onto the screen with nearest sampling.
class HalfSize final : public Behaviour {
public:
    std::unique_ptr<RenderTexture> texture;

    void onPreRender() override {
        if (texture) gameObject().get<Camera>()->setTargetTexture(texture.get());
    }
    void onPostRender() override { gameObject().get<Camera>()->setTargetTexture(nullptr); }
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override {
        source.filterMode = FilterMode::Point;
        graphicsDevice(engine()).blit(source, destination);
    }
    bool handlesRenderImage() const override { return texture != nullptr; }
};

class Night {
public:
    Night() {
        // The offscreen driver unless the caller chose one (scripts/bench also runs under Xvfb).
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("render bench", 0, 0, kScreen.x, kScreen.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        SDL_GL_SetSwapInterval(0);

        EngineConfig config;
        config.screenSize = kScreen;
        engine = std::make_unique<Engine>(std::move(config));
        registerGraphicsComponents(engine->registry());
        auto owned = std::make_unique<Scene>(*engine, "night");
        Scene& scene = *owned;
        engine->setScene(std::move(owned));
        build(scene);
        renderer = std::make_unique<Renderer>(*engine, HF_ASSETS_DIR);
    }
    ~Night() {
        renderer.reset();
        engine.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool ready() const { return renderer != nullptr; }
    void frame() {
        renderer->render(kScreen);
        glFinish();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    HalfSize* scaler = nullptr;

private:
    void build(Scene& scene) {
        auto& settings = scene.createObject("settings").add<RenderSettings>();
        settings.ambientColor = {0.08f, 0.08f, 0.12f, 1};
        settings.fog = true;
        settings.fogColor = {0.02f, 0.02f, 0.035f, 1};
        settings.fogStart = 20;
        settings.fogEnd = 150;

        Material& grass = scene.createMaterial("grass");
        grass.color = {0.18f, 0.24f, 0.14f, 1};
        Material& wood = scene.createMaterial("wood");
        wood.color = {0.45f, 0.32f, 0.22f, 1};

        GameObject& ground = scene.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        auto& g = ground.add<MeshRenderer>();
        g.mesh.reset(makeBox({200, 1, 200}));
        g.material.reset(&grass);

        // The same positions on every run: a linear congruential generator, seed 12345.
        std::uint32_t s = 12345;
        auto next = [&s] {
            s = 1664525u * s + 1013904223u;
            return double(s) / 4294967296.0;
        };
        std::shared_ptr<const Mesh> pillar = makeBox({1, 2, 1});
        for (int i = 0; i < 300; ++i) {
            const float x = float(next() * 180.0 - 90.0), z = float(next() * 180.0 - 90.0);
            GameObject& o = scene.createObject("box" + std::to_string(i));
            o.transform().setPosition({x, 1, z});
            auto& r = o.add<MeshRenderer>();
            r.mesh.reset(pillar);
            r.material.reset(&wood);
        }

        GameObject& moon = scene.createObject("moon");
        moon.transform().setEulerAngles({50, 30, 0});
        auto& m = moon.add<Light>();
        m.lightType = LightType::Directional;
        m.color = {0.5f, 0.55f, 0.8f, 1};
        m.intensity = 0.35f;

        GameObject& eye = scene.createObject("eye");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 20, -60});
        eye.transform().lookAt({0, 0, 0});
        auto& camera = eye.add<Camera>();
        camera.fieldOfView = 70;
        auto& torch = eye.add<Light>();
        torch.lightType = LightType::Spot;
        torch.range = 90;
        torch.spotAngle = 40;
        torch.intensity = 1.4f;
        torch.color = {1, 0.92f, 0.75f, 1};
        scaler = &eye.add<HalfSize>();
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

void run(benchmark::State& state, bool scaled) {
    Night night;
    if (!night.ready()) {
        state.SkipWithError("no OpenGL 3.3 core context on the offscreen driver");
        return;
    }
    if (scaled) night.scaler->texture = std::make_unique<RenderTexture>(960, 540);
    night.engine->frame(1.0 / 60.0); // scripts start before they get render callbacks
    for (int i = 0; i < 10; ++i) night.frame();
    for (auto _ : state) night.frame();
    state.counters["draw_calls"] = night.renderer->lastDrawCalls();
    state.counters["frames_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(night.renderer->rendererName());
}

void BM_NightAt960x540ScaledTo1920x1080(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_NightAt960x540ScaledTo1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NightAt1920x1080(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_NightAt1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scene of the game as the game draws it: its cameras (with their scalers), then its interface.
void drawGameScene(benchmark::State& state, const char* sceneName) {
    Night window; // for its context; the menu is its own game
    if (!window.ready()) {
        state.SkipWithError("no OpenGL 3.3 core context on the offscreen driver");
        return;
    }
    GameOptions options;
    options.assets = HF_ASSETS_DIR;
    options.memoryPrefs = true;
    options.screenSize = kScreen;
    Game game(hollowfield(), std::move(options));
    std::vector<std::string> errors;
    if (!game.engine().loadScene(sceneName, errors)) {
        state.SkipWithError((std::string(sceneName) + " does not load: " + errors.front()).c_str());
        return;
    }
    Renderer renderer(game.engine(), HF_ASSETS_DIR);
    game.engine().frame(1.0 / 60.0);
    for (int i = 0; i < 10; ++i) renderer.render(kScreen);
    glFinish();
    for (auto _ : state) {
        renderer.render(kScreen);
        glFinish();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(renderer.rendererName());
}
void BM_MenuSceneAt1920x1080(benchmark::State& state) { drawGameScene(state, kMenuSceneName); }
BENCHMARK(BM_MenuSceneAt1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// The player range at Scale 2: the view drawn at 960×540 and stretched, the touch controls on top.
void BM_PlayerRangeAt1920x1080Scale2(benchmark::State& state) {
    drawGameScene(state, "player range");
}
BENCHMARK(BM_PlayerRangeAt1920x1080Scale2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace hf

BENCHMARK_MAIN();
