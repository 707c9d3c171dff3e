/*
 * Switches a button between its released and pressed looks through one routine, Show, which the
 * script's start and the pointer events share, so the button begins in the released look.
 */
#include "game/ui/button_press_behaviour.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace game {

void ButtonPressBehaviour::Describe(engine::TypeBuilder<ButtonPressBehaviour>& type) {
    type.Name("ButtonPressBehaviour").Base<engine::Script>();
    type.Field("pointerDownSprite", &ButtonPressBehaviour::pointerDownSprite)
        .Field("pointerUpSprite", &ButtonPressBehaviour::pointerUpSprite)
        .Field("pointerDownIcon", &ButtonPressBehaviour::pointerDownIcon)
        .Field("pointerUpIcon", &ButtonPressBehaviour::pointerUpIcon);
}

void ButtonPressBehaviour::Show(bool pressed) {
    if (auto* face = node().GetScript<engine::ui::Image>()) {
        const std::string& sprite = pressed ? pointerDownSprite : pointerUpSprite;
        // An empty address leaves the face with the picture it has, so the face changes both ways
        // only when both addresses are set.
        if (!sprite.empty()) face->SetSprite(sprite);
    }
    if (auto* icon = pointerDownIcon.get()) icon->SetActive(pressed);
    if (auto* icon = pointerUpIcon.get()) icon->SetActive(!pressed);
}

}  // namespace game
