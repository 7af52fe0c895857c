/*
 * Holds one screenshot request until a frame has been drawn, then saves that frame and logs how it
 * went. A later request replaces one still waiting.
 */
#include "platform/app/presented_frame_capture.h"

#include <system_error>

namespace hf {

namespace fs = std::filesystem;

void PresentedFrameCapture::capture(const fs::path& file) {
    if (file.is_absolute()) {
        pending_ = file;
        return;
    }
    if (dataDirectory_.empty()) {
        log_.write("SCREENSHOT: no data directory (neither XDG_DATA_HOME nor HOME is set); " +
                   file.string() + " not saved");
        return;
    }
    pending_ = dataDirectory_ / file;
}

void PresentedFrameCapture::frameDrawn(Presenter& presenter) {
    if (!pending_) return;
    // Taken out and cleared before the save, so a failure is logged once and not tried again after
    // every frame.
    const fs::path file = std::move(*pending_);
    pending_.reset();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        log_.write("SCREENSHOT: cannot make " + file.parent_path().string() + " (" + ec.message() +
                   "); " + file.string() + " not saved");
        return;
    }
    std::string error;
    if (!presenter.saveScreenshot(file, error)) {
        log_.write("SCREENSHOT: could not save " + file.string() + " (" + error + ")");
        return;
    }
    log_.write("SCREENSHOT: saved " + file.string());
}

} // namespace hf
