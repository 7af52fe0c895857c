// The frame rates a display may run the game at, and a stall, which the frame-rate tests hold
// against 60 frames a second: whatever eases or glides must come as far in the same game time.
#pragma once

#include "scenarios/session.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace hf::testing {

struct Rate {
    const char* name;
    int framesASecond;
    // A single stall of 1/3 s (the longest frame the game counts) after this many frames; 0 for
    // none.
    int stallAfter = 0;
};

inline constexpr Rate kAt60{"60 fps", 60};
// Each held against kAt60.
inline constexpr Rate kRates[] = {
    {"24 fps", 24},
    {"30 fps", 30},
    {"144 fps", 144},
    {"300 fps", 300},
    {"60 fps with a 1/3-s stall", 60, 1},
};

// Plays `seconds` of game time at the rate, its stall included; the session runs at the rate from
// then on. Half a second (and any multiple of a sixth) is a whole number of frames at every rate.
inline void playFor(Session& session, const Rate& rate, double seconds) {
    const double until = session.engine().time().time + seconds - 1e-6;
    session.setFrameTime(1.0 / rate.framesASecond);
    if (rate.stallAfter > 0) {
        session.frames(rate.stallAfter);
        session.setFrameTime(1.0 / 3);
        session.frames(1);
        session.setFrameTime(1.0 / rate.framesASecond);
    }
    while (session.engine().time().time < until) session.frames(1);
}

// The angle in degrees between two directions, exact however small: through the cross product,
// since an arc cosine this close to 1 has no digits left.
inline float degreesBetween(Vec3 a, Vec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

} // namespace hf::testing
