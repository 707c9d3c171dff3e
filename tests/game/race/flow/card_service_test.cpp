/*
 * Checks when a card may be played, what a successful play leaves behind and that a refused one
 * leaves nothing. Tests build cars and cards straight in the entity contexts, then call CanUseCard
 * for the bare decision or TryUseCard for the decision and its effects. Those effects are spread
 * over three contexts: the card gets its cooldown, the car its energy consumption, and the ability
 * context a preparation entity. All tests share one fixture, whose player car starts with 5 energy
 * in a running game, and the rules come from the shipped content except where a test swaps it.
 */
#include "game/race/flow/card_service.h"
#include "engine/types/type_registry.h"
#include "game/core/views/engine_view_service.h"
#include "game/tutorial/tutorial_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/camera_view.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/other/camera_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/race/camera/camera_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/game_state_extension.h"
#include "game/types/tutorial_step_parameters.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/race_cameras.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class CardServiceTest : public testsupport::ShippedContentTest {
protected:
    // The members, the player car among them, are already built when this body runs, so the car
    // gets its player mark here and not in RaceCar. The content types have to be registered before
    // a test reads any data table through Data.
    CardServiceTest() {
        testsupport::RegisterRaceContentTypes();
        RegisterTutorialDataTypes(engine::Types());
        contexts_.game->SetGameState(GameState::Game);
        player_.isPlayer(true);
    }

    // Builds a rival as readily as the player: nothing here marks whose car it is or gives it a
    // group. The car data and slot are null, so a test that needs either has to build its car
    // another way.
    CarEntity& RaceCar(float energy) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddRelativePosition({0, 0, 0});
        car.AddBodyRotationRoot({});
        car.AddCarEnergy(energy);
        return car;
    }
    // The energy argument is the card's cost, whereas in RaceCar it is what the car has to spend.
    // The maximum cooldown of 6 and the level of 2 are fixed so that tests can look for exactly
    // these values after a play.
    CardEntity& Card(CarEntity& car, CardType type, float energy) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(type);
        card.AddHandler(Ref<CarEntity>(car));
        card.AddEnergy(energy);
        card.AddCardCooldownMax(6);
        card.AddLevel(2);
        return card;
    }
    // The consumption component is absent until a card has been paid for, so absence reads as 0.
    float Consumption(const CarEntity& car) const {
        return car.hasEnergyConsumption() ? car.energyConsumption().amount : 0.0f;
    }
    // Counts everything in the ability context, so a silence entity would be counted too. Tests
    // that rely on this number make no other ability entities.
    std::size_t Preparations() const { return contexts_.ability->entityCount(); }
    // Needs at least one ability entity, because front() on an empty vector is undefined. Callers
    // assert a count of one first, which also makes "first" unambiguous.
    const AbilityEntity& FirstPreparation() {
        std::vector<Ref<AbilityEntity>> buffer;
        return *contexts_.ability->GetEntities(buffer).front();
    }

    // Declaration order matters: the service and the player car are both built from the contexts,
    // so the contexts come first.
    Contexts contexts_;
    CardService service_{contexts_};
    CarEntity& player_ = RaceCar(5);
};

TEST_F(CardServiceTest, APlayedCardStartsItsCooldownChargesItsCarAndPreparesItsAbility) {
    // A second car has to exist, or the rocket would be refused for want of a target.
    RaceCar(5);
    CardEntity& rocket = Card(player_, CardType::Rocket, 3);
    ASSERT_TRUE(service_.TryUseCard(rocket));
    // The cooldown starts at the card's own maximum, the 6 set in Card.
    EXPECT_FLOAT_EQ(rocket.cardCooldown().time, 6);
    EXPECT_FLOAT_EQ(Consumption(player_), 3);
    EXPECT_TRUE(player_.isReplaced());
    ASSERT_EQ(Preparations(), 1u);
    const AbilityEntity& preparation = FirstPreparation();
    EXPECT_EQ(preparation.abilityPreparation().card, CardType::Rocket);
    EXPECT_EQ(preparation.emitter().type, Data::Cards()->GetCardData(CardType::Rocket)->emitterType);
    EXPECT_EQ(preparation.level().value, 2);
    EXPECT_EQ(preparation.handler().value.get(), &player_);
    // The wait before the ability fires comes from the card's in-race settings, so the expected
    // value is read from the same table and survives a change of content.
    EXPECT_FLOAT_EQ(preparation.timeRemaining().value, Data::Cards()->GetInGameData(CardType::Rocket)->delay);
    EXPECT_FALSE(service_.TryUseCard(rocket)) << "the cooldown refuses a second use in the same step";
}

// A card whose in-race settings the content leaves out is named as broken content and still played, at once and paid
// once, as the content check reads such a card.
TEST_F(CardServiceTest, ACardWithoutInRaceSettingsIsPlayedWithoutDelay) {
    // Works on a private copy of the content, so that one file can be taken away without touching
    // the source folder.
    testsupport::TemporaryFolder content;
    const std::filesystem::path shipped = testsupport::SourceFolder() / "content";
    std::filesystem::copy_file(shipped / "Data.json", content.path() / "Data.json");
    // The copy below creates its own target folder but not that folder's parent, so the parent is
    // made first.
    std::filesystem::create_directories(content.path() / "Data");
    // Without the recursive option only the files directly in the folder would be copied, and
    // CustomSetup, which holds the file removed next, would be left out.
    std::filesystem::copy(shipped / "Data/Cards", content.path() / "Data/Cards",
                          std::filesystem::copy_options::recursive);
    // remove() returns false when there was nothing to delete, so a renamed settings file stops
    // the test here instead of letting it run on complete content.
    ASSERT_TRUE(std::filesystem::remove(content.path() / "Data/Cards/CustomSetup/rocket_card_in_game.json"));
    engine::Resources resources(content.path());
    // Declared after the resources it installs, so it is destroyed before them.
    const engine::ScopedInstall<engine::Resources*> installed(&engine::Resources::SetCurrent, &resources);
    const testsupport::ExpectedError named("no resource at \"Data/Cards/CustomSetup/rocket_card_in_game\"");
    // Confirms the starting point: the settings really read as null, so the zero delay at the end
    // comes from the missing file and not from a zero in the content.
    ASSERT_EQ(Data::Cards()->GetInGameData(CardType::Rocket), nullptr);

    RaceCar(5);
    CardEntity& rocket = Card(player_, CardType::Rocket, 3);
    ASSERT_TRUE(service_.TryUseCard(rocket));
    EXPECT_FLOAT_EQ(Consumption(player_), 3);
    ASSERT_EQ(Preparations(), 1u);
    EXPECT_FLOAT_EQ(FirstPreparation().timeRemaining().value, 0);
}

// The energy and state rules: each row sets one condition and says whether the card may be played.
TEST_F(CardServiceTest, EnergyStateAndSilenceDecideWhetherACardMayBePlayed) {
    struct Case {
        const char* what;
        float carEnergy;
        GameState state;
        bool silenced;
        bool allowed;
    };
    // The cost is 3 in each row. The first two rows sit on either side of the limit: 3.0 pays for
    // it exactly, 2.99 does not. The remaining rows have energy to spare, so only the state or the
    // silence can refuse them.
    const Case cases[] = {
        {"energy equal to the cost", 3.0f, GameState::Game, false, true},
        {"a little less energy", 2.99f, GameState::Game, false, false},
        {"after the player's finish", 5.0f, GameState::Result, false, true},
        {"during the countdown", 5.0f, GameState::Start, false, false},
        {"a silenced car", 5.0f, GameState::Game, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        CarEntity& car = RaceCar(row.carEnergy);
        // A shield is used because it needs no target, so the cars left over from earlier rows
        // cannot affect the answer.
        CardEntity& shield = Card(car, CardType::Shield, 3);
        contexts_.game->ReplaceGameState(row.state);
        // The entity is made for each row and only its flag differs, so an ability entity that
        // merely belongs to the car is shown not to silence it.
        AbilityEntity& silence = contexts_.ability->CreateEntity();
        silence.AddHandler(Ref<CarEntity>(car));
        silence.isSilence(row.silenced);
        EXPECT_EQ(service_.CanUseCard(shield), row.allowed);
        silence.isDestroyed(true);
        // With the silence gone only energy and state count. The last row turns from refused to
        // allowed, since 5 >= 3 in a running game, while the other rows keep their first answer.
        EXPECT_EQ(service_.CanUseCard(shield), row.carEnergy >= 3 && GameStateExtension::IsGameActive(row.state))
            << "a destroyed silence holds nothing back";
    }
}

TEST_F(CardServiceTest, AnAttackNeedsACarToAimAtAndARefusalChangesNothing) {
    CardEntity& rocket = Card(player_, CardType::Rocket, 1);
    CardEntity& shield = Card(player_, CardType::Shield, 1);
    // Three cars are present and each is ruled out as a target for its own reason: the first
    // shares the player's group, the second is leaving, and the third is arriving but still
    // culled.
    CarEntity& ally = RaceCar(5);
    ally.AddGroup(GroupComponent::Type::Allies);
    player_.AddGroup(GroupComponent::Type::Allies);
    CarEntity& leaving = RaceCar(5);
    leaving.isDisappearing(true);
    CarEntity& arrivingOffScreen = RaceCar(5);
    arrivingOffScreen.isAppearing(true);
    arrivingOffScreen.isCulled(true);

    EXPECT_FALSE(service_.TryUseCard(rocket));
    // A refusal has to come before any effect. A cooldown or a charge left behind here would cost
    // the player a card that never fired.
    EXPECT_FALSE(rocket.hasCardCooldown());
    EXPECT_FALSE(player_.hasEnergyConsumption());
    EXPECT_EQ(Preparations(), 0u);
    EXPECT_TRUE(service_.TryUseCard(shield)) << "a shield needs no one to aim at";

    // Only the culled flag changes, so the same rocket now being accepted shows that arriving
    // alone does not protect a car. The shield took 1 of 5 energy, which leaves enough for the
    // rocket's 1.
    arrivingOffScreen.isCulled(false);
    EXPECT_TRUE(service_.TryUseCard(rocket)) << "an arriving car on screen can be aimed at";
}

// In a boss race the boss aims only from where a 4:3 window shows it. With the shipped camera (a 50 degree lens, 18 m
// from the road at the farthest) that window's picture is some 22.4 m wide, narrower than the least field the camera
// frames (24 m), so it stands at its farthest and shows 22.4 m from the rules' picture's edge on the player's side:
// a boss ahead of the player fires up to that far from the left edge, and holds fire past it; any other car fires.
TEST_F(CardServiceTest, ABossFiresOnlyFromWhereANarrowWindowAtItsFarthestShowsIt) {
    RegisterOtherDataTypes(engine::Types());
    const CameraData& shipped = *Data::Camera();
    // The 22.4 used below holds only for this distance: 2 * 18 * tan(25 degrees) is about 16.8 m
    // of height, and 4/3 of that is about 22.4 m of width. Stopping here makes a changed camera
    // show up as such and not as a wrong firing rule.
    ASSERT_EQ(shipped.distanceToRoad.y, 18);
    EXPECT_LT(22.4f, shipped.wholeSceneMoveInfo.minMetersWidth) << "a 4:3 window never holds the whole field";
    testsupport::RaceCameras cameras(contexts_, shipped.distanceToRoad.y, 50);
    const engine::CameraView& lens = cameras.rulesView;
    contexts_.motion->SetCarsMotionWorld(0).AddPosition({0, 0, 0});
    // The picture is centred on x = 0, so its left edge lies half its width to the negative side.
    // The positions below are all measured from this edge.
    const float left = -CameraService::GetSizePlaneByZDepth(lens, shipped.distanceToRoad.y).x / 2;
    contexts_.game->CreateEntity().isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Boss);
    // Puts the player 2 m in from the left edge, so the boss at either of its positions is ahead
    // of the player.
    player_.AddPosition({left + 2, 0, 0});
    CarEntity& boss = RaceCar(5);
    CardEntity& rocket = Card(boss, CardType::Rocket, 1);
    // The two boss positions, 22.2 and 22.6, lie 0.2 m to either side of the 22.4 m limit, which
    // leaves room for rounding.
    boss.AddPosition({left + 22.2f, 0, 0});
    EXPECT_TRUE(service_.TryUseCard(rocket)) << "just inside the narrow window's picture";
    // The first rocket is now cooling down, so a fresh card is needed for the refusal to come from
    // the position.
    CardEntity& second = Card(boss, CardType::Rocket, 1);
    boss.ReplacePosition({left + 22.6f, 0, 0});
    EXPECT_FALSE(service_.TryUseCard(second)) << "just past it";
    // Card, car and position stay as they were when refused, and only the mode changes, so the
    // refusal belonged to the boss race.
    contexts_.game->activeRaceEntity()->ReplaceGameMode(GameMode::Online);
    EXPECT_TRUE(service_.TryUseCard(second)) << "outside a boss race";
}

// Two cards of one car in the same step are both paid, and the second is refused when the first has taken the
// energy it needs.
TEST_F(CardServiceTest, TwoCardsInOneStepAreBothPaid) {
    CardEntity& shield = Card(player_, CardType::Shield, 2);
    CardEntity& boost = Card(player_, CardType::Shield, 2);
    CardEntity& third = Card(player_, CardType::Shield, 2);
    ASSERT_TRUE(service_.TryUseCard(shield));
    ASSERT_TRUE(service_.TryUseCard(boost));
    // The second payment has to add to the first, 2 + 2 = 4. Overwriting it would leave 2 and let
    // the third card through.
    EXPECT_FLOAT_EQ(Consumption(player_), 4);
    EXPECT_FALSE(service_.TryUseCard(third)) << "one energy is left of five";
}

TEST_F(CardServiceTest, TheTutorialHoldsBackThePlayersCardsButNoBots) {
    CardEntity& rocket = Card(player_, CardType::Rocket, 1);
    CardEntity& shield = Card(player_, CardType::Shield, 1);
    CarEntity& bot = RaceCar(5);
    CardEntity& botShield = Card(bot, CardType::Shield, 1);

    TutorialStepInfo step;
    // A step that is not about cards refuses the player's cards altogether, while the bot's
    // identical shield stays playable.
    step.type = TutorialStepType::Announcer;
    contexts_.game->SetTutorial(TutorialType::AbilityTake, step);
    EXPECT_FALSE(service_.CanUseCard(shield));
    EXPECT_TRUE(service_.CanUseCard(botShield));

    auto rocketOnly = std::make_shared<TutorialUseCardStepParameter>();
    rocketOnly->cardType = CardType::Rocket;
    step.type = TutorialStepType::UseCard;
    // The card step carries the one type it allows, so the rocket passes and the shield is still
    // refused.
    step.parameter = rocketOnly;
    contexts_.game->ReplaceTutorial(TutorialType::AbilityTake, step);
    EXPECT_TRUE(service_.CanUseCard(rocket));
    EXPECT_FALSE(service_.CanUseCard(shield));

    // An empty step holds nothing back although a tutorial is still set, so it is the step and not
    // the tutorial's presence that decides.
    step.type = TutorialStepType::EmptyStep;
    step.parameter = nullptr;
    contexts_.game->ReplaceTutorial(TutorialType::AbilityTake, step);
    EXPECT_TRUE(service_.CanUseCard(shield));
}

// The player's own use in the tutorial's card step moves the tutorial on; a race's tutorial that its race leaves
// unfinished ends with it, so that the next race's cards are free, while a garage tutorial is not the race's to end.
TEST_F(CardServiceTest, ThePlayersUseMovesTheRacesTutorialOnAndTheTutorialEndsWithItsRace) {
    EngineViewService views(contexts_);
    TutorialService tutorial(contexts_, prefs_, views);
    RaceCar(5);  // the rocket's target
    CardEntity& rocket = Card(player_, CardType::Rocket, 1);
    const auto& steps = Data::Tutorial()->GetStepsInfo(TutorialType::RaceFirst);
    // Looks the card step up by its type, so the test does not depend on where the content places
    // it among the steps.
    const auto useCard = std::ranges::find(steps, TutorialStepType::UseCard, &TutorialData::StepInfo::type);
    // Without this check a missing step would turn end() into an index one past the last step.
    ASSERT_NE(useCard, steps.end());
    ASSERT_NE(tutorial.RunTutorial(TutorialType::RaceFirst, static_cast<int>(useCard - steps.begin())), nullptr);
    // Goes through the player's entry point, which takes the tutorial service as well. TryUseCard
    // has no such argument.
    ASSERT_TRUE(service_.TryUsePlayerCard(rocket, &tutorial));
    EXPECT_EQ(contexts_.game->tutorial().step.type, TutorialStepType::EmptyStep) << "the card step is passed";

    tutorial.StopRaceTutorial();
    EXPECT_FALSE(contexts_.game->hasTutorial());
    EXPECT_TRUE(service_.CanUseCard(Card(player_, CardType::Shield, 1)));

    // The second half starts a different tutorial from a garage state and makes the same stop
    // call, which must leave this one alone.
    contexts_.game->ReplaceGameState(GameState::HangarMain);
    ASSERT_NE(tutorial.RunTutorial(TutorialType::AbilityTake, 0), nullptr);
    tutorial.StopRaceTutorial();
    EXPECT_TRUE(contexts_.game->hasTutorial());
}

}  // namespace
}  // namespace game
