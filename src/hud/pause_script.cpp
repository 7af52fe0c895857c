#include "hud/pause_script.h"

namespace hf {

void pauseScript::start() {}
void pauseScript::update() {}
void pauseScript::PauseOn() {}
void pauseScript::continues() {}
void pauseScript::Settings() {}
void pauseScript::back() {}
void pauseScript::Exitin() {}
void pauseScript::writeTexts() {}
void pauseScript::showPlayControls(bool) {}
Routine pauseScript::Fake_loading() { co_return; }
Routine pauseScript::esc_Cour() { co_return; }
Routine pauseScript::esc_Cour2() { co_return; }

} // namespace hf
