/*
 * Checks the order in which a camera's scripts, its drawing and the final copy happen, without
 * rendering anything. Scaler, a script on the camera, and Stand, the drawer, write into one shared
 * Journal, so their entries show their relative order, while the null device records copies. A
 * pass calls onPreRender, draws into the target set by then, calls onPostRender, and then hands
 * the image to a script or copies it to the target set by that time. Further tests cover the order
 * of cameras, attaching a device and the life of a RenderTexture.
 */
#include "graphics_fixture.h"

#include "platform/core/behaviour.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/camera_pass.h"
#include "platform/graphics/graphics_device.h"

namespace hf::test {
namespace {

// Notes every callback with the camera's target at that moment.
struct Journal {
    std::vector<std::string> lines;
    // Null stands for the screen but is also the initial value, so it says something only when
    // lines holds a "draw" entry.
    RenderTexture* drawnInto = nullptr;
};

// Turns a texture's address into a word, so that a failed comparison prints something readable; an
// unknown address becomes "?".
std::string nameOf(RenderTexture* t, RenderTexture* small, RenderTexture* screenImage) {
    return t == nullptr ? "screen" : t == small ? "small" : t == screenImage ? "screenImage" : "?";
}

// Renders at a fraction of the screen the way a resolution scaler does: the small texture
// before rendering, the screen after, and the image copied over with nearest sampling.
class Scaler final : public Behaviour {
public:
    Journal* journal = nullptr;
    // Not owned. Null makes the camera draw to the screen, since it is passed on as the target
    // unchanged.
    RenderTexture* small = nullptr;
    bool takesImage = true;
    // Source and destination of each call, kept as addresses so that tests can check which
    // textures were passed and not just their sizes.
    std::vector<std::pair<RenderTexture*, RenderTexture*>> images;

    void onPreRender() override {
        journal->lines.push_back("pre");
        gameObject().get<Camera>()->setTargetTexture(small);
    }
    void onPostRender() override {
        journal->lines.push_back("post");
        gameObject().get<Camera>()->setTargetTexture(nullptr);
    }
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override {
        journal->lines.push_back("image");
        images.push_back({&source, destination});
        // Set before the copy, because the null device notes the filter along with the blit.
        source.filterMode = FilterMode::Point;
        graphicsDevice(engine()).blit(source, destination);
    }
    bool handlesRenderImage() const override { return takesImage; }
};

class Stand final : public CameraDrawer {
public:
    explicit Stand(Journal& journal) : journal_(journal) {}
    // Only the call and its target are noted, which is enough to tell when the pass read the
    // camera's target.
    void drawView(Camera&, RenderTexture* target) override {
        journal_.lines.push_back("draw");
        journal_.drawnInto = target;
    }
    RenderTexture& screenImage() override { return screen_; }
    // Public so that tests can compare its address with the source a script receives.
    RenderTexture screen_{1280, 720};

private:
    Journal& journal_;
};

class CameraPass : public GraphicsFixture {
protected:
    CameraPass() {
        engine.registry().add<Scaler>("Scaler");
        GameObject& eye = scene->createObject("eye");
        camera = &eye.add<Camera>();
        scaler = &eye.add<Scaler>();
        scaler->journal = &journal;
        scaler->small = &small;
        // A script that has not started gets no render callbacks, so without this frame a pass
        // would log only "draw".
        engine.frame(0.02); // the script starts
    }
    // The same device is returned each time, so its blit count adds up over all runs within a
    // test.
    NullGraphicsDevice& device() { return installGraphics(engine).nullDevice(); }
    void run() { renderCamera(*camera, device(), stand); }

    // Declared before stand, which keeps a reference to it.
    Journal journal;
    Stand stand{journal};
    RenderTexture small{640, 360};
    Camera* camera = nullptr;
    Scaler* scaler = nullptr;
};

TEST_F(CameraPass, TheTargetIsReadAfterPreRenderAndTheImageGoesToTheFinalTarget) {
    run();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pre", "draw", "post", "image"}));
    EXPECT_EQ(journal.drawnInto, &small) << "drawn where onPreRender pointed the camera";
    ASSERT_EQ(scaler->images.size(), 1u);
    // The script has set the target back to null by now, so the drawn texture must have been
    // remembered from before onPostRender.
    EXPECT_EQ(scaler->images[0].first, &small);
    EXPECT_EQ(scaler->images[0].second, nullptr) << "the target after onPostRender: the screen";
    ASSERT_EQ(device().blitCount(), 1) << "only the script's own copy";
    EXPECT_EQ(device().lastBlit()->filter, FilterMode::Point);
}

TEST_F(CameraPass, WithoutATakerTheDrawnImageIsCopiedToTheFinalTarget) {
    scaler->takesImage = false;
    run();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pre", "draw", "post"}));
    ASSERT_EQ(device().blitCount(), 1);
    EXPECT_EQ(device().lastBlit()->source, &small);
    EXPECT_EQ(device().lastBlit()->destination, nullptr);

    // Drawing straight to the screen needs no copy at all.
    scaler->small = nullptr;
    run();
    EXPECT_EQ(journal.drawnInto, nullptr);
    // The count still includes the copy from the first run; staying at 1 means that the second run
    // added none.
    EXPECT_EQ(device().blitCount(), 1);
}

TEST_F(CameraPass, ATakerOfAScreenCameraGetsAScreenSizedImage) {
    scaler->small = nullptr;
    run();
    // The camera's target is the screen, but a script wants the image as a texture, so the drawing
    // has to go into the drawer's own screen image first.
    EXPECT_EQ(nameOf(journal.drawnInto, &small, &stand.screen_), "screenImage");
    ASSERT_EQ(scaler->images.size(), 1u);
    EXPECT_EQ(scaler->images[0].first, &stand.screen_);
    EXPECT_EQ(scaler->images[0].second, nullptr);
}

TEST_F(CameraPass, DisabledAndUnstartedScriptsGetNoCallbacks) {
    scaler->setEnabled(false);
    run();
    EXPECT_EQ(journal.lines, std::vector<std::string>{"draw"});
    // A disabled script does not count as a taker either, so the camera draws directly to the
    // screen and nothing is copied.
    EXPECT_EQ(device().blitCount(), 0);

    // A scene loaded at the end of a frame is drawn before its scripts start.
    Scaler& fresh = camera->gameObject().add<Scaler>();
    fresh.journal = &journal;
    fresh.small = &small;
    run();
    // The first script is still disabled and the new one has not started, so the second run adds
    // just one more "draw".
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"draw", "draw"}));
    engine.frame(0.02);
    run();
    EXPECT_EQ(journal.lines.back(), "image");
}

TEST_F(CameraPass, WithoutARendererTheScriptsStillGetEveryCallbackOnTheScreensSize) {
    NullCameraDrawer nothing;
    // Two sizes are used in turn, so an image that kept its first size would be noticed.
    for (const glm::ivec2 screen : {glm::ivec2(800, 600), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(screen.x);
        journal.lines.clear();
        scaler->images.clear();
        scaler->small = nullptr; // a screen camera: the drawer's own image is handed over
        nothing.setScreenSize(screen);
        renderCameras(*scene, device(), nothing);
        // NullCameraDrawer writes nothing to the journal, so "draw" is absent while the script's
        // three callbacks keep their order.
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"pre", "post", "image"}));
        ASSERT_EQ(scaler->images.size(), 1u);
        EXPECT_EQ(scaler->images[0].first, &nothing.screenImage());
        EXPECT_EQ(glm::ivec2(scaler->images[0].first->width(), scaler->images[0].first->height()),
                  screen);
        EXPECT_EQ(device().lastBlit()->destination, nullptr);
    }
}

TEST_F(GraphicsFixture, CamerasDrawByDepthAndOnlyWhenOn) {
    auto add = [&](const char* id, float depth) {
        Camera& c = scene->createObject(id).add<Camera>();
        c.depth = depth;
        return &c;
    };
    // The map is added first but has the highest depth. The view and ending cameras share depth 0
    // and have to keep the order in which they were added.
    Camera* map = add("map", 2);
    Camera* view = add("view", 0);
    Camera* ending = add("ending", 0);
    Camera* off = add("off", -1);
    off->setEnabled(false);
    // The disabled camera would sort first and the inactive one just before the map, so either
    // would show up in the list if it were not filtered out.
    add("inactive", 1)->gameObject().setActive(false);
    EXPECT_EQ(camerasInDrawOrder(*scene), (std::vector<Camera*>{view, ending, map}));
}

TEST_F(GraphicsFixture, TheDeviceIsTheNullOneUntilARendererAttaches) {
    GraphicsDevice& first = graphicsDevice(engine);
    EXPECT_EQ(first.name(), "null");
    EXPECT_EQ(&installGraphics(engine), &installGraphics(engine)) << "installed once";
    NullGraphicsDevice stand;
    installGraphics(engine).attach(stand);
    EXPECT_EQ(&graphicsDevice(engine), &stand);
    // The attached device is a local variable, so it is detached before it goes out of scope, and
    // the engine falls back to the device it had at first.
    installGraphics(engine).detach(stand);
    EXPECT_EQ(&graphicsDevice(engine), &first);

    first.requestScreenshot("scene.png");
    EXPECT_EQ(installGraphics(engine).nullDevice().screenshots(),
              std::vector<std::filesystem::path>{"scene.png"});
}

TEST(RenderTextures, KeepSaneSizesAndLetTheirGpuSideGo) {
    // Sizes below 1 become 1. The 7 depth bits become 24, while an explicit 0 stays 0.
    RenderTexture t(0, -3, 7);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(t.depthBits(), 24);
    EXPECT_EQ(RenderTexture(4, 4, 0).depthBits(), 0);

    struct Tracked final : GpuResource {
        explicit Tracked(bool& gone) : gone_(gone) {}
        ~Tracked() override { gone_ = true; }
        // The flag lives outside the object, so it can still be read after release has destroyed
        // the resource.
        bool& gone_;
    };
    bool gone = false;
    EXPECT_TRUE(t.create());
    t.gpu().reset(std::make_unique<Tracked>(gone));
    EXPECT_TRUE(t.isCreated());
    t.release();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(t.isCreated());
    EXPECT_EQ(t.gpu().get(), nullptr);
}

} // namespace
} // namespace hf::test
