/*
 * Builds the garage's cards and keeps them in step with the selected slot and the player's moves.
 * Three families share the card context and are told apart by their handlers: scroll cards have
 * none, built-in cards point to a shell, and deck places point to a slot. A move starts when a
 * card becomes a UseCandidate; other cards are then offered as RemoveCandidate, and when the
 * UseCandidate flag goes, the offers go too, which makes the scroll be filtered again.
 * ScrollFilter does that filtering for three systems, reading the deck from the slot's record, so
 * the record must be changed before the scroll is rebuilt. A last system clears the new marks of
 * cards the player has had in sight.
 */
#include "game/garage/cards/hangar_cards_systems.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/cards/card_cooldown_systems.h"
#include "game/garage/cards/card_energy_systems.h"
#include "game/garage/cards/card_systems.h"
#include "game/garage/cards/spare_cards_in_sight.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/card_storage.h"
#include "game/types/game_notification_type.h"
#include "game/types/game_state.h"
#include "game/types/slot.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using HangarSounds = AudioKeys::Ui::Screens::Hangar;

// Both lookups use at, so an element missing from the hangar's table throws.
const std::string& HangarElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(element);
}

// The cost from the card data, before any class or perk discount.
float BaseEnergy(CardType card) { return Data::Cards()->GetCardData(card)->energy; }

// The cards of the scroll: the player's own, bound to no slot, shell or popup.
const Matcher& ScrollCards() {
    // Built on first use and then shared by all groups that ask for the scroll's cards. A card
    // with any of the three handlers belongs to something else and must not be shown, hidden or
    // marked as seen with these.
    static const Matcher matcher =
        Matcher::AllOf({CardMatcher::Card()})
            .NoneOf({CardMatcher::ShellHandler(), CardMatcher::SlotHandler(), CardMatcher::UiHandler()});
    return matcher;
}

// The scroll cards that ScrollFilter has given an index; hidden ones lack ActiveInScroll and do
// not match.
const Matcher& ShownScrollCards() {
    static const Matcher matcher =
        Matcher::AllOf({CardMatcher::Card(), CardMatcher::ActiveInScroll()})
            .NoneOf({CardMatcher::ShellHandler(), CardMatcher::SlotHandler(), CardMatcher::UiHandler()});
    return matcher;
}

// Filled and empty places match, an empty one having the type None. A locked place has no Card at
// all, so it is never offered or filled through this matcher.
const Matcher& DeckCards() {
    static const Matcher matcher = Matcher::AllOf({CardMatcher::Card(), CardMatcher::SlotHandler()});
    return matcher;
}

// Null when no slot is selected, when the selected entity has lost its Slot, or when its record is
// empty; callers then leave the scroll as it is.
const Slot* SelectedRecord(SlotContext& slots) {
    SlotEntity* selected = slots.selectedEntity();
    return selected && selected->hasSlot() ? selected->slot().slot.get() : nullptr;
}

bool Holds(const std::vector<CardType>& cards, CardType card) { return std::ranges::find(cards, card) != cards.end(); }

// The player's own card of a kind: its stored level and copies, the copies its next upgrade needs, its base cost.
void AddPlayerCard(CardEntity& card, CardType type, PrefsService& prefs) {
    // A type may have several entities, but its progress is stored once, so the values here are a
    // copy taken at this moment.
    const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
    card.AddCard(type);
    card.AddLevel(progress.Level());
    card.AddQuantity(progress.Quantity(), CardsProgress::GetUpgradeStorage(type, prefs).UpgradeQuantity());
    card.AddEnergy(BaseEnergy(type));
}

// One scroll card for each card the player has collected, in card order.
class InitScrollCardsSystem final : public engine::ecs::System {
public:
    InitScrollCardsSystem(Contexts& contexts, PrefsService& prefs) : cards_(*contexts.card), prefs_(prefs) {}

    // Cards are made without an ActiveInScroll index, so they are not in the shown scroll until
    // ScrollFilter has run for a selected slot.
    void Initialize() override {
        for (CardType type : CardsProgress::GetCollectedCards(prefs_)) {
            CardEntity& card = cards_.CreateEntity();
            AddPlayerCard(card, type, prefs_);
            card.AddAsset(HangarElement(ScreenElementType::Card));
            // The stored mark is copied to the entity; SeeSpareCards later clears both, so a card
            // seen once is not made new again here.
            card.isNew(CardsProgress::GetPrefsStorage(type, prefs_).IsNew());
            card.isPoolView(true);
        }
    }

private:
    CardContext& cards_;
    PrefsService& prefs_;
};

// The cards built into a shell, shown with the element given, each at the level that the shell's level gives it:
// the level it plays at, wherever the car stands, whatever the player's own copies of that card. Marks the shell as
// having its cards.
void AddBuiltInCards(CardContext& cards, const Ref<ShellEntity>& shell, ScreenElementType element) {
    const Shell& value = shell->shell().value;
    for (std::size_t position = 0; position < value.abilities.size(); ++position) {
        const CardType type = value.abilities[position];
        CardEntity& card = cards.CreateEntity();
        card.AddCard(type);
        card.AddAsset(HangarElement(element));
        // The level depends on the position too, so the order of the shell's abilities matters.
        // The card's own maximum caps it.
        card.AddLevel(
            BuiltInCardLevel(value.level, static_cast<int>(position), Data::Cards()->GetCardData(type)->MaxLevel()));
        card.AddEnergy(BaseEnergy(type));
        // The handler ties the card to its shell and keeps it out of ScrollCards, so the filter
        // does not hide or reorder it.
        card.AddShellHandler(shell);
        card.isPoolView(true);
    }
    // Both systems below refuse a shell with this mark, so a second event for the same shell does
    // not add its cards again. A shell without built-in cards is marked as well.
    shell->isReplaced(true);
}

// The built-in cards under each shell of the garage's list, as they stand once the car is in a slot.
class InitScrollShellCardsSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitScrollShellCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellMatcher::Shell().Added()})), cards_(*contexts.card) {}

protected:
    // A shell in a slot is left to InitSlotShellCardsSystem, which uses another screen element;
    // the two filters never accept the same shell in the same state.
    bool Filter(ShellEntity& shell) override {
        return shell.hasShell() && !shell.hasSlotHandler() && !shell.isReplaced();
    }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        for (const Ref<ShellEntity>& shell : shells) AddBuiltInCards(cards_, shell, ScreenElementType::ShellCard);
    }

private:
    CardContext& cards_;
};

// The built-in cards of a slot's shell.
class InitSlotShellCardsSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitSlotShellCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector(
              {Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::SlotHandler()}).Added()})),
          cards_(*contexts.card) {}

protected:
    bool Filter(ShellEntity& shell) override {
        return shell.hasShell() && shell.hasSlotHandler() && !shell.isReplaced();
    }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        for (const Ref<ShellEntity>& shell : shells) AddBuiltInCards(cards_, shell, ScreenElementType::SlotShellCard);
    }

private:
    CardContext& cards_;
};

// One place for each extra card a shell may carry: open and filled from the deck, open and empty, or still locked
// below the shell level that opens it.
class InitSlotCardsSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    InitSlotCardsSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Slot().Added()})),
          cards_(*contexts.card),
          prefs_(prefs) {}

protected:
    // Execute dereferences the record, so a slot without one is dropped here.
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && slot.slot().slot; }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        const std::vector<int>& borders = Data::ShellsStorage()->additionalAbilitiesBorders;
        for (const Ref<SlotEntity>& slot : slots) {
            const Slot& record = *slot->slot().slot;
            // Suppose there are 3 borders, 2 open places and 1 deck card. Place 0 is filled, place
            // 1 gets the type None, and place 2 stays locked without a Card.
            const auto open = static_cast<std::size_t>(SlotAbilities::AdditionalAbilitiesCount(record.shell));
            for (std::size_t place = 0; place < borders.size(); ++place) {
                CardEntity& card = cards_.CreateEntity();
                card.AddAsset(HangarElement(ScreenElementType::SlotCard));
                // Open places get their border as well, not just the locked ones.
                card.AddLockNumber(borders[place]);
                card.AddSlotHandler(slot);
                card.isPoolView(true);
                // Leaving the Card component off is what marks a place as locked: DeckCards passes
                // it over, and SortSlotCardSystem finds it by that absence.
                if (place >= open) continue;
                if (place >= record.abilities.size()) {
                    // An empty place has a type but no level, quantity or energy, so code that
                    // walks the deck must check for None before reading those. FillEmptyCardSystem
                    // looks for this type.
                    card.AddCard(CardType::None);
                    continue;
                }
                const CardType type = record.abilities[place];
                // A deck card plays at the player's own level for it, unlike a built-in card,
                // whose level comes from the shell.
                const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs_);
                card.AddCard(type);
                card.AddLevel(progress.Level());
                card.AddQuantity(progress.Quantity(), CardsProgress::GetUpgradeStorage(type, prefs_).UpgradeQuantity());
                card.AddEnergy(BaseEnergy(type));
            }
        }
    }

private:
    CardContext& cards_;
    PrefsService& prefs_;
};

// Decides which scroll cards a slot may take: every card the player owns that is not in its deck, the shell's own
// built-in cards among them shown but unavailable; and marks the screen when none is left.
class ScrollFilter {
public:
    // Takes all scroll cards and not just the shown ones, since a card hidden for one slot must be
    // able to come back for another.
    explicit ScrollFilter(Contexts& contexts)
        : ui_(*contexts.ui), scrollCards_(contexts.card->GetGroup(ScrollCards())) {}

    // Does nothing while there is no screen entity.
    void MarkEmpty(bool empty) {
        if (UiEntity* screen = ui_.screenEntity()) screen->isEmptyCardsScroll(empty);
    }

    void Apply(const Slot& slot) {
        // The flag is raised first and settled at the end, so a scroll with cards passes from
        // empty to not empty on each run.
        MarkEmpty(true);
        shown_.clear();
        for (const Ref<CardEntity>& card : scrollCards_.GetEntities(buffer_)) {
            card->isUnavailable(false);
            // Replacing first gives an index to a card that had none, so the removal on the next
            // line always has a component to take off. Every card starts hidden, and the shown
            // ones are numbered afresh below.
            card->ReplaceActiveInScroll(0);
            card->RemoveActiveInScroll();
            const CardType type = card->card().type;
            const bool inDeck = Holds(slot.abilities, type);
            // Level 0 counts as not owned, and so does a card without a level.
            const bool owned = card->hasLevel() && card->level().value > 0;
            if (owned && !inDeck) shown_.push_back(card);
            // A hidden card is never left unavailable; the mark is for cards that stand in the
            // scroll but that this slot cannot take.
            card->isUnavailable(owned && !inDeck && !SlotAbilities::CanTake(slot, type));
        }
        // Numbering waits until the list is complete, so the indexes have no holes: of four owned
        // cards with the second one in the deck, the other three get 0, 1 and 2. Unavailable cards
        // take a number too.
        for (std::size_t index = 0; index < shown_.size(); ++index) {
            shown_[index]->ReplaceActiveInScroll(static_cast<int>(index));
        }
        MarkEmpty(shown_.empty());
    }

private:
    UiContext& ui_;
    engine::ecs::Group<CardEntity>& scrollCards_;
    std::vector<Ref<CardEntity>> buffer_;
    std::vector<Ref<CardEntity>> shown_;
};

// A slot becoming selected shows the scroll that its deck leaves.
class FilterScrollCardsBySlotSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit FilterScrollCardsBySlotSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.slot->CreateCollector({Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Selected()}).Added()})),
          filter_(contexts) {}

protected:
    // The slot may have been unselected again since the event, and the scroll must follow the slot
    // that is selected now.
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && slot.slot().slot && slot.isSelected(); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        filter_.MarkEmpty(true);
        // Each slot redoes the whole scroll, so with several in one batch the last one decides
        // what is shown.
        for (const Ref<SlotEntity>& slot : slots) filter_.Apply(*slot->slot().slot);
    }

private:
    ScrollFilter filter_;
};

// A finished deck move, or a scroll card that changes its kind, shows the selected slot's scroll again.
class FilterScrollCardsSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    // RemoveCandidateCardsSystem takes this flag off when a move ends, and that is what leads
    // here.
    explicit FilterScrollCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::RemoveCandidate().Removed()})),
          slots_(*contexts.slot),
          filter_(contexts) {}

protected:
    // A card offered again in the meantime is skipped, since its move is still going on.
    bool Filter(CardEntity& card) override { return !card.isRemoveCandidate() && card.hasCard(); }
    void Execute(std::span<const Ref<CardEntity>>) override {
        // The changed cards only signal that something ended; one pass over the whole scroll
        // serves them all, however many there are.
        if (const Slot* slot = SelectedRecord(slots_)) filter_.Apply(*slot);
    }

private:
    SlotContext& slots_;
    ScrollFilter filter_;
};

// Filters the scroll again when a scroll card gets its kind or has it replaced, so its place fits
// the new kind.
class FilterScrollCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit FilterScrollCardSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::Card().Added()})),
          slots_(*contexts.slot),
          filter_(contexts) {}

protected:
    // A card without a view or level does not start a pass. The three handler checks match those
    // of ScrollCards, so changes to deck, shell or popup cards are ignored here.
    bool Filter(CardEntity& card) override {
        return card.hasCard() && card.hasView() && card.hasLevel() && !card.hasShellHandler() &&
               !card.hasSlotHandler() && !card.hasUiHandler();
    }
    void Execute(std::span<const Ref<CardEntity>>) override {
        if (const Slot* slot = SelectedRecord(slots_)) filter_.Apply(*slot);
    }

private:
    SlotContext& slots_;
    ScrollFilter filter_;
};

// One card is selected at a time; two selected in one frame both end unselected.
class RemoveSelectedCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RemoveSelectedCardSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::Selected().Added()})),
          selected_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Selected()}))) {}

protected:
    bool Filter(CardEntity& card) override { return card.isSelected(); }
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        // With A and B selected together, A's turn unselects B, then B's turn, still in the list,
        // unselects A. With a single new card, just the older selection goes.
        for (const Ref<CardEntity>& chosen : cards) {
            for (const Ref<CardEntity>& other : selected_.GetEntities(buffer_)) {
                if (other != chosen) other->isSelected(false);
            }
        }
    }

private:
    engine::ecs::Group<CardEntity>& selected_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A scroll card the player wants in the deck goes into the first empty place; with none, every deck card of the
// slot waits to be swapped for it.
class FillEmptyCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    FillEmptyCardSystem(Contexts& contexts, SoundService& sound, VibrationService& vibration)
        : ReactiveSystem(contexts.card->CreateCollector(
              {CardMatcher::UseCandidate().Added(), CardMatcher::SlotHandler().Removed()})),
          slots_(*contexts.slot),
          deckCards_(contexts.card->GetGroup(DeckCards())),
          sound_(sound),
          vibration_(vibration) {}

protected:
    bool Filter(CardEntity& card) override { return card.isUseCandidate() && !card.hasSlotHandler(); }
    void Execute(std::span<const Ref<CardEntity>> candidates) override {
        SlotEntity* selected = slots_.selectedEntity();
        // Without a selected slot the candidates keep their flag and nothing is offered.
        if (!selected || !selected->hasSlot() || !selected->slot().slot) return;
        for (const Ref<CardEntity>& candidate : candidates) {
            CardEntity* empty = nullptr;
            // The deck is read again for each candidate, so a place filled by the one before no
            // longer counts as empty.
            for (const Ref<CardEntity>& card : deckCards_.GetEntities(buffer_)) {
                if (card->slotHandler().handler.get() != selected) continue;
                // Filled and empty places are all flagged before it is known whether one is free.
                // If one is, the end of the move takes the flags back; if not, they are the offer
                // to the player.
                card->isRemoveCandidate(true);
                if (!empty && card->card().type == CardType::None) empty = card.get();
            }
            // The candidate keeps its UseCandidate flag here, so the move stays open and the deck
            // cards stay offered.
            if (!empty) {
                sound_.PlaySound(HangarSounds::ABILITY_BUTTON_USE);
                continue;
            }
            // The record and the card entity must change together: the record is what ScrollFilter
            // reads, so without this line the card would stay in the scroll while also standing in
            // the deck.
            selected->slot().slot->abilities.push_back(candidate->card().type);
            CopyHangarCard(*candidate, *empty);
            // Dropping the flag ends the move: RemoveCandidateCardsSystem reacts to it and
            // withdraws the offers made above.
            candidate->isUseCandidate(false);
            sound_.PlaySound(HangarSounds::REPLACE_ABILITY);
            vibration_.CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
        }
    }

private:
    SlotContext& slots_;
    engine::ecs::Group<CardEntity>& deckCards_;
    SoundService& sound_;
    VibrationService& vibration_;
    std::vector<Ref<CardEntity>> buffer_;
};

// An empty deck place the player tapped offers every scroll card that the slot may take.
class ScrollCandidateCardsSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit ScrollCandidateCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector(
              {Matcher::AllOf({CardMatcher::UseCandidate(), CardMatcher::SlotHandler()}).Added()})),
          shown_(contexts.card->GetGroup(ShownScrollCards())) {}

protected:
    // The counterpart of FillEmptyCardSystem's filter: a UseCandidate with a slot handler comes
    // here, one without goes there.
    bool Filter(CardEntity& card) override { return card.isUseCandidate() && card.hasSlotHandler(); }
    void Execute(std::span<const Ref<CardEntity>> candidates) override {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            for (const Ref<CardEntity>& card : shown_.GetEntities(buffer_)) {
                // Cards the slot cannot take stand in the scroll as well, so being shown is not
                // enough to be offered.
                if (!card->isUnavailable()) card->isRemoveCandidate(true);
            }
        }
    }

private:
    engine::ecs::Group<CardEntity>& shown_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A move that ends, however it ends, takes every offer back.
class RemoveCandidateCardsSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RemoveCandidateCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::UseCandidate().Removed()})),
          offered_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::RemoveCandidate()}))) {}

protected:
    // A card that became a UseCandidate again before this ran has a move in progress, so it does
    // not withdraw the offers.
    bool Filter(CardEntity& card) override { return !card.isUseCandidate(); }
    void Execute(std::span<const Ref<CardEntity>>) override {
        // Clearing the flag takes the card out of this very group, so the loop walks the entities
        // read into buffer_. Deck and scroll offers are both covered, since the group asks for no
        // handler.
        for (const Ref<CardEntity>& card : offered_.GetEntities(buffer_)) card->isRemoveCandidate(false);
    }

private:
    engine::ecs::Group<CardEntity>& offered_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A slot's deck row shows its filled places first, then the empty ones, then the locked ones.
class SortSlotCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    // Runs when a deck place gets or changes its Card, for example when an empty one is filled.
    explicit SortSlotCardSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector({DeckCards().Added()})),
          deckViews_(contexts.card->GetGroup(
              Matcher::AllOf({CardMatcher::View(), CardMatcher::SlotHandler(), CardMatcher::Card()}))),
          lockedViews_(contexts.card->GetGroup(
              Matcher::AllOf({CardMatcher::View(), CardMatcher::SlotHandler()}).NoneOf({CardMatcher::Card()}))) {}

protected:
    bool Filter(CardEntity& card) override { return card.hasCard() && card.hasSlotHandler(); }
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        for (const Ref<CardEntity>& changed : cards) {
            const SlotEntity* slot = changed->slotHandler().handler.get();
            // Empty views go to the end first and locked ones after them, so the order of the two
            // loops decides the row. Locked, empty, filled becomes locked, filled, empty after the
            // first loop and filled, empty, locked after the second. Filled views are not moved
            // and keep their order among themselves.
            for (const Ref<CardEntity>& card : deckViews_.GetEntities(buffer_)) {
                if (card->slotHandler().handler.get() == slot && card->card().type == CardType::None &&
                    card->view().value) {
                    card->view().value->SetAsLastSibling();
                }
            }
            // Locked places have no Card, so they need a group of their own; asking them for their
            // type would fail.
            for (const Ref<CardEntity>& card : lockedViews_.GetEntities(buffer_)) {
                if (card->slotHandler().handler.get() == slot && card->view().value)
                    card->view().value->SetAsLastSibling();
            }
        }
    }

private:
    engine::ecs::Group<CardEntity>& deckViews_;
    engine::ecs::Group<CardEntity>& lockedViews_;
    std::vector<Ref<CardEntity>> buffer_;
};

// The spare cards that the player has had in sight in the list are seen once the garage moves on from the list: to its
// front or its cars, or out of the garage. Those further down that the player never scrolled to stay new. What was in
// sight is counted afresh each time the list opens.
class SeeCardsInSightSystem final : public engine::ecs::System {
public:
    // The record and the services are held by reference and must outlive this system, which uses
    // them up to TearDown.
    SeeCardsInSightSystem(Contexts& contexts, Services& services, SpareCardsInSight& inSight)
        : game_(*contexts.game),
          spare_(contexts.card->GetGroup(ScrollCards())),
          inSight_(inSight),
          services_(services) {}

    // Compares the state with that of the last run and acts just on the change: clearing on
    // entering the list, marking on leaving it. While the state stays the same, nothing is done.
    void Execute() override {
        const bool onList = game_.hasGameState() && game_.gameState().state == GameState::HangarCards;
        if (onList && !onList_) inSight_.Clear();
        if (onList_ && !onList) SeeInSight();
        onList_ = onList;
    }
    // Covers leaving the garage straight from the list, when no further Execute would notice the
    // change. Resetting onList_ keeps a second call from marking again.
    void TearDown() override {
        if (onList_) SeeInSight();
        onList_ = false;
    }

private:
    void SeeInSight() {
        seen_.clear();
        // The record is by card type, so the entities are looked up here, among the scroll's cards
        // alone. They are gathered first and passed on together, which gives one badge recount for
        // the lot.
        for (const Ref<CardEntity>& card : spare_.GetEntities(buffer_)) {
            if (inSight_.Holds(card->card().type)) seen_.push_back(card);
        }
        SeeSpareCards(seen_, services_);
        inSight_.Clear();
    }

    GameContext& game_;
    engine::ecs::Group<CardEntity>& spare_;
    SpareCardsInSight& inSight_;
    Services& services_;
    std::vector<Ref<CardEntity>> buffer_;
    std::vector<Ref<CardEntity>> seen_;
    // Starts false, so a garage that opens on the list counts as entering it and begins with a
    // cleared record.
    bool onList_ = false;
};

}  // namespace

void SeeSpareCards(std::span<const Ref<CardEntity>> cards, Services& services) {
    PrefsService* prefs = services.prefsService();
    bool wereNew = false;
    for (const Ref<CardEntity>& card : cards) {
        // Cards already seen are skipped, so a call that finds nothing new writes no settings and
        // asks for no recount.
        if (!card->isNew()) continue;
        wereNew = true;
        card->isNew(false);
        // The mark lives on the entity and in the settings; InitScrollCardsSystem reads the stored
        // one when it makes the cards. Without a settings service the entity's mark alone is
        // cleared.
        if (prefs && card->hasCard()) CardsProgress::GetPrefsStorage(card->card().type, *prefs).SetIsNew(false);
    }
    // Asked for once after the loop, when all marks are down, so the counts do not see a
    // half-finished batch.
    if (wereNew) RequestBadgeRecounts(services, {GameNotificationType::NewCards, GameNotificationType::NewInHangar});
}

// The source must have a type, level, quantity and energy, so an empty place cannot be one. The
// target can be an empty place, as each value is set by Replace. Its handler, asset and scroll
// index are left alone, so it stays where it is and just shows another card.
void CopyHangarCard(const CardEntity& from, CardEntity& to) {
    to.ReplaceCard(from.card().type);
    to.ReplaceLevel(from.level().value);
    to.ReplaceQuantity(from.quantity().value, from.quantity().maxValue);
    to.ReplaceEnergy(from.energy().value);
    // A source without a class discount writes 0, so the target does not keep the discount of the
    // card it showed before.
    to.ReplaceClassEnergyDecrease(from.hasClassEnergyDecrease() ? from.classEnergyDecrease().value : 0.0f);
    if (from.hasPerkEnergyDecrease()) to.ReplacePerkEnergyDecrease(from.perkEnergyDecrease().value);
}

// The class is local to this file, so other code gets it through the System base.
std::unique_ptr<engine::ecs::System> MakeInitScrollShellCardsSystem(Contexts& contexts) {
    return std::make_unique<InitScrollShellCardsSystem>(contexts);
}

HangarCardsSystems::HangarCardsSystems(Contexts& contexts, Services& services) : Feature("HangarCardsSystems") {
    // All four are checked before the first is dereferenced below, so a garage lacking one fails
    // at once with no system added.
    if (!services.prefsService() || !services.soundService() || !services.vibrationService() ||
        !services.spareCardsInSight()) {
        throw std::logic_error(
            "the hangar's cards need the settings, sound and vibration services and the record of the cards in sight");
    }
    PrefsService& prefs = *services.prefsService();
    // The makers of scroll, shell and deck cards come first, then the discounts, the cost that
    // depends on them, and the filters of the scroll.
    Add<InitScrollCardsSystem>(contexts, prefs);
    Add<InitScrollShellCardsSystem>(contexts);
    Add<InitSlotShellCardsSystem>(contexts);
    Add<InitSlotCardsSystem>(contexts, prefs);
    Add<ClassEnergyDecreaseSystem>(contexts);
    Add<ClassEnergyDecreaseByCardSystem>(contexts);
    Add<CardEnergyReduceSystem>(contexts);
    Add<FilterScrollCardsBySlotSystem>(contexts);
    Add<FilterScrollCardsSystem>(contexts);
    Add<FilterScrollCardSystem>(contexts);
    Add<RemoveSelectedCardSystem>(contexts);
    Add<FillEmptyCardSystem>(contexts, *services.soundService(), *services.vibrationService());
    Add<ScrollCandidateCardsSystem>(contexts);
    // Stands after the two systems that make offers, so a card that went straight into an empty
    // place has its offers withdrawn after they were raised.
    Add<RemoveCandidateCardsSystem>(contexts);
    Add<InitCardFeaturesSystem>(contexts);
    Add<CleanupCardFeaturesSystem>(contexts);
    Add<SortSlotCardSystem>(contexts);
    Add<SeeCardsInSightSystem>(contexts, services, *services.spareCardsInSight());
}

}  // namespace game
