// The ways the autopilot's routes walk, as the level's navigation mesh knows them: from where an
// item lies to where it is used, with the doors and the mound as a step of the route leaves them.
// A way the mesh lacks is a walk a hunted player cannot plan, even where the physics lets them by.
#include "pilot.h"

#include "platform/nav/navigation_system.h"

#include <functional>
#include <string>

namespace hf::testing {
namespace {

struct Way {
    const char* name;
    const char* from;
    const char* to;
    std::vector<const char*> gone; // what the route has done away with by then
    bool open;                     // whether the mesh should lead there
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class LevelWays : public ::testing::TestWithParam<Way> {};

// Dug away, the mound before the hut's doorway no longer holds the way out of the basement; while
// it stands, the hut is shut off from the orchard.
TEST_P(LevelWays, TheMeshLeadsWhereTheRouteWalks) {
    const Way& way = GetParam();
    Session s(SessionOptions{"en", {}, 1, nullptr, false});
    s.setFrameTime(1.0 / 20);
    s.open("test 2");
    s.object("siren").setActive(false);
    s.object("clown").setActive(false);
    for (const char* id : way.gone) s.object(id).setActive(false);
    s.frames(2);
    auto* nav = s.engine().scene()->system<NavigationSystem>();
    ASSERT_NE(nav, nullptr);
    const Vec3 from = s.object(way.from).transform().position();
    const Vec3 to = nav->snap(s.object(way.to).transform().position());
    const std::vector<Vec3> path = nav->path(from, to);
    ASSERT_FALSE(path.empty()) << "no mesh at " << Pilot::show(from);
    EXPECT_EQ(glm::distance(path.back(), to) < 1.0f, way.open)
        << "the way ends at " << Pilot::show(path.back()) << ", " << Pilot::show(to) << " sought";
}

INSTANTIATE_TEST_SUITE_P(
    Level,
    LevelWays,
    ::testing::Values(
        Way{"BasementToThePadlock", "key2", "genShed/padlock", {"orchard/mound"}, true},
        Way{"BasementToTheLever", "canistra2", "river/lever", {"orchard/mound"}, true},
        Way{"OrchardIntoTheBasement", "orchard/rope", "key2", {"orchard/mound"}, true},
        Way{"OrchardIntoTheBasementPastTheMound", "orchard/rope", "key2", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::testing
