/*
 * Turns the scene's widgets into triangles for the FlatBatch, back to front. draw() walks each
 * root object with collect(), sorts the widgets found, and passes each with its rectangle in
 * drawable pixels to image(), text() or slider(). Those choose a texture first and add shapes
 * after it, since the batch applies its current texture to what follows. Images that are not
 * nine-sliced go through fillTriangles(), which makes no GL calls. drawLines() is a pass of its
 * own with its own begin() and end(), so it must not run inside another.
 */
#include "platform/desktop/render/detail/interface_drawer.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/desktop/render/detail/texture_store.h"
#include "platform/text/sprite_library.h"
#include "platform/text/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Non-finite values become 0, infinity included; std::clamp alone would let a NaN through.
float clamp01(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }
Color clamped(Color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

Rect scaled(Rect r, Vec2 s) { return {r.x * s.x, r.y * s.y, r.width * s.x, r.height * s.y}; }

// Lives for one draw() only, with pointers borrowed from the scene. sortingOrder comes from the
// nearest canvas, on the object or above it, while canvas is the outermost one, whose scale sizes
// text and borders.
struct Widget {
    int sortingOrder;
    const Component* component;
    const Canvas* canvas;
};

// Appends a parent's widgets before its children's, so children paint over it. An inactive object
// or a disabled canvas ends the walk for its whole subtree; an object without a RectTransform adds
// nothing itself, but its children are still visited.
void collect(const GameObject& object, const Canvas* canvas, std::vector<Widget>& out) {
    if (!object.activeSelf()) return;
    if (const Canvas* own = object.get<Canvas>()) {
        if (!own->enabled()) return;
        canvas = own;
    }
    if (canvas && object.get<RectTransform>()) {
        for (const auto& c : object.components()) {
            if (!c->enabled()) continue;
            if (dynamic_cast<const Image*>(c.get()) || dynamic_cast<const Text*>(c.get()) ||
                dynamic_cast<const Slider*>(c.get()))
                out.push_back({canvas->sortingOrder, c.get(), Canvas::outermostOf(object)});
        }
    }
    for (const Transform* child : object.transform().children())
        collect(child->gameObject(), canvas, out);
}

// Gives p the texture coordinates of its place in r, so a cut-off part shows the matching part of
// the picture: with x 10, width 100 and u from 0 to 1, p.x = 35 gets u = 0.25. A side of length 0
// yields the first coordinate instead of a division by 0.
FlatVertex at(const Rect& r, const UvRect& uv, Color color, Vec2 p) {
    const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {p, {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy}, color};
}

void quadTriangles(const Rect& part,
                   const Rect& whole,
                   const UvRect& uv,
                   Color color,
                   std::vector<FlatVertex>& out) {
    const FlatVertex a = at(whole, uv, color, {part.x, part.y});
    const FlatVertex b = at(whole, uv, color, {part.x + part.width, part.y});
    const FlatVertex c = at(whole, uv, color, {part.x + part.width, part.y + part.height});
    const FlatVertex d = at(whole, uv, color, {part.x, part.y + part.height});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the rectangle's centre at `angle` (clockwise from straight up) leaves it.
Vec2 edgePoint(const Rect& r, float angle) {
    const Vec2 c = r.center();
    const Vec2 d{std::sin(angle), -std::cos(angle)};
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The direction has length 1, so at least one test below lowers t, and the nearer side wins.
    // For a 200 × 100 rectangle at 45° the limits are 141.4 and 70.7, so the ray leaves through
    // the top edge, 50 right of the centre.
    float t = 1e30f;
    if (std::abs(d.x) > 1e-6f) t = std::min(t, hx / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, hy / std::abs(d.y));
    return c + d * t;
}

} // namespace

std::vector<FlatVertex> fillTriangles(
    const Rect& rect, const UvRect& uv, Color color, std::string_view method, float amount) {
    std::vector<FlatVertex> out;
    amount = clamp01(amount);
    if (amount <= 0.0f || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return out;
    if (method == "horizontal") {
        quadTriangles({rect.x, rect.y, rect.width * amount, rect.height}, rect, uv, color, out);
    } else if (method == "vertical") {
        // y grows downwards, so filling from the bottom moves the top edge: y 10, height 100 and
        // amount 0.3 give h = 30, starting at y = 80.
        const float h = rect.height * amount;
        quadTriangles({rect.x, rect.y + rect.height - h, rect.width, h}, rect, uv, color, out);
    } else if (method == "radial" && amount < 1.0f) {
        // A fan from the centre, clockwise from the top; the corners are steps of their own so
        // that every piece lies along one edge.
        const float end = amount * 2.0f * kPi;
        std::vector<float> angles;
        for (int i = 0; i <= 48; ++i) angles.push_back(end * float(i) / 48.0f);
        // For 200 × 100 this is 1.107 (63.4°). At amount 0.25 end is 1.571, so only this corner
        // joins the 49 even steps; without it, the triangle spanning the corner would cut it off.
        const float cx = std::atan2(rect.width, rect.height); // the top-right corner
        for (float corner : {cx, kPi - cx, kPi + cx, 2.0f * kPi - cx})
            if (corner < end) angles.push_back(corner);
        std::sort(angles.begin(), angles.end());
        const FlatVertex center = at(rect, uv, color, rect.center());
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            // A corner can coincide with an even step, which would give an empty triangle.
            if (angles[i + 1] - angles[i] <= 0.0f) continue;
            out.push_back(center);
            out.push_back(at(rect, uv, color, edgePoint(rect, angles[i])));
            out.push_back(at(rect, uv, color, edgePoint(rect, angles[i + 1])));
        }
    } else {
        // Also reached by a full radial fill and by unknown method names, which cover the whole
        // rectangle at any amount above 0.
        quadTriangles(rect, rect, uv, color, out);
    }
    return out;
}

InterfaceDrawer::InterfaceDrawer(FlatBatch& batch,
                                 TextureStore& textures,
                                 FontLibrary& fonts,
                                 GlyphAtlas& atlas)
    : batch_(batch), textures_(textures), fonts_(fonts), atlas_(atlas) {}

void InterfaceDrawer::draw(const Scene& scene,
                           glm::ivec2 viewSize,
                           Vec2 pixelScale,
                           SpriteLibrary* sprites) {
    std::vector<Widget> widgets;
    for (const auto& object : scene.objects())
        if (!object->transform().parent()) collect(*object, nullptr, widgets);
    if (widgets.empty()) return;
    // The sort must be stable: widgets with equal sortingOrder have to keep the hierarchy order
    // collect() gave them.
    std::stable_sort(widgets.begin(), widgets.end(), [](const Widget& a, const Widget& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    batch_.begin(viewSize);
    for (const Widget& w : widgets) {
        // Not null, because collect() takes only widgets whose object has a RectTransform.
        const auto* rt = w.component->gameObject().get<RectTransform>();
        const Rect rect = scaled(rt->screenRect(), pixelScale);
        // Text and borders use one scale for both directions, taken from the height: canvas scale
        // 2 and pixelScale.y 1.5 turn font size 10 into 30 pixels.
        const float canvasScale = (w.canvas ? w.canvas->scale() : 1.0f) * pixelScale.y;
        if (auto* i = dynamic_cast<const Image*>(w.component))
            image(*i, rect, canvasScale, sprites);
        else if (auto* t = dynamic_cast<const Text*>(w.component))
            text(*t, rect, t->fontSize * canvasScale);
        else if (auto* s = dynamic_cast<const Slider*>(w.component))
            slider(*s, rect);
    }
    batch_.end();
}

void InterfaceDrawer::image(const Image& image,
                            Rect rect,
                            float canvasScale,
                            SpriteLibrary* sprites) {
    const Color color = clamped(image.color);
    if (color.a <= 0.0f) return;
    const SpriteImage* sprite =
        sprites && !image.sprite.empty() ? sprites->find(image.sprite) : nullptr;
    batch_.setTexture(sprite ? textures_.sprite(*sprite) : textures_.white(),
                      textures_.clampSampler());
    const UvRect whole;
    // Only an unfilled image is sliced; a filled one stretches its sprite as a whole, border or
    // not.
    const bool sliced =
        sprite && image.fillMethod == "none" &&
        std::any_of(sprite->border.begin(), sprite->border.end(), [](int b) { return b > 0; });
    if (!sliced) {
        const auto triangles =
            fillTriangles(rect, whole, color, image.fillMethod,
                          image.fillMethod == "none" ? 1.0f : image.fillAmount());
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            batch_.triangle(triangles[i], triangles[i + 1], triangles[i + 2]);
        return;
    }
    // Nine slices: the border keeps its size (a sprite pixel per canvas unit), the middle
    // stretches; borders larger than the rectangle shrink to fit.
    const auto& b = sprite->border; // left, top, right, bottom
    float left = float(b[0]) * canvasScale, right = float(b[2]) * canvasScale;
    float top = float(b[1]) * canvasScale, bottom = float(b[3]) * canvasScale;
    // With 40 + 40 in a width of 60, k is 0.75 and both become 30, leaving no middle. The texture
    // coordinates below still take the full border, so it is squeezed rather than cropped.
    if (left + right > rect.width && left + right > 0.0f) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.height && top + bottom > 0.0f) {
        const float k = rect.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    const float us[4] = {0.0f, float(b[0]) / float(sprite->width),
                         1.0f - float(b[2]) / float(sprite->width), 1.0f};
    const float vs[4] = {0.0f, float(b[1]) / float(sprite->height),
                         1.0f - float(b[3]) / float(sprite->height), 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
            batch_.quad(piece, {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
        }
}

void InterfaceDrawer::text(const Text& text, Rect rect, float pixelSize) {
    glyphs(text.text, rect, pixelSize, text.alignment, clamped(text.color));
}

void InterfaceDrawer::glyphs(
    std::string_view utf8, Rect rect, float pixelSize, std::string_view alignment, Color color) {
    if (utf8.empty() || color.a <= 0.0f) return;
    // Layout is finished before the first atlasPage() call, so a page's texture is fetched after
    // anything the layout put on that page.
    const TextLayout layout = layoutText(fonts_, atlas_, utf8, pixelSize, rect, alignment, true);
    for (const GlyphQuad& q : layout.quads) {
        batch_.setTexture(textures_.atlasPage(atlas_, q.page), textures_.clampSampler(), true);
        batch_.quad(q.rect, {q.u0, q.v0, q.u1, q.v1}, color);
    }
}

void InterfaceDrawer::slider(const Slider& slider, Rect rect) {
    const float span = slider.maxValue - slider.minValue;
    // A reversed range works too: minimum 10, maximum 0 and value 2.5 give -7.5 / -10 = 0.75.
    // Equal ends give 0.
    const float t = span != 0.0f ? clamp01((slider.value() - slider.minValue) / span) : 0.0f;
    const float trackHeight = std::max(rect.height / 3.0f, 1.0f);
    const Rect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width, trackHeight};
    batch_.setTexture(textures_.white(), textures_.clampSampler());
    batch_.quad(track, {}, {1, 1, 1, 0.25f});
    batch_.quad({track.x, track.y, track.width * t, track.height}, {}, {1, 1, 1, 0.7f});
    const float knob = rect.height;
    // The knob is a square centred on the value, so at either end half of it reaches past the
    // rectangle.
    batch_.quad({rect.x + rect.width * t - knob * 0.5f, rect.y, knob, knob}, {}, {1, 1, 1, 1});
}

void InterfaceDrawer::drawLines(const std::vector<std::string>& lines, glm::ivec2 viewSize) {
    if (lines.empty()) return;
    constexpr float kSize = 16.0f, kLine = 20.0f, kMargin = 6.0f;
    float width = 0.0f;
    std::vector<TextLayout> layouts;
    // All lines are laid out first, because the band goes beneath the text yet needs the widest
    // line's width. Two lines, the wider 100 pixels, give a band of 112 × 52.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Rect box{kMargin, kMargin + kLine * float(i), float(viewSize.x), kLine};
        layouts.push_back(layoutText(fonts_, atlas_, lines[i], kSize, box, "upperLeft", false));
        width = std::max(width, layouts.back().size.x);
    }
    batch_.begin(viewSize);
    batch_.setTexture(textures_.white(), textures_.clampSampler());
    batch_.quad({0, 0, width + 2 * kMargin, kLine * float(lines.size()) + 2 * kMargin}, {},
                {0, 0, 0, 0.6f});
    for (const TextLayout& layout : layouts)
        for (const GlyphQuad& q : layout.quads) {
            batch_.setTexture(textures_.atlasPage(atlas_, q.page), textures_.clampSampler(), true);
            batch_.quad(q.rect, {q.u0, q.v0, q.u1, q.v1}, {1, 1, 1, 1});
        }
    batch_.end();
}

} // namespace hf
