// InterfaceDrawer: the scene's interface in screen space, over every camera's image. Canvases
// draw by sortingOrder (lower first); within one, widgets draw depth first in hierarchy order,
// each later one over the ones before — the order in which the widget picker finds the topmost.
// An object draws only when it and its ancestors are active and no canvas on the way is
// disabled; a widget only while it is enabled. Rectangles come from RectTransform::screenRect
// (scaled when the drawable's pixels differ from the engine's screen size).
//
//   Image: its colour (each channel kept within 0..1, so 255 is full white) over its sprite,
//     nine-sliced by the sprite's border; filled "horizontal" (from the left), "vertical" (from
//     the bottom) or "radial" (clockwise from the top) to its fill amount.
//   Text: glyphs of the font library at fontSize × the canvas scale, wrapped in its rectangle and
//     placed by its alignment.
//   Slider: a track across the middle of its rectangle, filled to its value, with a knob there.
#pragma once

#include "platform/desktop/render/detail/flat_batch.h"

#include <string>
#include <vector>

namespace hf {

class FontLibrary;
class GlyphAtlas;
class Image;
class Scene;
class Slider;
class SpriteLibrary;
class Text;
class TextureStore;

class InterfaceDrawer {
public:
    InterfaceDrawer(FlatBatch& batch,
                    TextureStore& textures,
                    FontLibrary& fonts,
                    GlyphAtlas& atlas);

    // Into the bound framebuffer, `viewSize` pixels; `pixelScale` turns the engine's screen
    // pixels into the drawable's.
    void draw(const Scene& scene, glm::ivec2 viewSize, Vec2 pixelScale, SpriteLibrary* sprites);
    // The debug overlay: lines of small white text on a dark band at the top-left.
    void drawLines(const std::vector<std::string>& lines, glm::ivec2 viewSize);

private:
    void image(const Image& image, Rect rect, float canvasScale, SpriteLibrary* sprites);
    void text(const Text& text, Rect rect, float pixelSize);
    void slider(const Slider& slider, Rect rect);
    void glyphs(
        std::string_view utf8, Rect rect, float pixelSize, std::string_view alignment, Color color);

    FlatBatch& batch_;
    TextureStore& textures_;
    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
};

// The pieces of an image filled to `amount` as triangles in screen pixels, texture coordinates
// across the whole rectangle (exposed for tests of the fill shapes).
std::vector<FlatVertex> fillTriangles(
    const Rect& rect, const UvRect& uv, Color color, std::string_view method, float amount);

} // namespace hf
