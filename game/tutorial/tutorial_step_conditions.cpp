/*
 * Answers whether a tutorial step may point at a given entity. Most conditions cast the entity to
 * the kind they expect and then read its flags and components. Some also match it against the
 * step's parameter, and others against the player's coins, saved upgrade progress or the group of
 * opening chests. The entity is passed as const, so asking changes nothing on it.
 */
#include "game/tutorial/tutorial_step_conditions.h"

#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/races/race_data.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/storage/card_storage.h"

namespace game {
namespace {

// The cast gives null for a null entity as well as for one of another kind, so one null test in
// the caller covers both.
template <class E>
const E* As(const engine::ecs::Entity* entity) {
    return dynamic_cast<const E*>(entity);
}

// An empty reference counts as not selected, which spares callers a separate test.
bool IsSelectedSlot(const Ref<SlotEntity>& slot) { return slot && slot->isSelected(); }

// A card of the garage's list that the list has folded away (it is in the selected car's deck): lit, it would only
// stand over the listed cards once the step is over.
bool IsFoldedOutOfList(const CardEntity& card) {
    // All four must be missing: a card with just one of them, say a UI handler, is not folded
    // away.
    return !card.hasSlotHandler() && !card.hasShellHandler() && !card.hasUiHandler() && !card.hasActiveInScroll();
}

}  // namespace

bool TutorialUseCardCondition::CanHighlight(const engine::ecs::Entity* entity, const TutorialStepInfo& stepInfo) const {
    const auto* card = As<CardEntity>(entity);
    // A step with no parameter, or one of another type, gives null here and so matches no card.
    const auto* parameter = dynamic_cast<const TutorialUseCardStepParameter*>(stepInfo.parameter.get());
    return card != nullptr && parameter != nullptr && card->hasCard() && card->card().type == parameter->cardType;
}

bool TutorialHighlightUpgradeCardCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                         const TutorialStepInfo&) const {
    const auto* card = As<CardEntity>(entity);
    if (card == nullptr || !card->hasCard() || card->isUnavailable() || IsFoldedOutOfList(*card)) return false;
    if (card->hasSlotHandler() && !IsSelectedSlot(card->slotHandler().handler)) return false;
    // Reaching maxValue is enough: with a maxValue of 10, 9 copies are refused and 10 go on to the
    // coin test.
    if (!card->hasQuantity() || card->quantity().value < card->quantity().maxValue) return false;
    const MetaEntity* coins = metaContext_.coinsEntity();
    if (coins == nullptr || !coins->hasLong()) return false;
    const CardsData* cards = Data::Cards();
    if (cards == nullptr) return false;
    // Coins equal to the price suffice. The price is read from the saved progress of this card's
    // type.
    return coins->longValue().value >= CardsProgress::GetUpgradeStorage(card->card().type, prefs_).UpgradePrice();
}

bool TutorialHighlightScrollCardCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                        const TutorialStepInfo&) const {
    const auto* card = As<CardEntity>(entity);
    return card != nullptr && !card->isUnavailable() && !IsFoldedOutOfList(*card);
}

bool TutorialHighlightRemoveCandidateCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                             const TutorialStepInfo&) const {
    const auto* card = As<CardEntity>(entity);
    return card != nullptr && card->isRemoveCandidate();
}

// The entity is ignored, so null is accepted; the type of the step's parameter alone decides.
bool TutorialAnnouncerSpokenOfCondition::CanHighlight(const engine::ecs::Entity*,
                                                      const TutorialStepInfo& stepInfo) const {
    return dynamic_cast<const TutorialSpokenOfStepParameter*>(stepInfo.parameter.get()) != nullptr;
}

// The group is held by reference and must outlive this condition.
TutorialHighlightLessonChestCondition::TutorialHighlightLessonChestCondition(ChestContext& chests)
    : chests_(chests.GetGroup(ChestMatcher::OpeningChest())) {}

bool TutorialHighlightLessonChestCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                         const TutorialStepInfo&) const {
    const auto* chest = As<ChestEntity>(entity);
    // The null test matters beyond the cast: with no opening chest LessonChest returns null too,
    // and a null entity would otherwise compare equal to it.
    return chest != nullptr && chest == LessonChest();
}

// The first race's chest before any other, and among the others the one in the lowest place.
const ChestEntity* TutorialHighlightLessonChestCondition::LessonChest() const {
    // A forced chest in place 3 comes before an unforced one in place 0; between two unforced
    // chests in places 1 and 2, place 1 wins.
    const auto before = [](const ChestEntity& chest, const ChestEntity& other) {
        if (chest.isChestBoostPopupForced() != other.isChestBoostPopupForced()) return chest.isChestBoostPopupForced();
        return chest.openingChest().slotIdx < other.openingChest().slotIdx;
    };
    // Stays null when the group is empty. The search runs again on each call, so the answer
    // follows chests as they come and go.
    const ChestEntity* lesson = nullptr;
    chests_.ForEach([&](const ChestEntity& chest) {
        if (lesson == nullptr || before(chest, *lesson)) lesson = &chest;
    });
    return lesson;
}

bool TutorialHighlightRaceModeCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                      const TutorialStepInfo& stepInfo) const {
    const auto* race = As<MapEntity>(entity);
    const auto* parameter = dynamic_cast<const TutorialRaceModeStepParameter*>(stepInfo.parameter.get());
    // Presence is tested before the component is read, and its pointer before it is followed. The
    // level must match exactly: a parameter of 5 lights neither a level 4 nor a level 6 race.
    return race != nullptr && parameter != nullptr && race->hasRaceData() && race->raceData().value != nullptr &&
           race->raceData().value->RecommendedMinLevel() == parameter->raceLevel;
}

bool TutorialHighlightUnselectedSlotCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                            const TutorialStepInfo&) const {
    const auto* slot = As<SlotEntity>(entity);
    // The component may be there while its pointer is null; such a slot is refused.
    return slot != nullptr && !slot->isSelected() && slot->hasSlot() && slot->slot().slot != nullptr;
}

bool TutorialHighlightSelectUpgradeButtonCardCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                                     const TutorialStepInfo&) const {
    const auto* card = As<CardEntity>(entity);
    return card != nullptr && card->isSelected();
}

bool TutorialHighlightSelectUpgradeButtonCarCondition::CanHighlight(const engine::ecs::Entity* entity,
                                                                    const TutorialStepInfo&) const {
    const auto* shell = As<ShellEntity>(entity);
    // A shell in no slot is refused, whereas the card upgrade condition lets a card without a slot
    // through.
    return shell != nullptr && shell->hasSlotHandler() && IsSelectedSlot(shell->slotHandler().handler);
}

}  // namespace game
