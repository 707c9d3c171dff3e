// What the daily missions of a card class, the card-use trophies and the match's count of cards played count on a real
// race: each card the player plays once, whatever its perks make of it, and nothing that a perk plays by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/mission.h"
#include "game/model/stats.h"
#include "game/model/trophy.h"
#include "game/types/mission_state.h"
#include "game/types/mission_type.h"
#include "tests/game/abilities/ability_race.h"

namespace game::testsupport {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// Sets the first mission slot to count uses of the card's class, from nothing.
MissionEntity& ClassMissionOf(CardType card) {
    std::vector<Ref<MissionEntity>> slots;
    Contexts::sharedInstance()
        .mission->GetGroup(Matcher::AllOf({MissionMatcher::MissionState(), MissionMatcher::Integer()}))
        .GetEntities(slots);
    if (slots.empty()) throw std::logic_error("the race has no mission slots");
    MissionEntity& slot = **std::ranges::min_element(slots, {}, [](const auto& one) { return one->integer().value; });
    slot.ReplaceMissionType(MissionType::AbilityClassUse);
    slot.ReplaceCarClass(Data::Cards()->GetCardClass(card));
    slot.ReplaceMissionState(MissionState::Active);
    slot.ReplaceQuantity(0, 99);
    return slot;
}

// The progress of the card-use trophy in play that counts the card.
int TrophyUsesOf(CardType card) {
    std::vector<Ref<TrophyEntity>> trophies;
    Contexts::sharedInstance()
        .trophy
        ->GetGroup(Matcher::AllOf({TrophyMatcher::AbilityUse(), TrophyMatcher::Quantity()})
                       .NoneOf({TrophyMatcher::Finished(), TrophyMatcher::Claimed()}))
        .GetEntities(trophies);
    for (const Ref<TrophyEntity>& trophy : trophies) {
        if (std::ranges::find(*trophy->abilityUse().abilities, card) != trophy->abilityUse().abilities->end()) {
            return trophy->quantity().value;
        }
    }
    ADD_FAILURE() << "no card-use trophy in play counts " << ToString(card);
    return INT_MIN;
}

// The cards the player has played in the match, as the race's end reports them.
int CardsPlayedInMatch() {
    StatsContext& stats = *Contexts::sharedInstance().stats;
    if (!stats.hasCardsInMatchUsed()) {
        ADD_FAILURE() << "the race counts no cards played";
        return INT_MIN;
    }
    return stats.cardsInMatchUsed().value;
}

// A rocket acts within the race's step that it is played in; with the perk the one shock played becomes a shock at
// each rival: three hits, one use.
TEST(CardUseCounts, EachCardPlayedCountsOnceWhateverItsPerksMakeOfIt) {
    const struct {
        const char* name;
        CardType card;
        const char* perk;
        int hits;
    } cases[] = {{"a rocket", CardType::Rocket, nullptr, 1},
                 {"a shock at the leader", CardType::Shock, nullptr, 1},
                 {"a shock at every rival", CardType::Shock, R"({"$type": "Perk", "type": "ShockAllEnemies"})", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AbilityRace race;
        if (c.perk != nullptr) race.AddPerk(race.Player(), c.perk);
        race.Run(0.1f);
        const MissionEntity& mission = ClassMissionOf(c.card);
        const int trophyBefore = TrophyUsesOf(c.card);
        const int playedBefore = CardsPlayedInMatch();
        ASSERT_TRUE(race.Use(race.Player(), c.card));
        race.Run(2.5f);
        int hits = 0;
        for (const auto& [car, results] : race.ResultsOf(c.card)) hits += results;
        ASSERT_EQ(hits, c.hits);
        EXPECT_EQ(mission.quantity().value, 1);
        EXPECT_EQ(TrophyUsesOf(c.card) - trophyBefore, 1);
        EXPECT_EQ(CardsPlayedInMatch() - playedBefore, 1);
    }
}

// The perk repairs the car as the card would, but the player played nothing; the card played after it counts.
TEST(CardUseCounts, ARepairByThePerkIsNoUseOfItsCard) {
    AbilityRace race;
    CarEntity& player = race.Player();
    race.AddPerk(player, R"({"$type": "AutoregenPerk", "type": "Autoregen",
                             "activationPercentage": 0.6, "regenerationLevel": 1})");
    race.Run(0.1f);
    const MissionEntity& mission = ClassMissionOf(CardType::Regeneration);
    player.ReplaceCarHealth(player.carHealth().max / 2, player.carHealth().max);
    race.Run(1.5f);
    ASSERT_EQ(race.AbilitiesOf(player, AbilityMatcher::Regeneration()), 1) << "the perk repairs";
    EXPECT_EQ(mission.quantity().value, 0);
    EXPECT_EQ(CardsPlayedInMatch(), 0);

    ASSERT_TRUE(race.Use(player, CardType::Regeneration));
    race.Run(0.5f);
    EXPECT_EQ(mission.quantity().value, 1);
    EXPECT_EQ(CardsPlayedInMatch(), 1);
}

}  // namespace
}  // namespace game::testsupport
