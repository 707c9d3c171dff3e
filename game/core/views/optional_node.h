#pragma once

#include <string>
#include <utility>

#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace game {

// Shows or hides an object that a template may leave unset: an unset one changes nothing.
inline void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* shown = node.get()) shown->SetActive(active);
}

// Writes a label that a template may leave unset: an unset one changes nothing.
inline void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* shown = label.get()) shown->SetText(std::move(text));
}

}  // namespace game
