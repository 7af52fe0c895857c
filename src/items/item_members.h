// The twelve carryable items, each a class of its own so that other scripts reach one by class
// (an `ObjectWith<podborKey>` field). They share CarryableItem's behaviour; each names its group
// references (the other members of its group, in the order the scenes list them), its extras and
// its settings. ITEM_FIELDS places each member's own fields among the common ones, in the order
// the scene files give them.
//
// The first group: podborKey, podborStone, podborElectro, podborCanistra, podborAutokey,
// podborBolt, podborMont. The second group: podborKey2, podborSecator, podborKran, podborLopata,
// podborCanistra2. One item of each group can be held at a time.
#pragma once

#include "items/carryable_item.h"
#include "items/tool_held_receiver.h"
#include "platform/physics/mesh_collider.h"

namespace hf {

class podborKey;
class podborStone;
class podborElectro;
class podborCanistra;
class podborAutokey;
class podborBolt;
class podborMont;
class podborKey2;
class podborSecator;
class podborKran;
class podborLopata;
class podborCanistra2;

class podborKey final : public CarryableItem {
public:
    ObjectWith<podborBolt> bolt;
    ObjectWith<podborStone> stone;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborCanistra> Canistra;
    ObjectWith<podborAutokey> Autokey;
    ObjectWith<podborMont> Mont;

    podborKey();
    ITEM_FIELDS(group, bolt, stone, electro, Canistra, Autokey, Mont)

protected:
    bool groupMemberHeld() const override;
};

// The stone also breaks the window grate: a "Reshotka" collider entering its contact while the
// stone is not offered drops the four bars and lets the player walk through them.
class podborStone final : public CarryableItem {
public:
    Ref<Collider> playerReal;
    ObjectWith<podborKey> key;
    ObjectWith<podborBolt> bolt;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborCanistra> Canistra;
    ObjectWith<podborAutokey> Autokey;
    ObjectWith<podborMont> Mont;
    Ref<Rigidbody> resh, resh1, resh2, resh3;
    Ref<AudioSource> crash;
    Ref<MeshCollider> reshCol, reshCol1, reshCol2, reshCol3;

    podborStone();
    ITEM_FIELDS(afterPlayer, playerReal)
    ITEM_FIELDS(group, key, bolt, electro, Canistra, Autokey, Mont)
    ITEM_FIELDS(
        afterZanyato, resh, resh1, resh2, resh3, crash, reshCol, reshCol1, reshCol2, reshCol3)

protected:
    void start() override;
    bool groupMemberHeld() const override;
    void contactEntered(Collider& other) override;
};

class podborElectro final : public CarryableItem {
public:
    ObjectWith<podborKey> key;
    ObjectWith<podborStone> stone;
    ObjectWith<podborBolt> bolt;
    ObjectWith<podborCanistra> Canistra;
    ObjectWith<podborAutokey> Autokey;
    ObjectWith<podborMont> Mont;

    podborElectro();
    ITEM_FIELDS(group, key, stone, bolt, Canistra, Autokey, Mont)

protected:
    bool groupMemberHeld() const override;
};

class podborCanistra final : public CarryableItem {
public:
    Ref<GameObject> PlayerReal; // unused; kept so the scenes still load
    ObjectWith<podborKey> key;
    ObjectWith<podborStone> stone;
    ObjectWith<podborBolt> bolt;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborAutokey> Autokey;
    ObjectWith<podborMont> Mont;

    podborCanistra();
    ITEM_FIELDS(afterPlayer, PlayerReal)
    ITEM_FIELDS(group, key, stone, bolt, electro, Autokey, Mont)

protected:
    bool groupMemberHeld() const override;
    void contactEntered(Collider& other) override;
};

class podborAutokey final : public CarryableItem {
public:
    ObjectWith<podborKey> key;
    ObjectWith<podborStone> stone;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborCanistra> Canistra;
    ObjectWith<podborBolt> bolt;
    ObjectWith<podborMont> Mont;

    podborAutokey();
    ITEM_FIELDS(group, key, stone, electro, Canistra, bolt, Mont)

protected:
    bool groupMemberHeld() const override;
};

// The bolt cutters tell the chain while they are held.
class podborBolt final : public CarryableItem {
public:
    ObjectWith<podborKey> key;
    ObjectWith<podborStone> stone;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborCanistra> Canistra;
    ObjectWith<podborAutokey> Autokey;
    ObjectWith<podborMont> Mont;
    ObjectWith<ToolHeldReceiver> cepo4ka;

    podborBolt();
    ITEM_FIELDS(group, key, stone, electro, Canistra, Autokey, Mont)
    ITEM_FIELDS(afterZanyato, cepo4ka)

protected:
    bool groupMemberHeld() const override;
    void takeFirst() override;
    void dropFirst() override;
};

// The crowbar tells the three boards while it is held.
class podborMont final : public CarryableItem {
public:
    ObjectWith<podborKey> key;
    ObjectWith<podborStone> stone;
    ObjectWith<podborElectro> electro;
    ObjectWith<podborCanistra> Canistra;
    ObjectWith<podborAutokey> Autokey;
    ObjectWith<podborBolt> bolt;
    ObjectWith<ToolHeldReceiver> doska, doska1, doska2;

    podborMont();
    ITEM_FIELDS(group, key, stone, electro, Canistra, Autokey, bolt)
    ITEM_FIELDS(afterZanyato, doska, doska1, doska2)

protected:
    bool groupMemberHeld() const override;
    void takeAfterSharedWork() override;
    void dropAfterSharedWork() override;

private:
    void setBoards(bool held);
};

class podborKey2 final : public CarryableItem {
public:
    ObjectWith<podborSecator> Secator;
    ObjectWith<podborKran> Kran;
    ObjectWith<podborLopata> Lopata;
    ObjectWith<podborCanistra2> Canistra;

    podborKey2();
    ITEM_FIELDS(group, Secator, Kran, Lopata, Canistra)

protected:
    bool groupMemberHeld() const override;
};

class podborSecator final : public CarryableItem {
public:
    ObjectWith<podborLopata> lopata;
    ObjectWith<podborKran> Kran;
    ObjectWith<podborKey2> key;
    ObjectWith<podborCanistra2> Canistra;
    bool takeKran = false; // no other script reads it

    podborSecator();
    ITEM_FIELDS(group, lopata, Kran, key, Canistra)
    ITEM_FIELDS(last, takeKran)

protected:
    bool groupMemberHeld() const override;
    void takeLast() override { takeKran = true; }
    void dropLast() override { takeKran = false; }
};

// The valve wheel's takeKran is what the well reads (and clears) instead of takeDrop.
class podborKran final : public CarryableItem {
public:
    ObjectWith<podborLopata> lopata;
    ObjectWith<podborSecator> Secator;
    ObjectWith<podborKey2> key;
    ObjectWith<podborCanistra2> Canistra;
    bool takeKran = false;

    podborKran();
    ITEM_FIELDS(group, lopata, Secator, key, Canistra)
    ITEM_FIELDS(last, takeKran)

protected:
    bool groupMemberHeld() const override;
    void takeLast() override { takeKran = true; }
    void dropLast() override { takeKran = false; }
};

class podborLopata final : public CarryableItem {
public:
    ObjectWith<podborKran> kran;
    ObjectWith<podborSecator> Secator;
    ObjectWith<podborKey2> key;
    ObjectWith<podborCanistra2> Canistra;

    podborLopata();
    ITEM_FIELDS(group, kran, Secator, key, Canistra)

protected:
    bool groupMemberHeld() const override;
};

class podborCanistra2 final : public CarryableItem {
public:
    ObjectWith<podborLopata> Lopata;
    ObjectWith<podborKey2> Key2;
    ObjectWith<podborSecator> Secator;
    ObjectWith<podborKran> Kran;

    podborCanistra2();
    ITEM_FIELDS(group, Lopata, Key2, Secator, Kran)

protected:
    bool groupMemberHeld() const override;
    void contactEntered(Collider& other) override;
};

} // namespace hf
