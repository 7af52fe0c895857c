#include "hud/pause_script.h"

#include "hud/detail/number_format.h"
#include "hud/interface_texts.h"
#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/number_conventions.h"
#include "platform/core/screen_capture.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/fake_progress.h"

namespace hf {

namespace {
// The overlay goes away after the last step.
constexpr ProgressStep kLoadingSteps[] = {{0.4, "95%"}, {2, "97%"},   {0.3, "98%"},
                                          {2, "98%"},   {1.5, "99%"}, {1.3, ""}};
} // namespace

void pauseScript::checkFields(std::vector<FieldProblem>& out) const {
    if (language.empty() || textSetFor(language)) return;
    out.push_back({"language", "expected the two-letter code of one of the game's languages (as "
                               "--lang takes them), got " +
                                   shortDump(nlohmann::json(language))});
}

void pauseScript::start() {
    startRoutine(Fake_loading());
    loading1 = text("loading2");
    // English for a language outside the table.
    textSet_ = textSetFor(engine().systemLanguage()).value_or(TextSet::English);
    writeTexts(textSet_);
    sliderSens->setValue(5);
    if (prefs().hasKey(Senss)) sliderSens->setValue(prefs().getFloat(Senss));
    rulesHome_ = rulesPage->transform().localPosition();
    showMouseLook();
}

void pauseScript::update() {
    sensNumber = sliderSens->value();
    if (input().getKeyDown("j")) captureScreen(engine(), "scene.png");
    // Stored before the lower bound below: the preference keeps the slider's own value.
    if (sensNumber == sliderSens->value()) prefs().setFloat(Senss, sliderSens->value());
    number->text = formatDecimal(sensNumber, decimalSeparator(engine()));
    if (sensNumber < 1) {
        sensNumber = 1;
        number->text = "1";
    }
    player->sensetyvity = sensNumber;
    if (input().getKeyUp("p")) {
        prefs().deleteAll();
        log().write("сборс");
        sliderSens->setValue(5);
    }
    const Vec3 at = player.object()->transform().position();
    point->transform().setPosition({at.x, 180.0f, at.z});
    if (input().getKeyDown("escape") && !sitPC && !pauseBlocked()) {
        PauseOn();
        player->coursor = false;
    }
    if (input().getKeyDown("escape") && sitPC) continues();
    offerRules();
    // After the panels have had their say this frame; the map, opened by its own script, may be
    // seen a frame late.
    playControls.setActive(!fullPanels.anyShown());
    showMouseLook();
}

void pauseScript::offerRules() {
    if (rulesOffered || !rulesAfter || !rulesAfter->isActiveAndEnabled()) return;
    rulesOffered = true;
    if (prefs().hasKey(kRulesKey)) return;
    prefs().setFloat(kRulesKey, 1);
    PauseOn();
    if (!PausePhone->activeSelf()) return; // a screen that keeps the pause shut is up
    // The rules alone, in the middle, with the cursor to press their Continue.
    pausePage->setActive(false);
    rulesPage->transform().setLocalPosition({0.0f, rulesHome_.y, rulesHome_.z});
    rulesAlone = true;
    player->coursor = false;
}

bool pauseScript::mouseLookOn() {
    return !prefs().hasKey(kMouseLookKey) || prefs().getFloat(kMouseLookKey) != 0.0f;
}

// Every frame as well, so a wipe shows the setting back at its default.
void pauseScript::showMouseLook() {
    mouseLookValue->text = (mouseLookOn() ? kOnWords : kOffWords).in(textSet_);
}

void pauseScript::MouseLook() {
    prefs().setFloat(kMouseLookKey, mouseLookOn() ? 0.0f : 1.0f);
    showMouseLook();
}

void pauseScript::showPlayControls(bool shown) {
    ghostPause->setEnabled(shown);
    GhostJoistick->setActive(shown);
    pricel->setEnabled(shown);
    SitDown->setActive(shown);
    SitUp->setActive(shown);
    text("pizza")->setEnabled(shown);
    sitOff->setActive(shown);
    for (Component* c : std::initializer_list<Component*>{
             speed.get(), speedBack.get(), handZan.get(), text("Exit3").get(),
             text("restart").get(), text("glava1").get(), map1.get()})
        c->setEnabled(shown);
}

void pauseScript::PauseOn() {
    if (pauseBlocked()) return;
    PausePhone->setActive(true);
    time().timeScale = 0;
    showPlayControls(false);
    map2->setEnabled(false);
    map->setActive(false);
    for (auto* button : {&Take, &Take1, &Take2, &Take3, &Take4, &Take5, &Drop, &Drop1, &Drop2,
                         &Drop3, &Drop4, &Drop5})
        (*button)->setActive(false);
    // A pause is where a phone may be put away for good: the stored sensitivity goes to disk now.
    prefs().flush();
    startRoutine(esc_Cour());
}

void pauseScript::continues() {
    PausePhone->setActive(false);
    // The next pause shows both pages again, where the scene put them.
    pausePage->setActive(true);
    rulesPage->transform().setLocalPosition(rulesHome_);
    rulesAlone = false;
    time().timeScale = 1;
    showPlayControls(true);
    SettingsPhone->setActive(false);
    stick->transform().setLocalPosition({1, 0, 0});
    for (auto* button : {&Take, &Take1, &Take2, &Take3, &Take4, &Take5, &Drop, &Drop1, &Drop2,
                         &Drop3, &Drop4, &Drop5})
        (*button)->setActive(true);
    startRoutine(esc_Cour2());
    player->coursor = true;
}

void pauseScript::Settings() {
    SettingsPhone->setActive(true);
    PausePhone->setActive(false);
}

void pauseScript::back() {
    SettingsPhone->setActive(false);
    PausePhone->setActive(true);
}

void pauseScript::Exitin() {
    sceneManager().quit();
    log().write("Выход");
}

Routine pauseScript::esc_Cour() {
    co_await wait(0);
    sitPC = true;
}

Routine pauseScript::esc_Cour2() {
    co_await wait(0);
    sitPC = false;
}

Routine pauseScript::Fake_loading() {
    return fakeProgress(
        kLoadingSteps, [this](std::string_view label) { loadNubmers->text = label; },
        [this] {
            playerAnim->setEnabled(false);
            GameObjectLoading->setActive(false);
        });
}

} // namespace hf
