// Surface: says what the ground of its object is made of, for the footsteps heard on it. A
// collider of the object (or of any object under it) that the player stands on is of that kind;
// an area box in the object's own frame marks ground that has no collider of its own (the road,
// drawn on the ground it lies on). Ground that no Surface marks is dirt.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/field_checks.h"

#include <optional>
#include <string>
#include <string_view>

namespace hf {

enum class SurfaceKind { Dirt, Gravel, Wood };

// The kind a scene names ("dirt", "gravel", "wood"), or nothing for another word.
std::optional<SurfaceKind> surfaceKindNamed(std::string_view name);
std::string_view surfaceKindName(SurfaceKind kind);

class Surface final : public Behaviour {
public:
    FIELDS((std::string, kind, "dirt"), // "dirt", "gravel" or "wood"
                                        // The area box, centre and size in the object's frame; none
                                        // while the size is zero.
           (Vec3, center, Vec3(0.0f), within(-kMaxWorldExtent, kMaxWorldExtent)),
           (Vec3, size, Vec3(0.0f), within(0, kMaxWorldExtent)))

    SurfaceKind surfaceKind() const { return surfaceKindNamed(kind).value_or(SurfaceKind::Dirt); }
    bool hasArea() const { return size != Vec3(0.0f); }
    // The world point lies in the area box (never without one).
    bool covers(Vec3 worldPoint) const;

    void checkFields(std::vector<FieldProblem>& problems) const override;
};

} // namespace hf
