// Pieces placed by scene files: tests/fixtures/pieces holds a lamp (a switch that nudges its own
// bulb and watches the scene's sun) placed twice in a yard, and a row of two lamps placed in it
// too; the error cases write their own files beside copies of those.
#include "game/hollowfield.h"
#include "game/registration.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"
#include "platform/app/scene_check.h"
#include "platform/app/state_dump.h"
#include "platform/core/behaviour.h"
#include "platform/scene/scene_library.h"
#include "platform/scene/scene_loader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace hf {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(HF_FIXTURES_DIR) / "pieces";

// Each frame moves its target along x by `step`.
class nudger : public Behaviour {
public:
    // Moves by a fixed amount per call and ignores the frame time, so a test can work out a
    // position as frames times step. With no target it does nothing.
    void update() override {
        if (GameObject* t = target.get())
            t->transform().setLocalPosition(t->transform().localPosition() + Vec3(step, 0, 0));
    }
    // "step" is 1 when the scene gives none. "watch" may be left out, but once written it has to
    // name an object that exists, which the error cases below rely on.
    FIELDS((Ref<GameObject>, target), (float, step, 1.0f), (Ref<GameObject>, watch, optional))
};

// For failure messages: one error per line, or a note that there were none.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out.empty() ? "(no errors)" : out;
}

// Looks for the text inside each line, so a test can pin one error without listing the others that
// come with it.
bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

struct PiecesTest : ::testing::Test {
    Engine engine;
    PiecesTest() {
        registerEverything(engine);
        // The fixture lamps carry this script, which is defined in this test and so has to be
        // added to the game's own classes before loading.
        engine.registry().add<nudger>("nudger");
    }
};

// Finds an object of a state dump by its full id. The result points into the dump, which must
// therefore outlive it.
const nlohmann::json& objectOf(const nlohmann::json& dump, const std::string& id) {
    // Static because the function returns a reference, which must not point at a local that is
    // gone on return.
    static const nlohmann::json none;
    for (const auto& o : dump["objects"])
        if (o["id"] == id) return o;
    // Marks the test as failed but lets it run on, which a function returning a value needs.
    ADD_FAILURE() << "no object " << id << " in the dump";
    return none;
}

TEST_F(PiecesTest, EachInstanceIsItsOwnSetOfObjectsWithScopedIds) {
    // Scenes and pieces come from two separate folders. A piece is found by the name it declares,
    // as a scene is.
    SceneLibrary library(kFixtures / "scenes", kFixtures / "pieces");
    engine.setSceneSource(&library);
    std::vector<std::string> errors;
    // An ASSERT, since everything below reads the scene that this load creates.
    ASSERT_TRUE(engine.loadScene("yard", errors)) << joined(errors);
    Scene& scene = *engine.scene();

    // The composed order: an instance's objects where the instance stands.
    std::vector<std::string> ids;
    // Each level of placing adds a part to the id: the bulb of the lamp "first" inside "row" is
    // "row/first/bulb". The instance is an object too and comes just before its contents.
    for (const auto& o : scene.objects()) ids.push_back(o->id());
    const std::vector<std::string> expected = {"sun",
                                               "gate",
                                               "left",
                                               "left/post",
                                               "left/bulb",
                                               "left/switch",
                                               "right",
                                               "right/post",
                                               "right/bulb",
                                               "right/switch",
                                               "row",
                                               "row/first",
                                               "row/first/post",
                                               "row/first/bulb",
                                               "row/first/switch",
                                               "row/second",
                                               "row/second/post",
                                               "row/second/bulb",
                                               "row/second/switch",
                                               "row/ticker",
                                               "watcher"};
    EXPECT_EQ(ids, expected);

    // Looks the object up without a null check, so it is meant for ids in the list above.
    auto script = [&](const std::string& id) { return scene.find(id)->get<nudger>(); };
    // Gives the parent's full id, or "(none)" for an object at the top of the scene.
    auto parentOf = [&](const std::string& id) {
        Transform* p = scene.find(id)->transform().parent();
        return p ? p->gameObject().id() : std::string("(none)");
    };
    // Inside a piece a name means the piece's own object first, else the scene's.
    EXPECT_EQ(script("left/switch")->target.get(), scene.find("left/bulb"));
    // The lamp has no "sun" of its own, so the name is looked up in the scene. The next line shows
    // the same from two pieces down.
    EXPECT_EQ(script("left/switch")->watch.get(), scene.find("sun"));
    EXPECT_EQ(script("row/second/switch")->watch.get(), scene.find("sun"));
    // References can also reach into an instance: the row's ticker aims at the bulb of a lamp that
    // the row places, and the scene's watcher at the bulb of "right".
    EXPECT_EQ(script("row/ticker")->target.get(), scene.find("row/second/bulb"));
    EXPECT_EQ(script("watcher")->target.get(), scene.find("right/bulb"));
    // The piece's top-level objects hang under the instance; its own parents stay as written.
    EXPECT_EQ(parentOf("left"), "gate");
    EXPECT_EQ(parentOf("left/post"), "left");
    EXPECT_EQ(parentOf("left/bulb"), "left/post");
    EXPECT_EQ(parentOf("row/second/bulb"), "row/second/post");
    // Only the id takes the instance's prefix. The name stays as the piece has it, so several
    // objects in the scene are called "bulb".
    EXPECT_EQ(scene.find("left/bulb")->name(), "bulb");
    EXPECT_EQ(scene.find("left/bulb")->tag(), "Glass");

    // What an instance sets, and only there; a reference it sets means what it means where set.
    EXPECT_FLOAT_EQ(script("right/switch")->step, 2.0f);
    // This reference is set in the scene, so it can name an object of another instance. It is also
    // the reason why left/post moves in the frames below while right's own switch leaves
    // right/bulb alone.
    EXPECT_EQ(script("right/switch")->target.get(), scene.find("left/post"));
    EXPECT_EQ(scene.find("right/post")->tag(), "Lamp");
    EXPECT_EQ(scene.find("right/post")->transform().localPosition(), Vec3(0, 0, 7));
    // Both posts come from the same piece file, yet the position set on "right" leaves the one of
    // "left" as the piece has it. An instance must not share changed data with its siblings.
    EXPECT_EQ(scene.find("left/post")->transform().localPosition(), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(script("row/second/switch")->step, 3.0f);
    // The same rule one level deeper: the row raises the step of "second" to 3 and "first" keeps
    // the default.
    EXPECT_FLOAT_EQ(script("row/first/switch")->step, 1.0f);
    EXPECT_TRUE(scene.findMaterial("brass"));

    // The instance's transform places the piece: left stands at the gate, turned a quarter.
    const Vec3 post = scene.find("left/post")->transform().position();
    EXPECT_NEAR(post.x, 11.0f, 1e-4f);
    EXPECT_NEAR(post.z, 5.0f, 1e-4f);

    // Three frames with a step of 1 move left/bulb by 3. left/post moves by 3 x 2 = 6, pushed by
    // right/switch, and row/second/bulb by 3 x 3 = 9.
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    // Taken after the frames, so it holds the moved state. It is kept in a variable because the
    // lookups below return references into it.
    const nlohmann::json dump = dumpState(engine);
    auto localX = [&](const std::string& id) {
        return scene.find(id)->transform().localPosition().x;
    };
    EXPECT_FLOAT_EQ(localX("left/bulb"), 3.0f);
    EXPECT_FLOAT_EQ(localX("right/bulb"), 0.0f);
    EXPECT_FLOAT_EQ(localX("left/post"), 6.0f);
    EXPECT_FLOAT_EQ(localX("row/first/bulb"), 3.0f);
    EXPECT_FLOAT_EQ(localX("row/second/bulb"), 9.0f);
    const nlohmann::json& bulb = objectOf(dump, "left/bulb");
    EXPECT_EQ(bulb["parent"], "left/post");
    EXPECT_EQ(bulb["name"], "bulb");
    // The dump writes a reference with the full id in the scene, whatever shorter name the file
    // used. Scripts are listed under "components" there.
    EXPECT_EQ(objectOf(dump, "right/switch")["components"][0]["fields"]["target"], "@left/post");
}

TEST_F(PiecesTest, TheFixturesPassTheCheckOfEverySceneAndPiece) {
    SceneLibrary library(kFixtures / "scenes", kFixtures / "pieces");
    // Compares the joined texts and not just emptiness, so that a failure prints the errors
    // themselves.
    EXPECT_EQ(joined(library.checkAll(engine)), joined({}));
}

// A folder with the fixture pieces, `extra` piece files beside them and one scene of `objects`
// (with the material the lamp's bulb names).
struct Folder {
    test::TempFolder dir;
    // The text in `objects` goes between the brackets of the scene's array as it is, so it can
    // hold several objects separated by commas, or faulty ones.
    Folder(const std::map<std::string, std::string>& extra, const std::string& objects) {
        // A file stream does not create missing folders, so this has to exist before the scene is
        // written.
        fs::create_directories(dir / "scenes");
        // Creates the target folder as well. The extra files are written after it, so one with the
        // name of a fixture file would replace that file, which is why the cases use names of
        // their own.
        fs::copy(kFixtures / "pieces", dir / "pieces");
        for (const auto& [file, text] : extra) std::ofstream(dir / "pieces" / file) << text;
        std::ofstream(dir / "scenes" / "scene.json")
            << R"({"name": "scene", "materials": {"glow": {"unlit": true}}, "objects": [)" +
                   objects + "]}";
    }
    // The full path, in the form the library's errors give it. The error cases put it in place of
    // {scene}, and the one below in place of {piece:...}.
    std::string scene() const { return (dir / "scenes" / "scene.json").string(); }
    std::string piece(const std::string& file) const { return (dir / "pieces" / file).string(); }
};

// `n` pieces "deep 0" .. "deep n-1", each placing the next; the last is empty.
std::map<std::string, std::string> chainOfPieces(int n) {
    std::map<std::string, std::string> out;
    for (int i = 0; i < n; ++i) {
        // The last piece gets an empty list, so the chain ends there instead of naming a piece
        // that does not exist. With n = 10 the nesting still passes the limit of 8.
        const std::string next =
            i + 1 < n ? R"({"id": "in", "piece": "deep )" + std::to_string(i + 1) + R"("})" : "";
        out["deep_" + std::to_string(i) + ".json"] =
            R"({"piece": "deep )" + std::to_string(i) + R"(", "objects": [)" + next + "]}";
    }
    return out;
}

// Pieces "fold 0" .. "fold 4", each placing ten of the one before: 10^5 objects asked for.
std::map<std::string, std::string> tenfoldPieces() {
    std::map<std::string, std::string> out = {
        {"fold_0.json", R"({"piece": "fold 0", "objects": [{"id": "x"}]})"}};
    // Instances are objects as well, so "fold 1" makes 10 + 10 = 20 objects, "fold 2" 10 + 10 x 20
    // = 210, "fold 3" 2110 and "fold 4" 21110. That is just over the limit of 20000, so one level
    // or one copy fewer would not reach it.
    for (int i = 1; i < 5; ++i) {
        std::string objects;
        for (int k = 0; k < 10; ++k)
            objects += std::string(k ? ", " : "") + R"({"id": "p)" + std::to_string(k) +
                       R"(", "piece": "fold )" + std::to_string(i - 1) + R"("})";
        out["fold_" + std::to_string(i) + ".json"] =
            R"({"piece": "fold )" + std::to_string(i) + R"(", "objects": [)" + objects + "]}";
    }
    return out;
}

// A piece of about a megabyte ("big"), placed `n` times.
std::string bigPieceText() {
    // The size comes from one long texture name and the piece holds no objects, so placing it many
    // times meets the limit on file size and not the one on objects.
    return R"({"piece": "big", "materials": {"paper": {"mainTexture": ")" +
           std::string(std::size_t{1} << 20, 'x') + R"("}}, "objects": []})";
}
// Each placing counts the piece's size again. The big piece is slightly more than 1 MB, so 63 of
// them stay under 64 MB and the 64th, at /objects/63, goes over. The names "p0", "p1" and so on
// keep the ids apart.
std::string placedTimes(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? ", " : "") + R"({"id": "p)" + std::to_string(i) +
               R"(", "piece": ")" + piece + R"("})";
    return out;
}

TEST_F(PiecesTest, EachKindOfFaultIsRefusedWithItsPieceAndInstance) {
    // "bulbb" is in neither the piece nor the scene, so looking further out does not help it. The
    // switch is the piece's second object, hence /objects/1 in the expected path.
    const std::string brokenLamp =
        R"({"piece": "broken lamp", "objects": [{"id": "bulb"},
            {"id": "switch", "scripts": [{"type": "nudger", "target": "@bulbb"}]}]})";
    // Places the broken lamp one level down, to show that the error names both pieces on the way.
    const std::string brokenRow =
        R"({"piece": "broken row", "objects": [{"id": "one", "piece": "broken lamp"}]})";
    struct Case {
        const char* what;
        std::map<std::string, std::string> pieces;
        std::string objects;
        // The error, after "<file>: "; {scene} and {piece:name.json} stand for the files.
        std::string expected;
    };
    // An error inside a piece reads from the outside in: the scene file and the instance's path,
    // then in brackets the piece and its file, then the path within that piece, repeated for each
    // level. A fault in what an instance sets is reported at the "set" itself, in the file that
    // wrote it. Where an expected text has no file in front, the check leaves open which chain
    // leads there.
    const std::vector<Case> cases = {
        {"missing piece",
         {},
         R"({"id": "x", "piece": "nope"})",
         "{scene}: /objects/0/piece: no piece named \"nope\""},
        {"piece named by a number",
         {},
         R"({"id": "x", "piece": 3})",
         "{scene}: /objects/0/piece: a piece is named by a non-empty string, got 3"},
        {"cycle",
         {{"loop_a.json", R"({"piece": "loop a", "objects": [{"id": "b", "piece": "loop b"}]})"},
          {"loop_b.json", R"({"piece": "loop b", "objects": [{"id": "a", "piece": "loop a"}]})"}},
         R"({"id": "x", "piece": "loop a"})",
         "/objects/0/piece: piece \"loop a\" would place itself: \"loop a\" -> \"loop b\" -> "
         "\"loop a\""},
        {"too deep", chainOfPieces(10), R"({"id": "x", "piece": "deep 0"})",
         "/objects/0/piece: pieces nested deeper than 8 levels"},
        {"too many objects", tenfoldPieces(), R"({"id": "x", "piece": "fold 4"})",
         "the scene would hold more than 20000 objects"},
        {"pieces too big together",
         {{"big.json", bigPieceText()}},
         placedTimes("big", 70),
         "{scene}: /objects/63/piece: the pieces placed come to more than 64 MB of piece files"},
        {"set names no object of the piece",
         {},
         R"({"id": "x", "piece": "lamp", "set": {"ghost": {"tag": "a"}}})",
         "{scene}: /objects/0/set/ghost: piece \"lamp\" has no object \"ghost\""},
        {"set names a type the object lacks",
         {},
         R"({"id": "x", "piece": "lamp", "set": {"post": {"nudger": {"step": 1}}}})",
         "{scene}: /objects/0/set/post/nudger: object \"post\" of piece \"lamp\" has no "
         "component or script \"nudger\""},
        {"set names a field the type lacks",
         {},
         R"({"id": "x", "piece": "lamp", "set": {"switch": {"nudger": {"speed": 1}}}})",
         "{scene}: /objects/0/set/switch/nudger/speed: unknown field \"speed\" of \"nudger\""},
        {"set gives a wrong value",
         {},
         R"({"id": "x", "piece": "lamp", "set": {"switch": {"nudger": {"step": "fast"}}}})",
         "{scene}: /objects/0/set/switch/nudger/step: wrong type: expected a number"},
        {"set gives a bad transform",
         {},
         R"({"id": "x", "piece": "lamp", "set": {"post": {"transform": {"scale": [1, 0, 1]}}}})",
         "{scene}: /objects/0/set/post/transform/scale/1: expected a scale from"},
        {"set on an instance's component",
         {},
         R"({"id": "x", "piece": "lamp row", "set": {"first": {"nudger": {"step": 1}}}})",
         "{scene}: /objects/0/set/first/nudger: object \"first\" places a piece"},
        // What a set gives is looked up where the set is written: the scene has no "bulb".
        {"set reference from the scene",
         {},
         R"({"id": "x", "piece": "lamp", "set": {"switch": {"nudger": {"target": "@bulb"}}}})",
         "{scene}: /objects/0/set/switch/nudger/target: reference to a missing object \"bulb\""},
        {"outer reference the scene lacks",
         {},
         R"({"id": "x", "piece": "lamp"})",
         "{scene}: /objects/0 (piece \"lamp\", {piece:lamp.json}): /objects/2/scripts/0/watch: "
         "reference to a missing object \"sun\""},
        {"dangling reference inside a piece",
         {{"broken_lamp.json", brokenLamp}},
         R"({"id": "sun"}, {"id": "x", "piece": "broken lamp"})",
         "{scene}: /objects/1 (piece \"broken lamp\", {piece:broken_lamp.json}): "
         "/objects/1/scripts/0/target: reference to a missing object \"bulbb\""},
        {"dangling reference two pieces down",
         {{"broken_lamp.json", brokenLamp}, {"broken_row.json", brokenRow}},
         R"({"id": "x", "piece": "broken row"})",
         "{scene}: /objects/0 (piece \"broken row\", {piece:broken_row.json}): /objects/0 (piece "
         "\"broken lamp\", {piece:broken_lamp.json}): /objects/1/scripts/0/target: reference to "
         "a missing object \"bulbb\""},
        {"slash in a written id",
         {},
         R"({"id": "a/b"})",
         "{scene}: /objects/0/id: an id holds no \"/\""},
        {"components on an instance",
         {},
         R"({"id": "x", "piece": "lamp", "components": [{"type": "Text"}]})",
         "{scene}: /objects/0/components: an instance of a piece carries no \"components\""},
        {"material defined differently",
         {{"dark_lamp.json",
           R"({"piece": "dark lamp", "materials": {"brass": {"color": [0, 0, 0, 1]}}, "objects": []})"}},
         R"({"id": "x", "piece": "lamp"}, {"id": "y", "piece": "dark lamp"})",
         "{scene}: /objects/1 (piece \"dark lamp\", {piece:dark_lamp.json}): /materials/brass: "
         "material \"brass\" is also defined, differently, at {scene}: /objects/0 (piece "
         "\"lamp\", {piece:lamp.json}): /materials/brass"},
        {"two files of one piece name",
         {{"lamp_copy.json", R"({"piece": "lamp", "objects": []})"}},
         R"({"id": "x", "piece": "lamp"})",
         "{scene}: /objects/0/piece: piece \"lamp\" is declared by more than one file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that the files of one case cannot affect the next.
        const Folder folder(c.pieces, c.objects);
        std::string expected = c.expected;
        // The placeholder is 7 characters long. The search starts again from the front after each
        // replacement, because an error such as the one about the material names the scene twice.
        for (std::size_t at; (at = expected.find("{scene}")) != std::string::npos;)
            expected.replace(at, 7, folder.scene());
        for (std::size_t at; (at = expected.find("{piece:")) != std::string::npos;) {
            // "{piece:" is also 7 characters, so the file name runs from at + 7 up to the closing
            // brace: "{piece:lamp.json}" gives "lamp.json".
            const std::size_t end = expected.find('}', at);
            expected.replace(at, end + 1 - at, folder.piece(expected.substr(at + 7, end - at - 7)));
        }
        SceneLibrary library(folder.dir / "scenes", folder.dir / "pieces");
        // The library lives for one round of the loop, so the engine is pointed at the new one
        // before each load.
        engine.setSceneSource(&library);
        std::vector<std::string> errors;
        EXPECT_FALSE(engine.loadScene("scene", errors));
        // Searches the errors instead of comparing the whole list. Many cases place a lamp in a
        // scene without the "sun" that it watches, so another error may stand beside the expected
        // one.
        EXPECT_TRUE(mentions(errors, expected)) << expected << joined(errors);
        // The check of every file says the same.
        EXPECT_TRUE(mentions(library.checkAll(engine), expected));
    }
}

// Placed as scenery a piece is only looked at: no scripts, in it or in the pieces it places, and
// nothing of it under the scene's objects, so a menu can show the level's buildings without what
// they are played with.
TEST_F(PiecesTest, APiecePlacedAsSceneryBringsNoScriptsAndNothingHungOutside) {
    // Neither the piece nor the scene has a "hud". The door's script refers to it and the prompt
    // hangs under it, so the load can only succeed if scenery drops both instead of resolving
    // them.
    const Folder folder({{"hut.json", R"({"piece": "hut", "objects": [
                             {"id": "wall"},
                             {"id": "door", "parent": "wall",
                              "scripts": [{"type": "nudger", "target": "@hud"}]},
                             {"id": "prompt", "parent": "hud"},
                             {"id": "promptText", "parent": "prompt"},
                             {"id": "lamp", "piece": "lamp row"}]})"}},
                        R"({"id": "sun"}, {"id": "hut", "piece": "hut", "scenery": true},
                           {"id": "glow", "scripts": [{"type": "nudger", "target": "@hut/wall"}]})");
    SceneLibrary library(folder.dir / "scenes", folder.dir / "pieces");
    engine.setSceneSource(&library);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.loadScene("scene", errors)) << joined(errors);
    Scene& scene = *engine.scene();
    EXPECT_NE(scene.find("hut/door"), nullptr);
    // The object was found on the line before, so what is missing is the script alone.
    EXPECT_EQ(scene.find("hut/door")->get<nudger>(), nullptr);
    EXPECT_EQ(scene.find("hut/prompt"), nullptr);
    // Its parent "prompt" is inside the piece, but that one hangs outside. Leaving an object out
    // therefore takes along what hangs under it.
    EXPECT_EQ(scene.find("hut/promptText"), nullptr);
    EXPECT_NE(scene.find("hut/lamp/first/bulb"), nullptr);
    // This lamp is two pieces below the hut, so the scenery mark is passed down to the pieces that
    // a piece places.
    EXPECT_EQ(scene.find("hut/lamp/first/switch")->get<nudger>(), nullptr);
    // The scene's own scripts still reach into it.
    EXPECT_EQ(scene.find("glow")->get<nudger>()->target.get(), scene.find("hut/wall"));

    // A text is not taken for true, even "yes": the load is refused at the key itself.
    const Folder wrong({}, R"({"id": "x", "piece": "lamp", "scenery": "yes"})");
    SceneLibrary refusing(wrong.dir / "scenes", wrong.dir / "pieces");
    engine.setSceneSource(&refusing);
    EXPECT_FALSE(engine.loadScene("scene", errors));
    EXPECT_TRUE(
        mentions(errors, wrong.scene() + ": /objects/0/scenery: scenery must be true or false"))
        << joined(errors);
}

// On its own a piece is checked whole but for the references that leave it; a scene file with no
// piece folder refuses to place one.
TEST_F(PiecesTest, APieceIsCheckedOnItsOwn) {
    // The scene places nothing, so the errors can only come from reading the piece files by
    // themselves.
    const Folder folder({{"bad.json", R"({"piece": "bad", "objects": [
                             {"id": "a", "components": [{"type": "Nope"}]},
                             {"id": "b", "piece": "bad"}]})"}},
                        R"({"id": "x"})");
    SceneLibrary library(folder.dir / "scenes", folder.dir / "pieces");
    const std::vector<std::string> errors = library.checkAll(engine);
    const std::string bad = folder.piece("bad.json");
    EXPECT_TRUE(mentions(errors, bad + ": /objects/0/components/0/type: unknown class \"Nope\""))
        << joined(errors);
    EXPECT_TRUE(mentions(errors, bad + ": /objects/1/piece: piece \"bad\" would place itself"))
        << joined(errors);
    // Exactly these two. The fixture lamps lie in the same folder and watch a "sun" that they do
    // not hold, which is no error until a scene places them.
    EXPECT_EQ(errors.size(), 2u) << joined(errors);

    std::vector<std::string> refused;
    // This test gives the engine no scene source, so there is no folder in which to look for the
    // lamp.
    EXPECT_FALSE(loadSceneFromText(
        engine, R"({"name": "t", "objects": [{"id": "x", "piece": "lamp"}]})", "t.json", refused));
    EXPECT_TRUE(mentions(refused, "t.json: /objects/0/piece: no piece folder")) << joined(refused);
}

// The game finds pieces in the assets folder beside its scenes: a copy of the real assets with one
// piece and one scene that places it, checked and played headless to a dump.
TEST(PiecesInAssets, AreCheckedAndPlayedWithTheScenes) {
    const test::TempFolder assets;
    fs::copy(HF_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    fs::create_directories(assets / "pieces");
    const fs::path piece = assets / "pieces" / "marker.json";
    // The file is closed at the end of the statement, so it is complete before the check reads it.
    std::ofstream(piece) << R"({"piece": "marker", "objects": [
        {"id": "post", "tag": "Marker", "transform": {"position": [0, 1, 0]}}]})";
    std::ofstream(assets / "scenes" / "marked.json") << R"({"name": "marked", "objects": [
        {"id": "near", "piece": "marker", "transform": {"position": [1, 0, 0]}},
        {"id": "far", "piece": "marker", "transform": {"position": [9, 0, 0]}}]})";
    // Runs the real command line parser and points the assets and the preferences at the temporary
    // copy.
    auto options = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--assets", assets.path().string()});
        CommandLineResult parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        parsed.options.prefs = assets / "prefs.json";
        return parsed.options;
    };

    std::ostringstream out, err;
    EXPECT_EQ(runSceneCheck(hollowfield(), options({"--check-scenes"}), out, err), 0) << err.str();
    const fs::path dumpFile = assets / "dump.json";
    std::ostringstream runErr;
    // An ASSERT, because the dump file read next exists only if this run went through.
    ASSERT_EQ(runHeadless(hollowfield(),
                          options({"--headless", "--scene", "marked", "--frames", "3", "--dump",
                                   dumpFile.string()}),
                          runErr),
              0)
        << runErr.str();
    std::ifstream dumpIn(dumpFile);
    const nlohmann::json dump = nlohmann::json::parse(dumpIn);
    // The dump gives world positions: 9 along x from the instance plus 1 up from the post. The
    // JSON library compares numbers by value, so the whole numbers here equal the floats in the
    // dump.
    EXPECT_EQ(objectOf(dump, "far/post")["position"], nlohmann::json({9, 1, 0}));
    // The post has no parent in its own file, so it hangs under the instance that placed it.
    EXPECT_EQ(objectOf(dump, "near/post")["parent"], "near");

    // Opening the file for writing empties it, so the same piece name now stands for an object
    // with an unknown class, while the scene that places it is unchanged.
    std::ofstream(piece) << R"({"piece": "marker", "objects": [
        {"id": "post", "components": [{"type": "Nope"}]}]})";
    std::ostringstream out2, err2;
    // One fault in a piece is reported several times: once for the piece file, and again through
    // an instance. The index 1 checked below is "far", the second of the two.
    EXPECT_EQ(runSceneCheck(hollowfield(), options({"--check-scenes"}), out2, err2), 2);
    // On its own, and in each place the scene puts it.
    for (const std::string& at :
         {piece.string() + ": /objects/0/components/0/type",
          (assets / "scenes" / "marked.json").string() + ": /objects/1 (piece \"marker\", " +
              piece.string() + "): /objects/0/components/0/type"})
        EXPECT_NE(err2.str().find(at + ": unknown class \"Nope\""), std::string::npos)
            << at << "\n"
            << err2.str();
}

} // namespace
} // namespace hf
