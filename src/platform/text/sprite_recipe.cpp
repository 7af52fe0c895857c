/*
 * Checks a JSON sprite description and turns it into a SpriteRecipe for the painter.
 * readSpriteRecipe() reads the top-level keys and passes each list entry to SpriteReader::shape(),
 * which handles the keys of each kind and leaves noise layers to noise(). Most errors are noted
 * and reading goes on, so one run can report several mistakes; the recipe is refused near the end
 * if failed() says so. Only then is the painting cost checked, since that estimate needs values
 * already known to be in range.
 */
#include "platform/text/sprite_recipe.h"

#include "platform/core/json_file.h"
#include "platform/core/recipe_reader.h"
#include "platform/text/sprite_painter.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string_view>

namespace hf {

namespace {

using nlohmann::json;

constexpr int kMaxSide = 2048;
// Shapes may lie partly or wholly off the picture, so coordinates reach 8192 in both directions,
// four times the largest side.
constexpr float kMaxCoordinate = 4 * kMaxSide;
constexpr float kMaxNoiseCells = 256;
constexpr int kMaxOctaves = 6;
constexpr int kMaxSeed = 1'000'000; // exact as a float

std::string numberText(float v) {
    char buffer[32];
    // The %g format drops trailing zeros, so limits read as 0.01 or 2048 in messages; it keeps six
    // significant digits, and a million becomes 1e+06.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string rangeWording(float min, float max) {
    return "must be within " + numberText(min) + ".." + numberText(max);
}

// A sprite recipe's own parts, read with the checks every recipe shares.
class SpriteReader : public RecipeReader {
public:
    SpriteReader(const std::string& file, std::vector<std::string>& errors)
        : RecipeReader(file, errors, rangeWording) {}

    Vec2 point(const json& v, const std::string& path) {
        // The result is indexed without a size check, here and at the other calls, so numbers()
        // has to return the requested count even after reporting an error.
        auto n = numbers(v, path, 2, -kMaxCoordinate, kMaxCoordinate, "a point [x, y]");
        return {n[0], n[1]};
    }

    std::optional<Color> color(const json& object, const std::string& path, const char* key) {
        auto it = object.find(key);
        // A missing colour is not an error here, because it is optional for the background and for
        // either part of a shape. The callers that need one report it themselves.
        if (it == object.end()) return std::nullopt;
        const std::string at = path + "/" + key;
        // The size is settled before any element is indexed. With three numbers, alpha keeps the
        // default from Color.
        if (!it->is_array() || (it->size() != 3 && it->size() != 4)) {
            error(at, "expected a colour [r, g, b] or [r, g, b, a], got " + shortDump(*it));
            return std::nullopt;
        }
        Color c;
        c.r = numberAt((*it)[0], at + "/0", 0, 1);
        c.g = numberAt((*it)[1], at + "/1", 0, 1);
        c.b = numberAt((*it)[2], at + "/2", 0, 1);
        if (it->size() == 4) c.a = numberAt((*it)[3], at + "/3", 0, 1);
        return c;
    }

    // Gives nothing only when the kind cannot be determined: not an object, no "shape" key, or an
    // unknown name. A bad field is reported but the partly filled shape is still returned, so the
    // caller must check failed() before using the recipe.
    std::optional<SpriteShape>
    shape(const json& v, const std::string& path, float defaultSoftness) {
        if (!v.is_object()) {
            error(path, "expected an object, got " + shortDump(v));
            return std::nullopt;
        }
        const json* kind = required(v, path, "shape");
        if (!kind) return std::nullopt;
        SpriteShape s;
        // The keys that only this kind accepts. The views point at string literals, so they
        // outlive the list.
        std::vector<std::string_view> own;
        if (*kind == "circle") {
            s.kind = SpriteShape::Kind::Circle;
            own = {"center", "radius"};
        } else if (*kind == "ring") {
            s.kind = SpriteShape::Kind::Ring;
            own = {"center", "radius", "width"};
        } else if (*kind == "roundedRect") {
            s.kind = SpriteShape::Kind::RoundedRect;
            own = {"rect", "radius"};
        } else if (*kind == "stroke") {
            s.kind = SpriteShape::Kind::Stroke;
            own = {"points", "width", "closed"};
        } else if (*kind == "noise") {
            // Noise leaves early because it has its own key list; outline and softness are not
            // accepted there.
            return noise(v, path);
        } else {
            error(path + "/shape", "unknown shape " + shortDump(*kind) +
                                       " (expected \"circle\", \"ring\", \"roundedRect\", "
                                       "\"stroke\" or \"noise\")");
            return std::nullopt;
        }
        for (const auto& [key, value] : v.items()) {
            bool known = key == "shape" || key == "color" || key == "outline" ||
                         key == "outlineWidth" || key == "softness";
            // A key that belongs to another kind is reported too, such as "radius" on a stroke,
            // instead of being silently ignored.
            for (auto a : own) known = known || a == key;
            if (!known) error(path + "/" + key, "unknown key \"" + key + "\" for this shape");
        }

        switch (s.kind) {
        case SpriteShape::Kind::Circle:
        case SpriteShape::Kind::Ring:
            if (const json* c = required(v, path, "center")) s.center = point(*c, path + "/center");
            s.radius = requiredNumber(v, path, "radius", 0, kMaxCoordinate);
            if (s.kind == SpriteShape::Kind::Ring)
                s.width = requiredNumber(v, path, "width", 0.01f, kMaxCoordinate);
            break;
        case SpriteShape::Kind::RoundedRect:
            if (const json* r = required(v, path, "rect")) {
                // All four numbers share one range that allows negatives, since x and y may lie
                // off the picture; the sign of width and height therefore needs its own test.
                auto n = numbers(*r, path + "/rect", 4, -kMaxCoordinate, kMaxCoordinate,
                                 "a rectangle [x, y, width, height]");
                s.rect = {n[0], n[1], n[2], n[3]};
                if (s.rect.width < 0 || s.rect.height < 0)
                    error(path + "/rect", "width and height must not be negative");
            }
            // Unlike for circles and rings the radius is optional, and 0 gives square corners. One
            // too large for the rectangle is accepted, as the painter caps it.
            s.radius = number(v, path, "radius", 0, kMaxCoordinate, 0);
            break;
        // noise() has already returned for this kind; the case only keeps the switch complete.
        case SpriteShape::Kind::Noise:
            break;
        case SpriteShape::Kind::Stroke:
            if (const json* p = required(v, path, "points")) {
                // An empty list is refused, but a single point is allowed and paints as a dot.
                if (!p->is_array() || p->empty()) {
                    error(path + "/points",
                          "expected a list of points [[x, y], ...], got " + shortDump(*p));
                } else {
                    for (std::size_t i = 0; i < p->size(); ++i)
                        s.points.push_back(point((*p)[i], path + "/points/" + std::to_string(i)));
                }
            }
            s.width = requiredNumber(v, path, "width", 0.01f, kMaxCoordinate);
            if (auto it = v.find("closed"); it != v.end()) {
                if (it->is_boolean())
                    s.closed = it->get<bool>();
                else
                    error(path + "/closed", "expected true or false, got " + shortDump(*it));
            }
            break;
        }
        s.fill = color(v, path, "color");
        s.outline = color(v, path, "outline");
        s.outlineWidth = number(v, path, "outlineWidth", 0.01f, kMaxCoordinate, 1);
        // A shape's own softness overrides the recipe's. The minimum must stay above zero because
        // the painter divides by this value.
        s.softness = number(v, path, "softness", 0.01f, kMaxSide, defaultSoftness);
        // This tests for the key, not the parsed colour, so a malformed colour is reported once
        // and not also as missing.
        if (!v.contains("color") && !v.contains("outline"))
            error(path, "a shape needs a \"color\", an \"outline\" or both");
        return s;
    }

private:
    // A whole number in [min, max], `fallback` when the key is absent.
    int optionalInteger(const json& object,
                        const std::string& path,
                        const char* key,
                        int min,
                        int max,
                        int fallback) {
        return object.contains(key) ? integer(object, path, key, min, max) : fallback;
    }

    std::optional<SpriteShape> noise(const json& v, const std::string& path) {
        onlyKeys(v, path, {"shape", "cells", "octaves", "seed", "amount", "range", "color"});
        SpriteShape s;
        s.kind = SpriteShape::Kind::Noise;
        if (const json* c = required(v, path, "cells")) {
            const std::string at = path + "/cells";
            auto n = numbers(*c, at, 2, 1, kMaxNoiseCells, "cells [across, down]");
            // numbers() also takes fractions, so whole numbers are tested separately; without this
            // 4.5 would be cut to 4 by the cast below. JSON's 4.0 is refused as well, because it
            // is stored as a floating-point value. The size test keeps both index accesses in
            // bounds.
            if (c->is_array() && c->size() == 2 &&
                !((*c)[0].is_number_integer() && (*c)[1].is_number_integer()))
                error(at, "cells must be whole numbers, got " + shortDump(*c));
            s.cells = {static_cast<int>(n[0]), static_cast<int>(n[1])};
        }
        s.octaves = optionalInteger(v, path, "octaves", 1, kMaxOctaves, 1);
        s.seed = static_cast<std::uint32_t>(optionalInteger(v, path, "seed", 0, kMaxSeed, 0));
        s.amount = number(v, path, "amount", 0, 1, 1);
        if (auto it = v.find("range"); it != v.end()) {
            auto n = numbers(*it, path + "/range", 2, 0, 1, "a range [low, high]");
            // Equal ends such as [0.5, 0.5] are refused too, since the painter divides by the
            // distance between them.
            if (!(n[0] < n[1])) error(path + "/range", "low must be below high");
            s.range = {n[0], n[1]};
        }
        s.fill = color(v, path, "color");
        if (!v.contains("color")) error(path, "a noise layer needs a \"color\"");
        return s;
    }
};

} // namespace

std::optional<SpriteRecipe>
readSpriteRecipe(const json& recipe, const std::string& file, std::vector<std::string>& errors) {
    SpriteReader r(file, errors);
    if (!recipe.is_object()) {
        r.error("", "expected an object, got " + shortDump(recipe));
        return std::nullopt;
    }
    r.onlyKeys(recipe, "",
               {"width", "height", "softness", "background", "border", "tile", "shapes"});
    SpriteRecipe out;
    out.width = r.integer(recipe, "", "width", 1, kMaxSide);
    out.height = r.integer(recipe, "", "height", 1, kMaxSide);
    // This value becomes the default for every shape that does not set its own.
    const float softness = r.number(recipe, "", "softness", 0.01f, kMaxSide, 1);
    if (auto background = r.color(recipe, "", "background")) out.background = *background;

    if (auto it = recipe.find("border"); it != recipe.end()) {
        auto n = r.numbers(*it, "/border", 4, 0, kMaxSide, "[left, top, right, bottom]");
        for (std::size_t i = 0; i < 4; ++i) out.border[i] = static_cast<int>(n[i]);
        // Opposite borders may meet but not overlap: on a sprite 32 wide, 16 and 16 pass, while 16
        // and 17 fail.
        if (out.border[0] + out.border[2] > out.width || out.border[1] + out.border[3] > out.height)
            r.error("/border", "the border is wider than the sprite");
    }

    if (auto it = recipe.find("tile"); it != recipe.end()) {
        if (it->is_boolean())
            out.tile = it->get<bool>();
        else
            r.error("/tile", "expected true or false, got " + shortDump(*it));
    }

    if (const json* shapes = r.required(recipe, "", "shapes")) {
        if (!shapes->is_array()) {
            r.error("/shapes", "expected a list of shapes, got " + shortDump(*shapes));
        } else {
            // The index goes into the path, so a bad radius in the third shape is reported at
            // /shapes/2/radius. A shape that cannot be read does not stop the ones after it.
            for (std::size_t i = 0; i < shapes->size(); ++i)
                if (auto s = r.shape((*shapes)[i], "/shapes/" + std::to_string(i), softness))
                    out.shapes.push_back(std::move(*s));
        }
    }
    // This has to come before paintSteps(), because after an error the fields may hold fallback
    // values that mean nothing as a size or position.
    if (r.failed()) return std::nullopt;
    // Each value can be in range and the total still be large: one noise layer with 6 octaves on a
    // 2048 by 2048 picture already counts about 25 million steps, and the number of shapes has no
    // limit of its own.
    if (const double steps = paintSteps(out); steps > kMaxPaintSteps) {
        r.error("", "painting it would take " +
                        std::to_string(static_cast<long long>(steps / 1e6)) +
                        " million pixel steps, more than " +
                        std::to_string(static_cast<long long>(kMaxPaintSteps / 1e6)) +
                        ": use fewer, smaller shapes or a smaller picture");
        return std::nullopt;
    }
    return out;
}

} // namespace hf
