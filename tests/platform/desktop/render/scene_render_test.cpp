/*
 * Draws small scenes built in code and checks single pixels of the resulting frames, so that
 * lighting, fog, blending, overlays, camera order and render textures are judged by what reaches
 * the screen. A test sets up settings, a camera and objects through the fixture, calls frame(),
 * and samples the image at fractions of its width and height, the y fraction counting from the
 * top. Several tests change one value between two frames, so that any difference comes from that
 * value. The half-size tests add a script that redirects its camera to a smaller texture and
 * copies the result to the screen.
 */
#include "render_fixture.h"

#include "platform/core/behaviour.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/screen_overlay.h"

namespace hf::test {
namespace {

TEST_F(RenderFixture, ALitBoxShowsItsColourWhereItIsAndTheClearColourElsewhere) {
    settings({0, 0, 0, 1});
    Camera& eye = camera();
    // The lamp sits on the camera's own object, so the face the camera sees is also the one turned
    // to the light.
    Light& lamp = eye.gameObject().add<Light>();
    lamp.range = 50;
    lamp.intensity = 1.5f;
    // A box a little right of the view's centre: right on screen is +X.
    box("crate", {1.5f, 0, 6}, {2, 2, 2}, &material("crate", {0.8f, 0.15f, 0.1f, 1}));
    const Frame f = frame();

    // The box is 2 units wide around x 1.5, so its front spans x 0.5 to 2.5 and the mirrored
    // sample at 0.3 has to miss it.
    const Rgba lit = f.atFraction(0.68f, 0.5f);
    EXPECT_GT(lit.r, 90) << "the face towards the light is lit";
    EXPECT_GT(lit.r, 3 * lit.g);
    EXPECT_GT(lit.r, 3 * lit.b);
    EXPECT_TRUE(near(f.atFraction(0.3f, 0.5f), kClearPixel)) << "nothing on the left";
    EXPECT_TRUE(near(f.atFraction(0.68f, 0.05f), kClearPixel)) << "nothing above the box";
    EXPECT_TRUE(near(f.atFraction(0.02f, 0.98f), kClearPixel));
}

TEST_F(RenderFixture, ASpotLightLightsOnlyWithinItsCone) {
    settings({0, 0, 0, 1});
    Camera& eye = camera();
    Light& torch = eye.gameObject().add<Light>();
    torch.lightType = LightType::Spot;
    torch.spotAngle = 20;
    torch.range = 30;
    torch.intensity = 2;
    // The wall reaches 10 units to each side at a distance of about 5, so the corner sample lands
    // on unlit wall and not on the background.
    box("wall", {0, 0, 5}, {20, 20, 0.2f}, &material("wall", {1, 1, 1, 1}));
    const Frame f = frame();
    EXPECT_GT(f.atFraction(0.5f, 0.5f).r, 150);
    EXPECT_EQ(f.atFraction(0.1f, 0.1f).r, 0) << "outside the cone the wall stays dark";
}

TEST_F(RenderFixture, FogTakesFarSurfacesToTheFogColour) {
    RenderSettings& s = settings();
    s.fogColor = {0, 0, 0, 1};
    s.fogStart = 2;
    s.fogEnd = 40;
    camera();
    Material& white = material("white", {1, 1, 1, 1});
    box("near", {-1.2f, 0, 4}, {1, 1, 1}, &white);
    box("far", {6, 0, 30}, {3, 3, 3}, &white);

    // The two frames differ only in this flag; the unfogged one proves that the samples hit the
    // white boxes.
    s.fog = false;
    const Frame clear = frame();
    s.fog = true;
    const Frame foggy = frame();
    const Rgba nearClear = clear.atFraction(0.2f, 0.5f), nearFog = foggy.atFraction(0.2f, 0.5f);
    const Rgba farClear = clear.atFraction(0.62f, 0.5f), farFog = foggy.atFraction(0.62f, 0.5f);
    EXPECT_TRUE(near(farClear, {255, 255, 255, 255})) << "without fog both are white";
    EXPECT_TRUE(near(nearClear, {255, 255, 255, 255}));
    // Linear fog: at 4 units (2 into 38) 95 % visible, at about 28.5 units 30 %.
    EXPECT_NEAR(nearFog.r, 242, 6);
    // Fog is black, so 30 % visibility leaves (40 - 28.5) / 38 of 255, about 77, which the bounds
    // 50 and 110 enclose.
    EXPECT_LT(farFog.r, 110);
    EXPECT_GT(farFog.r, 50);
}

TEST_F(RenderFixture, AMaterialChangedAtRunTimeShowsOnEveryRendererUsingIt) {
    settings();
    camera();
    Material& paint = material("paint", {1, 0, 0, 1});
    box("left", {-1.5f, 0, 6}, {1, 1, 1}, &paint);
    box("right", {1.5f, 0, 6}, {1, 1, 1}, &paint);
    EXPECT_TRUE(near(frame().atFraction(0.32f, 0.5f), {255, 0, 0, 255}));
    // Both boxes were given this one material, so a single assignment has to show on both, with no
    // other call before the next frame.
    paint.color = {0, 0, 1, 1};
    const Frame f = frame();
    EXPECT_TRUE(near(f.atFraction(0.32f, 0.5f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(f.atFraction(0.68f, 0.5f), {0, 0, 255, 255}));
    // Out-of-range colours (a script writing 255) are full, not wrapped.
    paint.color = {255, 255, 255, 1};
    EXPECT_TRUE(near(frame().atFraction(0.32f, 0.5f), {255, 255, 255, 255}));
}

TEST_F(RenderFixture, BlendedSurfacesDrawOverWhatIsBehindThemWhateverTheSceneOrder) {
    camera();
    // The glass comes first in the scene, yet the wall behind it must be drawn before it.
    box("glass", {0, 0, 4}, {2, 2, 0.1f}, &material("glass", {0, 0, 1, 0.5f}, true));
    box("wall", {0, 0, 8}, {20, 20, 0.1f}, &material("wall", {1, 0, 0, 1}, true));
    // Half of the blue over the red gives 0.5 of each, about 128. That even mix is possible only
    // if the wall's red is already there when the glass is blended.
    EXPECT_TRUE(near(frame().atFraction(0.5f, 0.5f), {128, 0, 128, 255}));
}

TEST_F(RenderFixture, AScreenOverlayCoversItsCameraAtItsMaterialsAlpha) {
    Camera& eye = camera();
    eye.clearColor = {0, 0, 0, 1};
    Material& glitch = material("glitch", {1, 1, 1, 0}, true);
    eye.gameObject().add<ScreenOverlay>().material.reset(&glitch);
    EXPECT_TRUE(near(frame().atFraction(0.5f, 0.5f), {0, 0, 0, 255}));
    // White at alpha 0.5 over black gives 128. The sample near the corner shows that the overlay
    // covers the whole screen and not just its middle.
    glitch.color.a = 0.5f;
    const Frame f = frame();
    EXPECT_TRUE(near(f.atFraction(0.5f, 0.5f), {128, 128, 128, 255}));
    EXPECT_TRUE(near(f.atFraction(0.01f, 0.99f), {128, 128, 128, 255}));
}

TEST_F(RenderFixture, CamerasDrawByDepthEachIntoItsViewport) {
    // The map camera is created first but has the higher depth, so creation order would give the
    // wrong picture: the full-screen view would then be drawn over the green half.
    Camera& map = camera("map");
    map.depth = 1;
    map.clearColor = {0, 1, 0, 1};
    map.viewport.x = 0.5f;
    map.viewport.width = 0.5f;
    camera("view");
    const Frame f = frame();
    EXPECT_TRUE(near(f.atFraction(0.25f, 0.5f), kClearPixel));
    EXPECT_TRUE(near(f.atFraction(0.75f, 0.5f), {0, 255, 0, 255})) << "the later camera on top";
}

// Draws its camera at half the screen's size and copies the image over the screen with the
// texture's filtering, as the resolution scaler does.
class HalfSize final : public Behaviour {
public:
    std::unique_ptr<RenderTexture> texture;
    bool takesImage = true;
    FilterMode filter = FilterMode::Point;
    std::vector<std::string> calls;

    void onPreRender() override {
        calls.push_back("pre");
        // The target is set before the camera is drawn and cleared in onPostRender, which is why
        // onRenderImage should receive this texture as source and null, the screen, as
        // destination.
        gameObject().get<Camera>()->setTargetTexture(texture.get());
    }
    void onPostRender() override {
        calls.push_back("post");
        gameObject().get<Camera>()->setTargetTexture(nullptr);
    }
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override {
        // An unexpected source or destination is logged as "image?", so the comparison of calls
        // fails with a visible trace.
        calls.push_back(&source == texture.get() && !destination ? "image" : "image?");
        // The copy samples the source with the filter stored on it, so this has to be set before
        // blit.
        source.filterMode = filter;
        graphicsDevice(engine()).blit(source, destination);
    }
    // When this returns false, onRenderImage is not called and the renderer makes the copy itself.
    bool handlesRenderImage() const override { return takesImage; }
};

class HalfSizeRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the scene is used.
        if (IsSkipped() || HasFatalFailure()) return;
        settings({0.2f, 0.2f, 0.2f, 1});
        Camera& eye = camera();
        Light& lamp = eye.gameObject().add<Light>();
        lamp.range = 20;
        lamp.intensity = 0.6f;
        scaler = &eye.gameObject().add<HalfSize>();
        // Half of each dimension makes one texel cover two by two screen pixels, the blocks that
        // unevenBlocks looks at.
        scaler->texture = std::make_unique<RenderTexture>(kSize.x / 2, kSize.y / 2);
        // A sphere shades smoothly, so neighbouring texels differ.
        GameObject& ball = scene->createObject("ball");
        ball.transform().setPosition({0, 0, 3});
        auto& r = ball.add<MeshRenderer>();
        r.mesh.reset(makeSphere(1.5f, 32));
        r.material.reset(&material("ball", {0.9f, 0.8f, 0.6f, 1}));
    }
    // The share of 2 × 2 blocks whose four pixels are not all equal.
    static double unevenBlocks(const Frame& f) {
        int uneven = 0, blocks = 0;
        // Blocks start at even coordinates and do not overlap; an odd last row or column is left
        // out. A frame 5 pixels wide gives blocks at x 0 and 2 and ignores column 4. Alpha is not
        // compared.
        for (int y = 0; y + 1 < f.height; y += 2)
            for (int x = 0; x + 1 < f.width; x += 2, ++blocks) {
                const Rgba a = f.at(x, y);
                for (const Rgba& b : {f.at(x + 1, y), f.at(x, y + 1), f.at(x + 1, y + 1)})
                    if (a.r != b.r || a.g != b.g || a.b != b.b) {
                        ++uneven;
                        // One differing pixel is enough; going on would count the same block more
                        // than once.
                        break;
                    }
            }
        return double(uneven) / double(blocks);
    }

    HalfSize* scaler = nullptr;
};

TEST_F(HalfSizeRender, PointFilteringShowsEachTexelAsATwoByTwoBlock) {
    const Frame f = frame();
    EXPECT_EQ(scaler->calls, (std::vector<std::string>{"pre", "post", "image"}));
    EXPECT_EQ(unevenBlocks(f), 0.0);
    EXPECT_GT(f.atFraction(0.5f, 0.5f).r, 100) << "the ball is there";
    // A flat image would also have no uneven blocks, so the zero above means something only if the
    // ball's shade varies.
    EXPECT_NE(f.atFraction(0.5f, 0.5f).r, f.atFraction(0.5f, 0.3f).r) << "and it is shaded";

    scaler->filter = FilterMode::Bilinear;
    // This is the control for the measure: the same scene with blended texels must give uneven
    // blocks.
    EXPECT_GT(unevenBlocks(frame()), 0.01) << "smooth filtering blends across blocks";
}

TEST_F(HalfSizeRender, WithoutATakerTheRendererCopiesTheImageToTheScreen) {
    scaler->takesImage = false;
    // The script normally sets the filter in onRenderImage, which is not called here, so it goes
    // on the texture directly and the renderer's own copy has to respect it.
    scaler->texture->filterMode = FilterMode::Point;
    const Frame f = frame();
    EXPECT_EQ(scaler->calls, (std::vector<std::string>{"pre", "post"}));
    EXPECT_EQ(unevenBlocks(f), 0.0);
    EXPECT_GT(f.atFraction(0.5f, 0.5f).r, 100);
}

TEST_F(RenderFixture, GpuSidesMayOutliveOrPredeceaseTheRenderer) {
    camera();
    auto early = std::make_unique<RenderTexture>(32, 32);
    auto late = std::make_unique<RenderTexture>(32, 32);
    // The copy gives the textures GPU sides, so that there is something to release in the steps
    // below.
    renderer->blit(*early, late.get());
    EXPECT_TRUE(early->isCreated());
    box("crate", {0, 0, 5}, {1, 1, 1}, nullptr);
    frame();
    early.reset();            // before the renderer: its names are freed at the next frame
    scene->createObject("x"); // the scene keeps its meshes' GPU sides until it goes
    EXPECT_TRUE(near(frame().atFraction(0.02f, 0.02f), kClearPixel));
    renderer.reset(); // the renderer first: what is left holds no names any more
    late.reset();
    engine.reset();
    // There is no value left to compare: the test passes if this order of destruction is survived.
    SUCCEED();
}

} // namespace
} // namespace hf::test
