// ResolutionScaler: on a camera, renders the scene at a fraction of the screen size and stretches
// the small image over the screen with nearest-texel sampling: the game's coarse, pixelated look,
// and a lower cost on phones. The texture is built once per scene start from the screen size then.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_texture.h"

#include <memory>

namespace hf {

class ResolutionScaler final : public Behaviour {
public:
    // The scaler's texture in the dump: its size, or null before the scene starts.
    class TextureField final : public CustomField {
    public:
        bool load(const nlohmann::json& value,
                  const RefResolver& refs,
                  const std::string& path,
                  std::vector<std::string>& errors) override;
        nlohmann::json dump() const override;

        std::unique_ptr<RenderTexture> texture;
    };

    // Any number a scene gives is kept to 2..16 as it loads (onLoaded).
    FIELDS((float, Scale, 2.0f))

    // The texture size for a screen size and scale: each side divided and taken to the nearest
    // whole number, an exact half to the even neighbour.
    static glm::ivec2 textureSize(glm::ivec2 screen, float scale);

    RenderTexture* renderTexture() const { return texture.texture.get(); }

    void onLoaded() override;
    bool handlesRenderImage() const override { return true; }

protected:
    void start() override;
    void onPreRender() override;
    void onPostRender() override;
    void onRenderImage(RenderTexture& source, RenderTexture* destination) override;

private:
    void CreateTexture();

    NEEDS((Ref<Camera>, cameraComponent, showInDump))
    STATE((TextureField, texture))
};

} // namespace hf
