/*
 * Makes the card entities that a car's popup or the free-places warning shows, and flags the cards
 * under a car for destruction once the car's record goes. An opening popup passes the filter by
 * its type, then Fill creates the built-in cards and the places, taking the placed cards from the
 * slot that PlacedCards picks. The cards point back to their popup through UiHandler, and that
 * link is how they are found again when it closes.
 */
#include "game/garage/shells/shell_cards_ui_systems.h"

#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/garage/cards/card_systems.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"

namespace game {
namespace {

using engine::ecs::Ref;

// With no card data loaded, or a card the data does not know, the highest level is given as 0.
int MaxLevel(CardType card) {
    const CardData* data = Data::Cards() ? Data::Cards()->GetCardData(card) : nullptr;
    return data ? data->maxLevel : 0;
}

// A car's popup or the free-places warning opening with its car: the car's built-in cards, then its places in order,
// each holding its card or, when empty, the car level that opens it.
class InitPopupShellCardsSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    InitPopupShellCardsSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {engine::ecs::Matcher::AllOf({UiMatcher::Popup(), UiMatcher::ShellHandler()}).Added()})),
          cards_(*contexts.card),
          prefs_(prefs) {}

protected:
    bool Filter(UiEntity& popup) override {
        if (!popup.hasPopup() || !popup.hasShellHandler()) return false;
        // Having a car is not enough: a popup of another type can carry one and gets no cards from
        // here.
        const PopupType type = popup.popup().type;
        return type == PopupType::Shell || type == PopupType::ShellEmptySlots;
    }

    void Execute(std::span<const Ref<UiEntity>> popups) override {
        for (const Ref<UiEntity>& popup : popups) {
            const ShellEntity* shell = popup->shellHandler().handler.get();
            if (shell && shell->hasShell()) Fill(*popup, *shell);
        }
    }

private:
    void Fill(UiEntity& popup, const ShellEntity& shellEntity) {
        const PopupType type = popup.popup().type;
        const auto& elements = AssetsPathPopups::Popups().at(type).elements;
        const Shell& shell = shellEntity.shell().value;
        const std::vector<CardType>& builtIn = shell.abilities;
        for (std::size_t position = 0; position < builtIn.size(); ++position) {
            CardEntity& card = Create(popup, builtIn[position], elements.at(ScreenElementType::ShellCard), position);
            // A built-in card's level is worked out from the car's level, the card's position and
            // its highest level; the player's own progress with that card is not read, unlike for
            // the placed cards below.
            card.AddLevel(BuiltInCardLevel(shell.level, static_cast<int>(position), MaxLevel(builtIn[position])));
        }
        const std::vector<CardType> deck = PlacedCards(type, shellEntity);
        const std::vector<int>& borders = Data::ShellsStorage()->additionalAbilitiesBorders;
        const std::size_t first = builtIn.size() + deck.size();
        // The borders set how many places there are, and the deck fills them from the front. With
        // three borders and a deck of one card, place 0 shows that card while places 1 and 2 get
        // borders[1] and borders[2] as their lock numbers. The car's level is not compared here.
        for (std::size_t place = 0; place < borders.size(); ++place) {
            if (place < deck.size()) {
                CardEntity& card = Create(popup, deck[place], elements.at(ScreenElementType::Card), first + place);
                card.AddLevel(CardsProgress::GetPrefsStorage(deck[place], prefs_).Level());
            } else {
                // An empty place is a card entity as well, of type None and without a level, so
                // the popup's cleanup finds it like the others.
                Create(popup, CardType::None, elements.at(ScreenElementType::SlotCard), first + place)
                    .AddLockNumber(borders[place]);
            }
        }
    }

    // The cards in the car's places: the warning shows the active slot's, which the race is about to take; the car's
    // popup those of the slot the car stands in, so that a card put into the car shows there. A stored car has none.
    std::vector<CardType> PlacedCards(PopupType type, const ShellEntity& shell) const {
        if (type == PopupType::Shell) {
            const SlotEntity* slot = shell.hasSlotHandler() ? shell.slotHandler().handler.get() : nullptr;
            // The slot's abilities are the cards placed in it, while the abilities of a Shell,
            // used in Fill, are its built-in ones.
            if (slot && slot->hasSlot() && slot->slot().slot) return slot->slot().slot->abilities;
            return {};
        }
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const auto& slots = storage.SavedSlots();
        const int active = storage.ActiveSlotIndex();
        // A negative index, one past the slots or a slot without a record leads to an empty deck,
        // and the warning then shows its places as empty.
        if (active >= 0 && static_cast<std::size_t>(active) < slots.size() && slots[active]) {
            return slots[active]->abilities;
        }
        return {};
    }

    CardEntity& Create(UiEntity& popup, CardType type, const std::string& asset, std::size_t index) {
        CardEntity& card = cards_.CreateEntity();
        card.AddCard(type);
        card.AddAsset(asset);
        card.AddActiveInScroll(static_cast<int>(index));
        card.AddUiHandler(Ref<UiEntity>(&popup));
        card.isPoolView(true);
        return card;
    }

    CardContext& cards_;
    PrefsService& prefs_;
};

// A car taken apart, or given another record, loses the cards shown under it.
class CleanupShellCardsSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CleanupShellCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellMatcher::Shell().Removed()})),
          shellCards_(contexts.card->GetGroup(
              engine::ecs::Matcher::AllOf({CardMatcher::Card(), CardMatcher::ShellHandler()}))) {}

protected:
    bool Filter(ShellEntity& shell) override { return !shell.hasShell(); }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        for (const Ref<ShellEntity>& shell : shells) {
            for (const Ref<CardEntity>& card : shellCards_.GetEntities(buffer_)) {
                // Create sets no ShellHandler on a popup's cards, so they do not go this way; they
                // go by UiHandler when their popup closes.
                if (card->shellHandler().handler == shell) card->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<CardEntity>& shellCards_;
    std::vector<Ref<CardEntity>> buffer_;
};

}  // namespace

ShellCardsUiSystems::ShellCardsUiSystems(Contexts& contexts, Services& services) : Feature("ShellCardsUiSystems") {
    // Checked before either system is added, since InitPopupShellCardsSystem keeps a reference to
    // the service.
    if (!services.prefsService()) throw std::logic_error("the cards shown with a car need the settings service");
    Add<InitPopupShellCardsSystem>(contexts, *services.prefsService());
    Add<CleanupShellCardsSystem>(contexts);
}

}  // namespace game
