#include "hud/press_router.h"

#include "hud/world_action_texts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {
// How near the view's centre: the cosine of the angle off it, the higher the nearer.
float centredness(const Transform& eye, const Transform& target) {
    const Vec3 to = target.position() - eye.position();
    const float distance = glm::length(to);
    return distance > 0.0f ? glm::dot(to / distance, eye.forward()) : 1.0f;
}

// A door, drawer or lever nearly as near the view's centre as an item wins: what stands in the
// world before what lies in it.
constexpr float kWorkHeadStart = 2.0f;
} // namespace

void PressRouter::start() {
    texts_ = textSetFor(engine().systemLanguage()).value_or(TextSet::English);
    // The cap is placed from the canvas's bottom-left corner.
    keyCap->anchorMin = Vec2(0.0f);
    keyCap->anchorMax = Vec2(0.0f);
}

std::vector<WorldAction*> PressRouter::rank() const {
    struct Ranked {
        WorldAction* action;
        int group;
        float offCentre; // degrees, less a door's or drawer's head start
    };
    std::vector<Ranked> found;
    for (WorldAction* action : scene().componentsOf<WorldAction>()) {
        if (!action->putUp() || !(action->gameObject().activeSelf() || waiting(*action))) continue;
        const WorldActionKind kind = action->actionKind();
        const int group = kind == WorldActionKind::Use ? 0 : kind == WorldActionKind::Drop ? 2 : 1;
        float off =
            glm::degrees(std::acos(std::clamp(centredness(*eye, *action->target), -1.0f, 1.0f)));
        if (kind == WorldActionKind::Work) off -= kWorkHeadStart;
        found.push_back({action, group, off});
    }
    std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        return a.group != b.group ? a.group < b.group : a.offCentre < b.offCentre;
    });
    std::vector<WorldAction*> ranked;
    for (const Ranked& r : found) ranked.push_back(r.action);
    return ranked;
}

void PressRouter::update() {
    std::vector<WorldAction*> ranked = rank();
    // Paused or on the map, a press belongs to the panel.
    if (!ranked.empty() && time().timeScale > 0.0f && input().getKeyDown("e")) {
        ranked.front()->press();
        ranked = rank();
    }
    show(ranked);
    // Under a panel that stops the game nothing is marked.
    mark(ranked.empty() || time().timeScale == 0.0f ? nullptr : ranked.front());
}

void PressRouter::show(const std::vector<WorldAction*>& ranked) {
    std::vector<Rect> taken;
    std::vector<Ref<WorldAction>> hidden;
    for (WorldAction* action : ranked) {
        const RectTransform* place = action->gameObject().get<RectTransform>();
        const Rect r = place ? place->canvasRect() : Rect{};
        const bool covered =
            std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return r.overlaps(t); });
        action->gameObject().setActive(!covered);
        if (covered)
            hidden.emplace_back(action);
        else
            taken.push_back(r);
    }
    // What waited hidden and is no longer offered comes back, so its script finds it as it left it.
    for (const Ref<WorldAction>& action : hidden_)
        if (WorldAction* a = action.get(); a && !a->putUp()) a->gameObject().setActive(true);
    hidden_ = std::move(hidden);
}

bool PressRouter::waiting(const WorldAction& action) const {
    return std::any_of(hidden_.begin(), hidden_.end(),
                       [&](const Ref<WorldAction>& a) { return a.get() == &action; });
}

void PressRouter::mark(WorldAction* action) {
    offer = action ? action->gameObject().id() : std::string();
    brighten(action && action->actionKind() == WorldActionKind::Take ? action : nullptr);
    caption->setEnabled(action != nullptr);
    // A finger taps the button itself: no key to show.
    const InputDevice device = input().lastDevice();
    keyCap->gameObject().setActive(action != nullptr && device != InputDevice::Touch);
    if (!action) return;
    caption->text = captionOf(*action);
    glyph->text = device == InputDevice::Controller ? std::string(input().controllerSouthLabel())
                                                    : std::string("E");
    // On the button's top-left corner, in the canvas's units from its bottom-left.
    const RectTransform* button = action->gameObject().get<RectTransform>();
    if (!button) return;
    const Rect r = button->canvasRect();
    keyCap->transform().setLocalPosition(Vec3(r.x + capInset, r.y + r.height - capInset, 0.0f));
}

void PressRouter::brighten(WorldAction* action) {
    MeshRenderer* wanted =
        action && highlight ? action->target->gameObject().get<MeshRenderer>() : nullptr;
    if (brightened.get() == wanted) return;
    if (MeshRenderer* old = brightened.get()) old->material = ownMaterial_;
    brightened = wanted;
    if (!wanted) return;
    ownMaterial_ = wanted->material;
    wanted->material = highlight;
}

std::string PressRouter::captionOf(const WorldAction& action) const {
    std::string text(findWorldActionWords(kWorldActionVerbs, action.verb)->in(texts_));
    if (const auto thing = findWorldActionWords(kWorldActionThings, action.thing))
        text += std::string(": ") + std::string(thing->in(texts_));
    return text;
}

} // namespace hf
