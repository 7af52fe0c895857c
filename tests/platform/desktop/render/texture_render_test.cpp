#include "render_fixture.h"

#include "platform/text/sprite_library.h"

#include <cmath>

namespace hf::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Sprites the renderer finds by name: a 2 × 2 picture, red on top and blue below.
class TextureRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SpriteImage picture;
        picture.name = "redOverBlue";
        picture.width = picture.height = 2;
        picture.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        sprites = engine->service<SpriteLibrary>();
        ASSERT_NE(sprites, nullptr) << "the renderer makes a sprite library when there is none";
        sprites->add(picture);
    }
    SpriteLibrary* sprites = nullptr;
};

TEST_F(TextureRender, AnImageShowsItsSpriteUpright) {
    camera();
    GameObject& root = canvas();
    image(root, "picture", {40, 20, 80, 80}, {1, 1, 1, 1}).sprite = "redOverBlue";
    const Frame f = frame();
    EXPECT_TRUE(near(f.at(80, 30), kRed));
    EXPECT_TRUE(near(f.at(80, 90), kBlue));
}

TEST_F(TextureRender, AMaterialsTextureOffsetScrollsItsTexture) {
    // Looking straight down on a plane: +Z is up on screen.
    Camera& eye = camera("eye", {0, 5, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    Material& water = material("water", {1, 1, 1, 1}, true);
    water.mainTexture = "redOverBlue";
    GameObject& pond = scene->createObject("pond");
    auto& r = pond.add<MeshRenderer>();
    // Exactly as deep as the view is high, so a quarter down the screen is a quarter of v.
    r.mesh.reset(makePlane({8, 10 * std::tan(glm::radians(30.0f))}));
    r.material.reset(&water);

    Frame f = frame();
    EXPECT_TRUE(near(f.atFraction(0.5f, 0.25f), kRed)) << "the picture's top towards +Z";
    EXPECT_TRUE(near(f.atFraction(0.5f, 0.75f), kBlue));
    water.setTextureOffset(Material::kMainTexture, {0, 0.5f});
    f = frame();
    EXPECT_TRUE(near(f.atFraction(0.5f, 0.25f), kBlue)) << "half a turn of the texture";
    EXPECT_TRUE(near(f.atFraction(0.5f, 0.75f), kRed));
}

TEST_F(TextureRender, AReplacedSpriteIsUploadedAgain) {
    camera();
    GameObject& root = canvas();
    image(root, "picture", {0, 0, 160, 120}, {1, 1, 1, 1}).sprite = "redOverBlue";
    EXPECT_TRUE(near(frame().at(80, 10), kRed));
    SpriteImage green;
    green.name = "redOverBlue";
    green.width = green.height = 1;
    green.pixels = {0, 255, 0, 255};
    sprites->add(green);
    EXPECT_TRUE(near(frame().at(80, 10), {0, 255, 0, 255}));
}

} // namespace
} // namespace hf::test
