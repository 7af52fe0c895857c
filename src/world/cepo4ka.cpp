/*
 * Reacts to a trigger entry, which counts only for a MainCamera-tagged collider while `bolt` is
 * set.
 */
#include "world/cepo4ka.h"

namespace hf {

void cepo4ka::onTriggerEnter(Collider& other) {
    if (!bolt || other.gameObject().tag() != "MainCamera") return;
    aud->play();
    cepo4ka1->setActive(false);
    zamok->setKinematic(false);
    anim->setTrigger("GoalT");
    col->setEnabled(false);
}

} // namespace hf
