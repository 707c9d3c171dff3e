/*
 * Compares two JSON libraries on one task: turning the same 1000 rewards into text and back into
 * objects. The compact one works from the Describe functions, the nlohmann one from to_json and
 * from_json, so a field added to Reward has to be added to both descriptions for the comparison to
 * stay fair. Rewards() prepares the data outside the timed loops.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "modules/framework/json/json.h"

namespace {

using modules::general::compact_json::Json;

enum class RewardType { Coins = 0, Gems = 1, Card = 2, Chest = 3 };

// An enum cannot have member functions, so its description is a free function in the enum's own
// namespace.
void Describe(engine::TypeBuilder<RewardType>& type) {
    type.Name("RewardType").Value("Coins", RewardType::Coins).Value("Gems", RewardType::Gems);
    type.Value("Card", RewardType::Card).Value("Chest", RewardType::Chest);
}

// A player reward as the reward service saves it.
struct Reward {
    RewardType type = RewardType::Coins;
    int amount = 0;
    int cardType = 0;
    float multiplier = 1;
    std::string placement;

    static void Describe(engine::TypeBuilder<Reward>& type) {
        type.Name("Reward");
        type.Field("type", &Reward::type);
        type.Field("amount", &Reward::amount);
        type.Field("cardType", &Reward::cardType);
        type.Field("multiplier", &Reward::multiplier);
        type.Field("placement", &Reward::placement);
    }
};

// Found by argument-dependent lookup, so it must stay in Reward's namespace. ordered_json keeps
// the keys in the order written here, the same as in Describe.
void to_json(nlohmann::ordered_json& json, const Reward& reward) {
    json = nlohmann::ordered_json{{"type", static_cast<int>(reward.type)},
                                  {"amount", reward.amount},
                                  {"cardType", reward.cardType},
                                  {"multiplier", reward.multiplier},
                                  {"placement", reward.placement}};
}

// at() throws when a key is missing, so an incomplete object fails instead of keeping defaults.
// The number for type is cast without a range check.
void from_json(const nlohmann::ordered_json& json, Reward& reward) {
    reward.type = static_cast<RewardType>(json.at("type").get<int>());
    json.at("amount").get_to(reward.amount);
    json.at("cardType").get_to(reward.cardType);
    json.at("multiplier").get_to(reward.multiplier);
    json.at("placement").get_to(reward.placement);
}

std::vector<Reward> Rewards() {
    engine::Types().Add<RewardType>();
    std::vector<Reward> rewards;
    for (int i = 0; i < 1000; ++i) {
        // The values follow Reward's field order. For i = 7 they are Chest (7 % 4 = 3), 49, 7, 1.5
        // (1 + 2 * 0.25) and "double_reward". Multipliers in quarter steps are exact in binary.
        rewards.push_back({static_cast<RewardType>(i % 4), i * 7, i % 34, 1.0f + static_cast<float>(i % 5) * 0.25f,
                           i % 2 ? "double_reward" : "result_chest"});
    }
    return rewards;
}

void CompactWriteRead(benchmark::State& state) {
    const auto rewards = Rewards();
    for (auto _ : state) {
        const std::string text = Json::Serialize(rewards);
        auto back = Json::Deserialize<std::vector<Reward>>(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(CompactWriteRead)->Unit(benchmark::kMicrosecond);

void NlohmannWriteRead(benchmark::State& state) {
    const auto rewards = Rewards();
    for (auto _ : state) {
        // The rewards become a tree of JSON values before any text is written, and parsing builds
        // such a tree again, so both trees are part of the time.
        const std::string text = nlohmann::ordered_json(rewards).dump();
        auto back = nlohmann::ordered_json::parse(text).get<std::vector<Reward>>();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(NlohmannWriteRead)->Unit(benchmark::kMicrosecond);

}  // namespace
