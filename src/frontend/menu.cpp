#include "frontend/menu.h"

#include "hud/interface_texts.h"
#include "platform/core/engine.h"

namespace hf {

namespace {
// The interface shows r, g, b of 255 as full white; only alpha fades.
Color white(float alpha) { return Color{255, 255, 255, alpha}; }
} // namespace

void menu::start() {
    // A language outside the table keeps the labels the scene gives.
    auto set = textSetFor(engine().systemLanguage());
    if (!set) return;
    const MenuTexts& t = menuTexts(*set);
    startgame->text = t.startgame;
    setting->text = t.setting;
    Exit->text = t.Exit;
    loading->text = t.loading;
    yest->text = t.yest;
    not_->text = t.no;
    tochno->text = t.tochno;
}

void menu::play() {
    log().write("start");
    loadscene->setBool("startanim", true);
    phone->setEnabled(true);
}

void menu::exit() {
    yes_no->setActive(true);
    not_->color = white(1);
}

void menu::no() {
    yes_no->setActive(false);
    Exit->color = white(1);
}

void menu::yes() { sceneManager().quit(); }

void menu::unpick() { startgame->color = white(0.3f); }
void menu::unpick1() { setting->color = white(0.3f); }
void menu::unpick2() { Exit->color = white(0.3f); }
void menu::yespick() { yest->color = white(0.3f); }
void menu::nopick() { not_->color = white(0.3f); }

Routine menu::startload() {
    co_await wait(0.6);
    numberload->text = "8%";
    co_await wait(0.5);
    numberload->text = "45%";
    co_await wait(0.3);
    numberload->text = "46%";
    co_await wait(0.2);
    numberload->text = "65%";
    co_await wait(0.4);
    numberload->text = "71%";
    co_await wait(0.5);
    numberload->text = "83%";
    co_await wait(0.3);
    sceneManager().loadScene("test 2");
}

} // namespace hf
