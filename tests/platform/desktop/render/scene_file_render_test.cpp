/*
 * Passes a scene written as JSON text through the real scene loader and checks the outcome in two
 * ways: the pixels drawn from it, and the error list when values in it are wrong. Both tests start
 * from the same kYard text and parse their own copy, so the edits in one cannot reach the other. A
 * loaded scene has to be handed to the fixture's engine before a frame is taken.
 */
#include "render_fixture.h"

#include "platform/graphics/screen_overlay.h"
#include "platform/scene/scene_loader.h"

namespace hf::test {
namespace {

using nlohmann::json;

// The scene-file forms of cameras, meshes, materials, lights, settings and overlays, read by
// the real loader and drawn.
const char* kYard = R"({
  "name": "yard",
  "materials": {
    "barn": {"color": [0.7, 0.1, 0.1, 1]},
    "fade": {"color": [0, 0, 0, 0], "unlit": true}
  },
  "objects": [
    {"id": "settings", "components": [
      {"type": "RenderSettings", "ambientColor": [0.1, 0.1, 0.1], "fog": true,
       "fogColor": [0, 0, 0], "fogStart": 10, "fogEnd": 60}]},
    {"id": "eye", "tag": "MainCamera", "transform": {"position": [0, 1, -6]},
     "components": [
       {"type": "Camera", "fieldOfView": 60, "clearColor": [0.1, 0.2, 0.3], "clearFlags": "color"},
       {"type": "Light", "lightType": "spot", "range": 30, "spotAngle": 50, "intensity": 1.5},
       {"type": "ScreenOverlay", "material": "fade"}]},
    {"id": "barn", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "MeshRenderer", "mesh": {"box": [3, 2, 1]}, "material": "barn"}]},
    {"id": "hill", "transform": {"position": [-20, 0, 5]},
     "components": [{"type": "MeshRenderer",
       "mesh": {"terrain": {"size": [40, 20], "rows": [[0, 0, 0], [1, 2, 1]]},
                "color": [0.2, 0.3, 0.1]}}]}
  ]
})";

class SceneFileRender : public RenderFixture {
protected:
    std::unique_ptr<Scene> load(const json& document, std::vector<std::string>& errors) {
        return loadScene(*engine, document, "yard.json", errors);
    }
};

TEST_F(SceneFileRender, ASceneFileOfCamerasMeshesAndLightsDraws) {
    std::vector<std::string> errors;
    auto yard = load(json::parse(kYard), errors);
    ASSERT_TRUE(yard) << errors.front();
    // setScene takes over the unique_ptr, so this raw pointer is kept to reach the scene's
    // materials afterwards.
    Scene* loaded = yard.get();
    engine->setScene(std::move(yard));
    const Frame f = frame();
    const Rgba barn = f.atFraction(0.5f, 0.5f);
    EXPECT_GT(barn.r, 60);
    // The barn's red is seven times its green, so a factor of three leaves room for shading and
    // still rules out a grey surface.
    EXPECT_GT(barn.r, 3 * barn.g);
    EXPECT_TRUE(near(f.atFraction(0.5f, 0.05f), kClearPixel));

    // A script fading the overlay in, as the siren's glitch does.
    loaded->findMaterial("fade")->color.a = 1;
    // The overlay is black: at alpha 0 the barn showed through unchanged, at alpha 1 nothing of it
    // remains.
    EXPECT_TRUE(near(frame().atFraction(0.5f, 0.5f), {0, 0, 0, 255}));
}

TEST_F(SceneFileRender, BadGraphicsSettingsNameTheirPath) {
    json doc = json::parse(kYard);
    // The indices follow the order in kYard: object 2 is the barn, object 1 the eye with its
    // Camera as component 0.
    doc["objects"][2]["components"][0]["material"] = "brick";
    doc["objects"][1]["components"][0]["clearFlags"] = "skybox";
    std::vector<std::string> errors;
    EXPECT_FALSE(load(doc, errors));
    // Both problems must come from a single load, in document order rather than the order of the
    // edits above.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "yard.json: /objects/1/components/0/clearFlags: expected one of "
                          "\"color\", \"sky\", \"depth\", \"nothing\", got \"skybox\"",
                          "yard.json: /objects/2/components/0/material: unknown material "
                          "\"brick\" (the scene declares its materials under \"materials\")"}));
}

} // namespace
} // namespace hf::test
