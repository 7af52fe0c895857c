// CarryableItem: the one behaviour of the twelve items that can be taken into the hand. The camera
// probe reaching an item offers its take button and "e" prompt unless another item of its group is
// held (then the hands-busy notice shows); a taken item is parented to the carry anchor, turned to
// its hold orientation and glides to the anchor; a drop throws it along the anchor's forward
// direction with the same push over the same fixed steps at any frame rate; an item that falls out
// of the world comes back to the hand.
//
// Each member is a class of its own (item_members.h) that names its group references and extras;
// the base lists the fields common to all twelve and each member gives only its own pieces, in the
// places the scene files give them (ITEM_FIELDS). What differs only in data is CarryTraits.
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

// The per-member settings that are plain data.
struct CarryTraits {
    // Local rotation relative to the carry anchor while held; none keeps the item's own rotation.
    std::optional<Vec3> holdEuler = std::nullopt;
    // World rotation that TakeBolt sets before anything else.
    std::optional<Vec3> takeWorldEuler = std::nullopt;
    // Local scale set first by TakeBolt (while unparented) and by DropBolt (while still parented).
    std::optional<float> takeScale = std::nullopt;
    std::optional<float> dropScale = std::nullopt;
    // The `comod` variant: frozen under its scene parent until first taken, kinematic while held
    // until its first drop.
    bool comodVariant = false;
};

class CarryableItem : public Behaviour {
public:
    Ref<Transform> player;
    Ref<Image> take;
    Ref<Image> drop;
    bool takeDrop = false;
    AudioClipRef dropAudio;
    ObjectWith<HandZanyato> zanyato;
    Ref<Text> e;
    bool sitPC = false;
    int sound = 0;

    void TakeBolt();
    void DropBolt();

    // The common fields in the scenes' order, with the member's pieces in their places.
    void reflectFields(std::vector<FieldInfo>& out) final;
    LEGACY_NEEDS(rig, col, takeAudio)
    ACTIONS(TakeBolt, DropBolt)

protected:
    explicit CarryableItem(CarryTraits traits) : traits_(traits) {}

    void start() override;
    void update() override;
    // One fixed step's share of the throw's push; puls ends when the push is spent.
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // True when another member of the item's own group is held.
    virtual bool groupMemberHeld() const = 0;
    // One item's extras around the work TakeBolt and DropBolt do for every item.
    virtual void takeFirst() {}
    virtual void takeAfterSharedWork() {}
    virtual void takeLast() {}
    virtual void dropFirst() {}
    virtual void dropAfterSharedWork() {}
    virtual void dropLast() {}
    // Any collider entering the item's contact, after the camera-probe test.
    virtual void contactEntered(Collider&) {}

    // The member's own fields at each place of the common list: after `player`, its group
    // references after `dropAudio`, after `zanyato` (and the comod variant's `comod`), and after
    // `sound`.
    virtual void afterPlayerFields(std::vector<FieldInfo>&) {}
    virtual void groupFields(std::vector<FieldInfo>&) = 0;
    virtual void afterZanyatoFields(std::vector<FieldInfo>&) {}
    virtual void lastFields(std::vector<FieldInfo>&) {}

    // The held flag of the member script `Member` on a group reference.
    template <class Member>
    static bool held(const ObjectWith<Member>& member) {
        return member->takeDrop;
    }

    Ref<Rigidbody> rig;
    Ref<Collider> col;
    bool puls = false;
    Ref<AudioSource> takeAudio;
    bool comod = false; // reflected only by the members of the `comod` variant

private:
    void carryStep();
    Routine bolt_Cour();
    Routine bolt_Cour2();

    CarryTraits traits_;
    // What is left of the throw's push, in pushes of a 60-frames-a-second frame.
    float throwLeft_ = 0.0f;
};

} // namespace hf

// A member's own fields at one place of the common list, in the scenes' order:
//     ITEM_FIELDS(group, key, bolt, electro, Canistra, Autokey, Mont)
// where the place is afterPlayer, group, afterZanyato or last.
#define ITEM_FIELDS(place, ...)                                                                    \
    void place##Fields(std::vector<::hf::FieldInfo>& out) override {                               \
        using ::hf::legacy::readonly;                                                              \
        HF_FOR_EACH(HF_LEGACY_FIELD_ENTRY, __VA_ARGS__)                                            \
    }
