// WorldAction: marks an on-screen button as one of the world's actions (take, drop, a door, a
// drawer, the lever), so that the E key, a controller's south button and a captured click can
// press it as a tap would (PressRouter). It says which kind of action it is, which decides among
// several on screen, what it acts on, and the words that name it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <string>

namespace hf {

// What a button does: use a held item on the spot it fits, work what stands in the world (a door,
// a drawer, the lever), take an item, drop the held one.
enum class WorldActionKind { Use, Work, Take, Drop };

class WorldAction final : public Behaviour {
public:
    FIELDS((std::string, kind, "work"), // "use", "work", "take" or "drop"
           (Ref<Transform>, target),    // what it acts on, whose place decides among several
           (std::string, verb),         // a row of the caption's verbs
           (std::string, thing, ""))    // a row of its things, or none

    WorldActionKind actionKind() const { return kind_; }
    // Its script has put it up: its image is enabled, on an enabled canvas, under active parents,
    // and its button takes presses. Its own object's active flag is apart from this: a script may
    // show it that way (the candy's button), and the router hides it that way.
    bool putUp() const;
    void press() const { button->onClick.invoke(); }
    Image& image() const { return *picture; }

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void onLoaded() override;

private:
    NEEDS((Ref<Button>, button), (Ref<Image>, picture))

    WorldActionKind kind_ = WorldActionKind::Work;
};

} // namespace hf
