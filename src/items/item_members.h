// The twelve carryable items, each a class of its own so that other scripts reach one by class
// (an `ObjectWith<podborKey>` field). They share CarryableItem's behaviour; each names its group,
// its extras and its settings (item_members.cpp).
//
// The first group: podborKey, podborStone, podborElectro, podborCanistra, podborAutokey,
// podborBolt, podborMont. The second group: podborKey2, podborSecator, podborKran, podborLopata,
// podborCanistra2. One item of each group can be held at a time.
#pragma once

#include "items/carryable_item.h"
#include "items/tool_held_receiver.h"
#include "platform/physics/mesh_collider.h"

namespace hf {

class podborKey final : public CarryableItem {
public:
    podborKey();
};

// The stone also breaks the window grate: a "Reshotka" collider entering its contact while the
// stone is not offered drops the four bars and lets the player walk through them.
class podborStone final : public CarryableItem {
public:
    MORE_FIELDS(CarryableItem,
                (Ref<Collider>, playerReal),
                (Ref<Rigidbody>, resh),
                (Ref<Rigidbody>, resh1),
                (Ref<Rigidbody>, resh2),
                (Ref<Rigidbody>, resh3),
                (Ref<AudioSource>, crash),
                (Ref<MeshCollider>, reshCol),
                (Ref<MeshCollider>, reshCol1),
                (Ref<MeshCollider>, reshCol2),
                (Ref<MeshCollider>, reshCol3))

    podborStone();

protected:
    void start() override;
    void contactEntered(Collider& other) override;
};

class podborElectro final : public CarryableItem {
public:
    podborElectro();
};

// The fuel canister's PlayerReal is unused; it is kept so the scenes still load.
class podborCanistra final : public CarryableItem {
public:
    MORE_FIELDS(CarryableItem, (Ref<GameObject>, PlayerReal))

    podborCanistra();

protected:
    void contactEntered(Collider& other) override;
};

class podborAutokey final : public ComodItem {
public:
    podborAutokey();
};

// The bolt cutters tell the chain while they are held.
class podborBolt final : public CarryableItem {
public:
    MORE_FIELDS(CarryableItem, (ObjectWith<ToolHeldReceiver>, cepo4ka))

    podborBolt();

protected:
    void takeFirst() override;
    void dropFirst() override;
};

// The crowbar tells the three boards while it is held.
class podborMont final : public CarryableItem {
public:
    MORE_FIELDS(CarryableItem,
                (ObjectWith<ToolHeldReceiver>, doska),
                (ObjectWith<ToolHeldReceiver>, doska1),
                (ObjectWith<ToolHeldReceiver>, doska2))

    podborMont();

protected:
    void takeAfterSharedWork() override;
    void dropAfterSharedWork() override;

private:
    void setBoards(bool held);
};

class podborKey2 final : public CarryableItem {
public:
    podborKey2();
};

class podborSecator final : public ComodItem {
public:
    MORE_FIELDS(ComodItem, (bool, takeKran, false)) // no other script reads it

    podborSecator();

protected:
    void takeLast() override { takeKran = true; }
    void dropLast() override { takeKran = false; }
};

// The valve wheel's takeKran is what the well reads (and clears) instead of takeDrop.
class podborKran final : public ComodItem {
public:
    MORE_FIELDS(ComodItem, (bool, takeKran, false))

    podborKran();

protected:
    void takeLast() override { takeKran = true; }
    void dropLast() override { takeKran = false; }
};

class podborLopata final : public CarryableItem {
public:
    podborLopata();
};

class podborCanistra2 final : public CarryableItem {
public:
    podborCanistra2();

protected:
    void contactEntered(Collider& other) override;
};

} // namespace hf
