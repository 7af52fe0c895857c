/*
 * Lowers `damage` by 5 for a collision that passes the velocity test; once it is 0 or less, plays
 * `destroy`, moves the object away at once and schedules its removal for later.
 */
#include "world/boxdamage.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace hf {

namespace {
constexpr int kKnockDamage = 5;
constexpr double kRemoveDelay = 2.0;
const Vec3 kOutOfSight{0.0f, -10.0f, 0.0f};
} // namespace

void boxdamage::onCollisionEnter(Collision&) {
    const Vec3 v = thisbox->velocity();
    if (v.x > -1 || v.y > -1 || v.z > -1) {
        damage -= kKnockDamage;
        box->playOneShot(dam);
    }
    if (damage <= 0) {
        box->playOneShot(destroy);
        transform().setPosition(kOutOfSight);
        scene().destroy(gameObject(), kRemoveDelay);
    }
}

} // namespace hf
