/*
 * Starts scripts and runs their operations by name. invoke() searches the list that actions()
 * builds afresh on each call, then passes through ensureStarted(), which binds the needs and calls
 * start() once. A failed binding is remembered, so it is neither tried nor logged again.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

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
    if (started_ || needsMissing_) return;
    // Scenes from files were checked at load; this binds them and catches objects put together
    // in code, which then stay switched off rather than meeting a null.
    std::vector<FieldProblem> problems;
    if (!bindNeeds(problems)) {
        needsMissing_ = true;
        setEnabled(false);
        for (const auto& p : problems)
            log().write("SCRIPT: " + p.reason + " on \"" + gameObject().id() +
                        "\"; it stays switched off");
        return;
    }
    // Set ahead of start(), so an operation that start() invokes on its own script does not enter
    // start() a second time.
    started_ = true;
    start();
}

bool Behaviour::invoke(std::string_view action) {
    for (auto& a : actions())
        if (a.name == action) {
            ensureStarted();
            // The result tells whether the name was found, not whether the operation ran: with
            // needs missing it is skipped and true is still returned.
            if (started_) a.invoke();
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
