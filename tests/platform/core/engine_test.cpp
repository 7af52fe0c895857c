/*
 * Drives an engine frame by frame with small scripts that write their callbacks to a shared list,
 * then checks what ran, in which order and with what times. A scene is filled first and handed
 * over with setScene(), or made by a scene source through loadScene(); frame() then runs the
 * scripts, and the list, the log and the clock are read afterwards. The last tests stand apart:
 * one lets a preferences store fail to save while its engine is taken down, the other compares two
 * random generators made from one seed.
 */
#include "platform/core/engine.h"

#include "platform/core/behaviour.h"
#include "platform/core/class_registry.h"
#include "temp_folder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace hf {
namespace {

// Records the callbacks it gets, in order.
class Recorder : public Behaviour {
public:
    // Points at the fixture's list, so that several recorders write one common order. It must be
    // set before start(), update(), poke() or later() runs, as they use it unchecked.
    std::vector<std::string>* calls = nullptr;
    int fixedSteps = 0;
    // fields() gives the two FIELDS entries in the order declared, then `updates` from STATE,
    // which it marks read-only.
    FIELDS((float, speed, 1.0f), (Ref<GameObject>, other))
    STATE((int, updates, 0))

    void poke() { calls->push_back("poke"); }
    // Writes one line before it suspends and one after, so a test can tell what ran when the
    // routine was started from what a frame resumed.
    Routine later() {
        calls->push_back("later:start");
        co_await wait(0);
        calls->push_back("later:resumed");
    }

    ACTIONS(poke, later)

protected:
    void start() override { calls->push_back("start " + gameObject().id()); }
    void update() override {
        ++updates;
        calls->push_back("update " + gameObject().id());
    }
    // Counted but not written to the list, so the exact lists expected below do not depend on how
    // many fixed steps a frame holds.
    void fixedUpdate() override { ++fixedSteps; }
};

struct EngineTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> calls;

    // Connects the script to the list before any frame can call its start(). The reference stays
    // good when the scene is later moved into the engine, because the move passes on the pointer
    // and leaves the Scene where it is.
    Recorder& addRecorder(Scene& scene, const char* id) {
        auto& r = scene.createObject(id).add<Recorder>();
        r.calls = &calls;
        return r;
    }
};

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    auto scene = std::make_unique<Scene>(engine, "s");
    Recorder& r = addRecorder(*scene, "a");
    engine.setScene(std::move(scene));
    // One second in 60 frames. By the formula no step is due after the first frame (50 / 60 is
    // below 1), one after the second (100 / 60) and 50 after the last.
    for (int f = 0; f < 60; ++f) engine.frame(1.0 / 60);
    EXPECT_EQ(r.fixedSteps, 50); // floor(50 f / 60)
    // With time stopped the fixed steps halt, but update() still runs once a frame: 60 + 60 = 120
    // updates, each of the later ones with a deltaTime of 0.
    engine.time().timeScale = 0;
    for (int f = 0; f < 60; ++f) engine.frame(1.0 / 60);
    EXPECT_EQ(r.fixedSteps, 50);
    EXPECT_EQ(r.updates, 120);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
}

TEST_F(EngineTest, FrameTimeIsCapped) {
    // The cap holds for unscaled time too: a frame of 5 s counts as a third of a second.
    engine.frame(5.0);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 3.0f);
    engine.time().timeScale = 0.5f;
    // 0.1 s is below the cap, so only the scale acts: 0.1 * 0.5 = 0.05.
    engine.frame(0.1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
}

TEST_F(EngineTest, StartBeforeUpdatesAndInactiveObjectsWait) {
    auto scene = std::make_unique<Scene>(engine, "s");
    addRecorder(*scene, "a");
    // The object is inactive before its first frame, so its start() is put off, not skipped: it
    // comes in the first frame that finds the object active.
    addRecorder(*scene, "b").gameObject().setActive(false);
    // Taken before the move, which leaves the unique_ptr empty.
    Scene* s = scene.get();
    engine.setScene(std::move(scene));
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"start a", "update a"}));
    calls.clear();
    s->find("b")->setActive(true);
    // Disables the script while its object stays active. It started in the first frame, so nothing
    // of it may show in the second list.
    s->find("a")->get<Recorder>()->setEnabled(false);
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"start b", "update b"}));
}

TEST_F(EngineTest, ActionsInvokeOperationsAndStartRoutines) {
    auto scene = std::make_unique<Scene>(engine, "s");
    Recorder& r = addRecorder(*scene, "a");
    engine.setScene(std::move(scene));
    EXPECT_TRUE(r.invoke("poke"));
    EXPECT_TRUE(r.invoke("later"));
    // The result tells whether the name is among the ACTIONS; an unknown one returns false and
    // leaves the list as it was.
    EXPECT_FALSE(r.invoke("nothing"));
    // An operation reaching a script before the frame's start phase runs its start() first, once.
    EXPECT_EQ(calls, (std::vector<std::string>{"start a", "poke", "later:start"}));
    // A wait of zero seconds still gives way until a frame runs. The routine resumes in this one,
    // after the script's update, so its line is the last.
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls.back(), "later:resumed");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start a"), 1);

    std::vector<std::string> names;
    for (const auto& f : r.fields()) names.emplace_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "other", "updates"}));
    EXPECT_TRUE(r.fields()[2].readOnly);
}

TEST_F(EngineTest, SceneChangeTakesEffectAtTheEndOfTheFrame) {
    class Source : public SceneSource {
    public:
        std::unique_ptr<Scene>
        load(Engine& e, std::string_view name, std::vector<std::string>& errors) override {
            // One name fails and every other gives an empty scene, so the same source serves the
            // change that works and the one that does not.
            if (name == "broken") {
                errors.push_back("broken: /objects: bad");
                return nullptr;
            }
            return std::make_unique<Scene>(e, std::string(name));
        }
    } source;
    engine.setSceneSource(&source);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.loadScene("first", errors));
    Recorder& r = addRecorder(*engine.scene(), "a");
    // Gives the outgoing scene a routine under way at the time the change is asked for.
    r.startRoutine(r.later());
    // This only asks for the change: the old name stays active until the frame has run.
    engine.sceneManager().loadScene("second");
    EXPECT_EQ(engine.sceneManager().activeSceneName(), "first");
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.sceneManager().activeSceneName(), "second");
    // A failed change keeps the running scene and logs why.
    engine.sceneManager().loadScene("broken");
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.sceneManager().activeSceneName(), "second");
    EXPECT_EQ(engine.log().all().back(), "broken: /objects: bad");
}

// Runs `act` in its update, as a script would.
class Meddler : public Behaviour {
public:
    std::function<void()> act;

protected:
    void update() override {
        // An empty std::function throws when called, so a meddler without an act does nothing.
        if (act) act();
    }
};

TEST_F(EngineTest, AScriptCannotReplaceTheSceneUnderTheFrame) {
    class Source : public SceneSource {
    public:
        std::unique_ptr<Scene>
        load(Engine& e, std::string_view name, std::vector<std::string>&) override {
            return std::make_unique<Scene>(e, std::string(name));
        }
    } source;
    engine.setSceneSource(&source);
    struct Case {
        const char* how;
        // Returns whether the engine took the new scene. The same function is called inside a
        // frame, where it must fail, and between frames, where it must work.
        std::function<bool(Engine&)> change;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"load by name",
         [](Engine& e) {
             std::vector<std::string> errors;
             const bool done = e.loadScene("elsewhere", errors);
             // A refusal adds exactly one error, a success none, so this check holds for both
             // calls.
             EXPECT_EQ(errors.size(), done ? 0u : 1u);
             return done;
         },
         "SCENE: loading \"elsewhere\" refused during a frame; scripts change scenes through "
         "the scene manager, at the frame's end"},
        {"set in code",
         [](Engine& e) { return e.setScene(std::make_unique<Scene>(e, "elsewhere")); },
         "SCENE: a scene set in code refused during a frame; scripts change scenes through the "
         "scene manager, at the frame's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<std::string> errors;
        // Loaded between frames, so each case starts from its own scene, whatever the previous
        // case left behind.
        ASSERT_TRUE(engine.loadScene("here", errors));
        Scene* here = engine.scene();
        auto& meddler = here->createObject("meddler").add<Meddler>();
        // Starts as true so that the test also fails if the meddler's update never runs.
        bool changed = true;
        // Holds references to locals of this pass of the loop, which is enough because the meddler
        // acts only in the single frame below.
        meddler.act = [&] { changed = c.change(engine); };
        // Scene order: this one updates after the meddler, on the same scene.
        addRecorder(*here, "after");
        calls.clear();
        engine.frame(1.0 / 60);
        EXPECT_FALSE(changed);
        // Comparing addresses shows that the very same scene goes on, not a new one under the old
        // name.
        EXPECT_EQ(engine.scene(), here);
        EXPECT_EQ(engine.sceneManager().activeSceneName(), "here");
        EXPECT_EQ(calls, (std::vector<std::string>{"start after", "update after"}));
        EXPECT_EQ(engine.log().all().back(), c.refusal);
        EXPECT_FALSE(engine.inFrame());
        // Between frames the same call works.
        EXPECT_TRUE(c.change(engine));
        EXPECT_EQ(engine.sceneManager().activeSceneName(), "elsewhere");
    }
}

TEST_F(EngineTest, RefsStopBeingFollowedWhenTheTargetGoes) {
    // Outlives the scene, which takes its object with it at the end of the block. The reference
    // must then read as null, not keep the old address.
    Ref<GameObject> ref;
    {
        Scene scene(engine, "s");
        ref = &scene.createObject("x");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(EngineTeardownTest, ThePreferencesLastFlushStillReachesTheLog) {
    test::TempFolder folder;
    { std::ofstream(folder / "taken") << "a file where the preferences' folder should be"; }
    std::vector<std::string> seen; // outlives the engine, as the runner's stderr does
    Log* log = nullptr;
    // The preferences need their callback before there is an engine with a log to write to. It
    // therefore captures the pointer by reference and drops lines until the pointer is set below.
    auto warn = [&log](const std::string& line) {
        if (log) log->write(line);
    };
    EngineConfig config;
    // "taken" is an ordinary file, so no folder of that name can be made and every attempt to save
    // fails.
    config.prefs = std::make_unique<Prefs>(folder / "taken" / "prefs.json", warn);
    {
        Engine engine(std::move(config));
        engine.log().setSink([&seen](const std::string& line) { seen.push_back(line); });
        log = &engine.log();
        engine.prefs().setFloat("volume", 0.5f); // unsaved, and it cannot be saved
    }
    // The one line comes from the failed save as the engine goes away, so the log has to live
    // longer than the preferences inside the engine.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("PREFS: ", 0), 0u) << seen[0];
}

TEST(RandomTest, SeededRangesStayInBounds) {
    // Two generators with one seed must agree call by call, also when whole and fractional ranges
    // alternate.
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int n = a.range(0, 4);
        EXPECT_EQ(n, b.range(0, 4));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        // The whole-number range leaves out its upper end: 0 to 4 gives 0, 1, 2 or 3, so 3 is the
        // highest value to look for.
        sawLow |= n == 0;
        sawHigh |= n == 3;
        float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower end.
    EXPECT_EQ(a.range(5, 5), 5);
}

} // namespace
} // namespace hf
