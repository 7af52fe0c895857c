// The determinism guard: one fixed session through the world range with seed 1 (walk, take, drop
// and throw, use every lock and use spot), its state dump hashed every 60 frames (the platform's
// FNV-1a of state_hash.h, which --hash prints), against the value checked in below. Any change to
// what the game does in that session moves the hash.
//
// When a change moves the game on purpose, run this test, check that the new behaviour is the one
// meant, copy the value the failure prints into kGolden and say in the commit message what moved
// it and why. A hash that moves when nothing in the game was meant to change is a fault: find it.
#include "scenarios/world_range.h"

#include "platform/app/state_dump.h"
#include "platform/app/state_hash.h"

#include <cstdint>
#include <string>

namespace hf::testing {
namespace {

constexpr std::uint64_t kGolden = 0xd3e4a0cfa4394870;
constexpr int kEvery = 60;

// The road of play without its checks, with a walk and a look first and a throw after the boards.
void playTheRoad(WorldRange& w) {
    w.play("joystick 0 1\ndrag 120 0\nwait 60\njoystick 0.6 -0.4\ndrag -60 30\nwait 60\n"
           "joystick off\nwait 30");
    w.standBy("mont", 0.5f, 0.0f);
    w.play("tap montTake\nwait 2");
    for (float x : {27.0f, 30.0f, 33.0f}) {
        w.standAt(x, 35.0f);
        w.frames(1);
    }
    w.play("tap boardedDoorButton\nwait 240");
    w.standAt(0.0f, 0.0f);
    w.play("drag 0 60\nwait 1\npress e\nwait 120"); // thrown a little upwards
    w.standAt(30.0f, -1.5f);
    w.play("tap freeDoorButton\nwait 60");
    for (const auto& [key, z] : {std::pair{"key", 10.5f}, std::pair{"key2", 22.5f}}) {
        w.takeFromGround(key);
        w.standAt(30.0f, z);
        w.play(std::string("tap ") + (key == std::string("key") ? "lockedDoor" : "locked2Door") +
               "Button\nwait 60");
        w.play(std::string("tap ") + key + "Drop\nwait 60");
    }
    w.takeFromGround("bolt");
    w.standBy("chain", 0.0f, -1.0f);
    w.play("wait 30\ntap boltDrop\nwait 60");
    w.takeFromDrawer("1", "secator");
    w.standBy("ropeSpot", 0.885f, 2.543f);
    w.play("wait 30\ntap secatorDrop\nwait 60");
    w.takeFromGround("lopata");
    w.standBy("mound", -2.395f, -1.231f);
    w.play("wait 30\ntap lopataDrop\nwait 60");
    w.takeFromDrawer("2", "kran");
    w.standBy("well", -2.395f, -1.231f);
    w.play("wait 240");
}

struct Trace {
    std::uint64_t hash = fnv1a("");
    int samples = 0;
    long long frames = 0;
    bool wellWorks = false; // the session reached its last station
};

Trace traceTheRoad() {
    WorldRange w;
    Trace trace;
    w.setAfterFrame([&] {
        if (++trace.frames % kEvery != 0) return;
        trace.hash = fnv1a(dumpState(w.engine()).dump(), trace.hash);
        ++trace.samples;
    });
    playTheRoad(w);
    trace.wellWorks = dumpedActive(w.dump(), "mountedWheel") && !dumpedActive(w.dump(), "kran");
    return trace;
}

TEST(DeterminismGuard, TheWorldRangeSessionHashesToItsCheckedInValue) {
    const Trace trace = traceTheRoad();
    ASSERT_TRUE(trace.wellWorks);
    ASSERT_GT(trace.samples, 20);
    EXPECT_EQ(hashText(trace.hash), hashText(kGolden))
        << "the session's " << trace.samples << " dumps over " << trace.frames << " frames hash to "
        << hashText(trace.hash) << "; see the top of this file";
}

} // namespace
} // namespace hf::testing
