// The resolution scaler's texture: its size by round-half-to-even, made once per scene start.
#include "frontend/resolution_scaler.h"

#include "game/registration.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

struct SizeCase {
    glm::ivec2 screen;
    float scale;
    glm::ivec2 texture;
};

TEST(ResolutionScaler, TextureSizeRoundsHalvesToEven) {
    const SizeCase cases[] = {
        {{1920, 1080}, 2, {960, 540}}, {{1920, 1080}, 16, {120, 68}}, // 67.5 goes to 68
        {{1081, 1083}, 2, {540, 542}},                                // 540.5 and 541.5
        {{1280, 720}, 3, {427, 240}},  {{1, 1}, 2, {0, 0}},           // 0.5 goes to 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolutionScaler::textureSize(c.screen, c.scale), c.texture)
            << c.screen.x << "x" << c.screen.y << " / " << c.scale;
    }
}

TEST(ResolutionScaler, BuildsItsTextureAtSceneStartFromThatScreenSize) {
    Engine engine;
    registerEverything(engine);
    engine.setScreenSize({1920, 1080});
    auto scene = std::make_unique<Scene>(engine, "scaled");
    GameObject& view = scene->createObject("view");
    Camera& camera = view.add<Camera>();
    auto& scaler = view.add<ResolutionScaler>();
    scaler.Scale = 16;
    engine.setScene(std::move(scene));
    engine.frame(1.0 / 60);
    ASSERT_NE(scaler.renderTexture(), nullptr);
    EXPECT_EQ(scaler.renderTexture()->width(), 120);
    EXPECT_EQ(scaler.renderTexture()->height(), 68);
    EXPECT_EQ(scaler.renderTexture()->depthBits(), 24);
    EXPECT_EQ(scaler.renderTexture()->antiAliasing, 1);

    // Later changes wait for the next scene start.
    RenderTexture* made = scaler.renderTexture();
    engine.setScreenSize({800, 600});
    scaler.Scale = 2;
    engine.frame(1.0 / 60);
    EXPECT_EQ(scaler.renderTexture(), made);
    EXPECT_EQ(camera.targetTexture(), nullptr); // only while the camera renders
}

// A scene may write any number; the scaler keeps it to 2…16 as the scene loads, so none divides
// by zero, makes a negative size, or draws at more than half the screen's size.
TEST(ResolutionScaler, AScenesScaleIsKeptToTwoThroughSixteen) {
    struct Case {
        const char* scale; // as the scene file writes it
        float kept;
        glm::ivec2 texture; // on a 1920x1080 screen
    };
    const Case cases[] = {
        {"0", 2, {960, 540}},     {"1", 2, {960, 540}},    {"-4", 2, {960, 540}},
        {"1.5", 2, {960, 540}},   {"2", 2, {960, 540}},    {"3", 3, {640, 360}},
        {"16", 16, {120, 68}},    {"16.5", 16, {120, 68}}, {"1e30", 16, {120, 68}},
        {"-1e30", 2, {960, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Scale ") + c.scale);
        Engine engine;
        registerEverything(engine);
        engine.setScreenSize({1920, 1080});
        std::vector<std::string> errors;
        auto scene = loadSceneFromText(engine,
                                       R"({"name": "scaled", "objects": [{"id": "view",
                                           "components": [{"type": "Camera"}],
                                           "scripts": [{"type": "ResolutionScaler", "Scale": )" +
                                           std::string(c.scale) + "}]}]}",
                                       "scaled.json", errors);
        ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
        auto* scaler = scene->find("view")->get<ResolutionScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->Scale, c.kept);
        engine.setScene(std::move(scene));
        engine.frame(1.0 / 60);
        ASSERT_NE(scaler->renderTexture(), nullptr);
        EXPECT_EQ(glm::ivec2(scaler->renderTexture()->width(), scaler->renderTexture()->height()),
                  c.texture);
    }
}

} // namespace
} // namespace hf
