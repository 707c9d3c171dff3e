#include "game/data/cards/card_ability_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/garage_looks_data.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

void RegisterTypes() {
    RegisterGarageDataTypes(engine::Types());
    RegisterCardsDataTypes(engine::Types());
}

std::vector<CardFeatureType> RowTypes(const CardAbilityData& ability) {
    std::vector<CardFeatureType> types;
    for (const CardFeatureInfo& row : ability.featureInfos()) types.push_back(row.type);
    return types;
}

std::vector<float> Values(const CardFeatureInfo& row) {
    std::vector<float> values;
    for (const CardFeatureValue& value : row.values) values.push_back(value.value);
    return values;
}

// A content folder with one drone card of four levels, the fourth without its asset.
class DroneFixtureTest : public ::testing::Test {
protected:
    DroneFixtureTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterTypes();
        content_.Write("Data.json", R"({"$type": "Data", "cards": "Data/Cards.asset"})");
        content_.Write("Data/Cards.json", R"({
            "$type": "CardsData",
            "cardIdsByType": {"Drone": "drone"},
            "cardDataPathsByType": {"Drone": "Data/drone"},
            "maxLevelsByType": {"Drone": 4}
        })");
        content_.Write("Data/drone.json", R"({"$type": "CardData", "maxLevel": 4})");
        content_.Write("Data/Cards/Card Ability/drone.json",
                       R"({"$type": "DroneAbilityData", "type": "Drone", "emitterDuration": 0.4})");
        Levels({
            R"("damage": 10, "bulletsCount": 5, "duration": 4)",  // 12.5 a second
            R"("damage": 10, "bulletsCount": 5, "duration": 5)",  // 10
            R"("damage": 7, "bulletsCount": 2, "duration": 4)",   // 3.5
        });
        resources_ = content_.Open();
        engine::Resources::SetCurrent(resources_.get());
    }
    ~DroneFixtureTest() override { engine::Resources::SetCurrent(nullptr); }

    // The card's table of levels, from level 1, over fields that every level shares.
    void Levels(const std::vector<std::string>& levels) {
        std::string entries;
        for (std::size_t level = 1; level <= levels.size(); ++level) {
            entries += (level > 1 ? ", \"" : "\"") + std::to_string(level) + "\": {" + levels[level - 1] + "}";
        }
        content_.Write(
            "Data/Cards/Card Ability Info/drone.json",
            R"({"$type": "DroneAbilityInfo", "fireDistance": 12, "cooldown": 9, "$entries": {)" + entries + "}}");
    }

    const DroneAbilityData& Drone() {
        const auto* drone = dynamic_cast<const DroneAbilityData*>(Data::Cards()->GetCardAbilityData(CardType::Drone));
        if (!drone) throw std::runtime_error("no drone");
        return *drone;
    }

    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
};

TEST_F(DroneFixtureTest, DamagePerSecondRoundsHalfToEven) {
    const DroneAbilityData& drone = Drone();
    using enum CardFeatureType;
    EXPECT_EQ(RowTypes(drone), (std::vector<CardFeatureType>{Duration, DamagePerSecond, Range, Cooldown}));
    // The level without an asset shows nothing rather than breaking the table.
    EXPECT_EQ(Values(*drone.GetFeature(CardFeatureType::DamagePerSecond)), (std::vector<float>{12, 10, 4, 0}));
    EXPECT_EQ(Values(*drone.GetFeature(CardFeatureType::Duration)), (std::vector<float>{4, 5, 4, 0}));
    EXPECT_EQ(drone.GetFeature(CardFeatureType::Armor), nullptr);
    EXPECT_EQ(&drone.featureInfos(), &Drone().featureInfos());
}

TEST_F(DroneFixtureTest, EachLevelIsAskedForOnce) {
    const DroneAbilityData& drone = Drone();
    const DroneAbilityInfo* second = drone.GetInfo(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->bulletsCount, 5);
    drone.LoadLevel(3);
    EXPECT_EQ(drone.LoadInfo<AbilityInfo>(3), drone.GetInfo(3));
    EXPECT_EQ(drone.GetInfo(0), nullptr);
    EXPECT_EQ(drone.GetInfo(5), nullptr);

    // A level found missing stays missing for the process, even once the table has it.
    EXPECT_EQ(drone.GetInfo(4), nullptr);
    Levels({"", "", "", R"("damage": 1, "bulletsCount": 1, "duration": 1)"});
    EXPECT_EQ(drone.GetInfo(4), nullptr);
    EXPECT_THROW(drone.LoadInfo<ShockAbilityInfo>(2), std::logic_error);
}

// What a player wants less of as a card grows: waits, and what the card costs its own car.
bool LowerIsBetter(CardType card, CardFeatureType feature) {
    switch (feature) {
        case CardFeatureType::Cooldown:
        case CardFeatureType::Delay:
        case CardFeatureType::SelfDamage: return true;
        case CardFeatureType::Slowdown: return card == CardType::Regeneration || card == CardType::Ghost;
        default: return false;
    }
}

class ShippedCardAbilitiesTest : public testsupport::ShippedContentTest {
protected:
    ShippedCardAbilitiesTest() { RegisterTypes(); }

    const CardAbilityData& Ability(CardType card) const { return *Data::Cards()->GetCardAbilityData(card); }
    template <class Member>
    const Member& Ability() const {
        return dynamic_cast<const Member&>(Ability(Member::kCard));
    }
};

// Every card gets stronger, or at least no weaker, with each level; cooldowns never grow.
TEST_F(ShippedCardAbilitiesTest, EveryCardHasAFullTableThatGrowsWithItsLevel) {
    const CardsData& cards = *Data::Cards();
    for (CardType card : CardsDataExtension::AllCardTypes()) {
        SCOPED_TRACE(engine::TypeOf<CardType>().EnumName(static_cast<int>(card)));
        const CardAbilityData* ability = cards.GetCardAbilityData(card);
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->type, card);
        const int maxLevel = cards.GetCardData(card)->maxLevel;
        for (int level = 1; level <= maxLevel; ++level) EXPECT_NE(ability->LoadInfo<AbilityInfo>(level), nullptr);
        const CardFeatureInfo* cooldown = ability->GetFeature(CardFeatureType::Cooldown);
        ASSERT_NE(cooldown, nullptr);
        EXPECT_GT(cooldown->ValueAtLevel(maxLevel).value, 0);
        for (const CardFeatureInfo& row : ability->featureInfos()) {
            ASSERT_EQ(row.values.size(), static_cast<std::size_t>(maxLevel));
            const bool lower = LowerIsBetter(card, row.type);
            for (std::size_t i = 1; i < row.values.size(); ++i) {
                if (lower)
                    EXPECT_LE(row.values[i].value, row.values[i - 1].value) << "level " << i + 1;
                else
                    EXPECT_GE(row.values[i].value, row.values[i - 1].value) << "level " << i + 1;
            }
        }
    }
}

TEST_F(ShippedCardAbilitiesTest, RowsTakeTheirValuesAsEachCardShowsThem) {
    // A strike always calls three rockets; a cluster bomb shows one row, not all its grenades.
    for (const CardFeatureValue& value : Ability(CardType::AirStrike).GetFeature(CardFeatureType::Damage)->values) {
        EXPECT_EQ(value.quantity, AirStrikeAbilityData::RocketsCount);
    }
    const auto& bomb = Ability<ClusterBombAbilityData>();
    const ClusterBombAbilityInfo& firstBomb = *bomb.GetInfo(1);
    EXPECT_GT(firstBomb.grenadesCount, firstBomb.countGrenadeInRow);
    EXPECT_EQ(bomb.GetFeature(CardFeatureType::Damage)->ValueAtLevel(1),
              (CardFeatureValue{firstBomb.countGrenadeInRow, firstBomb.damage}));

    const auto& healing = Ability<HealingShieldAbilityData>();
    EXPECT_FLOAT_EQ(healing.GetFeature(CardFeatureType::DamageRedirect)->ValueAtLevel(2).value,
                    healing.GetInfo(2)->damageMultiplier * 100);

    // A shock waits its card's delay at every level; a mine's delay is its arming time, which shortens.
    const float shockDelay = Data::Cards()->GetInGameData(CardType::Shock)->delay;
    EXPECT_GT(shockDelay, 0);
    for (float delay : Values(*Ability(CardType::Shock).GetFeature(CardFeatureType::Delay))) {
        EXPECT_EQ(delay, shockDelay);
    }
    const auto& mine = Ability<MineAbilityData>();
    EXPECT_EQ(mine.GetFeature(CardFeatureType::Delay)->ValueAtLevel(3).value, mine.GetInfo(3)->blinkingTime);
    EXPECT_EQ(RowTypes(mine), (std::vector<CardFeatureType>{CardFeatureType::Delay, CardFeatureType::Damage,
                                                            CardFeatureType::Slowdown, CardFeatureType::Cooldown}));

    // Levels outside the table read its nearest end.
    const CardFeatureInfo& turboCooldown = *Ability(CardType::Turbo).GetFeature(CardFeatureType::Cooldown);
    EXPECT_EQ(turboCooldown.ValueAtLevel(0), turboCooldown.values.front());
    EXPECT_EQ(turboCooldown.ValueAtLevel(99), turboCooldown.values.back());
    EXPECT_THROW(CardFeatureInfo{}.ValueAtLevel(1), std::out_of_range);
}

// The speed curve that a card's hit gives the car it lands on, at each of the card's levels.
struct HitCurve {
    CardType card;
    std::function<const engine::AnimationCurve&(int level)> atLevel;
};

template <class Ability, class Info>
HitCurve HitCurveOf(engine::AnimationCurve Info::*curve) {
    return {Ability::kCard, [curve](int level) -> const engine::AnimationCurve& {
                const auto& ability = dynamic_cast<const Ability&>(*Data::Cards()->GetCardAbilityData(Ability::kCard));
                return ability.GetInfo(level)->*curve;
            }};
}

// How far below the car's speed a curve reaches, in metres a second.
float Depth(const engine::AnimationCurve& curve) {
    float deepest = 0;
    for (const engine::Keyframe& key : curve.keys()) deepest = std::min(deepest, key.value);
    return -deepest;
}

// A hit's card shows how hard it slows the car it lands on, in percent of a full stop, and its curve does that: every
// one is 0.12 m/s deep for each percent, written to a tenth of a metre a second, so that the figures of two cards
// compare as their hits do.
TEST_F(ShippedCardAbilitiesTest, AHitSlowsItsCarAsHardAsItsCardShows) {
    constexpr float kMetresASecondPerPercent = 0.12f;
    constexpr float kWrittenToATenth = 0.05f + 1e-4f;
    const HitCurve hits[] = {
        HitCurveOf<RocketAbilityData>(&RocketAbilityInfo::rocketHitSpeedCurve),
        HitCurveOf<RocketSwarmAbilityData>(&RocketSwarmAbilityInfo::rocketHitSpeedCurve),
        HitCurveOf<SmartRocketAbilityData>(&SmartRocketAbilityInfo::normalizedCurve),
        HitCurveOf<ShockAbilityData>(&ShockAbilityInfo::speedCurve),
        HitCurveOf<MineAbilityData>(&MineAbilityInfo::mineHitSpeedCurve),
        HitCurveOf<SpikesAbilityData>(&SpikesAbilityInfo::spikesHitSpeedCurve),
    };
    for (const HitCurve& hit : hits) {
        SCOPED_TRACE(engine::TypeOf<CardType>().EnumName(static_cast<int>(hit.card)));
        const CardFeatureInfo* shown = Ability(hit.card).GetFeature(CardFeatureType::Slowdown);
        ASSERT_NE(shown, nullptr);
        for (int level = 1; level <= static_cast<int>(shown->values.size()); ++level) {
            EXPECT_NEAR(Depth(hit.atLevel(level)), kMetresASecondPerPercent * shown->ValueAtLevel(level).value,
                        kWrittenToATenth)
                << "level " << level;
        }
    }
}

TEST_F(ShippedCardAbilitiesTest, LevelsExtendTheirFirstAndCurvesShapeTheEffect) {
    const auto& turbo = Ability<TurboAbilityData>();
    const TurboAbilityInfo& first = *turbo.GetInfo(1);
    const TurboAbilityInfo& last = *turbo.GetInfo(Data::Cards()->GetCardData(CardType::Turbo)->maxLevel);
    EXPECT_GT(first.speedCurve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(first.speedCurve.length(), first.duration);
    EXPECT_GT(last.speedCurve.Evaluate(0.3f), first.speedCurve.Evaluate(0.3f));

    const auto& roll = Ability<RollAbilityData>();
    EXPECT_EQ(roll.GetInfo(2)->upCurve, engine::Ease::OutQuad);  // from level 1, which the second extends
    EXPECT_FALSE(roll.GetInfo(2)->droppedAbilities.empty());
    EXPECT_EQ(Ability<AirStrikeAbilityData>().attackAngle, 60);
}

TEST(AbilityInfo, NewAssetsStartAsTheEditorMakesThem) {
    RegisterTypes();
    const auto roll = std::static_pointer_cast<RollAbilityInfo>(engine::TypeOf<RollAbilityInfo>().Create());
    EXPECT_EQ(roll->upProgress, 0.5f);
    EXPECT_EQ(roll->upCurve, engine::Ease::OutQuad);
    EXPECT_EQ(roll->downCurve, engine::Ease::InQuad);
    EXPECT_EQ(roll->rotationCurve, engine::Ease::Linear);
    EXPECT_EQ(std::static_pointer_cast<GrenadeAbilityInfo>(engine::TypeOf<GrenadeAbilityInfo>().Create())->raiseEase,
              engine::Ease::OutCubic);

    ClusterBombAbilityInfo bomb;
    bomb.countGrenadeInRow = 3;
    bomb.countLaunchesGrenades = 2;
    bomb.SetGrenadesCountValue();
    EXPECT_EQ(bomb.grenadesCount, 6);
    EXPECT_FALSE(bomb.CanEditGrenadesCountField());
    EXPECT_TRUE(GrenadeAbilityInfo().CanEditGrenadesCountField());
}

// Tunings that would break a race are refused as data, by the field that breaks it: a rocket that never speeds up or
// turns divides its flight by zero, and an overdrive that takes every hit leaves its car undamageable for the race.
TEST(AbilityInfo, TuningsThatWouldBreakARaceAreRefusedByTheirField) {
    engine::RegisterResourceTypes(engine::Types());
    RegisterTypes();
    const std::vector<std::pair<std::string, std::string>> refused = {
        {R"({"$type": "RocketAbilityInfo", "accelerateTime": 0, "accelerateRotateTime": 0.2})", "accelerateTime"},
        {R"({"$type": "RocketSwarmAbilityInfo", "accelerateTime": 0.3, "accelerateRotateTime": 0})",
         "accelerateRotateTime"},
        {R"({"$type": "FrozenRocketAbilityInfo", "accelerateTime": -1, "accelerateRotateTime": 0.2})",
         "accelerateTime"},
        {R"({"$type": "OverdriveAbilityInfo", "damageReduction": 1})", "damageReduction"},
    };
    for (const auto& [json, field] : refused) {
        testsupport::ContentFolder content;
        content.Write("Info.json", json);
        content.Open()->Load<AbilityInfo>("Info");
        ASSERT_EQ(content.problems.size(), 1u) << json;
        EXPECT_NE(content.problems[0].find(field + ":"), std::string::npos) << content.problems[0];
    }
    testsupport::ContentFolder sound;
    sound.Write("Info.json", R"({"$type": "OverdriveAbilityInfo", "damageReduction": 0.6})");
    sound.Open()->Load<AbilityInfo>("Info");
    EXPECT_TRUE(sound.problems.empty());
}

}  // namespace
}  // namespace game
