/*
 * Turns each car that joins a race into a set of card entities and looks after them until the race
 * is left. CreateGameCardSystem reacts to a car, makes its cards from the shell and the slot, and
 * stores them in the car's CarCards; SeeRaceCardsSystem reacts to that component, while
 * PreloadCardAbilitySystem reacts to the card entities themselves. The systems do not call each
 * other but meet in the car and card contexts. An empty deck place is an entity of type None that
 * stays out of CarCards and out of preloading. DestroyCardSystem flags whatever cards remain at
 * tear-down.
 */
#include "game/garage/cards/card_systems.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/garage/cards/card_cooldown_systems.h"
#include "game/garage/cards/card_energy_systems.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/types/template_folder.h"
#include "game/types/view_preload_paths.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// Costs, classes and levels are all read through here, so a missing asset ends in an exception
// instead of a null pointer in the callers.
const CardsData& Cards() {
    const CardsData* cards = Data::Cards();
    if (!cards) throw std::runtime_error("The cards asset is missing");
    return *cards;
}

// The full cooldown of a card at a level: its cooldown feature at that level, the last entry for a level above the
// table and the first for level 0. A card without a cooldown feature cools down at once.
float CooldownOf(CardType card, int level) {
    // A card without ability data and one without the feature both end at 0, as does a feature
    // with an empty table, so ValueAtLevel is reached with at least one entry.
    const CardAbilityData* ability = Cards().GetCardAbilityData(card);
    const CardFeatureInfo* cooldown = ability ? ability->GetFeature(CardFeatureType::Cooldown) : nullptr;
    if (!cooldown || cooldown->values.empty()) return 0;
    return cooldown->ValueAtLevel(level).value;
}

// A template that the content does not hold yet is not asked for ahead: the ability that makes it tells of it when
// it is played.
bool IsInContent(const std::string& path) {
    // With no current Resources the answer is false, and the caller then skips the path.
    engine::Resources* resources = engine::Resources::Current();
    return resources && resources->Exists(std::string(kTemplatesFolder) + path);
}

// Both lookups use at, so a screen or element missing from the table throws.
const std::string& GameScreenElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Game).elements.at(element);
}

}  // namespace

CardSystems::CardSystems(Contexts& contexts, Services& services, RaceCardSystems race) : Feature("CardSystems") {
    // Checked before anything is added, since both pointers are moved into the list below.
    if (!race.emitters || !race.startTypes)
        throw std::logic_error("The race's cards need its emitter and start systems");
    if (!services.prefsService()) throw std::logic_error("The race's cards need the settings service");
    // Creation stands first, followed by the systems that react to what it makes. The cost system
    // comes after the one that gives the class discount, because it works from that discount.
    Add<CreateGameCardSystem>(contexts);
    Add<SeeRaceCardsSystem>(contexts, *services.prefsService());
    Add(std::move(race.emitters));
    Add<PreloadCardAbilitySystem>(contexts, services.viewService()->viewPreloader(), CardAbilityPreloadPaths());
    Add<ClassEnergyDecreaseByCardSystem>(contexts);
    Add<CardEnergyReduceSystem>(contexts);
    Add<CreateMiniEventCardCooldownSystem>(contexts);
    Add(std::move(race.startTypes));
    Add<ReduceCooldownTimeSystem>(contexts, *services.timeService());
    Add<DestroyCardSystem>(contexts);
}

engine::ecs::Group<CardEntity>& CardContextExtension::GetCardsWithHandler(CardContext& cards) {
    // Empty places carry Card and Handler too, so callers meet cards of type None here. Cards that
    // DestroyCardSystem has flagged drop out.
    return cards.GetGroup(
        Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()}).NoneOf({CardMatcher::Destroyed()}));
}

engine::ecs::Group<CardEntity>& CardContextExtension::GetCardsWithShopCardHandler(CardContext& cards) {
    return cards.GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::ShopCardHandler()}));
}

CreateGameCardSystem::CreateGameCardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Car(), GroupEvent::Added}})),
      cards_(*contexts.card) {}

// The car may have lost its Car component or been flagged destroyed since the collector noted it,
// and Execute reads the component without asking again.
bool CreateGameCardSystem::Filter(CarEntity& car) { return car.hasCar() && !car.isDestroyed(); }

void CreateGameCardSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const Ref<CarEntity>& car : cars) {
        // Works on a copy of the car's map, so whoever holds the old one does not see it change
        // halfway. Cards already in it are kept and not made twice.
        auto held = car->hasCarCards()
                        ? std::make_shared<engine::ecs::OrderedMap<CardType, Ref<CardEntity>>>(*car->carCards().value)
                        : std::make_shared<engine::ecs::OrderedMap<CardType, Ref<CardEntity>>>();
        const Slot& slot = *car->car().slot;
        const CarClassType carClass = car->car().data->classType;
        const std::vector<CardType>& builtIn = slot.shell.abilities;
        const int builtInCount = static_cast<int>(builtIn.size());
        // The discount is 1 when the card's class is the car's and 0 otherwise; it is given here
        // because no slot is selected in a race.
        auto classDecrease = [&](CardType card) {
            return Cards().GetCardClass(card) == carClass ? kClassEnergyDecrease : 0.0f;
        };

        for (int position = 0; position < builtInCount; ++position) {
            const CardType card = builtIn[static_cast<std::size_t>(position)];
            // One entity per card type: a type met earlier, here or among the chosen cards below,
            // is skipped. The skipped position is not reused, so the scroll indexes may have
            // holes.
            if (held->Contains(card)) continue;
            // The level follows from the shell's level and the card's position in the shell,
            // capped by the card's own maximum, not from the player's copies.
            const int level = BuiltInCardLevel(slot.shell.level, position, Cards().GetMaxLevel(card));
            CardEntity& entity = CreateCard(*car, card, level, classDecrease(card));
            if (car->isPlayer()) entity.AddActiveInScroll(position);
            held->Set(card, Ref<CardEntity>(entity));
        }
        const int chosenCount = static_cast<int>(slot.abilities.size());
        for (int position = 0; position < chosenCount; ++position) {
            const CardType card = slot.abilities[static_cast<std::size_t>(position)];
            if (held->Contains(card)) continue;
            CardEntity& entity =
                CreateCard(*car, card, SlotAbilities::GetAbilityLevel(slot, card), classDecrease(card));
            // Chosen cards follow the built-in ones: with 2 built in and 3 chosen they get indexes
            // 2, 3 and 4.
            if (car->isPlayer()) entity.AddActiveInScroll(position + builtInCount);
            held->Set(card, Ref<CardEntity>(entity));
        }
        if (car->isPlayer()) {
            // Each open deck place without a card shows an empty card; their indexes follow the chosen cards' after
            // a gap as wide as those.
            for (int place = chosenCount; place < SlotAbilities::AdditionalAbilitiesCount(slot.shell); ++place) {
                // With 2 built-in cards, 3 chosen and 5 open places, the loop runs for places 3
                // and 4 and gives indexes 8 and 9. These entities have no level or energy and are
                // not put into the map, so a reader of CarCards does not meet them.
                CardEntity& empty = cards_.CreateEntity();
                empty.AddCard(CardType::None);
                empty.AddHandler(*car);
                empty.AddAsset(GameScreenElement(ScreenElementType::CardEmpty));
                empty.AddActiveInScroll(place + builtInCount + chosenCount);
            }
        }
        // Stored once all cards exist, so a system that reacts to CarCards finds the map complete.
        car->ReplaceCarCards(std::move(held));
    }
}

CardEntity& CreateGameCardSystem::CreateCard(CarEntity& car, CardType card, int level, float classDecrease) const {
    CardEntity& entity = cards_.CreateEntity();
    entity.AddCard(card);
    entity.AddHandler(car);
    entity.AddEnergy(Cards().GetCardData(card)->energy);
    entity.AddLevel(level);
    entity.AddClassEnergyDecrease(classDecrease);
    entity.AddCardCooldownMax(CooldownOf(card, level));
    // Cards of other cars get no screen element, and above no scroll index either; they serve as
    // data for cost, level and cooldown.
    if (car.isPlayer()) entity.AddAsset(GameScreenElement(ScreenElementType::Card));
    return entity;
}

PreloadCardAbilitySystem::PreloadCardAbilitySystem(Contexts& contexts, IViewPreloader& preloader,
                                                   CardPreloadPaths preloadPaths)
    : ReactiveSystem(contexts.card->CreateCollector({{&CardMatcher::Card(), GroupEvent::Added}})),
      preloader_(preloader),
      preloadPaths_(std::move(preloadPaths)) {}

// Keeps out the empty places, which have type None and no level; Execute needs the level to load
// the ability.
bool PreloadCardAbilitySystem::Filter(CardEntity& card) {
    return card.hasCard() && card.card().type != CardType::None && card.hasLevel();
}

void PreloadCardAbilitySystem::Execute(std::span<const Ref<CardEntity>> cards) {
    for (const Ref<CardEntity>& card : cards) {
        const CardType type = card->card().type;
        // Without a list for the type, or without the asset paths, the templates are skipped, but
        // the ability is still loaded for its level below.
        if (const auto provider = preloadPaths_.find(type); provider != preloadPaths_.end() && Data::Assets()) {
            for (const std::string& path : provider->second->GetPaths(*Data::Assets())) {
                if (IsInContent(path)) preloader_.Preload(path);
            }
        }
        if (const CardAbilityData* ability = Cards().GetCardAbilityData(type)) ability->LoadLevel(card->level().value);
    }
}

SeeRaceCardsSystem::SeeRaceCardsSystem(Contexts& contexts, PrefsService& prefs)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::CarCards(), GroupEvent::Added}})), prefs_(prefs) {}

// Other cars carry the same component, but the new marks belong to the player's progress.
bool SeeRaceCardsSystem::Filter(CarEntity& car) { return car.isPlayer() && car.hasCarCards(); }

void SeeRaceCardsSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const Ref<CarEntity>& car : cars) {
        for (const auto& [type, card] : *car->carCards().value) {
            CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs_);
            if (progress.IsCollected()) progress.SetIsNew(false);
        }
    }
}

DestroyCardSystem::DestroyCardSystem(Contexts& contexts)
    : cards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card()}))) {}

void DestroyCardSystem::TearDown() {
    // The group does not exclude destroyed cards, so flagging one does not take it out of the
    // group being walked.
    for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) card->isDestroyed(true);
}

}  // namespace game
