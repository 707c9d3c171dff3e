/*
 * Keeps the gems label at the owned amount less the gems among the selected rewards. A new
 * selection hands its entity straight to UpdateGemsCount, while the end of a card's roll finds the
 * selection through the group taken in CreateListeners. DestroyListeners drops both subscriptions
 * and the references they rely on.
 */
#include "game/ui/reward_screen_gems_label_behaviour.h"

#include <string>

#include "engine/ui/text.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/types/reward_card_result.h"

namespace game {

void RewardScreenGemsLabelBehaviour::Describe(engine::TypeBuilder<RewardScreenGemsLabelBehaviour>& type) {
    type.Name("RewardScreenGemsLabelBehaviour").Base<engine::Script>();
    type.Field("gemsLabelText", &RewardScreenGemsLabelBehaviour::gemsLabelText);
}

void RewardScreenGemsLabelBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    Contexts& contexts = game.contexts;
    rewardsSelected_ = &contexts.ui->GetGroup(UiMatcher::RewardsSelected());
    engine::Handle<RewardScreenGemsLabelBehaviour> self(this);
    rewardsListener_.Create(*contexts.ui).AddAnyRewardsSelectedListener(self);
    rollListener_.Create(*contexts.card).AddCardAnyRollRemovedListener(self);
    gems_ = engine::ecs::Ref<MetaEntity>(contexts.meta->gemsEntity());
}

void RewardScreenGemsLabelBehaviour::DestroyListeners() {
    rewardsListener_.Destroy();
    rollListener_.Destroy();
    gems_.Reset();
    rewardsSelected_ = nullptr;
}

void RewardScreenGemsLabelBehaviour::OnAnyRollRemoved(CardEntity&) {
    // A re-rolled shell changes what is waiting; the rewards are those of the one selected entity.
    if (!rewardsSelected_ || rewardsSelected_->count() != 1) return;
    // The rewards are summed afresh instead of adjusting the last count, so a changed reward
    // cannot be counted twice.
    if (UiEntity* selected = rewardsSelected_->GetSingleEntity()) UpdateGemsCount(*selected);
}

void RewardScreenGemsLabelBehaviour::UpdateGemsCount(UiEntity& rewardsSelected) {
    if (!gems_ || !gems_->hasLong()) return;
    std::int64_t waiting = 0;
    if (rewardsSelected.hasRewards() && rewardsSelected.rewards().value) {
        for (const auto& reward : *rewardsSelected.rewards().value) {
            const auto* money = dynamic_cast<const MoneyRewardCardResult*>(reward.get());
            // Other currencies and other kinds of reward are passed over. With 120 gems owned and
            // rewards of 5 gems, 10 gems and 200 coins, waiting is 15 and the label shows 105.
            if (money && money->currencyType == CurrencyType::Gem) waiting += money->quantity;
        }
    }
    const std::int64_t shown = gems_->longValue().value - waiting;
    // The reduced count goes into ActualLong, leaving the owned amount in Long untouched for the
    // next calculation. It is written even when there is no label.
    gems_->ReplaceActualLong(shown);
    if (auto* label = gemsLabelText.get()) label->SetText(std::to_string(shown));
}

}  // namespace game
