// Workload W's physics part as a scene file (w_physics.json): the ground, 300 static and 100
// dynamic boxes, 30 trigger boxes on a ring and a kinematic probe that a script moves round the
// ring before each physics step. Prints µs a frame (the median of 5 runs, each the median of its
// 6,000 frames after 120 of warm-up), the probe's trigger enters and exits and the boxes asleep
// at the end. When the reference program is built (HF_W_REFERENCE, or make -C ../shared/bench-w
// into its default folder), each of our runs is followed by one of its runs with the chasers and
// scripts left out, and the median of the runs' ratios is printed (steadier on a busy machine than
// the ratio of the medians, printed beside it). Figures only: nothing here passes or fails.
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/ui_components.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hf {
namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 6000;
constexpr int kRuns = 5;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kRingRadius = 30.0;
constexpr double kProbeSpeed = 5.0; // along the ring, m/s

// Moves the probe to its place on the ring for the coming physics step and counts its triggers.
class w_probe : public Behaviour {
public:
    STATE((int, enters, 0), (int, exits, 0))

    void fixedUpdate() override {
        const double angle = std::numbers::pi / 30.0 + kProbeSpeed / kRingRadius *
                                                           double(steps_++) *
                                                           double(time().fixedDeltaTime);
        transform().setPosition(
            {float(kRingRadius * std::cos(angle)), 1.0f, float(kRingRadius * std::sin(angle))});
    }
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }

private:
    long steps_ = 0;
};

struct RunResult {
    double usPerFrame = 0;
    double meanUs = 0; // the heavy frames while the boxes settle weigh in here

    int enters = 0, exits = 0, asleep = 0, bodies = 0;
};

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<RunResult> runOurs(const std::string& sceneText) {
    Engine engine;
    registerUiComponents(engine.registry());
    registerAnimComponents(engine.registry());
    registerPhysicsComponents(engine.registry());
    registerAudioComponents(engine.registry());
    engine.registry().add<w_probe>("w_probe");
    engine.addSystemFactory(makeUiSystem);
    engine.addSystemFactory(makePhysicsWorld);
    engine.addSystemFactory(makeAnimatorSystem);
    engine.addSystemFactory(makeAudioSystem);
    std::vector<std::string> errors;
    std::unique_ptr<Scene> scene = loadSceneFromText(engine, sceneText, "w_physics.json", errors);
    if (!scene) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return std::nullopt;
    }
    Scene& ref = *scene;
    engine.setScene(std::move(scene));

    // Each frame is timed on its own and the run gives the median, as the reference program
    // does: most frames hold one physics step, one in six none.
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameUs;
    frameUs.reserve(kTimedFrames);
    for (int frame = 1; frame <= kWarmUpFrames + kTimedFrames; ++frame) {
        const Clock::time_point start = Clock::now();
        engine.frame(kFrameTime);
        if (frame > kWarmUpFrames)
            frameUs.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    RunResult result;
    for (double us : frameUs) result.meanUs += us / double(frameUs.size());
    result.usPerFrame = median(std::move(frameUs));
    for (w_probe* probe : ref.findAll<w_probe>()) {
        result.enters += probe->enters;
        result.exits += probe->exits;
    }
    for (Rigidbody* body : ref.findAll<Rigidbody>()) {
        if (body->isKinematic()) continue;
        ++result.bodies;
        result.asleep += body->isSleeping();
    }
    return result;
}

std::optional<std::filesystem::path> referenceProgram() {
    if (const char* given = std::getenv("HF_W_REFERENCE")) return std::filesystem::path(given);
    const std::filesystem::path built = "/tmp/wbench-build/w_sim";
    if (std::filesystem::exists(built)) return built;
    return std::nullopt;
}

// One run of the reference's physics part; its µs a frame from its RESULT line.
std::optional<double> runReference(const std::filesystem::path& program, std::string& line) {
    const std::string command = "W_SKIP=chasers,scripted '" + program.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[4096];
    std::optional<double> us;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string text = buffer;
        const auto at = text.find("us_per_frame=");
        if (text.rfind("RESULT", 0) != 0 || at == std::string::npos) continue;
        us = std::atof(text.c_str() + at + 13);
        line = text;
    }
    pclose(pipe);
    return us;
}

int run() {
    const std::filesystem::path file = std::filesystem::path(HF_BENCH_DIR) / "w_physics.json";
    const std::optional<std::string> text = readText(file);
    if (!text) {
        std::fprintf(stderr, "w_physics: cannot read %s\n", file.string().c_str());
        return 1;
    }
    const std::optional<std::filesystem::path> reference = referenceProgram();
    if (!reference)
        std::printf("reference program not built (make -C ../shared/bench-w): our figures only\n");

    std::vector<double> ours, theirs, ratios;
    RunResult last;
    std::string referenceLine;
    for (int i = 0; i < kRuns; ++i) {
        const std::optional<RunResult> result = runOurs(*text);
        if (!result) return 1;
        last = *result;
        ours.push_back(result->usPerFrame);
        std::printf("run %d: ours %.1f us/frame (mean %.1f)", i + 1, result->usPerFrame,
                    result->meanUs);
        if (reference) {
            if (const std::optional<double> us = runReference(*reference, referenceLine)) {
                theirs.push_back(*us);
                ratios.push_back(result->usPerFrame / *us);
                std::printf(", reference %.1f us/frame, ratio %.2f", *us, ratios.back());
            }
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("w_physics: %.1f us/frame (median of %d runs of %d frames after %d)\n",
                median(ours), kRuns, kTimedFrames, kWarmUpFrames);
    std::printf("trigger enters %d, exits %d (81 and 81 expected)\n", last.enters, last.exits);
    std::printf("bodies asleep %d of %d (100 of 100 expected)\n", last.asleep, last.bodies);
    if (!theirs.empty()) {
        std::printf("reference: %.1f us/frame (median of %zu); %s", median(theirs), theirs.size(),
                    referenceLine.c_str());
        // Each run is set against the reference run right after it: a machine that slows down
        // or speeds up between runs moves both sides of a ratio alike.
        std::printf("ratio: %.2f (median of the %zu runs' ratios; goal: at most 1.5); ratio of "
                    "the medians %.2f\n",
                    median(ratios), ratios.size(), median(ours) / median(theirs));
    }
    return 0;
}

} // namespace
} // namespace hf

// Arguments meant for the other benchmarks (scripts/bench passes them to all) are ignored.
int main() { return hf::run(); }
