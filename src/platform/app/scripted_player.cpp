#include "platform/app/scripted_player.h"

#include "platform/app/game.h"
#include "platform/app/input_recorder.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace hf {

bool tapWidget(Game& game, const std::string& objectId) {
    Engine& engine = game.engine();
    GameObject* object = engine.scene() ? engine.scene()->find(objectId) : nullptr;
    std::optional<Vec2> point = object ? UiSystem::tapPoint(*object) : std::nullopt;
    if (!point) {
        engine.log().write("INPUT: tap on \"" + objectId + "\": no such widget on screen");
        return false;
    }
    // The pointer's device: the mouse, as the desktop's scripts have no fingers.
    engine.input().deviceUsed(InputDevice::KeyboardMouse);
    engine.input().pointerEvent(*point, true);
    engine.input().pointerEvent(*point, false);
    return true;
}

ScriptedPlayer::ScriptedPlayer(Game& game, std::optional<InputScript> script, double dt)
    : game_(game), script_(std::move(script)), dt_(dt) {}

long long ScriptedPlayer::scriptFrames() const { return script_ ? script_->frameCount() : 1; }

bool ScriptedPlayer::step(double dt) {
    Engine& engine = game_.engine();
    if (engine.quitRequested()) return false;
    taps_.clear();
    // Past the script's end its holds stay held: the frame after it releases its last presses,
    // and its sticks go on pushing. The frame time is the one the engine will run.
    if (script_) {
        const int frame =
            static_cast<int>(std::min<long long>(frame_, script_->frameCount() + 1LL));
        if (const std::optional<float> recorded = script_->frameTimeAt(frame)) dt = *recorded;
        if (const std::optional<glm::ivec2> screen = script_->screenAt(frame);
            screen && screenFromScript_)
            engine.setScreenSize(*screen);
        const float seconds =
            static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(Time::kMaxFrameTime)));
        script_->applyFrame(frame, engine.input(), seconds, taps_);
    }
    for (const auto& id : taps_) tapWidget(game_, id);
    // Nothing reaches the input between here and the engine's reading of it.
    if (recorder_) recorder_->recordFrame(engine.input(), dt, engine.screenSize());
    engine.frame(dt);
    ++frame_;
    return !engine.quitRequested();
}

void ScriptedPlayer::releaseLastPresses() {
    if (script_ && frame_ > 0)
        script_->releasePresses(static_cast<int>(frame_ - 1), game_.engine().input());
}

long long ScriptedPlayer::run(long long frames) {
    long long ran = 0;
    while (ran < frames) {
        ++ran;
        if (!step()) break;
    }
    return ran;
}

} // namespace hf
