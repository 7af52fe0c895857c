// NavDoor: marks a doorway on the navigation mesh, so that agents route round it (or wait at it)
// while it is shut and walk through once it opens. The region is a box in the object's local
// frame (`center`, `size`, scaled with the object) over the opening; the mesh's polygons inside it
// are the door's, and the navigation system takes them out of every agent's way while `open` is
// false. A door on an inactive object, or a disabled NavDoor, stands open: nothing is there.
//
// The region is taken where the object stands when the scene's mesh is made (at load, before any
// door has swung), so a hinge that turns its object later moves nothing on the mesh. The object's
// own colliders and its children's (the leaf) are left out of the mesh: the door is there or not
// by `open` alone. Whoever swings the door writes `open` (the door scripts do).
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_checks.h"

namespace hf {

class NavDoor final : public Component {
public:
    FIELDS((Vec3, center, Vec3(0.0f), within(-kMaxWorldExtent, kMaxWorldExtent)),
           (Vec3, size, Vec3(1.0f, 2.0f, 1.0f), above(0, kMaxWorldExtent)),
           (bool, open, false))

    // Whether agents may walk through it now.
    bool passable() const { return open || !isActiveAndEnabled(); }
};

} // namespace hf
