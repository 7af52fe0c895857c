/*
 * Each update measures the distance to the player, turns and steers by the flags earlier frames
 * left, and only then looks for the player. A sighting sets startRun, which the next update acts
 * on.
 */
#include "enemies/ai_clown.h"

#include "enemies/detail/sight.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace hf {

void ai_clown::checkFields(std::vector<FieldProblem>& out) const {
    // A radius the scene gives is in range by now: 0 is one it never gave.
    if (radius == 0) out.push_back(sightRadiusMissing("radius"));
}

void ai_clown::update() {
    const Vec3 target = player->transform().position();
    dist = glm::distance(target, transform().position());

    if (povorot) {
        transform().setRotation(turnedTowards(transform().rotation(), transform().position(),
                                              target, speed, time().deltaTime));
    }

    if (startRun) {
        povorot = true;
        stoping = true;
        nav->setEnabled(true);
        nav->setDestination(target);
    } else {
        nav->setEnabled(false);
    }

    if (dist < radius) lookForPlayer();

    // Comes after the look, so a sighting in the same frame cannot restart the chase while the
    // player is protected this close.
    if (dist <= 3 && save) {
        startRun = false;
        nav->setEnabled(false);
    }
}

void ai_clown::lookForPlayer() {
    const Vec3 self = transform().position();
    const Vec3 toPlayer = player->transform().position() - self;
    angle = viewAngle(transform().rotation(), toPlayer);
    if (angle >= angleV) return;
    PhysicsWorld* physics = scene().system<PhysicsWorld>();
    if (!physics) return;
    const auto hit = physics->raycast(self, toPlayer, radius);
    if (!hit) return;
    // A hit on anything else clears only stoping; startRun stays set, so losing sight does not end
    // a chase.
    if (hit->object == player.get())
        startRun = true;
    else
        stoping = false;
}

} // namespace hf
