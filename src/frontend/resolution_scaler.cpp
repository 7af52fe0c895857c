/*
 * Keeps a camera drawing into a small texture that this component owns. onLoaded() bounds Scale
 * before start() sizes the texture from it; the render callbacks then attach the texture, detach
 * it and copy the image out.
 */
#include "frontend/resolution_scaler.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/graphics_device.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace hf {

bool ResolutionScaler::TextureField::load(const nlohmann::json&,
                                          const RefResolver&,
                                          const std::string& path,
                                          std::vector<std::string>& errors) {
    // The field is runtime state, so any value a scene gives for it is refused with an error.
    errors.push_back(path + ": the texture is made when the scene starts");
    return false;
}

nlohmann::json ResolutionScaler::TextureField::dump() const {
    if (!texture) return nullptr;
    return {{"width", texture->width()},
            {"height", texture->height()},
            {"depthBits", texture->depthBits()},
            {"antiAliasing", texture->antiAliasing},
            {"filterMode", texture->filterMode == FilterMode::Point ? "point" : "bilinear"}};
}

// At scale 16, 1080 pixels give 67.5 and become 68, while 1000 give 62.5 and become 62.
glm::ivec2 ResolutionScaler::textureSize(glm::ivec2 screen, float scale) {
    // nearbyint rounds halves to even in the default rounding mode.
    auto side = [scale](int pixels) {
        return static_cast<int>(std::nearbyint(static_cast<double>(pixels) / scale));
    };
    return {side(screen.x), side(screen.y)};
}

// clamp() would let NaN through, since comparisons with it are false, so NaN becomes 2 first; 1
// also becomes 2, and 20 becomes 16.
void ResolutionScaler::onLoaded() {
    // The scenes may set 2 to 16.
    Scale = std::clamp(std::isnan(Scale) ? 2.0f : Scale, 2.0f, 16.0f);
}

void ResolutionScaler::start() { CreateTexture(); }

void ResolutionScaler::CreateTexture() {
    const glm::ivec2 size = textureSize(engine().screenSize(), Scale);
    texture.texture = std::make_unique<RenderTexture>(size.x, size.y, 24);
    texture.texture->antiAliasing = 1;
    texture.texture->create();
}

// The camera gets a raw pointer; ownership stays with the field.
void ResolutionScaler::onPreRender() { cameraComponent->setTargetTexture(texture.texture.get()); }

void ResolutionScaler::onPostRender() { cameraComponent->setTargetTexture(nullptr); }

void ResolutionScaler::onRenderImage(RenderTexture& source, RenderTexture* destination) {
    // Set before the blit, so enlarged texels stay hard-edged blocks instead of blending.
    source.filterMode = FilterMode::Point;
    graphicsDevice(engine()).blit(source, destination);
}

} // namespace hf
