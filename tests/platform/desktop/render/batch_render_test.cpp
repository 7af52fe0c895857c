// The renderer gathers its surfaces afresh each frame and draws what shares a mesh and a
// material in one instanced draw: the pictures must be the ones a draw per surface gives, and
// must follow the scene's changes in the frame they are made.
#include "render_fixture.h"

namespace hf::test {
namespace {

class BatchRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        settings({0.2f, 0.2f, 0.2f, 1});
        Camera& eye = camera("eye", {0, 1, -2});
        Light& torch = eye.gameObject().add<Light>();
        torch.lightType = LightType::Spot;
        torch.spotAngle = 70;
        torch.range = 40;
        torch.intensity = 1.5f;
        red = &material("red", {0.9f, 0.2f, 0.1f, 1});
        blue = &material("blue", {0.1f, 0.3f, 0.9f, 1});
        shared = makeBox({1, 1, 1});
    }

    // A grid of boxes in two materials, turned and sized apart, some in front of others; with
    // `ownMeshes` each has a mesh of its own, so no two can share a draw.
    void grid(bool ownMeshes) {
        for (int i = 0; i < 24; ++i) {
            const float x = float(i % 6) * 1.3f - 3.2f, z = float(i / 6) * 1.7f + 3.0f;
            MeshRenderer& r = box("b" + std::to_string(i), {x, float(i % 3) * 0.4f - 0.4f, z},
                                  {1, 1, 1}, i % 3 == 0 ? blue : red);
            if (!ownMeshes) r.mesh.reset(shared);
            r.transform().setEulerAngles({0, float(i) * 17.0f, float(i % 4) * 9.0f});
            r.transform().setLocalScale(Vec3(0.6f + 0.05f * float(i % 5)));
        }
    }

    Material* red = nullptr;
    Material* blue = nullptr;
    std::shared_ptr<const Mesh> shared;
};

TEST_F(BatchRender, SurfacesSharingAMeshAndAMaterialDrawAsOneWithTheSamePixels) {
    grid(true);
    const Frame apart = frame();
    const int drawsApart = renderer->lastDrawCalls();
    EXPECT_EQ(drawsApart, 24) << "a mesh each: a draw each";
    EXPECT_EQ(renderer->lastSurfacesDrawn(), 24);

    for (const auto& o : scene->objects())
        if (MeshRenderer* r = o->get<MeshRenderer>()) r->mesh.reset(shared);
    const Frame together = frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 2) << "one draw a material";
    EXPECT_EQ(renderer->lastSurfacesDrawn(), 24);

    ASSERT_EQ(apart.pixels.size(), together.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < apart.pixels.size(); ++i)
        differing += apart.pixels[i] != together.pixels[i];
    EXPECT_EQ(differing, 0);
    int boxPixels = 0;
    for (int y = 0; y < together.height; ++y)
        for (int x = 0; x < together.width; ++x) boxPixels += !near(together.at(x, y), kClearPixel);
    EXPECT_GT(boxPixels, together.width * together.height / 10) << "the boxes are in the picture";
}

TEST_F(BatchRender, OnlyWhatIsOutsideTheViewIsLeftOut) {
    // The fixture's camera: 60° vertically, 160 × 120, at (0, 1, -2) looking along +z.
    box("ahead", {0, 1, 8}, {1, 1, 1}, red);
    box("at the left edge", {-8.3f, 1, 8}, {1, 1, 1}, red); // half in view
    box("far left", {-12, 1, 8}, {1, 1, 1}, red);
    box("far right", {12, 1, 8}, {1, 1, 1}, blue);
    box("overhead", {0, 9, 8}, {1, 1, 1}, blue);
    box("behind", {0, 1, -6}, {1, 1, 1}, red);
    box("past the far plane", {0, 1, 400}, {1, 1, 1}, red);
    const Frame f = frame();
    EXPECT_EQ(renderer->lastSurfacesDrawn(), 2);
    EXPECT_GT(f.atFraction(0.5f, 0.5f).r, 60);
    EXPECT_FALSE(near(f.atFraction(0.005f, 0.5f), kClearPixel))
        << "the box at the edge shows where it pokes in";
}

TEST_F(BatchRender, ABatchFollowsItsSurfacesInTheFrameTheyChange) {
    MeshRenderer& left = box("left", {-1.5f, 1, 5}, {1, 1, 1}, red);
    MeshRenderer& right = box("right", {1.5f, 1, 5}, {1, 1, 1}, red);
    left.mesh.reset(shared);
    right.mesh.reset(shared);
    const Frame before = frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    const Rgba leftPixel = before.atFraction(0.36f, 0.5f),
               rightPixel = before.atFraction(0.64f, 0.5f);
    ASSERT_FALSE(near(leftPixel, kClearPixel));
    ASSERT_FALSE(near(rightPixel, kClearPixel));

    // Moved: it shows where it went and nowhere else.
    right.transform().setPosition({1.5f, 3.5f, 5});
    Frame f = frame();
    EXPECT_TRUE(near(f.atFraction(0.64f, 0.5f), kClearPixel));
    EXPECT_FALSE(near(f.atFraction(0.64f, 0.2f), kClearPixel));
    EXPECT_FALSE(near(f.atFraction(0.36f, 0.5f), kClearPixel));

    // Switched off, its object or its renderer: gone at once; back on, back at once.
    right.gameObject().setActive(false);
    f = frame();
    EXPECT_TRUE(near(f.atFraction(0.64f, 0.2f), kClearPixel));
    EXPECT_EQ(renderer->lastSurfacesDrawn(), 1);
    right.gameObject().setActive(true);
    left.setEnabled(false);
    f = frame();
    EXPECT_TRUE(near(f.atFraction(0.36f, 0.5f), kClearPixel));
    EXPECT_FALSE(near(f.atFraction(0.64f, 0.2f), kClearPixel));
    left.setEnabled(true);

    // A material swapped (an item's highlight): it leaves its batch and takes its new colour.
    left.material.reset(blue);
    f = frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 2);
    const Rgba swapped = f.atFraction(0.36f, 0.5f);
    EXPECT_GT(swapped.b, swapped.r);
    const Rgba kept = f.atFraction(0.64f, 0.2f);
    EXPECT_GT(kept.r, kept.b);

    // A new object in the batch's mesh and material draws with it.
    box("new", {0, -0.5f, 5}, {1, 1, 1}, red).mesh.reset(shared);
    f = frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 2);
    EXPECT_EQ(renderer->lastSurfacesDrawn(), 3);
    EXPECT_FALSE(near(f.atFraction(0.5f, 0.69f), kClearPixel));
}

TEST_F(BatchRender, ClearVerticesStillCutHolesWithoutBlending) {
    // Vertex colours with a clear corner: the part of the face where alpha falls under the
    // threshold shows what is behind it, though the material is opaque.
    auto holed = std::make_unique<Mesh>();
    const std::uint32_t a = holed->addVertex({-2, -2, 0}, {0, 0, -1}, {0, 0}, {1, 1, 1, 0});
    const std::uint32_t b = holed->addVertex({2, -2, 0}, {0, 0, -1}, {1, 0}, {1, 1, 1, 0});
    const std::uint32_t c = holed->addVertex({0, 2, 0}, {0, 0, -1}, {0.5f, 1}, {1, 1, 1, 0});
    holed->addFacing(a, b, c);
    holed->updateBounds();
    Material& paper = material("paper", {0.9f, 0.9f, 0.9f, 1});
    paper.doubleSided = true;
    MeshRenderer& sheet = box("sheet", {0, 1, 4}, {1, 1, 1}, &paper);
    sheet.mesh.reset(std::shared_ptr<const Mesh>(std::move(holed)));
    EXPECT_TRUE(near(frame().atFraction(0.5f, 0.5f), kClearPixel))
        << "wholly clear vertices draw nothing";
}

} // namespace
} // namespace hf::test

namespace hf::test {
namespace {

// The pixels of two frames that differ.
int differingBytes(const Frame& a, const Frame& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

TEST_F(BatchRender, ADrawLeavesOutOnlyTheLightsThatCannotReachIt) {
    grid(false);
    GameObject& above = scene->createObject("lamp above");
    above.transform().setPosition({0, 4, 5});
    Light& reaching = above.add<Light>();
    reaching.range = 30;
    const Frame before = frame();
    // A lamp by the eye, nearer to it than the one above (so it comes before that one among
    // the view's lights), whose range ends short of every box: leaving it out of their draws
    // must change no pixel, the lamp after it included.
    GameObject& by = scene->createObject("lamp by the eye");
    by.transform().setPosition({0, 1, -2.4f});
    Light& small = by.add<Light>();
    small.range = 0.3f;
    small.intensity = 3;
    EXPECT_EQ(differingBytes(before, frame()), 0);
    // Within reach it lights them.
    small.range = 38;
    EXPECT_GT(differingBytes(before, frame()), 100);
}

} // namespace
} // namespace hf::test
