// Every ability kind on a real race: one row per kind and per case that matters, each card played through the card
// service as the player's button, a bot or a scenario plays it, checking what it does to the cars while it acts,
// the results it reports (once per car) and that nothing of it is left once it is over.
#include <gtest/gtest.h>

#include "game/abilities/ability_result_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/core/services.h"
#include "game/model/enumerations.h"
#include "tests/game/abilities/ability_race.h"

namespace game::testsupport {
namespace {

float Health(const CarEntity& car) { return car.carHealth().amount; }
float Resistance(const CarEntity& car) { return car.hasCarDamageResistance() ? car.carDamageResistance().value : 1.0f; }

// Takes half of the car's health away, so that a heal shows.
void Wound(CarEntity& car) { car.ReplaceCarHealth(car.carHealth().max / 2, car.carHealth().max); }

const std::vector<AbilityCase>& Cases() {
    static const std::vector<AbilityCase> cases = {
        {"a turbo pushes its car under a flame and a trail", CardType::Turbo,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Turbo)); }, 1.2f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Turbo), 1);
             EXPECT_EQ(race.AbilitiesLeft(CardType::Turbo), 2);  // the flame and the trail
         }},
        {"an energy speed-up fills its car's energy", CardType::EnergySpeedUp,
         [](AbilityRace& race) {
             EXPECT_TRUE(race.Use(race.Player(), CardType::EnergySpeedUp));
             race.Player().ReplaceCarEnergy(0);
         },
         1.5f,
         [](AbilityRace& race) {
             EXPECT_GT(race.Player().carEnergy().amount, 0.5f);
             EXPECT_EQ(race.AbilitiesLeft(CardType::EnergySpeedUp), 1);
         }},
        {"an overdrive pushes its car and lowers its damage while it lasts", CardType::Overdrive,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::Overdrive)); }, 1.2f,
         [](AbilityRace& race) {
             EXPECT_LT(Resistance(race.Player()), 1.0f);
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::None), 1);
         }},
        {"a regeneration heals its car and slows it", CardType::Regeneration,
         [](AbilityRace& race) {
             Wound(race.Player());
             EXPECT_TRUE(race.Use(race.Player(), CardType::Regeneration));
         },
         1.5f,
         [](AbilityRace& race) {
             EXPECT_GT(Health(race.Player()), race.Player().carHealth().max / 2);
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::Regeneration), 1);
         }},
        {"a quick repair heals its car at once", CardType::QuickRepair,
         [](AbilityRace& race) {
             Wound(race.Player());
             EXPECT_TRUE(race.Use(race.Player(), CardType::QuickRepair));
         },
         1.2f, [](AbilityRace& race) { EXPECT_GT(Health(race.Player()), race.Player().carHealth().max / 2); }},
        {"an absorbing turbo turns a damaging hit into a burst and reports it blocked", CardType::AbsorbingTurbo,
         [](AbilityRace& race) { EXPECT_TRUE(race.Use(race.Player(), CardType::AbsorbingTurbo)); }, 1.2f,
         [](AbilityRace& race) {
             CarEntity& rival = *race.Rivals().front();
             Services::sharedInstance().abilityResultService()->CreateAbilityResult(
                 AbilityResultType::Success, rival, race.Player(), CardType::Rocket, true);
             race.Run(0.1f);
             EXPECT_EQ(race.SpeedEffectorsOf(race.Player(), CardType::AbsorbingTurbo), 1);
             EXPECT_EQ(race.ResultsOf(CardType::Rocket)[&race.Player()], 2);  // the hit, and the turbo's block
         }},
        {"a temporary shield perk shields its car while the ability of its card lasts", CardType::Turbo,
         [](AbilityRace& race) {
             race.AddPerk(
                 race.Player(),
                 R"({"$type": "TemporaryShieldPerk", "type": "TemporaryShield", "abilityForActivation": "Turbo"})");
             EXPECT_TRUE(race.Use(race.Player(), CardType::Turbo));
         },
         1.2f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::ShieldElement()), 1); }},
        {"a temporary shield perk that names the shield makes one shield, not shields without end", CardType::Shield,
         [](AbilityRace& race) {
             race.AddPerk(
                 race.Player(),
                 R"({"$type": "TemporaryShieldPerk", "type": "TemporaryShield", "abilityForActivation": "Shield"})");
             race.Run(0.1f);
             race.Shield(race.Player(), 1.5f);
         },
         0.5f,
         [](AbilityRace& race) { EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::ShieldElement()), 2); }},
        {"an autoregen perk regenerates a car once its health falls below the share, once a race",
         CardType::Regeneration,
         [](AbilityRace& race) {
             race.AddPerk(race.Player(), R"({"$type": "AutoregenPerk", "type": "Autoregen",
                                             "activationPercentage": 0.6, "regenerationLevel": 1})");
             race.Run(0.1f);
             Wound(race.Player());
         },
         1.5f,
         [](AbilityRace& race) {
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::Regeneration()), 1);
             Wound(race.Player());
             race.Run(1.5f);
             EXPECT_EQ(race.AbilitiesOf(race.Player(), AbilityMatcher::Regeneration()), 1);
         },
         8},
        {"a quick repair heals more with its car's perk", CardType::QuickRepair,
         [](AbilityRace& race) {
             race.AddPerk(
                 race.Player(),
                 R"({"$type": "QuickRepairHealMultiplyPerk", "type": "QuickRepairHealMultiply", "multiplier": 1.5})");
             race.Player().ReplaceCarHealth(1, race.Player().carHealth().max);
             EXPECT_TRUE(race.Use(race.Player(), CardType::QuickRepair));
         },
         1.2f,
         [](AbilityRace& race) {
             const auto* info = LoadAbilityInfo<QuickRepairAbilityInfo>(CardType::QuickRepair, 1);
             EXPECT_NEAR(Health(race.Player()), 1 + info->repair * 1.5f, 0.01f);
         }},
    };
    return cases;
}

class AbilityKinds : public testing::TestWithParam<AbilityCase> {};

TEST_P(AbilityKinds, ActOnTheCarsReportOnceAndLeaveNothing) {
    const AbilityCase& kind = GetParam();
    AbilityRace race;
    kind.play(race);
    race.Run(kind.actSeconds);
    if (kind.whileActing) kind.whileActing(race);
    race.Run(kind.endSeconds);
    EXPECT_EQ(race.AbilitiesLeft(kind.card), 0) << ToString(kind.card);
    for (const auto& [car, count] : race.ResultsOf(kind.card)) EXPECT_EQ(count, 1) << ToString(kind.card);
}

INSTANTIATE_TEST_SUITE_P(Table, AbilityKinds, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<AbilityCase>& info) {
                             return std::string(ToString(info.param.card)) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace game::testsupport
