// The autopilot's way with the siren: when she threatens (she hunts the player, or stands near
// enough to see them soon), and how it gets away from her: out of her sight to the place she
// would reach last; from a hunt behind a shelter's shut doors reached well before her, else round
// a building kept between them (a wide ring round the level at the last); coming back to its
// business once she is further off. The crawl space only hides from her sight: a hunt walks her
// up beside it, within her reach of whoever sits inside.
#pragma once

#include "pilot.h"

#include "enemies/ai_sirenna.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_door.h"
#include "platform/physics/physics_world.h"
#include "world/exit_to_zone.h"

#include <optional>
#include <utility>

namespace hf::testing {

class SirenEvasion {
public:
    explicit SirenEvasion(Pilot& pilot) : p_(pilot) {}

    // How near a hunting siren may come before the player gives up what they are doing.
    void setHuntMargin(float metres) { huntMargin_ = metres; }

    Ai_Sirenna* siren() {
        for (Ai_Sirenna* a : p_.scene().findAll<Ai_Sirenna>())
            if (a->gameObject().activeInHierarchy() && a->enabled()) return a;
        return nullptr;
    }

    // The siren hunts the player from near enough, or is near enough to see them soon. A hunt
    // knows where the player is and walks faster than they do, so running only buys time until
    // she draws another goal: from far off the route goes on, which may end the chapter first.
    // Once away from her, the player goes back to the route only when somewhat further still.
    bool threatened(float further = 0.0f) {
        Ai_Sirenna* a = siren();
        if (!a) return false;
        // A hunt from far off is sat out in a shelter when one is reached in time; else the
        // business goes on until she is near.
        if (a->Road == 0)
            return a->dist < huntMargin_ + further || (further == 0.0f && shelterFor(*a));
        // Blind since she last came close: she finds the player only by walking into them.
        if (a->RangeDist <= 0) return a->dist < kTooClose + further;
        // Within her sight a corner turned shows the player at once; beyond it, only what she
        // would soon see counts.
        if (a->dist < a->RangeDist + 3.0f + further) return true;
        return a->dist < kSightMargin + further && !hiddenFrom(*a, p_.at(), true);
    }

    // Gets away until the siren no longer threatens: from a hunt into a shelter when one can be
    // reached in time, else round a building kept between them, else by
    // running a ring round the level (or, with her near, for the best refuge); from her sight by
    // running for the best refuge. Planned again every two seconds.
    void evade(double until) {
        ++p_.record.evasions;
        bool drawn = false;
        if (Ai_Sirenna* a = siren()) {
            p_.note(p_.where() + ": away from the siren at " +
                    p_.show(a->gameObject().transform().position()) + " (" +
                    std::to_string(static_cast<int>(a->dist)) + " m, goal " +
                    std::to_string(a->Road) + ")");
            drawn = a->Road == 0 && a->dist > std::max(a->RangeDist, kTooClose) + 1.0f;
            if (drawn) ++p_.record.drawnHunts;
        }
        const int ticksPerPlan = static_cast<int>(p_.s.framesIn(2.0) / 5) + 1;
        Round round; // kept for the whole hunt
        bool onARound = false;
        std::optional<Kite> kite;
        // A hunt from far off that sent the player here is for a shelter, tried at least once.
        bool first = true;
        while (!p_.dead() && (std::exchange(first, false) || threatened(kGoBack)) &&
               p_.now() < until) {
            Ai_Sirenna* a = siren();
            std::optional<Vec3> refuge;
            if (a && a->Road == 0 && shelterIn(*a, until)) continue;
            if (a && !kite && a->Road == 0) kite = kiteRound(*a);
            if (a && a->Road == 0 && kite) {
                refuge = aheadOnTheKite(*a, *kite);
                if (a->dist < kRunWithin) p_.s.play(p_.keys.run + "\nwait 1");
            } else if (a && a->Road == 0 && a->dist > kRingFrom) {
                if (!onARound) round = chooseRound(*a), onARound = true;
                refuge = onTheRing(round);
            } else {
                onARound = false;
                refuge = chooseRefuge();
            }
            if (!refuge) {
                p_.unstick();
                continue;
            }
            p_.note(p_.where() + ": runs for " + p_.show(*refuge));
            if (!kite || a->Road != 0) p_.s.play(p_.keys.run + "\nwait 1");
            int ticks = 0;
            const Vec3 from = p_.at();
            p_.walker.setWatch(
                [&] { return p_.dead() || !threatened(kGoBack) || ++ticks > ticksPerPlan; });
            const bool there = p_.walker.walkTo(*refuge, 1.5f);
            // Pinned (the clown against them, a post): out of it before the next plan.
            const bool pinned = ticks > ticksPerPlan && flatDistance(p_.at(), from) < 1.0f;
            if ((!there && !p_.walker.interrupted()) || pinned) p_.unstick(*refuge);
        }
        if (p_.dead() && drawn) p_.record.killedInADrawnHunt = true;
    }

private:
    static constexpr float kPlayerPace = 4.5f; // a walk with a run in it, metres a second
    static constexpr float kSightMargin = 50.0f;
    static constexpr float kGoBack = 10.0f;
    static constexpr double kLongestSheltering = 300.0;
    static constexpr float kLeaveShelterFrom = 25.0f;
    static constexpr float kRingFrom = 30.0f; // nearer, the ring's way round may lead into her
    static constexpr float kTooClose = 15.0f;
    static constexpr float kKiteClear = 3.0f;  // the way round a building, off its walls
    static constexpr float kRunWithin = 22.0f; // a hunter nearer than this is run from
    // How much longer her way to a shelter's door must be than the player's: time to open it, go
    // in and shut it behind them.
    static constexpr float kShelterLead = 35.0f;

    // Where her patrol takes her: the tree her goal names; none while she hunts.
    static std::optional<Vec3> goalOf(const Ai_Sirenna& a) {
        const Ref<GameObject>* trees[] = {&a.tree1, &a.tree2, &a.tree3, &a.tree4,
                                          &a.tree5, &a.tree6, &a.tree7};
        if (a.Road < 1 || a.Road > 7 || !*trees[a.Road - 1]) return std::nullopt;
        return (*trees[a.Road - 1])->transform().position();
    }

    static float paceOf(const Ai_Sirenna& a) {
        auto* agent = a.gameObject().get<NavAgent>();
        return agent ? agent->speed : 5.2f;
    }

    // How far she walks to that point; far off when her mesh has no way there.
    float herWayTo(const Ai_Sirenna& a, Vec3 to) {
        const std::vector<Vec3> hers = p_.nav().path(a.gameObject().transform().position(), to);
        return hers.empty() ? 1000.0f : wayLength(hers);
    }
    // How much further she has to go than a player who walks `mine` at that pace: the metres
    // she is still off when they get there.
    static float leadOver(const Ai_Sirenna& a, float hers, float mine, float pace = kPlayerPace) {
        return hers - mine * paceOf(a) / pace;
    }

    // A building's footprint, from its mark on the phone's map: its middle on the ground, its
    // turn and its half sizes.
    struct Footprint {
        Vec3 middle{0.0f};
        glm::quat turn{1, 0, 0, 0};
        glm::vec2 half{1.0f};
    };
    std::optional<Footprint> footprintOf(const std::string& building) {
        GameObject* o = p_.scene().find(building + "/plan");
        auto* mark = o ? o->get<MeshRenderer>() : nullptr;
        if (!mark || !mark->mesh) return std::nullopt;
        const Vec3 size = mark->mesh.get()->boundsMax - mark->mesh.get()->boundsMin;
        const Vec3 at = o->transform().position();
        return Footprint{Vec3(at.x, 0.0f, at.z), o->transform().rotation(),
                         glm::vec2(size.x, size.z) * 0.5f};
    }

    // Whether something stands between the siren and that point, as her own sight ray meets it.
    bool hiddenFrom(const Ai_Sirenna& a, Vec3 point, bool isPlayer) {
        auto* physics = p_.scene().system<PhysicsWorld>();
        if (!physics) return false;
        const Vec3 from = a.gameObject().transform().position();
        const Vec3 to = point - from;
        const float far = glm::length(to);
        const auto hit = physics->raycast(from, to, far + 1.0f);
        if (!hit) return false;
        if (isPlayer) return hit->object != &p_.player();
        return hit->object != &p_.player() && hit->distance < far - 0.5f;
    }
    // A walk with a run in it while the stamina bar is full, else the walk.
    float playerPace() {
        auto* controller = p_.player().get<FPScontroller>();
        return controller && controller->speed->fillAmount() >= 1.0f ? kPlayerPace : 3.7f;
    }

    // A building kept between the player and the hunting siren: the way round it, clear of its
    // walls.
    using Kite = Footprint;

    // The point of the way round the kite at that angle (about its middle, from its local +z).
    Vec3 onKite(const Kite& k, float angle) const {
        const glm::vec2 dir(std::sin(angle), std::cos(angle));
        const float scale = 1.0f / std::max(std::abs(dir.x) / k.half.x, std::abs(dir.y) / k.half.y);
        return k.middle + k.turn * Vec3(dir.x * scale, 0.0f, dir.y * scale);
    }
    float angleOnKite(const Kite& k, Vec3 p) const {
        const Vec3 local = glm::inverse(k.turn) * (p - k.middle);
        return std::atan2(local.x / k.half.x, local.z / k.half.y);
    }

    // While a hunt lasts, the player keeps a building between themselves and her: she follows
    // round it, and on its far side she stays beyond her close range. The nearest building whose
    // far side the player reaches well before her.
    std::optional<Kite> kiteRound(const Ai_Sirenna& a) {
        const Vec3 me = p_.at();
        const Vec3 her = a.gameObject().transform().position();
        std::optional<Kite> best;
        float bestWalk = 1e9f;
        for (const std::string& id : levelCover()) {
            const std::optional<Footprint> building = footprintOf(id);
            if (!building) continue;
            const Kite k{building->middle, building->turn, building->half + glm::vec2(kKiteClear)};
            // Every way round must be walkable: a building against the fence or another is none.
            bool round = true;
            for (int i = 0; i < 16 && round; ++i) {
                const Vec3 p = onKite(k, glm::radians(22.5f * static_cast<float>(i)));
                round = flatDistance(p_.nav().snap(p), p) < 1.5f;
            }
            if (!round) continue;
            // Reached on the side away from her, well before she comes there.
            const Vec3 far = onKite(k, angleOnKite(k, her) + glm::pi<float>());
            const std::vector<Vec3> mine = p_.wayFor(me, p_.nav().snap(far));
            if (mine.empty()) continue;
            const float walk = wayLength(mine);
            if (leadOver(a, herWayTo(a, k.middle), walk) < 15.0f) continue;
            if (walk < bestWalk) bestWalk = walk, best = k;
        }
        if (best) p_.note(p_.where() + ": keeps a building between her and the player");
        return best;
    }

    // The point of the way round a little ahead of the player, on the side that takes them
    // further round from her.
    Vec3 aheadOnTheKite(const Ai_Sirenna& a, const Kite& k) {
        const float mine = angleOnKite(k, p_.at());
        const float hers = angleOnKite(k, a.gameObject().transform().position());
        const float apart = std::remainder(mine - hers, glm::two_pi<float>());
        const float way = apart >= 0.0f ? 1.0f : -1.0f;
        const float step = 6.0f / std::max(k.half.x, k.half.y);
        return p_.nav().snap(onKite(k, mine + way * step));
    }

    // A shelter's door: where its doorway is, which way is in, and its leaf to look at.
    struct ShelterDoor {
        std::string door, leaf;
        Vec3 middle{0.0f};
        Vec3 in{0.0f, 0.0f, 1.0f};
        Vec3 outside() const { return middle - in * 5.0f; } // clear of the leaf's swing out
        Vec3 inside() const { return middle + in * 2.4f; }
    };
    std::vector<ShelterDoor> doorsOf(const Shelter& shelter) {
        std::vector<ShelterDoor> out;
        GameObject* mark = p_.scene().find(shelter.id + "/plan");
        if (!mark) return out;
        const Vec3 middle = mark->transform().position();
        for (const auto& [door, leaf] : shelter.doors) {
            const std::optional<Doorway> way = p_.shutDoorwayOf(door);
            if (!way) continue;
            const bool inward = glm::dot(way->across, middle - way->middle) > 0.0f;
            const Vec3 ground(way->middle.x, 0.0f, way->middle.z);
            out.push_back({door, leaf, ground, inward ? way->across : -way->across});
        }
        return out;
    }
    // A walk there that stops at a death, or once it has come no nearer for a second and a half
    // (a leaf, a post or the clown in the way: a hunted player does not push on for long);
    // whether it got there.
    bool walkFor(Vec3 goal, float near) {
        float best = flatDistance(p_.at(), goal);
        double closer = p_.now();
        p_.walker.setWatch([&] {
            if (const float now = flatDistance(p_.at(), goal); now < best - 0.2f)
                best = now, closer = p_.now();
            return p_.dead() || p_.now() - closer > 1.5;
        });
        return p_.walker.walkTo(goal, near);
    }
    bool isOpen(const std::string& door) { return p_.s.field(door, "openDoor", "open") == true; }
    // Stands at the doorway's side, looks at the leaf and presses until the door is as wanted.
    bool setDoor(const ShelterDoor& d, bool open, bool fromInside) {
        for (int attempt = 0; attempt < 3 && isOpen(d.door) != open; ++attempt) {
            walkFor(p_.nav().snap(fromInside ? d.inside() : d.outside()), 1.0f);
            if (p_.dead()) return false;
            // Pressed only from the side meant (a run carries the player on past the doorway),
            // and where the press works this door, not another thing in reach.
            const float in = glm::dot(p_.at() - d.middle, d.in);
            if (fromInside ? in < 0.8f : in > -0.8f) continue;
            p_.s.lookAt(d.leaf);
            if (!p_.offerWorks(d.door)) continue;
            p_.s.play(p_.keys.press + "\nwait 2");
            p_.s.playSeconds(1.2);
        }
        return isOpen(d.door) == open;
    }

    // From a hunt into a shelter reached well before her: in at the door nearest, every door shut
    // behind, the hunt sat out in its middle; out by the door furthest from her once she has
    // gone. False when none is reached in time.
    // The shelter door the player reaches well before her, nearest first: the doorway, the
    // shelter's doors and its middle.
    struct ShelterWay {
        ShelterDoor entry;
        std::vector<ShelterDoor> doors;
        Vec3 middle{0.0f};
    };
    std::optional<ShelterWay> shelterFor(const Ai_Sirenna& hunter) {
        std::optional<ShelterWay> out;
        float best = 1e9f;
        for (const Shelter& shelter : levelShelters()) {
            const std::vector<ShelterDoor> ways = doorsOf(shelter);
            for (const ShelterDoor& d : ways) {
                const std::vector<Vec3> mine = p_.wayFor(p_.at(), p_.nav().snap(d.outside()));
                if (mine.empty() || wayLength(mine) >= best) continue;
                // Time to open, go in and shut the door before she is at it.
                const float hers = herWayTo(hunter, p_.nav().snap(d.outside()));
                if (leadOver(hunter, hers, wayLength(mine), playerPace()) < kShelterLead) continue;
                best = wayLength(mine);
                out = ShelterWay{d, ways,
                                 p_.scene().find(shelter.id + "/plan")->transform().position()};
            }
        }
        return out;
    }

    bool shelterIn(const Ai_Sirenna& hunter, double until) {
        const std::optional<ShelterWay> way = shelterFor(hunter);
        if (!way) return false;
        const Vec3 her = hunter.gameObject().transform().position();
        const ShelterDoor* entry = &way->entry;
        const std::vector<ShelterDoor>& doors = way->doors;
        const Vec3 middle = way->middle;
        ++p_.record.shelterings;
        p_.note(p_.where() + ": shelters behind " + entry->door);
        p_.s.play(p_.keys.run + "\nwait 1");
        if (!setDoor(*entry, true, false) && !isOpen(entry->door)) {
            p_.unstick();
            return false;
        }
        walkFor(p_.nav().snap(entry->inside()), 0.8f);
        // The door come in by first, then any other left open.
        setDoor(*entry, false, true);
        for (const ShelterDoor& d : doors) setDoor(d, false, true);
        walkFor(p_.nav().snap(Vec3(middle.x, 0.0f, middle.z)), 0.8f);
        // Out once she hunts no more and stands off, on her way elsewhere.
        const double since = p_.now();
        while (!p_.dead() && p_.now() - since < kLongestSheltering && p_.now() < until) {
            p_.s.playSeconds(1.0);
            Ai_Sirenna* a = siren();
            if (!a || (a->Road != 0 && a->dist > kLeaveShelterFrom)) break;
        }
        if (p_.dead()) return true;
        // Out on the side away from her.
        const Vec3 now = siren() ? siren()->gameObject().transform().position() : her;
        const ShelterDoor* exit = &doors.front();
        for (const ShelterDoor& d : doors)
            if (flatDistance(d.middle, now) > flatDistance(exit->middle, now)) exit = &d;
        setDoor(*exit, true, true);
        walkFor(p_.nav().snap(exit->outside() - exit->in * 2.0f), 0.8f);
        p_.note(p_.where() + ": out of the shelter");
        return true;
    }

    // A ring run round something while the siren hunts: its middle, its radius, and which way.
    struct Round {
        Vec3 middle{0.0f};
        float radius = 1.0f;
        float turn = 1.0f; // 1 clockwise seen from above, -1 the other way
    };

    // A hunter who makes straight for the player never closes on one who runs a wide ring round
    // the level's middle (between its boundary zones): she falls in on an inner ring behind
    // them. Of the two ways round, the one leading away from her.
    Round chooseRound(const Ai_Sirenna& a) {
        Vec3 sum(0.0f);
        int n = 0;
        for (exitToZone* zone : p_.scene().findAll<exitToZone>()) {
            sum += zone->gameObject().transform().position();
            ++n;
        }
        const Vec3 middle = n ? sum / static_cast<float>(n) : Vec3(0.0f);
        Round round{Vec3(middle.x, 0.0f, middle.z), std::max(10.0f, room(middle) * 0.65f), 1.0f};
        const Vec3 out = p_.at() - round.middle;
        const Vec3 along(out.z, 0.0f, -out.x);
        if (glm::dot(along, p_.at() - a.gameObject().transform().position()) < 0.0f)
            round.turn = -1.0f;
        return round;
    }
    // A point on the ring a little ahead of the player's place round it.
    std::optional<Vec3> onTheRing(const Round& round) {
        const Vec3 out = p_.at() - round.middle;
        const float ahead = std::clamp(7.0f / round.radius, 0.2f, 0.8f);
        const float angle = std::atan2(out.x, out.z) + round.turn * ahead;
        for (float r = round.radius; r < round.radius * 2.0f; r += 2.0f) {
            const Vec3 p = round.middle + Vec3(std::sin(angle), 0.0f, std::cos(angle)) * r;
            const Vec3 onMesh = p_.nav().snap(p);
            if (flatDistance(onMesh, p) < 2.0f) return onMesh;
        }
        return std::nullopt;
    }

    // How far the point lies inside the level's edge (its boundary zones, each a long thin box
    // along one side): a hunted player who runs into a corner has nowhere left to go.
    float room(Vec3 p) {
        float least = 1e9f;
        for (exitToZone* zone : p_.scene().findAll<exitToZone>()) {
            auto* box = zone->gameObject().get<BoxCollider>();
            if (!box) continue;
            const Vec3 c = zone->gameObject().transform().position();
            least = std::min(least,
                             box->size.x < box->size.z ? std::abs(p.x - c.x) : std::abs(p.z - c.z));
        }
        return least;
    }

    // Of the places the player gets to well before the siren would, by a way that keeps clear of
    // her, the one she would take longest to reach, with room left about it; out of her sight
    // counts for more.
    std::optional<Vec3> chooseRefuge(bool cornered = false) {
        Ai_Sirenna* a = siren();
        if (!a) return std::nullopt;
        const Vec3 me = p_.at();
        const Vec3 her = a->gameObject().transform().position();
        std::vector<Vec3> candidates = p_.placesOnTheMesh();
        // Round a building the siren must go the long way: its corners and sides, clear of it.
        // A building's footprint is its mark on the phone's map.
        for (const std::string& id : levelCover()) {
            const std::optional<Footprint> building = footprintOf(id);
            if (!building) continue;
            const glm::vec2 half = building->half + glm::vec2(2.5f);
            for (float u : {-1.0f, 0.0f, 1.0f})
                for (float v : {-1.0f, 0.0f, 1.0f}) {
                    if (u == 0.0f && v == 0.0f) continue;
                    const Vec3 p =
                        building->middle + building->turn * Vec3(u * half.x, 0.0f, v * half.y);
                    const Vec3 onMesh = p_.nav().snap(Vec3(p.x, 0.0f, p.z));
                    if (flatDistance(onMesh, p) < 1.5f) candidates.push_back(onMesh);
                }
        }
        for (float radius : {20.0f, 35.0f})
            for (int i = 0; i < 16; ++i) {
                const float angle = glm::radians(22.5f * static_cast<float>(i));
                const Vec3 p = me + Vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
                const Vec3 onMesh = p_.nav().snap(Vec3(p.x, 0.0f, p.z));
                if (flatDistance(onMesh, p) < 2.0f) candidates.push_back(onMesh);
            }
        const std::optional<Vec3> goal = goalOf(*a);
        const std::vector<Vec3> hersToGoal = goal ? p_.nav().path(her, *goal) : std::vector<Vec3>();
        std::optional<Vec3> best;
        float bestScore = -1e9f;
        for (const Vec3& c : candidates) {
            const std::vector<Vec3> mine = p_.wayFor(me, c);
            if (mine.empty()) continue;
            const float walk = wayLength(mine);
            if (walk < 6.0f) continue;
            // A way past her: while she hunts, not within her reach; else not within her sight.
            const float clear =
                a->Road != 0 && a->RangeDist > 0 && !cornered ? a->RangeDist + 3.0f : 12.0f;
            if (nearestOnWay(mine, her) < clear) continue;
            // Nor where she is going, nor near her way there.
            if (goal && !cornered &&
                (flatDistance(c, *goal) < clear || nearestOnWay(hersToGoal, c) < clear))
                continue;
            const float hersLength = herWayTo(*a, c);
            // How far ahead of her the player gets there: a place she would be at first is none.
            const float lead = leadOver(*a, hersLength, walk);
            if (lead < 10.0f) continue;
            // The longer her way there, the longer she takes to come; a place with room about it
            // leaves somewhere to go on to.
            float score = hersLength + std::min(room(c), 25.0f);
            // Out of her sight keeps her from hunting; once she hunts it no longer matters.
            if (a->Road != 0 && hiddenFrom(*a, c + Vec3(0, 1.5f, 0), false)) score += 40.0f;
            // Kept to, a plan is not thrown over for a slightly better one every two seconds.
            if (refuge_ && flatDistance(*refuge_, c) < 3.0f) score += 8.0f;
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
        refuge_ = best;
        // With nowhere out of her sight's reach, any way that keeps out of her hands.
        if (!best && !cornered) return chooseRefuge(true);
        return best;
    }

    Pilot& p_;
    std::optional<Vec3> refuge_; // the one run for last
    float huntMargin_ = 50.0f;
};

} // namespace hf::testing
