/*
 * Draws the active scene into framebuffer 0 and serves the copies and screenshots that are asked
 * of the graphics device. Per frame, render() hands the cameras to the camera pass with Impl as
 * their drawer, then lays the overlays, interface and debug lines over the result and saves the
 * queued screenshots. The black clear of the screen is put off: screenPending_ holds the buffers
 * still to be cleared, and whatever draws into the screen calls settleScreen first. Render
 * textures get their OpenGL objects through target() on first use. Renderer itself only forwards
 * to Impl.
 */
#include "platform/desktop/render/renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/desktop/render/detail/flat_batch.h"
#include "platform/desktop/render/detail/gl_resources.h"
#include "platform/desktop/render/detail/interface_drawer.h"
#include "platform/desktop/render/detail/surface_drawer.h"
#include "platform/desktop/render/detail/texture_store.h"
#include "platform/desktop/render/screenshot.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/camera_pass.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/screen_overlay.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hf {

namespace {

// NaN and infinities become 0 before the clamp, because std::clamp would hand a NaN straight back.
// So 255 gives 1, -3 gives 0 and infinity gives 0, not 1.
float clamp01(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }

// glGetString returns null on an error, and building a std::string from null is undefined.
std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "unknown";
}

} // namespace

// Members are open to Renderer's forwarding methods, which read the name and counters and fill the
// queues directly.
class Renderer::Impl final : public CameraDrawer {
public:
    Impl(Renderer& self, Engine& engine, const std::filesystem::path& assets)
        : self_(self), engine_(engine), garbage_(std::make_shared<GlGarbage>()),
          batch_(engine.log()), surfaces_(engine.log(), garbage_, textures_), fonts_(&engine.log()),
          interface_(batch_, textures_, fonts_, atlas_), name_(glString(GL_RENDERER)) {
        engine.log().write("RENDER: OpenGL " + glString(GL_VERSION) + " on " + name_);
        // A library already registered with the engine stays in use, so its sprites are shared and
        // not loaded a second time.
        if (!engine.service<SpriteLibrary>())
            engine.addService(std::make_unique<SpriteLibrary>(assets / "ui", &engine.log()));
        // At this point self_'s own impl_ is still unset: the reference may be stored, but nothing
        // can be called through it until this constructor has returned.
        installGraphics(engine).attach(self_);
    }

    ~Impl() override {
        // Detached first, so the engine stops handing work to a renderer whose members are about
        // to go. The service is looked up again because it may no longer be there.
        if (Graphics* graphics = engine_.service<Graphics>()) graphics->detach(self_);
        // Every texture and mesh still holding GPU names lets them go now, while the context
        // is current; whatever dies later hands in nothing.
        screenImage_.reset();
        garbage_->shutDown();
    }

    void render(glm::ivec2 size) {
        // A window without area changes nothing: the counters, the shown picture's size and the
        // queued screenshots wait for the next real frame.
        if (size.x <= 0 || size.y <= 0) return;
        garbage_->collect();
        screen_ = size;
        // The screen starts black with a clear depth, cleared only where the frame's drawing
        // leaves it so: a scaled camera's copy covers it all, and clearing first would cost a
        // whole screen's writes for nothing.
        screenPending_ = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

        // Both counters start over here and not in drawView, which adds each view's share: cameras
        // that draw 10 and 4 surfaces leave 14.
        drawCalls_ = 0;
        surfacesDrawn_ = 0;
        if (Scene* scene = engine_.scene()) {
            for (Camera* camera : camerasInDrawOrder(*scene)) renderCamera(*camera, self_, *this);
            // A camera pass may have left a render texture bound, and what follows belongs on the
            // screen.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Does the clear when no camera has touched the screen; otherwise the colour bit is
            // already settled and this costs nothing.
            settleScreen(GL_COLOR_BUFFER_BIT, 0);
            glViewport(0, 0, size.x, size.y);
            drawOverlays(*scene, nullptr, size);
            const glm::ivec2 screen = engine_.screenSize();
            // Framebuffer pixels per unit of the engine's screen: a 2560x1440 framebuffer for a
            // 1280x720 screen gives (2, 2). An empty screen size gives 1 rather than a division by
            // zero.
            const Vec2 pixelScale =
                screen.x > 0 && screen.y > 0 ? Vec2(size) / Vec2(screen) : Vec2(1.0f);
            interface_.draw(*scene, size, pixelScale, sprites());
        }
        // Repeated outside the branch because without a scene nothing has bound or cleared the
        // screen yet, and the debug lines still need a black ground.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        settleScreen(GL_COLOR_BUFFER_BIT, 0);
        glViewport(0, 0, size.x, size.y);
        interface_.drawLines(overlayLines_, size);
        // Set before the queue is served, so that a request made during the very first frame can
        // already be saved.
        shown_ = true;

        // The exchange empties the queue before the loop, so a request that arrives meanwhile
        // waits for the next frame. A failed one is logged and dropped, not tried again.
        for (const auto& file : std::exchange(screenshotRequests_, {})) {
            std::string error;
            if (saveScreenshot(file, error))
                engine_.log().write("RENDER: saved the screen to " + file.string());
            else
                engine_.log().write("RENDER: could not save the screen: " + error);
        }
    }

    // Reads the window's framebuffer at the size of the last drawn frame, so it must run before a
    // swap makes that content undefined. Until a frame is drawn, screen_ is 0x0 and there is
    // nothing to read.
    bool saveScreenshot(const std::filesystem::path& file, std::string& error) {
        if (!shown_) {
            error = "no frame has been shown yet";
            return false;
        }
        return writePng(file, screen_.x, screen_.y, readFramebuffer(0, screen_.x, screen_.y),
                        error);
    }

    // Stretches the whole colour image of the source over the whole destination, where null means
    // the screen. Depth is not copied. A texture onto itself is skipped, since a blit between
    // overlapping areas of one image is undefined.
    void blit(RenderTexture& source, RenderTexture* destination) {
        if (destination == &source) return;
        // The reference survives the second target() call because the two textures differ, so that
        // call cannot replace this one's GL object.
        const GlTarget& from = target(source);
        const GLuint to = destination ? target(*destination).framebuffer() : 0;
        const glm::ivec2 toSize =
            destination ? glm::ivec2(destination->width(), destination->height()) : screen_;
        // Also stops a copy to the screen before the first frame, while screen_ is still 0x0.
        if (toSize.x <= 0 || toSize.y <= 0) return;
        // The scissor rectangle clips blits too, and would cut the copy to a camera's viewport.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        if (!destination) settleScreen(0, GL_COLOR_BUFFER_BIT); // every pixel is written
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer());
        glBlitFramebuffer(0, 0, from.width(), from.height(), 0, 0, toSize.x, toSize.y,
                          GL_COLOR_BUFFER_BIT,
                          source.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // CameraDrawer
    void drawView(Camera& camera, RenderTexture* destination) override {
        // Null means the window, which is framebuffer 0.
        const GLuint framebuffer = destination ? target(*destination).framebuffer() : 0;
        const glm::ivec2 size =
            destination ? glm::ivec2(destination->width(), destination->height()) : screen_;
        const glm::ivec4 vp = camera.viewport.pixels(size);
        if (vp.z <= 0 || vp.w <= 0) return;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (!destination) {
            // What the camera's own clear covers over the whole screen needs no clear first.
            const bool whole = vp == glm::ivec4(0, 0, size.x, size.y);
            // A camera over the whole screen that clears to a colour or the sky makes both pending
            // clears needless. One that clears depth alone still needs the black colour first, and
            // one in a corner covers nothing, as its clear stops at its viewport.
            const ClearFlags flags = camera.clearFlags;
            GLbitfield covered = 0;
            if (whole && flags != ClearFlags::Nothing) covered |= GL_DEPTH_BUFFER_BIT;
            if (whole && (flags == ClearFlags::Color || flags == ClearFlags::Sky))
                covered |= GL_COLOR_BUFFER_BIT;
            settleScreen(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, covered);
        }
        // Has to come after settleScreen, which sets the viewport to the whole screen and turns
        // the scissor off.
        glViewport(vp.x, vp.y, vp.z, vp.w);
        // glClear ignores the viewport but obeys the scissor, so this is what keeps the camera's
        // clear inside its own rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.z, vp.w);
        clear(camera);
        Scene& scene = camera.scene();
        // The height is above 0 here thanks to the early return, so the aspect is finite: 800x600
        // gives 1.33.
        surfaces_.draw(scene, camera, float(vp.z) / float(vp.w), sprites());
        drawCalls_ += surfaces_.drawCalls();
        surfacesDrawn_ += surfaces_.surfacesDrawn();
        drawOverlays(scene, &camera, {vp.z, vp.w});
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The texture is replaced, and its old content lost, once the screen's size has changed, so a
    // reference must not be kept across frames. Sides are at least 1 to keep the texture valid
    // before the first frame.
    RenderTexture& screenImage() override {
        const int w = std::max(screen_.x, 1), h = std::max(screen_.y, 1);
        if (!screenImage_ || screenImage_->width() != w || screenImage_->height() != h)
            screenImage_ = std::make_unique<RenderTexture>(w, h);
        return *screenImage_;
    }

    Renderer& self_;
    Engine& engine_;
    // Members are built in this order, and it matters: textures_ must precede surfaces_, and
    // batch_, textures_, fonts_ and atlas_ must precede interface_, which are handed references to
    // them.
    std::shared_ptr<GlGarbage> garbage_;
    TextureStore textures_;
    FlatBatch batch_;
    SurfaceDrawer surfaces_;
    FontLibrary fonts_;
    GlyphAtlas atlas_;
    InterfaceDrawer interface_;
    std::string name_;
    glm::ivec2 screen_{0, 0};      // the window's framebuffer, as big as the last frame drawn
    GLbitfield screenPending_ = 0; // what of the screen this frame has not cleared yet
    std::unique_ptr<RenderTexture> screenImage_;
    std::vector<std::string> overlayLines_;
    std::vector<std::filesystem::path> screenshotRequests_;
    bool shown_ = false;
    int drawCalls_ = 0;
    int surfacesDrawn_ = 0;
    RenderSettings defaults_; // for a scene without its own

private:
    SpriteLibrary* sprites() const { return engine_.service<SpriteLibrary>(); }

    // Finds the texture's GL target or builds one when there is none, when it belongs to another
    // renderer's garbage, or when the texture's size has changed. A rebuilt target does not carry
    // over the old picture.
    GlTarget& target(RenderTexture& texture) {
        GlTarget* gl = texture.gpu().as<GlTarget>();
        if (!gl || !gl->belongsTo(*garbage_) || gl->width() != texture.width() ||
            gl->height() != texture.height()) {
            auto made = std::make_unique<GlTarget>(garbage_, texture.width(), texture.height(),
                                                   texture.depthBits());
            // An incomplete target is logged but kept, so the message comes once per build and not
            // with each use.
            if (!made->complete())
                engine_.log().write("RENDER: a render texture of " +
                                    std::to_string(texture.width()) + "x" +
                                    std::to_string(texture.height()) + " is incomplete");
            // Taken before the move, after which made is null.
            gl = made.get();
            texture.gpu().reset(std::move(made));
        }
        texture.markCreated();
        return *gl;
    }

    // Before drawing into the bound screen what reads `needed` and writes every pixel of
    // `covered`: clears what is needed and not cleared yet, unless the drawing covers it.
    void settleScreen(GLbitfield needed, GLbitfield covered) {
        // With colour and depth pending, both needed and depth covered, only colour is cleared and
        // nothing stays pending. A later call in the frame then finds no bits and returns.
        const GLbitfield bits = screenPending_ & needed & ~covered;
        screenPending_ &= ~(needed | covered);
        if (!bits) return;
        // The scissor and the write masks limit glClear, so they are opened first. Callers must
        // set their own viewport and scissor afterwards.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, screen_.x, screen_.y);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(bits);
    }

    // Relies on the caller's scissor to stay inside the view. Any flag but Nothing clears depth;
    // colour goes with Color and Sky alone.
    void clear(const Camera& camera) {
        const ClearFlags flags = camera.clearFlags;
        if (flags == ClearFlags::Nothing) return;
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (flags == ClearFlags::Color || flags == ClearFlags::Sky) {
            Color c = camera.clearColor;
            if (flags == ClearFlags::Sky) {
                // A scene without render settings takes the sky colour of defaults_.
                const RenderSettings* s = RenderSettings::of(camera.scene());
                c = s ? s->skyColor : defaults_.skyColor;
            }
            glClearColor(clamp01(c.r), clamp01(c.g), clamp01(c.b), 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        // An earlier pass may have left depth writes off, and a masked glClear would leave the old
        // depth standing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClear(bits);
    }

    // The overlays on `camera` (null: those under no camera) over the current viewport.
    void drawOverlays(const Scene& scene, const Camera* camera, glm::ivec2 size) {
        // The batch begins with the first overlay that really draws, so a view without any leaves
        // its state untouched.
        bool begun = false;
        for (ScreenOverlay* overlay : scene.findAll<ScreenOverlay>()) {
            const Material* m = overlay->material.get();
            if (!m || !overlay->isActiveAndEnabled() || overlay->camera() != camera) continue;
            const Color color{clamp01(m->color.r), clamp01(m->color.g), clamp01(m->color.b),
                              clamp01(m->color.a)};
            if (color.a <= 0.0f) continue;
            if (!begun) batch_.begin(size);
            begun = true;
            SpriteLibrary* library = sprites();
            // An unnamed or unknown texture leaves image null; the overlay then draws as a plain
            // fill of its colour over the white texture.
            const SpriteImage* image =
                library && !m->mainTexture.empty() ? library->find(m->mainTexture) : nullptr;
            batch_.setTexture(image ? textures_.sprite(*image) : textures_.white(),
                              textures_.repeatSampler());
            // Offset 0.5 with scale 2 gives coordinates from 0.5 to 2.5, which is why the
            // repeating sampler is bound: the picture tiles twice.
            const Vec2 o = m->mainTextureOffset, s = m->mainTextureScale;
            batch_.quad({0, 0, float(size.x), float(size.y)}, {o.x, o.y, o.x + s.x, o.y + s.y},
                        color);
        }
        if (begun) batch_.end();
    }
};

Renderer::Renderer(Engine& engine, const std::filesystem::path& assets)
    : impl_(std::make_unique<Impl>(*this, engine, assets)) {}

// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
Renderer::~Renderer() = default;

void Renderer::render(glm::ivec2 drawableSize) { impl_->render(drawableSize); }

bool Renderer::saveScreenshot(const std::filesystem::path& file, std::string& error) {
    return impl_->saveScreenshot(file, error);
}

std::string Renderer::rendererName() const { return impl_->name_; }

// The lines stay until replaced, so they are drawn again in each frame without a new call.
void Renderer::setOverlayLines(std::vector<std::string> lines) {
    impl_->overlayLines_ = std::move(lines);
}

int Renderer::lastDrawCalls() const { return impl_->drawCalls_; }

int Renderer::lastSurfacesDrawn() const { return impl_->surfacesDrawn_; }

void Renderer::blit(RenderTexture& source, RenderTexture* destination) {
    impl_->blit(source, destination);
}

// Only queues the file; it is written at the end of the render() under way or of the next one.
void Renderer::requestScreenshot(std::filesystem::path file) {
    impl_->screenshotRequests_.push_back(std::move(file));
}

} // namespace hf
