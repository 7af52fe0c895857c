#include "platform/app/scripted_player.h"

#include "platform/app/game.h"
#include "platform/ui/ui_system.h"

namespace hf {

bool tapWidget(Game& game, const std::string& objectId) {
    Engine& engine = game.engine();
    GameObject* object = engine.scene() ? engine.scene()->find(objectId) : nullptr;
    std::optional<Vec2> point = object ? UiSystem::tapPoint(*object) : std::nullopt;
    if (!point) {
        engine.log().write("INPUT: tap on \"" + objectId + "\": no such widget on screen");
        return false;
    }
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
    // One frame past the script's end releases its last presses.
    if (script_ && frame_ <= script_->frameCount())
        script_->applyFrame(static_cast<int>(frame_), engine.input(), taps_);
    for (const auto& id : taps_) tapWidget(game_, id);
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
