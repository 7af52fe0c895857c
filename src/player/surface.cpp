/*
 * Translates ground kinds to and from their scene names, and tests points against a Surface's area
 * box. checkFields() reports an unknown kind, which surfaceKind() would otherwise read as dirt.
 */
#include "player/surface.h"

#include "platform/core/transform.h"

#include <array>
#include <cmath>
#include <utility>

namespace hf {

namespace {
// Both lookups read this table; a kind without an entry here would be named "dirt".
constexpr std::array<std::pair<std::string_view, SurfaceKind>, 3> kKinds{{
    {"dirt", SurfaceKind::Dirt},
    {"gravel", SurfaceKind::Gravel},
    {"wood", SurfaceKind::Wood},
}};
} // namespace

std::optional<SurfaceKind> surfaceKindNamed(std::string_view name) {
    for (const auto& [n, k] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view surfaceKindName(SurfaceKind kind) {
    for (const auto& [n, k] : kKinds)
        if (k == kind) return n;
    return "dirt";
}

bool Surface::covers(Vec3 worldPoint) const {
    if (!hasArea()) return false;
    const Vec3 local = transform().inverseTransformPoint(worldPoint) - center;
    // The faces belong to the box: a size of 4 takes local x from -2 to 2. The negated <= also
    // turns down a NaN coordinate.
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(local[i]) <= size[i] * 0.5f)) return false;
    return true;
}

void Surface::checkFields(std::vector<FieldProblem>& problems) const {
    if (!surfaceKindNamed(kind))
        problems.push_back({"kind", "expected \"dirt\", \"gravel\" or \"wood\", got \"" +
                                        kind.substr(0, 80) + "\""});
    // A box flat in one direction would hold no point the feet could stand on.
    if (hasArea() && !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        problems.push_back(
            {"size", "an area box needs all three sides above 0 (or all 0 for none)"});
}

} // namespace hf
