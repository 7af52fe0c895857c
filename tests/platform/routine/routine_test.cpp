/*
 * Checks on which frame a coroutine run by RoutineScheduler resumes, with a frame counter stepped
 * by hand in place of a real game loop. The test routines write the current frame number into a
 * vector as they run, so most expectations are lists of frame numbers. The routines read the
 * counter and write the marks through references, so both must stay alive while a routine can
 * still resume. The last test runs fakeProgress on the same clock and records what it shows as
 * "frame:label" text.
 */
#include "platform/routine/fake_progress.h"
#include "platform/routine/routine_scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hf {
namespace {

// Drives a scheduler frame by frame the way the engine does: routine phase after the updates.
struct Clock {
    RoutineScheduler scheduler;
    // Passed to the scheduler with each start. Once it is reset, the next step drops the routines
    // tied to it without resuming them.
    std::shared_ptr<char> owner = std::make_shared<char>(0);
    long long frame = 0;

    void start(Routine r) { scheduler.start(std::move(r), owner, frame); }
    // The counter goes up before the scheduler runs, so a resumed routine reads the new number and
    // the first step is frame 1.
    void step(double dt) { scheduler.step(++frame, dt); }
};

// Leaves one mark at the start and one after each wait, so a full run gives repeats + 1 marks.
Routine record(std::vector<long long>& marks, const long long& frame, double seconds, int repeats) {
    marks.push_back(frame);
    for (int i = 0; i < repeats; ++i) {
        co_await wait(seconds);
        marks.push_back(frame);
    }
}

TEST(Routine, FirstPartRunsAtOnce) {
    Clock c;
    std::vector<long long> marks;
    c.start(record(marks, c.frame, 1.0, 1));
    // No step has run, so the mark 0 shows that the part before the first co_await does not wait
    // for one.
    EXPECT_EQ(marks, (std::vector<long long>{0}));
}

TEST(Routine, ZeroWaitResumesNextFrameEvenAtTimeScaleZero) {
    Clock c;
    std::vector<long long> marks;
    c.step(0.0);
    c.start(record(marks, c.frame, 0.0, 3));
    for (int i = 0; i < 5; ++i) c.step(0.0); // time scale 0: dt is 0
    // The routine starts on frame 1 and resumes on 2, 3 and 4. The last two steps find nothing
    // left to resume.
    EXPECT_EQ(marks, (std::vector<long long>{1, 2, 3, 4}));
}

TEST(Routine, PositiveWaitsCountScaledTimeAndFreezeAtZero) {
    Clock c;
    std::vector<long long> marks;
    c.start(record(marks, c.frame, 0.5, 1));
    // 0.5 s needs 30 steps of 1/60, so this stops one short. The last step below is the 30th that
    // counts, on frame 29 + 100 + 1 = 130.
    for (int i = 0; i < 29; ++i) c.step(1.0 / 60);
    for (int i = 0; i < 100; ++i) c.step(0.0); // paused: nothing counts
    EXPECT_EQ(marks.size(), 1u);
    c.step(1.0 / 60);
    EXPECT_EQ(marks, (std::vector<long long>{0, 130}));
}

TEST(Routine, WaitsEndOnTheExactFrameDespiteRounding) {
    struct Case {
        double seconds;
        double dt;
        long long frames;
    };
    for (Case k : {Case{0.6, 1.0 / 60, 36}, Case{0.3, 1.0 / 60, 18}, Case{17.0, 1.0 / 60, 1020},
                   Case{1.0, 0.02, 50}, Case{0.1, 1.0 / 30, 3}}) {
        Clock c;
        std::vector<long long> marks;
        c.start(record(marks, c.frame, k.seconds, 1));
        // Five steps more than needed, so a late resume is recorded with its frame number and
        // shows up in the failure message.
        for (long long i = 0; i < k.frames + 5; ++i) c.step(k.dt);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[1], k.frames) << k.seconds << " s at dt " << k.dt;
    }
}

TEST(Routine, ManyInstancesRunIndependently) {
    Clock c;
    std::vector<long long> a, b, d;
    c.start(record(a, c.frame, 0.1, 2));
    c.step(1.0 / 60);
    c.start(record(b, c.frame, 0.1, 2));
    c.start(record(d, c.frame, 0.0, 1));
    EXPECT_EQ(c.scheduler.size(), 3u);
    for (int i = 0; i < 20; ++i) c.step(1.0 / 60);
    // 0.1 s is 6 frames of 1/60: a starts on frame 0 and resumes on 6 and 12, while b starts on 1
    // and resumes on 7 and 13.
    EXPECT_EQ(a, (std::vector<long long>{0, 6, 12}));
    EXPECT_EQ(b, (std::vector<long long>{1, 7, 13}));
    EXPECT_EQ(d, (std::vector<long long>{1, 2}));
    EXPECT_EQ(c.scheduler.size(), 0u);
}

TEST(Routine, EndsWithItsOwnerAndOnClear) {
    Clock c;
    std::vector<long long> marks;
    c.start(record(marks, c.frame, 0.0, 10));
    c.start(record(marks, c.frame, 0.0, 10));
    // Both routines are due on the next step, yet marks keeps just the two entries from their
    // starts.
    c.owner.reset();
    c.step(0.0);
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_EQ(c.scheduler.size(), 0u);

    Clock d;
    d.start(record(marks, d.frame, 1.0, 1));
    d.scheduler.clear();
    EXPECT_EQ(d.scheduler.size(), 0u);
}

// Calls start() while the scheduler is still inside step(), so the scheduler must accept a new
// routine in the middle of its own pass.
Routine startsAnother(Clock& c, std::vector<long long>& marks) {
    co_await wait(0);
    // Started from inside the routine phase: waits for a later frame, never this one.
    c.start(record(marks, c.frame, 0.0, 1));
}

TEST(Routine, StartedDuringTheRoutinePhaseWaitsForTheNextFrame) {
    Clock c;
    std::vector<long long> marks;
    c.start(startsAnother(c, marks));
    c.step(0.0);
    EXPECT_EQ(marks, (std::vector<long long>{1}));
    c.step(0.0);
    EXPECT_EQ(marks, (std::vector<long long>{1, 2}));
}

TEST(FakeProgress, ShowsEachLabelAfterItsWaitThenFinishes) {
    // What each frame shows, and the frame the ending runs in. An empty label only waits; with
    // none at the end, the ending runs in the frame of the last label.
    constexpr ProgressStep withTrailingWait[] = {{0.1, "8%"}, {0, "9%"}, {0.05, ""}};
    constexpr ProgressStep endsOnALabel[] = {{0.05, "50%"}, {0.1, "99%"}};
    struct Case {
        std::span<const ProgressStep> steps;
        std::vector<std::string> shown; // "f:label" per label shown, "f:end" for the ending
    };
    // At 1/60, 0.1 s is 6 frames, the zero wait ends on frame 7 and 0.05 s takes 3 more, to frame
    // 10. In the second case 3 + 6 = 9, and the ending shares that frame.
    for (const Case& k : {Case{withTrailingWait, {"6:8%", "7:9%", "10:end"}},
                          Case{endsOnALabel, {"3:50%", "9:99%", "9:end"}}}) {
        Clock c;
        std::vector<std::string> shown;
        auto mark = [&](std::string_view what) {
            shown.push_back(std::to_string(c.frame) + ":" + std::string(what));
        };
        c.start(fakeProgress(k.steps, mark, [&] { mark("end"); }));
        for (int i = 0; i < 20; ++i) c.step(1.0 / 60);
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(c.scheduler.size(), 0u);
    }
}

} // namespace
} // namespace hf
