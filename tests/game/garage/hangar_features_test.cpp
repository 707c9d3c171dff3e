// The hangar's slots, shells, cards and perks on the game's own hangar controller, over the shipped content: what a
// player who opens the garage finds, the deck moves that run through the card flags, what is stored, and what
// leaving takes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/game_state_features_controllers_cache.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/map/map_data.h"
#include "game/data/perks/perk.h"
#include "game/garage/cards/spare_cards_in_sight.h"
#include "game/garage/popups/shell_popup_behaviours.h"
#include "game/garage/shells/shell_cards_ui_systems.h"
#include "game/garage/views/hangar_buttons_views.h"
#include "game/garage/views/hangar_card_views.h"
#include "game/garage/views/shell_button_views.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/collection_node_type.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_notification_type.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/game_services.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Update = GameStateFeaturesController::UpdateType;

Shell MonsterTruck(std::string id, int level, RarityType rarity = RarityType::Common) {
    return Shell{std::move(id), CarType::MonsterTruck, rarity, level, {CardType::Turbo, CardType::Rocket}};
}

class HangarFeaturesTest : public testsupport::GameServicesTest {
protected:
    ShellsStorage& Storage() { return ShellsStorage::Player(Prefs()); }

    // A returning player: one slot holding a rare level-3 truck with a Mine in its deck, which opens two of the three
    // places; the Shield and Drone are theirs too.
    void SeedGarage(std::vector<Shell> stored = {}) {
        auto slot = std::make_shared<Slot>();
        slot->shell = MonsterTruck("truck", 3, RarityType::Rare);
        slot->abilities = {CardType::Mine};
        Storage().SetSavedSlots({slot});
        Storage().SetSavedShells(std::move(stored));
        CardsProgress::GetPrefsStorage(CardType::Drone, Prefs()).SetLevel(1);
    }

    void Enter() {
        controller_ = cache_.GetController(GameState::HangarMain);
        ASSERT_NE(controller_, nullptr);
        controller_->ActivateReactiveSystems();
        controller_->Initialize();
        Frame();
    }

    void Frame() {
        for (int i = 0; i < 3; ++i) {
            controller_->Execute(Update::Update);
            controller_->Cleanup(Update::Update);
        }
    }

    void Leave() {
        controller_->TearDown();
        controller_->DeactivateReactiveSystems();
    }

    std::vector<Ref<CardEntity>> Cards(const Matcher& matcher) {
        std::vector<Ref<CardEntity>> cards;
        contexts_.card->GetGroup(matcher).GetEntities(cards);
        return cards;
    }

    CardEntity& ScrollCard(CardType type) {
        for (const Ref<CardEntity>& card : Cards(Matcher::AllOf({CardMatcher::Card()}))) {
            if (card->card().type == type && !card->hasSlotHandler() && !card->hasShellHandler()) return *card;
        }
        throw std::logic_error("no such scroll card");
    }

    std::vector<Ref<CardEntity>> DeckPlaces() { return Cards(Matcher::AllOf({CardMatcher::LockNumber()})); }

    // The saved deck as a new start would read it.
    std::vector<CardType> StoredDeck() {
        ShellsStorage fresh(*Data::ShellsStorage(), Prefs());
        return fresh.SavedSlots().front()->abilities;
    }

    GameStateFeaturesControllersCache cache_{contexts_, services_, composition_};
    GameStateFeaturesController* controller_ = nullptr;
};

TEST_F(HangarFeaturesTest, OpeningTheHangarLaysOutTheSlotsTheSelectedDeckAndTheScroll) {
    SeedGarage();
    Enter();

    std::vector<Ref<SlotEntity>> slots;
    contexts_.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot()})).GetEntities(slots);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->isSelected());
    EXPECT_EQ(slots[1]->slot().slot, nullptr);
    // The filled slot's car stands on the garage's floor; the empty ones have none.
    std::vector<Ref<CarEntity>> cars;
    contexts_.car->GetGroup(Matcher::AllOf({CarMatcher::Car(), CarMatcher::SlotHandler()})).GetEntities(cars);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->slotHandler().handler, slots[0]);

    // Places at 1, 2 and 4: the level-3 shell opens two, the Mine fills the first.
    const auto places = DeckPlaces();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0]->card().type, CardType::Mine);
    EXPECT_EQ(places[1]->card().type, CardType::None);
    EXPECT_FALSE(places[2]->hasCard()) << "locked";

    // The built-in cards play at the levels that shell level 3 gives them.
    std::vector<int> builtInLevels;
    for (const Ref<CardEntity>& card : Cards(Matcher::AllOf({CardMatcher::Card(), CardMatcher::ShellHandler()})))
        builtInLevels.push_back(card->level().value);
    EXPECT_EQ(builtInLevels, (std::vector<int>{2, 2}));

    // The deck's Mine is not in the scroll; the built-in Turbo is shown but unavailable.
    EXPECT_FALSE(ScrollCard(CardType::Mine).hasActiveInScroll());
    EXPECT_TRUE(ScrollCard(CardType::Turbo).hasActiveInScroll());
    EXPECT_TRUE(ScrollCard(CardType::Turbo).isUnavailable());
    EXPECT_TRUE(ScrollCard(CardType::Shield).hasActiveInScroll());
    EXPECT_FALSE(ScrollCard(CardType::Shield).isUnavailable());

    // A star for each perk of the truck up to its rarity, and as many perks of the selected slot behind the cards'
    // previews.
    std::size_t shown = 0;
    for (const auto& perk : Data::Cars()->GetCarData(CarType::MonsterTruck)->Perks.perks)
        shown += perk->unlockRarity() <= RarityType::Rare ? 1 : 0;
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(contexts_.perk->GetGroup(Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::ShellHandler()})).count(),
              shown);
    EXPECT_EQ(contexts_.perk->GetGroup(Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::SlotHandler()})).count(),
              shown);
    Leave();
}

// A stored car's built-in cards show the levels its own level gives them, as they will play once it is in a slot, not
// the levels of the player's spare copies. (The first two stored cars fill the empty slots; the third stays stored.)
TEST_F(HangarFeaturesTest, AStoredCarsCardsShowTheLevelsOfTheCarsOwnLevel) {
    SeedGarage({MonsterTruck("second", 1), MonsterTruck("third", 1), MonsterTruck("spare", 4)});
    CardsProgress::GetPrefsStorage(CardType::Turbo, Prefs()).SetLevel(6);
    Enter();
    const auto spareLevels = [&] {
        std::vector<int> levels;
        for (const Ref<CardEntity>& card : Cards(Matcher::AllOf({CardMatcher::Card(), CardMatcher::ShellHandler()}))) {
            const ShellEntity& shell = *card->shellHandler().handler;
            if (shell.isDestroyed() || shell.shell().value.id != "spare") continue;
            EXPECT_FALSE(shell.hasSlotHandler());
            levels.push_back(card->level().value);
        }
        return levels;
    };
    EXPECT_EQ(spareLevels(), (std::vector<int>{3, 2}));
    Leave();
}

TEST_F(HangarFeaturesTest, AScrollCardFillsTheEmptyPlaceAndAFullDeckOffersItsCardsForASwap) {
    SeedGarage();
    Enter();

    ScrollCard(CardType::Shield).isUseCandidate(true);
    Frame();
    EXPECT_EQ(DeckPlaces()[1]->card().type, CardType::Shield);
    EXPECT_EQ(contexts_.card->useCandidateEntity(), nullptr);
    EXPECT_TRUE(Cards(Matcher::AllOf({CardMatcher::RemoveCandidate()})).empty()) << "the move is over";
    EXPECT_FALSE(ScrollCard(CardType::Shield).hasActiveInScroll()) << "it left the scroll";
    EXPECT_EQ(StoredDeck(), (std::vector<CardType>{CardType::Mine, CardType::Shield}));

    // With no place left the Drone waits, and every open place may be swapped for it.
    ScrollCard(CardType::Drone).isUseCandidate(true);
    Frame();
    EXPECT_TRUE(ScrollCard(CardType::Drone).isUseCandidate());
    const auto places = DeckPlaces();
    EXPECT_TRUE(places[0]->isRemoveCandidate());
    EXPECT_TRUE(places[1]->isRemoveCandidate());
    EXPECT_FALSE(places[2]->isRemoveCandidate()) << "a locked place takes nothing";

    // Dropping the move takes every offer back.
    ScrollCard(CardType::Drone).isUseCandidate(false);
    Frame();
    EXPECT_TRUE(Cards(Matcher::AllOf({CardMatcher::RemoveCandidate()})).empty());
    Leave();
}

// The spare cards that the player has had in sight in the list (as their views count them) are new while the player
// looks at them, and new in the garage no more once the garage moves on from the list, to its front or out of the
// garage. The Drone, listed but never in sight (below the list's fold), keeps its mark, as does the Mine in the car's
// deck; the collection's marks are the collection's to clear. What was counted before the list opened does not count.
// (Every card of the list lost its mark, seen or not.)
TEST_F(HangarFeaturesTest, TheSpareCardsThePlayerHadInSightAreNewNoMoreOnceTheGarageMovesOn) {
    SeedGarage();
    CardPrefsStorage& shield = CardsProgress::GetPrefsStorage(CardType::Shield, Prefs());
    CardPrefsStorage& drone = CardsProgress::GetPrefsStorage(CardType::Drone, Prefs());
    CardPrefsStorage& mine = CardsProgress::GetPrefsStorage(CardType::Mine, Prefs());
    drone.SetIsNew(true);
    ASSERT_TRUE(shield.IsNew() && shield.IsNewInCollection() && mine.IsNew());
    SpareCardsInSight& inSight = *services_.spareCardsInSight();
    inSight.Add(CardType::Drone);
    contexts_.game->ReplaceGameState(GameState::HangarCards);
    Enter();
    ASSERT_TRUE(ScrollCard(CardType::Drone).hasActiveInScroll());
    EXPECT_FALSE(inSight.Holds(CardType::Drone)) << "counted before the list opened";
    inSight.Add(CardType::Shield);
    Frame();
    EXPECT_TRUE(ScrollCard(CardType::Shield).isNew()) << "new while the player looks";
    EXPECT_TRUE(shield.IsNew());

    contexts_.game->ReplaceGameState(GameState::HangarMain);
    Frame();
    EXPECT_FALSE(ScrollCard(CardType::Shield).isNew());
    EXPECT_FALSE(shield.IsNew());
    EXPECT_TRUE(shield.IsNewInCollection());
    EXPECT_TRUE(ScrollCard(CardType::Drone).isNew()) << "never in sight";
    EXPECT_TRUE(drone.IsNew());
    EXPECT_TRUE(mine.IsNew()) << "not in the list";
    EXPECT_FALSE(inSight.Holds(CardType::Shield)) << "forgotten as the list closed";

    // Out of the garage straight from the list, where the Drone came into sight this time.
    contexts_.game->ReplaceGameState(GameState::HangarCards);
    Frame();
    inSight.Add(CardType::Drone);
    Leave();
    EXPECT_FALSE(drone.IsNew());
    EXPECT_TRUE(drone.IsNewInCollection());
}

TEST_F(HangarFeaturesTest, AnEmptyPlaceOffersOnlyTheCardsTheSlotMayTake) {
    SeedGarage();
    Enter();
    DeckPlaces()[1]->isUseCandidate(true);
    Frame();
    EXPECT_TRUE(ScrollCard(CardType::Shield).isRemoveCandidate());
    EXPECT_TRUE(ScrollCard(CardType::Drone).isRemoveCandidate());
    EXPECT_FALSE(ScrollCard(CardType::Turbo).isRemoveCandidate()) << "built into the car";
    EXPECT_FALSE(ScrollCard(CardType::Mine).isRemoveCandidate()) << "already in the deck";
    Leave();
}

TEST_F(HangarFeaturesTest, EmptySlotsTakeTheFirstStoredShellsInTurnAndTheListClosesUp) {
    SeedGarage({MonsterTruck("a", 1), MonsterTruck("b", 2), MonsterTruck("c", 3)});
    Storage().SetIsNew(MonsterTruck("b", 2), false);
    Enter();

    const ShellsStorage::SlotList& saved = Storage().SavedSlots();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1]->shell.id, "a");
    EXPECT_EQ(saved[2]->shell.id, "b");
    ASSERT_EQ(Storage().SavedShells().size(), 1u);
    EXPECT_EQ(Storage().SavedShells().front().id, "c");

    std::vector<Ref<SlotEntity>> slots;
    contexts_.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot()})).GetEntities(slots);
    EXPECT_TRUE(slots[1]->isNew());
    EXPECT_FALSE(slots[2]->isNew()) << "its shell was seen before";

    std::vector<Ref<ShellEntity>> listed;
    contexts_.shell->GetGroup(Matcher::AllOf({ShellMatcher::ScrollIndex()}).NoneOf({ShellMatcher::Destroyed()}))
        .GetEntities(listed);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front()->scrollIndex().value, 0);
    // The free places count the two cars gone into the slots, before the list has shown them.
    EXPECT_EQ(contexts_.shell->emptyShellsEntity()->emptyShellsCount().count, Storage().GetFreeShellsCount());
    // The badges that count the garage's cars are asked to count again.
    std::vector<GameNotificationType> recounts;
    std::vector<Ref<GameEntity>> requests;
    for (const auto& request :
         contexts_.game->GetGroup(Matcher::AllOf({GameMatcher::GameNotificationUpdate()})).GetEntities(requests)) {
        recounts.push_back(request->gameNotification().value);
    }
    for (const GameNotificationType type :
         {GameNotificationType::UpgradeCars, GameNotificationType::UpgradeCardsAndCars, GameNotificationType::NewCars,
          GameNotificationType::NewInHangar}) {
        EXPECT_NE(std::ranges::find(recounts, type), recounts.end()) << static_cast<int>(type);
    }
    Leave();
}

// The subscription's car, locked while no subscription runs, is passed over by the empty slots but moves up the list
// with the others: every stored car keeps a place of its own, in the saved order.
TEST_F(HangarFeaturesTest, ALockedCarKeepsItsOwnPlaceInTheListAsTheEmptySlotsFill) {
    const Shell locked{"premium", CarType::Delorean, RarityType::Epic, 1, {}};
    SeedGarage({MonsterTruck("a", 1), locked, MonsterTruck("b", 2), MonsterTruck("c", 3)});
    Enter();

    ASSERT_EQ(Storage().SavedSlots().size(), 2u);
    EXPECT_EQ(Storage().SavedSlots()[1]->shell.id, "a");
    std::vector<Ref<ShellEntity>> listed;
    contexts_.shell
        ->GetGroup(
            Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()}).NoneOf({ShellMatcher::Destroyed()}))
        .GetEntities(listed);
    const std::vector<Shell>& saved = Storage().SavedShells();
    ASSERT_EQ(listed.size(), saved.size());
    for (const Ref<ShellEntity>& shell : listed) {
        const auto place = std::ranges::find(saved, shell->shell().value.id, &Shell::id);
        ASSERT_NE(place, saved.end());
        EXPECT_EQ(shell->scrollIndex().value, place - saved.begin()) << shell->shell().value.id;
    }
    EXPECT_TRUE(listed.front()->isUnavailable()) << "the locked car now heads the list";
    Leave();
}

TEST_F(HangarFeaturesTest, SelectingASlotStoresItAndLeavingTheHangarTakesItsEntitiesAway) {
    SeedGarage({MonsterTruck("a", 1)});
    Enter();
    std::vector<Ref<SlotEntity>> slots;
    contexts_.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot()})).GetEntities(slots);
    slots[1]->isSelected(true);
    Frame();
    EXPECT_FALSE(slots[0]->isSelected());
    EXPECT_EQ(Storage().ActiveSlotIndex(), 1);
    EXPECT_FALSE(slots[1]->isNew()) << "seen once selected";

    Leave();
    for (const auto& slot : slots) EXPECT_TRUE(slot->isDestroyed());
    std::vector<Ref<CarEntity>> cars;
    for (const Ref<CarEntity>& car : contexts_.car->GetGroup(Matcher::AllOf({CarMatcher::Car()})).GetEntities(cars))
        EXPECT_TRUE(car->isDestroyed());
    EXPECT_EQ(cars.size(), 2u) << "the two filled slots' cars";
    for (const Ref<CardEntity>& card : Cards(Matcher::AnyOf({CardMatcher::Card(), CardMatcher::LockNumber()})))
        EXPECT_TRUE(card->isDestroyed());
    std::vector<Ref<PerkEntity>> perks;
    for (const Ref<PerkEntity>& perk :
         contexts_.perk->GetGroup(Matcher::AllOf({PerkMatcher::Perk()})).GetEntities(perks))
        EXPECT_TRUE(perk->isDestroyed());
}

// The Race button, in each of the garage's situations: a tutorial's race starts at once, more cars than places open
// the popup that says so, a car back from the map leaves for it at once, and otherwise the selected car drives off.
TEST_F(HangarFeaturesTest, TheRaceButtonStartsATutorialRaceRefusesAFullGarageOrSendsTheCarOffToTheMap) {
    SeedGarage();
    Enter();
    engine::World world;
    auto& buttons = world.CreateNode("Hangar").AddScript<HangarButtonsBehaviour>();
    ViewServices game{contexts_, services_};
    buttons.CreateListeners(contexts_.ui->CreateEntity(), game);
    const auto opened = [&](PopupType type) {
        std::vector<Ref<UiEntity>> popups;
        for (const Ref<UiEntity>& popup :
             contexts_.ui->GetGroup(Matcher::AllOf({UiMatcher::Popup()})).GetEntities(popups))
            if (popup->popup().type == type && !popup->isDestroyed()) return popup;
        return Ref<UiEntity>();
    };
    SlotEntity& selected = *contexts_.slot->selectedEntity();

    buttons.ShowMap();
    EXPECT_TRUE(selected.isLaunched()) << "the car drives off first";
    EXPECT_FALSE(opened(PopupType::SwitchPlane));
    selected.isLaunched(false);

    CarEntity& marker = contexts_.car->CreateEntity();
    marker.isLaunched(true);
    buttons.ShowMap();
    ASSERT_TRUE(opened(PopupType::SwitchPlane));
    EXPECT_EQ(opened(PopupType::SwitchPlane)->switchPlane().gameState, GameState::Map);
    EXPECT_FALSE(selected.isLaunched());
    opened(PopupType::SwitchPlane)->isDestroyed(true);

    ShellEntity& redundant = contexts_.shell->CreateEntity();
    redundant.isRedundant(true);
    buttons.ShowMap();
    ASSERT_TRUE(opened(PopupType::ModeSelectLocked));
    EXPECT_TRUE(opened(PopupType::ModeSelectLocked)->isBlur());
    EXPECT_FALSE(opened(PopupType::SwitchPlane)) << "a full garage goes nowhere";

    // A tutorial's race is its own, whatever the garage holds, where the lesson leads to it.
    contexts_.game->ReplaceGameState(GameState::HangarMain);
    ASSERT_NE(services_.tutorialService()->RunTutorial(TutorialType::AbilityTake, 0), nullptr);
    buttons.ShowMap();
    ASSERT_TRUE(opened(PopupType::SwitchPlane));
    EXPECT_EQ(opened(PopupType::SwitchPlane)->switchPlane().gameState, GameState::Start);
    EXPECT_TRUE(contexts_.game->isActiveRace());
    buttons.DestroyListeners();
    Leave();
}

// The garage's economy of cars: a car's next level for gears, a storage place for gems, and a stored car put into a
// slot, each carried by its cell's button on the hangar's own entities.
class ShellEconomyTest : public HangarFeaturesTest {
protected:
    // Two stored cars fill the empty slots on entry; the third stays stored.
    void EnterWithStoredCar() {
        SeedGarage({MonsterTruck("a", 1), MonsterTruck("b", 1), MonsterTruck("kept", 1)});
        Enter();
    }

    MetaEntity& Balance(CurrencyType type, std::int64_t amount) {
        if (type == CurrencyType::Gear) contexts_.meta->isGears(true);
        if (type == CurrencyType::Gem) contexts_.meta->isGems(true);
        MetaEntity& balance =
            *(type == CurrencyType::Gear ? contexts_.meta->gearsEntity() : contexts_.meta->gemsEntity());
        balance.ReplaceLong(amount);
        balance.ReplaceActualLong(amount);
        return balance;
    }

    ShellEntity& ShellOf(const std::string& id) {
        std::vector<Ref<ShellEntity>> shells;
        for (const Ref<ShellEntity>& shell :
             contexts_.shell->GetGroup(Matcher::AllOf({ShellMatcher::Shell()}).NoneOf({ShellMatcher::Destroyed()}))
                 .GetEntities(shells)) {
            if (shell->shell().value.id == id && !shell->hasUiHandler()) return *shell;
        }
        throw std::logic_error("no shell " + id);
    }

    int SavedLevel(const std::string& id) {
        ShellsStorage fresh(*Data::ShellsStorage(), Prefs());
        for (const Shell& shell : fresh.SavedShells())
            if (shell.id == id) return shell.level;
        for (const auto& slot : fresh.SavedSlots())
            if (slot && slot->shell.id == id) return slot->shell.level;
        return 0;
    }

    Ref<UiEntity> OpenPopup(PopupType type) {
        std::vector<Ref<UiEntity>> popups;
        for (const Ref<UiEntity>& popup :
             contexts_.ui->GetGroup(Matcher::AllOf({UiMatcher::Popup()})).GetEntities(popups))
            if (popup->popup().type == type && !popup->isDestroyed()) return popup;
        return {};
    }

    engine::World world_;
    ViewServices game_{contexts_, services_};
};

TEST_F(ShellEconomyTest, ACarsNextLevelIsPaidInGearsAndSavedWhereverTheCarIsKept) {
    EnterWithStoredCar();
    const int price = *Data::ShellsUpgrade()->UpgradePrice(RarityType::Common, 1);
    MetaEntity& gears = Balance(CurrencyType::Gear, price - 1);
    auto& button = world_.CreateNode("Upgrade").AddScript<ShellUpgradeButtonBehaviour>();
    using State = ShellUpgradeButtonBehaviour::ShellState;
    ShellEntity& kept = ShellOf("kept");
    button.CreateListeners(kept, game_);

    EXPECT_EQ(button.GetState(kept), State::Regular) << "one gear short";
    button.UpgradeButton_OnClick();
    EXPECT_EQ(gears.longValue().value, price - 1);
    EXPECT_EQ(kept.level().value, 1);

    gears.ReplaceLong(price);
    EXPECT_EQ(button.GetState(kept), State::Upgrade) << "exactly the price";
    button.UpgradeButton_OnClick();
    EXPECT_EQ(gears.longValue().value, 0);
    EXPECT_EQ(gears.analyticsCurrencySpend().currencySpendActivityType, CurrencySpendActivityType::UpgradeCar);
    EXPECT_EQ(gears.analyticsCurrencySpend().spentAmountValue, price);
    EXPECT_EQ(kept.level().value, 2);
    EXPECT_EQ(SavedLevel("kept"), 2);
    button.DestroyListeners();

    // A slot's car is raised in its slot; at the end of its price list there is nothing more to buy.
    ShellEntity& truck = ShellOf("truck");
    button.CreateListeners(truck, game_);
    gears.ReplaceLong(1'000'000);
    button.UpgradeButton_OnClick();
    EXPECT_EQ(SavedLevel("truck"), 4);
    const std::size_t levels = Data::ShellsUpgrade()->upgradeValues.at(RarityType::Rare).size();
    while (button.GetState(truck) == State::Upgrade) button.UpgradeButton_OnClick();
    EXPECT_EQ(button.GetState(truck), State::MaxLevel);
    EXPECT_EQ(truck.level().value, static_cast<int>(levels) + 1);
    const std::int64_t left = gears.longValue().value;
    button.UpgradeButton_OnClick();
    EXPECT_EQ(gears.longValue().value, left) << "the top level costs nothing more";
    button.DestroyListeners();
    Leave();
}

// The shipped school bus's epic perk raises its built-in cards a level once the bus reaches level 4; the card in its
// deck is not built in and keeps its own level.
TEST_F(ShellEconomyTest, ABuiltInCardsPerkRaisesTheirLevelsOnceTheCarReachesItsUnlockLevel) {
    auto slot = std::make_shared<Slot>();
    slot->shell = Shell{"bus", CarType::SchoolBus, RarityType::Epic, 3, {CardType::Turbo, CardType::Rocket}};
    slot->abilities = {CardType::Mine};
    Storage().SetSavedSlots({slot});
    Enter();
    // The level each card of the selected car plays at: the built-in ones and the deck's.
    auto levels = [&] {
        std::map<CardType, int> shown;
        for (const Ref<CardEntity>& card : Cards(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Level()}))) {
            if (card->hasShellHandler() || card->hasSlotHandler()) shown[card->card().type] = card->level().value;
        }
        return shown;
    };
    using Levels = std::map<CardType, int>;
    // At level 3 the rule gives both built-in cards level 2; the perk waits for level 4.
    EXPECT_EQ(levels(), (Levels{{CardType::Turbo, 2}, {CardType::Rocket, 2}, {CardType::Mine, 1}}));

    MetaEntity& gears = Balance(CurrencyType::Gear, 1'000'000);
    auto& button = world_.CreateNode("Upgrade").AddScript<ShellUpgradeButtonBehaviour>();
    button.CreateListeners(ShellOf("bus"), game_);
    button.UpgradeButton_OnClick();
    Frame();
    // Level 4 gives 3 and 2 by the rule, and the perk one more each.
    EXPECT_EQ(levels(), (Levels{{CardType::Turbo, 4}, {CardType::Rocket, 3}, {CardType::Mine, 1}}));
    EXPECT_LT(gears.longValue().value, 1'000'000);
    button.DestroyListeners();
    Leave();
}

TEST_F(ShellEconomyTest, AStoragePlaceIsBoughtForGemsAndShortGemsOpenTheMiniBankForWhatIsMissing) {
    EnterWithStoredCar();
    ShellEntity& tile = *contexts_.shell->GetGroup(Matcher::AllOf({ShellMatcher::NewShellPrice()})).GetSingleEntity();
    const int price = tile.newShellPrice().price;
    MetaEntity& gems = Balance(CurrencyType::Gem, price - 1);
    auto& button = world_.CreateNode("Place").AddScript<NewShellBehaviour>();
    button.CreateListeners(tile, game_);
    const int capacity = Storage().ShellsCapacity();

    button.BuyNewShellSlot();
    const Ref<UiEntity> bank = OpenPopup(PopupType::MiniBankGems);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->miniBankDifference().value, 1);
    EXPECT_EQ(gems.longValue().value, price - 1);
    EXPECT_EQ(Storage().ShellsCapacity(), capacity);

    gems.ReplaceLong(price);
    button.BuyNewShellSlot();
    EXPECT_EQ(gems.longValue().value, 0);
    EXPECT_EQ(Prefs().GetInt("shells_capacity", 0), capacity + 1);
    EXPECT_EQ(contexts_.shell->emptyShellsEntity()->emptyShellsCount().count, Storage().GetFreeShellsCount());
    button.BuyNewShellSlot();
    EXPECT_EQ(Prefs().GetInt("shells_capacity", 0), capacity + 1) << "a second tap with no gems left buys nothing";
    button.DestroyListeners();
    Leave();
}

TEST_F(ShellEconomyTest, AStoredCarUsedWithEverySlotFilledTakesTheSelectedSlotsPlaceAndItsDeckGoes) {
    EnterWithStoredCar();
    ShellEntity& kept = ShellOf("kept");
    auto& button = world_.CreateNode("Use").AddScript<ShellUseButtonBehaviour>();
    button.CreateListeners(kept, game_);
    SlotEntity& selected = *contexts_.slot->selectedEntity();

    button.UseShell();
    EXPECT_EQ(selected.slot().slot->shell.id, "kept");
    EXPECT_TRUE(selected.slot().slot->abilities.empty()) << "the Mine left with the truck";
    EXPECT_TRUE(selected.isReplaced());
    EXPECT_EQ(kept.shell().value.id, "truck") << "the cell now shows the car that came back";
    ShellsStorage reread(*Data::ShellsStorage(), Prefs());
    EXPECT_EQ(reread.SavedSlots().front()->shell.id, "kept");
    ASSERT_EQ(reread.SavedShells().size(), 1u);
    EXPECT_EQ(reread.SavedShells().front().id, "truck");
    button.DestroyListeners();
    Leave();
}

TEST_F(ShellEconomyTest, TakingAStoredCarApartPaysTheGearsItsPopupShowsAndTheCarLeavesTheGarage) {
    EnterWithStoredCar();
    contexts_.game->ReplaceGameState(GameState::HangarCarsDusting);
    MetaEntity& gears = Balance(CurrencyType::Gear, 5);
    ShellEntity& kept = ShellOf("kept");
    auto& select = world_.CreateNode("Cell").AddScript<ShellSelectButtonBehaviour>();
    select.CreateListeners(kept, game_);
    select.SelectShell();
    const Ref<UiEntity> popup = OpenPopup(PopupType::ShellDust);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->shellHandler().handler.get(), &kept);
    EXPECT_FALSE(kept.isSelected()) << "in the dusting state a tap offers the car, it does not pick it";

    auto& dust = world_.CreateNode("Popup").AddScript<ShellPopupDeleteButtonBehaviour>();
    dust.CreateListeners(*popup, game_);
    const int given = Data::ShellsUpgrade()->GetDustingGears(1, RarityType::Common);
    EXPECT_GE(given, 1);
    dust.DeleteShell();
    EXPECT_EQ(gears.longValue().value, 5 + given);
    EXPECT_EQ(gears.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::Spray);
    EXPECT_TRUE(kept.isDestroyed());
    EXPECT_TRUE(popup->isDestroyed());
    ShellsStorage reread(*Data::ShellsStorage(), Prefs());
    EXPECT_TRUE(reread.SavedShells().empty());
    dust.DeleteShell();
    EXPECT_EQ(gears.longValue().value, 5 + given) << "a second tap pays nothing more";
    select.DestroyListeners();
    Leave();
}

TEST_F(ShellEconomyTest, TheInfoButtonOpensTheCarsPopupWhoseButtonUpgradesThatCar) {
    EnterWithStoredCar();
    MetaEntity& gears = Balance(CurrencyType::Gear, 100);
    ShellEntity& kept = ShellOf("kept");
    auto& info = world_.CreateNode("Cell").AddScript<ShellInfoButtonBehaviour>();
    info.CreateListeners(kept, game_);
    info.ShowInfo();
    const Ref<UiEntity> popup = OpenPopup(PopupType::Shell);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isBlur());

    auto& upgrade = world_.CreateNode("Popup").AddScript<ShellPopupUpgradeButtonBehaviour>();
    upgrade.CreateListeners(*popup, game_);
    EXPECT_EQ(upgrade.GetState(kept), ShellUpgradeButtonBehaviour::ShellState::Upgrade);
    upgrade.UpgradeButton_OnClick();
    EXPECT_EQ(kept.level().value, 2);
    EXPECT_EQ(SavedLevel("kept"), 2);
    EXPECT_EQ(gears.longValue().value, 100 - *Data::ShellsUpgrade()->UpgradePrice(RarityType::Common, 1));
    upgrade.DestroyListeners();
    info.DestroyListeners();
    Leave();
}

// A car's popup shows the car's built-in cards at the levels its level gives them and then each card place: those
// of the car's own slot hold its cards, at the player's levels, and the rest are empty with the level that opens them
// (a car kept in no slot has every place empty). The warning of free places fills the places from the active deck,
// whatever car it shows. Both leave a gap of the placed cards' count after the built-in cards, and a popup that
// closes takes its cards along.
TEST_F(ShellEconomyTest, ACarsPopupsListItsCardsAndPlacesWithTheCardsPutIntoThem) {
    EnterWithStoredCar();
    CardsProgress::GetPrefsStorage(CardType::Mine, Prefs()).SetLevel(4);
    ShellEntity& shown = contexts_.shell->CreateEntity();
    shown.AddShell(MonsterTruck("shown", 3));
    ShellCardsUiSystems shellCards(contexts_, services_);
    shellCards.ActivateReactiveSystems();

    struct Expected {
        CardType type;
        int level;       // -1: a place without a level
        int lockNumber;  // -1: no lock number
        int index;
    };
    const auto open = [&](PopupType type, ShellEntity& shell) {
        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddPopup(type);
        popup.AddShellHandler(Ref<ShellEntity>(shell));
        shellCards.Execute();
        return Ref<UiEntity>(popup);
    };
    const auto cardsOf = [&](const Ref<UiEntity>& popup) {
        std::vector<Ref<CardEntity>> cards;
        for (const Ref<CardEntity>& card : Cards(Matcher::AllOf({CardMatcher::UiHandler()})))
            if (card->uiHandler().handler == popup && !card->isDestroyed()) cards.push_back(card);
        return cards;
    };
    const auto check = [&](const Ref<UiEntity>& popup, const std::vector<Expected>& expected) {
        const std::vector<Ref<CardEntity>> cards = cardsOf(popup);
        ASSERT_EQ(cards.size(), expected.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cards[i]->card().type, expected[i].type);
            EXPECT_EQ(cards[i]->hasLevel() ? cards[i]->level().value : -1, expected[i].level);
            EXPECT_EQ(cards[i]->hasLockNumber() ? cards[i]->lockNumber().value : -1, expected[i].lockNumber);
            EXPECT_EQ(cards[i]->activeInScroll().index, expected[i].index);
            EXPECT_TRUE(cards[i]->isPoolView());
        }
    };

    // The truck's slot holds a Mine, so its places count on from index 3; the Mine shows in its own face.
    const Ref<UiEntity> truck = open(PopupType::Shell, ShellOf("truck"));
    check(truck, {{CardType::Turbo, 2, -1, 0},
                  {CardType::Rocket, 2, -1, 1},
                  {CardType::Mine, 4, -1, 3},
                  {CardType::None, -1, 2, 4},
                  {CardType::None, -1, 4, 5}});
    EXPECT_EQ(cardsOf(truck)[2]->asset().name,
              AssetsPathPopups::Popups().at(PopupType::Shell).elements.at(ScreenElementType::Card));
    const Ref<UiEntity> info = open(PopupType::Shell, shown);
    check(info, {{CardType::Turbo, 2, -1, 0},
                 {CardType::Rocket, 2, -1, 1},
                 {CardType::None, -1, 1, 2},
                 {CardType::None, -1, 2, 3},
                 {CardType::None, -1, 4, 4}});
    const Ref<UiEntity> warning = open(PopupType::ShellEmptySlots, shown);
    check(warning, {{CardType::Turbo, 2, -1, 0},
                    {CardType::Rocket, 2, -1, 1},
                    {CardType::Mine, 4, -1, 3},
                    {CardType::None, -1, 2, 4},
                    {CardType::None, -1, 4, 5}});
    EXPECT_TRUE(cardsOf(open(PopupType::ShellDust, shown)).empty())
        << "only the car's popup and the warning list cards";

    // Closing the car's popup: its entity loses what made it a popup, and the hangar takes its cards away.
    info->RemovePopup();
    info->RemoveShellHandler();
    Frame();
    EXPECT_TRUE(cardsOf(info).empty());
    EXPECT_EQ(cardsOf(warning).size(), 5u);
    shellCards.DeactivateReactiveSystems();
    Leave();
}

// The tabs do not open what is open, and the collection leads back to where it was opened from.
TEST_F(HangarFeaturesTest, ATabAlreadyOpenStaysAndTheCollectionReturnsToWhereItWasOpened) {
    contexts_.game->SetGameState(GameState::HangarCards);
    engine::World world;
    auto& buttons = world.CreateNode("Hangar").AddScript<HangarButtonsBehaviour>();
    ViewServices game{contexts_, services_};
    buttons.CreateListeners(contexts_.ui->CreateEntity(), game);
    GameEntity* state = contexts_.game->gameStateEntity();
    buttons.SetHangarCardsState();
    EXPECT_EQ(contexts_.game->gameStateEntity(), state) << "not replaced";

    buttons.ShowCollection();
    EXPECT_EQ(contexts_.game->gameState().state, GameState::Collection);
    buttons.ExitCollection();
    EXPECT_EQ(contexts_.game->gameState().state, GameState::HangarCards);
    EXPECT_EQ(
        contexts_.ui->GetGroup(Matcher::AllOf({UiMatcher::TargetOpenedScreen()})).GetSingleEntity()->isDestroyed(),
        true);
}

// A damaged or hand-edited save reads as sound values, each named once in an error, stored corrected, and the hangar
// opens on them.
TEST_F(HangarFeaturesTest, DamagedSavedNumbersReadAsSoundOnesAndTheHangarOpensOnThem) {
    testsupport::ExpectedError level("\"level_mine_card\" holds 99");
    testsupport::ExpectedError copies("\"quantity_mine_card\" holds -4");
    testsupport::ExpectedError active("\"active_slot_index\" holds 7");
    testsupport::ExpectedError capacity("\"shells_capacity\" holds -5");
    SeedGarage();
    Prefs().SetInt("level_mine_card", 99);
    Prefs().SetInt("quantity_mine_card", -4);
    Prefs().SetInt("active_slot_index", 7);
    Prefs().SetInt("shells_capacity", -5);
    Enter();

    const int top = Data::Cards()->GetMaxLevel(CardType::Mine);
    EXPECT_EQ(DeckPlaces()[0]->level().value, top);
    EXPECT_EQ(DeckPlaces()[0]->quantity().value, 0);
    EXPECT_EQ(Prefs().GetInt("level_mine_card", 0), top) << "stored corrected";
    EXPECT_EQ(Prefs().GetInt("active_slot_index", -1), 0) << "the last place is empty: the slot with the car";
    EXPECT_EQ(Prefs().GetInt("shells_capacity", -1), 0);
    std::vector<Ref<SlotEntity>> slots;
    contexts_.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Selected()})).GetEntities(slots);
    EXPECT_EQ(slots.size(), 1u);
    Leave();
}

TEST_F(HangarFeaturesTest, AnUnknownCarRarityLevelOrCardInTheSavedListsIsMadeSoundKeepingTheRest) {
    testsupport::ExpectedError car("of the unknown car 99");
    testsupport::ExpectedError rarity("of the unknown rarity 9");
    testsupport::ExpectedError levelOut("at level 0");
    testsupport::ExpectedError card("with the unknown card 200");
    testsupport::ExpectedError deckCard("the unknown card 201 in a slot's deck");
    auto slot = std::make_shared<Slot>();
    slot->shell = MonsterTruck("truck", 6);
    slot->shell.carType = static_cast<CarType>(99);
    slot->abilities = {CardType::Mine, static_cast<CardType>(201)};
    Shell stored = MonsterTruck("stored", 0);
    stored.rarityType = static_cast<RarityType>(9);
    stored.abilities.push_back(static_cast<CardType>(200));
    Storage().SetSavedSlots({slot});
    Storage().SetSavedShells({stored});
    ShellsStorage fresh(*Data::ShellsStorage(), Prefs());

    const Slot& read = *fresh.SavedSlots().front();
    EXPECT_EQ(read.shell.carType, Data::ShellsStorage()->defaultSlot.shell.carType);
    EXPECT_EQ(read.shell.id, "truck");
    EXPECT_EQ(read.shell.level, 6);
    EXPECT_EQ(read.abilities, (std::vector<CardType>{CardType::Mine}));
    const Shell& kept = fresh.SavedShells().front();
    EXPECT_EQ(kept.rarityType, RarityType::Common);
    EXPECT_EQ(kept.level, 1);
    EXPECT_EQ(kept.abilities, (std::vector<CardType>{CardType::Turbo, CardType::Rocket}));
    // What was mended is what the next start reads, without an error.
    ShellsStorage again(*Data::ShellsStorage(), Prefs());
    EXPECT_EQ(again.SavedShells().front().level, 1);
}

TEST_F(HangarFeaturesTest, AnUnreadableSavedListIsKeptAsideUntouched) {
    testsupport::ExpectedError unreadable("it is kept as \"saved_slots_damaged\"");
    const std::string damaged = "{\"$id\":0,\"$rcontent\":[{\"shell\":";
    Prefs().SetString("saved_slots", damaged);
    ShellsStorage fresh(*Data::ShellsStorage(), Prefs());
    EXPECT_EQ(fresh.SavedSlots().size(), 1u) << "a new player's slot";
    EXPECT_EQ(Prefs().GetString("saved_slots_damaged", std::nullopt), damaged);
}

// A list cut short or broken inside one entry keeps every entry that still reads, and is stored so at once.
TEST_F(HangarFeaturesTest, ADamagedSavedListKeepsEveryEntryThatStillReads) {
    testsupport::ExpectedError shells("\"saved_shells\" cannot be read");
    testsupport::ExpectedError slots("\"saved_slots\" cannot be read");
    Storage().SetSavedShells({MonsterTruck("a", 1), MonsterTruck("b", 2), MonsterTruck("c", 3)});
    const std::string whole = Prefs().GetString("saved_shells", std::nullopt).value();
    const std::string cut = whole.substr(0, whole.find("\"c\"") + 6);
    Prefs().SetString("saved_shells", cut);
    // The second slot's shell lacks its level; the third names the first again.
    auto first = std::make_shared<Slot>();
    first->shell = MonsterTruck("one", 4);
    Storage().SetSavedSlots({first, std::make_shared<Slot>(Slot{MonsterTruck("two", 2), {}}), first});
    std::string slotsText = Prefs().GetString("saved_slots", std::nullopt).value();
    const std::size_t level = slotsText.find(",\"level\":2");
    slotsText.erase(level, std::string(",\"level\":2").size());
    Prefs().SetString("saved_slots", slotsText);

    ShellsStorage fresh(*Data::ShellsStorage(), Prefs());
    ASSERT_EQ(fresh.SavedShells().size(), 2u);
    EXPECT_EQ(fresh.SavedShells()[1].id, "b");
    EXPECT_EQ(fresh.SavedShells()[1].level, 2);
    ASSERT_EQ(fresh.SavedSlots().size(), 2u);
    EXPECT_EQ(fresh.SavedSlots()[1], fresh.SavedSlots()[0]) << "the reference still names the first slot";
    EXPECT_EQ(Prefs().GetString("saved_shells_damaged", std::nullopt), cut);
    ShellsStorage again(*Data::ShellsStorage(), Prefs());
    EXPECT_EQ(again.SavedShells().size(), 2u) << "stored as read, so named once";
}

TEST(CardFeatureValueText, ACountComesFirstAndTheValueTakesOneDecimalAtMost) {
    EXPECT_EQ(CardFeatureValueText(3, 12.5f, "m"), "3 x 12.5 m");
    EXPECT_EQ(CardFeatureValueText(0, 10, "s"), "10 s");
    EXPECT_EQ(CardFeatureValueText(0, 2.54f, "s"), "2.5 s");
    EXPECT_EQ(CardFeatureValueText(0, 25, ""), "25");
}

// The collection screen's features on the game's collection controller: what the grids hold and what the new marks
// keep.
class CollectionFeaturesTest : public HangarFeaturesTest {
protected:
    CollectionFeaturesTest() { RegisterChestsDataTypes(engine::Types()); }

    void EnterCollection() {
        controller_ = cache_.GetController(GameState::Collection);
        ASSERT_NE(controller_, nullptr);
        controller_->ActivateReactiveSystems();
        controller_->Initialize();
        Frame();
    }

    std::vector<Ref<UiEntity>> Tabs() {
        std::vector<Ref<UiEntity>> tabs;
        contexts_.ui->GetGroup(Matcher::AllOf({UiMatcher::UiHandler(), UiMatcher::SiblingIndex()})).GetEntities(tabs);
        return tabs;
    }

    std::vector<Ref<CardEntity>> CardCells() {
        return Cards(Matcher::AllOf({CardMatcher::UiHandler()}).NoneOf({CardMatcher::Destroyed()}));
    }

    std::vector<Ref<CarEntity>> CarCells() {
        std::vector<Ref<CarEntity>> cells;
        contexts_.car->GetGroup(Matcher::AllOf({CarMatcher::UiHandler()}).NoneOf({CarMatcher::Destroyed()}))
            .GetEntities(cells);
        return cells;
    }
};

TEST_F(CollectionFeaturesTest, TheCardsTabOpensOnEveryCardFoundOnesFirstAndTheCarsTabOnTheCarsWorthShowing) {
    SeedGarage();
    EnterCollection();

    const auto tabs = Tabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_TRUE(tabs[0]->isActive());
    EXPECT_FALSE(tabs[1]->isActive());
    UiEntity& cardsNode = *tabs[0]->uiHandler().handler;
    UiEntity& carsNode = *tabs[1]->uiHandler().handler;
    EXPECT_EQ(cardsNode.collectionNode().type, CollectionNodeType::Card);
    EXPECT_TRUE(cardsNode.isActive());
    EXPECT_FALSE(carsNode.isActive());

    // Every card has a cell; the new player's four and the Drone given above are found, and come first.
    const auto cards = CardCells();
    ASSERT_EQ(cards.size(), CardsDataExtension::AllCardTypes().size());
    EXPECT_EQ(cardsNode.quantity().maxValue, static_cast<int>(cards.size()));
    const int found = cardsNode.quantity().value;
    EXPECT_GE(found, 1);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        EXPECT_EQ(cards[i]->isActive(), i < found) << "cell " << i;
        EXPECT_EQ(cards[i]->isNew(), i < found) << "a found card is new until seen; one not found has no mark";
    }
    EXPECT_EQ(cards[0]->asset().name, AssetsPathScreens::Screens()
                                          .at(ScreenType::Collection)
                                          .elements.at(ScreenElementType::CollectionCardCollectedCell));

    // The cars: what is owned, then the starter pack's and the subscription's cars, then those of the map's chapters;
    // a car that nothing brings is left out and not counted.
    const auto cars = CarCells();
    EXPECT_EQ(carsNode.quantity().maxValue, static_cast<int>(cars.size()));
    EXPECT_LT(cars.size(), Data::Cars()->AllPlayerCars().size());
    EXPECT_TRUE(cars[0]->isPlayerHas());
    const auto element = [&](const Ref<CarEntity>& car) -> std::optional<ScreenElementType> {
        for (const auto& [type, path] : AssetsPathScreens::Screens().at(ScreenType::Collection).elements) {
            if (path == car->asset().name) return type;
        }
        return std::nullopt;
    };
    std::vector<std::optional<ScreenElementType>> kinds;
    for (const auto& car : cars) kinds.push_back(element(car));
    EXPECT_NE(std::ranges::find(kinds, ScreenElementType::CollectionCarStarterPackCell), kinds.end());
    EXPECT_NE(std::ranges::find(kinds, ScreenElementType::CollectionCarPremiumCell), kinds.end());
    for (const auto& car : cars) {
        if (element(car) == ScreenElementType::CollectionCarLockedCell) {
            EXPECT_TRUE(car->hasLevel()) << "its chapter";
        }
    }
}

// A locked card that no chapter of the map brings has a locked cell without a chapter, which its views take for
// "Locked" with no chapter's ribbon; one that a chapter brings carries its chapter. Every shipped card but those held
// from the start has a chapter, so the content here is the shipped one with the Shock's chapter taken out.
TEST_F(CollectionFeaturesTest, ALockedCardThatNoChapterBringsHasALockedCellAndNoChapter) {
    const std::string mapFile = "Data/Map/MapData.json";
    std::ifstream shipped(testsupport::SourceFolder() / "content" / mapFile);
    std::string map{std::istreambuf_iterator<char>(shipped), {}};
    const std::string shock = "\"Shock\": 2, ";
    ASSERT_NE(map.find(shock), std::string::npos);
    map.erase(map.find(shock), shock.size());
    engine::Resources content{testsupport::SourceFolder() / "content"};
    content.ReplaceFileText(mapFile, map);
    const engine::ScopedInstall<engine::Resources*> installed{&engine::Resources::SetCurrent, &content};
    ASSERT_EQ(Data::Map()->GetCardUnlockChapter(CardType::Shock), -1);
    ASSERT_GE(Data::Map()->GetCardUnlockChapter(CardType::Spikes), 0);
    SeedGarage();
    EnterCollection();

    const auto cell = [&](CardType type) {
        for (const Ref<CardEntity>& card : CardCells()) {
            if (card->card().type == type) return card;
        }
        throw std::logic_error("no cell for the card");
    };
    const auto locked = AssetsPathScreens::Screens()
                            .at(ScreenType::Collection)
                            .elements.at(ScreenElementType::CollectionCardLockedCell);
    for (const CardType type : {CardType::Shock, CardType::Spikes}) {
        const Ref<CardEntity> card = cell(type);
        EXPECT_FALSE(card->isPlayerHas()) << static_cast<int>(type);
        EXPECT_EQ(card->asset().name, locked) << static_cast<int>(type);
    }
    EXPECT_FALSE(cell(CardType::Shock)->hasLevel()) << "no chapter to name";
    EXPECT_EQ(cell(CardType::Spikes)->level().value, 3);
}

TEST_F(CollectionFeaturesTest, LeavingATabCountsItsItemsSeenAndLeavingTheScreenTheOpenTabsButNotTheOthers) {
    SeedGarage();
    EnterCollection();
    const auto tabs = Tabs();
    const CardType firstCard = CardCells().front()->card().type;
    const CarType firstCar = CarCells().front()->carType().value;
    ASSERT_TRUE(CardsProgress::GetPrefsStorage(firstCard, Prefs()).IsNewInCollection());

    // To the cars: the marks of the cards that chests may give go (their cells store that they were seen).
    tabs[1]->isActive(true);
    Frame();
    EXPECT_FALSE(tabs[0]->isActive());
    EXPECT_FALSE(tabs[0]->uiHandler().handler->isActive());
    EXPECT_TRUE(tabs[1]->uiHandler().handler->isActive());
    for (const auto& card : CardCells()) EXPECT_FALSE(card->isPlayerHas() && card->isNew());
    EXPECT_TRUE(std::ranges::all_of(CarCells(), [](const auto& car) { return !car->isPlayerHas() || car->isNew(); }));
    Leave();
    Frame();

    // Leaving from the cars tab stores the cars as seen too; the next visit shows no marks.
    EXPECT_FALSE(CarsProgress::GetPrefsStorage(firstCar, Prefs()).IsNewInCollection());
    EXPECT_TRUE(CardCells().empty()) << "the cells go with the screen";
    EnterCollection();
    for (const auto& car : CarCells()) EXPECT_FALSE(car->isNew());
}

TEST_F(CollectionFeaturesTest, LeavingWithoutOpeningTheCarsTabKeepsTheCarsMarks) {
    SeedGarage();
    EnterCollection();
    const CardType firstCard = CardCells().front()->card().type;
    const CarType firstCar = CarCells().front()->carType().value;
    Leave();
    EXPECT_FALSE(CardsProgress::GetPrefsStorage(firstCard, Prefs()).IsNewInCollection());
    EXPECT_TRUE(CarsProgress::GetPrefsStorage(firstCar, Prefs()).IsNewInCollection());
}

}  // namespace
}  // namespace game
