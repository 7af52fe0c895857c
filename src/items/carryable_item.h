// CarryableItem: the one behaviour of the twelve items that can be taken into the hand. An item
// that comes within reach of the eye (the view camera) and in its sight offers its take button and
// "e" prompt unless another item of its group is held (then the hands-busy notice shows); one in a
// closed drawer or behind a wall is not offered. The world-action press (PressRouter) or a tap on
// its buttons takes and drops it. A taken item is parented to the carry anchor, turned to
// its hold orientation and glides to the anchor; a drop throws it along the anchor's forward
// direction with the same push over the same fixed steps at any frame rate; an item that falls out
// of the world comes back to the hand.
//
// An item names its group in its CarryTraits and finds the rest of the group in its scene: every
// item of the same group there is a peer, so a new item touches no other. Each member is a class of
// its own (item_members.h) only for its extras and so that other scripts reach it by class.
#pragma once

#include "items/hand_zanyato.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <optional>

namespace hf {

// The item groups: one item of each may be in the hand at a time.
enum class ItemGroup { First, Second };

// The per-member settings that are plain data.
struct CarryTraits {
    ItemGroup group = ItemGroup::First;
    // Local rotation relative to the carry anchor while held; none keeps the item's own rotation.
    std::optional<Vec3> holdEuler = std::nullopt;
    // World rotation that TakeBolt sets before anything else.
    std::optional<Vec3> takeWorldEuler = std::nullopt;
    // Local scale set first by TakeBolt (while unparented) and by DropBolt (while still parented).
    std::optional<float> takeScale = std::nullopt;
    std::optional<float> dropScale = std::nullopt;
};

class CarryableItem : public Behaviour {
public:
    FIELDS((Ref<Transform>, player),
           (Ref<Image>, take),
           (Ref<Image>, drop),
           (bool, takeDrop, false),
           (AudioClipRef, dropAudio),
           (ObjectWith<HandZanyato>, zanyato),
           (Ref<Text>, e),
           (bool, sitPC, false),        // set a frame after a take, cleared a frame after a drop
           (int, sound, 0, atLeast(0)), // drops since the last take; only the first sounds
           (float, reach, 3.4f, within(0.5, 10))) // from the eye to the item's centre

    void TakeBolt();
    void DropBolt();

    ACTIONS(TakeBolt, DropBolt)

protected:
    explicit CarryableItem(CarryTraits traits) : traits_(traits) {}

    NEEDS((Ref<Rigidbody>, rig, showInDump),
          (Ref<Collider>, col, showInDump),
          (Ref<AudioSource>, takeAudio, showInDump))
    STATE((bool, puls, false),
          (bool, inReach, false), // in reach and in sight of the eye
          (Ref<Transform>, eye))  // the view camera, found by its tag

    void start() override;
    void update() override;
    // One fixed step's share of the throw's push; puls ends when the push is spent.
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // One item's extras around the work TakeBolt and DropBolt do for every item.
    virtual void takeFirst() {}
    virtual void takeAfterSharedWork() {}
    virtual void takeLast() {}
    virtual void dropFirst() {}
    virtual void dropAfterSharedWork() {}
    virtual void dropLast() {}
    // Any collider entering the item's contact.
    virtual void contactEntered(Collider&) {}

    // How the body rides: kinematic in the hand and dynamic on the ground, switched by each
    // frame's carry step (settleBody), with TakeBolt and DropBolt's own steps for the body
    // (bodyTaken, bodyDropped). ComodItem keeps a rule of its own.
    virtual void settleBody(bool held);
    virtual void bodyTaken() {}
    virtual void bodyDropped();

private:
    // True when another item of the same group in the scene is held.
    bool groupMemberHeld() const;
    // Within reach of the eye, with nothing solid between (the player's own body aside).
    bool reachable(const Transform& view) const;
    // The line from a point to the item, past the body `view` hangs from: clear, or blocked that
    // far from the point (unknown when the body's own hits ran out).
    struct Sightline {
        bool clear;
        std::optional<float> blockedAt;
    };
    Sightline sightline(Vec3 from, const Transform& view) const;
    // Brings the item back to the body's side of anything solid between them.
    void keepOnTheBodysSide();
    // Coming into reach offers the item, or shows the hands-busy notice while another of its
    // group is held; leaving takes it back. Each change of either is applied once.
    void followReach();
    void cameInReach();
    void wentOutOfReach();
    void carryStep();
    Routine bolt_Cour();
    Routine bolt_Cour2();

    CarryTraits traits_;
    bool handsBusy_ = false;
    // What is left of the throw's push, in pushes of a 60-frames-a-second frame.
    float throwLeft_ = 0.0f;
};

// The `comod` variant: kinematic under its scene parent (a drawer) until first taken and while held
// after a take; each drop detaches it and leaves it dynamic, even when a fall brings it back to the
// hand. The carry step never parents or unparents its body.
class ComodItem : public CarryableItem {
protected:
    explicit ComodItem(CarryTraits traits) : CarryableItem(traits) {}

    MORE_STATE(CarryableItem, (bool, comod, false)) // dropped since it was last taken

    void settleBody(bool held) override;
    void bodyTaken() override { comod = false; }
    void bodyDropped() override;
};

} // namespace hf
