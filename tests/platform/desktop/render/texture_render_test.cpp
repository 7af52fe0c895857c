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

// The x of each dark-to-light step along the row, within [from, to).
std::vector<int> risingEdges(const Frame& f, int y, int from, int to) {
    std::vector<int> edges;
    for (int x = from + 1; x < to; ++x)
        if (f.at(x - 1, y).r < 128 && f.at(x, y).r >= 128) edges.push_back(x);
    return edges;
}

TEST_F(TextureRender, AWorldProjectedTextureKeepsItsSizeOnBoxesOfAnySize) {
    // Stripes, half light and half dark, across the texture.
    SpriteImage stripes;
    stripes.name = "stripes";
    stripes.width = 8;
    stripes.height = 1;
    for (int x = 0; x < 8; ++x)
        stripes.pixels.insert(stripes.pixels.end(), 4, x < 4 ? std::uint8_t{255} : std::uint8_t{0});
    for (int x = 0; x < 8; ++x) stripes.pixels[std::size_t(x) * 4 + 3] = 255;
    sprites->add(stripes);

    camera(); // at the origin, looking along +Z
    Material& boards = material("boards", {1, 1, 1, 1}, true);
    boards.mainTexture = "stripes";
    boards.textureWorldSize = 0.25f;
    // Two boxes whose fronts face the camera 3 m away: a small one on the left, one more than
    // twice as wide, tall and deep on the right.
    box("small", {-1.6f, 0, 3.5f}, {1, 1, 1}, &boards);
    box("large", {0.9f, 0, 4.5f}, {2.4f, 2.4f, 3}, &boards);

    const float pixelsPerMetre = float(kSize.y) / (2 * 3 * std::tan(glm::radians(30.0f)));
    const float period = 0.25f * pixelsPerMetre;
    auto meanPeriod = [](const std::vector<int>& edges) {
        return edges.size() < 2 ? 0.0f
                                : float(edges.back() - edges.front()) / float(edges.size() - 1);
    };
    const int row = kSize.y / 2;
    // Their fronts on screen, away from the edges (the small box's side shows beside it).
    auto column = [&](float x) { return int(float(kSize.x) / 2 + x * pixelsPerMetre); };
    const int smallFrom = column(-2.1f) + 1, smallTo = column(-1.1f) - 1;
    const int largeFrom = column(-0.3f) + 1, largeTo = column(2.1f) - 1;
    Frame f = frame();
    const auto small = risingEdges(f, row, smallFrom, smallTo);
    const auto large = risingEdges(f, row, largeFrom, largeTo);
    ASSERT_GE(small.size(), 3u);
    ASSERT_GE(large.size(), 8u);
    EXPECT_NEAR(meanPeriod(small), period, 1.0f);
    EXPECT_NEAR(meanPeriod(large), period, 1.0f);

    // The same material on the boxes' own texture coordinates stretches a repeat over each face.
    boards.textureWorldSize = 0;
    f = frame();
    EXPECT_LE(risingEdges(f, row, smallFrom, smallTo).size(), 1u);
    EXPECT_LE(risingEdges(f, row, largeFrom, largeTo).size(), 1u);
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
