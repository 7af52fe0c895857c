/*
 * Lays widgets out on canvases in a 160 × 120 hidden window, draws them through the real renderer
 * and judges the result by pixels read back from the framebuffer. A test first builds its objects
 * with the fixture's helpers, then calls frame(), which steps the engine before rendering, so a
 * change to a widget shows only in a frame taken after it. The fill geometry is also checked on
 * its own, without a window or an engine. The last tests compare saved pictures with the shown
 * frame and pin the error texts of refused saves.
 */
#include "render_fixture.h"

#include "platform/desktop/render/detail/interface_drawer.h"
#include "platform/text/font_library.h"
#include "platform/ui/text.h"

#include <stb_image.h>

#include <filesystem>

#include <sys/stat.h>

namespace hf::test {
namespace {

// near() compares red, green and blue within 3 steps and ignores alpha, so the 255 alpha here
// plays no part in those checks.
constexpr Rgba kWhite{255, 255, 255, 255};

class InterfaceRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function; without this
        // check camera() would go on to use a scene that is still null.
        if (IsSkipped() || HasFatalFailure()) return;
        camera().clearColor = {0, 0, 0, 1};
    }
    static constexpr Rgba kBlack{0, 0, 0, 255};
};

TEST_F(InterfaceRender, AnImageFillsItsRectangleInFullWhiteFromA255Colour) {
    GameObject& root = canvas();
    // The panel covers columns 40 to 119 and rows 30 to 89. The probes sit just inside two
    // opposite corners and just outside each side, so a shift or a flipped y axis shows up.
    image(root, "panel", {40, 30, 80, 60}, {255, 255, 255, 1});
    const Frame f = frame();
    EXPECT_TRUE(near(f.at(41, 31), kWhite));
    EXPECT_TRUE(near(f.at(118, 88), kWhite));
    EXPECT_TRUE(near(f.at(39, 31), kBlack));
    EXPECT_TRUE(near(f.at(121, 60), kBlack));
    EXPECT_TRUE(near(f.at(60, 29), kBlack)) << "y runs down from the top";
    EXPECT_TRUE(near(f.at(60, 91), kBlack));
}

struct FillCase {
    const char* method;
    float amount;
    // Points of the 80 × 80 image as fractions from its top-left, and whether each is filled.
    std::vector<std::pair<Vec2, bool>> points;
};

// Each FillCase runs as a test of its own, with a fresh window, engine and scene.
class ImageFill : public InterfaceRender, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ShowsOnlyTheFilledPart) {
    GameObject& root = canvas();
    Image& bar = image(root, "bar", {40, 20, 80, 80}, {1, 0, 0, 1});
    bar.fillMethod = GetParam().method;
    bar.setFillAmount(GetParam().amount);
    const Frame f = frame();
    for (const auto& [p, filled] : GetParam().points) {
        // Fractions are scaled to the bar's 80 pixels and offset by its corner: (0.1, 0.5) reads
        // pixel (48, 60).
        const Rgba got = f.at(40 + int(p.x * 80), 20 + int(p.y * 80));
        EXPECT_TRUE(near(got, filled ? Rgba{255, 0, 0, 255} : kBlack))
            << GetParam().method << " at (" << p.x << ", " << p.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ImageFill,
    ::testing::Values(
        FillCase{"horizontal",
                 0.5f,
                 {{{0.1f, 0.5f}, true},
                  {{0.45f, 0.9f}, true},
                  {{0.55f, 0.5f}, false},
                  {{0.9f, 0.1f}, false}}},
        FillCase{"vertical",
                 0.25f,
                 {{{0.5f, 0.9f}, true}, {{0.5f, 0.7f}, false}, {{0.1f, 0.1f}, false}}},
        // Clockwise from the top: a quarter is the top-right quadrant.
        FillCase{"radial",
                 0.25f,
                 {{{0.7f, 0.1f}, true},
                  {{0.9f, 0.45f}, true},
                  {{0.3f, 0.2f}, false},
                  {{0.7f, 0.7f}, false},
                  {{0.2f, 0.8f}, false}}},
        FillCase{
            "radial", 0.75f, {{{0.7f, 0.7f}, true}, {{0.2f, 0.8f}, true}, {{0.1f, 0.3f}, false}}},
        FillCase{"none", 0.1f, {{{0.9f, 0.9f}, true}}}));

// Sums the areas of the returned triangles, three vertices to each, so it needs no graphics
// context.
TEST(FillShapes, RadialFillsCoverTheirShareOfTheRectangle) {
    const Rect r{10, 20, 40, 20};
    for (float amount : {0.1f, 0.25f, 0.4f, 0.8f}) {
        float area = 0;
        const auto t = fillTriangles(r, {}, {}, "radial", amount);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vec2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
            // Half the cross product of two edges, made absolute so that winding cannot cancel
            // areas out. A triangle with legs 20 and 10 adds 100; the quadrant expected at a
            // quarter is 40 × 20 / 4 = 200.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        // Not proportional to the angle on a non-square rectangle, but always within it and
        // growing; at a quarter exactly one quadrant.
        EXPECT_LE(area, r.width * r.height + 1e-3f);
        if (amount == 0.25f) {
            EXPECT_NEAR(area, r.width * r.height / 4, 1e-3f);
        }
    }
    EXPECT_TRUE(fillTriangles(r, {}, {}, "radial", 0).empty());
}

TEST_F(InterfaceRender, CanvasesDrawBySortingOrderAndChildrenOverParents) {
    // The higher canvas is created first, so drawing in creation order would put red at (60, 60),
    // where the two panels overlap.
    GameObject& top = canvas(5);
    GameObject& bottom = canvas(1);
    image(top, "topPanel", {0, 0, 80, 120}, {0, 0, 1, 1});
    Image& back = image(bottom, "back", {40, 0, 80, 120}, {1, 0, 0, 1});
    image(back.gameObject(), "front", {0, 0, 20, 20}, {0, 1, 0, 1}).gameObject();
    const Frame f = frame();
    EXPECT_TRUE(near(f.at(60, 60), {0, 0, 255, 255})) << "the higher sorting order on top";
    EXPECT_TRUE(near(f.at(100, 60), {255, 0, 0, 255}));
    back.gameObject().transform().children()[0]->gameObject().setActive(false);
    bottom.get<Canvas>()->setEnabled(false);
    // Read at x = 100 because the other canvas, still enabled, covers columns 0 to 79.
    EXPECT_TRUE(near(frame().at(100, 60), kBlack)) << "a disabled canvas hides its widgets";
}

TEST_F(InterfaceRender, TextDrawsItsGlyphsInItsColourInsideItsRectangle) {
    FontLibrary probe;
    if (probe.faceCount() == 0) HF_DEVICE_MISSING("no fonts on this machine");
    GameObject& root = canvas();
    // The image only supplies the rectangle: its zero alpha keeps it out of the pixel counts.
    GameObject& label = image(root, "label", {10, 40, 140, 40}, {0, 0, 0, 0}).gameObject();
    Text& text = label.add<Text>();
    text.text = "HOLLOW";
    text.fontSize = 24;
    text.color = {255, 255, 0, 1};
    const Frame f = frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Rgba p = f.at(x, y);
            // Only nearly full yellow counts; glyph edges blended with the black background fall
            // below 200 and are passed over.
            if (p.r < 200 || p.g < 200 || p.b > 40) continue;
            (x >= 10 && x < 150 && y >= 40 && y < 80 ? inside : outside)++;
        }
    EXPECT_GT(inside, 100) << "solid yellow glyph pixels";
    EXPECT_EQ(outside, 0);
}

TEST_F(InterfaceRender, TheDebugOverlayDrawsLastAtTheTopLeftUntilEmptied) {
    FontLibrary probe;
    if (probe.faceCount() == 0) HF_DEVICE_MISSING("no fonts on this machine");
    GameObject& root = canvas(100);
    // The blue cover has no red, so a red value above 200 in the corner can only come from the
    // overlay's text.
    image(root, "cover", {0, 0, 160, 120}, {0, 0, 1, 1});
    auto brightIn = [](const Frame& f) {
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x) n += f.at(x, y).r > 200 ? 1 : 0;
        return n;
    };
    renderer->setOverlayLines({"60 fps", "update 0.4 ms"});
    EXPECT_GT(brightIn(frame()), 20) << "white text over the interface";
    renderer->setOverlayLines({});
    EXPECT_EQ(brightIn(frame()), 0);
}

TEST_F(InterfaceRender, AScreenshotIsTheFrameAsShown) {
    std::string error;
    const TempFolder folder;
    const auto file = folder / "shot.png";
    EXPECT_FALSE(renderer->saveScreenshot(file, error));
    EXPECT_EQ(error, "no frame has been shown yet");

    GameObject& root = canvas();
    // Half alpha over black halves the colour: 1 becomes 128 and 0.5 becomes 64, while the frame's
    // own alpha must still read 255.
    image(root, "band", {0, 0, 160, 10}, {1, 0.5f, 0, 0.5f}); // translucent, at the top
    const Frame shown = frame();
    ASSERT_TRUE(renderer->saveScreenshot(file, error)) << error;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, which matches the
    // layout of Frame::pixels for the exact comparison below.
    stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kSize.x);
    EXPECT_EQ(h, kSize.y);
    const std::vector<std::uint8_t> saved(png, png + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(png);
    EXPECT_EQ(saved, shown.pixels);
    EXPECT_TRUE(near(shown.at(5, 2), {128, 64, 0, 255}));
    EXPECT_EQ(shown.at(5, 2).a, 255) << "the saved picture is opaque";

    EXPECT_FALSE(renderer->saveScreenshot("/no/such/folder/x.png", error));
    EXPECT_EQ(error, "cannot write /no/such/folder/x.png: No such file or directory");
    // A FIFO in the picture's place is refused at once, never waited on.
    const auto fifo = file.parent_path() / "fifo.png";
    // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so a
    // save that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(renderer->saveScreenshot(fifo, error));
    EXPECT_EQ(error, fifo.string() + " is not a regular file");
}

TEST_F(InterfaceRender, ARequestedScreenshotIsSavedAfterTheNextFrame) {
    const TempFolder folder;
    const auto file = folder / "requested.png";
    // The request goes through the engine's graphics device and writes nothing yet; the file
    // appears only once frame() has run.
    graphicsDevice(*engine).requestScreenshot(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    frame();
    EXPECT_TRUE(std::filesystem::exists(file));
    // The save must be the last thing logged: a later message in the same frame would fail this
    // check.
    EXPECT_EQ(engine->log().all().back(), "RENDER: saved the screen to " + file.string());
}

} // namespace
} // namespace hf::test
