// openDoor, openDoor2: a hinged door that swings open and shut from its on-screen button or the "e"
// key while the camera probe stands in its zone. A padlock or the boards can hold it shut; a held
// door answers with the locked rattle. The two scripts differ only in the padlock script that they
// read: `zamok` for openDoor, `zamok2` for openDoor2.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/zamok.h"

namespace hf {

class DoorScript : public Behaviour {
public:
    float smooth = 5.0f;
    Ref<Image> DoorOpen;
    float Gradus = 90.0f;
    AudioClipRef doorCloseSound;
    AudioClipRef doorLock;
    bool doorActive = false; // kept for the scenes; nothing reads it
    Ref<Text> e;
    bool sitPC = false;
    int sound = 0;
    bool zamokdoorOn = false;
    bool doskiOn = false;
    bool alldoski = false; // kept for the scenes; nothing reads it

    void OnClickDoor();

    // One field list for both kinds of door, in the order the scene files give them.
    LEGACY_FIELDS(smooth,
                  readonly(open),
                  readonly(opendoor),
                  readonly(defaultdoor),
                  DoorOpen,
                  Gradus,
                  readonly(doorSound),
                  doorCloseSound,
                  doorLock,
                  doorActive,
                  e,
                  sitPC,
                  sound,
                  named("zamok", padlockField()),
                  zamokdoorOn,
                  doskiOn,
                  alldoski)
    LEGACY_NEEDS(doorSound)
    ACTIONS(OnClickDoor)

protected:
    DoorScript() = default;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // `zamok`: the object carrying this door's own kind of padlock, and its open flag.
    virtual RefBase& padlockField() = 0;
    virtual bool padlockOpen() const = 0;

    bool open = false;
    Vec3 opendoor{0.0f};
    Vec3 defaultdoor{0.0f};
    Ref<AudioSource> doorSound;

private:
    // Opens a shut door or shuts an open one, with its sound.
    void toggle(bool resetSound);
};

class openDoor final : public DoorScript {
public:
    ObjectWith<hf::zamok> zamok;

protected:
    RefBase& padlockField() override { return zamok; }
    bool padlockOpen() const override { return zamok->openzamok; }
};

class openDoor2 final : public DoorScript {
public:
    ObjectWith<zamok2> zamok;

protected:
    RefBase& padlockField() override { return zamok; }
    bool padlockOpen() const override { return zamok->openzamok; }
};

} // namespace hf
