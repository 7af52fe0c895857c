// The long soak of the level: the autopilot plays both ways out in turn with the enemies about for
// HF_SOAK_SECONDS of game time (skipped when unset; scripts/soak-level runs an hour of it under
// the sanitisers), taking the death or chapter-end screen's restart after each life, with bursts
// of random input between lives and in the middle of them. Every so often the whole dump must hold
// no NaN or infinity, and the resident memory must not grow from the end of the first life to the
// end of the soak by more than a few megabytes.
#include "autopilot.h"

#include "platform/ui/button.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

namespace hf::testing {
namespace {

constexpr double kFrameTime = 1.0 / 20;
// Grown past this, the soak is losing memory (a level's load is about 20 MB).
constexpr double kMostGrowthMegabytes = 24.0;

const char* const kKeys[] = {"e",  "escape", "return", "left shift", "tab",  "m",
                             "c",  "j",      "w",      "a",          "s",    "d",
                             "up", "down",   "left",   "right",      "space"}; // not "p": it wipes
                                                                               // the preferences
                                                                               // mid-run

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The first number in the dump that is not finite, by its JSON path; empty when none.
std::string firstNonFinite(const nlohmann::json& v, const std::string& path = "") {
    if (v.is_number_float() && !std::isfinite(v.get<double>())) return path.empty() ? "/" : path;
    if (v.is_object() || v.is_array()) {
        std::size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            const std::string at = path + "/" + (v.is_object() ? it.key() : std::to_string(i));
            if (std::string bad = firstNonFinite(*it, at); !bad.empty()) return bad;
        }
    }
    return {};
}

// A second or so of what a player mashing the controls does: keys, axes, the joystick, look
// drags and taps on the interface's buttons; every key held is let go at the end.
std::string randomBurst(std::mt19937& rng, const std::vector<std::string>& buttons) {
    std::uniform_real_distribution<double> unit(0.0, 1.0), side(-1.0, 1.0);
    std::set<std::string> held;
    std::string out;
    char line[96];
    for (int block = 0; block < 8; ++block) {
        const double kind = unit(rng);
        const std::string key = kKeys[rng() % std::size(kKeys)];
        if (kind < 0.3) {
            const bool down = held.insert(key).second;
            if (!down) held.erase(key);
            out += (down ? "hold " : "release ") + key + "\n";
        } else if (kind < 0.45) {
            out += "press " + key + "\n";
        } else if (kind < 0.6) {
            std::snprintf(line, sizeof line, "joystick %.3f %.3f\n", side(rng), side(rng));
            out += line;
        } else if (kind < 0.8) {
            std::snprintf(line, sizeof line, "drag %.1f %.1f\n", 300 * side(rng), 200 * side(rng));
            out += line;
        } else if (!buttons.empty()) {
            out += "tap " + buttons[rng() % buttons.size()] + "\n";
        }
        out += "wait " + std::to_string(1 + rng() % 4) + "\n";
    }
    for (const auto& key : held) out += "release " + key + "\n";
    return out + "joystick off\nwait 2\n";
}

// The interface's buttons a player could tap, but none that quits or wipes.
std::vector<std::string> tappableButtons(Session& s) {
    std::vector<std::string> out;
    for (const auto& o : s.engine().scene()->objects())
        if (o->get<Button>() && o->id().find("xit") == std::string::npos &&
            o->id().find("Yes") == std::string::npos && o->id().find("yes") == std::string::npos)
            out.push_back(o->id());
    return out;
}

TEST(AutopilotSoak, PlaysForAsLongAsAskedWithoutLosingMemoryOrNumbers) {
    const char* asked = std::getenv("HF_SOAK_SECONDS");
    if (!asked) GTEST_SKIP() << "HF_SOAK_SECONDS is not set";
    const double seconds = std::clamp(std::atof(asked), 60.0, 24 * 3600.0);
    Session s(SessionOptions{"en", {}, 7, nullptr, false});
    s.setFrameTime(kFrameTime);
    s.open("test 2");
    std::mt19937 rng(7);
    double played = 0, settled = 0;
    int lives = 0, wins = 0, deaths = 0;
    const auto checkDump = [&] {
        const std::string bad = firstNonFinite(s.dump());
        EXPECT_EQ(bad, "") << "a number not finite in the dump after " << played << " s";
        return bad.empty();
    };
    while (played < seconds) {
        const std::uint32_t seed = 100 + static_cast<std::uint32_t>(lives);
        Autopilot pilot(s, lives % 2 == 0 ? keyboardPilot() : controllerPilot(), seed);
        ASSERT_TRUE(pilot.playIntro()) << "life " << lives + 1 << ": " << pilot.notes();
        const double start = pilot.now();
        s.play(randomBurst(rng, tappableButtons(s)));
        // A panel the burst opened is closed as a player would, with the back key.
        for (int i = 0; i < 3 && s.engine().time().timeScale == 0.0f; ++i)
            s.play("press escape\nwait 2");
        const bool won = pilot.play(lives % 2 == 0 ? carRoute() : leverRoute());
        played += pilot.now() - start;
        ++lives;
        wins += won;
        deaths += pilot.dead();
        if (!checkDump()) return;
        // The end screen of either kind, then its restart; a life given up alive restarts too.
        const char* restart = pilot.dead() ? "ui/deathRestart" : won ? "ui/endRestart" : nullptr;
        const std::string panel = pilot.dead() ? "ui/deathPanel" : "ui/closingScreen";
        if (restart) {
            for (int i = 0; i < 400 && !dumpedActive(s.dump(), panel); ++i) s.frames(1);
            s.play(randomBurst(rng, {}));
            s.play(std::string("tap ") + restart + "\nwait 2");
        } else {
            s.open("test 2");
        }
        s.playSeconds(3.0);
        if (lives == 1) settled = residentMegabytes();
    }
    const double grown = residentMegabytes() - settled;
    std::printf("[ soak ] %.0f s of play in %d lives (%d chapter ends, %d deaths); memory %.1f MB "
                "after the first life, %+.1f MB by the end\n",
                played, lives, wins, deaths, settled, grown);
    EXPECT_LT(grown, kMostGrowthMegabytes);
}

} // namespace
} // namespace hf::testing
