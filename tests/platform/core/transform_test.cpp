/*
 * Checks placements through chains of parents, with poses worked out by hand and compared within a
 * tolerance. The objects of a test live in one scene, and no frame is run: each setter shows its
 * effect at the next read. The last two tests watch the change count, which rises on a moved
 * transform and on those beneath it, and stays put on reads and refused parents.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    Engine engine;
    // Built on the engine, so it is declared after it; that also destroys the scene first.
    Scene scene{engine, "t"};
    Transform& make(const char* id) { return scene.createObject(id).transform(); }
};

TEST_F(TransformTest, WorldPlacementThroughParents) {
    Transform& parent = make("parent");
    Transform& child = make("child");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setParent(&parent, false);
    child.setLocalPosition({0, 0, 1});
    // Scale, then turn, then shift: (0, 0, 1) doubled is (0, 0, 2), a quarter turn about Y makes
    // it (2, 0, 0), and the parent's place adds 10.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});
    expectNear(child.eulerAngles(), {0, 90, 0});
    child.setPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's place is (0, 4, 0), which a turn about Y leaves
    // alone and the scale of 2 halves.
    expectNear(child.localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPlacement) {
    Transform& anchor = make("anchor");
    anchor.setPosition({0, 1, 5});
    anchor.setEulerAngles({0, 180, 0});
    anchor.setLocalScale({0.5f, 0.5f, 0.5f});

    Transform& kept = make("kept");
    kept.setPosition({3, 0, 0});
    kept.setEulerAngles({0, 45, 0});
    // Keeping the world placement means working out new local values: under a parent of half size
    // the local scale must become 2 for the world scale to stay 1.
    kept.setParent(&anchor, true);
    expectNear(kept.position(), {3, 0, 0});
    expectNear(kept.eulerAngles(), {0, 45, 0});
    expectNear(kept.lossyScale(), {1, 1, 1});

    Transform& moved = make("moved");
    moved.setPosition({3, 0, 0});
    moved.setParent(&anchor, false);
    expectNear(moved.localPosition(), {3, 0, 0});
    // Here the local values stay and the world placement changes: (3, 0, 0) halved is (1.5, 0, 0),
    // the half turn makes it (-1.5, 0, 0), and the anchor's place adds (0, 1, 5).
    expectNear(moved.position(), {-1.5f, 1, 5});

    kept.setParent(nullptr, true);
    expectNear(kept.position(), {3, 0, 0});
    // A transform never becomes its own ancestor.
    anchor.setParent(&kept, true);
    // The anchor now sits under `kept`. Putting it under itself, or `kept` under it, would close a
    // loop, so both calls are ignored and `kept` stays without a parent.
    anchor.setParent(&anchor);
    kept.setParent(&anchor);
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundOrbitsAndTurns) {
    Transform& t = make("camera");
    t.setPosition({0, 5, -10});
    // A quarter turn about the vertical takes -Z to -X, so the point moves from (0, 5, -10) to
    // (-10, 5, 0). The object turns by the same 90 degrees and so goes on facing the axis.
    t.rotateAround({0, 0, 0}, kWorldUp, 90);
    expectNear(t.position(), {-10, 5, 0});
    expectNear(t.eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, RotateAndLookAt) {
    Transform& t = make("head");
    t.rotate(Vec3(0, 30, 0));
    t.rotate(Vec3(0, 30, 0));
    expectNear(t.eulerAngles(), {0, 60, 0});
    t.setPosition({0, 2, 0});
    // The target is 5 to the right and 5 ahead at the same height, which gives a yaw of 45 and no
    // pitch. The heading of 60 from before is replaced, not added to.
    t.lookAt({5, 2, 5});
    expectNear(t.eulerAngles(), {0, 45, 0});
    t.lookAt({0, 2, 0}); // its own spot: no change, no NaN
    expectNear(t.eulerAngles(), {0, 45, 0});
}

// Each way of moving a transform raises its change count and that of everything under it, so
// that a system skipping unchanged transforms misses no move.
TEST_F(TransformTest, EveryMoveRaisesTheChangeCountDownTheHierarchy) {
    struct Move {
        const char* name;
        // A plain function pointer will do, as the lambdas below capture nothing. `other` is there
        // for the two setParent moves.
        void (*apply)(Transform& top, Transform& other);
    };
    const Move moves[] = {
        {"setLocalPosition",
         [](Transform& t, Transform&) {
             t.setLocalPosition({1, 2, 3});
         }},
        {"setLocalRotation",
         [](Transform& t, Transform&) {
             t.setLocalRotation(fromEuler({0, 10, 0}));
         }},
        {"setLocalScale",
         [](Transform& t, Transform&) {
             t.setLocalScale({2, 2, 2});
         }},
        {"setLocalEulerAngles",
         [](Transform& t, Transform&) {
             t.setLocalEulerAngles({5, 0, 0});
         }},
        {"setPosition",
         [](Transform& t, Transform&) {
             t.setPosition({4, 0, 0});
         }},
        {"setRotation",
         [](Transform& t, Transform&) {
             t.setRotation(fromEuler({0, 0, 20}));
         }},
        {"setEulerAngles",
         [](Transform& t, Transform&) {
             t.setEulerAngles({0, 30, 0});
         }},
        {"rotate self", [](Transform& t, Transform&) { t.rotate(Vec3(0, 15, 0)); }},
        {"rotate world", [](Transform& t, Transform&) { t.rotate(Vec3(0, 15, 0), Space::World); }},
        {"rotate axis", [](Transform& t, Transform&) { t.rotate(kWorldUp, 15); }},
        {"rotateAround",
         [](Transform& t, Transform&) {
             t.rotateAround({5, 0, 0}, kWorldUp, 90);
         }},
        {"lookAt",
         [](Transform& t, Transform&) {
             // Seen from (0, 0, 1) this is straight ahead, so the count has to rise even though
             // the rotation comes out as it was.
             t.lookAt({0, 0, 9});
         }},
        {"setParent", [](Transform& t, Transform& other) { t.setParent(&other, false); }},
        {"setParent keeping", [](Transform& t, Transform& other) { t.setParent(&other, true); }},
    };
    for (const Move& move : moves) {
        // Made anew for each move, so that one move's parents and placement do not carry over to
        // the next.
        Transform& top = make("top");
        Transform& child = make("child");
        Transform& grandchild = make("grandchild");
        Transform& other = make("other");
        child.setParent(&top, false);
        grandchild.setParent(&child, false);
        top.setPosition({0, 0, 1});
        // Read after the setup, since parenting and placing raise the counts themselves.
        const std::uint64_t before[] = {top.changeCount(), child.changeCount(),
                                        grandchild.changeCount(), other.changeCount()};
        move.apply(top, other);
        // The call counts, not a different result: `other` sits unturned at the origin, so both
        // setParent moves leave the world placement of `top` as it was and still have to raise the
        // count.
        EXPECT_GT(top.changeCount(), before[0]) << move.name;
        EXPECT_GT(child.changeCount(), before[1]) << move.name;
        EXPECT_GT(grandchild.changeCount(), before[2]) << move.name;
        EXPECT_EQ(other.changeCount(), before[3]) << move.name << ": a parent does not move";
    }
}

TEST_F(TransformTest, ReadingAndRefusedParentsLeaveTheChangeCount) {
    Transform& top = make("top");
    Transform& child = make("child");
    child.setParent(&top, false);
    top.setPosition({1, 0, 0});
    // The setup has raised the counts already, so the values to hold are taken only now.
    const std::uint64_t topCount = top.changeCount(), childCount = child.changeCount();
    (void)child.position();
    (void)child.rotation();
    (void)child.lossyScale();
    (void)child.transformPoint({1, 1, 1});
    child.setParent(&top, false); // already its parent
    top.setParent(&child);        // would be a cycle
    EXPECT_EQ(top.changeCount(), topCount);
    EXPECT_EQ(child.changeCount(), childCount);
    EXPECT_EQ(top.parent(), nullptr);
}

} // namespace
} // namespace hf
