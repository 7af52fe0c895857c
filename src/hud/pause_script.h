// pauseScript: the level's interface. At scene start it writes every level text in the system
// language, loads the stored look sensitivity into the settings slider and runs the loading
// overlay; every frame it hands the sensitivity to the player, keeps the map marker above the
// player and handles "escape" (pause), "j" (screenshot) and "p" (wipe the preferences). Its
// operations, bound to the interface's buttons, open and close the pause and settings panels and
// quit.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/fps_controller.h"

#include <string>

namespace hf {

class pauseScript final : public Behaviour {
public:
    Ref<GameObject> PausePhone;
    Ref<GameObject> SettingsPhone;
    std::string language;
    Ref<Text> textPause;
    Ref<Text> continuePlay;
    Ref<Text> settings;
    Ref<Text> Exit;
    Ref<Text> SpeedSens;
    Ref<Text> Back;
    Ref<Text> exitToZone;
    Ref<Text> pizza;
    Ref<Text> hantzanyato;
    Ref<Text> settings2;
    float sensNumber = 0.0f;
    Ref<Slider> sliderSens;
    Ref<Text> number;
    ObjectWith<FPScontroller> player;
    std::string Senss = "sens";
    Ref<Image> ghostPause;
    Ref<GameObject> GhostJoistick;
    Ref<GameObject> SitDown;
    Ref<GameObject> SitUp;
    Ref<GameObject> sitOff;
    Ref<Image> pricel;
    // Unused here; kept so the scenes still load.
    Ref<Image> candy;
    Ref<Image> hearts;
    Ref<Image> hearts1;
    Ref<Image> hearts2;
    Ref<Text> numcandy;
    Ref<Image> speed;
    Ref<Image> speedBack;
    Ref<Text> handZan;
    Ref<Text> Death;
    Ref<Text> Restart;
    Ref<Text> Exit3;
    Ref<Text> glava1;
    Ref<Text> restart;
    // Pointed at loading2's text at start, whatever the scene gave it.
    Ref<Text> loading1;
    Ref<Text> loading2;
    Ref<Text> pravilo;
    Ref<Text> naidite;
    Ref<Text> continue1;
    Ref<Image> map1;
    Ref<Image> map2;
    Ref<Animator> mapoff; // unused; kept so the scenes still load
    Ref<RectTransform> stick;
    bool sitPC = false;
    Ref<GameObject> Take;
    Ref<GameObject> Take1;
    Ref<GameObject> Take2;
    Ref<GameObject> Take3;
    Ref<GameObject> Take4;
    Ref<GameObject> Take5;
    Ref<GameObject> Drop;
    Ref<GameObject> Drop1;
    Ref<GameObject> Drop2;
    Ref<GameObject> Drop3;
    Ref<GameObject> Drop4;
    Ref<GameObject> Drop5;
    Ref<GameObject> point;
    Ref<GameObject> Player; // unused; kept so the scenes still load
    Ref<GameObject> map;
    Ref<Text> loadNubmers;
    Ref<GameObject> GameObjectLoading;
    Ref<Animator> playerAnim;
    Ref<Text> posmotrite;
    Ref<Text> Yes;
    Ref<Text> No;

    void PauseOn();
    void continues();
    void Settings();
    void back();
    void Exitin();

    LEGACY_FIELDS(PausePhone,
                  SettingsPhone,
                  language,
                  textPause,
                  continuePlay,
                  settings,
                  Exit,
                  SpeedSens,
                  Back,
                  exitToZone,
                  pizza,
                  hantzanyato,
                  settings2,
                  sensNumber,
                  sliderSens,
                  number,
                  player,
                  Senss,
                  ghostPause,
                  GhostJoistick,
                  SitDown,
                  SitUp,
                  sitOff,
                  pricel,
                  optional(candy),
                  optional(hearts),
                  optional(hearts1),
                  optional(hearts2),
                  optional(numcandy),
                  speed,
                  speedBack,
                  handZan,
                  Death,
                  Restart,
                  Exit3,
                  glava1,
                  restart,
                  optional(loading1),
                  loading2,
                  pravilo,
                  naidite,
                  continue1,
                  map1,
                  map2,
                  optional(mapoff),
                  stick,
                  sitPC,
                  Take,
                  Take1,
                  Take2,
                  Take3,
                  Take4,
                  Take5,
                  Drop,
                  Drop1,
                  Drop2,
                  Drop3,
                  Drop4,
                  Drop5,
                  point,
                  optional(Player),
                  map,
                  loadNubmers,
                  GameObjectLoading,
                  playerAnim,
                  posmotrite,
                  Yes,
                  No)
    ACTIONS(PauseOn, continues, Settings, back, Exitin)
    // `language`, which nothing reads, is left empty or names one of the game's languages by its
    // two-letter code.
    void checkFields(std::vector<FieldProblem>& out) const override;

protected:
    void start() override;
    void update() override;

private:
    void writeTexts();
    void showPlayControls(bool shown);
    Routine Fake_loading();
    Routine esc_Cour();
    Routine esc_Cour2();
};

} // namespace hf
