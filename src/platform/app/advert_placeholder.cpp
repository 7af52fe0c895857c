/*
 * Builds a small interface scene once, in the constructor, on an engine the object owns, and
 * afterwards changes only two things in it: the countdown's text and whether the close control is
 * active. The constructor keeps raw pointers to those two before it hands the scene to the engine,
 * so they rely on that scene staying there. The getters read the state back from the widgets
 * themselves, not from a copy.
 */
#include "platform/app/advert_placeholder.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>
#include <memory>

namespace hf {

namespace {

constexpr Color kPanel{0.035f, 0.035f, 0.05f, 1.0f};
constexpr Color kCloseBack{0.22f, 0.22f, 0.26f, 1.0f};
constexpr Color kLetters{0.92f, 0.92f, 0.92f, 1.0f};

GameObject&
widget(Scene& scene, std::string id, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position) {
    GameObject& o = scene.createObject(std::move(id));
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.transform().setLocalPosition({position, 0.0f});
    auto& rect = o.add<RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return o;
}

Text& label(GameObject& o, std::string words, float size) {
    auto& text = o.add<Text>();
    text.text = std::move(words);
    text.fontSize = size;
    text.color = kLetters;
    return text;
}

} // namespace

AdvertPlaceholder::AdvertPlaceholder() {
    auto scene = std::make_unique<Scene>(engine_, "advert");
    GameObject& canvas = scene->createObject("advert");
    canvas.add<Canvas>();
    canvas.add<RectTransform>();

    // widget() pins both anchors to one point, here the zero corner with no size. Moving anchorMax
    // to {1, 1} is what stretches the panel over the whole canvas.
    GameObject& panel = widget(*scene, "panel", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {});
    auto& rect = *panel.get<RectTransform>();
    rect.anchorMax = {1.0f, 1.0f};
    panel.add<Image>().color = kPanel;

    label(widget(*scene, "title", &panel, {0.5f, 0.5f}, {900, 120}, {0, 50}), "Advertisement", 64);
    countdown_ =
        &label(widget(*scene, "countdown", &panel, {0.5f, 0.5f}, {300, 80}, {0, -50}), "", 44);

    close_ = &widget(*scene, "close", &panel, {1.0f, 1.0f}, {96, 96}, {-72, -72});
    close_->add<Image>().color = kCloseBack;
    // The letter is a child of close_, so switching close_ off and on takes the letter with it.
    label(widget(*scene, "closeX", close_, {0.5f, 0.5f}, {96, 96}, {}), "X", 56);
    close_->setActive(false);

    engine_.setScene(std::move(scene));
}

void AdvertPlaceholder::update(glm::ivec2 screenSize, double secondsLeft) {
    engine_.setScreenSize(screenSize);
    // Rounding up means the countdown never reads "0": 2.3 shows "3", 0.4 shows "1", and at 0 or
    // below the text empties in the same call that activates the close control.
    const bool closable = secondsLeft <= 0.0;
    close_->setActive(closable);
    countdown_->text = closable ? "" : std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

bool AdvertPlaceholder::closeShown() const { return close_->activeSelf(); }

Rect AdvertPlaceholder::closeRect() const { return close_->get<RectTransform>()->screenRect(); }

const std::string& AdvertPlaceholder::countdownText() const { return countdown_->text; }

} // namespace hf
