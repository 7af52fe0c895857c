#include "platform/nav/navigation_system.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/nav/detail/nav_cache.h"
#include "platform/nav/detail/nav_mesh_builder.h"
#include "platform/nav/detail/nav_tile_check.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_door.h"
#include "platform/nav/nav_options.h"
#include "platform/physics/character_controller.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hf {

namespace {

constexpr int kMaxAgents = 64;
constexpr int kMaxQueryNodes = 4096;
// Destinations are looked for this far around first, then much farther: an agent sent far off the
// mesh still walks towards it.
constexpr float kSnapExtents[3] = {4.0f, 8.0f, 4.0f};
constexpr float kFarSnapExtents[3] = {200.0f, 200.0f, 200.0f};
// A move of the object by someone else (a script's teleport) further than this puts the agent
// back on the mesh where the object now stands.
constexpr float kMovedElsewhere = 0.01f;
// A destination set anew every frame (a chase) asks for a new path once it has moved this far
// from the last target and this share of the way still to go: a thirtieth is about two degrees of
// turn, so a target that steps aside is turned to at once even from across the farm.
constexpr float kReplanDistance = 0.25f;
constexpr float kReplanShare = 1.0f / 30.0f;
// Brought to rest at its stopping distance, an agent sets off again only once the destination is
// this much further: it stands still rather than twitch at the edge.
constexpr float kStopSlack = 0.01f;

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "door polygons are kept as 32-bit refs");

struct CrowdFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

float horizontalDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Where along the step from `from` to `to` the agent comes within `reach` of `goal` on the
// ground, as a share of the step; 1 when it stays further.
float shareToReach(Vec3 from, Vec3 to, Vec3 goal, float reach) {
    const Vec2 start(from.x - goal.x, from.z - goal.z);
    const Vec2 step(to.x - from.x, to.z - from.z);
    // |start + s * step| = reach, the first root.
    const float a = glm::dot(step, step);
    const float b = 2.0f * glm::dot(start, step);
    const float c = glm::dot(start, start) - reach * reach;
    if (c <= 0.0f) return 0.0f; // already within it
    const float disc = b * b - 4.0f * a * c;
    if (a <= 0.0f || disc < 0.0f) return 1.0f;
    const float s = (-b - std::sqrt(disc)) / (2.0f * a);
    return s >= 0.0f && s < 1.0f ? s : 1.0f;
}

// The way still to walk as the crowd last saw it: along its next corners, then straight on to the
// destination (a wall between them is gone round, not through).
float wayLeft(const dtCrowdAgent& agent, Vec3 destination) {
    Vec3 at(agent.npos[0], agent.npos[1], agent.npos[2]);
    float way = 0.0f;
    for (int i = 0; i < agent.ncorners; ++i) {
        const Vec3 corner(agent.cornerVerts[3 * i], agent.cornerVerts[3 * i + 1],
                          agent.cornerVerts[3 * i + 2]);
        way += horizontalDistance(at, corner);
        at = corner;
    }
    return way + horizontalDistance(at, destination);
}

} // namespace

struct NavigationSystem::Detour {
    std::unique_ptr<dtNavMesh, CrowdFree> mesh;
    std::unique_ptr<dtNavMeshQuery, CrowdFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter; // the ground, less the polygons of shut doors
    NavBuildSettings settings;
    int polygons = 0;

    // Detour's mesh, queries and crowd over a copy of `tile`; null with the reason in `why`.
    static std::unique_ptr<Detour> make(const std::vector<unsigned char>& tile,
                                        const NavBuildSettings& settings,
                                        std::string& why);

    // The nearest polygon to `point` and the nearest point on it; 0 when none is near.
    dtPolyRef nearest(Vec3 point, Vec3& onMesh) const {
        dtPolyRef ref = 0;
        float found[3];
        for (const float* extents : {kSnapExtents, kFarSnapExtents}) {
            if (dtStatusSucceed(query->findNearestPoly(&point.x, extents, &filter, &ref, found)) &&
                ref != 0) {
                onMesh = {found[0], found[1], found[2]};
                return ref;
            }
        }
        return 0;
    }
};

std::unique_ptr<NavigationSystem::Detour> NavigationSystem::Detour::make(
    const std::vector<unsigned char>& tile, const NavBuildSettings& settings, std::string& why) {
    auto detour = std::make_unique<Detour>();
    detour->settings = settings;
    detour->mesh.reset(dtAllocNavMesh());
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!detour->mesh || !data) {
        dtFree(data);
        why = "out of memory for the navigation mesh";
        return nullptr;
    }
    std::memcpy(data, tile.data(), tile.size());
    // Detour keeps the data and frees it with dtFree, but only once it has taken it.
    if (dtStatusFailed(
            detour->mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        why = "Detour refused the mesh data";
        return nullptr;
    }
    const dtMeshTile* first = static_cast<const dtNavMesh*>(detour->mesh.get())->getTile(0);
    detour->polygons = first && first->header ? first->header->polyCount : 0;
    detour->query.reset(dtAllocNavMeshQuery());
    detour->crowd.reset(dtAllocCrowd());
    if (!detour->query || !detour->crowd ||
        dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxQueryNodes)) ||
        !detour->crowd->init(kMaxAgents, std::max(settings.agentRadius, 0.05f),
                             detour->mesh.get())) {
        why = "the agents' crowd could not be made";
        return nullptr;
    }
    detour->filter.setIncludeFlags(kNavWalkableFlag);
    detour->filter.setExcludeFlags(kNavShutDoorFlag);
    *detour->crowd->getEditableFilter(0) = detour->filter;
    return detour;
}

NavigationSystem::NavigationSystem(Scene& scene) : scene_(scene) {
    if (!scene_.componentsOf<NavAgent>().empty()) loadMesh();
}

// Once per scene, when its first agent is there (at load, or added later by a script).
void NavigationSystem::loadMesh() {
    if (meshTried_) return;
    meshTried_ = true;
    buildOrRead();
}

NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::hasMesh() const { return detour_ != nullptr; }

int NavigationSystem::polygonCount() const { return detour_ ? detour_->polygons : 0; }

void NavigationSystem::buildOrRead() {
    Log& log = scene_.engine().log();
    NavBuildSettings settings;
    if (const auto& found = scene_.componentsOf<NavMeshSettings>(); !found.empty())
        settings = found.front()->settings();
    const NavGeometry geometry = collectNavGeometry(scene_);

    const NavOptions defaults;
    const NavOptions* options = scene_.engine().service<NavOptions>();
    if (!options) options = &defaults;
    std::filesystem::path file;
    if (options->useCache) {
        const auto folder = options->cacheFolder.empty() ? navCacheFolder() : options->cacheFolder;
        if (folder.empty())
            log.write("NAV: no cache folder (neither XDG_CACHE_HOME nor HOME is an absolute path)");
        else
            file = navCacheFile(folder, scene_.name());
    }
    const std::uint64_t key = navBuildKey(geometry, settings);

    if (!file.empty()) {
        std::string why;
        if (auto cached = readNavCache(file, key, why)) {
            // The file's hash says the bytes are the ones written, not that Detour can use them.
            why = navTileProblem(cached->data(), cached->size());
            if (why.empty()) detour_ = Detour::make(*cached, settings, why);
            if (detour_) {
                findDoors(geometry.doors);
                fromCache_ = true;
                log.write("NAV: mesh from cache");
                return;
            }
            log.write("NAV: cached mesh " + file.string() + " refused (" + why + "); building");
        } else if (std::filesystem::exists(file)) {
            log.write("NAV: cached mesh " + file.string() + " not used (" + why + "); building");
        }
    }

    NavMeshBuild build = buildNavMesh(geometry, settings);
    if (build.data.empty()) {
        log.write("NAV: no navigation mesh for scene \"" + scene_.name() + "\": " + build.error +
                  "; its agents stand still");
        return;
    }
    // No clock time here: the log is part of the state dump, which the same input must
    // reproduce. The build's cost is bench/nav_bench's to print.
    log.write("NAV: mesh built (" + std::to_string(build.polygons) + " polygons)");
    std::string why;
    if (!file.empty() && !writeNavCache(file, key, build.data, why))
        log.write("NAV: mesh not cached: " + why);
    detour_ = Detour::make(build.data, settings, why);
    if (!detour_) {
        log.write("NAV: " + why + "; its agents stand still");
        return;
    }
    findDoors(geometry.doors);
}

void NavigationSystem::findDoors(const std::vector<NavDoorVolume>& volumes) {
    const auto& doors = scene_.componentsOf<NavDoor>();
    doors_.clear();
    for (const NavDoor* door : doors) doors_.push_back({door, {}, true});
    const dtNavMesh& mesh = *detour_->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header || volumes.size() != doors_.size()) return;
    // A polygon's middle lies in its door's region, up to the grid's rounding.
    const float margin = 2.0f * detour_->settings.cellSize + detour_->settings.cellHeight;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getArea() != kNavDoorArea || poly.vertCount == 0) continue;
        Vec3 middle(0.0f);
        for (int k = 0; k < poly.vertCount; ++k)
            middle += Vec3(tile->verts[3 * poly.verts[k]], tile->verts[3 * poly.verts[k] + 1],
                           tile->verts[3 * poly.verts[k] + 2]);
        middle /= static_cast<float>(poly.vertCount);
        for (std::size_t d = 0; d < volumes.size(); ++d)
            if (volumes[d].holds(middle, margin)) {
                doors_[d].polygons.push_back(mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(i));
                break;
            }
    }
    updateDoors();
}

bool NavigationSystem::updateDoors() {
    const auto& live = scene_.componentsOf<NavDoor>();
    bool changed = false;
    for (Door& door : doors_) {
        // A door taken out of the scene holds nothing any more.
        const bool there = std::find(live.begin(), live.end(), door.door) != live.end();
        const bool passable = !there || door.door->passable();
        if (passable == door.passable) continue;
        door.passable = passable;
        changed = true;
        for (const dtPolyRef ref : door.polygons)
            detour_->mesh->setPolyFlags(ref, passable ? kNavWalkableFlag
                                                      : kNavWalkableFlag | kNavShutDoorFlag);
    }
    return changed;
}

Vec3 NavigationSystem::snap(Vec3 point) const {
    if (!detour_) return point;
    Vec3 onMesh;
    return detour_->nearest(point, onMesh) ? onMesh : point;
}

std::vector<Vec3> NavigationSystem::path(Vec3 from, Vec3 to) const {
    constexpr int kMaxPolygons = 512;
    constexpr int kMaxCorners = 128;
    if (!detour_) return {};
    Vec3 start, goal;
    const dtPolyRef startRef = detour_->nearest(from, start);
    const dtPolyRef goalRef = detour_->nearest(to, goal);
    if (!startRef || !goalRef) return {};
    std::vector<dtPolyRef> polygons(kMaxPolygons);
    int polygonCount = 0;
    if (dtStatusFailed(detour_->query->findPath(startRef, goalRef, &start.x, &goal.x,
                                                &detour_->filter, polygons.data(), &polygonCount,
                                                kMaxPolygons)) ||
        polygonCount == 0)
        return {};
    // A partial way ends on its last polygon, at the point of it nearest the goal.
    Vec3 end = goal;
    if (polygons[polygonCount - 1] != goalRef)
        detour_->query->closestPointOnPoly(polygons[polygonCount - 1], &goal.x, &end.x, nullptr);
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(detour_->query->findStraightPath(&start.x, &end.x, polygons.data(),
                                                        polygonCount, corners.data(), nullptr,
                                                        nullptr, &cornerCount, kMaxCorners)))
        return {};
    std::vector<Vec3> way;
    for (int i = 0; i < cornerCount; ++i)
        way.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return way;
}

NavigationSystem::Tracked* NavigationSystem::track(NavAgent& agent) {
    for (auto& t : tracked_)
        if (t.agent == &agent) return &t;
    return nullptr;
}

void NavigationSystem::forget(std::size_t i) {
    detour_->crowd->removeAgent(tracked_[i].index);
    tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
}

void NavigationSystem::advance() {
    const auto& agents = scene_.componentsOf<NavAgent>();
    if (!agents.empty()) loadMesh();
    const float dt = scene_.engine().time().deltaTime;
    // Every way is looked for again over the doors as they stand now: round a door just shut,
    // through one just opened.
    if (detour_ && updateDoors())
        for (Tracked& t : tracked_) t.moving = false;
    if (!detour_ || dt <= 0.0f) {
        // Paused (or no mesh): everyone stands, and the crowd is never stepped by nothing.
        for (NavAgent* agent : agents) agent->velocity_ = Vec3(0.0f);
        return;
    }
    // Agents that went (destroyed, switched off or moved by a script) leave the crowd.
    for (std::size_t i = tracked_.size(); i-- > 0;) {
        const Tracked& t = tracked_[i];
        if (std::find(agents.begin(), agents.end(), t.agent) == agents.end() ||
            !t.agent->isActiveAndEnabled() ||
            glm::distance(t.agent->transform().position(), t.placed) > kMovedElsewhere)
            forget(i);
    }
    for (NavAgent* agent : agents) {
        agent->velocity_ = Vec3(0.0f);
        if (!agent->isActiveAndEnabled()) continue;
        Tracked* t = track(*agent);
        if (!t) {
            // Set off from wherever the object stands now.
            dtCrowdAgentParams params{};
            params.radius = std::max(detour_->settings.agentRadius, 0.05f);
            params.height = detour_->settings.agentHeight;
            Vec3 position = agent->transform().position();
            detour_->nearest(position, position);
            const int index = detour_->crowd->addAgent(&position.x, &params);
            if (index < 0) continue;
            tracked_.push_back({agent, index, position, false, position, position});
            t = &tracked_.back();
        }
        steer(*t);
    }
    detour_->crowd->update(dt, nullptr);
    for (Tracked& t : tracked_) place(t, dt);
}

void NavigationSystem::steer(Tracked& t) {
    NavAgent& agent = *t.agent;
    dtCrowd& crowd = *detour_->crowd;
    const dtCrowdAgent& crowdAgent = *crowd.getAgent(t.index);
    t.from = Vec3(crowdAgent.npos[0], crowdAgent.npos[1], crowdAgent.npos[2]);
    const Vec3 position = agent.transform().position();
    const float remaining =
        agent.hasDestination_ ? horizontalDistance(position, agent.destination_) : 0.0f;

    dtCrowdAgentParams params = crowdAgent.params;
    // Braking as hard as it may accelerate, it comes to rest at its stopping distance: no faster
    // than what that braking can take off over the way still left before it. The crowd's
    // corners are the way only while it walks one.
    const float way =
        t.moving ? std::max(remaining, wayLeft(crowdAgent, agent.destination_)) : remaining;
    const float braking = std::max(0.0f, way - agent.stoppingDistance);
    params.maxSpeed = std::min(agent.speed, std::sqrt(2.0f * agent.acceleration * braking));
    params.maxAcceleration = agent.acceleration;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2.0f;
    params.obstacleAvoidanceType = 3;
    crowd.updateAgentParameters(t.index, &params);

    const bool far = agent.hasDestination_ &&
                     remaining > agent.stoppingDistance + (t.moving ? 0.0f : kStopSlack);
    const float moved = glm::distance(agent.destination_, t.target);
    // Near the old target, even a small move of the destination counts.
    // A path still being looked for is let finish first: asked for anew every frame, a far one
    // would never get past the crowd's first quick search.
    const int state = crowdAgent.targetState;
    const bool searching = state == DT_CROWDAGENT_TARGET_REQUESTING ||
                           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    const bool replan =
        !searching &&
        (moved > std::max(kReplanDistance,
                          kReplanShare * glm::distance(position, agent.destination_)) ||
         (moved > kMovedElsewhere && horizontalDistance(position, t.target) < kReplanDistance));
    if (far && (replan || !t.moving)) {
        Vec3 onMesh;
        if (dtPolyRef ref = detour_->nearest(agent.destination_, onMesh)) {
            crowd.requestMoveTarget(t.index, ref, &onMesh.x);
            t.moving = true;
            t.target = onMesh;
            agent.destination_ = onMesh; // set before the mesh was there: snapped now
        }
    } else if (!far && t.moving) {
        halt(t);
    }
}

void NavigationSystem::halt(Tracked& t) {
    detour_->crowd->resetMoveTarget(t.index);
    dtCrowdAgent& crowdAgent = *detour_->crowd->getEditableAgent(t.index);
    for (float* v : {crowdAgent.vel, crowdAgent.dvel, crowdAgent.nvel}) v[0] = v[1] = v[2] = 0.0f;
    t.moving = false;
}

void NavigationSystem::place(Tracked& t, float dt) {
    NavAgent& agent = *t.agent;
    dtCrowdAgent* crowdAgent = detour_->crowd->getEditableAgent(t.index);
    Vec3 walked(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
    if (t.moving && agent.stoppingDistance > 0.0f) {
        // The braking leaves a frame's rounding; the step ends where it reaches the distance.
        const float share =
            shareToReach(t.from, walked, agent.destination_, agent.stoppingDistance);
        if (share < 1.0f) {
            walked = glm::mix(t.from, walked, share);
            halt(t);
            crowdAgent->npos[0] = walked.x;
            crowdAgent->npos[1] = walked.y;
            crowdAgent->npos[2] = walked.z;
        }
    }
    Transform& transform = agent.transform();
    const Vec3 before = transform.position();
    if (auto* controller = agent.gameObject().get<CharacterController>();
        controller && controller->isActiveAndEnabled()) {
        controller->move(walked - before);
        const Vec3 after = transform.position();
        // Held back by something the mesh does not know (a shut door): the crowd starts again
        // from there next frame. A small height difference is the capsule settling on the floor.
        if (horizontalDistance(after, walked) <= kMovedElsewhere) transform.setPosition(walked);
    } else {
        transform.setPosition(walked);
    }
    t.placed = transform.position();
    agent.velocity_ = (t.placed - before) / dt;

    const Vec3 heading(crowdAgent->vel[0], 0.0f, crowdAgent->vel[2]);
    if (agent.angularSpeed <= 0.0f || glm::length(heading) < 0.1f) return;
    const Quat current = transform.rotation();
    const Quat target = lookRotation(glm::normalize(heading));
    const float between = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, target))));
    const float turn = glm::radians(agent.angularSpeed) * dt;
    transform.setRotation(between <= turn ? target : glm::slerp(current, target, turn / between));
}

} // namespace hf
