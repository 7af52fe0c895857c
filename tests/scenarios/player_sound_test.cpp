// The player's footstep pairs and ambient crunches, heard through the audio clock.
#include "scenarios/player_range.h"

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "player/fps_controller.h"

#include <cmath>
#include <vector>

namespace hf::testing {
namespace {

// Every frame of the two footstep sources.
struct StepFrame {
    bool playing1, playing2;
    double time1, time2;
    float volume1, volume2, vol;
};

std::vector<StepFrame> listen(PlayerRange& range, int frames) {
    auto& first = range.script<AudioSource>("player");
    auto& second = range.script<AudioSource>("step2");
    auto& controller = range.script<FPScontroller>("player");
    std::vector<StepFrame> out;
    for (int i = 0; i < frames; ++i) {
        range.frames(1);
        out.push_back({first.isPlaying(), second.isPlaying(), first.time(), second.time(),
                       first.volume, second.volume, controller.vol});
    }
    return out;
}

// Frames on which a new pair was scheduled. The first step always ends before the second, so a
// pair begins where the first source starts counting as playing again.
std::vector<int> pairStarts(const std::vector<StepFrame>& heard) {
    std::vector<int> out;
    for (int i = 1; i < static_cast<int>(heard.size()); ++i)
        if (heard[i].playing1 && !heard[i - 1].playing1) out.push_back(i);
    return out;
}

// Frames from `from` until the source is first heard (its clip time moves).
int framesUntilHeard(const std::vector<StepFrame>& heard, int from, bool second) {
    for (int i = from; i < static_cast<int>(heard.size()); ++i)
        if ((second ? heard[i].time2 : heard[i].time1) > 0) return i - from;
    return -1;
}

struct StepCase {
    const char* name;
    const char* input;
    double delay1, delay2;
    bool newVolumes;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Footsteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Footsteps, PairDelaysVolumesAndRate) {
    const StepCase& c = GetParam();
    PlayerRange range;
    range.play(std::string(c.input) + "\nwait 3"); // a run has begun by now where one is asked for
    auto heard = listen(range, 600);
    auto starts = pairStarts(heard);
    ASSERT_GE(starts.size(), 3u);
    const int s = starts[1]; // a pair wholly inside the observation
    // The delay in frames; the clock is sampled at whole frames.
    EXPECT_NEAR(framesUntilHeard(heard, s, false), c.delay1 * 60, 1.01);
    EXPECT_NEAR(framesUntilHeard(heard, s, true), c.delay2 * 60, 1.01);
    // A new pair only after both steps have sounded.
    auto* library = range.engine().service<AudioLibrary>();
    const double l1 = library->find("footstep")->length(),
                 l2 = library->find("footstep2")->length();
    EXPECT_NEAR(starts[2] - starts[1], std::max(c.delay1 + l1, c.delay2 + l2) * 60, 1.01);
    if (c.newVolumes) {
        EXPECT_GE(heard[s].vol, 0.4f);
        EXPECT_LE(heard[s].vol, 0.5f);
        EXPECT_FLOAT_EQ(heard[s].volume1, heard[s].vol);
        EXPECT_NE(heard[starts[2]].volume2, heard[s].volume2);
    } else {
        EXPECT_FLOAT_EQ(heard[s].volume1, 0.45f); // as the scene set them
        EXPECT_FLOAT_EQ(heard[s].volume2, 0.45f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs,
    Footsteps,
    ::testing::Values(StepCase{"keyW", "hold w", 0.3, 0.8, true},
                      StepCase{"strongJoystick", "joystick 0.6 0", 0.3, 0.8, true},
                      StepCase{"gentleJoystick", "joystick 0.5 0.5", 0.92, 1.7, false},
                      // A deflection is strong only beyond half way, on either side of each axis.
                      StepCase{"halfRight", "joystick 0.5 0", 0.92, 1.7, false},
                      StepCase{"halfLeft", "joystick -0.5 0", 0.92, 1.7, false},
                      StepCase{"halfForward", "joystick 0 0.5", 0.92, 1.7, false},
                      StepCase{"halfBack", "joystick 0 -0.5", 0.92, 1.7, false},
                      StepCase{"pastHalfRight", "joystick 0.51 0", 0.3, 0.8, true},
                      StepCase{"pastHalfLeft", "joystick -0.51 0", 0.3, 0.8, true},
                      StepCase{"pastHalfForward", "joystick 0 0.51", 0.3, 0.8, true},
                      StepCase{"pastHalfBack", "joystick 0 -0.51", 0.3, 0.8, true},
                      StepCase{"running", "hold left shift\nhold w", 0.0, 0.3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Footsteps, OnlyWAndTheJoystickMakeSteps) {
    PlayerRange range;
    range.play("axis Vertical 1\naxis Horizontal 1\nwait 60");
    auto heard = listen(range, 60);
    for (const auto& f : heard) {
        EXPECT_FALSE(f.playing1 || f.playing2);
        EXPECT_EQ(f.vol, 0.0f);
    }
    auto speed = [&] {
        return dumpedField(range.dump(), "hands", "Animator",
                           "controller")["parameters"]["animSpeed"]
            .get<float>();
    };
    EXPECT_FLOAT_EQ(speed(), 0.02f);
    range.play("joystick 0.2 0\nwait 2");
    EXPECT_FLOAT_EQ(speed(), 0.3f);
}

// The crunch is rolled at the 50th and 130th second of the cycle: 2 plays the first, 4 the
// second, anything else is silence. Nothing else draws random numbers while the player stands.
TEST(AmbientCrunch, RollsAtTheFiftiethAndHundredThirtiethSecond) {
    int heardFirst = 0, heardSecond = 0, silent = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        PlayerRange range(seed);
        auto& controller = range.script<FPScontroller>("player");
        auto& crunch1 = range.script<AudioSource>("crunch1");
        auto& crunch2 = range.script<AudioSource>("crunch2");
        for (float due : {50.0f, 130.0f}) {
            while (controller.second < due - 3) range.frames(60);
            // At 130 the counter starts over at once: stop on the frame it rolled.
            while (controller.second >= due - 3 && controller.second < due) range.frames(1);
            const int roll = controller.RandomHrust;
            SCOPED_TRACE("seed " + std::to_string(seed) + " at " + std::to_string(due));
            EXPECT_GE(roll, 0);
            EXPECT_LT(roll, 5);
            EXPECT_EQ(crunch1.isPlaying(), roll == 2);
            EXPECT_EQ(crunch2.isPlaying(), roll == 4);
            (roll == 2 ? heardFirst : roll == 4 ? heardSecond : silent)++;
            range.frames(120); // let the crunch end
        }
        EXPECT_LT(controller.second, 10.0f); // the cycle started over at 130
    }
    EXPECT_GT(heardFirst, 0);
    EXPECT_GT(heardSecond, 0);
    EXPECT_GT(silent, 0);
}

} // namespace
} // namespace hf::testing
