// StepSurfaces: on the player body, gives the controller's two footstep sources the sounds of the
// ground underfoot. Each frame it looks straight down from the body for the first solid collider
// within `reach`: the point it meets lies in a Surface's area box, or the collider (or an object
// it hangs from) carries a Surface, or it is dirt. In the air nothing changes. Each source takes
// its sound of that kind only while it is not playing, so a step that sounds, or is scheduled, is
// never cut; the controller alone decides when steps are played and how loud.
#pragma once

#include "platform/core/behaviour.h"
#include "player/fps_controller.h"
#include "player/step_clips.h"
#include "player/surface.h"

#include <optional>
#include <string>

namespace hf {

struct RaycastHit;

class StepSurfaces final : public Behaviour {
public:
    FIELDS((StepClips, dirt),
           (StepClips, gravel),
           (StepClips, wood),
           // How far below the body's centre the ground is looked for.
           (float, reach, 2.5f, above(0, 100)))

    void checkFields(std::vector<FieldProblem>& problems) const override;

protected:
    void update() override;

private:
    std::optional<SurfaceKind> groundUnderFeet() const;
    SurfaceKind kindAt(const RaycastHit& hit) const;
    const StepClips& clipsOf(SurfaceKind kind) const;

    NEEDS((Ref<FPScontroller>, controller))
    STATE((std::string, surface, "dirt")) // the kind last found underfoot
};

} // namespace hf
