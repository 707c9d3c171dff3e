/*
 * Pins down the rules for components written through the game context and through its entities. A
 * unique component has one holder: the context refuses a second set, replaces on the same entity
 * and destroys that entity on removal, while adding through an entity makes no such check. Other
 * cases cover shared flag components, what a collector notices, and the references that components
 * hold. The fixture gives each test its own Contexts, so entity counts start at zero.
 */
#include "game/model/game.h"

#include <gtest/gtest.h>

#include "engine/ecs/error.h"
#include "game/model/contexts.h"
#include "game/types/game_state.h"
#include "game/types/location_type.h"

namespace game {
namespace {

class GameContextTest : public ::testing::Test {
protected:
    Contexts contexts;
    GameContext& game = *contexts.game;
};

TEST_F(GameContextTest, ASecondSetOfAUniqueComponentFailsWithItsTextsAndChangesNothing) {
    auto& first = game.SetGameState(GameState::HangarMain);
    try {
        game.SetGameState(GameState::Game);
        FAIL() << "the second set went through";
    } catch (const engine::ecs::EntityError& error) {
        EXPECT_EQ(error.message(), "Could not set GameState!\nGame already has an entity with GameStateComponent!");
        EXPECT_EQ(error.hint(),
                  "You should check if the context already has a gameStateEntity before setting it or use "
                  "context.ReplaceGameState().");
    }
    // The refused set must leave the first entity and its value alone, and the count of 1 shows
    // that no half-made second entity stays behind.
    EXPECT_EQ(game.gameStateEntity(), &first);
    EXPECT_EQ(game.gameState().state, GameState::HangarMain);
    EXPECT_EQ(game.entityCount(), 1u);

    game.SetTimeToStartGame(4);
    EXPECT_THROW(game.SetTimeToStartGame(3), engine::ecs::EntityError);
}

TEST_F(GameContextTest, ReplaceOnTheContextCreatesTheEntityOnceAndThenReplacesOnIt) {
    EXPECT_FALSE(game.hasGameState());
    game.ReplaceGameState(GameState::HangarMain);
    GameEntity* entity = game.gameStateEntity();
    ASSERT_NE(entity, nullptr);
    game.ReplaceGameState(GameState::Map);
    // The second replace must reuse the entity, so a pointer taken after the first one stays good
    // and only the state changes.
    EXPECT_EQ(game.gameStateEntity(), entity);
    EXPECT_EQ(entity->gameState().state, GameState::Map);
}

TEST_F(GameContextTest, RemovingAUniqueComponentOnTheContextDestroysItsWholeEntity) {
    auto& streak = game.SetKillstreak(2);
    streak.AddTimeRemaining(3.0f);
    // Keeps the entity object valid for the checks below, after the context has destroyed it.
    Ref<GameEntity> held(streak);
    game.RemoveKillstreak();
    EXPECT_FALSE(game.hasKillstreak());
    EXPECT_FALSE(held->hasTimeRemaining());
    EXPECT_FALSE(held->entityEnabled());
}

TEST_F(GameContextTest, AUniqueFlagOnTheContextActsOnlyOnChange) {
    // Clearing a flag that nobody holds must not create an entity just to clear it on.
    game.isActiveRace(false);
    EXPECT_EQ(game.entityCount(), 0u);
    game.isActiveRace(true);
    game.isActiveRace(true);
    EXPECT_EQ(game.entityCount(), 1u);
    Ref<GameEntity> race(game.activeRaceEntity());
    race->AddLocation(LocationType::Canyon);
    EXPECT_EQ(game.locationEntity(), race.get()) << "the race's unique location makes it the location entity";
    game.isActiveRace(false);
    EXPECT_FALSE(race->hasLocation());
    EXPECT_EQ(game.entityCount(), 0u);
}

TEST_F(GameContextTest, ASecondHolderAddedThroughTheEntityBreaksTheContextAccessors) {
    // Adding through an entity skips the uniqueness check, so both adds succeed and the error
    // appears only when the context is asked for the single holder.
    game.CreateEntity().AddLocation(LocationType::Suburb);
    game.CreateEntity().AddLocation(LocationType::China);
    EXPECT_THROW(game.locationEntity(), engine::ecs::EntityError);
    EXPECT_THROW(game.hasLocation(), engine::ecs::EntityError);
}

TEST_F(GameContextTest, FlagsShareOneInstanceAndSettingTheCurrentValueDoesNothing) {
    auto& a = game.CreateEntity();
    auto& b = game.CreateEntity();
    a.isDestroyed(true);
    b.isDestroyed(true);
    EXPECT_EQ(&a.GetComponent(GameComponentsLookup::Destroyed), &GameEntity::destroyedComponent());
    EXPECT_EQ(&b.GetComponent(GameComponentsLookup::Destroyed), &GameEntity::destroyedComponent());

    // Made after both flags were set, so it starts empty. Setting true again and clearing a flag
    // that was never set add nothing; the real change to a makes the count 1.
    auto collector = game.CreateCollector({GameMatcher::Destroyed().AddedOrRemoved()});
    a.isDestroyed(true);
    game.CreateEntity().isDestroyed(false);
    EXPECT_EQ(collector->count(), 0u);
    a.isDestroyed(false);
    EXPECT_EQ(collector->count(), 1u);
}

TEST_F(GameContextTest, AWriteThroughAGetterRaisesNothing) {
    auto& countdown = game.SetTimeToStartGame(4);
    auto collector = game.CreateCollector({GameMatcher::TimeToStartGame().Added()});
    // The getter gives the stored component itself: 4 becomes 3 in place, with no replace for the
    // collector to notice.
    countdown.timeToStartGame().value -= 1;
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_FLOAT_EQ(game.timeToStartGame().value, 3);
}

TEST_F(GameContextTest, AddAndReplaceCopyEveryField) {
    auto& race = game.CreateEntity();
    race.AddRaceLength({60, 90}, {100, 200});
    race.ReplaceRaceLength({30, 45}, {10, 20});
    EXPECT_EQ(race.raceLength().sessionTime, engine::Vec2(30, 45));
    EXPECT_EQ(race.raceLength().straightToFinishDistance, engine::Vec2(10, 20));
    // This number does not fit in 32 bits, so a narrower field would not give it back.
    race.AddStartRank(5'000'000'000);
    EXPECT_EQ(race.startRank().value, 5'000'000'000);
}

TEST_F(GameContextTest, APooledComponentLetsGoOfTheEntityItNamed) {
    Ref<GameEntity> target(game.CreateEntity());
    auto& candidate = game.CreateEntity();
    candidate.AddTutorialHighlightCandidate(Ref<engine::ecs::Entity>(target.get()));
    // One reference is target's own, the other the component's. Destroying the candidate must
    // release the second, or the pooled component would keep the named entity alive.
    EXPECT_EQ(target->retainCount(), 2);
    candidate.Destroy();
    EXPECT_EQ(target->retainCount(), 1);
}

}  // namespace
}  // namespace game
