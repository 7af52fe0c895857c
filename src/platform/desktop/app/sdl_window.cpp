/*
 * Opens SDL's window and OpenGL context step by step and takes them down again in reverse. open
 * records each thing it has gained in the SdlWindow itself, so an early return lets the destructor
 * undo just that much. The remaining methods are thin calls on the window, which exists once open
 * has succeeded.
 */
#include "platform/desktop/app/detail/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace hf {

namespace {

// glGetString gives null when no context is current, and a std::string must not be built from
// null.
const char* glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Controllers are named by where their buttons sit, whatever their labels say.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL's video could not start: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, so the destructor never quits a subsystem this window did
    // not start.
    w->subsystems_ = SDL_INIT_VIDEO;
    // The game plays without controllers when the system has no support for them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        w->subsystems_ |= SDL_INIT_GAMECONTROLLER;
    else
        w->controllersRefusal_ = SDL_GetError();

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.glEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, options.glMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.glMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!w->window_) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = "no OpenGL " + std::to_string(options.glMajor) + "." +
                std::to_string(options.glMinor) + (options.glEs ? " ES" : " core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0) {
        // Some servers (Xvfb among them) keep their own interval; the frame loop still paces.
        w->vsyncRefusal_ = SDL_GetError();
        // After a refusal the interval really in force is asked for, so vsync() tells what the
        // display does and not what was requested.
        w->vsync_ = SDL_GL_GetSwapInterval() != 0;
    } else {
        w->vsync_ = options.vsync;
    }
    // Typing text is not a part of the game: no input method, no on-screen keyboard.
    SDL_StopTextInput();
    return w;
}

// The context goes before its window, and SDL's video stops last because the calls above it need
// it. A hidden cursor is shown again, since its state is SDL's and not the window's.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (!cursorShown_) SDL_ShowCursor(SDL_ENABLE);
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

glm::ivec2 SdlWindow::size() const {
    glm::ivec2 s(0);
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

// Can be larger than size() on a high-density display: 1280x720 window units at a scale of 2 are
// 2560x1440 pixels.
glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 s(0);
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void SdlWindow::resize(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

bool SdlWindow::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test covers both kinds of full
    // screen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void SdlWindow::showCursor(bool visible) {
    // Called every frame; the remembered state saves SDL calls and tells the destructor whether to
    // restore the cursor.
    if (visible == cursorShown_) return;
    cursorShown_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::setRelativeMouse(bool on) {
    return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

// Needs this window's context to be current, or the version reads "?".
std::string SdlWindow::describe() const {
    const glm::ivec2 d = drawableSize();
    return std::string(SDL_GetCurrentVideoDriver()) + " window, " + std::to_string(d.x) + "x" +
           std::to_string(d.y) + " pixels" + (fullscreen() ? " full screen" : " windowed") +
           ", OpenGL " + glString(GL_VERSION) + (vsync_ ? ", vsync on" : ", vsync off");
}

} // namespace hf
