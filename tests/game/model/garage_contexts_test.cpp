/*
 * Checks the card, shell, slot and perk contexts: which capabilities their entities offer to
 * shared systems, how their components are numbered, and in what order their event systems run.
 * The numbering matters beyond lookup, because event systems of equal priority run in the order of
 * the components they watch. The later tests follow that order through real listeners, which hear
 * nothing until the context's event systems execute. They also settle what is copied and what is
 * shared when shells, offer histories, slot records and rewards are put on entities.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/error.h"
#include "game/model/card.h"
#include "game/model/card_events.h"
#include "game/model/contexts.h"
#include "game/model/entity_capabilities.h"
#include "game/model/entity_interfaces.h"
#include "game/model/perk.h"
#include "game/model/perk_events.h"
#include "game/model/shell.h"
#include "game/model/shell_events.h"
#include "game/model/slot.h"
#include "game/model/slot_events.h"
#include "game/types/reward_card_result.h"
#include "game/types/shell.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"

namespace game {
namespace {

// The systems that serve entities of several contexts (views, destruction, activation, time scale, rewarded videos)
// reach the garage's entities through these.
static_assert(IAdsRewardedVideoRequester<CardEntity> && IActivatableEntity<CardEntity> && INewableEntity<CardEntity> &&
              ITimeScaleTarget<CardEntity> && IDestroyableViewEntity<CardEntity> && IParentableEntity<CardEntity> &&
              IPositionableEntity<CardEntity> && IViewableEntity<CardEntity>);
// These are compile-time checks, so an entity class that loses one of the listed capabilities
// stops the build here and not deep inside a system that serves several contexts.
static_assert(IDestroyableViewEntity<SlotEntity> && IParentableEntity<SlotEntity> && IViewableEntity<SlotEntity> &&
              IActiveEntity<SlotEntity> && IGameModeEntity<SlotEntity> && ILaunchedEntity<SlotEntity> &&
              INewEntity<SlotEntity> && IReplacedEntity<SlotEntity> && ISelectedEntity<SlotEntity>);
// The shell capability is asked of cards too, because a card can carry a Shell value of its own,
// as the copy test further down does.
static_assert(IDestroyableViewEntity<ShellEntity> && IParentableEntity<ShellEntity> && IViewableEntity<ShellEntity> &&
              IShellEntity<ShellEntity> && IShellEntity<CardEntity> && INewShellPriceEntity<ShellEntity> &&
              IShopCardHandlerEntity<ShellEntity> && ISelectedSnapEntity<ShellEntity> && IQuantityEntity<ShellEntity>);
// The handler capabilities are checked crosswise: a perk can hold links to a shell and a slot, and
// a card can hold one to a card.
static_assert(IDestroyableViewEntity<PerkEntity> && IParentableEntity<PerkEntity> && IViewableEntity<PerkEntity> &&
              IActiveInScrollEntity<PerkEntity> && IShellHandlerEntity<PerkEntity> && ISlotHandlerEntity<PerkEntity> &&
              ICardHandlerEntity<CardEntity>);
// Ties two aliases to their templates: the first hears an addition on any entity, the second a
// removal on the listener's own entity.
static_assert(std::is_same_v<CardAnyShellEventSystem, engine::ecs::AnyAddedEventSystem<events::CardAnyShell>>);
static_assert(std::is_same_v<CharacterDanceRemovedEventSystem,
                             engine::ecs::EntityRemovedEventSystem<events::CharacterDanceRemoved>>);

// Indices follow the class names, "Component" included, by character codes.
TEST(GarageContexts, NumberComponentsByTheCharacterCodesOfTheirClassNames) {
    // The cases sit around each context's namesake component, where the suffix decides the order.
    // CardCardListenerComponent comes before CardComponent because "a" sorts before "o", and
    // CardCooldownComponent after it because "m" sorts before "o": 34, 35, 36. Without the suffix,
    // Card would be a prefix of the others and come before them all.
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {CardComponentsLookup::Active, 0},
        {CardComponentsLookup::CardCardListener, 34},
        {CardComponentsLookup::Card, 35},
        {CardComponentsLookup::CardCooldown, 36},
        {CardComponentsLookup::CardCooldownListener, 37},
        {CardComponentsLookup::CardCooldownMax, 38},
        {CardComponentsLookup::UseCandidate, 108},
        {CardComponentsLookup::View, 109},
        {SlotComponentsLookup::Selected, 15},
        {SlotComponentsLookup::SlotAnySelectedRemovedListener, 20},
        {SlotComponentsLookup::Slot, 21},
        {SlotComponentsLookup::SlotLaunchedListener, 22},
        {ShellComponentsLookup::ShellAnyUnavailableRemovedListener, 36},
        {ShellComponentsLookup::Shell, 37},
        {ShellComponentsLookup::ShellLevelListener, 38},
        {PerkComponentsLookup::PerkAnyUiHandlerListener, 13},
        {PerkComponentsLookup::Perk, 14},
        {PerkComponentsLookup::PerkHandlerRemovedListener, 15},
    };
    // The indices are plain integers, so cases from four different lookups fit in one table.
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    // Names are stored without the "Component" suffix although the order was settled with it, and
    // the name and type tables must agree at the same index.
    EXPECT_EQ(CardComponentsLookup::componentNames[35], "Card");
    EXPECT_EQ(CardComponentsLookup::componentTypes[35], &typeid(CardComponent));
    EXPECT_EQ(SlotComponentsLookup::componentTypes[21], &typeid(SlotComponent));
}

// By priority, then by the watched component's index, then as each component orders its own events: the rewarded
// video's result comes last, a card hears its own kind before anyone hears it, but everyone hears a selection before
// the selected one does.
TEST(GarageContexts, RunTheirEventSystemsInTheOrderOfTheirComponents) {
    Contexts contexts;
    // AdsResult sorts near the front by name, yet its system stands last because its priority
    // differs. The rest follow the component order, with an added event directly before its
    // removed one. Within a component the order is its own: Card has CardCardEventSystem before
    // CardAnyCardEventSystem, while Selected has the listeners for any card first. Moving a system
    // here changes which view hears a change first.
    ExpectSystemOrder(CardEventSystems(contexts), {
                                                      &typeid(CardActiveEventSystem),
                                                      &typeid(CardActiveRemovedEventSystem),
                                                      &typeid(CardActiveInScrollEventSystem),
                                                      &typeid(CardActiveInScrollRemovedEventSystem),
                                                      &typeid(CardCardEventSystem),
                                                      &typeid(CardAnyCardEventSystem),
                                                      &typeid(CardAnyCardRemovedEventSystem),
                                                      &typeid(CardCooldownEventSystem),
                                                      &typeid(CardCooldownRemovedEventSystem),
                                                      &typeid(AnyCardFeatureEventSystem),
                                                      &typeid(AnyCardFeatureRemovedEventSystem),
                                                      &typeid(ClassEnergyDecreaseEventSystem),
                                                      &typeid(ClassEnergyDecreaseRemovedEventSystem),
                                                      &typeid(EnergyEventSystem),
                                                      &typeid(CardHandlerRemovedEventSystem),
                                                      &typeid(CardLevelEventSystem),
                                                      &typeid(CardLevelRemovedEventSystem),
                                                      &typeid(LockEventSystem),
                                                      &typeid(LockRemovedEventSystem),
                                                      &typeid(LockNumberEventSystem),
                                                      &typeid(CardNewEventSystem),
                                                      &typeid(CardNewRemovedEventSystem),
                                                      &typeid(CardNewShellPriceEventSystem),
                                                      &typeid(CardParentEventSystem),
                                                      &typeid(PerkEnergyDecreaseEventSystem),
                                                      &typeid(PerkEnergyDecreaseRemovedEventSystem),
                                                      &typeid(PerkLevelIncreaseEventSystem),
                                                      &typeid(PerkLevelIncreaseRemovedEventSystem),
                                                      &typeid(CardPointTargetEventSystem),
                                                      &typeid(CardPointTargetRemovedEventSystem),
                                                      &typeid(CardPositionEventSystem),
                                                      &typeid(CardQuantityEventSystem),
                                                      &typeid(RemoveCandidateEventSystem),
                                                      &typeid(RemoveCandidateRemovedEventSystem),
                                                      &typeid(AnyRewardCardResultEventSystem),
                                                      &typeid(RewardCardShowFastEventSystem),
                                                      &typeid(CardAnyRollRemovedEventSystem),
                                                      &typeid(CardAnySelectedEventSystem),
                                                      &typeid(CardAnySelectedRemovedEventSystem),
                                                      &typeid(CardSelectedEventSystem),
                                                      &typeid(CardSelectedRemovedEventSystem),
                                                      &typeid(CardAnySelectedSnapEventSystem),
                                                      &typeid(CardAnyShellEventSystem),
                                                      &typeid(CardAnyShellRemovedEventSystem),
                                                      &typeid(CardAnyShellHandlerEventSystem),
                                                      &typeid(CardAnyShellHandlerRemovedEventSystem),
                                                      &typeid(CardAnyShopCardHandlerEventSystem),
                                                      &typeid(CardAnyShopCardHandlerRemovedEventSystem),
                                                      &typeid(ShowRewardCardInfoEventSystem),
                                                      &typeid(CardAnySlotHandlerEventSystem),
                                                      &typeid(CardAnySlotHandlerRemovedEventSystem),
                                                      &typeid(CardTimeScaleEventSystem),
                                                      &typeid(CardTimeScaleRemovedEventSystem),
                                                      &typeid(AnyTutorialHighlightEventSystem),
                                                      &typeid(CardAnyUiHandlerEventSystem),
                                                      &typeid(CardUiHandlerEventSystem),
                                                      &typeid(CardAnyUnavailableEventSystem),
                                                      &typeid(CardAnyUnavailableRemovedEventSystem),
                                                      &typeid(AnyUseCandidateEventSystem),
                                                      &typeid(AnyUseCandidateRemovedEventSystem),
                                                      &typeid(CardAdsResultEventSystem),
                                                  });
    // EmptyShells comes before EmptyShellsCount because, with the suffix, "EmptyShellsCom" sorts
    // before "EmptyShellsCou". The count tells the entity's own listeners first and then everyone,
    // whereas Selected and UiHandler do it the other way round, so the order inside a component
    // cannot be guessed from its neighbours.
    ExpectSystemOrder(ShellEventSystems(contexts), {
                                                       &typeid(AnyEmptyShellsEventSystem),
                                                       &typeid(AnyEmptyShellsRemovedEventSystem),
                                                       &typeid(EmptyShellsCountEventSystem),
                                                       &typeid(AnyEmptyShellsCountEventSystem),
                                                       &typeid(ShellLevelEventSystem),
                                                       &typeid(ShellLevelRemovedEventSystem),
                                                       &typeid(ShellNewEventSystem),
                                                       &typeid(ShellNewRemovedEventSystem),
                                                       &typeid(AnyNewShellEventSystem),
                                                       &typeid(AnyNewShellRemovedEventSystem),
                                                       &typeid(ShellNewShellPriceEventSystem),
                                                       &typeid(ShellParentEventSystem),
                                                       &typeid(ShellQuantityEventSystem),
                                                       &typeid(RedundantEventSystem),
                                                       &typeid(RedundantRemovedEventSystem),
                                                       &typeid(ShellAnySelectedEventSystem),
                                                       &typeid(ShellAnySelectedRemovedEventSystem),
                                                       &typeid(ShellSelectedEventSystem),
                                                       &typeid(ShellSelectedRemovedEventSystem),
                                                       &typeid(ShellAnySelectedSnapEventSystem),
                                                       &typeid(ShellAnyShellEventSystem),
                                                       &typeid(ShellAnyShellRemovedEventSystem),
                                                       &typeid(ShirtEventSystem),
                                                       &typeid(ShirtRemovedEventSystem),
                                                       &typeid(ShellAnyShopCardHandlerEventSystem),
                                                       &typeid(ShellAnyShopCardHandlerRemovedEventSystem),
                                                       &typeid(ShellAnySlotHandlerEventSystem),
                                                       &typeid(ShellAnySlotHandlerRemovedEventSystem),
                                                       &typeid(ShellAnyUiHandlerEventSystem),
                                                       &typeid(ShellUiHandlerEventSystem),
                                                       &typeid(ShellAnyUnavailableEventSystem),
                                                       &typeid(ShellAnyUnavailableRemovedEventSystem),
                                                   });
    // The systems for the Slot component close the list, since SlotComponent sorts after
    // SelectedComponent: index 21 against 15. A listener for slots thus hears of a new slot record
    // after any selection made before the same run.
    ExpectSystemOrder(SlotEventSystems(contexts), {
                                                      &typeid(SlotActiveEventSystem),
                                                      &typeid(SlotActiveRemovedEventSystem),
                                                      &typeid(CharacterDanceRemovedEventSystem),
                                                      &typeid(SlotAnyLaunchedEventSystem),
                                                      &typeid(SlotLaunchedEventSystem),
                                                      &typeid(SlotNewEventSystem),
                                                      &typeid(SlotNewRemovedEventSystem),
                                                      &typeid(SlotParentEventSystem),
                                                      &typeid(SlotAnySelectedEventSystem),
                                                      &typeid(SlotAnySelectedRemovedEventSystem),
                                                      &typeid(SlotSelectedEventSystem),
                                                      &typeid(SlotSelectedRemovedEventSystem),
                                                      &typeid(AnySlotEventSystem),
                                                      &typeid(AnySlotRemovedEventSystem),
                                                  });
    // Parent comes before Perk because "a" sorts before "e". The Perk component then has its own
    // listeners served before those for any perk, as cards do with their kind, but UiHandler again
    // serves the listeners for any entity first.
    ExpectSystemOrder(PerkEventSystems(contexts), {
                                                      &typeid(PerkActiveInScrollEventSystem),
                                                      &typeid(PerkActiveInScrollRemovedEventSystem),
                                                      &typeid(PerkHandlerRemovedEventSystem),
                                                      &typeid(PerkParentEventSystem),
                                                      &typeid(PerkEventSystem),
                                                      &typeid(AnyPerkEventSystem),
                                                      &typeid(PerkAnyShellHandlerEventSystem),
                                                      &typeid(PerkAnyShellHandlerRemovedEventSystem),
                                                      &typeid(PerkAnySlotHandlerEventSystem),
                                                      &typeid(PerkAnySlotHandlerRemovedEventSystem),
                                                      &typeid(PerkAnyUiHandlerEventSystem),
                                                      &typeid(PerkUiHandlerEventSystem),
                                                  });
}

// Writes down what the hangar's card views hear.
class CardWatcher final : public engine::Trackable,
                          public ICardCardListener,
                          public ICardAnyCardListener,
                          public ICardSelectedListener,
                          public ICardSelectedRemovedListener,
                          public ICardAnySelectedListener,
                          public ICardAnySelectedRemovedListener,
                          public IAnyUseCandidateRemovedListener {
public:
    // Only the kind of call is recorded, not the card or its type, so the tests compare nothing
    // but order and number.
    void OnCard(CardEntity& entity, CardType type) override { calls.push_back("card"); }
    void OnAnyCard(CardEntity& entity, CardType type) override { calls.push_back("any card"); }
    void OnSelected(CardEntity& entity) override { calls.push_back("selected"); }
    void OnSelectedRemoved(CardEntity& entity) override { calls.push_back("selected removed"); }
    void OnAnySelected(CardEntity& entity) override { calls.push_back("any selected"); }
    // A removal heard from any card can arrive after the card is destroyed, so this handler and
    // the one for the use candidate note the card's condition. The selected removed handler needs
    // no such note: a destroyed card has lost its own listeners.
    void OnAnySelectedRemoved(CardEntity& entity) override { calls.push_back(Which("any selected removed", entity)); }
    void OnAnyUseCandidateRemoved(CardEntity& entity) override {
        calls.push_back(Which("any use candidate removed", entity));
    }
    // One list for every event the watcher hears, so its order is the order in which the systems
    // ran. Tests clear it between runs.
    std::vector<std::string> calls;

private:
    // Takes the text by value and returns it unchanged for a live card, or with the ending added
    // for a destroyed one.
    static std::string Which(std::string call, const CardEntity& entity) {
        return entity.entityEnabled() ? call : call + " from a destroyed card";
    }
};

TEST(GarageContexts, ACardHearsItsKindBeforeOthersDoButHearsItsSelectionAfterThem) {
    Contexts contexts;
    CardEventSystems events(contexts);
    CardWatcher watcher;
    // A handle does not keep its listener alive, and a dead listener is skipped without an error.
    // The watcher therefore has to outlive the Execute calls, or the list would simply stay empty.
    engine::Handle<CardWatcher> handle(&watcher);
    // One card both raises the events and listens to them, to its own and to those of any card.
    // With all six registrations leading to one watcher, the recorded order can come only from the
    // order of the systems.
    auto& card = contexts.card->CreateEntity();
    card.AddCardCardListener(handle);
    card.AddCardAnyCardListener(handle);
    card.AddCardSelectedListener(handle);
    card.AddCardSelectedRemovedListener(handle);
    card.AddCardAnySelectedListener(handle);
    card.AddCardAnySelectedRemovedListener(handle);

    // None is still a value for the component, so adding it raises the event like any other kind.
    card.AddCard(CardType::None);
    card.isSelected(true);
    events.Execute();
    // Both changes go out in one run. Card has the lower index, so its two calls come first, own
    // listener before any; then Selected's two follow with any before own.
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"card", "any card", "any selected", "selected"}));

    watcher.calls.clear();
    card.isSelected(false);
    events.Execute();
    // Removal keeps the same order as addition: everyone hears that the selection is gone before
    // the card itself does.
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"any selected removed", "selected removed"}));
}

// Clearing a unique flag through the context takes the whole card away, so only the listeners elsewhere hear it.
TEST(GarageContexts, ClearingTheUseCandidateOnTheContextDestroysTheCandidateCard) {
    Contexts contexts;
    CardEventSystems events(contexts);
    CardWatcher watcher;
    // This listener sits on a separate entity, so it survives the destruction of the candidate and
    // can still be called.
    auto& listener = contexts.card->CreateEntity();
    listener.AddAnyUseCandidateRemovedListener(engine::Handle<CardWatcher>(&watcher));
    listener.AddCardAnySelectedRemovedListener(engine::Handle<CardWatcher>(&watcher));
    // Setting the flag on the context creates the card that carries it, which is why the entity
    // can be fetched straight after.
    contexts.card->isUseCandidate(true);
    // Keeps the object readable after the context destroys it. Without the reference, the check
    // that it is no longer enabled would have nothing valid to ask.
    Ref<CardEntity> candidate(*contexts.card->useCandidateEntity());
    candidate->isSelected(true);
    // Registered on the candidate itself, so it goes away with the card. No plain "selected
    // removed" may show up in the expected calls below.
    candidate->AddCardSelectedRemovedListener(engine::Handle<CardWatcher>(&watcher));
    // Delivers the additions first. The watcher listens only to removals here, so this run records
    // nothing and the next one has the destruction alone to report.
    events.Execute();

    // The flag is already set, so this must neither create a second card nor move the flag to
    // another one.
    contexts.card->isUseCandidate(true);
    EXPECT_EQ(contexts.card->useCandidateEntity(), &*candidate);
    // Clears the flag by destroying the entity, which takes Selected and the listener away with
    // it.
    contexts.card->isUseCandidate(false);
    events.Execute();
    EXPECT_FALSE(candidate->entityEnabled());
    EXPECT_EQ(contexts.card->useCandidateEntity(), nullptr);
    // One clear gives two calls because the card lost Selected as well as UseCandidate. Selected
    // is served first, following the component order, and both calls carry a card that is already
    // destroyed.
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"any selected removed from a destroyed card",
                                                       "any use candidate removed from a destroyed card"}));

    // Nothing keeps a second card from taking the flag through its own accessor; the context then refuses to choose.
    contexts.card->CreateEntity().isUseCandidate(true);
    // The second holder is accepted here without complaint; the error is raised only by the lookup
    // that expects a single one.
    contexts.card->CreateEntity().isUseCandidate(true);
    EXPECT_THROW(contexts.card->useCandidateEntity(), engine::ecs::EntityError);
}

// A shell is a value each holder keeps to itself; a reward card's offer history is one list that its holders share.
TEST(GarageContexts, AShellIsCopiedWhileTheOfferHistoryIsShared) {
    Contexts contexts;
    auto& card = contexts.card->CreateEntity();
    // Level 3 with one ability is the state that the card must keep, whatever happens to this
    // variable later.
    Shell offer{"first", CarType::Hummer, RarityType::Rare, 3, {CardType::Turbo}};
    card.AddShell(offer);
    // Changed after the add: the local shell now has two abilities and level 4. The card still
    // answers 3 and 1, so the copy includes the list of abilities and not just the plain fields.
    offer.abilities.push_back(CardType::None);
    offer.level = 4;
    EXPECT_EQ(card.shell().value.level, 3);
    EXPECT_EQ(card.shell().value.abilities.size(), 1u);

    auto history = std::make_shared<std::vector<Shell>>();
    card.AddHistoryShells(history);
    // The list was empty when the card received it. The shell pushed now is visible through the
    // card, because both hold the same vector; code that edits such a history changes it for every
    // holder.
    history->push_back(offer);
    ASSERT_EQ(card.historyShells().value->size(), 1u);
    EXPECT_EQ(card.historyShells().value->front().id, "first");
}

// Writes down the records that the hangar's slot views and the rewards screen's cards are given.
class RecordWatcher final : public engine::Trackable, public IAnySlotListener, public IAnyRewardCardResultListener {
public:
    // The pointer comes by value and is moved into the field, so the watcher shares ownership of
    // the record and the test can compare it with the one it made. Index and type are not kept.
    void OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType type, std::shared_ptr<Slot> record) override {
        slot = std::move(record);
    }
    // The reward arrives as a pointer to its base class, and the watcher keeps it in that form;
    // finding out the kind is left to the reader.
    void OnAnyRewardCardResult(CardEntity& entity, std::shared_ptr<BaseRewardCardResult> value) override {
        reward = std::move(value);
    }
    // Both stay null until an event arrives, and a later event replaces the earlier record, so
    // each field shows the last one delivered.
    std::shared_ptr<Slot> slot;
    std::shared_ptr<BaseRewardCardResult> reward;
};

// A slot record is one object that its holders share, and a reward keeps its kind on the way to the rewards screen.
TEST(GarageContexts, ListenersAreGivenTheSlotRecordAndTheRewardThatTheEntityHolds) {
    Contexts contexts;
    SlotEventSystems slotEvents(contexts);
    CardEventSystems cardEvents(contexts);
    RecordWatcher watcher;
    // The listeners are put on entities of their own, apart from the ones that get the slot and
    // the reward below, as these events are heard from any entity in the context.
    contexts.slot->CreateEntity().AddAnySlotListener(engine::Handle<RecordWatcher>(&watcher));
    contexts.card->CreateEntity().AddAnyRewardCardResultListener(engine::Handle<RecordWatcher>(&watcher));

    auto record = std::make_shared<Slot>();
    record->abilities = {CardType::Turbo};
    contexts.slot->CreateEntity().AddSlot(0, SlotType::Hangar, record);
    // Changed after the add and before the run. The listener must see both abilities, Turbo and
    // Shield, since the entity holds the pointer and not a snapshot of the record.
    record->abilities.push_back(CardType::Shield);
    slotEvents.Execute();
    // Compares pointers, not contents: an equal copy would fail. It is an assertion because the
    // next lines read through the pointer, which would be null if no call had come.
    ASSERT_EQ(watcher.slot, record);
    EXPECT_EQ(watcher.slot->abilities.size(), 2u);
    // Nobody set a level for the abilities, and passing through the entity and the event must not
    // fill one in.
    EXPECT_FALSE(watcher.slot->abilitiesLevel.has_value());

    // Made as the derived type but stored on the card as a pointer to the base. Storing the base
    // by value would cut off the shell.
    auto reward = std::make_shared<ShellRewardCardResult>();
    reward->quantity = 1;
    reward->shell.id = "won";
    contexts.card->CreateEntity().AddRewardCardResult(reward);
    cardEvents.Execute();
    // The cast succeeds only if the delivered object is still a ShellRewardCardResult. It gives
    // null for another kind or when no reward arrived, and the assertion stops the test before the
    // id is read.
    const auto* shell = dynamic_cast<const ShellRewardCardResult*>(watcher.reward.get());
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->shell.id, "won");
}

}  // namespace
}  // namespace game
