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
    float speedMovie = 3.7f;
    float sensetyvity = 5.0f;
    float jump = 0.0f;
    float airGravity = 0.0f;
    float groundGravity = 9.81f;
    Vec2 clampAngle{80.0f, 80.0f};
    Ref<AudioSource> _source;
    Ref<AudioSource> _source2;
    AudioClipRef mapClip;
    AudioClipRef UnmapClip;
    float mapActiv = 0.0f;
    bool soundoff = false;
    float vol = 0.0f;
    float vol2 = 0.0f;
    float vertic = 0.0f;
    float horiz = 0.0f;
    Ref<Animator> hand;
    float second = 0.0f;
    int RandomHrust = 0;
    Ref<AudioSource> hrust1;
    Ref<AudioSource> hrust2;
    Ref<Image> speed;
    bool startRun = false;
    bool Sit = false;
    bool coursor = false;

    void speedRun();

    LEGACY_FIELDS(speedMovie,
                  sensetyvity,
                  jump,
                  airGravity,
                  groundGravity,
                  clampAngle,
                  readonly(_transform),
                  readonly(_angle),
                  readonly(_dir),
                  readonly(_mouseX),
                  readonly(_mouseY),
                  readonly(_vertical),
                  readonly(_horizontal),
                  readonly(_controller),
                  readonly(_gravity),
                  readonly(_input),
                  readonly(_field),
                  optional(_source),
                  _source2,
                  optional(mapClip),
                  optional(UnmapClip),
                  mapActiv,
                  soundoff,
                  vol,
                  vol2,
                  vertic,
                  horiz,
                  hand,
                  second,
                  RandomHrust,
                  hrust1,
                  hrust2,
                  speed,
                  startRun,
                  Sit,
                  coursor,
                  readonly(_fallSpeed))
    LEGACY_NEEDS(_controller, _source)
    ACTIONS(speedRun)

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
    void look(float dt);
    bool canStartRun() const;
    void rollCrunch();
    Routine TimerGod();

    Ref<Transform> _transform;
    Vec2 _angle{0.0f, 0.0f};
    Vec3 _dir{0.0f};
    float _mouseX = 0.0f;
    float _mouseY = 0.0f;
    float _vertical = 0.0f;
    float _horizontal = 0.0f;
    Ref<CharacterController> _controller;
    float _gravity = 0.0f;
    // Downward speed gathered while off the ground; zero once the body stands.
    float _fallSpeed = 0.0f;
    Ref<Joystick> _input;
    Ref<TouchField> _field;
};

} // namespace hf
