// pauseScript: the level's interface. At scene start it writes every level text (kLevelTexts) in
// the system language, loads the stored look sensitivity into the settings slider and runs the
// loading overlay; every frame it hands the sensitivity to the player, keeps the map marker above
// the player and handles "escape" (pause), "j" (screenshot) and "p" (wipe the preferences). Its
// operations, bound to the interface's buttons, open and close the pause and settings panels,
// switch mouse look and quit. It hides the HUD's controls while a full panel covers the game, keeps
// the pause shut over the death and ending screens, and shows the rules alone once per device
// when the intro ends.
#pragma once

#include "hud/level_texts.h"
#include "hud/text_slots.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/fps_controller.h"

#include <string>

namespace hf {

class pauseScript final : public TextSlots<kLevelTexts> {
public:
    // The texts of kLevelTexts come first, from the base.
    MORE_FIELDS(TextSlots<kLevelTexts>,
                (Ref<GameObject>, PausePhone),
                (Ref<GameObject>, SettingsPhone),
                (std::string, language),
                (float, sensNumber),
                (Ref<Slider>, sliderSens),
                (Ref<Text>, number),
                (ObjectWith<FPScontroller>, player),
                (std::string, Senss, "sens"),
                (Ref<Image>, ghostPause),
                (Ref<GameObject>, GhostJoistick),
                (Ref<GameObject>, SitDown),
                (Ref<GameObject>, SitUp),
                (Ref<GameObject>, sitOff),
                (Ref<Image>, pricel),
                // Unused here; kept so the scenes still load.
                (Ref<Image>, candy, optional),
                (Ref<Image>, hearts, optional),
                (Ref<Image>, hearts1, optional),
                (Ref<Image>, hearts2, optional),
                (Ref<Text>, numcandy, optional),
                (Ref<Image>, speed),
                (Ref<Image>, speedBack),
                (Ref<Text>, handZan),
                // Pointed at loading2's text at start, whatever the scene gave it.
                (Ref<Text>, loading1, optional),
                (Ref<Image>, map1),
                (Ref<Image>, map2),
                (Ref<Animator>, mapoff, optional), // unused; kept so the scenes still load
                (Ref<RectTransform>, stick),
                (bool, sitPC),
                (Ref<GameObject>, Take),
                (Ref<GameObject>, Take1),
                (Ref<GameObject>, Take2),
                (Ref<GameObject>, Take3),
                (Ref<GameObject>, Take4),
                (Ref<GameObject>, Take5),
                (Ref<GameObject>, Drop),
                (Ref<GameObject>, Drop1),
                (Ref<GameObject>, Drop2),
                (Ref<GameObject>, Drop3),
                (Ref<GameObject>, Drop4),
                (Ref<GameObject>, Drop5),
                (Ref<GameObject>, point),
                (Ref<GameObject>, Player, optional), // unused; kept so the scenes still load
                (Ref<GameObject>, map),
                (Ref<Text>, loadNubmers),
                (Ref<GameObject>, GameObjectLoading),
                (Ref<Animator>, playerAnim),
                // Screens that, while shown, keep the pause shut: the death sequence, the ending.
                (ObjectList, blockedBy),
                // Panels that cover the game; while any is shown, playControls hide.
                (ObjectList, fullPanels),
                (ObjectList, playControls),
                // The pause panel's two pages: its own and the rules, which may show alone.
                (Ref<GameObject>, pausePage),
                (Ref<GameObject>, rulesPage),
                // The canvas the intro's end shows: the rules come up the first frame it is
                // enabled, on a device that has not seen them. Unset, they never come up alone.
                (Ref<Canvas>, rulesAfter, optional),
                (Ref<Text>, mouseLookValue))
    ACTIONS(PauseOn, continues, Settings, back, Exitin, MouseLook)
    // `language`, which nothing reads, is left empty or names one of the game's languages by its
    // two-letter code.
    void checkFields(std::vector<FieldProblem>& out) const override;

    void PauseOn();
    void continues();
    void Settings();
    void back();
    void Exitin();
    // Turns looking around with the mouse on or off; the desktop reads the stored key.
    void MouseLook();

    // The preference keys of this script besides the sensitivity's.
    static constexpr const char* kRulesKey = "rules";         // 1 once the rules came up alone
    static constexpr const char* kMouseLookKey = "mouseLook"; // 1 on, 0 off; missing: on

protected:
    void start() override;
    void update() override;

private:
    bool pauseBlocked() const { return blockedBy.anyShown(); }
    void showPlayControls(bool shown);
    void offerRules();
    bool mouseLookOn();
    void showMouseLook();
    Routine Fake_loading();
    Routine esc_Cour();
    Routine esc_Cour2();

    TextSet textSet_ = TextSet::English;
    Vec3 rulesHome_{0.0f};
    STATE((bool, rulesOffered, false), // the intro's end has been seen in this scene
          (bool, rulesAlone, false))
};

} // namespace hf
