#pragma once

#include "engine/base/handle.h"
#include "engine/scene/node.h"

namespace game {

// Shows or hides an object that a template may leave unset: an unset one changes nothing.
inline void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* shown = node.get()) shown->SetActive(active);
}

}  // namespace game
