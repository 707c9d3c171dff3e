#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/ui/pointer.h"

namespace engine {
class Node;
}

namespace game {

// Gives a button a pressed look: while a finger is on it, its face and icon change to their pressed pictures, and
// they change back when the finger lifts or slides off.
class ButtonPressBehaviour final : public engine::Script, public engine::ui::PointerHandler {
public:
    static void Describe(engine::TypeBuilder<ButtonPressBehaviour>& type);

    unsigned pointerEvents() const override { return kDown | kUp | kExit; }
    void OnPointerDown(const engine::ui::PointerEvent&) override { Show(true); }
    void OnPointerUp(const engine::ui::PointerEvent&) override { Show(false); }
    void OnPointerExit(const engine::ui::PointerEvent&) override { Show(false); }

    // Pictures of the button's own face, by address.
    std::string pointerDownSprite;
    std::string pointerUpSprite;
    engine::Handle<engine::Node> pointerDownIcon;
    engine::Handle<engine::Node> pointerUpIcon;

protected:
    void OnStarted() override { Show(false); }

private:
    void Show(bool pressed);
};

}  // namespace game
