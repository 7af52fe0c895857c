// The per-scene navigation service: a mesh over the scene's static ground and walls (see
// nav_geometry.h for what is baked), built when a scene with agents loads or read from the disk
// cache, and Detour's crowd that walks the scene's NavAgents over it in the advance phase of every
// frame, on scaled time.
//
// An agent whose object carries a CharacterController moves through it, so doors, boards and
// other bodies (never baked into the mesh) block it as they block the player; without one it is
// placed on the mesh directly. A NavDoor's polygons are out of every agent's way while it is
// shut: agents route round it, or wait at it when no other way is there, and go on once it opens.
//
// An agent brakes so as to come to rest at its stopping distance from the destination, and never
// closes in past it in a frame, whatever the frame rate.
#pragma once

#include "platform/core/math.h"
#include "platform/core/scene_system.h"

#include <memory>
#include <vector>

namespace hf {

class NavAgent;
class NavDoor;
struct NavDoorVolume;
class Scene;

class NavigationSystem final : public SceneSystem {
public:
    explicit NavigationSystem(Scene& scene);
    ~NavigationSystem() override;

    bool hasMesh() const;
    // Whether this scene's mesh came from the disk cache rather than a build.
    bool meshFromCache() const { return fromCache_; }
    int polygonCount() const;

    // The nearest point of the mesh to `point`; `point` itself when the mesh is missing or far.
    Vec3 snap(Vec3 point) const;
    // The corners of the shortest way over the mesh from one point to the other (both snapped to
    // it), the last one as near the goal as the mesh allows; empty without a mesh or a way. For
    // tools that walk the level as a player would.
    std::vector<Vec3> path(Vec3 from, Vec3 to) const;
    void advance() override;

private:
    struct Detour;
    struct Tracked {
        NavAgent* agent;
        int index;   // in the crowd
        Vec3 placed; // where this system last put the object
        bool moving; // a move target is set in the crowd
        Vec3 target; // the move target last given to the crowd
        Vec3 from;   // where the crowd had it before this frame's update
    };
    struct Door {
        const NavDoor* door; // only compared with the scene's doors, which may have gone
        std::vector<unsigned int> polygons;
        bool passable;
    };

    void loadMesh();
    void buildOrRead();
    // Which of the mesh's door polygons belong to which door, in the scene's order of doors.
    void findDoors(const std::vector<NavDoorVolume>& volumes);
    // Shuts and opens the doors' polygons as their doors say; true when one changed.
    bool updateDoors();
    Tracked* track(NavAgent& agent);
    void forget(std::size_t tracked);
    void steer(Tracked& tracked);
    // Ends its move where it stands, at rest.
    void halt(Tracked& tracked);
    void place(Tracked& tracked, float dt);

    Scene& scene_;
    std::unique_ptr<Detour> detour_;
    std::vector<Tracked> tracked_;
    std::vector<Door> doors_;
    bool fromCache_ = false;
    bool meshTried_ = false;
};

} // namespace hf
