/*
 * Handles screenshot requests by passing them to the engine's capture service, or by logging the
 * file as not saved when no service is set.
 */
#include "platform/core/screen_capture.h"

namespace hf {

void NullScreenCapture::capture(const std::filesystem::path& file) {
    log_.write("SCREENSHOT: no screen to capture in this run; " + file.string() + " not saved");
}

void captureScreen(Engine& engine, const std::filesystem::path& file) {
    if (auto* service = engine.service<ScreenCapture>()) {
        service->capture(file);
        return;
    }
    NullScreenCapture(engine.log()).capture(file);
}

} // namespace hf
