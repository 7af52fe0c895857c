#include "frontend/menu.h"

#include "platform/core/engine.h"
#include "platform/routine/fake_progress.h"

namespace hf {

namespace {
// The interface shows r, g, b of 255 as full white; only alpha fades.
Color white(float alpha) { return Color{255, 255, 255, alpha}; }

// The level loads only after the last step.
constexpr ProgressStep kLoadingSteps[] = {{0.6, "8%"},  {0.5, "45%"}, {0.3, "46%"}, {0.2, "65%"},
                                          {0.4, "71%"}, {0.5, "83%"}, {0.3, ""}};
} // namespace

void menu::start() {
    // A language outside the table keeps the labels the scene gives.
    auto set = textSetFor(engine().systemLanguage());
    if (set) writeTexts(*set);
}

void menu::play() {
    log().write("start");
    loadscene->setBool("startanim", true);
    phone->setEnabled(true);
}

void menu::exit() {
    yes_no->setActive(true);
    text("not")->color = white(1);
}

void menu::no() {
    yes_no->setActive(false);
    text("Exit")->color = white(1);
}

void menu::yes() { sceneManager().quit(); }

void menu::unpick() { text("startgame")->color = white(0.3f); }
void menu::unpick1() { text("setting")->color = white(0.3f); }
void menu::unpick2() { text("Exit")->color = white(0.3f); }
void menu::yespick() { text("yest")->color = white(0.3f); }
void menu::nopick() { text("not")->color = white(0.3f); }

Routine menu::startload() {
    return fakeProgress(
        kLoadingSteps, [this](std::string_view label) { numberload->text = label; },
        [this] { sceneManager().loadScene("test 2"); });
}

} // namespace hf
