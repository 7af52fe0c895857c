// Workload W on our engine, beside the reference program that calls the libraries directly.
//
// The scenes are w_workload.h's (W whole, its physics part, W grown for the growth table) and
// the scripts w_scripts.h's.
//
// Prints µs a frame (the median of 5 runs, each the median of its 6,000 frames after 120 of
// warm-up), W's checks (trigger enters and exits, the scripts' checksums, the boxes asleep) and
// start-up to the first frame (BENCH_T0_MS stamped just before exec, the navigation mesh built as
// the reference builds its own). When the reference program is built (HF_W_REFERENCE, or make -C
// ../shared/bench-w into its default folder) each of our runs is followed by one of its runs, and
// the ratio of the medians is printed, with the median of the runs' ratios beside it. The last
// line, `RESULT bench=w ...`, holds the headline figures for scripts/bench's summary. Figures
// only: nothing here passes or fails. HF_W_PROFILE=N plays W whole N times and nothing else, for a
// profiler.
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_components.h"
#include "platform/nav/nav_options.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/ui_components.h"
#include "w_scripts.h"
#include "w_workload.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hf {
namespace {

using w::compose;
using w::Json;
using w::Workload;

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 6000;
constexpr int kRuns = 5;
constexpr int kGrowthRuns = 3;
constexpr double kFrameTime = 1.0 / 60.0;

// The engine as the game has it (its systems run every frame) and W's scripts. The navigation
// mesh is built at every load, never read from a cache, as the reference builds its own.
std::unique_ptr<Engine> makeEngine() {
    auto engine = std::make_unique<Engine>();
    ClassRegistry& registry = engine->registry();
    registerUiComponents(registry);
    registerAnimComponents(registry);
    registerPhysicsComponents(registry);
    registerAudioComponents(registry);
    registerNavComponents(registry);
    registerWScripts(registry);
    engine->addSystemFactory(makeUiSystem);
    engine->addSystemFactory(makePhysicsWorld);
    engine->addSystemFactory(makeNavigationSystem);
    engine->addSystemFactory(makeAnimatorSystem);
    engine->addSystemFactory(makeAudioSystem);
    auto options = std::make_unique<NavOptions>();
    options->useCache = false;
    engine->addService(std::move(options));
    return engine;
}

Scene* load(Engine& engine, const Json& document) {
    std::vector<std::string> errors;
    std::unique_ptr<Scene> scene =
        loadScene(engine, document, document.value("name", "w") + ".json", errors);
    if (!scene) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return nullptr;
    }
    Scene* ref = scene.get();
    engine.setScene(std::move(scene));
    return ref;
}

struct RunResult {
    double usPerFrame = 0;
    double meanUs = 0; // the heavy frames while the boxes settle weigh in here
    int enters = 0, exits = 0, asleep = 0, bodies = 0;
    int scripted = 0, resets = 0;
    double counterSum = 0, alphaSum = 0;
    std::vector<float> chaserDistances;
    // Where the timed frames went, means in µs: fixed steps with physics, scripts, the advance
    // phase (the navigation agents), the frame as the engine times it.
    double fixedUs = 0, scriptsUs = 0, advanceUs = 0, engineUs = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<RunResult> runOurs(const Json& document) {
    const std::unique_ptr<Engine> engine = makeEngine();
    Scene* scene = load(*engine, document);
    if (!scene) return std::nullopt;

    // Each frame is timed on its own and the run gives the median, as the reference program
    // does: most frames hold one physics step, one in six none.
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameUs;
    frameUs.reserve(kTimedFrames);
    RunResult result;
    for (int frame = 1; frame <= kWarmUpFrames + kTimedFrames; ++frame) {
        const Clock::time_point start = Clock::now();
        engine->frame(kFrameTime);
        if (frame <= kWarmUpFrames) continue;
        frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        const FrameTimings& t = engine->frameTimings();
        constexpr double kShare = 1e6 / kTimedFrames;
        result.fixedUs += t.fixedSteps * kShare;
        result.scriptsUs += t.scripts * kShare;
        result.advanceUs += t.advance * kShare;
        result.engineUs += t.total * kShare;
    }

    for (double us : frameUs) result.meanUs += us / double(frameUs.size());
    result.usPerFrame = median(std::move(frameUs));
    Vec3 probe(0.0f);
    for (w_probe* p : scene->componentsOf<w_probe>()) {
        result.enters += p->enters;
        result.exits += p->exits;
        probe = p->transform().position();
    }
    for (Rigidbody* body : scene->componentsOf<Rigidbody>()) {
        if (body->isKinematic()) continue;
        ++result.bodies;
        result.asleep += body->isSleeping();
    }
    // Summed in scene order, in doubles, as W's figures are.
    for (w_scripted* s : scene->componentsOf<w_scripted>()) {
        ++result.scripted;
        result.counterSum += s->counter();
        result.alphaSum += s->alpha();
        result.resets += s->resets();
    }
    for (w_chaser* c : scene->componentsOf<w_chaser>()) {
        const Vec3 at = c->transform().position();
        result.chaserDistances.push_back(glm::length(Vec2(at.x - probe.x, at.z - probe.z)));
    }
    return result;
}

// Run with HF_W_STARTUP set (and BENCH_T0_MS, the wall clock in ms just before exec): loads W
// whole, plays its first frame and prints the milliseconds since BENCH_T0_MS.
int startUpRun(const std::filesystem::path& benchDir) {
    const char* t0 = std::getenv("BENCH_T0_MS");
    const auto wallMs = [] {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
    };
    const long long entered = wallMs();
    std::vector<std::string> errors;
    const std::optional<Workload> w = w::readWorkload(benchDir, errors);
    if (!t0 || !w) return 1;
    const std::unique_ptr<Engine> engine = makeEngine();
    // The scene's load builds its navigation mesh.
    const auto loadStart = std::chrono::steady_clock::now();
    Scene* scene = load(*engine, compose(*w, true, 1));
    if (!scene) return 1;
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
            .count();
    engine->frame(kFrameTime);
    const long long stamp = std::atoll(t0);
    const auto* nav = scene->system<NavigationSystem>();
    std::printf("STARTUP startup_ms=%lld to_main_ms=%lld load_ms=%.0f navmesh_polys=%d\n",
                wallMs() - stamp, entered - stamp, loadMs, nav ? nav->polygonCount() : 0);
    return 0;
}

// A program run with BENCH_T0_MS stamped just before its exec; its stdout's lines starting with
// `prefix`, the last one kept.
std::optional<std::string>
runStamped(const std::string& program, const std::string& environment, const std::string& prefix) {
    const std::string command =
        environment + " BENCH_T0_MS=$(date +%s%3N) exec '" + program + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[4096];
    std::optional<std::string> line;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string text = buffer;
        if (text.rfind(prefix, 0) == 0) line = text;
    }
    pclose(pipe);
    return line;
}

std::optional<double> figure(const std::string& line, const std::string& key) {
    const auto at = line.find(" " + key + "=");
    if (at == std::string::npos) return std::nullopt;
    return std::atof(line.c_str() + at + key.size() + 2);
}

std::optional<std::filesystem::path> referenceProgram() {
    if (const char* given = std::getenv("HF_W_REFERENCE")) return std::filesystem::path(given);
    const std::filesystem::path built = "/tmp/wbench-build/w_sim";
    if (std::filesystem::exists(built)) return built;
    return std::nullopt;
}

struct Comparison {
    std::vector<double> ours, theirs, ratios, ourStartUp, theirStartUp;
    RunResult last;
    std::string referenceLine;

    double ratioOfMedians() const { return median(ours) / median(theirs); }
};

// kRuns rounds: ours, then (for W whole) our start-up, then the reference's run.
std::optional<Comparison> compare(const char* title,
                                  const Json& document,
                                  const std::optional<std::filesystem::path>& reference,
                                  const char* referenceEnvironment,
                                  bool startUp) {
    Comparison c;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::printf("== %s\n", title);
    for (int i = 0; i < kRuns; ++i) {
        const std::optional<RunResult> result = runOurs(document);
        if (!result) return std::nullopt;
        c.last = *result;
        c.ours.push_back(result->usPerFrame);
        std::printf("run %d: ours %.1f us/frame (mean %.1f)", i + 1, result->usPerFrame,
                    result->meanUs);
        if (startUp)
            if (auto line = runStamped(self, "HF_W_STARTUP=1", "STARTUP"))
                if (auto ms = figure(*line, "startup_ms")) {
                    c.ourStartUp.push_back(*ms);
                    std::printf(", start-up %.0f ms (%.0f to main, %.0f the load with its mesh "
                                "of %.0f polygons)",
                                *ms, figure(*line, "to_main_ms").value_or(0),
                                figure(*line, "load_ms").value_or(0),
                                figure(*line, "navmesh_polys").value_or(0));
                }
        if (reference)
            if (auto line = runStamped(reference->string(), referenceEnvironment, "RESULT"))
                if (auto us = figure(*line, "us_per_frame")) {
                    c.referenceLine = *line;
                    c.theirs.push_back(*us);
                    c.ratios.push_back(result->usPerFrame / *us);
                    std::printf(", reference %.1f us/frame, ratio %.2f", *us, c.ratios.back());
                    if (auto ms = figure(*line, "startup_ms")) {
                        c.theirStartUp.push_back(*ms);
                        std::printf(", its start-up %.0f ms", *ms);
                    }
                }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("ours: %.1f us/frame (median of %d runs of %d frames after %d)\n", median(c.ours),
                kRuns, kTimedFrames, kWarmUpFrames);
    std::printf("trigger enters %d, exits %d (81 and 81 expected)\n", c.last.enters, c.last.exits);
    std::printf("bodies asleep %d of %d (100 of 100 expected)\n", c.last.asleep, c.last.bodies);
    if (!c.theirs.empty()) {
        std::printf("reference: %.1f us/frame (median of %zu); %s", median(c.theirs),
                    c.theirs.size(), c.referenceLine.c_str());
        std::printf("ratio: %.2f (of the medians); the runs' ratios' median %.2f\n",
                    c.ratioOfMedians(), median(c.ratios));
    }
    return c;
}

void printChecks(const RunResult& r) {
    std::printf("scripts: %d, counter sum %.1f, alpha sum %.6f, alpha resets %d (6195487.5, "
                "22.999999 and 4589 expected)\n",
                r.scripted, r.counterSum, r.alphaSum, r.resets);
    std::printf("chasers' distance to the probe at the end:");
    for (float d : r.chaserDistances) std::printf(" %.2f", d);
    std::printf(" m\n");
    std::printf("where a frame went (means of the last run): fixed steps %.1f us, scripts %.1f "
                "us, advance %.1f us, the whole frame %.1f us\n",
                r.fixedUs, r.scriptsUs, r.advanceUs, r.engineUs);
}

// Ours at 1x, 4x and 16x W's scripted objects and dynamic boxes.
std::vector<double> growth(const Workload& w) {
    std::printf("== growth: W whole with its scripted objects and dynamic boxes multiplied\n");
    std::printf("| scale | scripted | dynamic | ours us/frame | x of 1x | asleep | reference |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::vector<double> medians;
    for (int scale : {1, 4, 16}) {
        const Json document = compose(w, true, scale);
        std::vector<double> us;
        RunResult last;
        for (int i = 0; i < kGrowthRuns; ++i) {
            const std::optional<RunResult> result = runOurs(document);
            if (!result) return medians;
            us.push_back(result->usPerFrame);
            last = *result;
        }
        medians.push_back(median(us));
        std::printf("| %dx | %d | %d | %.1f | %.2f | %d | no scale option |\n", scale,
                    last.scripted, last.bodies, medians.back(), medians.back() / medians.front(),
                    last.asleep);
        std::fflush(stdout);
    }
    std::printf("(each the median of %d runs; the reference's sizes are fixed in its code)\n",
                kGrowthRuns);
    return medians;
}

int run() {
    const std::filesystem::path dir = HF_BENCH_DIR;
    if (std::getenv("HF_W_STARTUP")) return startUpRun(dir);
    std::vector<std::string> errors;
    const std::optional<Workload> read = w::readWorkload(dir, errors);
    if (!read) {
        for (const auto& e : errors) std::fprintf(stderr, "w_bench: %s\n", e.c_str());
        return 1;
    }
    const Workload& w = *read;
    if (const char* runs = std::getenv("HF_W_PROFILE")) {
        // W whole alone, again and again, for a profiler.
        for (int i = 0; i < std::atoi(runs); ++i)
            if (const auto r = runOurs(compose(w, true, 1)))
                std::printf("%.1f us/frame\n", r->usPerFrame);
        return 0;
    }
    const std::optional<std::filesystem::path> reference = referenceProgram();
    if (!reference)
        std::printf("reference program not built (make -C ../shared/bench-w): our figures only\n");

    const auto whole = compare("W whole", compose(w, true, 1), reference, "", true);
    if (!whole) return 1;
    printChecks(whole->last);
    if (!whole->ourStartUp.empty())
        std::printf("start-up to the first frame: ours %.0f ms (median of %zu, mesh built)",
                    median(whole->ourStartUp), whole->ourStartUp.size());
    if (!whole->theirStartUp.empty())
        std::printf(", reference %.0f ms", median(whole->theirStartUp));
    std::printf("\n");

    const auto part = compare("W's physics part", compose(w, false, 1), reference,
                              "W_SKIP=chasers,scripted", false);
    if (!part) return 1;
    const std::vector<double> grown = growth(w);

    std::printf("RESULT bench=w us_per_frame=%.1f", median(whole->ours));
    if (!whole->theirs.empty())
        std::printf(" reference_us_per_frame=%.1f ratio=%.2f", median(whole->theirs),
                    whole->ratioOfMedians());
    std::printf(" physics_us_per_frame=%.1f", median(part->ours));
    if (!part->theirs.empty()) std::printf(" physics_ratio=%.2f", part->ratioOfMedians());
    if (!whole->ourStartUp.empty()) std::printf(" startup_ms=%.0f", median(whole->ourStartUp));
    if (!whole->theirStartUp.empty())
        std::printf(" reference_startup_ms=%.0f", median(whole->theirStartUp));
    if (grown.size() == 3)
        std::printf(" growth_4x=%.2f growth_16x=%.2f", grown[1] / grown[0], grown[2] / grown[0]);
    std::printf(" checks=%d/%d,%.1f,%.6f,%d\n", whole->last.enters, whole->last.exits,
                whole->last.counterSum, whole->last.alphaSum, whole->last.resets);
    return 0;
}

} // namespace
} // namespace hf

// Arguments meant for the other benchmarks (scripts/bench passes them to all) are ignored.
int main() { return hf::run(); }
