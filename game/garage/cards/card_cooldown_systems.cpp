/*
 * Runs card cooldowns down, sets the boost that speeds them up, and keeps the feature rows of card
 * popups. The two cooldown systems meet on the car: one writes its cooldown boost when the start
 * countdown goes, the other reads it through each card's handler on every run. The two popup
 * systems meet on the row entity, whose UI handler names the popup it was made for and lets the
 * cleanup find it.
 */
#include "game/garage/cards/card_cooldown_systems.h"

#include <algorithm>

#include "engine/ecs/group.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/mini_event_type.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// Static because the collectors below are given its address. One matcher serves both popup
// systems, so rows are made and removed on the same pair of components.
const Matcher& CardPopups() {
    static const Matcher matcher = Matcher::AllOf({UiMatcher::Popup(), UiMatcher::CardHandler()});
    return matcher;
}

}  // namespace

// A card without a handler is outside this group, so its cooldown neither runs down nor is removed
// here.
ReduceCooldownTimeSystem::ReduceCooldownTimeSystem(Contexts& contexts, ITimeService& time)
    : time_(time),
      coolingCards_(contexts.card->GetGroup(
          Matcher::AllOf({CardMatcher::Card(), CardMatcher::CardCooldown(), CardMatcher::Handler()}))) {}

void ReduceCooldownTimeSystem::Execute() {
    const float delta = time_.DeltaTime();
    for (const Ref<CardEntity>& card : coolingCards_.GetEntities(buffer_)) {
        const CarEntity& car = *card->handler().value;
        const float boost = car.hasCarCardsCooldownBoost() ? car.carCardsCooldownBoost().value : 1.0f;
        const float scale = card->hasTimeScale() ? card->timeScale().value : 1.0f;
        // With a delta of 0.02, a boost of 2 and a time scale of 1, a cooldown of 5 becomes 4.96.
        // The result may fall below zero; it is not clamped, as Cleanup takes zero and less alike.
        card->ReplaceCardCooldown(card->cardCooldown().time - delta * boost * scale);
    }
}

// Removal is kept out of Execute, so a card whose time has just run out still carries its cooldown
// until the cleanup step.
void ReduceCooldownTimeSystem::Cleanup() {
    for (const Ref<CardEntity>& card : coolingCards_.GetEntities(buffer_)) {
        if (card->cardCooldown().time <= 0) card->RemoveCardCooldown();
    }
}

CreateMiniEventCardCooldownSystem::CreateMiniEventCardCooldownSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::TimeToStartGame(), GroupEvent::Removed}})),
      game_(*contexts.game),
      cardsWithHandler_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Handler()}))) {}

// The entity that lost its countdown is not looked at; the active race decides. Execute reads that
// race and its mini event type without checking them again, so both tests are needed here.
bool CreateMiniEventCardCooldownSystem::Filter(GameEntity&) {
    const GameEntity* race = game_.activeRaceEntity();
    return race && race->hasMiniEventType();
}

void CreateMiniEventCardCooldownSystem::Execute(std::span<const Ref<GameEntity>>) {
    const float factor = game_.activeRaceEntity()->miniEventType().value == MiniEventType::HyperCharge ? 2.0f : 1.0f;
    cars_.clear();
    for (const Ref<CardEntity>& card : cardsWithHandler_.GetEntities(buffer_)) {
        const Ref<CarEntity>& car = card->handler().value;
        // Several cards share one car, and the boost below multiplies what is there, so each car
        // must be taken once. A car with four cards and a boost of 1.5 gets 3 in a HyperCharge
        // race; once per card would give 24.
        if (std::ranges::find(cars_, car) == cars_.end()) cars_.push_back(car);
    }
    for (const Ref<CarEntity>& car : cars_) {
        car->ReplaceCarCardsCooldownBoost(car->hasCarCardsCooldownBoost() ? factor * car->carCardsCooldownBoost().value
                                                                          : factor);
    }
}

InitCardFeaturesSystem::InitCardFeaturesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui->CreateCollector({{&CardPopups(), GroupEvent::Added}})), cards_(*contexts.card) {}

bool InitCardFeaturesSystem::Filter(UiEntity& popup) { return popup.hasPopup() && popup.hasCardHandler(); }

void InitCardFeaturesSystem::Execute(std::span<const Ref<UiEntity>> popups) {
    for (const Ref<UiEntity>& popup : popups) {
        const Ref<CardEntity>& card = popup->cardHandler().handler;
        const CardAbilityData* ability = Data::Cards()->GetCardAbilityData(card->card().type);
        // A card type with no ability data gets no rows, and the other popups of the batch are
        // still served.
        if (!ability) continue;
        // Looked up with at(), so the type of a popup that carries a card handler needs a
        // CardFeature element among its asset paths.
        const std::string& rowPath =
            AssetsPathPopups::Popups().at(popup->popup().type).elements.at(ScreenElementType::CardFeature);
        const std::vector<CardFeatureInfo>& features = ability->featureInfos();
        for (std::size_t row = 0; row < features.size(); ++row) {
            CardEntity& feature = cards_.CreateEntity();
            feature.AddCardFeature(&features[row], card);
            feature.AddAsset(rowPath);
            feature.AddActiveInScroll(static_cast<int>(row));
            // The link CleanupCardFeaturesSystem goes by; a row without it would outlive its
            // popup.
            feature.AddUiHandler(*popup);
            feature.isPoolView(true);
        }
    }
}

CleanupCardFeaturesSystem::CleanupCardFeaturesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui->CreateCollector({{&CardPopups(), GroupEvent::Removed}})),
      features_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::CardFeature(), CardMatcher::UiHandler()}))) {}

// Both components must be gone by the time the event is handled; a popup that has lost just one of
// them keeps its rows.
bool CleanupCardFeaturesSystem::Filter(UiEntity& popup) { return !popup.hasPopup() && !popup.hasCardHandler(); }

void CleanupCardFeaturesSystem::Execute(std::span<const Ref<UiEntity>> popups) {
    for (const Ref<CardEntity>& feature : features_.GetEntities(buffer_)) {
        // Owners are compared by address, since a closed popup no longer has the components that
        // described it.
        const UiEntity* owner = feature->uiHandler().handler.get();
        if (std::ranges::any_of(popups, [owner](const Ref<UiEntity>& popup) { return popup.get() == owner; })) {
            feature->isDestroyed(true);
        }
    }
}

}  // namespace game
