/*
 * Checks which card a bot picks, how its weights are bent toward mistakes, how hard the bots of a
 * race are, and when a car stops being a bot. The card tests build a car with MakeBot, which fills
 * records_ and cards_, and pass it to Evaluate, which asks the service for a choice and checks the
 * delay that comes with it. The difficulty tests first write JSON tables into a folder and make it
 * the current content. The random source starts from the same seed in each test, so the draws
 * repeat from run to run.
 */
#include "game/race/bots/bot_service.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/random.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/model/bot.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/race/bots/bot_behaviour.h"
#include "game/race/bots/destroy_bot_system.h"
#include "game/types/slot.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/race/bots/bot_service_fixture.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using engine::ecs::Ref;

// A behaviour whose situation always argues with the same weight.
class FixedBehaviour final : public BotBaseBehaviour {
public:
    FixedBehaviour(CarEntity& car, const BotBehaviourData& data, int weight)
        : BotBaseBehaviour(car, data), weight(weight) {}
    int GetDynamicWeight() override { return weight; }
    int weight;
};

class BotServiceTest : public testsupport::BotServiceFixture {
protected:
    BotServiceTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterBotDataTypes(engine::Types());
        // A tank is full at 10, which the test of the full tank gives its car; the cars of the
        // other tests hold 9 or less.
        carData_.Energy.max = 10;
    }

    // A bot car with `energy`, a record and a card per (card, card's energy, dynamic weight) entry.
    struct Entry {
        CardType card;
        float cost;
        int dynamicWeight;
        int baseWeight = 0;
        bool coolingDown = false;
    };
    // Adds to cards_ and records_ without clearing them, so a test that evaluates several cars
    // empties cards_ in between. The records have to stay, as earlier cars still refer to theirs.
    CarEntity& MakeBot(float energy, const std::vector<Entry>& entries) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, &carData_, std::make_shared<Slot>());
        car.AddCarEnergy(energy);
        auto behaviours = std::make_shared<std::vector<std::shared_ptr<BotBaseBehaviour>>>();
        for (const Entry& entry : entries) {
            // A deque leaves its elements in place when it grows at the end; a vector could move
            // them from under the earlier behaviours.
            BotBehaviourData& record = records_.emplace_back();
            record.abilityType = entry.card;
            record.baseWeight = entry.baseWeight;
            behaviours->push_back(std::make_shared<FixedBehaviour>(car, record, entry.dynamicWeight));
            CardEntity& card = contexts_.card->CreateEntity();
            card.AddCard(entry.card);
            card.AddHandler(car);
            card.AddEnergy(entry.cost);
            if (entry.coolingDown) card.AddCardCooldown(1);
            cards_.emplace_back(card);
        }
        car.AddBot(&general_, behaviours);
        return car;
    }

    std::optional<CardType> Evaluate(const CarEntity& car) {
        // Starts below the least delay of 0.5, so a call that leaves it unset fails the check,
        // even when no card is chosen.
        float delay = -1;
        const auto chosen = service_.EvaluateBehaviours(car, cards_, delay);
        EXPECT_GE(delay, general_.solveToUseDelay.x);
        EXPECT_LE(delay, general_.solveToUseDelay.y);
        return chosen;
    }

    CarData carData_;
    BotGeneralData general_{{0.5f, 1.5f}, {2, 3}, 0};
    std::deque<BotBehaviourData> records_;  // the behaviours keep references into it
    std::vector<Ref<CardEntity>> cards_;
};

TEST_F(BotServiceTest, ABotWeighsOnlyTheCardsItCanAffordWithEnergyToSpareAndThatAreOffCooldown) {
    struct Case {
        const char* what;
        float energy;
        std::vector<Entry> entries;
        std::optional<CardType> chosen;
    };
    // The energy has to exceed the cost, so 3 against 3 fails and 3.5 passes. The base and dynamic
    // weights are added and the sum has to be above 0: 5 - 6 = -1 is out, -2 + 3 = 1 is in.
    const Case cases[] = {
        {"energy equal to the cost is not enough", 3, {{CardType::Rocket, 3, 5}}, std::nullopt},
        {"more energy than the cost", 3.5f, {{CardType::Rocket, 3, 5}}, CardType::Rocket},
        {"a card cooling down is left out",
         9,
         {{CardType::Rocket, 1, 5, 0, true}, {CardType::Mine, 1, 1}},
         CardType::Mine},
        {"a sum of 0 never plays", 9, {{CardType::Rocket, 1, 0}}, std::nullopt},
        {"a negative sum never plays", 9, {{CardType::Rocket, 1, 5, -6}}, std::nullopt},
        {"a sum of exactly 1 can", 9, {{CardType::Rocket, 1, -2, 3}}, CardType::Rocket},
        {"a record without its card is skipped", 9, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        cards_.clear();
        EXPECT_EQ(Evaluate(MakeBot(c.energy, c.entries)), c.chosen) << c.what;
    }
}

TEST_F(BotServiceTest, TheEnergyMinimumAFullTankAndADuelAddToTheWeight) {
    // Both weights are 0, so the card depends on what the record adds. The behaviour refers to
    // that record, so the changes below count without building the car again.
    CarEntity& car = MakeBot(10, {{CardType::Rocket, 1, 0}});
    records_[0].energyMinimum = 11;
    EXPECT_EQ(Evaluate(car), std::nullopt) << "below the record's energy minimum";
    records_[0].energyMinimum = 10;
    EXPECT_EQ(Evaluate(car), std::nullopt) << "a full tank adds nothing yet";
    records_[0].maxEnergyPlusWeight = 1;
    EXPECT_EQ(Evaluate(car), CardType::Rocket) << "a full tank adds its weight";
}

TEST_F(BotServiceTest, ASingleCardIsChosenWithoutADrawAndEveryCallDrawsADelay) {
    CarEntity& car = MakeBot(9, {{CardType::Rocket, 1, 5}});
    // A second source with the same seed, moved on by one value. Had the service drawn another to
    // pick its one card, the next bits of the two would differ.
    engine::Random expected(7);
    Evaluate(car);
    expected.ValueInclusive();  // the delay, and nothing else
    EXPECT_EQ(random_.NextBits(), expected.NextBits());
}

TEST_F(BotServiceTest, WeightsAreBlendedTowardTheirMirrorByTheIncorrectActionRatio) {
    struct Case {
        float ratio;
        std::vector<int> weights;
    };
    // Each weight moves by the ratio toward the one at the mirrored place in the sorted list 1, 2,
    // 7. At 0.5 the first becomes 1 + 0.5 * 6 = 4 and the last 7 - 0.5 * 6 = 4, while the middle
    // one is its own mirror and stays 2.
    const Case cases[] = {
        {0.25f, {2, 2, 6}},                                  // 2.5 rounds to 2, 5.5 to 6
        {0.5f, {4, 2, 4}},  {1, {7, 2, 1}}, {3, {7, 2, 1}},  // above 1 acts as 1
        {-1, {1, 2, 7}},                                     // sorted, unchanged
    };
    CarEntity& car = MakeBot(9, {});
    BotBehaviourData record;
    FixedBehaviour a(car, record, 0), b(car, record, 0), c(car, record, 0);
    for (const Case& test : cases) {
        std::vector<BehaviourWeightValueRef> pairs{{&c, 7}, {&a, 1}, {&b, 2}};
        service_.RecalculateIncorrectWeights(pairs, test.ratio);
        std::vector<int> weights;
        for (const auto& pair : pairs) weights.push_back(pair.weight);
        EXPECT_EQ(weights, test.weights) << test.ratio;
        EXPECT_EQ(pairs[0].value, &a) << "the pairs stay sorted by their old weight";
    }
    // A lone pair is its own mirror, so even a ratio of 1 leaves it at 4.
    std::vector<BehaviourWeightValueRef> one{{&a, 4}};
    service_.RecalculateIncorrectWeights(one, 1);
    EXPECT_EQ(one[0].weight, 4);
}

TEST_F(BotServiceTest, AWhollyWrongBotPrefersTheCardItWeighsLeast) {
    general_.incorrectActionRatio = 1;
    int mine = 0;
    // The weights 99 and 1 change places, so draws by weight give the Mine about 198 times in 200,
    // against about 2 without the mirroring. The bound of 180 leaves room for chance.
    for (int i = 0; i < 200; ++i) {
        cards_.clear();
        if (Evaluate(MakeBot(9, {{CardType::Rocket, 1, 99}, {CardType::Mine, 1, 1}})) == CardType::Mine) ++mine;
    }
    EXPECT_GT(mine, 180) << "the light card now carries the heavy weight";
}

// The bots' difficulty tables over a content folder of their own.
class BotDifficultyTest : public BotServiceTest {
protected:
    // The arguments are pasted in as JSON text, so each has to be a whole array. The rank table
    // holds 1 at both ends, so the rank of 50 used below gives a difficulty of 1.
    void WriteBotData(const std::string& history, const std::string& places, const std::string& levels) {
        folder_.Write("Data.json", R"({"$type": "Data", "bot": "Data/Bot"})");
        folder_.Write("Data/Bot.json", R"({"$type": "BotData",
            "botPresetPathsByDifficulty": ["P0", "P1", "P2", "P3"],
            "difficultyByRank": [[0, 1], [100, 1]],
            "raceHistoryModifier": )" + history +
                                           R"(, "finishedPlaceWeights": )" + places + R"(, "botDifficultyLevels": )" +
                                           levels + "}");
        for (const char* preset : {"P0", "P1", "P2", "P3"}) {
            folder_.Write(std::string(preset) + ".json", R"({"$type": "BotPreset"})");
        }
        content_ = folder_.Open();
        engine::Resources::SetCurrent(content_.get());
    }
    // Runs before the members are destroyed, so the current pointer is cleared while the content
    // it points to still exists.
    ~BotDifficultyTest() override { engine::Resources::SetCurrent(nullptr); }

    testsupport::ContentFolder folder_;
    std::unique_ptr<engine::Resources> content_;
};

TEST_F(BotDifficultyTest, RecentPlacesWeighedByHowLatelyTheyCamePickALevel) {
    WriteBotData("[3, 2, 1]", "[10, 5, 0, 0]",
                 R"([{"difficultyName": "Easy", "cumulativeDifficultyDecreaseValue": -1, "dynamicDifficultyValue": 3},
                     {"difficultyName": "Fair", "cumulativeDifficultyDecreaseValue": -2, "dynamicDifficultyValue": 7},
                     {"difficultyName": "Hard", "cumulativeDifficultyDecreaseValue": -3, "dynamicDifficultyValue": 10}])");
    struct Case {
        std::vector<int> places;  // newest first
        int expected;
    };
    // The newest race takes the first history weight, and its place picks a place weight: 1 gives
    // 10, 2 gives 5. In the last row the fourth race has no history weight left, so its place does
    // not count and the average is 60 / 6 = 10.
    const Case cases[] = {
        {{1, 2}, 0},         // fewer races than history weights: off
        {{1, 2, 4}, -2},     // (30 + 10 + 0) / 6 = 6.67: the level of 7
        {{5, 5, 5}, -1},     // places past the table count 0
        {{1, 1, 1, 4}, -3},  // 10, capped at the last level
    };
    for (const Case& c : cases) {
        stats_.SetRecentPlaces(c.places);
        EXPECT_EQ(service_.DynamicDifficulty(), c.expected) << ::testing::PrintToString(c.places);
    }
}

TEST_F(BotDifficultyTest, ARacesPresetsShareTheDifficultyOfTheRankAndTheRecentPlaces) {
    // With one history weight a single past race is enough to ease the bots, and since all places
    // weigh 0 it lowers the difficulty by 3.
    WriteBotData(
        "[1]", "[0, 0, 0, 0]",
        R"([{"difficultyName": "Eased", "cumulativeDifficultyDecreaseValue": -3, "dynamicDifficultyValue": 1}])");
    const auto presetAt = [&](int difficulty) { return Data::Bot()->GetPresetByDifficulty(difficulty); };
    EXPECT_TRUE(service_.GeneratePresets(0, 50).empty());
    stats_.SetRecentPlaces({});
    EXPECT_EQ(service_.GeneratePresets(3, 50), (std::vector{presetAt(1), presetAt(0), presetAt(0)}))
        << "a rank difficulty of 1 over three bots";
    stats_.SetRecentPlaces({2});
    EXPECT_EQ(service_.GeneratePresets(3, 50), (std::vector{presetAt(0), presetAt(0), presetAt(0)}))
        << "1 - 3 is held at 0";
    // The helper shares out a total directly: 7 over three bots is 2 apiece, and the 1 left over
    // goes to the first.
    EXPECT_EQ(BotService::GeneratePresetsHelper(3, 7), (std::vector{presetAt(3), presetAt(2), presetAt(2)}));
}

TEST_F(BotServiceTest, ABotThatFinishesIsDestroyedOrLeavesStopsDecidingButALeavingCopKeepsItsBot) {
    DestroyBotSystem destroy(contexts_);
    struct Case {
        const char* what;
        void (*end)(CarEntity&);
        bool keepsBot;
    };
    const Case cases[] = {
        {"finished", [](CarEntity& car) { car.isFinished(true); }, false},
        {"destroyed", [](CarEntity& car) { car.isDestroyed(true); }, false},
        {"leaving", [](CarEntity& car) { car.isDisappearing(true); }, false},
        {"a cop leaving between waves",
         [](CarEntity& car) {
             // The wave number is the one difference from the case above, and it is what lets a
             // disappearing car keep its bot.
             car.AddWaveNumber(1);
             car.isDisappearing(true);
         },
         true},
    };
    for (const Case& c : cases) {
        CarEntity& car = MakeBot(1, {});
        CarEntity& other = MakeBot(1, {});
        // The second car is left racing, so its decision has to survive Execute: 1 action remains
        // when the first car loses its bot, 2 when it does not.
        for (CarEntity* handler : {&car, &other}) {
            BotEntity& action = contexts_.bot->CreateEntity();
            action.AddBotAction(CardType::Rocket, 1);
            action.AddHandler(*handler);
        }
        c.end(car);
        destroy.Execute();
        EXPECT_EQ(car.hasBot(), c.keepsBot) << c.what;
        EXPECT_EQ(BotContextExtension::GetActionsWithHandler(*contexts_.bot).count(), c.keepsBot ? 2u : 1u) << c.what;
        // Drops the decisions still waiting, whoever holds them, so the next case counts from 0.
        destroy.TearDown();
        EXPECT_EQ(BotContextExtension::GetActionsWithHandler(*contexts_.bot).count(), 0u) << "leaving the race";
    }
}

}  // namespace
}  // namespace game
