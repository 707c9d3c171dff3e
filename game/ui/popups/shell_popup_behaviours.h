#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/model/shell.h"
#include "game/model/ui.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Text;
}

namespace game {

class Contexts;
class Services;

// The take-apart button of the dust popup: the car leaves the garage for the gears that the popup shows, paid and
// stored in the frame of the tap.
class ShellPopupDeleteButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShellPopupDeleteButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void DeleteShell();

    engine::Handle<engine::ui::Text> priceLabel;

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Ref<ShellEntity> shell_;
};

// The dust popup's place for the car it shows: the popup's own copy of the car, which goes when the popup goes.
class ShellDustPopupLayoutBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IShellAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<ShellDustPopupLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUiHandler(ShellEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::Node> root;

private:
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::ListenerHolder<ShellEntity> holder_;
};

void RegisterShellPopupScripts(engine::TypeRegistry& types);

}  // namespace game
