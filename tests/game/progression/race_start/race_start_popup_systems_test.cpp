/*
 * Feeds hand-made popup entities to the race-start popup systems and checks what becomes of each
 * popup and of the race start behind it. The start is a map entity whose order is the index of the
 * current step: a skipped popup raises it by one, and a fuel offer closed at the fuel step marks
 * the entity failed. One fixture needs no content, while the other registers the view paths and
 * data types that the popup templates and cards rely on. The car under test is written both to the
 * saved slots and to a shell entity, and the two have to agree.
 */
#include "game/progression/race_start/race_start_popup_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/types/popup_type.h"
#include "game/types/race_start_sequence_element.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class RaceStartPopupSystemsTest : public testsupport::ServiceTest {
protected:
    // Runs the systems the given number of times without a Cleanup in between.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) systems_.Execute();
    }

    RaceStartPopupSystems systems_{contexts_, prefs_, {}};
};

// The same closed popup is tried in three situations: with no start, with a start past the fuel
// step, and with a start at the fuel step. Only the last may fail the sequence.
TEST_F(RaceStartPopupSystemsTest, ClosingTheFuelOfferStopsTheRaceStartOnlyWhileItWaitsForFuel) {
    // Stands for the step that takes the fuel.
    class NextStep final : public IRaceStartSequenceElement {
        void Run(const RaceData&) override {}
    };
    // The offer is created and flagged as destroyed before the frame runs, so the systems meet it
    // already closed.
    const auto closeFuelOffer = [&] {
        UiEntity& offer = contexts_.ui->CreateEntity();
        offer.AddPopup(PopupType::Fuel);
        offer.isDestroyed(true);
        Frames(1);
    };
    // No sequence entity exists yet, so there is nothing to check afterwards; the call only has to
    // get through the frame without one.
    closeFuelOffer();  // opened from the fuel counter, with no race start under way

    // Index 0 is the refill step that waits for fuel and index 1 is the step after it, so the
    // order alone decides whether closing the offer matters.
    const auto steps = std::make_shared<std::vector<std::shared_ptr<IRaceStartSequenceElement>>>();
    steps->push_back(std::make_shared<RaceStartSequenceElementPopupFuelRefill>(contexts_));
    steps->push_back(std::make_shared<NextStep>());
    MapEntity& sequence = contexts_.map->SetStartSequence(steps);
    sequence.AddOrder(1);
    closeFuelOffer();
    EXPECT_FALSE(sequence.isFailed()) << "the start went on past the fuel before the offer was closed";

    // Back at index 0 the current step is the refill, and the same closing now fails the start.
    sequence.ReplaceOrder(0);
    closeFuelOffer();
    EXPECT_TRUE(sequence.isFailed());
}

// The same systems with the shipped templates of the popups.
class RaceStartPopupSystemsContentTest : public testsupport::ShippedContentTest {
protected:
    // systems_ is a member and is built before this body runs, so the registrations come after its
    // construction but ahead of the first Frame.
    RaceStartPopupSystemsContentTest() {
        game::RegisterViewPaths();
        RegisterCardsDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
    }
    void Frame() { systems_.Execute(); }

    RaceStartPopupSystems systems_{contexts_, prefs_, {}};
};

TEST_F(RaceStartPopupSystemsContentTest,
       ACarWithFreeCardPlacesIsWarnedAboutOnceAndASkippedWarningLetsTheRaceStartGoOn) {
    // The active slot holds a level-3 car, which has one card place of its own to fill, and no card in it.
    const Shell car{.id = "car-1", .carType = CarType::MonsterTruck, .level = 3};
    // The saved slot and the shell entity below get the same car, as the storage and the scene
    // would both describe it.
    ShellsStorage::Player(prefs_).SetSavedSlots({std::make_shared<Slot>(Slot{.shell = car})});
    ShellsStorage::Player(prefs_).SetActiveSlotIndex(0);
    ShellEntity& view = contexts_.shell->CreateEntity();
    view.AddShell(car);
    view.AddSlotHandler(engine::ecs::Ref<SlotEntity>(contexts_.slot->CreateEntity()));
    MapEntity& sequence = contexts_.map->CreateEntity();
    // The list of steps is null because only the order is looked at here: it starts at 2 and a
    // skipped warning should add one.
    sequence.AddStartSequence(nullptr);
    sequence.AddOrder(2);
    // Opens the warning, runs one frame and returns a Ref, so that the popup can still be examined
    // if the systems have destroyed it.
    const auto warn = [&] {
        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddPopup(PopupType::ShellEmptySlots);
        Frame();
        return engine::ecs::Ref<UiEntity>(popup);
    };

    const auto shown = warn();
    ASSERT_TRUE(shown->hasShellHandler());
    EXPECT_EQ(shown->shellHandler().handler.get(), &view);
    EXPECT_EQ(shown->asset().name, "GUI/Popups/Shell/GUI_Popups_Shell_Empty_Slots");
    EXPECT_TRUE(shown->isBlur());
    EXPECT_FALSE(shown->isDestroyed());
    EXPECT_EQ(sequence.order().value, 2) << "the warning itself decides when the race start goes on";

    const auto again = warn();
    EXPECT_TRUE(again->isDestroyed()) << "the same car is warned about once";
    // The skipped popup never received an asset, so it is dropped before it could be shown. The
    // order went from 2 to 3 in the same frame.
    EXPECT_FALSE(again->hasAsset());
    EXPECT_EQ(sequence.order().value, 3);

    // Another unfilled car, during a tutorial: no warning either.
    const Shell other{.id = "car-2", .carType = CarType::MonsterTruck, .level = 6};
    ShellsStorage::Player(prefs_).SetSavedSlots({std::make_shared<Slot>(Slot{.shell = other})});
    // The new id rules out the memory of car-1 as the reason for skipping; what differs from the
    // first, shown warning is the tutorial added next.
    view.ReplaceShell(other);
    contexts_.game->CreateEntity().AddTutorial(TutorialType::AbilityTake, TutorialStepInfo{});
    EXPECT_TRUE(warn()->isDestroyed());
    EXPECT_EQ(sequence.order().value, 4);
}

// A car whose free places none of the player's cards could go into, each built into it or already in its deck, is not
// warned about: the race start goes on. Nor is it remembered: the first card won that fits brings the warning.
TEST_F(RaceStartPopupSystemsContentTest, ACarNoCardOfThePlayersCouldFillIsWarnedAboutOnceACardFits) {
    const std::vector<CardType> owned = CardsProgress::GetCollectedCards(prefs_);
    // With two cards or more, the second case below still has a built-in card left after one is
    // moved to the deck.
    ASSERT_GE(owned.size(), 2u);
    const auto notOwned = std::ranges::find_if(CardsDataExtension::AllCardTypes(), [&](CardType card) {
        return std::ranges::find(owned, card) == owned.end();
    });
    // The iterator is dereferenced in the loop, so a player who already owns every card type has
    // to end the test here.
    ASSERT_NE(notOwned, CardsDataExtension::AllCardTypes().end());
    struct Case {
        const char* name;
        std::vector<CardType> builtIn;
        std::vector<CardType> deck;
    };
    // A level-3 car has two places of its own, so a deck of one leaves one free.
    const Case cases[] = {
        {"every card built in", owned, {}},
        {"the last card in the deck", {owned.begin(), owned.end() - 1}, {owned.back()}},
    };
    MapEntity& sequence = contexts_.map->CreateEntity();
    sequence.AddStartSequence(nullptr);
    sequence.AddOrder(0);
    ShellEntity& view = contexts_.shell->CreateEntity();
    view.AddSlotHandler(engine::ecs::Ref<SlotEntity>(contexts_.slot->CreateEntity()));
    const auto warn = [&] {
        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddPopup(PopupType::ShellEmptySlots);
        Frame();
        return engine::ecs::Ref<UiEntity>(popup);
    };
    // Each case runs both halves: no warning while nothing fits, then a warning for the very same
    // car once a card does.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The case's name doubles as the car's id, so a warning remembered for the first car
        // cannot silence the second.
        const Shell car{.id = test.name, .carType = CarType::MonsterTruck, .level = 3, .abilities = test.builtIn};
        ShellsStorage::Player(prefs_).SetSavedSlots(
            {std::make_shared<Slot>(Slot{.shell = car, .abilities = test.deck})});
        ShellsStorage::Player(prefs_).SetActiveSlotIndex(0);
        view.ReplaceShell(car);
        sequence.ReplaceOrder(0);

        EXPECT_TRUE(warn()->isDestroyed()) << "warned about a place that nothing could fill";
        EXPECT_EQ(sequence.order().value, 1);

        // Level 1 makes the card one of the player's. It is neither built into this car nor in its
        // deck, so it can fill the free place.
        CardsProgress::GetPrefsStorage(*notOwned, prefs_).SetLevel(1);
        EXPECT_FALSE(warn()->isDestroyed()) << "a card that fits, won later, brought no warning";
        // The order is still 1: the earlier skip moved it from 0, and the warning now shown holds
        // the start where it is.
        EXPECT_EQ(sequence.order().value, 1);
        // The card is taken back because the owned list was read once, before the loop; the next
        // case is built from that list and needs nothing else to fit.
        CardsProgress::GetPrefsStorage(*notOwned, prefs_).SetLevel(0);
    }
}

}  // namespace
}  // namespace game
