// Rendering cost, as frames a second of whole frames (the game's update, the draw, the swap and
// glFinish, so the GPU's work counts too), on SDL's offscreen driver unless SDL_VIDEODRIVER names
// another (x11 under Xvfb):
//
//   - workload W's render variant: W whole (bench/w_physics.json, the ground, 300 static 1×2×1
//     boxes, 100 dynamic cubes, the trigger ring and its probe, with what bench/w_whole.json adds,
//     the 45 scripted objects and the two chasers) with the ground and the boxes drawn, a
//     directional light, a spot light at the camera, depth fog from 20 to 150 m, the camera at
//     (0, 20, -60) looking at the origin with a 70° field of view, drawn at 960×540 and copied ×2
//     with nearest sampling into a 1920×1080 window; 120 warm-up and 1,000 timed frames. When
//     the reference program can be had (HF_W_RENDER_REFERENCE, or built from ../shared/bench-w
//     beside this tree), each of our rounds is followed by one of its runs, and the ratio of the
//     frame rates is the median of the rounds' ratios;
//   - the level ("test 2") as the player sees it after the intro, at 1920×1080 with the
//     level's resolution scaler (half size), standing at the start.
//
// The last line is one `RESULT render ...` line with the medians and the ratio. Figures only:
// nothing here passes or fails.
#include "game/hollowfield.h"
#include "platform/anim/anim_components.h"
#include "platform/app/game.h"
#include "platform/audio/audio_components.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_file.h"
#include "platform/desktop/render/renderer.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/nav/nav_components.h"
#include "platform/nav/nav_options.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/ui_components.h"
#include "w_scripts.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace hf {
namespace {

constexpr glm::ivec2 kScreen{1920, 1080};
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 1000;
constexpr int kRounds = 5;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kIntroSeconds = 18.0; // the level's intro lasts 17 s
constexpr int kLevelFrames = 600;

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// W whole: its physics part with what W adds to it, as bench/w_bench composes them.
std::optional<nlohmann::json> workloadW() {
    const std::filesystem::path dir = std::filesystem::path(HF_ASSETS_DIR).parent_path() / "bench";
    std::vector<std::string> errors;
    std::optional<nlohmann::json> scene =
        readJsonFile(dir / "w_physics.json", "w_physics.json", errors);
    const std::optional<nlohmann::json> rest =
        readJsonFile(dir / "w_whole.json", "w_whole.json", errors);
    if (!scene || !rest) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return std::nullopt;
    }
    (*scene)["name"] = (*rest)["name"];
    for (const auto& [name, value] : (*rest)["templates"].items())
        (*scene)["templates"][name] = value;
    for (const nlohmann::json& o : (*rest)["objects"]) (*scene)["objects"].push_back(o);
    return scene;
}

// A window of the screen's size with an OpenGL 3.3 core context, as the game opens one.
class Window {
public:
    Window() {
        // The offscreen driver unless the caller chose one (x11 under Xvfb).
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render bench", 0, 0, kScreen.x, kScreen.y, SDL_WINDOW_OPENGL);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) SDL_GL_SetSwapInterval(0);
    }
    ~Window() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ready() const { return context_ != nullptr; }
    void present() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_GL_SwapWindow(window_);
        glFinish(); // the frame is really done (the offscreen driver's swap may do nothing)
    }
    std::string driver() const {
        const char* name = SDL_GetCurrentVideoDriver();
        return name ? name : "none";
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// The resolution scaler's way: draw small, copy onto the screen with nearest sampling.
class HalfSize final : public Behaviour {
public:
    std::unique_ptr<RenderTexture> texture = std::make_unique<RenderTexture>(960, 540);

    void onPreRender() override { gameObject().get<Camera>()->setTargetTexture(texture.get()); }
    void onPostRender() override { gameObject().get<Camera>()->setTargetTexture(nullptr); }
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override {
        source.filterMode = FilterMode::Point;
        graphicsDevice(engine()).blit(source, destination);
    }
    bool handlesRenderImage() const override { return true; }
};

struct Figures {
    double fps = 0;
    double engineMs = 0; // of a frame, the engine's update (physics, scripts, agents) alone
    int drawCalls = 0, surfaces = 0;
    int enters = 0, exits = 0, asleep = 0, bodies = 0;
    double counterSum = 0, alphaSum = 0;
    int resets = 0;
    std::string renderer;
};

// Gives W's bodies their looks and the scene its lights, fog and camera.
void dress(Scene& scene) {
    auto& settings = scene.createObject("settings").add<RenderSettings>();
    settings.ambientColor = {0.08f, 0.08f, 0.12f, 1};
    settings.fog = true;
    settings.fogColor = {0.5f, 0.6f, 0.7f, 1};
    settings.fogStart = 20;
    settings.fogEnd = 150;

    Material& ground = scene.createMaterial("ground");
    ground.color = {0.35f, 0.40f, 0.35f, 1};
    Material& pillar = scene.createMaterial("static");
    pillar.color = {0.55f, 0.45f, 0.35f, 1};
    Material& cube = scene.createMaterial("dynamic");
    cube.color = {0.90f, 0.50f, 0.10f, 1};

    // One mesh for each size, shared, as the level shares its pieces' meshes.
    std::shared_ptr<const Mesh> pillarMesh = makeBox({1, 2, 1});
    std::shared_ptr<const Mesh> cubeMesh = makeBox({0.5f, 0.5f, 0.5f});
    for (BoxCollider* box : scene.findAll<BoxCollider>()) {
        if (box->isTrigger) continue;
        auto& r = box->gameObject().add<MeshRenderer>();
        if (box->gameObject().get<Rigidbody>()) {
            r.mesh.reset(cubeMesh);
            r.material.reset(&cube);
        } else if (box->size.x > 1.5f) {
            r.mesh.reset(makeBox(box->size));
            r.material.reset(&ground);
        } else {
            r.mesh.reset(pillarMesh);
            r.material.reset(&pillar);
        }
    }

    GameObject& sun = scene.createObject("sun");
    sun.transform().lookAt(Vec3(-0.4f, -1.0f, 0.3f));
    auto& s = sun.add<Light>();
    s.lightType = LightType::Directional;
    s.color = {1, 0.95f, 0.85f, 1};
    s.intensity = 0.8f;

    GameObject& eye = scene.createObject("eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 20, -60});
    eye.transform().lookAt({0, 0, 0});
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 70;
    camera.farClipPlane = 300;
    auto& torch = eye.add<Light>();
    torch.lightType = LightType::Spot;
    torch.range = 150;
    torch.spotAngle = 50;
    torch.intensity = 1.2f;
    eye.add<HalfSize>();
}

std::optional<Figures> runW(Window& window, const nlohmann::json& document) {
    EngineConfig config;
    config.screenSize = kScreen;
    Engine engine(std::move(config));
    registerUiComponents(engine.registry());
    registerAnimComponents(engine.registry());
    registerPhysicsComponents(engine.registry());
    registerAudioComponents(engine.registry());
    registerNavComponents(engine.registry());
    registerGraphicsComponents(engine.registry());
    registerWScripts(engine.registry());
    engine.addSystemFactory(makeUiSystem);
    engine.addSystemFactory(makePhysicsWorld);
    engine.addSystemFactory(makeNavigationSystem);
    engine.addSystemFactory(makeAnimatorSystem);
    engine.addSystemFactory(makeAudioSystem);
    auto navOptions = std::make_unique<NavOptions>();
    navOptions->useCache = false; // built at the load, as the reference builds its own
    engine.addService(std::move(navOptions));
    std::vector<std::string> errors;
    std::unique_ptr<Scene> scene = loadScene(engine, document, "w whole.json", errors);
    if (!scene) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return std::nullopt;
    }
    Scene& ref = *scene;
    dress(ref);
    engine.setScene(std::move(scene));
    Renderer renderer(engine, HF_ASSETS_DIR);

    Figures figures;
    Clock::time_point start;
    double engineSeconds = 0;
    for (int frame = 1; frame <= kWarmUpFrames + kTimedFrames; ++frame) {
        if (frame == kWarmUpFrames + 1) {
            start = Clock::now();
            engineSeconds = 0;
        }
        const Clock::time_point update = Clock::now();
        engine.frame(kFrameTime);
        engineSeconds += std::chrono::duration<double>(Clock::now() - update).count();
        renderer.render(kScreen);
        window.present();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.fps = double(kTimedFrames) / seconds;
    figures.engineMs = engineSeconds * 1000.0 / double(kTimedFrames);
    figures.drawCalls = renderer.lastDrawCalls();
    figures.surfaces = renderer.lastSurfacesDrawn();
    figures.renderer = renderer.rendererName();
    for (w_probe* probe : ref.findAll<w_probe>()) {
        figures.enters += probe->enters;
        figures.exits += probe->exits;
    }
    for (w_scripted* script : ref.findAll<w_scripted>()) {
        figures.counterSum += script->counter();
        figures.alphaSum += script->alpha();
        figures.resets += script->resets();
    }
    for (Rigidbody* body : ref.findAll<Rigidbody>()) {
        if (body->isKinematic()) continue;
        ++figures.bodies;
        figures.asleep += body->isSleeping();
    }
    return figures;
}

std::optional<Figures> runLevel(Window& window) {
    GameOptions options;
    options.assets = HF_ASSETS_DIR;
    options.memoryPrefs = true;
    options.screenSize = kScreen;
    Game game(hollowfield(), std::move(options));
    game.engine().prefs().setFloat("rules", 1); // shown once before: the level plays on at once
    std::vector<std::string> errors;
    if (!game.startScene("test 2", errors)) {
        std::fprintf(stderr, "the level does not load: %s\n", errors.front().c_str());
        return std::nullopt;
    }
    Renderer renderer(game.engine(), HF_ASSETS_DIR);
    for (double t = 0; t < kIntroSeconds; t += kFrameTime) game.engine().frame(kFrameTime);
    for (int i = 0; i < 30; ++i) {
        game.engine().frame(kFrameTime);
        renderer.render(kScreen);
        window.present();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kLevelFrames; ++i) {
        game.engine().frame(kFrameTime);
        renderer.render(kScreen);
        window.present();
    }
    Figures figures;
    figures.fps =
        double(kLevelFrames) / std::chrono::duration<double>(Clock::now() - start).count();
    figures.drawCalls = renderer.lastDrawCalls();
    figures.surfaces = renderer.lastSurfacesDrawn();
    return figures;
}

// The reference's w_render: HF_W_RENDER_REFERENCE, else the w_render beside the w_sim that
// HF_W_REFERENCE names, else built from ../shared/bench-w into `folder`.
std::optional<std::filesystem::path> referenceProgram(const std::filesystem::path& folder) {
    if (const char* given = std::getenv("HF_W_RENDER_REFERENCE"))
        return std::filesystem::path(given);
    if (const char* sim = std::getenv("HF_W_REFERENCE")) {
        const std::filesystem::path beside = std::filesystem::path(sim).parent_path() / "w_render";
        if (std::filesystem::exists(beside)) return beside;
    }
    const std::filesystem::path source =
        std::filesystem::path(HF_ASSETS_DIR).parent_path().parent_path() / "shared" / "bench-w";
    if (!std::filesystem::exists(source / "Makefile")) return std::nullopt;
    const std::string command =
        "make -s -C '" + source.string() + "' BUILD='" + folder.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    const std::filesystem::path built = folder / "w_render";
    if (!std::filesystem::exists(built)) return std::nullopt;
    return built;
}

// One run of the reference, on the same video driver; its frames a second from its RESULT line.
std::optional<double> runReference(const std::filesystem::path& program, std::string& line) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string command = std::string("SDL_VIDEODRIVER=") + (driver ? driver : "offscreen") +
                                " '" + program.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[4096];
    std::optional<double> fps;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string text = buffer;
        const auto at = text.find(" fps=");
        if (text.rfind("RESULT", 0) != 0 || at == std::string::npos) continue;
        fps = std::atof(text.c_str() + at + 5);
        line = text;
    }
    pclose(pipe);
    return fps;
}

int run(const char* self) {
    const std::optional<nlohmann::json> w = workloadW();
    if (!w) return 1;
    Window window;
    if (!window.ready()) {
        std::fprintf(stderr, "render_bench: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        return 1;
    }
    const std::optional<std::filesystem::path> reference = referenceProgram(
        std::filesystem::absolute(std::filesystem::path(self)).parent_path() / "w_reference");
    if (!reference) std::printf("reference program not to be had: our figures only\n");

    std::vector<double> ours, theirs, ratios;
    Figures last;
    std::string referenceLine;
    for (int round = 1; round <= kRounds; ++round) {
        const std::optional<Figures> figures = runW(window, *w);
        if (!figures) return 1;
        last = *figures;
        ours.push_back(figures->fps);
        std::printf("round %d: ours %.1f frames/s (%.2f ms a frame in the engine's update)", round,
                    figures->fps, figures->engineMs);
        if (reference)
            if (const std::optional<double> fps = runReference(*reference, referenceLine)) {
                theirs.push_back(*fps);
                ratios.push_back(figures->fps / *fps);
                std::printf(", reference %.1f frames/s, ratio %.2f", *fps, ratios.back());
            }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("W render: %.1f frames/s (median of %d rounds of %d frames after %d), %d draw "
                "calls for %d surfaces; trigger enters %d, exits %d; bodies asleep %d of %d; "
                "scripts' counter sum %.1f, alpha sum %.6f, resets %d\n",
                median(ours), kRounds, kTimedFrames, kWarmUpFrames, last.drawCalls, last.surfaces,
                last.enters, last.exits, last.asleep, last.bodies, last.counterSum, last.alphaSum,
                last.resets);
    if (!theirs.empty())
        std::printf("reference: %.1f frames/s (median of %zu); %s", median(theirs), theirs.size(),
                    referenceLine.c_str());

    const std::optional<Figures> level = runLevel(window);
    if (level)
        std::printf("level \"test 2\" at %dx%d, scaler 2: %.1f frames/s over %d frames, %d draw "
                    "calls for %d surfaces\n",
                    kScreen.x, kScreen.y, level->fps, kLevelFrames, level->drawCalls,
                    level->surfaces);

    std::printf("RESULT render fps=%.2f", median(ours));
    if (!theirs.empty())
        std::printf(" reference_fps=%.2f ratio=%.3f ratio_of_medians=%.3f", median(theirs),
                    median(ratios), median(ours) / median(theirs));
    std::printf(" rounds=%d frames=%d draw_calls=%d surfaces=%d level_fps=%.2f "
                "gl_renderer=\"%s\" sdl_video=%s\n",
                kRounds, kTimedFrames, last.drawCalls, last.surfaces, level ? level->fps : 0.0,
                last.renderer.c_str(), window.driver().c_str());
    return 0;
}

} // namespace
} // namespace hf

// Arguments meant for the other benchmarks (scripts/bench passes them to all) are ignored.
int main(int, char** argv) { return hf::run(argv[0]); }
