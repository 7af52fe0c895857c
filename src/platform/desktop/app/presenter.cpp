/*
 * Builds the frame loop's Presenter as a RendererPresenter, which the caller then owns.
 */
#include "platform/app/presenter.h"

#include "platform/desktop/app/detail/renderer_presenter.h"

namespace hf {

std::unique_ptr<Presenter> makePresenter(Engine& engine, const std::filesystem::path& assets) {
    return std::make_unique<RendererPresenter>(engine, assets);
}

} // namespace hf
