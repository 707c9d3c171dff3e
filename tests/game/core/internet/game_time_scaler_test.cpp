#include "game/core/internet/game_time_scaler.h"

#include <gtest/gtest.h>

#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/card_type.h"

namespace game {
namespace {

TEST(GameTimeScalerTest, FreezesAndReleasesEveryRaceEntityThatKeepsItsOwnTime) {
    Contexts contexts;
    GameTimeScaler scaler(contexts);
    auto& car = contexts.car->CreateEntity();
    car.AddName("Player");
    auto& unnamed = contexts.car->CreateEntity();
    auto& card = contexts.card->CreateEntity();
    card.AddCard(CardType{});
    auto& bullet = contexts.ability->CreateEntity();
    bullet.AddDroneBullet(nullptr);
    contexts.game->isSession(true);
    GameEntity& session = *contexts.game->sessionEntity();

    scaler.Execute(0.0f);
    EXPECT_EQ(car.timeScale().value, 0.0f);
    EXPECT_EQ(card.timeScale().value, 0.0f);
    EXPECT_EQ(bullet.timeScale().value, 0.0f);
    // The session's clock stands with the race, so that a frozen race keeps the time it has left to its finish.
    EXPECT_EQ(session.timeScale().value, 0.0f);
    EXPECT_FALSE(unnamed.hasTimeScale());

    scaler.Execute(0.5f);
    EXPECT_EQ(car.timeScale().value, 0.5f);
    bullet.ReplaceTimeScale(0.0f);  // stopped since by another
    scaler.RemoveTimeScale(0.5f);
    EXPECT_FALSE(car.hasTimeScale());
    EXPECT_EQ(bullet.timeScale().value, 0.0f) << "a scale of another value was taken away";
    scaler.Execute(0.5f);
    scaler.RemoveTimeScale();
    EXPECT_FALSE(car.hasTimeScale());
    EXPECT_FALSE(bullet.hasTimeScale());
    EXPECT_FALSE(session.hasTimeScale());
    scaler.RemoveTimeScale();  // nothing left to take away
}

}  // namespace
}  // namespace game
