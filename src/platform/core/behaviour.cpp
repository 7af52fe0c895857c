#include "platform/core/behaviour.h"

#include "platform/core/engine.h"

namespace hf {

void Behaviour::startRoutine(Routine routine) {
    Engine& e = engine();
    scene().routines().start(std::move(routine), lifeToken(), e.time().frameCount);
}

std::vector<ActionInfo> Behaviour::actions() {
    std::vector<ActionInfo> out;
    reflectActions(out);
    return out;
}

void Behaviour::ensureStarted() {
    if (started_) return;
    started_ = true;
    start();
}

bool Behaviour::invoke(std::string_view action) {
    for (auto& a : actions())
        if (a.name == action) {
            ensureStarted();
            a.invoke();
            return true;
        }
    return false;
}

Time& Behaviour::time() const { return engine().time(); }
Input& Behaviour::input() const { return engine().input(); }
Prefs& Behaviour::prefs() const { return engine().prefs(); }
Log& Behaviour::log() const { return engine().log(); }
Random& Behaviour::random() const { return engine().random(); }
SceneManager& Behaviour::sceneManager() const { return engine().sceneManager(); }

} // namespace hf
