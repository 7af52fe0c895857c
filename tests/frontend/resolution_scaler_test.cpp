// The resolution scaler's texture: its size by round-half-to-even, made once per scene start.
#include "frontend/resolution_scaler.h"

#include "platform/app/game.h"
#include "platform/core/engine.h"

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

} // namespace
} // namespace hf
