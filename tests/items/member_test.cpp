// What the twelve members do beyond the common carry: scales, rotations, the comod variant, the
// flags they write on the world, the window grate and the fuel canisters' ground contact.
#include "items_range.h"

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "world/cepo4ka.h"
#include "world/doski.h"

namespace hf::testing {
namespace {

struct ScaleCase {
    const char* id;
    float takeScale; // world size while carried
    float dropScale; // local scale set while still parented
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.id; }

class Scales : public ::testing::TestWithParam<ScaleCase> {};

// The anchor is scaled so that "set while parented" and "set while free" give different sizes.
TEST_P(Scales, TakeScaleIsTheCarriedSizeDropScaleIsTimesTheAnchor) {
    const ScaleCase& c = GetParam();
    ItemsRange range;
    // With an anchor of 1 both orders of scaling and parenting would give the same size, and the
    // test could not tell them apart.
    range.transformOf("carry").setLocalScale(Vec3(0.5f));
    range.frames(2);
    CarryableItem& item = range.item(c.id);
    item.TakeBolt();
    range.frames(2);
    Transform& t = range.transformOf(c.id);
    ASSERT_EQ(t.parent(), &range.transformOf("carry"));
    // lossyScale is the world size. The crowbar's 0.15 must be set before parenting: set under the
    // 0.5 anchor, it would read 0.075 here.
    EXPECT_NEAR(t.lossyScale().x, c.takeScale, 1e-5f);
    item.DropBolt();
    range.frames(2);
    ASSERT_EQ(t.parent(), nullptr);
    // The drop scale is set under the anchor and the world size survives the detaching: 2 x 0.5
    // leaves the crowbar at 1, 20 x 0.5 leaves the lopata at 10. With no parent, the local scale
    // is the world scale.
    EXPECT_NEAR(t.localScale().x, c.dropScale * 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Members,
                         Scales,
                         ::testing::Values(ScaleCase{"mont", 0.15f, 2.0f},
                                           ScaleCase{"lopata", 0.8f, 20.0f},
                                           ScaleCase{"canistra", 0.05f, 1.0f},
                                           ScaleCase{"canistra2", 0.05f, 1.0f},
                                           ScaleCase{"key", 1.0f, 2.0f}), // unscaled: keeps 1
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Members, TheBoltCuttersAndTheCrowbarTellTheWorldOnlyOnTakeAndDrop) {
    ItemsRange range;
    range.frames(2);
    auto& chain = range.script<cepo4ka>("chain");
    // Reads the three flags afresh at each call, so one comparison covers all the boards.
    auto boards = [&] {
        return std::array{range.script<Doski>("board").Montbool,
                          range.script<Doski1>("board1").Montbool,
                          range.script<Doski2>("board2").Montbool};
    };
    range.item("bolt").TakeBolt();
    // No frame runs between the takes and the checks, so TakeBolt itself has to write the flags;
    // the drops below are checked the same way.
    range.item("mont").TakeBolt(); // the one-item test runs on entry only
    EXPECT_TRUE(chain.bolt);
    EXPECT_EQ(boards(), (std::array{true, true, true}));
    range.frames(2);
    range.item("bolt").DropBolt();
    range.item("mont").DropBolt();
    EXPECT_FALSE(chain.bolt);
    EXPECT_EQ(boards(), (std::array{false, false, false}));

    range.frames(60);
    // Far below the ground the item comes back to the hand by itself within one frame. That path
    // sets takeDrop but leaves out the flags TakeBolt writes.
    range.transformOf("mont").setPosition({0, -6, 0});
    range.frames(1);
    EXPECT_TRUE(range.item("mont").takeDrop); // rescued, but the boards are not told
    EXPECT_EQ(boards(), (std::array{false, false, false}));
}

TEST(Members, TakeSetsTheWorldRotationFirst) {
    ItemsRange range;
    range.frames(2);
    // Starts from a tilted rotation, so a take that left the rotation alone would fail.
    range.transformOf("electro").setEulerAngles({30, 10, 5});
    range.item("electro").TakeBolt();
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1
    // exactly when the two match.
    EXPECT_NEAR(std::abs(glm::dot(range.transformOf("electro").rotation(), fromEuler({0, 90, 0}))),
                1.0f, 1e-5f);
    range.item("autokey").TakeBolt();
    // The identity rotation has w of 1 or -1, so this asks for no rotation at all.
    EXPECT_NEAR(std::abs(range.transformOf("autokey").rotation().w), 1.0f, 1e-5f);
}

TEST(Members, ComodItemsRideTheirParentUntilTakenAndStayKinematicUntilDropped) {
    ItemsRange range;
    range.frames(30);
    auto& kran = range.script<podborKran>("kran");
    Transform& t = range.transformOf("kran");
    EXPECT_EQ(t.parent(), &range.transformOf("drawer"));
    EXPECT_TRUE(range.body("kran").isKinematic());
    EXPECT_TRUE(range.body("kran").detectCollisions());
    const glm::vec3 rest = t.position();
    // The drawer moves by 1 along z and the item has to follow by the same amount, as a kinematic
    // child does.
    range.transformOf("drawer").setPosition(range.transformOf("drawer").position() + Vec3(0, 0, 1));
    range.frames(2);
    EXPECT_NEAR(glm::distance(t.position(), rest + Vec3(0, 0, 1)), 0.0f, 1e-4f);

    kran.TakeBolt();
    EXPECT_TRUE(kran.takeKran);
    // comod and takeKran change in opposite directions: the take clears comod and sets takeKran,
    // the drop does the reverse.
    EXPECT_FALSE(range.readonlyFlag("kran", "podborKran", "comod"));
    // The flags change inside TakeBolt, but the move from the drawer to the anchor is checked only
    // after frames have run.
    range.frames(2);
    EXPECT_EQ(t.parent(), &range.transformOf("carry"));
    EXPECT_TRUE(range.body("kran").isKinematic());

    kran.DropBolt(); // detached and dynamic at once
    EXPECT_FALSE(kran.takeKran);
    EXPECT_TRUE(range.readonlyFlag("kran", "podborKran", "comod"));
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_FALSE(range.body("kran").isKinematic());
    // A second of frames separates the throw from the rescue that follows.
    range.frames(60);

    // A rescued item that was dropped before stays dynamic while carried, and takeKran stays off.
    t.setPosition({0, -6, 0});
    range.frames(3);
    EXPECT_TRUE(kran.takeDrop);
    EXPECT_FALSE(kran.takeKran);
    EXPECT_EQ(t.parent(), &range.transformOf("carry"));
    EXPECT_FALSE(range.body("kran").isKinematic());
}

TEST(Members, TheStoneBreaksTheGrateOnlyWhenNotOffered) {
    for (const bool offered : {false, true}) {
        ItemsRange range;
        range.frames(2);
        // The take image is switched by hand, because whether it shows is what decides if the
        // stone may break the grate.
        range.object("stoneTake").get<Image>()->setEnabled(offered);
        PhysicsWorld& physics = *range.engine().scene()->system<PhysicsWorld>();
        auto& player = *range.object("player").get<Collider>();
        // Puts the stone right on one bar; the frames after it let the physics report the contact.
        range.transformOf("stone").setPosition(range.transformOf("bar1").position());
        range.frames(3);
        EXPECT_EQ(range.object("grate").get<AudioSource>()->isPlaying(), !offered);
        for (const char* bar : {"bar0", "bar1", "bar2", "bar3"}) {
            // One hit on bar1 has to free all four bars. A freed bar is dynamic and no longer
            // collides with the player; when the stone is offered, the bars stay kinematic and
            // solid to the player.
            EXPECT_EQ(range.body(bar).isKinematic(), offered) << bar;
            EXPECT_EQ(physics.isIgnoringCollision(player, *range.object(bar).get<MeshCollider>()),
                      !offered);
        }
    }
}

TEST(Members, FuelCanistersLogTheirTerrainContact) {
    ItemsRange range;
    range.frames(2);
    // Empties the log, so the lines taken later come only from the frames after the canister is
    // moved.
    range.engine().log().take();
    range.transformOf("canistra").setPosition(range.transformOf("mud").position());
    range.frames(3);
    const auto lines = range.engine().log().take();
    // The search compares whole lines, so extra text around the message would fail it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "сыы"), lines.end());
}

} // namespace
} // namespace hf::testing
