// FPScontroller: the first-person controller on the player body. Each frame it moves the body by
// the keyboard axes and by the on-screen joystick (both moves apply), lets it fall under gravity,
// turns the body from the look area's drag, plays the two-source footsteps, drives the hands
// animator and runs the run-stamina rule on the stamina bar. Other scripts steer it only through
// its public fields (sitting writes Sit and speedMovie, the pause menu sensetyvity and coursor).
#pragma once

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/touch_field.h"

namespace hf {

class FPScontroller final : public Behaviour {
public:
    // The counted seconds start again after this many.
    static constexpr float kCrunchSeconds = 130.0f;

    FIELDS((float, speedMovie, 3.7f, atLeast(0)),
           (float, sensetyvity, 5.0f, atLeast(0)),
           (float, jump),       // unused: there is no jump
           (float, airGravity), // unused
           (float, groundGravity, 9.81f, atLeast(0)),
           // How far the view may pitch down (x) and up (y), in degrees.
           (Vec2, clampAngle, Vec2(80.0f, 80.0f), within(0, 90)),
           (Ref<AudioSource>, _source2),
           (AudioClipRef, mapClip, optional),
           (AudioClipRef, UnmapClip, optional),
           (float, mapActiv), // written by the phone: 1 raised, 2 lowered
           (bool, soundoff),
           (float, vol, 0.0f, within(0, 1)),
           (float, vol2, 0.0f, within(0, 1)),
           (float, vertic),
           (float, horiz),
           (Ref<Animator>, hand),
           (float, second, 0.0f, within(0, kCrunchSeconds)), // a crunch may sound at 50 and 130
           (int, RandomHrust),
           (Ref<AudioSource>, hrust1),
           (Ref<AudioSource>, hrust2),
           (Ref<Image>, speed),
           (bool, startRun),
           (bool, Sit),
           (bool, coursor))
    NEEDS((Ref<CharacterController>, _controller, showInDump),
          (Ref<AudioSource>, _source, sceneMaySet))
    ACTIONS(speedRun)

    void speedRun();

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    // Moves the body along the local input direction, turned by the body's full rotation but
    // never upwards; `fall` adds this frame's fall.
    void moveBy(bool fall, float dt);
    void joystickFootsteps();
    void drawStepPair();
    bool footstepsPlaying() const;
    void staminaStep(float dt);
    void look();
    bool canStartRun() const;
    void rollCrunch();
    Routine TimerGod();

    STATE((Ref<Transform>, _transform),
          (Vec2, _angle, Vec2(0.0f, 0.0f)),
          (Vec3, _dir, Vec3(0.0f)),
          (float, _mouseX),
          (float, _mouseY),
          (float, _vertical),
          (float, _horizontal),
          (float, _gravity),
          (Ref<Joystick>, _input),
          (Ref<TouchField>, _field),
          (float, _fallSpeed)) // gathered while off the ground; zero once the body stands
};

} // namespace hf
