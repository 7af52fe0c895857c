// The desktop's screen capture. A request is kept until the presenter has drawn the next frame,
// which is then saved as the screen shows it; a relative file name goes into the game's data
// directory, created when missing. CapturingPresenter is the presenter that gives it that chance.
#pragma once

#include "platform/app/presenter.h"
#include "platform/core/screen_capture.h"

#include <memory>
#include <optional>

namespace hf {

class PresentedFrameCapture final : public ScreenCapture {
public:
    PresentedFrameCapture(Log& log, std::filesystem::path dataDirectory)
        : log_(log), dataDirectory_(std::move(dataDirectory)) {}

    void capture(const std::filesystem::path& file) override;
    // After `presenter` has drawn a frame: saves it if a capture waits for it.
    void frameDrawn(Presenter& presenter);

private:
    Log& log_;
    std::filesystem::path dataDirectory_;
    std::optional<std::filesystem::path> pending_;
};

class CapturingPresenter final : public Presenter {
public:
    CapturingPresenter(std::unique_ptr<Presenter> inner, PresentedFrameCapture& capture)
        : inner_(std::move(inner)), capture_(capture) {}

    void render(glm::ivec2 drawableSize) override {
        inner_->render(drawableSize);
        capture_.frameDrawn(*inner_);
    }
    bool saveScreenshot(const std::filesystem::path& file, std::string& error) override {
        return inner_->saveScreenshot(file, error);
    }
    void setOverlayLines(std::vector<std::string> lines) override {
        inner_->setOverlayLines(std::move(lines));
    }

private:
    std::unique_ptr<Presenter> inner_;
    PresentedFrameCapture& capture_;
};

} // namespace hf
