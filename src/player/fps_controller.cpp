#include "player/fps_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

#include <algorithm>

namespace hf {

namespace {

// Any deflection beyond half way asks for the quick step pair.
bool strongDeflection(float vertical, float horizontal) {
    return vertical > 0.5f || horizontal < -0.5f || vertical < -0.5f || horizontal > 0.5f;
}

template <class T>
T* componentOfTagged(Scene& scene, std::string_view tag) {
    GameObject* o = scene.findWithTag(tag);
    return o ? o->get<T>() : nullptr;
}

} // namespace

void FPScontroller::start() {
    _transform = &transform();
    _input = componentOfTagged<Joystick>(scene(), "MobileJoystick");
    _field = componentOfTagged<TouchField>(scene(), "TouchField");
    _angle.y = 131.0f;
    startRoutine(TimerGod());
}

void FPScontroller::update() {
    const float dt = time().deltaTime;
    input().setCursorVisible(!coursor);

    _vertical = input().getAxis("Vertical");
    _horizontal = input().getAxis("Horizontal");
    moveBy(false, dt);
    vertic = _vertical;
    horiz = _horizontal;

    _vertical = _input ? _input->vertical() : 0.0f;
    _horizontal = _input ? _input->horizontal() : 0.0f;
    _gravity = groundGravity;
    moveBy(true, dt);

    joystickFootsteps();
    if (input().getKey("w") && !footstepsPlaying()) drawStepPair();

    staminaStep(dt);
    look();
}

void FPScontroller::fixedUpdate() {
    if (input().getKey("left shift") && canStartRun()) startRun = true;
}

void FPScontroller::speedRun() {
    if (canStartRun()) startRun = true;
}

bool FPScontroller::canStartRun() const { return speed->fillAmount() == 1.0f && !Sit; }

void FPScontroller::moveBy(bool fall, float dt) {
    _dir = _transform->rotation() * Vec3(_horizontal, 0.0f, _vertical) * speedMovie;
    // Looking up must not walk the body into the air; steps and slopes are the controller's to
    // climb. Looking down still presses it to the ground.
    _dir.y = std::min(_dir.y, 0.0f);
    if (!fall) {
        if (_controller) _controller->move(_dir * dt);
        return;
    }
    // The speed gathers frame by frame, so a fall accelerates alike at any frame rate; on the
    // ground it starts from zero each frame, which keeps the old small press onto the ground.
    _fallSpeed += _gravity * dt;
    _dir.y -= _fallSpeed;
    if (!_controller) return;
    _controller->move(_dir * dt);
    if (_controller->isGrounded()) _fallSpeed = 0.0f;
}

void FPScontroller::joystickFootsteps() {
    if (_vertical != 0.0f || _horizontal != 0.0f) {
        hand->setFloat("animSpeed", 0.3f);
        if (footstepsPlaying()) return;
        if (strongDeflection(_vertical, _horizontal)) {
            drawStepPair();
        } else {
            _source->playDelayed(0.92f);
            _source2->playDelayed(1.7f);
        }
    } else {
        hand->setFloat("animSpeed", 0.02f);
        vol = 0.0f;
    }
}

bool FPScontroller::footstepsPlaying() const {
    return _source->isPlaying() || _source2->isPlaying();
}

void FPScontroller::drawStepPair() {
    vol = random().range(0.4f, 0.5f);
    vol2 = random().range(0.4f, 0.5f);
    _source->volume = vol;
    _source2->volume = vol2;
    if (startRun) {
        _source->playDelayed(0.0f);
        _source2->playDelayed(0.3f);
    } else {
        _source->playDelayed(0.3f);
        _source2->playDelayed(0.8f);
    }
}

void FPScontroller::staminaStep(float dt) {
    if (startRun) {
        speed->setFillAmount(speed->fillAmount() - 0.1f * dt);
        speedMovie = 7.0f;
    } else {
        speedMovie = 3.7f;
        speed->setFillAmount(speed->fillAmount() + 0.07f * dt);
    }
    if (speed->fillAmount() <= 0.0f) startRun = false;
    if (Sit) speedMovie = 1.5f;
}

void FPScontroller::look() {
    // A drag is a distance, not a rate: its pixels turn the view as far as they did at 60 frames
    // a second, however many frames carry them, so a fast machine looks no slower.
    constexpr float kSecondsPerDragFrame = 1.0f / 60.0f;
    const Vec2 drag = _field ? _field->touchDist() : Vec2(0.0f);
    _angle.x -= drag.y * sensetyvity * kSecondsPerDragFrame;
    _angle.y += drag.x * sensetyvity * kSecondsPerDragFrame;
    _angle.x = std::clamp(_angle.x, -clampAngle.x, clampAngle.y);
    // Yaw about the world vertical, then pitch about the body's right axis; never any roll.
    _transform->setRotation(fromEuler(Vec3(_angle.x, _angle.y, 0.0f)));
}

void FPScontroller::rollCrunch() {
    RandomHrust = random().range(0, 5);
    if (RandomHrust == 2) hrust1->play();
    if (RandomHrust == 4) hrust2->play();
}

Routine FPScontroller::TimerGod() {
    co_await wait(1.0);
    for (;;) {
        second += 1.0f;
        if (second == 50.0f) rollCrunch();
        if (second == kCrunchSeconds) {
            rollCrunch();
            second = 0.0f;
        }
        co_await wait(1.0);
    }
}

} // namespace hf
