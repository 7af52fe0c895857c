// What a script needs on its own object and the objects it reaches through ObjectWith fields are
// checked when the scene loads, so no script meets a null while the game runs.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hf {
namespace {

// An interface that scripts implement, reached through the object that carries one.
class Ringable {
public:
    virtual ~Ringable() = default;
    virtual void ring() = 0;
};

// Deriving from both bases lets one script satisfy a field typed by the concrete class and a field
// typed by the interface. The rung counter shows how many calls arrived, whichever way they came.
class bell : public Behaviour, public Ringable {
public:
    FIELDS((int, rung, 0))
    void ring() override { ++rung; }
};

// Exercises the two kinds of requirement together: two references to other objects, set from the
// scene's JSON, and a Text that must sit on the script's own object.
class ringer : public Behaviour {
public:
    FIELDS((ObjectWith<bell>, target), (ObjectWith<Ringable>, anyBell))
    STATE((int, starts, 0))
    ACTIONS(pull)

    void pull() {
        // None of the three pointers is tested before use, so pull relies on binding having
        // succeeded. With both references on the same bell, one pull raises rung from 0 to 2.
        caption->text = "pulled";
        target->ring();
        anyBell->ring();
    }

protected:
    // Counting the calls lets a test tell a script that never started from one that started
    // exactly once.
    void start() override { ++starts; }

private:
    NEEDS((Ref<Text>, caption))
};

// Registers the types before any scene is loaded, under the same names that the JSON uses in
// "type". The engine is a member, so it outlives the scenes created in a test body.
struct ScriptNeedsTest : ::testing::Test {
    Engine engine;
    ScriptNeedsTest() {
        engine.registry().add<Text>("Text");
        engine.registry().add<bell>("bell");
        engine.registry().add<ringer>("ringer");
    }
    // The object under test is placed first, which is why the expected errors begin with
    // /objects/0. Object "b" carries a bell, and "plain" carries a Text but no script, so it
    // serves as the wrong target. A refused scene comes back as a null pointer with the reasons in
    // errors.
    std::unique_ptr<Scene> load(const std::string& ringerObject, std::vector<std::string>& errors) {
        const std::string text = R"({"name": "t", "objects": [)" + ringerObject + R"(,
            {"id": "b", "scripts": [{"type": "bell"}]},
            {"id": "plain", "components": [{"type": "Text"}]}]})";
        return loadSceneFromText(engine, text, "needs.json", errors);
    }
};

// The arguments are pasted into the JSON as they are: components must be valid array content,
// where an empty string gives an empty list, and the targets must not contain unescaped quotes.
std::string ringerOn(const std::string& components,
                     const std::string& target = "@b",
                     const std::string& anyBell = "@b") {
    return R"({"id": "r", "components": [)" + components + R"(], "scripts": [{"type": "ringer",
        "target": ")" +
           target + R"(", "anyBell": ")" + anyBell + R"("}]})";
}

TEST_F(ScriptNeedsTest, ASceneThatHasEverythingLoadsWithEveryReferenceBound) {
    std::vector<std::string> errors;
    auto scene = load(ringerOn(R"({"type": "Text"})"), errors);
    // The guard keeps errors[0] from being read if loading fails without leaving a message.
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    auto* r = scene->find("r")->get<ringer>();
    ASSERT_TRUE(r->target && r->anyBell);
    EXPECT_EQ(r->target.object(), scene->find("b"));
    EXPECT_EQ(r->anyBell.object(), scene->find("b"));
    r->invoke("pull");
    EXPECT_EQ(scene->find("b")->get<bell>()->rung, 2);
    EXPECT_EQ(scene->find("r")->get<Text>()->text, "pulled");
}

struct RefusalCase {
    const char* what;
    std::string ringerObject;
    std::string expected; // the whole error line
};
// gtest finds this through argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. It prints the short description in place of a dump of the object.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds only the parameter, because the fixture already brings in
// ::testing::Test and TestWithParam would bring in a second one.
class ScriptNeedsRefusal : public ScriptNeedsTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ScriptNeedsRefusal, IsNamedWithTheFileAndTheJsonPath) {
    std::vector<std::string> errors;
    EXPECT_FALSE(load(GetParam().ringerObject, errors));
    // One mistake must give one line, without follow-up errors. Being an ASSERT, it also stops the
    // test before errors[0] is read from an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().expected);
}

// Each case changes one thing in a ringer that would otherwise load. The last is refused even
// though "b" does carry a bell, since the field takes an object and not a component of it.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ScriptNeedsRefusal,
    ::testing::Values(
        RefusalCase{"a need missing on the object", ringerOn(""),
                    "needs.json: /objects/0/scripts/0: \"ringer\" needs its object to carry a Text "
                    "(for \"caption\")"},
        RefusalCase{"an object without the script", ringerOn(R"({"type": "Text"})", "@plain"),
                    "needs.json: /objects/0/scripts/0/target: dangling reference @plain: object "
                    "\"plain\" carries no bell"},
        RefusalCase{"an object without the interface",
                    ringerOn(R"({"type": "Text"})", "@b", "@plain"),
                    "needs.json: /objects/0/scripts/0/anyBell: dangling reference @plain: object "
                    "\"plain\" carries no Ringable"},
        RefusalCase{"a component named where an object is meant",
                    ringerOn(R"({"type": "Text"})", "@b:bell"),
                    "needs.json: /objects/0/scripts/0/target: dangling reference @b:bell: this "
                    "field names a scene object; write \"@b\" without \":bell\""}));

TEST_F(ScriptNeedsTest, AScriptPutTogetherInCodeWithoutItsNeedsStaysOffInsteadOfStarting) {
    Scene scene(engine, "code");
    GameObject& object = scene.createObject("r", "r");
    auto& r = object.add<ringer>();
    // No Text was added, so the need cannot be bound. The script has to end up disabled with
    // start() not run, and the later invoke must not reach the body of pull.
    r.ensureStarted();
    EXPECT_FALSE(r.started());
    EXPECT_FALSE(r.enabled());
    EXPECT_EQ(r.starts, 0);
    r.invoke("pull"); // would meet the null caption
    // Held in a local so that begin() and end() come from the same container.
    const auto lines = engine.log().all();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("SCRIPT: \"ringer\" needs its object to carry a Text (for \"caption\") on "
                      "\"r\"") == 0;
    }));
}

TEST_F(ScriptNeedsTest, ANeedAddedInCodeIsBoundBeforeStart) {
    Scene scene(engine, "code");
    GameObject& object = scene.createObject("r", "r");
    auto& r = object.add<ringer>();
    // Added after the script on purpose: the need has to be looked up when the script starts, not
    // when it is attached.
    object.add<Text>();
    r.ensureStarted();
    EXPECT_TRUE(r.started());
    EXPECT_EQ(r.starts, 1);
}

} // namespace
} // namespace hf
