// Record and replay on the level with its enemies about: a session played headless with --record
// (keys, mouse look, the on-screen joystick, a controller's sticks, walking and running, at uneven
// frame times) and the same game played again from the recording alone end in the same state,
// hash for hash, and the replay records itself as the very same file.
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace hf::testing {
namespace {

// Frame times that never settle: 21 to 90 ms.
constexpr double kFrameTimes[] = {0.021, 0.048, 0.033, 0.067, 0.017, 0.09, 0.04};

// Through the 17-second intro (the siren on its way to its first patrol tree), then the player's:
// walking with a look round, the joystick, a run, the controller's sticks, a sit and a stand.
std::string session() {
    std::string s;
    double seconds = 0.0;
    std::size_t frame = 0;
    const auto frames = [&](int n, const std::string& commands = {}) {
        s += commands;
        for (int i = 0; i < n; ++i, ++frame) {
            const double dt = kFrameTimes[frame % std::size(kFrameTimes)];
            s += "dt " + std::to_string(dt) + "\nwait 1\n";
            seconds += dt;
        }
    };
    while (seconds < 17.5) frames(1);
    frames(20, "hold w\ndrag 30 -4\n");
    frames(10, "drag -12 3\n");
    frames(25, "release w\njoystick 0.7 0.4\n");
    frames(25, "joystick off\nhold w\nhold left shift\n");
    frames(25, "release left shift\nrelease w\nstick left 0 0.9\nstick right -0.6 0.2\n");
    frames(10, "stick left off\nstick right off\npress c\n");
    frames(10, "press c\n");
    return s;
}

struct Outcome {
    int status = -1;
    std::string hash, errors;
};

Outcome play(const test::TempFolder& dir, const std::string& name, std::vector<std::string> args) {
    // Each run starts from preferences of its own with the rules already seen.
    const auto prefs = dir / (name + "-prefs.json");
    std::ofstream(prefs) << R"({"rules": 1})";
    args.insert(args.end(),
                {"--headless", "--scene", "test 2", "--lang", "en", "--assets", HF_ASSETS_DIR,
                 "--prefs", prefs.string(), "--hash", "--dump", (dir / (name + ".json")).string()});
    const CommandLineResult parsed = parseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out, err;
    Outcome run;
    run.status = runHeadless(hollowfield(), parsed.options, out, err);
    run.hash = out.str();
    run.errors = err.str();
    return run;
}

TEST(Recording, ALevelSessionReplaysFromItsRecordingToTheSameState) {
    test::TempFolder dir;
    std::ofstream(dir / "session.txt") << session();
    const auto recording = dir / "recording.txt", again = dir / "again.txt";

    const Outcome played = play(
        dir, "played", {"--input", (dir / "session.txt").string(), "--record", recording.string()});
    ASSERT_EQ(played.status, 0) << played.errors;
    const Outcome replayed =
        play(dir, "replayed", {"--input", recording.string(), "--record", again.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.errors;

    ASSERT_EQ(played.hash.size(), 19u) << played.hash; // "0x" + 16 digits + "\n"
    EXPECT_EQ(replayed.hash, played.hash);
    EXPECT_EQ(test::readText(again), test::readText(recording));

    // The session was worth replaying: the player walked, the enemies were about.
    const auto dump = nlohmann::json::parse(test::readText(dir / "played.json"));
    EXPECT_GT(dump["frame"].get<int>(), 450);
    const auto where = [&](const std::string& id) {
        for (const auto& o : dump["objects"])
            if (o["id"] == id) {
                EXPECT_TRUE(o["activeInHierarchy"].get<bool>()) << id;
                return glm::vec3(o["position"][0], o["position"][1], o["position"][2]);
            }
        ADD_FAILURE() << "no " << id;
        return glm::vec3(0.0f);
    };
    EXPECT_GT(glm::distance(where("player"), glm::vec3(0.0f, 1.52f, -58.0f)), 3.0f);
    EXPECT_GT(glm::distance(where("siren"), glm::vec3(-45.0f, 0.0f, 50.0f)), 3.0f);
    where("clown");
    const std::string text = test::readText(recording);
    for (const char* kind : {"\nkey down w\n", "\ndrag ", "\njoystick 0.7 0.4\n", "\nstick value ",
                             "\ndevice controller unknown\n", "\ndt 0.09\n"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind;
}

} // namespace
} // namespace hf::testing
