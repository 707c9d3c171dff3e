#pragma once

#include <map>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/card.h"
#include "game/model/ui.h"
#include "game/types/vfx_card_type.h"

namespace engine {
class Node;
class TypeRegistry;
}  // namespace engine

namespace game {

class IViewService;

// Where a card shows the effects made for it (a reward card's shines): each kind of effect goes under the place the
// card keeps for that kind. Effects of other cards, and kinds the card has no place for, are left alone.
class VfxCardBehaviour final : public engine::Script, public IEventListener, public IAnyVfxCardTypeListener {
public:
    static void Describe(engine::TypeBuilder<VfxCardBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyVfxCardType(UiEntity& entity, VfxCardType value) override;

    std::map<VfxCardType, engine::Handle<engine::Node>> cardVfxRoot;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::ListenerHolder<UiEntity> vfxCardListener_;
    IViewService* views_ = nullptr;
};

// Describes the card effects' view script.
void RegisterCardVfxScripts(engine::TypeRegistry& types);

}  // namespace game
