// Presenter: what draws a windowed run's frames into the current OpenGL context, as the frame
// loop sees it: the game's renderer (desktop/app/detail/renderer_presenter.h), or a stand-in in
// tests of the loop.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hf {

class Engine;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Draws the active scene into a drawable of that size (cameras, then the interface).
    virtual void render(glm::ivec2 drawableSize) = 0;
    // The last frame drawn as a PNG; false with the reason in `error`.
    virtual bool saveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
    // The debug overlay's text, one entry a line; empty hides it.
    virtual void setOverlayLines(std::vector<std::string> lines) = 0;
};

// The game's presenter for `engine`, with the assets it draws from; needs a current context.
std::unique_ptr<Presenter> makePresenter(Engine& engine, const std::filesystem::path& assets);

} // namespace hf
