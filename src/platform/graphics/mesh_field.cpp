/*
 * Turns a JSON mesh description into a built Mesh plus a JSON summary of what was built.
 * meshFromJson finds the single shape key, passes its settings through the Reader checks to the
 * matching builder, then applies faceColors, color and center in that order. A failed check
 * appends to the caller's error list and ends in a null mesh. MeshField::load wraps this and swaps
 * in the new mesh and summary only on success, so a bad value leaves the previous pair in place.
 */
#include "platform/graphics/detail/mesh_field.h"

#include "platform/core/json_file.h"
#include "platform/graphics/mesh_builder.h"

#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace hf {

namespace {

using nlohmann::json;

// meshFromJson accepts exactly one of these keys. Box, plane and terrain have branches of their
// own; any other name goes to roundShape, which builds a sphere for a name it does not test for,
// so a name added here needs a branch as well.
const std::set<std::string> kShapes = {"box",    "plane",   "cylinder", "cone",
                                       "sphere", "capsule", "terrain"};
// These may accompany the shape; a key found in neither set is refused.
const std::set<std::string> kExtras = {"color", "faceColors", "center"};
constexpr int kDefaultSegments = 16;

// Readers append "path: reason" and return nullopt on malformed input.
class Reader {
public:
    // Keeps a reference, so the error list must outlive the Reader.
    explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

    // The constant false lets a bool check report and return in one statement, as keys does.
    bool fail(const std::string& path, const std::string& why) {
        errors_.push_back(path + ": " + why);
        return false;
    }

    std::optional<float> positive(const json& v, const std::string& path) {
        if (isFiniteFloat(v) && v.get<double>() > 0.0) return v.get<float>();
        fail(path, "expected a positive number, got " + shortDump(v));
        return std::nullopt;
    }

    // The loop tests ok first, so v is indexed only once it is known to be an array of N elements;
    // nlohmann's const indexing throws on other types. positiveOnly refuses zero as well as
    // negatives, and one bad element fails the whole array with a single error.
    template <std::size_t N>
    std::optional<std::array<float, N>>
    numbers(const json& v, const std::string& path, bool positiveOnly, const char* what) {
        std::array<float, N> out{};
        bool ok = v.is_array() && v.size() == N;
        for (std::size_t i = 0; ok && i < N; ++i) {
            ok = isFiniteFloat(v[i]) && (!positiveOnly || v[i].get<double>() > 0.0);
            if (ok) out[i] = v[i].get<float>();
        }
        if (ok) return out;
        fail(path, std::string("expected ") + what + ", got " + shortDump(v));
        return std::nullopt;
    }

    // A missing alpha stays at 1, so [0.2, 0.4, 0.6] is opaque. Components must be finite but are
    // not held to a range: values below 0 or above 1 pass through.
    std::optional<Color> color(const json& v, const std::string& path) {
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        float f[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; ok && i < v.size(); ++i) {
            ok = isFiniteFloat(v[i]);
            if (ok) f[i] = v[i].get<float>();
        }
        if (ok) return Color{f[0], f[1], f[2], f[3]};
        fail(path, "expected a colour [r, g, b] or [r, g, b, a], got " + shortDump(v));
        return std::nullopt;
    }

    // Absence gives the default, but a key that is present must hold a JSON integer: 16 passes,
    // while 16.0 is stored as a float and refused, as are 2 and 129.
    std::optional<int> segments(const json& settings, const std::string& path) {
        if (!settings.contains("segments")) return kDefaultSegments;
        const json& v = settings["segments"];
        if (v.is_number_integer() && v.get<long long>() >= 3 && v.get<long long>() <= 128)
            return static_cast<int>(v.get<long long>());
        fail(path + "/segments", "expected a whole number from 3 to 128, got " + shortDump(v));
        return std::nullopt;
    }

    // Only the listed keys, each of `required` present.
    bool keys(const json& settings,
              const std::string& path,
              const std::set<std::string>& allowed,
              const std::set<std::string>& required,
              const char* form) {
        // This has to pass before a caller indexes settings, because operator[] on a const json
        // object is undefined for a missing key. It stops at the first problem, so an unknown key
        // is reported ahead of a missing one.
        if (!settings.is_object()) return fail(path, std::string("expected ") + form);
        for (const auto& [key, value] : settings.items())
            if (!allowed.count(key)) return fail(path + "/" + key, "unknown key \"" + key + "\"");
        for (const std::string& key : required)
            if (!settings.contains(key))
                return fail(path, "missing \"" + key + "\": expected " + form);
        return true;
    }

private:
    std::vector<std::string>& errors_;
};

// Returns json rather than a float, so a braced list of results builds a JSON array for the
// summary.
struct Round {
    json operator()(float v) const { return roundForDump(v); }
};

// Builds the shapes that have a radius. `described` is filled before the capsule's height check,
// so it counts only when a mesh is returned.
std::unique_ptr<Mesh> roundShape(Reader& in,
                                 const std::string& shape,
                                 const json& settings,
                                 const std::string& path,
                                 json& described) {
    const bool hasHeight = shape != "sphere";
    const char* form = hasHeight ? "{\"radius\": r, \"height\": h, \"segments\": n}"
                                 : "{\"radius\": r, \"segments\": n}";
    std::set<std::string> allowed = {"radius", "segments"};
    std::set<std::string> required = {"radius"};
    if (hasHeight) {
        allowed.insert("height");
        required.insert("height");
    }
    if (!in.keys(settings, path, allowed, required, form)) return nullptr;
    auto radius = in.positive(settings["radius"], path + "/radius");
    // A sphere has no height; a present 0 stands in for it and lets it pass the combined test
    // below.
    std::optional<float> height = 0.0f;
    if (hasHeight) height = in.positive(settings["height"], path + "/height");
    auto segments = in.segments(settings, path);
    // Tested together after all the reads, so a bad radius, height and segment count are reported
    // in one go.
    if (!radius || !height || !segments) return nullptr;
    // The segment count is written even when it was defaulted: a sphere given only {"radius": 1}
    // is summarised with segments 16.
    described = {{"radius", Round{}(*radius)}, {"segments", *segments}};
    if (hasHeight) described["height"] = Round{}(*height);
    if (shape == "cylinder") return makeCylinder(*radius, *height, *segments);
    if (shape == "cone") return makeCone(*radius, *height, *segments);
    if (shape == "capsule") {
        // Two caps of radius 0.5 already take up 1.0, so a height of 1.0 passes and 0.9 is
        // refused.
        if (*height < 2.0f * *radius) {
            in.fail(path + "/height", "a capsule's height must be at least twice its radius");
            return nullptr;
        }
        return makeCapsule(*radius, *height, *segments);
    }
    return makeSphere(*radius, *segments);
}

std::unique_ptr<Mesh>
terrain(Reader& in, const json& settings, const std::string& path, json& described) {
    const char* form = "{\"size\": [width, depth], \"rows\": [[h, ...], ...]}";
    if (!in.keys(settings, path, {"size", "rows"}, {"size", "rows"}, form)) return nullptr;
    auto size = in.numbers<2>(settings["size"], path + "/size", true,
                              "two positive numbers [width, depth]");
    if (!size) return nullptr;
    const json& rows = settings["rows"];
    if (!rows.is_array() || rows.size() < 2) {
        in.fail(path + "/rows", "expected at least 2 rows of heights");
        return nullptr;
    }
    // A first row that is not an array counts as 0 columns and fails the same test as one that is
    // too short.
    const std::size_t columns = rows[0].is_array() ? rows[0].size() : 0;
    if (columns < 2) {
        in.fail(path + "/rows/0", "expected at least 2 heights");
        return nullptr;
    }
    // Filled row by row: with 3 columns, the height at row 1, column 2 lands at index 1 × 3 + 2 =
    // 5. The length check on each row keeps that indexing valid. Heights may be zero or negative.
    std::vector<float> heights;
    heights.reserve(rows.size() * columns);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string rowPath = path + "/rows/" + std::to_string(r);
        if (!rows[r].is_array() || rows[r].size() != columns) {
            in.fail(rowPath,
                    "expected " + std::to_string(columns) + " heights, as many as the first row");
            return nullptr;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            const json& h = rows[r][c];
            if (!isFiniteFloat(h)) {
                in.fail(rowPath + "/" + std::to_string(c), "expected a number");
                return nullptr;
            }
            heights.push_back(h.get<float>());
        }
    }
    // Only the row and column counts are recorded, not the heights, so this is a summary and not a
    // form the checks above would accept as input.
    described = {{"size", {Round{}((*size)[0]), Round{}((*size)[1])}},
                 {"rows", rows.size()},
                 {"columns", columns}};
    return makeTerrain({(*size)[0], (*size)[1]}, int(rows.size()), int(columns), heights);
}

} // namespace

std::unique_ptr<Mesh> meshFromJson(const json& value,
                                   const std::string& path,
                                   std::vector<std::string>& errors,
                                   json* description) {
    Reader in(errors);
    const char* form = "a mesh such as {\"box\": [x, y, z]} or {\"sphere\": {\"radius\": r}}";
    if (!value.is_object()) {
        in.fail(path, std::string("expected ") + form + " or null, got " + shortDump(value));
        return nullptr;
    }
    std::string shape;
    // Settles the shape before any settings are read. nlohmann's json iterates keys in sorted
    // order, so with both "sphere" and "box" given, box is taken first and the error points at
    // sphere, whatever their order in the text.
    for (const auto& [key, v] : value.items()) {
        if (kShapes.count(key)) {
            if (!shape.empty()) {
                in.fail(path + "/" + key, "one shape per mesh: \"" + shape + "\" is given already");
                return nullptr;
            }
            shape = key;
        } else if (!kExtras.count(key)) {
            in.fail(path + "/" + key, "unknown key \"" + key + "\" (shapes: box, plane, " +
                                          "cylinder, cone, sphere, capsule, terrain)");
            return nullptr;
        }
    }
    if (shape.empty()) {
        in.fail(path, std::string("no shape given: expected ") + form);
        return nullptr;
    }
    const json& settings = value[shape];
    const std::string shapePath = path + "/" + shape;
    json described;
    std::unique_ptr<Mesh> mesh;
    if (shape == "box") {
        if (auto s = in.numbers<3>(settings, shapePath, true, "three positive sizes [x, y, z]")) {
            mesh = makeBox({(*s)[0], (*s)[1], (*s)[2]});
            described = {Round{}((*s)[0]), Round{}((*s)[1]), Round{}((*s)[2])};
        }
    } else if (shape == "plane") {
        if (auto s =
                in.numbers<2>(settings, shapePath, true, "two positive sizes [width, depth]")) {
            mesh = makePlane({(*s)[0], (*s)[1]});
            described = {Round{}((*s)[0]), Round{}((*s)[1])};
        }
    } else if (shape == "terrain") {
        mesh = terrain(in, settings, shapePath, described);
    } else {
        mesh = roundShape(in, shape, settings, shapePath, described);
    }
    // The reader that failed has already added its error, so nothing more is reported here.
    if (!mesh) return nullptr;

    // The double braces make an object with one key, such as {"box": [1, 2, 1]}; the extras are
    // added beside it.
    json dumped = {{shape, described}};
    if (value.contains("faceColors") && value.contains("color")) {
        in.fail(path + "/faceColors", "give either \"color\" or \"faceColors\", not both");
        return nullptr;
    }
    if (value.contains("faceColors")) {
        const json& faces = value["faceColors"];
        if (shape != "box") {
            in.fail(path + "/faceColors", "only a box has face colours");
            return nullptr;
        }
        if (!faces.is_array() || faces.size() != 6) {
            in.fail(path + "/faceColors",
                    "expected six colours (+X, -X, +Y, -Y, +Z, -Z), got " + shortDump(faces));
            return nullptr;
        }
        BoxFaceColors colors;
        json shown = json::array();
        for (std::size_t i = 0; i < 6; ++i) {
            auto c = in.color(faces[i], path + "/faceColors/" + std::to_string(i));
            if (!c) return nullptr;
            colors[i] = *c;
            shown.push_back({Round{}(c->r), Round{}(c->g), Round{}(c->b), Round{}(c->a)});
        }
        // Face colours go in when a box is made, so the box is built again. Its size comes back
        // from the bounds: [1, 2, 1] spans -0.5..0.5, -1..1, -0.5..0.5. The new box is centred on
        // the origin, so this must come before the translation by center.
        mesh = makeBox(mesh->boundsMax - mesh->boundsMin, colors);
        dumped["faceColors"] = shown;
    }
    if (value.contains("color")) {
        auto c = in.color(value["color"], path + "/color");
        if (!c) return nullptr;
        mesh->setColor(*c);
        dumped["color"] = {Round{}(c->r), Round{}(c->g), Round{}(c->b), Round{}(c->a)};
    }
    if (value.contains("center")) {
        auto c = in.numbers<3>(value["center"], path + "/center", false, "a position [x, y, z]");
        if (!c) return nullptr;
        // Comes last because the rebuild for faceColors would discard the shift. Negative and zero
        // coordinates are allowed.
        mesh->translate({(*c)[0], (*c)[1], (*c)[2]});
        dumped["center"] = {Round{}((*c)[0]), Round{}((*c)[1]), Round{}((*c)[2])};
    }
    // Written only on success, so after a failure the caller's json is untouched; callers that
    // need no summary pass null.
    if (description) *description = std::move(dumped);
    return mesh;
}

// Replaces both members together so the summary keeps matching the mesh. Other holders of the old
// shared mesh keep it alive.
void MeshField::reset(std::shared_ptr<const Mesh> mesh, json description) {
    mesh_ = std::move(mesh);
    description_ = std::move(description);
}

bool MeshField::load(const json& value,
                     const RefResolver&,
                     const std::string& path,
                     std::vector<std::string>& errors) {
    // null is valid input, not an error: it replaces whatever mesh was loaded before.
    if (value.is_null()) {
        reset();
        return true;
    }
    json described;
    std::unique_ptr<Mesh> mesh = meshFromJson(value, path, errors, &described);
    // Returning before reset is what preserves the old mesh and summary when the new value is bad.
    if (!mesh) return false;
    reset(std::move(mesh), std::move(described));
    return true;
}

} // namespace hf
