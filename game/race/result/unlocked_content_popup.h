#pragma once

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"

namespace engine {
class Node;
}

namespace game {

// The popup of the cards that a won boss race's act opens: it lays the cards' cells out in its row.
class PopupUnlockedNewContentSetCellsRootBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<PopupUnlockedNewContentSetCellsRootBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> cellsRoot;
};

}  // namespace game
