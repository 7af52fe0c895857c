/*
 * Feeds small scene texts to the loader and checks either the objects it builds or the messages it
 * gives back. A script made for these tests offers fields with different value types, limits and
 * reference rules, and the fixture registers it beside the game's own classes before a scene is
 * loaded. A helper wraps a fragment of JSON into an otherwise good scene, so that a case spells
 * out little more than its fault. The last test writes scene files to a temporary folder and goes
 * through the scene library and the engine instead, to cover lookup by name and what happens to
 * the running scene when another is refused.
 */
#include "platform/scene/scene_loader.h"

#include "game/registration.h"
#include "platform/core/behaviour.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hf {
namespace {

// Has no behaviour of its own: it exists so that its fields can be set well or badly from JSON.
// The expected messages quote its name, field names and limits, so changing any of them here means
// changing the table of faults too.
class probe : public Behaviour {
public:
    // Listed under ACTIONS, which makes it an operation scene files can name. The case that wires
    // a Button to "@a:probe.pong" asks for a different one and is refused.
    void ping() {}

    // The limits differ at their ends: above(0, 5) shuts out 0 itself but admits 5, while within
    // and atLeast describe their lower bound as allowed. On a Vec3 or Color the limit holds for
    // each element, and the error path gains the element's index, so an offset of [0, 11, 0] fails
    // at offset/1. References must be set unless marked optional, which is why spare may be left
    // out while target and caption may not.
    FIELDS((float, number, 0.0f, within(-100, 100)),
           (int, count, 0, atLeast(0)),
           (bool, flag),
           (std::string, label),
           (Vec3, offset, Vec3(0.0f), within(-10, 10)),
           (Color, tint, Color{}, within(0, 2)),
           (float, size, 1.0f, above(0, 5)),
           (Ref<GameObject>, target),
           (Ref<Text>, caption),
           (Ref<GameObject>, spare, optional))
    ACTIONS(ping)

private:
    // Declared as STATE and not under FIELDS, so a scene that writes "hidden" is told the field is
    // not set by scene files, a different message from the one for an unknown field.
    STATE((int, hidden, 0))
};

// GoogleTest builds a new fixture for each test, so the engine, its registry and any running scene
// start fresh and the tests do not depend on their order.
struct SceneLoaderTest : ::testing::Test {
    Engine engine;
    SceneLoaderTest() {
        registerEverything(engine);
        // The string is the name that scene texts give as "type" and that messages quote. This has
        // to happen before the first load, or the script entries would name a class the registry
        // does not hold.
        engine.registry().add<probe>("probe");
    }
    // Returns a null pointer when the scene is refused, with the reasons in errors. The text comes
    // straight from memory; "fixture.json" is only the label that the messages start with.
    std::unique_ptr<Scene> load(const std::string& text, std::vector<std::string>& errors) {
        return loadSceneFromText(engine, text, "fixture.json", errors);
    }
};

// Two objects: "a" carries the probe script, "label" a text. The probe's references lead to the
// label unless `probeFields` gives them (a key given twice would be refused).
std::string withProbe(const std::string& probeFields, const std::string& extraObjects = "") {
    // Each default starts with a comma because it is placed right after the "type" entry. Callers'
    // probeFields and extraObjects must begin with a comma for the same reason, or be empty.
    std::string references;
    // The search includes the quotes, so it looks for the key and not for the bare word. A case
    // that passes "target": null therefore keeps its null and still gets the default caption.
    if (probeFields.find("\"target\"") == std::string::npos)
        references += R"(, "target": "@label")";
    // A reference to a component adds a colon and the class to the object's id; target needs only
    // the id because it refers to the object itself.
    if (probeFields.find("\"caption\"") == std::string::npos)
        references += R"(, "caption": "@label:Text")";
    // The order fixes the paths the cases expect: the probe is at /objects/0/scripts/0, the label
    // is object 1, and the first extra object is object 2.
    return R"({"name": "t", "objects": [
        {"id": "a", "scripts": [{"type": "probe")" +
           references + probeFields + R"(}]},
        {"id": "label", "components": [{"type": "Text", "text": "hi"}]})" +
           extraObjects + "]}";
}

// One scene covers plain values, references to an object listed later, a parent, and a template
// whose parts the object partly overrides.
TEST_F(SceneLoaderTest, GoodSceneSetsFieldsReferencesAndTemplates) {
    std::vector<std::string> errors;
    auto scene = load(R"({"name": "t",
        "templates": {"tagged": {"tag": "Player", "components": [{"type": "Text", "fontSize": 10, "text": "base"}]}},
        "objects": [
          {"id": "a", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
           "scripts": [{"type": "probe", "number": 2.5, "count": 3, "flag": true, "label": "x",
                        "offset": [1, 0, 0], "tint": [1, 0, 0], "target": "@b", "caption": "@b:Text"}]},
          {"id": "b", "parent": "a", "template": "tagged", "transform": {"position": [0, 0, 1]},
           "components": [{"type": "Text", "text": "own"}]}]})",
                      errors);
    // Stops the test on a refusal, since everything below reads through the scene. The message
    // allows for an empty error list.
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    probe* p = scene->find("a")->get<probe>();
    EXPECT_FLOAT_EQ(p->number, 2.5f);
    EXPECT_EQ(p->count, 3);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "x");
    // The scene gives three numbers; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(p->target.get(), scene->find("b"));
    // The object's Text entry is merged with the template's entry of the same type, not added as a
    // second one: "own" replaces "base", while the font size of 10, which the object does not
    // mention, stays.
    EXPECT_EQ(p->caption->text, "own");
    EXPECT_FLOAT_EQ(p->caption->fontSize, 10.0f);
    EXPECT_EQ(scene->find("b")->tag(), "Player");
    // The parent stands at (1, 2, 3) and is turned 90 degrees about Y, which carries the child's
    // local (0, 0, 1) to (1, 0, 0). The sum is (2, 2, 3); without the rotation it would be (1, 2,
    // 4), so x and z tell the two apart. The tolerance absorbs rounding in the rotation.
    Vec3 world = scene->find("b")->transform().position();
    EXPECT_NEAR(world.x, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 3.0f, 1e-4f);
}

TEST_F(SceneLoaderTest, EachKindOfFaultIsRefusedWithItsPath) {
    struct Case {
        const char* what;
        std::string scene;
        // A fragment that one of the messages must contain, so a case may leave out the file name
        // or the end of the message.
        std::string expected;
    };
    // Some values are chosen for how they convert: 1e39 fits a double but exceeds the largest
    // float, about 3.4e38, and 18446744073709551615 is 2^64 - 1, which would wrap to -1 in an int.
    // Both are refused as a wrong type, before their range matters. The unset reference is written
    // out in full because withProbe would fill in the target. Where a template brings a Rigidbody,
    // it takes slot 0 and the object's own controller slot 1, so the path says components/1 though
    // the object lists one entry.
    const Case cases[] = {
        {"unknown class", withProbe("", R"(, {"id": "c", "components": [{"type": "Nope"}]})"),
         "fixture.json: /objects/2/components/0/type: unknown class \"Nope\""},
        {"unknown field", withProbe(R"(, "speed": 1)"),
         "fixture.json: /objects/0/scripts/0/speed: unknown field \"speed\" of \"probe\""},
        {"wrong type", withProbe(R"(, "number": "fast")"),
         "fixture.json: /objects/0/scripts/0/number: wrong type: expected a number, got \"fast\""},
        {"fraction for a whole number", withProbe(R"(, "count": 1.5)"),
         "/objects/0/scripts/0/count: wrong type: expected a whole number"},
        {"missing reference", withProbe(R"(, "spare": "@ghost")"),
         "/objects/0/scripts/0/spare: reference to a missing object \"ghost\""},
        {"dangling reference", withProbe(R"(, "caption": "@a:Text")"),
         "/objects/0/scripts/0/caption: dangling reference @a:Text"},
        {"unset reference",
         R"({"name": "t", "objects": [{"id": "a", "scripts": [{"type": "probe", "caption": "@a"}]}]})",
         "/objects/0/scripts/0: reference field \"target\" of \"probe\" is left unset"},
        {"null reference", withProbe(R"(, "target": null)"),
         "/objects/0/scripts/0/target: reference field \"target\" of \"probe\" must be set"},
        {"duplicate id", withProbe("", R"(, {"id": "a"})"), "/objects/2/id: duplicate id \"a\""},
        {"read-only field", withProbe(R"(, "hidden": 1)"),
         "/objects/0/scripts/0/hidden: field \"hidden\" of \"probe\" is not set by scene files"},
        {"missing parent", withProbe("", R"(, {"id": "c", "parent": "nowhere"})"),
         "/objects/2/parent: reference to a missing object \"nowhere\""},
        {"parent cycle",
         withProbe("", R"(, {"id": "c", "parent": "d"}, {"id": "d", "parent": "c"})"),
         "would make a cycle"},
        {"unknown object key", withProbe("", R"(, {"id": "c", "colour": 1})"),
         "/objects/2/colour: unknown key \"colour\""},
        {"script under components",
         withProbe("", R"(, {"id": "c", "components": [{"type": "probe"}]})"),
         "/objects/2/components/0/type: \"probe\" is a script: list it under \"scripts\""},
        {"operation that is not there",
         withProbe(
             "",
             R"(, {"id": "c", "components": [{"type": "Button", "onClick": "@a:probe.pong"}]})"),
         "/objects/2/components/0/onClick: script \"probe\" has no operation \"pong\""},
        {"no name", R"({"objects": []})", "fixture.json: /name: the scene needs a name"},
        {"bad vector", withProbe(R"(, "offset": [1, 2])"),
         "/objects/0/scripts/0/offset: wrong type: expected an array of 3 numbers"},
        {"active not true or false", withProbe("", R"(, {"id": "c", "active": 1})"),
         "fixture.json: /objects/2/active: active must be true or false"},
        {"finite as a double, infinite as a float", withProbe(R"(, "number": 1e39)"),
         "/objects/0/scripts/0/number: wrong type: expected a number, got 1e+39"},
        {"number out of its range", withProbe(R"(, "number": 101)"),
         "/objects/0/scripts/0/number: expected a number from -100 to 100, got 101"},
        {"negative count", withProbe(R"(, "count": -1)"),
         "/objects/0/scripts/0/count: expected a number of at least 0, got -1"},
        {"one element of a vector out of range", withProbe(R"(, "offset": [0, 11, 0])"),
         "/objects/0/scripts/0/offset/1: expected a number from -10 to 10, got 11"},
        {"a colour channel out of range", withProbe(R"(, "tint": [1, 1, 3])"),
         "/objects/0/scripts/0/tint/2: expected a number from 0 to 2, got 3"},
        {"a size at its open bound", withProbe(R"(, "size": 0)"),
         "/objects/0/scripts/0/size: expected a number above 0 and at most 5, got 0"},
        {"whole number that wraps", withProbe(R"(, "count": 18446744073709551615)"),
         "/objects/0/scripts/0/count: wrong type: expected a whole number"},
        {"huge rotation",
         withProbe("", R"(, {"id": "c", "transform": {"rotation": [0, 1e30, 0]}})"),
         "/objects/2/transform/rotation/1: expected a number from -3600 to 3600, got 1e+30"},
        {"far position", withProbe("", R"(, {"id": "c", "transform": {"position": [0, 0, 3e5]}})"),
         "/objects/2/transform/position/2: expected a number from -100000 to 100000, got 300000"},
        {"light too bright",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Light", "intensity": 1e9}]})"),
         "/objects/2/components/0/intensity: expected a number from 0 to 100, got 1e+09"},
        {"light of negative range",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Light", "range": -1}]})"),
         "/objects/2/components/0/range: expected a number from 0 to 100000, got -1"},
        {"canvas of no height", withProbe("", R"(, {"id": "c", "components": [{"type": "Canvas",
                              "referenceResolution": [1280, 0]}]})"),
         "/objects/2/components/0/referenceResolution/1: expected a number above 0, got 0"},
        {"fog darker than black",
         withProbe("", R"(, {"id": "c", "components": [{"type": "RenderSettings",
                              "fogColor": [0.1, 0.1, -0.1, 1]}]})"),
         "/objects/2/components/0/fogColor/2: expected a number from 0 to 1, got -0.1"},
        {"camera clearing brighter than white",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Camera",
                              "clearColor": [0, 0, 2, 1]}]})"),
         "/objects/2/components/0/clearColor/2: expected a number from 0 to 1, got 2"},
        {"camera seeing nothing",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Camera", "fieldOfView": 0}]})"),
         "/objects/2/components/0/fieldOfView: expected a number from 1 to 179, got 0"},
        {"far plane before the near one",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Camera", "nearClipPlane": 1,
                              "farClipPlane": 0.5}]})"),
         "/objects/2/components/0/farClipPlane: the far plane must lie beyond the near plane"},
        {"sphere without a radius",
         withProbe("", R"(, {"id": "c", "components": [{"type": "SphereCollider", "radius": 0}]})"),
         "/objects/2/components/0/radius: expected a number above 0 and at most 100000, got 0"},
        {"capsule along no axis",
         withProbe("",
                   R"(, {"id": "c", "components": [{"type": "CapsuleCollider", "direction": 3}]})"),
         "/objects/2/components/0/direction: expected 0 (X), 1 (Y) or 2 (Z), got 3"},
        {"template made from a template",
         R"({"name": "t", "templates": {"base": {"tag": "x"}, "more": {"template": "base"}},
             "objects": [{"id": "a", "template": "more"}]})",
         "fixture.json: /templates/more/template: a template cannot be made from another one"},
        {"template giving an id",
         R"({"name": "t", "templates": {"base": {"id": "b"}}, "objects": [{"id": "a"}]})",
         "fixture.json: /templates/base/id: a template gives no id"},
        {"unused template with an unknown key",
         R"({"name": "t", "templates": {"spare": {"colour": 1}}, "objects": [{"id": "a"}]})",
         "fixture.json: /templates/spare/colour: unknown key \"colour\""},
        {"unused template with an unknown class",
         R"({"name": "t", "templates": {"spare": {"components": [{"type": "Nope"}]}},
             "objects": [{"id": "a"}]})",
         "fixture.json: /templates/spare/components/0/type: unknown class \"Nope\""},
        {"unused template with an unknown field",
         R"({"name": "t", "templates": {"spare": {"scripts": [{"type": "probe", "speed": 1}]}},
             "objects": [{"id": "a"}]})",
         "fixture.json: /templates/spare/scripts/0/speed: unknown field \"speed\" of \"probe\""},
        {"unused template with a value out of range",
         R"({"name": "t", "templates": {"spare": {"components": [{"type": "Light", "range": -1}]}},
             "objects": [{"id": "a"}]})",
         "fixture.json: /templates/spare/components/0/range: expected a number from 0 to 100000"},
        {"unused template under a missing parent",
         R"({"name": "t", "templates": {"spare": {"parent": "nowhere"}}, "objects": [{"id": "a"}]})",
         "fixture.json: /templates/spare/parent: reference to a missing object \"nowhere\""},
        {"unused template that is no object",
         R"({"name": "t", "templates": {"spare": [1]}, "objects": [{"id": "a"}]})",
         "fixture.json: /templates/spare: a template must be an object"},
        {"reference with a colon and no class", withProbe(R"(, "spare": "@label:")"),
         "/objects/0/scripts/0/spare: the reference \"@label:\" names no class after the colon"},
        {"controller of negative radius",
         withProbe("", R"(, {"id": "c", "components": [{"type": "CharacterController",
                              "radius": -1}]})"),
         "/objects/2/components/0/radius: expected a number above 0 and at most 100000, got -1"},
        {"controller of negative height",
         withProbe("", R"(, {"id": "c", "components": [{"type": "CharacterController",
                              "height": -1}]})"),
         "/objects/2/components/0/height: expected a number above 0 and at most 100000, got -1"},
        {"controller slope past upright",
         withProbe("", R"(, {"id": "c", "components": [{"type": "CharacterController",
                              "slopeLimit": 120}]})"),
         "/objects/2/components/0/slopeLimit: expected a number from 0 to 90, got 120"},
        {"body of negative mass",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Rigidbody", "mass": -1}]})"),
         "/objects/2/components/0/mass: expected a number from 0.0001 to 1e+06, got -1"},
        {"body of negative drag",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Rigidbody", "drag": -2}]})"),
         "/objects/2/components/0/drag: expected a number from 0 to 1000, got -2"},
        {"two bodies on one object",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Rigidbody"},
                              {"type": "BoxCollider"}, {"type": "Rigidbody"}]})"),
         "/objects/2/components/2: a second Rigidbody on one object"},
        {"a body beside a controller",
         withProbe("", R"(, {"id": "c", "components": [{"type": "Rigidbody"},
                              {"type": "CharacterController"}]})"),
         "/objects/2/components/1: a CharacterController moves its object itself"},
        {"two controllers on one object",
         withProbe("", R"(, {"id": "c", "components": [{"type": "CharacterController"},
                              {"type": "CharacterController"}]})"),
         "/objects/2/components/1: a second CharacterController on one object"},
        {"two bodies, one from a template",
         R"({"name": "t", "templates": {"moving": {"components": [{"type": "Rigidbody"}]}},
             "objects": [{"id": "a", "template": "moving",
                          "components": [{"type": "CharacterController"}]}]})",
         "fixture.json: /objects/0/components/1: a CharacterController moves its object itself"},
        {"mesh of one triangle without an area",
         withProbe("", R"(, {"id": "c", "components": [{"type": "MeshCollider", "mesh":
             {"vertices": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "triangles": [0, 1, 2]}}]})"),
         "/objects/2/components/0/mesh/triangles: no triangle has an area"},
        {"mesh of points",
         withProbe("", R"(, {"id": "c", "components": [{"type": "MeshCollider", "mesh":
             {"vertices": [[1, 1, 1]], "triangles": [0, 0, 0, 0, 0, 0]}}]})"),
         "/objects/2/components/0/mesh/triangles: no triangle has an area"},
        {"mesh collider without a mesh",
         withProbe("", R"(, {"id": "c", "components": [{"type": "MeshCollider"}]})"),
         "/objects/2/components/0/mesh: a MeshCollider needs a mesh"},
        {"mesh vertex past the world",
         withProbe("", R"(, {"id": "c", "components": [{"type": "MeshCollider", "mesh":
             {"vertices": [[0, 0, 0], [1e30, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2]}}]})"),
         "/objects/2/components/0/mesh/vertices/1: expected three numbers [x, y, z]"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that a message from an earlier one cannot satisfy the search
        // below.
        std::vector<std::string> errors;
        auto scene = load(c.scene, errors);
        // EXPECT and not ASSERT, here and below, so one failing case does not hide the results of
        // those after it.
        EXPECT_FALSE(scene) << c.what;
        bool found = false;
        // Looks through all the messages, because a faulty scene may give more than one and the
        // order is not what is tested.
        for (const auto& e : errors) found |= e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\", got\n  "
                           << (errors.empty() ? std::string("(no errors)") : errors[0]);
    }
}

// A template gives part of an object: what it leaves out (a reference, a component a script
// needs) is for its objects to give, used or not. And a mesh with one flat triangle among others
// is still a surface.
TEST_F(SceneLoaderTest, TemplatesMayLeaveOutWhatTheirObjectsGive) {
    std::vector<std::string> errors;
    // "probed" lacks both required references and object "a" supplies them; "spare" lacks a
    // caption and no object uses it, yet the scene loads. In the mesh, triangle 0, 1, 2 has its
    // corners on one line and no area, while 0, 3, 1 has an area of 0.5, which is enough.
    auto scene = load(R"({"name": "t",
        "templates": {
          "probed": {"parent": "label", "scripts": [{"type": "probe", "number": 2}]},
          "spare": {"tag": "x", "scripts": [{"type": "probe", "target": "@label"}]}},
        "objects": [
          {"id": "a", "template": "probed",
           "scripts": [{"type": "probe", "target": "@label", "caption": "@label:Text"}]},
          {"id": "label", "components": [{"type": "Text", "text": "hi"}, {"type": "MeshCollider",
           "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [0, 0, 1]],
                    "triangles": [0, 1, 2, 0, 3, 1]}}]}]})",
                      errors);
    ASSERT_TRUE(scene) << errors[0];
    // The number comes from the template and the references from the object, so the two probe
    // entries became one script.
    EXPECT_FLOAT_EQ(scene->find("a")->get<probe>()->number, 2.0f);
    // The templates' own check leaves nothing behind in the scene.
    EXPECT_EQ(scene->objects().size(), 2u);
}

TEST_F(SceneLoaderTest, ValuesEchoedInErrorsAreCut) {
    // Builds an array of 5001 zeros, more than 10000 characters even without spaces, and gives it
    // to a field that expects a string.
    std::string many = "[0";
    for (int i = 0; i < 5000; ++i) many += ", 0";
    many += "]";
    std::vector<std::string> errors;
    EXPECT_FALSE(load(withProbe(R"(, "label": )" + many), errors));
    ASSERT_EQ(errors.size(), 1u);
    // The zeros appear without the spaces typed above, because the message prints the parsed value
    // and not the source text.
    EXPECT_NE(errors[0].find("label: wrong type: expected a string, got [0,0,0"),
              std::string::npos);
    // The bound covers the whole message, with file name, path and explanation, so the echoed
    // value has to be cut well below that.
    EXPECT_LT(errors[0].size(), 200u) << errors[0];
}

TEST_F(SceneLoaderTest, LibraryFindsScenesByDeclaredNameOnly) {
    const test::TempFolder dir;
    // The declared name differs from the file name on purpose, so that a lookup by one cannot pass
    // for a lookup by the other. Each stream is a temporary that closes at the end of its
    // statement, so the files are complete before the library is made.
    std::ofstream(dir / "level.json") << R"({"name": "test 2", "objects": [{"id": "x"}]})";
    // The inner object is never closed, so this one fails as JSON, while the next file parses and
    // fails only on its class.
    std::ofstream(dir / "broken.json") << R"({"name": "bad", "objects": [ {"id": "x" ]})";
    std::ofstream(dir / "faulty.json")
        << R"({"name": "faulty", "objects": [{"id": "x", "components": [{"type": "Nope"}]}]})";
    SceneLibrary library(dir.path());
    // The engine gets a pointer, so the library must stay alive for the loadScene calls below.
    engine.setSceneSource(&library);

    std::vector<std::string> errors;
    // Has to succeed, because the later check that the running scene stays needs one to be
    // running.
    ASSERT_TRUE(engine.loadScene("test 2", errors));
    // A file name or a path is not a scene name.
    EXPECT_FALSE(engine.loadScene("level", errors));
    // Leads out of the folder and back in to a file that does exist, so the refusal cannot be put
    // down to a missing file.
    EXPECT_FALSE(engine.loadScene("../" + dir.path().filename().string() + "/level.json", errors));
    // A faulty scene is refused whole and the running one stays.
    errors.clear();
    EXPECT_FALSE(engine.loadScene("faulty", errors));
    // Still the scene loaded first, though "faulty" was found by name and got as far as having its
    // classes checked.
    EXPECT_EQ(engine.sceneManager().activeSceneName(), "test 2");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("faulty.json: /objects/0/components/0/type: unknown class"),
              std::string::npos);

    // Checks the folder's scenes without being given a name, which is how a file that cannot be
    // parsed, and so has no readable name, still gets reported.
    std::vector<std::string> all = library.checkAll(engine);
    bool brokenReported = false;
    for (const auto& e : all)
        brokenReported |= e.find("broken.json: /: not valid JSON") != std::string::npos;
    EXPECT_TRUE(brokenReported);
    // One message for broken.json and one for faulty.json; level.json must add none.
    EXPECT_EQ(all.size(), 2u);
}

} // namespace
} // namespace hf
