// SdlWindow: the desktop's window and its OpenGL context. It opens a resizable window (or a
// full-screen one on the desktop's resolution), makes an OpenGL context of the requested version
// current on it, sets the swap interval (vsync) and owns SDL's video and controller subsystems for
// its lifetime. Everything here is the SDL window part that another platform replaces.
#pragma once

#include <SDL_video.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace hf {

struct WindowOptions {
    std::string title = "Hollowfield";
    glm::ivec2 size{1280, 720}; // in windowed mode
    bool fullscreen = false;
    bool vsync = false;
    // The context: OpenGL 3.3 core on the desktop; a phone would ask for OpenGL ES 3.0.
    int glMajor = 3;
    int glMinor = 3;
    bool glEs = false;
};

class SdlWindow {
public:
    // The window with its context current, or null with the reason in `error`.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* handle() const { return window_; }
    glm::ivec2 size() const;         // in SDL's window coordinates (what mouse events use)
    glm::ivec2 drawableSize() const; // in pixels
    void resize(glm::ivec2 size);    // the windowed size
    bool fullscreen() const;
    void setFullscreen(bool on);
    void swap();
    // Makes this window's context the current one (another window's may be, in tests).
    void makeCurrent();

    void showCursor(bool visible);
    // Relative mouse mode: the cursor is held in place and only motion is reported. False when
    // the video driver has none.
    bool setRelativeMouse(bool on);

    // Whether the display paces the swaps (vsync asked for and granted).
    bool vsync() const { return vsync_; }
    // For the log: the video driver, the size, the context's version and whether vsync is on.
    std::string describe() const;
    // Why the requested swap interval was refused ("" when it was taken).
    const std::string& vsyncRefusal() const { return vsyncRefusal_; }
    // Why game controllers are not available ("" when they are).
    const std::string& controllersRefusal() const { return controllersRefusal_; }

private:
    SdlWindow() = default;

    Uint32 subsystems_ = 0; // SDL's, started by this window
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool cursorShown_ = true;
    bool vsync_ = false;
    std::string vsyncRefusal_;
    std::string controllersRefusal_;
};

} // namespace hf
