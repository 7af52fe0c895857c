// A hidden OpenGL 3.3 core window on SDL's offscreen driver (no display needed), an engine with a
// scene built in code, a renderer, and helpers that place cameras, boxes and widgets and read back
// what the frame showed. A machine that cannot make the context skips the test with the reason
// (fails it where devices are required).
#pragma once

#include "device_required.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/desktop/render/renderer.h"
#include "platform/desktop/render/screenshot.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"
#include "temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace hf::test {

class GlContext {
public:
    // Null with the reason in `error` when no context can be made.
    static std::unique_ptr<GlContext> make(glm::ivec2 size, std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        auto context = std::unique_ptr<GlContext>(new GlContext);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        context->window_ = SDL_CreateWindow("render test", 0, 0, size.x, size.y,
                                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!context->window_) {
            error = std::string("no OpenGL window: ") + SDL_GetError();
            return nullptr;
        }
        context->gl_ = SDL_GL_CreateContext(context->window_);
        if (!context->gl_) {
            error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            return nullptr;
        }
        return context;
    }

    ~GlContext() {
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

struct Rgba {
    int r, g, b, a;
};

// A frame as shown, rows top-down.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Rgba at(int x, int y) const {
        const std::uint8_t* p =
            pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // At a fraction of the width and height from the top-left.
    Rgba atFraction(float fx, float fy) const {
        return at(std::min(int(fx * float(width)), width - 1),
                  std::min(int(fy * float(height)), height - 1));
    }
};

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kSize{160, 120};
    static constexpr Color kClear{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr Rgba kClearPixel{26, 51, 77, 255};

    void SetUp() override {
        std::string error;
        context = GlContext::make(kSize, error);
        if (!context) HF_DEVICE_MISSING(error);
        EngineConfig config;
        config.screenSize = kSize;
        engine = std::make_unique<Engine>(std::move(config));
        registerGraphicsComponents(engine->registry());
        registerUiComponents(engine->registry());
        auto owned = std::make_unique<Scene>(*engine, "render");
        scene = owned.get();
        engine->setScene(std::move(owned));
        renderer = std::make_unique<Renderer>(*engine, HF_ASSETS_DIR);
    }

    void TearDown() override {
        renderer.reset();
        engine.reset();
        context.reset();
    }

    // Settings that make a surface's colour easy to predict: full white ambient, no fog.
    RenderSettings& settings(Color ambient = {1, 1, 1, 1}) {
        auto& s = scene->createObject("settings").add<RenderSettings>();
        s.ambientColor = ambient;
        return s;
    }
    Camera& camera(const std::string& id = "eye", Vec3 position = {0, 0, 0}) {
        GameObject& o = scene->createObject(id);
        o.transform().setPosition(position);
        Camera& c = o.add<Camera>();
        c.clearColor = kClear;
        return c;
    }
    Material& material(const std::string& name, Color color, bool unlit = false) {
        Material& m = scene->createMaterial(name);
        m.color = color;
        m.unlit = unlit;
        return m;
    }
    MeshRenderer& box(const std::string& id, Vec3 position, Vec3 size, Material* m) {
        GameObject& o = scene->createObject(id);
        o.transform().setPosition(position);
        auto& r = o.add<MeshRenderer>();
        r.mesh.reset(makeBox(size));
        r.material.reset(m);
        return r;
    }
    // A canvas the size of the screen (one canvas unit per pixel).
    GameObject& canvas(int sortingOrder = 0) {
        GameObject& o = scene->createObject("canvas" + std::to_string(sortingOrder));
        auto& c = o.add<Canvas>();
        c.sortingOrder = sortingOrder;
        c.referenceResolution = Vec2(kSize);
        auto& rt = o.add<RectTransform>();
        rt.anchorMin = Vec2(0);
        rt.anchorMax = Vec2(1);
        return o;
    }
    // An image at screen pixels (x, y from the top-left, w × h).
    Image& image(GameObject& parent, const std::string& id, Rect r, Color color) {
        GameObject& o = scene->createObject(id);
        o.transform().setParent(&parent.transform(), false);
        auto& rt = o.add<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
        rt.sizeDelta = {r.width, r.height};
        o.transform().setLocalPosition({r.x, float(kSize.y) - r.y - r.height, 0});
        auto& i = o.add<Image>();
        i.color = color;
        return i;
    }

    // One engine frame (scripts start and update), then the frame drawn and read back.
    Frame frame() {
        engine->frame(1.0 / 60.0);
        renderer->render(kSize);
        return {kSize.x, kSize.y, readFramebuffer(0, kSize.x, kSize.y)};
    }

    std::unique_ptr<GlContext> context;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    std::unique_ptr<Renderer> renderer;
};

} // namespace hf::test
