/*
 * Checks a world action's scene fields, turns its kind from text into the enum the router ranks
 * by, and works out afresh on each call whether its button is on offer.
 */
#include "hud/world_action.h"

#include "hud/world_action_texts.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

#include <array>
#include <optional>
#include <utility>

namespace hf {

namespace {
constexpr std::array<std::pair<std::string_view, WorldActionKind>, 4> kKinds{{
    {"use", WorldActionKind::Use},
    {"work", WorldActionKind::Work},
    {"take", WorldActionKind::Take},
    {"drop", WorldActionKind::Drop},
}};

std::optional<WorldActionKind> kindNamed(std::string_view name) {
    for (const auto& [n, k] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}
} // namespace

void WorldAction::checkFields(std::vector<FieldProblem>& problems) const {
    if (!kindNamed(kind))
        problems.push_back({"kind", "expected \"use\", \"work\", \"take\" or \"drop\", got \"" +
                                        kind.substr(0, 80) + "\""});
    // PressRouter's captionOf uses the verb's row without testing that one was found, so an
    // unknown verb must be reported here; only the thing may be empty.
    if (!findWorldActionWords(kWorldActionVerbs, verb))
        problems.push_back({"verb", "no caption verb \"" + verb.substr(0, 80) + "\""});
    if (!thing.empty() && !findWorldActionWords(kWorldActionThings, thing))
        problems.push_back({"thing", "no caption thing \"" + thing.substr(0, 80) + "\""});
}

// An unknown name falls back to Work, which ranks in the same group as Take.
void WorldAction::onLoaded() { kind_ = kindNamed(kind).value_or(WorldActionKind::Work); }

bool WorldAction::putUp() const {
    const Transform* parent = transform().parent();
    // Testing the button's own active flag here would make one the router hid count as withdrawn,
    // and show() would switch it back on.
    if ((parent && !parent->gameObject().activeInHierarchy()) || !picture->enabled() ||
        !button->interactable)
        return false;
    // Only the outermost canvas's switch counts; with no canvas the action is not put up.
    const Canvas* canvas = Canvas::outermostOf(gameObject());
    return canvas && canvas->enabled();
}

} // namespace hf
