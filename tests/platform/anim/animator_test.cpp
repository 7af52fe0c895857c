/*
 * Steps an animator in quarter-second frames and checks what its clips write and which events they
 * fire. Each test loads a controller from JSON, sets parameters, runs frames and then reads the
 * state, the targets or the dump. In a frame the transition is tried first and the clip advances
 * after it, and the frame counts in these tests rest on that order.
 */
#include "anim_fixture.h"

#include <algorithm>

namespace hf::test {
namespace {

// idle -> move while "startanim" holds; the clip moves the animator's own object and fills the bar.
constexpr const char* kMoveAndFill = R"({
  "parameters": {"startanim": "bool", "animSpeed": {"kind": "float", "default": 1}},
  "states": [
    {"name": "idle"},
    {"name": "move", "length": 1.0, "speedParameter": "animSpeed",
     "curves": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0, 4]]},
                {"target": "@bar", "property": "fillAmount", "keys": [[0, 0], [1, 1]]}],
     "events": [{"time": 1.0, "action": "@menuRoot:menu.onEnd"},
                {"time": 1.0, "action": "@menuRoot:menu.startload"}]}],
  "transitions": [{"from": "idle", "to": "move",
                   "conditions": [{"parameter": "startanim", "equals": true}]}]})";

using AnimatorTest = AnimFixture;

TEST_F(AnimatorTest, BoolStartsAClipThatMovesAndFillsThenHoldsItsEnd) {
    loadOk(kMoveAndFill);
    // Full on purpose: the clip's first key would set the bar to 0, so a bar still at 1 shows that
    // idle writes nothing.
    bar->setFillAmount(1.0f);
    frames(2);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(x(), 0.0f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    animator->setBool("startanim", true);
    frames(1); // the transition fires before the clip advances, so this frame already plays
    EXPECT_EQ(animator->currentState(), "move");
    // A quarter of the way through the one-second clip: x is 2 * 0.25 = 0.5, and z is 4 * 0.25 =
    // 1.
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_FLOAT_EQ(mover->transform().localPosition().z, 1.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);

    // Six frames make 1.5 s in a clip of 1 s. The time stops at 1.0 and the last keys stay in
    // force.
    frames(5);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
}

TEST_F(AnimatorTest, SpeedParameterScalesTheClip) {
    loadOk(kMoveAndFill);
    animator->setFloat("animSpeed", 0.5f);
    animator->setBool("startanim", true);
    // Two frames at half speed give 0.5 * 0.5 = 0.25 s of clip time, so x is 2 * 0.25 = 0.5. At
    // speed 0 the clip then stays where it is.
    frames(2);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    animator->setFloat("animSpeed", 0.0f);
    frames(2);
    EXPECT_FLOAT_EQ(x(), 0.5f);
}

TEST_F(AnimatorTest, EndEventsFireOnceAndStartTheRoutine) {
    loadOk(kMoveAndFill);
    animator->setBool("startanim", true);
    // Clip time is now 0.75, short of the events at 1.0.
    frames(3);
    EXPECT_EQ(menu->ended, 0);
    frames(1); // reaches 1.0
    EXPECT_EQ(menu->ended, 1);
    EXPECT_EQ(menu->loadSteps, 1); // a routine runs its first part at once
    // One more second covers the routine's wait of 0.5 s. The clip rests at its end meanwhile, and
    // resting there must not fire the end events again.
    frames(4);
    EXPECT_EQ(menu->ended, 1);
    EXPECT_EQ(menu->loadSteps, 2); // and its wait counts game time
    EXPECT_EQ(scene->routines().size(), 0u);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryPass) {
    loadOk(R"({"states": [{"name": "spin", "length": 0.5, "loop": true,
                 "events": [{"time": 0, "action": "@menuRoot:menu.onEnd"},
                            {"time": 0.5, "action": "@menuRoot:menu.onEnd"}]}]})");
    frames(1); // the event at 0 on entering
    EXPECT_EQ(menu->ended, 1);
    frames(1); // 0.5: the end of the first pass and the start of the second
    EXPECT_EQ(menu->ended, 3);
    // Starts at the beginning of a pass and crosses the 0.5 s boundary twice. Each crossing fires
    // the end event and the next pass's start event, so the count goes from 3 to 3 + 4 = 7.
    animator->advance(1.0f); // one step spanning two passes meets each event twice
    EXPECT_EQ(menu->ended, 7);
    EXPECT_EQ(animator->currentState(), "spin");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFires) {
    loadOk(R"({"parameters": {"ttrigger": "trigger"},
               "states": [{"name": "idle"}, {"name": "take", "length": 0.5}],
               "transitions": [{"from": "any", "to": "take",
                                "conditions": [{"parameter": "ttrigger"}]},
                               {"from": "take", "to": "idle", "exitTime": 1}]})");
    frames(1);
    EXPECT_EQ(animator->currentState(), "idle"); // unset: no transition
    animator->setTrigger("ttrigger");
    animator->setTrigger("ttrigger"); // firing twice still sets it once
    frames(1);
    EXPECT_EQ(animator->currentState(), "take");
    EXPECT_EQ(dump()["parameters"]["ttrigger"], false);
    // The clip is at 0.25 of 0.5 s. The first frame ends it, the second takes the exit to idle,
    // and the third finds no trigger left, as the two settings above were not queued.
    frames(3); // plays to its end, then leaves
    EXPECT_EQ(animator->currentState(), "idle");
    frames(2);
    EXPECT_EQ(animator->currentState(), "idle");

    // Fired while already in "take", it waits until a transition can use it.
    animator->setTrigger("ttrigger");
    frames(1);
    // The clip is at 0.25 here. The transition from "any" doesn't restart "take" while it is the
    // current state, so the trigger stays set through the frame that ends the clip.
    animator->setTrigger("ttrigger");
    frames(1);
    EXPECT_EQ(dump()["parameters"]["ttrigger"], true);
    frames(1); // back to idle: one transition per step
    EXPECT_EQ(animator->currentState(), "idle");
    frames(1); // and into take with the waiting trigger
    EXPECT_EQ(animator->currentState(), "take");
    EXPECT_EQ(dump()["parameters"]["ttrigger"], false);

    animator->setTrigger("ttrigger");
    animator->resetTrigger("ttrigger");
    EXPECT_EQ(dump()["parameters"]["ttrigger"], false);
}

// The switch comes one frame after the clip has reached the exit time, because transitions are
// tried before the advance. With 0.5, two frames bring the clip to 0.5 and the third switches;
// with 0 the very first frame does.
TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilTheClipHasPlayedThatFar) {
    struct Case {
        float exitTime;
        int framesInFirst; // quarter-second frames spent in "a" before the switch
    };
    for (Case c : {Case{1.0f, 4}, Case{0.5f, 2}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.exitTime);
        nlohmann::json controller = nlohmann::json::parse(R"({
            "states": [{"name": "a", "length": 1.0}, {"name": "b"}],
            "transitions": [{"from": "a", "to": "b"}]})");
        controller["transitions"][0]["exitTime"] = c.exitTime;
        // A load puts the animator back in the first state. The cases share one animator and rely
        // on this, since each of them ends in "b".
        ASSERT_TRUE(load(controller).empty());
        frames(c.framesInFirst);
        EXPECT_EQ(animator->currentState(), "a");
        frames(1);
        EXPECT_EQ(animator->currentState(), "b");
    }
}

TEST_F(AnimatorTest, TimeScaleZeroStandsStill) {
    loadOk(kMoveAndFill);
    engine.time().timeScale = 0.0f;
    animator->setBool("startanim", true);
    // With no time passing, not even a transition whose condition holds is taken.
    frames(3);
    EXPECT_EQ(animator->currentState(), "idle");

    engine.time().timeScale = 1.0f;
    frames(1);
    engine.time().timeScale = 0.0f;
    frames(3);
    EXPECT_EQ(animator->currentState(), "move");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);
    EXPECT_FLOAT_EQ(x(), 0.5f);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorStandsStillAndWritesNothing) {
    loadOk(kMoveAndFill);
    animator->setBool("startanim", true);
    frames(1);
    ASSERT_FLOAT_EQ(x(), 0.5f);

    animator->setEnabled(false);
    // A position the clip never gives, so any write by the animator would show.
    mover->transform().setLocalPosition({9, 9, 9});
    frames(2);
    EXPECT_EQ(x(), 9.0f);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);

    animator->setEnabled(true);
    GameObject& parent = scene->createObject("parent");
    // The local position is kept under the new parent, so x still reads 9 below.
    mover->transform().setParent(&parent.transform(), false);
    parent.setActive(false);
    frames(2);
    EXPECT_EQ(x(), 9.0f);

    parent.setActive(true);
    // The clip goes on from 0.25, not counting the frames it stood still: it reaches 0.5, and x is
    // 2 * 0.5 = 1.
    frames(1);
    EXPECT_FLOAT_EQ(x(), 1.0f);
}

TEST_F(AnimatorTest, EachPropertyWritesItsTarget) {
    // An inactive object can still be found as a target and written to, which the active curve
    // needs in order to switch it on.
    scene->find("bar")->setActive(false);
    loadOk(R"({"states": [{"name": "all", "length": 1.0, "curves": [
        {"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 80, 0]]},
        {"property": "scale", "keys": [[0, 1, 1, 1], [1, 3, 1, 1]]},
        {"target": "@label", "property": "color", "keys": [[0, 1, 1, 1, 0], [1, 1, 1, 1, 1]]},
        {"target": "@bar", "property": "color", "keys": [[0, 0, 0, 0, 1], [1, 1, 0, 0, 1]]},
        {"target": "@bar", "property": "active", "keys": [[0, false], [0.75, true]]}]}]})");
    // Half way through the clip: 80 * 0.5 = 40 degrees, a scale of 1 + 2 * 0.5 = 2, and 0.5 for
    // alpha and red. The active key at 0.75 comes with the third frame.
    frames(2);
    EXPECT_NEAR(mover->transform().localEulerAngles().y, 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mover->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(label->color.a, 0.5f);
    EXPECT_FLOAT_EQ(bar->color.r, 0.5f);
    EXPECT_FALSE(scene->find("bar")->activeSelf()); // steps, never in between
    frames(1);
    EXPECT_TRUE(scene->find("bar")->activeSelf());
}

TEST_F(AnimatorTest, UnknownParametersLogAndChangeNothing) {
    loadOk(kMoveAndFill);
    const std::size_t before = engine.log().all().size();
    animator->setBool("nope", true);
    animator->setTrigger("startanim"); // a bool, not a trigger
    frames(2);
    const auto& log = engine.log().all();
    // One line for each of the two bad calls; the frames add none.
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_EQ(log[before], "ANIM: mover has no parameter nope");
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, DumpShowsStateTimeAndEveryParameter) {
    loadOk(R"({"parameters": {"go": "bool", "speed": "float", "hit": "trigger"},
               "states": [{"name": "idle"}, {"name": "run", "length": 2.0, "loop": true}],
               "transitions": [{"from": "idle", "to": "run",
                                "conditions": [{"parameter": "go", "equals": true}]}]})");
    EXPECT_EQ(dump(), nlohmann::json::parse(R"({"state": "idle", "time": 0,
                 "parameters": {"go": false, "speed": 0, "hit": false}})"));
    animator->setBool("go", true);
    animator->setFloat("speed", 0.3f);
    animator->setTrigger("hit");
    frames(10); // 2.5 s into a 2 s loop
    // The time wraps to 2.5 - 2 = 0.5, and the trigger stays set as no transition uses it. A float
    // 0.3 widened to double isn't equal to the parsed 0.3, so the dump has to give the short
    // decimal value.
    EXPECT_EQ(dump(), nlohmann::json::parse(R"({"state": "run", "time": 0.5,
                 "parameters": {"go": true, "speed": 0.3, "hit": true}})"));
}

} // namespace
} // namespace hf::test
