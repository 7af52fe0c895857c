// openDoor, openDoor2: a hinged door that swings open and shut from its on-screen button (which the
// world-action press also works) while the camera probe stands in its zone. A padlock or the boards
// can hold it shut; a held door answers with the locked rattle. The two scripts differ only in the
// padlock script that they read: `zamok` for openDoor, `zamok2` for openDoor2. A NavDoor on the
// door's object is told each time the door is asked open or shut.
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
    FIELDS((float, smooth, 5.0f, atLeast(0)), // the swing's rate
           (Ref<Image>, DoorOpen),            // the door button
           (float, Gradus, 90.0f, within(-360, 360)),
           (AudioClipRef, doorCloseSound),
           (AudioClipRef, doorLock),
           (bool, doorActive, false), // kept for the scenes; nothing reads it
           (Ref<Text>, e),
           (bool, sitPC, false), // kept for the scenes; nothing reads it
           (int, sound, 0),
           (bool, zamokdoorOn, false),
           (bool, doskiOn, false),
           (bool, alldoski, false)) // kept for the scenes; nothing reads it
    ACTIONS(OnClickDoor)

    void OnClickDoor();

protected:
    DoorScript() = default;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The open flag of this door's own kind of padlock, on `zamok`.
    virtual bool padlockOpen() const = 0;

private:
    // Opens a shut door or shuts an open one, with its sound.
    void toggle(bool resetSound);

    NEEDS((Ref<AudioSource>, doorSound, showInDump))
    STATE((bool, open, false),          // wanted: the swing follows it
          (Vec3, opendoor, Vec3(0.0f)), // the poses' Euler angles, from start()
          (Vec3, defaultdoor, Vec3(0.0f)), )
};

class openDoor final : public DoorScript {
public:
    MORE_FIELDS(DoorScript, (ObjectWith<hf::zamok>, zamok))

protected:
    bool padlockOpen() const override { return zamok->openzamok; }
};

class openDoor2 final : public DoorScript {
public:
    MORE_FIELDS(DoorScript, (ObjectWith<zamok2>, zamok))

protected:
    bool padlockOpen() const override { return zamok->openzamok; }
};

} // namespace hf
