/*
 * Puts the effects made for a card under the nodes that card keeps for them. CreateListeners
 * listens on the whole ui context, so OnAnyVfxCardType hears of other cards' effects too and
 * filters them by their card handler before it looks up a node.
 */
#include "game/garage/views/card_vfx_views.h"

#include "engine/resources/script_types.h"
#include "game/core/services.h"
#include "game/core/views/view_service.h"
#include "game/model/contexts.h"

namespace game {

void VfxCardBehaviour::Describe(engine::TypeBuilder<VfxCardBehaviour>& type) {
    type.Name("VfxCardBehaviour").Base<engine::Script>();
    type.Field("cardVfxRoot", &VfxCardBehaviour::cardVfxRoot);
}

void VfxCardBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = engine::ecs::Ref<CardEntity>(&dynamic_cast<CardEntity&>(entity));
    views_ = game.services.viewService();
    vfxCardListener_.Create(*game.contexts.ui).AddAnyVfxCardTypeListener(engine::Handle<VfxCardBehaviour>(this));
}

void VfxCardBehaviour::DestroyListeners() {
    vfxCardListener_.Destroy();
    card_.Reset();
}

void VfxCardBehaviour::OnAnyVfxCardType(UiEntity& effect, VfxCardType value) {
    if (!card_ || !effect.hasCardHandler() || effect.cardHandler().handler != card_) return;
    const auto root = cardVfxRoot.find(value);
    if (root == cardVfxRoot.end() || !root->second) return;
    // The parent is stored before SetParent runs, since that call gets the effect alone and has no
    // other argument that tells it the new node.
    if (effect.hasParent()) {
        effect.ReplaceParent(root->second, false);
    } else {
        effect.AddParent(root->second, false);
    }
    if (views_) views_->SetParent(effect);
}

void RegisterCardVfxScripts(engine::TypeRegistry& types) { engine::AddScriptType<VfxCardBehaviour>(types); }

}  // namespace game
