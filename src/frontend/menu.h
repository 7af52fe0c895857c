// menu: the main menu. Writes its labels in the system language, asks before quitting, dims a
// label when it is picked, and fakes a loading percentage before loading the level.
#pragma once

#include "frontend/menu_texts.h"
#include "hud/text_slots.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hf {

class menu : public TextSlots<kMenuTexts> {
public:
    // The texts of kMenuTexts come first, from the base.
    MORE_FIELDS(TextSlots<kMenuTexts>,
                (Ref<Text>, numberload),
                (Ref<Image>, phone),
                (Ref<GameObject>, yes_no),
                (std::string, language),
                (Ref<Animator>, loadscene))
    ACTIONS(play, exit, no, yes, unpick, unpick1, unpick2, yespick, nopick, startload)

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

protected:
    void start() override;
};

} // namespace hf
