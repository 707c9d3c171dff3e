#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/card.h"
#include "game/model/ui.h"

namespace engine::ui {
class Text;
}

namespace game {

class MetaEntity;

// The gems counter of the rewards screen: it shows what the player owns without the gems still waiting among the
// chosen rewards, so that the count rises as they are received.
class RewardScreenGemsLabelBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IAnyRewardsSelectedListener,
                                             public ICardAnyRollRemovedListener {
public:
    static void Describe(engine::TypeBuilder<RewardScreenGemsLabelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyRewardsSelected(UiEntity& entity) override { UpdateGemsCount(entity); }
    void OnAnyRollRemoved(CardEntity& card) override;
    void UpdateGemsCount(UiEntity& rewardsSelected);

    engine::Handle<engine::ui::Text> gemsLabelText;

private:
    engine::ecs::Group<UiEntity>* rewardsSelected_ = nullptr;
    engine::ecs::ListenerHolder<UiEntity> rewardsListener_;
    engine::ecs::ListenerHolder<CardEntity> rollListener_;
    engine::ecs::Ref<MetaEntity> gems_;
};

}  // namespace game
