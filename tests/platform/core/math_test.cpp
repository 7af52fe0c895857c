/*
 * Pins the rotation helpers down by worked examples: which way a turn goes, how Euler angles
 * combine, in what range they are read back, and how blending treats opposite signs, zero vectors
 * and fractions outside 0 to 1. Rotations are compared by where they take a vector, by their
 * angles or by a quaternion dot product. The last test covers the rounding of dumped numbers.
 */
#include "platform/core/math.h"
#include "platform/core/reflection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hf {
namespace {

// Compares each component on its own, so angles of 359.9999 and 0 count as far apart.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, ConventionLeftHanded) {
    // A positive turn about +Y takes +Z towards +X; a positive pitch looks down.
    expectNear(fromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(fromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    expectNear(fromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
    // Applied about z, then x, then y.
    Quat composed = angleAxis(30, {0, 1, 0}) * angleAxis(20, {1, 0, 0}) * angleAxis(10, {0, 0, 1});
    // q and -q are the same rotation, so a dot product of 1 or -1 means equal; abs accepts both.
    EXPECT_NEAR(std::abs(dot(composed, fromEuler({20, 30, 10}))), 1.0f, 1e-5f);
}

TEST(Rotation, EulerReportedInZeroTo360) {
    struct Case {
        Vec3 set;
        Vec3 reported;
    };
    for (Case c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
                   Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, 450, 0}, {0, 90, 0}},
                   Case{{20, 30, 40}, {20, 30, 40}}, Case{{-30, -45, -60}, {330, 315, 300}},
                   Case{{0, 0, -0.0001f}, {0, 0, 359.9999f}}}) {
        Vec3 e = toEuler(fromEuler(c.set));
        // The range is half open. A tiny negative angle is the hard case, since adding 360 to it
        // in floats can round to 360 itself.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        expectNear(e, c.reported, 2e-3f);
    }
    // Straight down: the reading still describes the same rotation.
    Quat down = fromEuler({90, 40, 0});
    // At a pitch of 90 yaw and roll turn about the same line, so the angles read back need not be
    // 40 and 0; only the rotation is compared.
    EXPECT_NEAR(std::abs(dot(down, fromEuler(toEuler(down)))), 1.0f, 1e-4f);
}

TEST(Rotation, LookRotation) {
    expectNear(lookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(toEuler(lookRotation({1, 0, 0})), {0, 90, 0});
    // The direction need not have length 1. Looking straight back must be a turn about the
    // vertical, which leaves up pointing up.
    expectNear(lookRotation({0, 0, -2}) * Vec3(0, 1, 0), {0, 1, 0});
    // Straight down is parallel to the world's up, so the two give no sideways direction; forward
    // must come out right all the same.
    expectNear(lookRotation({0, -1, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    // A zero direction (a chaser on the player's spot) is the identity, never NaN.
    Quat q = lookRotation({0, 0, 0});
    EXPECT_EQ(q, Quat(1, 0, 0, 0));
}

TEST(Rotation, NlerpTakesTheShorterWayAndClamps) {
    Quat a = fromEuler({0, 10, 0});
    Quat b = -fromEuler({0, 50, 0}); // same rotation, opposite sign
    // Halfway from 10 to 50 is 30. Blending without regard to the flipped sign would go the long
    // way round.
    expectNear(toEuler(nlerp(a, b, 0.5f)), {0, 30, 0}, 0.5f);
    expectNear(toEuler(nlerp(a, b, 2.0f)), {0, 50, 0});
    expectNear(toEuler(nlerp(a, b, -1.0f)), {0, 10, 0});
}

TEST(Rotation, SlerpOfVectors) {
    struct Case {
        Vec3 a, b;
        float t;
        Vec3 expected;
    };
    // The direction turns along the arc while the length changes evenly: from 2 to 4 the middle is
    // 3, and 3 * 0.70711 = 2.12132. A zero vector has no direction to turn from, so the blend is
    // straight: a quarter of 4 is 1.
    for (Case c :
         {Case{{0, 0, 1}, {1, 0, 0}, 0.5f, {0.70711f, 0, 0.70711f}},
          Case{{0, 0, 2}, {4, 0, 0}, 0.5f, {2.12132f, 0, 2.12132f}},
          Case{{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}}, Case{{0, 0, 1}, {0, 0, 3}, 0.5f, {0, 0, 2}},
          Case{{0, 90, 0}, {0, 0, 0}, 1.0f, {0, 0, 0}}}) {
        expectNear(slerpVector(c.a, c.b, c.t), c.expected);
    }
    // Opposite vectors still turn, keeping length.
    EXPECT_NEAR(glm::length(slerpVector({0, 0, 1}, {0, 0, -1}, 0.5f)), 1.0f, 1e-4f);
}

TEST(Rotation, QuatDotIsFourComponent) {
    EXPECT_FLOAT_EQ(dot(Quat(1, 0, 0, 0), Quat(1, 0, 0, 0)), 1.0f);
    // 0.25 - 0.25 + 0.25 - 0.25 = 0.
    EXPECT_FLOAT_EQ(dot(Quat(0.5f, 0.5f, 0.5f, 0.5f), Quat(0.5f, -0.5f, 0.5f, -0.5f)), 0.0f);
}

} // namespace
} // namespace hf

namespace hf {
namespace {

TEST(DumpRounding, FiveDecimalsNoNegativeZeroAndHugeValuesKept) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{1.234567, 1.23457}, {-0.000001, 0.0},     {2.5e-6, 0.0},
                          {1e20, 1e20},        {-1.8e306, -1.8e306}, {123456.000004, 123456.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // 2.5e-6 is less than half of 0.00001 and goes to 0. -1.8e306 times 100000 would overflow
        // a double, so it has to come back as it is. Negative zero equals 0.0 under ==, hence the
        // separate look at the sign.
        const double r = roundForDump(c.in);
        EXPECT_EQ(r, c.out);
        EXPECT_FALSE(std::signbit(r) && r == 0.0);
    }
}

} // namespace
} // namespace hf
