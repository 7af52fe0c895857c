// menu: the main menu. Writes its labels in the system language, asks before quitting, dims a
// label when it is picked, and fakes a loading percentage before loading the level.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hf {

class menu : public Behaviour {
public:
    Ref<Text> startgame;
    Ref<Text> setting;
    Ref<Text> Exit;
    Ref<Text> loading;
    Ref<Text> numberload;
    Ref<Image> phone;
    Ref<GameObject> yes_no;
    Ref<Text> tochno;
    Ref<Text> yest;
    Ref<Text> not_;
    std::string language;
    Ref<Animator> loadscene;

    void play();
    void exit();
    void no();
    void yes();
    void unpick();
    void unpick1();
    void unpick2();
    void yespick();
    void nopick();
    Routine startload();

    LEGACY_FIELDS(startgame,
                  setting,
                  Exit,
                  loading,
                  numberload,
                  phone,
                  yes_no,
                  tochno,
                  yest,
                  named("not", not_),
                  language,
                  loadscene)
    ACTIONS(play, exit, no, yes, unpick, unpick1, unpick2, yespick, nopick, startload)

protected:
    void start() override;
};

} // namespace hf
