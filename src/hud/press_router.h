// PressRouter: the one reader of the E key for the world's on-screen buttons (a controller's south
// button and a click with the cursor captured arrive as E). It ranks the world actions that scripts
// have put up: a held item's use first; then doors, drawers, the lever and items to take, by how
// near the view's centre their targets lie (what stands in the world wins a near tie); a drop
// last. Buttons that share a place on screen never stack: of those that overlap, the best
// ranked shows and the others wait hidden, their scripts' state untouched. The first of all is the
// one a press does, as a tap on its button would: it is marked with the key beside its button and
// a caption naming it, and the item it would take is brightened. One press does one thing.
#pragma once

#include "hud/interface_texts.h"
#include "hud/world_action.h"
#include "platform/core/behaviour.h"
#include "platform/graphics/material_ref.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace hf {

class PressRouter final : public Behaviour {
public:
    FIELDS((Ref<Transform>, eye),               // the view: its position and forward direction
           (Ref<RectTransform>, keyCap),        // beside the chosen button, shown with it
           (Ref<Text>, glyph),                  // on the cap: the key that presses
           (Ref<Text>, caption),                // names what a press would do
           (MaterialRef, highlight),            // worn by the item a press would take
           (float, capInset, 6.0f, atLeast(0))) // from the button's top-left corner, canvas units

protected:
    void start() override;
    void update() override;

private:
    // Hidden by this router, not by its script.
    bool waiting(const WorldAction& action) const;
    // The actions put up and shown, or waiting, best first (scene order breaks a tie).
    std::vector<WorldAction*> rank() const;
    // Shows the best of each place on screen and hides the rest of those offered.
    void show(const std::vector<WorldAction*>& ranked);
    void mark(WorldAction* action);
    void brighten(WorldAction* action);
    std::string captionOf(const WorldAction& action) const;

    STATE((std::string, offer, ""), // the id of the button a press would work, "" when none
          (Ref<MeshRenderer>, brightened))

    TextSet texts_ = TextSet::English;
    std::vector<Ref<WorldAction>> hidden_;
    MaterialRef ownMaterial_;
};

} // namespace hf
