/*
 * Makes and removes the hangar's perk entities and turns level perks into card levels. Three
 * systems make perks: stars tied to a shell, unseen perks tied to the selected slot and rows tied
 * to a popup, and the handler component on a perk tells these kinds apart. Only perks with a slot
 * handler feed the level bonus. The bonus travels in two steps: the PerkLevelIncrease systems
 * write it on a card, then CardLevelIncreaseSystem adds it to the base level and writes Level. The
 * cleanup systems flag perks as destroyed when their popup or shell goes.
 */
#include "game/garage/perks/hangar_perks_systems.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/perks/perk.h"
#include "game/data/perks/perks.h"
#include "game/garage/cards/card_energy_systems.h"
#include "game/garage/cards/card_systems.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// Covers the cards of every slot, not just the selected one, so users of this group narrow it with
// BelongsTo. A card without a Level is not in it.
const Matcher& SlotBoundCards() {
    static const Matcher matcher = Matcher::AllOf({CardMatcher::Card(), CardMatcher::Level()})
                                       .AnyOf({CardMatcher::SlotHandler(), CardMatcher::ShellHandler()});
    return matcher;
}

const Matcher& PlacedShells() {
    static const Matcher matcher =
        Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::Level(), ShellMatcher::SlotHandler()});
    return matcher;
}

// The perks a shell shows: those of its car whose rarity its own reaches, in the car's order.
template <class Visit>
void ForEachPerkOf(const Shell& shell, Visit visit) {
    // A car type without data shows no perks, which is not treated as an error.
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    if (!car) return;
    for (const auto& perk : car->Perks.perks) {
        // Empty entries of the list are skipped. The shell's level plays no part here, so a perk
        // may be shown before its unlock level is reached; PerkLevelIncreaseOf makes that check.
        if (perk && perk->unlockRarity() <= shell.rarityType) visit(*perk);
    }
}

// Where a card stands among its shell's built-in cards, or -1 for a deck card and a kind the shell lacks.
int BuiltInPosition(const CardEntity& card) {
    if (!card.hasShellHandler() || !card.shellHandler().handler->hasShell()) return -1;
    const std::vector<CardType>& builtIn = card.shellHandler().handler->shell().value.abilities;
    const auto found = std::ranges::find(builtIn, card.card().type);
    // With built-in cards {A, B}, a card of type B gets 1. The search is by type and stops at the
    // first match, so two built-in cards of one type would both get the first one's position.
    return found == builtIn.end() ? -1 : static_cast<int>(found - builtIn.begin());
}

// The groups are bit flags, and a card meets at most one of them: a card without a shell counts as
// Other, the shell's card at position 0 as FirstBuiltIn and the one at position 1 as
// SecondBuiltIn. A shell's card at position -1, or at 2 and beyond, matches no group and gets no
// bonus.
bool MatchesGroups(const CardEntity& card, CardGroup groups) {
    const auto has = [groups](CardGroup flag) { return (static_cast<int>(groups) & static_cast<int>(flag)) != 0; };
    if (!card.hasShellHandler()) return has(CardGroup::Other);
    const int position = BuiltInPosition(card);
    return (position == 0 && has(CardGroup::FirstBuiltIn)) || (position == 1 && has(CardGroup::SecondBuiltIn));
}

// Whether a card shows in the selected slot: a deck place of it, or a built-in card of its shell.
bool BelongsTo(const CardEntity& card, const SlotEntity& slot) {
    // A slot handler decides alone: when a card has one, its shell is not looked at.
    if (card.hasSlotHandler()) return card.slotHandler().handler.get() == &slot;
    if (!card.hasShellHandler()) return false;
    const ShellEntity& shell = *card.shellHandler().handler;
    return shell.hasSlotHandler() && shell.slotHandler().handler.get() == &slot;
}

// The level bonus that the counting level perks among `perks` give a card of the selected slot.
int PerkLevelIncreaseOf(const CardEntity& card, std::span<const Ref<PerkEntity>> perks, SlotContext& slots) {
    // Gives 0 when no slot is selected or the selected slot holds no data, so callers can write
    // the result as it is.
    const SlotEntity* selected = slots.selectedEntity();
    if (!selected || !selected->hasSlot() || !selected->slot().slot) return 0;
    // The level comes from the slot's own data and not from the Level component of the shell
    // entity.
    const int shellLevel = selected->slot().slot->shell.level;
    int increase = 0;
    for (const Ref<PerkEntity>& perk : perks) {
        if (!perk->hasSlotHandler() || perk->slotHandler().handler.get() != selected) continue;
        // The cast picks out level perks by the class of their record; other perks, and a perk
        // without a record, are passed over.
        const auto* levelPerk = dynamic_cast<const LevelIncreasePerk*>(perk->perk().perk);
        // A perk counts from its unlock level on. On a shell of level 5, perks unlocking at 3, 5
        // and 7 with increases of 1, 2 and 4 give 1 + 2 = 3 to a card that matches their groups,
        // as the last is still locked.
        if (!levelPerk || levelPerk->unlockLevel() > shellLevel) continue;
        if (MatchesGroups(card, levelPerk->cardGroups)) increase += levelPerk->increaseValue;
    }
    return increase;
}

// The stars inside each slot: a perk entity for every perk that the slot's shell shows.
class InitSlotShellPerkSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitSlotShellPerkSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector(
              {Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::SlotHandler()}).Added()})),
          perks_(*contexts.perk) {}

protected:
    // A shell flagged as replaced gets no stars, even though it still has both components.
    bool Filter(ShellEntity& shell) override {
        return shell.hasShell() && shell.hasSlotHandler() && !shell.isReplaced();
    }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        const std::string& asset =
            AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::ShellPerk);
        for (const Ref<ShellEntity>& shell : shells) {
            ForEachPerkOf(shell->shell().value, [&](const IPerk& perk) {
                PerkEntity& entity = perks_.CreateEntity();
                // The entity keeps the address of the record inside the car data and does not own
                // it, so that data has to outlive the perk.
                entity.AddPerk(perk.type(), &perk);
                entity.AddAsset(asset);
                // CleanupSlotShellPerksSystem finds the star by this handler. The star gets no
                // slot handler, which keeps it out of the group that the level bonus is summed
                // from.
                entity.AddShellHandler(shell);
                entity.isPoolView(true);
            });
        }
    }

private:
    PerkContext& perks_;
};

// The selected slot's own perks, which no view shows: the card previews of the slot read them.
class InitHangarPerksSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitHangarPerksSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.slot->CreateCollector({Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Selected()}).Added()})),
          perks_(*contexts.perk),
          slotPerks_(PerkContextExtension::GetPerksWithSlotHandler(*contexts.perk)) {}

protected:
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && slot.isSelected(); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        // The perks of the earlier selection go before new ones are made; otherwise both sets
        // would sit in the group at once. They are read into a buffer first because the group
        // leaves out destroyed perks, so flagging one changes the group.
        for (const Ref<PerkEntity>& perk : slotPerks_.GetEntities(buffer_)) perk->isDestroyed(true);
        for (const Ref<SlotEntity>& slot : slots) {
            // A selected slot without data ends up with no perks, since the old ones are already
            // flagged.
            if (!slot->slot().slot) continue;
            ForEachPerkOf(slot->slot().slot->shell, [&](const IPerk& perk) {
                PerkEntity& entity = perks_.CreateEntity();
                entity.AddPerk(perk.type(), &perk);
                // This handler puts the perk into slotPerks_ and completes the pair of components
                // that PerkLevelIncreaseSystem collects.
                entity.AddSlotHandler(slot);
            });
        }
    }

private:
    PerkContext& perks_;
    engine::ecs::Group<PerkEntity>& slotPerks_;
    std::vector<Ref<PerkEntity>> buffer_;
};

// The rows of an open shell popup, one for each perk that its shell shows.
class InitPopupShellPerksSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitPopupShellPerksSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.ui->CreateCollector({Matcher::AllOf({UiMatcher::Popup(), UiMatcher::ShellHandler()}).Added()})),
          perks_(*contexts.perk) {}

protected:
    bool Filter(UiEntity& popup) override {
        return popup.hasPopup() && popup.popup().type == PopupType::Shell && popup.hasShellHandler();
    }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        const std::string& asset =
            AssetsPathPopups::Popups().at(PopupType::Shell).elements.at(ScreenElementType::ShellPerk);
        for (const Ref<UiEntity>& popup : popups) {
            const ShellEntity& shell = *popup->shellHandler().handler;
            // A popup can point to a shell entity that holds no Shell; it then gets no rows.
            if (!shell.hasShell()) continue;
            ForEachPerkOf(shell.shell().value, [&](const IPerk& perk) {
                PerkEntity& entity = perks_.CreateEntity();
                entity.AddPerk(perk.type(), &perk);
                entity.AddAsset(asset);
                // Ties the row to this one popup, so that closing it removes its rows and leaves
                // those of other popups alone.
                entity.AddUiHandler(popup);
                entity.isPoolView(true);
            });
        }
    }

private:
    PerkContext& perks_;
};

// The selected slot's level perks, as they are made, set the level bonus of each of its cards.
class PerkLevelIncreaseSystem final : public engine::ecs::ReactiveSystem<PerkEntity> {
public:
    using ReactiveSystem::Execute;
    explicit PerkLevelIncreaseSystem(Contexts& contexts)
        : ReactiveSystem(contexts.perk->CreateCollector(
              {Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::SlotHandler()}).Added()})),
          cards_(contexts.card->GetGroup(SlotBoundCards())),
          slots_(*contexts.slot) {}

protected:
    // The check for a selected slot belongs here because Execute dereferences it without asking
    // again.
    bool Filter(PerkEntity& perk) override {
        return perk.hasPerk() && perk.perk().type == PerkType::LevelIncrease && slots_.selectedEntity() != nullptr;
    }
    void Execute(std::span<const Ref<PerkEntity>> perks) override {
        const SlotEntity& selected = *slots_.selectedEntity();
        for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) {
            // The sum runs over the perks of this batch, not over the whole group. That works
            // because InitHangarPerksSystem makes all perks of a selected slot in a single run.
            // The bonus is replaced, not added to, so a second run does not pile it up.
            if (BelongsTo(*card, selected)) card->ReplacePerkLevelIncrease(PerkLevelIncreaseOf(*card, perks, slots_));
        }
    }

private:
    engine::ecs::Group<CardEntity>& cards_;
    SlotContext& slots_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A card placed into, or made in, the selected slot takes the level bonus of all that slot's perks.
class PerkLevelIncreaseByCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    // Unlike SlotBoundCards, this collector does not ask for a Level. A card new to the slot can
    // therefore get its first level by this way: the bonus is written here, and
    // CardLevelIncreaseSystem then writes the Level.
    explicit PerkLevelIncreaseByCardSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.card->CreateCollector({Matcher::AllOf({CardMatcher::Card()})
                                                  .AnyOf({CardMatcher::SlotHandler(), CardMatcher::ShellHandler()})
                                                  .Added()})),
          slotPerks_(PerkContextExtension::GetPerksWithSlotHandler(*contexts.perk)),
          slots_(*contexts.slot) {}

protected:
    bool Filter(CardEntity& card) override {
        const SlotEntity* selected = slots_.selectedEntity();
        if (!selected || !card.hasCard()) return false;
        // A built-in card of type None is not accepted through its shell. A deck card of that type
        // still passes below, but CardLevelIncreaseSystem turns it away.
        if (card.card().type != CardType::None && card.hasShellHandler()) {
            const ShellEntity& shell = *card.shellHandler().handler;
            if (shell.hasSlotHandler() && shell.slotHandler().handler.get() == selected) return true;
        }
        return card.hasSlotHandler() && card.slotHandler().handler.get() == selected;
    }
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        const auto perks = slotPerks_.GetEntities(perksBuffer_);
        for (const Ref<CardEntity>& card : cards) {
            // The bonus is written even when it is 0, because this component is what
            // CardLevelIncreaseSystem watches to work out the level.
            card->ReplacePerkLevelIncrease(PerkLevelIncreaseOf(*card, perks, slots_));
        }
    }

private:
    engine::ecs::Group<PerkEntity>& slotPerks_;
    SlotContext& slots_;
    std::vector<Ref<PerkEntity>> perksBuffer_;
};

// The selected slot's shell changing, or its level, counts other perks: every card of the slot is worked out again.
class PerkLevelIncreaseByShellSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit PerkLevelIncreaseByShellSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector({PlacedShells().Added()})),
          cards_(contexts.card->GetGroup(SlotBoundCards())),
          slotPerks_(PerkContextExtension::GetPerksWithSlotHandler(*contexts.perk)),
          slots_(*contexts.slot) {}

protected:
    bool Filter(ShellEntity& shell) override {
        const SlotEntity* selected = slots_.selectedEntity();
        return shell.hasShell() && shell.hasLevel() && shell.hasSlotHandler() && selected != nullptr &&
               shell.slotHandler().handler.get() == selected;
    }
    // The shells themselves are not needed: Filter has let through only those of the selected
    // slot, and one of them is reason enough to go over all its cards.
    void Execute(std::span<const Ref<ShellEntity>>) override {
        const SlotEntity& selected = *slots_.selectedEntity();
        const auto perks = slotPerks_.GetEntities(perksBuffer_);
        for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) {
            if (BelongsTo(*card, selected)) card->ReplacePerkLevelIncrease(PerkLevelIncreaseOf(*card, perks, slots_));
        }
    }

private:
    engine::ecs::Group<CardEntity>& cards_;
    engine::ecs::Group<PerkEntity>& slotPerks_;
    SlotContext& slots_;
    std::vector<Ref<CardEntity>> buffer_;
    std::vector<Ref<PerkEntity>> perksBuffer_;
};

// The level a slot's card plays at: its built-in level or the player's own, plus the perks' bonus; a perk may lift
// a card past its highest level.
class CardLevelIncreaseSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    // Watching removal as well as addition brings a card back to its base level when the bonus is
    // taken off. The system writes Level and not the bonus, so it does not set itself off.
    CardLevelIncreaseSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::PerkLevelIncrease().AddedOrRemoved()})),
          prefs_(prefs) {}

protected:
    bool Filter(CardEntity& card) override {
        return card.hasCard() && card.card().type != CardType::None &&
               (card.hasShellHandler() || card.hasSlotHandler());
    }
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        for (const Ref<CardEntity>& card : cards) {
            const CardType type = card->card().type;
            // The player's own level is the starting point and stays for deck cards; a built-in
            // card's level is replaced below by one derived from its shell.
            int level = CardsProgress::GetPrefsStorage(type, prefs_).Level();
            if (card->hasShellHandler() && card->shellHandler().handler->hasShell()) {
                const Shell& shell = card->shellHandler().handler->shell().value;
                // The card data is dereferenced unchecked, so each type that reaches this point
                // must have an entry; Filter has already kept out None. The position may be -1
                // when the shell lacks this kind of card.
                level =
                    BuiltInCardLevel(shell.level, BuiltInPosition(*card), Data::Cards()->GetCardData(type)->MaxLevel());
            }
            // The sum starts from the base level on each run, never from the Level the card has
            // now, so bonuses do not accumulate. A base of 4 with a bonus of 2 gives 6; a base of
            // 1 with a bonus of -3 is held at 0.
            if (card->hasPerkLevelIncrease()) level += card->perkLevelIncrease().value;
            card->ReplaceLevel(std::max(level, 0));
        }
    }

private:
    PrefsService& prefs_;
};

// Takes away the perks of what went: a closed popup's rows, a removed shell's stars.
class CleanupPopupShellPerksSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CleanupPopupShellPerksSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {Matcher::AllOf({UiMatcher::Popup(), UiMatcher::ShellHandler()}).Removed()})),
          perks_(contexts.perk->GetGroup(Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::UiHandler()}))) {}

protected:
    // Both components must be gone: a popup that lost just one of them keeps its rows.
    bool Filter(UiEntity& popup) override { return !popup.hasPopup() && !popup.hasShellHandler(); }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        for (const Ref<UiEntity>& popup : popups) {
            for (const Ref<PerkEntity>& perk : perks_.GetEntities(buffer_)) {
                if (perk->uiHandler().handler == popup) perk->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<PerkEntity>& perks_;
    std::vector<Ref<PerkEntity>> buffer_;
};

// The shell's counterpart of the system above. It acts when the shell is flagged as destroyed,
// while the Shell component is still on it, and matches stars by the shell entity they point to,
// so an equal shell in another slot keeps its own.
class CleanupSlotShellPerksSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CleanupSlotShellPerksSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector(
              {Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::Destroyed()}).Added()})),
          perks_(contexts.perk->GetGroup(Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::ShellHandler()}))) {}

protected:
    bool Filter(ShellEntity& shell) override { return shell.hasShell() && shell.isDestroyed(); }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        for (const Ref<ShellEntity>& shell : shells) {
            for (const Ref<PerkEntity>& perk : perks_.GetEntities(buffer_)) {
                if (perk->shellHandler().handler == shell) perk->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<PerkEntity>& perks_;
    std::vector<Ref<PerkEntity>> buffer_;
};

}  // namespace

HangarPerksSystems::HangarPerksSystems(Contexts& contexts, Services& services) : Feature("HangarPerksSystems") {
    // The service is dereferenced below for CardLevelIncreaseSystem, so a missing one stops
    // construction before any system is added.
    if (!services.prefsService()) throw std::logic_error("the hangar's perks need the settings service");
    // The systems are added in the order the data flows: those that make perks, those that write
    // discounts and bonuses on cards, the one that turns bonuses into levels, and last the
    // cleanup. Keep a new system in the stage whose results it needs.
    Add<InitSlotShellPerkSystem>(contexts);
    Add<InitHangarPerksSystem>(contexts);
    Add<InitPopupShellPerksSystem>(contexts);
    Add<PerkEnergyDecreaseSystem>(contexts);
    Add<PerkEnergyDecreaseByCardSystem>(contexts);
    Add<PerkEnergyDecreaseByShellSystem>(contexts);
    Add<PerkLevelIncreaseSystem>(contexts);
    Add<PerkLevelIncreaseByCardSystem>(contexts);
    Add<PerkLevelIncreaseByShellSystem>(contexts);
    // Comes after the three systems that write PerkLevelIncrease, since it reads what they leave
    // on the card.
    Add<CardLevelIncreaseSystem>(contexts, *services.prefsService());
    Add<CleanupPopupShellPerksSystem>(contexts);
    Add<CleanupSlotShellPerksSystem>(contexts);
}

}  // namespace game
