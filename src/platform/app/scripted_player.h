// Plays an input file against a game at a fixed frame time, frame by frame: the headless runner
// and the scenario tests drive the game through it exactly as a player's devices would. A file's
// `dt` gives its frames their time instead, and its `screen` the engine's screen size (unless a
// window keeps its own). With a recorder, each frame's input is recorded just before the engine
// takes it.
#pragma once

#include "platform/input/input_script.h"

#include <optional>
#include <string>

namespace hf {

class Game;
class InputRecorder;

class ScriptedPlayer {
public:
    ScriptedPlayer(Game& game, std::optional<InputScript> script, double dt);

    // One frame with the script's input for it; false once the game has asked to quit.
    bool step() { return step(dt_); }
    // The same with a frame time of its own (a windowed run's real frame time).
    bool step(double dt);
    // Up to `frames` frames, fewer when the game quits; the number run.
    long long run(long long frames);
    // The script's own length, or 1 without a script.
    long long scriptFrames() const;
    long long framesRun() const { return frame_; }
    // Lets go of the keys pressed in the last frame run, as the next frame would have; for a
    // session that goes on with another script.
    void releaseLastPresses();
    // Records every later frame into `recorder` (null: none); it must outlive the frames.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // Whether the script's `screen` commands size the engine's screen (on; a window's own drawable
    // size wins in a window).
    void setScreenFromScript(bool on) { screenFromScript_ = on; }

private:
    Game& game_;
    std::optional<InputScript> script_;
    double dt_;
    long long frame_ = 0;
    std::vector<std::string> taps_;
    InputRecorder* recorder_ = nullptr;
    bool screenFromScript_ = true;
};

// Sends a scripted tap on the widget with that id; false (and a log line) when it can't be tapped.
bool tapWidget(Game& game, const std::string& objectId);

} // namespace hf
