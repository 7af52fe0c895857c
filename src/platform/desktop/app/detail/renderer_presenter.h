// RendererPresenter: the game's renderer as the frame loop's presenter.
#pragma once

#include "platform/app/presenter.h"
#include "platform/desktop/render/renderer.h"

namespace hf {

class RendererPresenter final : public Presenter {
public:
    // Needs a current OpenGL 3.3 core context.
    RendererPresenter(Engine& engine, const std::filesystem::path& assets)
        : renderer_(engine, assets) {}

    void render(glm::ivec2 drawableSize) override { renderer_.render(drawableSize); }
    bool saveScreenshot(const std::filesystem::path& file, std::string& error) override {
        return renderer_.saveScreenshot(file, error);
    }
    void setOverlayLines(std::vector<std::string> lines) override {
        renderer_.setOverlayLines(std::move(lines));
    }

private:
    Renderer renderer_;
};

} // namespace hf
