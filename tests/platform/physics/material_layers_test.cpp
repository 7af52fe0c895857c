// Physics materials and collision layers as scene files set them on colliders: friction and
// restitution change how bodies slide and bounce, layers decide who collides and who triggers,
// and values no scene may give are refused by name.
#include "physics_fixture.h"

#include "platform/scene/scene_loader.h"

namespace hf::test {
namespace {

// Sets friction, restitution, layers and masks on colliders, steps the world and judges the result
// by where bodies end up, what a trigger recorded or what a ray hits. The last test gives bad
// values to the scene loader instead and checks its errors. Tests that try several cases in one
// scene give each object its own id and either switch the old objects off or place the new ones
// well apart, so that one case cannot disturb the next.
class MaterialsAndLayers : public PhysicsFixture {
protected:
    // A 0.5 m box set on the floor and pushed along X at 4 m/s; how far it slides in 2 s.
    float slide(float friction) {
        BoxCollider& ground = floor();
        // Both surfaces get the same value, so the result does not hang on one of them alone.
        ground.friction = friction;
        BoxCollider& crate = box("crate", {0, 0.25f, 0}, Vec3(0.5f));
        crate.friction = friction;
        Rigidbody& rb = body(crate);
        // Lets the crate settle on the floor before it is given its speed.
        steps(5);
        rb.setVelocity({4, 0, 0});
        steps(100);
        return position(crate).x;
    }
};

// slide() makes its own floor and crate, so each test calls it once and relies on gtest's fresh
// fixture.
TEST_F(MaterialsAndLayers, FrictionHoldsASlidingBox) {
    const float slippery = slide(0.0f);
    // Without any slowing it would cover 4 x 2 = 8.
    EXPECT_GT(slippery, 7.0f); // nothing but the air's drag slows it
}

TEST_F(MaterialsAndLayers, RoughSurfacesStopASlidingBoxSoon) {
    const float rough = slide(1.0f);
    // Sliding friction of 1 stops it after about v² / 2g = 16 / 19.6, so 0.8. The lower bound
    // below shows that the push did move it.
    EXPECT_LT(rough, 1.5f);
    EXPECT_GT(rough, 0.1f);
}

TEST_F(MaterialsAndLayers, RestitutionBouncesOnlyWhenBothSurfacesSpring) {
    struct Case {
        float ground, ball;
        bool bounces;
    };
    for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.ground) + " / " + std::to_string(c.ball));
        // Ground times 10 plus ball gives 11, 1 and 0, so the ids differ within the one scene.
        BoxCollider& ground = floor("floor" + std::to_string(int(c.ground * 10 + c.ball)));
        ground.restitution = c.ground;
        SphereCollider& ball =
            sphere("ball" + std::to_string(int(c.ground * 10 + c.ball)), {0, 3, 0}, 0.25f);
        ball.restitution = c.ball;
        body(ball);
        // The lowest height starts above the drop height of 3, so the first step replaces it.
        float lowest = 10, highestAfter = 0;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            const float y = position(ball).y;
            if (y < lowest) lowest = y;
            // Counts only once the ball has been near the floor (at rest its centre is at 0.25);
            // otherwise the drop from 3 would pass for a bounce.
            if (lowest < 0.4f) highestAfter = std::max(highestAfter, y);
        }
        EXPECT_LT(lowest, 0.4f);
        if (c.bounces)
            EXPECT_GT(highestAfter, 1.5f);
        else
            EXPECT_LT(highestAfter, 0.5f);
        // The next round lays a new floor, and this one would still catch the ball with its old
        // restitution.
        ground.gameObject().setActive(false);
        ball.gameObject().setActive(false);
    }
}

TEST_F(MaterialsAndLayers, ABoxRestsOnlyWhereBothLayersMeet) {
    struct Case {
        int groundMask, boxLayer, boxMask;
        bool rests;
    };
    // Bit n of a mask stands for layer n, and a pair collides only if each mask has the other's
    // layer. In the third case the box takes layer 0, but the ground's mask 1 << 2 lacks layer 1,
    // so the box falls through.
    const Case cases[] = {
        {Collider::kAllLayers, 0, Collider::kAllLayers, true},
        {1 << 1, 1, 1 << 0, true},  // ground layer 0 meets layer 1 and back
        {1 << 2, 1, 1 << 0, false}, // the ground does not take layer 1
        {1 << 1, 1, 1 << 3, false}, // the box does not take layer 0
        {0, 0, Collider::kAllLayers, false},
    };
    // Moves each crate 3 further along and also makes its id.
    float x = 0;
    BoxCollider& ground = floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.groundMask) + " " + std::to_string(c.boxLayer) + " " +
                     std::to_string(c.boxMask));
        ground.collidesWith = c.groundMask;
        BoxCollider& crate = box("crate" + std::to_string(int(x)), {x, 1, 0}, Vec3(0.5f));
        x += 3;
        crate.layer = c.boxLayer;
        crate.collidesWith = c.boxMask;
        body(crate);
        // About one second, enough to fall from 1 to well below -1 when nothing holds the crate.
        steps(50);
        if (c.rests)
            EXPECT_NEAR(position(crate).y, 0.25f, 0.05f);
        else
            EXPECT_LT(position(crate).y, -1.0f);
        crate.gameObject().setActive(false);
    }
}

TEST_F(MaterialsAndLayers, ChangingALayerAtRunTimeTakesEffectAtTheNextStep) {
    BoxCollider& ground = floor();
    BoxCollider& crate = box("crate", {0, 1, 0}, Vec3(0.5f));
    Rigidbody& rb = body(crate);
    steps(60);
    ASSERT_NEAR(position(crate).y, 0.25f, 0.05f);
    // An empty mask meets no layer, so the resting crate loses its floor.
    ground.collidesWith = 0;
    rb.addImpulse({0, 0.01f, 0}); // wakes it
    steps(40);
    EXPECT_LT(position(crate).y, -1.0f);
}

TEST_F(MaterialsAndLayers, TriggersReportOnlyTheLayersTheyMeet) {
    struct Case {
        int triggerMask, probeLayer;
        bool enters;
    };
    int n = 0;
    // The second case sets the bit of the zone's own layer, 3, and not the probe's, 2, so mixing
    // up the two would show as a false enter.
    for (const Case& c : {Case{1 << 2, 2, true}, Case{1 << 3, 2, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(n);
        const std::string id = std::to_string(n);
        BoxCollider& zone = box("zone" + id, {float(n) * 10, 1, 0}, Vec3(2), true);
        zone.layer = 3;
        zone.collidesWith = c.triggerMask;
        // Starts clear of the zone: from z = 5 its surface reaches 4.5, and the zone ends at 1.
        // The enter can then come only from the move below.
        SphereCollider& probe = sphere("probe" + id, {float(n) * 10, 1, 5}, 0.5f);
        probe.layer = c.probeLayer;
        body(probe, true);
        Recorder& log = recorder(zone);
        steps(2);
        probe.transform().setPosition({float(n) * 10, 1, 0});
        steps(2);
        EXPECT_EQ(log.log, c.enters ? std::vector<std::string>{"enter probe" + id}
                                    : std::vector<std::string>{});
        ++n;
    }
}

TEST_F(MaterialsAndLayers, AStaticColliderThatAScriptChangesIsSeenAtOnce) {
    // A static collider is skipped while nothing about it changes: each kind of change must
    // still reach the world.
    BoxCollider& wall = box("wall", {0, 0, 5}, Vec3(1));
    steps(2);
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 20));
    wall.transform().setPosition({0, 0, 8});
    steps(1);
    auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    // 8 less half the size of 1.
    EXPECT_NEAR(hit->distance, 7.5f, 0.01f);
    wall.size = Vec3(3);
    steps(1);
    hit = world().raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    // The size is now 3, so the near face is 1.5 in front of the middle.
    EXPECT_NEAR(hit->distance, 6.5f, 0.01f);
    wall.setEnabled(false);
    steps(1);
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 20));
    // Enabled again first, so that the inactive object alone accounts for the next miss.
    wall.setEnabled(true);
    wall.gameObject().setActive(false);
    steps(1);
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 20));
    wall.gameObject().setActive(true);
    wall.transform().setLocalScale(Vec3(2));
    steps(1);
    hit = world().raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    // The size of 3 doubled by the scale gives a half depth of 3, and 8 - 3 = 5. The hit also
    // shows that the wall came back when its object was made active.
    EXPECT_NEAR(hit->distance, 5.0f, 0.01f);
}

TEST_F(MaterialsAndLayers, ValuesNoSceneMayGiveAreRefusedByName) {
    struct Case {
        const char* field;
        const char* value;
        const char* reason;
    };
    // Layers run from 0 to 15, so a mask has 16 bits: 65535 is all of them, and 65536 is the first
    // value beyond.
    const Case cases[] = {
        {"friction", "-0.1", "from 0 to 10, got -0.1"},
        {"friction", "11", "from 0 to 10, got 11"},
        {"restitution", "1.5", "from 0 to 1, got 1.5"},
        {"restitution", "-1", "from 0 to 1, got -1"},
        {"layer", "16", "from 0 to 15, got 16"},
        {"layer", "-1", "from 0 to 15, got -1"},
        {"collidesWith", "65536", "from 0 to 65535, got 65536"},
        {"collidesWith", "-1", "got -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // The value is pasted in without quotes, so the loader reads a number and the range is the
        // only thing wrong.
        const std::string text =
            std::string(R"({"name": "t", "objects": [{"id": "c", "components": [)") +
            R"({"type": "BoxCollider", ")" + c.field + "\": " + c.value + "}]}]}";
        std::vector<std::string> errors;
        EXPECT_FALSE(loadSceneFromText(engine, text, "fixture.json", errors));
        ASSERT_EQ(errors.size(), 1u);
        const std::string path = std::string("fixture.json: /objects/0/components/0/") + c.field;
        // The path must open the message and end in the field's name; the reason is then looked
        // for anywhere in it.
        EXPECT_EQ(errors[0].rfind(path + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace hf::test
