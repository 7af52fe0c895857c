/*
 * Chooses the footstep clips each frame: groundUnderFeet() casts a ray down, kindAt() turns the
 * hit into a kind, and clipsOf() picks the pair offered to the controller's two sources. The kind
 * is kept by name in `surface`, so while no ground is found the last one still applies.
 */
#include "player/step_surfaces.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

#include <utility>

namespace hf {

namespace {

bool isPartOf(const Transform& part, const Transform& whole) {
    // The climb starts at `part` itself, so a hit on the body's own object counts as part of it
    // too.
    for (const Transform* t = &part; t; t = t->parent())
        if (t == &whole) return true;
    return false;
}

// The source takes the sound only between its steps: changing the clip of a playing (or
// scheduled) source would end that step at once.
void giveBetweenSteps(AudioSource& source, const AudioClipRef& clip) {
    if (source.clip.shared() == clip.shared() || source.isPlaying()) return;
    source.clip = clip;
}

} // namespace

void StepSurfaces::checkFields(std::vector<FieldProblem>& problems) const {
    const std::pair<const char*, const StepClips*> kinds[] = {
        {"dirt", &dirt}, {"gravel", &gravel}, {"wood", &wood}};
    for (const auto& [name, clips] : kinds)
        if (!clips->given())
            problems.push_back({name, "expected a pair of sound names, the steps on " +
                                          std::string(name) + "; none given"});
}

void StepSurfaces::update() {
    if (const auto found = groundUnderFeet()) surface = std::string(surfaceKindName(*found));
    // A `surface` text that names no kind falls back to dirt.
    const StepClips& clips = clipsOf(surfaceKindNamed(surface).value_or(SurfaceKind::Dirt));
    giveBetweenSteps(*controller->_source, clips.first());
    giveBetweenSteps(*controller->_source2, clips.second());
}

std::optional<SurfaceKind> StepSurfaces::groundUnderFeet() const {
    PhysicsWorld* physics = scene().system<PhysicsWorld>();
    if (!physics) return std::nullopt;
    // The ray starts inside the body's own capsule, which it never sees; what the body carries
    // (a held item under the view) is stepped past.
    Vec3 from = transform().position();
    float left = reach;
    // At most four casts share one `reach`, so carried objects neither lengthen the search nor
    // keep it going.
    for (int tries = 0; tries < 4 && left > 0.0f; ++tries) {
        const auto hit = physics->raycast(from, Vec3(0.0f, -1.0f, 0.0f), left);
        if (!hit) return std::nullopt;
        if (!isPartOf(hit->object->transform(), transform())) return kindAt(*hit);
        // The extra 0.01 starts the next ray just beyond the point met. With 2.5 left and a held
        // item hit at 0.6, the next ray starts 0.61 lower and has 1.89 left.
        const float step = hit->distance + 0.01f;
        from.y -= step;
        left -= step;
    }
    return std::nullopt;
}

SurfaceKind StepSurfaces::kindAt(const RaycastHit& hit) const {
    // Area boxes are asked before the collider's own Surface, so a road box wins over the marked
    // ground it lies on. Where boxes overlap, the first one listed decides.
    for (const Surface* s : scene().componentsOf<Surface>())
        if (s->isActiveAndEnabled() && s->covers(hit.point)) return s->surfaceKind();
    // The nearest active Surface wins, from the collider's object upwards; a disabled one is
    // passed over and the climb goes on.
    for (const Transform* t = &hit.object->transform(); t; t = t->parent())
        if (const Surface* s = t->gameObject().get<Surface>(); s && s->isActiveAndEnabled())
            return s->surfaceKind();
    return SurfaceKind::Dirt;
}

const StepClips& StepSurfaces::clipsOf(SurfaceKind kind) const {
    switch (kind) {
    case SurfaceKind::Gravel:
        return gravel;
    case SurfaceKind::Wood:
        return wood;
    case SurfaceKind::Dirt:
        break;
    }
    return dirt;
}

} // namespace hf
