/*
 * Runs the bots' systems together, from giving a car its bot to the rest after a played card. The
 * create system builds the bot from the preset provider on the active race; after that Step runs
 * one frame, in which a decision becomes an action entity, waits out its delay, is played through
 * the card service and leaves the car resting. The tests follow this by counting action entities
 * and looking at the cooldowns on the car and its card. Dropping the decisions of a lost bot and
 * auto battle have systems of their own, which their tests build and run apart from Step.
 */
#include "game/race/bots/bot_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/auto_battle_data.h"
#include "game/data/other/other_data_types.h"
#include "game/model/bot.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/game.h"
#include "game/model/scenario.h"
#include "game/model/ui.h"
#include "game/race/bots/destroy_bot_system.h"
#include "game/race/flow/card_service.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"
#include "tests/game/race/bots/bot_service_fixture.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The bots' systems in a race of two cars, a bot with a turbo and the player, over the shipped cards that the card
// service reads.
class BotSystemsTest : public testsupport::BotServiceFixture {
protected:
    BotSystemsTest() {
        game::RegisterViewPaths();
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        carData_.Energy.max = 10;
        // Both ranges have equal ends, so whatever is drawn the reaction takes 0.5 s and the rest
        // 2 s, and the tests can count on exact times.
        preset_.generalData = {{0.5f, 0.5f}, {2, 2}, 0};
        BotBehaviourData& turbo = preset_.behaviours.emplace_back();
        turbo.abilityType = CardType::Turbo;
        turbo.baseWeight = 5;
        GameEntity& race = contexts_.game->CreateEntity();
        race.isActiveRace(true);
        race.AddBotPresetProvider(std::make_shared<CyclicObjectProvider<BotPreset>>(preset_));
        contexts_.game->SetGameState(GameState::Game);
    }

    // The car can afford its turbo from the start, with 5 energy against a cost of 1. A second
    // call overwrites turbo_, so a test that needs the first car's card has to keep it beforehand.
    CarEntity& MakeCar(bool player) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.isPlayer(player);
        car.AddCarEnergy(5);
        car.AddPosition({player ? 10.0f : 0.0f, 0, 0});
        car.AddRelativePosition(car.position().value);
        car.AddCarHealth(100, 100);
        car.AddCar(CarType::MonsterTruck, &carData_, std::make_shared<Slot>());
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(CardType::Turbo);
        card.AddHandler(car);
        card.AddEnergy(1);
        card.AddCardCooldownMax(3);
        card.AddLevel(1);
        turbo_ = &card;
        return car;
    }

    // Counts the waiting decisions of all cars together, not those of one.
    std::size_t Actions() { return BotContextExtension::GetActionsWithHandler(*contexts_.bot).count(); }

    // The order matters to the times the tests expect. A decision made by solve_ already loses
    // this step's time in execute_, and a rest begun by execute_ already loses it in cooldown_.
    // The delta is set first because both read it.
    void Step(float seconds) {
        stepTime_.delta = seconds;
        solve_.Execute();
        execute_.Execute();
        cooldown_.Execute();
        cooldown_.Cleanup();
    }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    // Declared after resources_ and so destroyed before it, which ends the install while the
    // resources still exist.
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    CarData carData_;
    BotPreset preset_;
    CardEntity* turbo_ = nullptr;  // the card of the car made last
    testsupport::StepTime stepTime_;
    Services services_;
    GameService gameService_{contexts_, prefs_};
    CardService cardService_{contexts_};
    BotBehaviourCreateSystem create_{contexts_, services_, gameService_};
    BotBehaviourSolveSystem solve_{contexts_, service_};
    BotBehaviourExecuteSystem execute_{contexts_, stepTime_, cardService_, random_};
    BotReduceCooldownSystem cooldown_{contexts_, stepTime_};
};

TEST_F(BotSystemsTest, ABotDecidesWaitsPlaysItsCardAndRests) {
    CarEntity& bot = MakeCar(false);
    CardEntity& botTurbo = *turbo_;
    CarEntity& player = MakeCar(true);
    create_.Execute();
    ASSERT_TRUE(bot.hasBot());
    EXPECT_EQ(bot.bot().behaviours->size(), 1u);
    EXPECT_FALSE(player.hasBot()) << "the player drives unless auto battle is on";

    // The decision is made and aged in one step, which leaves 0.5 - 0.25 = 0.25 s to wait.
    Step(0.25f);
    ASSERT_EQ(Actions(), 1u) << "one decision, waiting its reaction time";
    EXPECT_FALSE(bot.hasBotCooldown());
    // The bot does not decide again while a decision waits, so nothing is left once this one is
    // played. The rest of 2 s starts here and is down to 1.75 s by the end of the step.
    Step(0.25f);
    EXPECT_EQ(Actions(), 0u) << "played once the half second is over";
    ASSERT_TRUE(bot.hasBotCooldown());
    EXPECT_FLOAT_EQ(bot.botCooldown().value, 2 - 0.25f) << "the rest runs from the step it starts";
    EXPECT_TRUE(botTurbo.hasCardCooldown()) << "the card was played through the card service";
    EXPECT_FALSE(turbo_->hasCardCooldown()) << "the player's card";
    Step(1.75f);
    EXPECT_FALSE(bot.hasBotCooldown()) << "rested";
}

TEST_F(BotSystemsTest, NoBotDecidesOutsideTheRaceOrWhileATimelineRuns) {
    MakeCar(false);
    create_.Execute();
    contexts_.game->ReplaceGameState(GameState::Start);
    Step(0.1f);
    EXPECT_EQ(Actions(), 0u) << "during the countdown";
    contexts_.game->ReplaceGameState(GameState::Result);
    Step(0.1f);
    EXPECT_EQ(Actions(), 1u) << "bots race on after the player's finish";

    // A scenario entity merely existing keeps bots from deciding. The waiting action is still
    // aged, from 0.4 s to 0.3 s in the next step, and is played in the one after.
    ScenarioEntity& timeline = contexts_.scenario->CreateEntity();
    Step(0.1f);
    EXPECT_EQ(Actions(), 1u) << "a decision made before the timeline still counts down";
    Step(0.5f);
    EXPECT_EQ(Actions(), 0u) << "and is played";
    timeline.Destroy();
}

TEST_F(BotSystemsTest, ARefusedCardIsDroppedWithoutRestAndABotLostDropsItsDecision) {
    CarEntity& bot = MakeCar(false);
    create_.Execute();
    Step(0.1f);
    ASSERT_EQ(Actions(), 1u);
    // Below the cost of 1, so the card service refuses the card when the delay runs out.
    bot.ReplaceCarEnergy(0.5f);  // the card's energy went elsewhere meanwhile
    Step(0.5f);
    EXPECT_EQ(Actions(), 0u);
    EXPECT_FALSE(bot.hasBotCooldown()) << "a failed use brings no rest";

    BotBehaviourActionsDestroySystem dropActions(contexts_);
    bot.ReplaceCarEnergy(5);
    // With no rest to wait for, the bot decides again as soon as it has the energy.
    Step(0.1f);
    ASSERT_EQ(Actions(), 1u);
    bot.RemoveBot();
    // Step does not run this system, so it is executed by hand once the bot is gone.
    dropActions.Execute();
    EXPECT_EQ(Actions(), 0u) << "a car that loses its bot drops its decision";
}

TEST_F(BotSystemsTest, APresetNamingNoCardSendsTheGameBackToTheGarage) {
    preset_.behaviours.front().abilityType = CardType::None;
    // The provider set up by the constructor was made while the preset still named the turbo, so
    // the race gets a new one.
    contexts_.game->activeRaceEntity()->ReplaceBotPresetProvider(
        std::make_shared<CyclicObjectProvider<BotPreset>>(preset_));
    CarEntity& bot = MakeCar(false);
    {
        testsupport::ExpectedError error("Not supported ability type None");
        create_.Execute();
    }
    EXPECT_FALSE(bot.hasBot());
    // Other popups may be open too, so one of the right type among them is enough.
    bool switching = false;
    contexts_.ui->GetGroup(engine::ecs::Matcher::AllOf({UiMatcher::Popup()})).ForEach([&](UiEntity& popup) {
        switching = switching || popup.popup().type == PopupType::SwitchPlane;
    });
    EXPECT_TRUE(switching) << "the curtain back to the garage";
}

// Auto battle hands the player's car to the bot logic while it is on and takes it back when it goes off; it waits for
// the player's car and leaves a destroyed one alone.
TEST_F(BotSystemsTest, AutoBattleDrivesThePlayersCarWhileItIsOn) {
    AutoBattleCarPlayerSystem autoBattle{contexts_, services_, gameService_};
    // Comes before the first change of the flag, so that the system is listening when it turns.
    autoBattle.ActivateReactiveSystems();
    const auto turn = [&](bool on) {
        contexts_.game->isAutoBattle(on);
        autoBattle.Execute();
    };
    turn(true);
    CarEntity& player = MakeCar(true);
    EXPECT_FALSE(player.hasBot()) << "set before the car came, it is the car's creation that gives the bot";
    // The flag is already on, so it has to go off and on again for the system to see a change with
    // the car present.
    turn(false);
    turn(true);
    ASSERT_TRUE(player.hasBot());
    const AutoBattleData& data = *Data::AutoBattle();
    // The same address shows that the bot runs on the auto battle preset of the shipped data and
    // not on the race's preset_.
    EXPECT_EQ(player.bot().generalData, &data.botPreset->generalData);
    EXPECT_EQ(player.bot().behaviours->size(), data.botPreset->behaviours.size());
    turn(false);
    EXPECT_FALSE(player.hasBot());
    player.isDestroyed(true);
    turn(true);
    EXPECT_FALSE(player.hasBot()) << "a destroyed car is left alone";
}

}  // namespace
}  // namespace game
