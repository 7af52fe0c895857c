/*
 * Checks the fields of the graphics components: their names, what they read from JSON, what they
 * write back and the exact text of their errors. Most checks go through the fixture's load, which
 * parses the text, resolves names against the scene and returns the errors, so an empty list means
 * success. The tests then look at the field itself, at its dump, or at what a component works out
 * from it, such as a light's shine or a viewport's pixels.
 */
#include "graphics_fixture.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/screen_overlay.h"

namespace hf::test {
namespace {

using nlohmann::json;

// Keeps the order in which the component lists its fields, so the comparison with the expected
// names fails on a changed order as well as on a missing or added field.
std::vector<std::string> fieldNames(Component& c) {
    std::vector<std::string> names;
    for (const FieldInfo& f : c.fields()) names.emplace_back(f.name);
    return names;
}

TEST_F(GraphicsFixture, ComponentsAreKnownByTheirNamesAndFields) {
    using Names = std::vector<std::string>;
    const std::vector<std::pair<std::string, Names>> expected = {
        {"Camera",
         {"fieldOfView", "nearClipPlane", "farClipPlane", "clearColor", "clearFlags", "depth",
          "orthographic", "orthographicSize", "viewport"}},
        {"MeshRenderer", {"mesh", "material"}},
        {"Light", {"lightType", "color", "intensity", "range", "spotAngle", "tint"}},
        {"RenderSettings", {"ambientColor", "fog", "fogColor", "fogStart", "fogEnd", "skyColor"}},
        {"ScreenOverlay", {"material"}}};
    for (const auto& [name, fields] : expected) {
        auto component = engine.registry().create(name);
        // Stops the test on an unregistered name, since the next line dereferences the component.
        ASSERT_TRUE(component) << name;
        EXPECT_EQ(fieldNames(*component), fields) << name;
    }
}

struct MeshCase {
    const char* value;
    const char* result; // the dump, or the error after the field's path
};

class MeshFieldLoad : public GraphicsFixture, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshFieldLoad, BuildsShapesOrNamesTheFault) {
    MeshField field;
    const auto errors = load(field, GetParam().value);
    const std::string result = GetParam().result;
    // The first character of the expected result picks the branch: a brace or the word null means
    // the load succeeds, and other text is the tail of an error. The result must not be empty,
    // because front() needs a character.
    if (result.front() == '{' || result == "null") {
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Compared as parsed JSON, so spacing and key order don't count but numbers do: 0.2 has to
        // come back equal to the double 0.2, not as a float widened to 0.200000003.
        EXPECT_EQ(field.dump(), json::parse(result));
        EXPECT_EQ(bool(field), result != "null");
    } else {
        // One fault gives one error, and the size is asserted first because the next line indexes
        // the list.
        ASSERT_EQ(errors.size(), 1u);
        // For {"box": [1, 0, 1]} the whole message starts with /objects/0/components/0/mesh/box,
        // the fixture's default path followed by the key at fault.
        EXPECT_EQ(errors[0], "/objects/0/components/0/mesh" + result);
        EXPECT_FALSE(field);
    }
}

// The accepted rows also fix what the dump fills in or leaves out: a colour without alpha gets 1,
// a cylinder without segments gets 16, and a terrain writes back its row and column counts, 2 and
// 3, in place of its heights. The refused rows fix how deep the path goes, down to /terrain/rows/1
// for a short second row or /faceColors/5 for the sixth colour.
INSTANTIATE_TEST_SUITE_P(
    Table,
    MeshFieldLoad,
    ::testing::Values(
        MeshCase{R"({"box": [1, 2, 3]})", R"({"box": [1, 2, 3]})"},
        MeshCase{R"({"plane": [10, 4], "color": [0.2, 0.3, 0.1]})",
                 R"({"plane": [10, 4], "color": [0.2, 0.3, 0.1, 1]})"},
        MeshCase{R"({"cylinder": {"radius": 0.2, "height": 3}, "center": [0, 1.5, 0]})",
                 R"({"cylinder": {"radius": 0.2, "height": 3, "segments": 16},
                     "center": [0, 1.5, 0]})"},
        MeshCase{R"({"sphere": {"radius": 1, "segments": 6}})",
                 R"({"sphere": {"radius": 1, "segments": 6}})"},
        MeshCase{R"({"terrain": {"size": [8, 4], "rows": [[0, 1, 0], [1, 2, 1]]}})",
                 R"({"terrain": {"size": [8, 4], "rows": 2, "columns": 3}})"},
        MeshCase{"null", "null"},
        MeshCase{R"({"box": [1, 0, 1]})",
                 "/box: expected three positive sizes [x, y, z], got [1,0,1]"},
        MeshCase{R"({"cube": [1, 1, 1]})",
                 "/cube: unknown key \"cube\" (shapes: box, plane, cylinder, cone, sphere, "
                 "capsule, terrain)"},
        MeshCase{R"({"color": [1, 1, 1]})",
                 ": no shape given: expected a mesh such as {\"box\": [x, y, z]} or "
                 "{\"sphere\": {\"radius\": r}}"},
        MeshCase{R"({"box": [1, 1, 1], "sphere": {"radius": 1}})",
                 "/sphere: one shape per mesh: \"box\" is given already"},
        MeshCase{R"({"cone": {"radius": 1}})",
                 "/cone: missing \"height\": expected {\"radius\": r, \"height\": h, "
                 "\"segments\": n}"},
        MeshCase{R"({"sphere": {"radius": 1, "segments": 2}})",
                 "/sphere/segments: expected a whole number from 3 to 128, got 2"},
        MeshCase{R"({"capsule": {"radius": 1, "height": 1}})",
                 "/capsule/height: a capsule's height must be at least twice its radius"},
        MeshCase{R"({"terrain": {"size": [8, 4], "rows": [[0, 1, 0], [1, 2]]}})",
                 "/terrain/rows/1: expected 3 heights, as many as the first row"},
        MeshCase{R"({"plane": [1, 1], "faceColors": []})",
                 "/faceColors: only a box has face colours"},
        MeshCase{R"({"box": [1, 1, 1], "faceColors": [[1,0,0],[1,0,0],[1,0,0],[1,0,0],
                     [1,0,0],"red"]})",
                 "/faceColors/5: expected a colour [r, g, b] or [r, g, b, a], got \"red\""},
        MeshCase{"\"box\"", ": expected a mesh such as {\"box\": [x, y, z]} or {\"sphere\": "
                            "{\"radius\": r}} or null, got \"box\""}));

TEST_F(GraphicsFixture, MeshSettingsColourAndMoveTheVertices) {
    MeshField field;
    ASSERT_TRUE(
        load(field, R"({"box": [2, 2, 2], "color": [1, 0, 0, 0.5], "center": [0, 1, 0]})").empty());
    // A box 2 wide spans -1 to 1 on each axis; the centre at y = 1 lifts its bottom from -1 to 0.
    EXPECT_EQ(field.get()->boundsMin, Vec3(-1, 0, -1));
    for (const Color& c : field.get()->colors) EXPECT_EQ(c, (Color{1, 0, 0, 0.5f}));
}

TEST_F(GraphicsFixture, MaterialRefsNameTheScenesMaterials) {
    Material& water = scene->createMaterial("water");
    MaterialRef ref;
    EXPECT_TRUE(load(ref, R"("water")").empty());
    // The reference gives the scene's own material, not a copy, which is why the addresses are
    // compared.
    EXPECT_EQ(ref.get(), &water);
    EXPECT_EQ(ref.dump(), json("water"));

    EXPECT_EQ(load(ref, R"("lava")", "/objects/3/components/1/material"),
              std::vector<std::string>{"/objects/3/components/1/material: unknown material "
                                       "\"lava\" (the scene declares its materials under "
                                       "\"materials\")"});
    EXPECT_EQ(ref.get(), &water) << "a failed load keeps the material";
    EXPECT_EQ(load(ref, "3", "/m"),
              std::vector<std::string>{"/m: wrong type: expected a material name or null, got 3"});
    // Null is a valid value that clears the reference, unlike the two refused loads above, after
    // which it still held water.
    EXPECT_TRUE(load(ref, "null").empty());
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.dump(), json(nullptr));
}

// A lamp tinted by its glass shines as a script lights the glass, without a script of its own.
TEST_F(GraphicsFixture, ALightTintedByAMaterialShinesAsTheMaterialIsLit) {
    Material& glass = scene->createMaterial("glass");
    glass.color = Color{0.1f, 0.2f, 0.1f, 1.0f};
    Light& lamp = scene->createObject("lamp").add<Light>();
    lamp.color = Color{1.0f, 0.5f, 1.0f, 1.0f};
    lamp.intensity = 2.0f;
    EXPECT_EQ(lamp.shine(), Vec3(2.0f, 1.0f, 2.0f)) << "no tint: colour times intensity";
    ASSERT_TRUE(load(lamp.tint, R"("glass")").empty());
    // The lamp's green is 0.5 times the intensity 2, so 1, and the glass's green of 0.2 scales it
    // to 0.2.
    EXPECT_NEAR(lamp.shine().g, 0.2f, 1e-6f);
    // Only the material changes here. The lamp follows because shine reads the material's colour
    // when it is called: (2, 1, 2) times (0, 1, 0) gives (0, 1, 0).
    glass.color = Color{0.0f, 1.0f, 0.0f, 1.0f}; // the generator starts
    EXPECT_EQ(lamp.shine(), Vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(GraphicsFixture, ChoicesAndViewportsCheckTheirValues) {
    Camera& camera = scene->createObject("eye").add<Camera>();
    EXPECT_TRUE(load(camera.clearFlags, R"("depth")").empty());
    EXPECT_EQ(camera.clearFlags, ClearFlags::Depth);
    EXPECT_EQ(camera.clearFlags.dump(), json("depth"));
    EXPECT_EQ(
        load(camera.clearFlags, R"("colour")", "/c"),
        std::vector<std::string>{
            "/c: expected one of \"color\", \"sky\", \"depth\", \"nothing\", got \"colour\""});
    // The refused value leaves the earlier choice in place.
    EXPECT_EQ(camera.clearFlags, ClearFlags::Depth);

    Light& light = scene->find("eye")->add<Light>();
    EXPECT_TRUE(load(light.lightType, R"("spot")").empty());
    EXPECT_EQ(light.lightType, LightType::Spot);

    EXPECT_TRUE(load(camera.viewport, "[0.5, 0, 0.5, 1]").empty());
    // Fractions scale by the target's size: x and width are 0.5 of 1920, so 960, and the height is
    // all of 1080.
    EXPECT_EQ(camera.viewport.pixels({1920, 1080}), glm::ivec4(960, 0, 960, 1080));
    EXPECT_EQ(load(camera.viewport, "[0, 0, -1, 1]", "/v"),
              std::vector<std::string>{"/v: expected [x, y, width, height] in fractions of the "
                                       "target, width and height not negative, got [0,0,-1,1]"});
    // Parts outside the target are cut off.
    EXPECT_TRUE(load(camera.viewport, "[0.75, -0.5, 0.5, 1]").empty());
    // On 100 by 100 the viewport runs from 75 to 125 across and from -50 to 50 in y. Cut to the
    // target, that leaves 25 by 50 pixels starting at (75, 0).
    EXPECT_EQ(camera.viewport.pixels({100, 100}), glm::ivec4(75, 0, 25, 50));
}

} // namespace
} // namespace hf::test
