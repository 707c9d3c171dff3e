/*
 * Decides which card a bot plays and which presets a race's bots get. A decision filters the bot's
 * behaviours by the cards it holds, weighs them, optionally blurs the weights and draws one at
 * random. The presets follow a difficulty made of a value for the player's rank and a correction
 * from recent finishing places. Each evaluation reuses the service's own buffers, so two
 * evaluations must not overlap.
 */
#include "game/race/bots/bot_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/analytics/stats_service.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/races/race_data.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/race/bots/bot_behaviour.h"
#include "game/types/game_mode.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "BotService";

const BotData& Bots() {
    const BotData* bots = Data::Bot();
    if (!bots) throw std::runtime_error("The bots' data is missing");
    return *bots;
}

// Zero by the race's float rule: below a millionth of itself and below 8 of the smallest positive float.
bool IsZero(float value) {
    // No positive number is below a millionth of itself, so in effect only the second bound
    // decides: a ratio of 0.0001 still counts as non-zero.
    const float magnitude = std::abs(value);
    return magnitude < std::max(1e-6f * magnitude, 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

BotService::BotService(Contexts& contexts, StatsService& statsService, engine::Random& random)
    : Service(contexts), statsService_(statsService), random_(random) {
    incorrectWeights_.reserve(5);
}

std::optional<CardType> BotService::EvaluateBehaviours(const CarEntity& carBot,
                                                       std::span<const engine::ecs::Ref<CardEntity>> cards,
                                                       float& actionDelay) {
    const BotGeneralData& general = *carBot.bot().generalData;
    actionDelay = random_.RangeInclusive(general.solveToUseDelay.x, general.solveToUseDelay.y);

    const float energy = carBot.carEnergy().amount;
    const float maxEnergy = static_cast<float>(carBot.car().data->Energy.max);
    const GameEntity* race = contexts().game->activeRaceEntity();
    const bool isDuel = race && race->hasRaceData() && race->raceData().value->GameMode() == GameMode::Duel;

    // The pairs hold plain pointers to behaviours that the car's bot owns, so they are good only
    // for this evaluation and are cleared at the start of the next.
    relevantBehaviours_.clear();
    for (const std::shared_ptr<BotBaseBehaviour>& behaviour : *carBot.bot().behaviours) {
        const BotBehaviourData& data = behaviour->data();
        const auto card = std::ranges::find_if(
            cards, [&](const engine::ecs::Ref<CardEntity>& held) { return held->card().type == data.abilityType; });
        if (card == cards.end() || (*card)->hasCardCooldown()) continue;
        // The bot keeps some energy in hand: it weighs a card only with more energy than the card costs.
        if (!(energy > (*card)->energy().value) || energy < static_cast<float>(data.energyMinimum)) continue;
        // For example, a base of 10 with a dynamic weight of -4 gives 6, and a full energy bar
        // worth 3 more makes it 9. The dynamic part may push the sum below 1, which takes the
        // behaviour out of the draw.
        int weight = data.baseWeight + behaviour->GetDynamicWeight();
        if (energy >= maxEnergy) weight += data.maxEnergyPlusWeight;
        if (isDuel) weight += data.duelWeight;
        relevantBehaviours_.emplace_back(behaviour.get(), weight);
    }
    // This must come before the blending, which would otherwise mix weights below 1 into their
    // mirrors and bring ruled-out cards back into the draw.
    std::erase_if(relevantBehaviours_, [](const BehaviourWeightValueRef& pair) { return pair.weight < 1; });
    if (relevantBehaviours_.empty()) return std::nullopt;
    if (!IsZero(general.incorrectActionRatio)) {
        RecalculateIncorrectWeights(relevantBehaviours_, general.incorrectActionRatio);
    }
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(relevantBehaviours_, random_);
    if (index < 0) return std::nullopt;
    return relevantBehaviours_[static_cast<std::size_t>(index)].value->data().abilityType;
}

void BotService::RecalculateIncorrectWeights(std::vector<BehaviourWeightValueRef>& botBehaviours,
                                             float percentIncorrectActions) {
    if (botBehaviours.size() <= 1) return;
    std::ranges::stable_sort(botBehaviours, {}, &BehaviourWeightValueRef::weight);
    const float share = std::clamp(percentIncorrectActions, 0.0f, 1.0f);
    const std::size_t count = botBehaviours.size();
    // The new weights go to a buffer of their own because each mirror must still be read
    // unblended. Weights 10, 20 and 60 with a share of 0.25 become 22 (from 22.5), 20 and 48 (from
    // 47.5). A share of 0.5 evens out each pair, and 1 swaps them.
    incorrectWeights_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const float own = static_cast<float>(botBehaviours[i].weight);
        const float mirror = static_cast<float>(botBehaviours[count - 1 - i].weight);
        const float product = share * (mirror - own);
        incorrectWeights_.push_back(static_cast<int>(std::nearbyint(own + product)));
    }
    for (std::size_t i = 0; i < count; ++i) botBehaviours[i].weight = incorrectWeights_[i];
}

int BotService::DynamicDifficulty() {
    const BotData& bots = Bots();
    const std::vector<int>& places = statsService_.RecentPlaces();
    const std::vector<int>& history = bots.raceHistoryModifier;
    if (places.size() < history.size()) {
        engine::log::Info(kLogSource,
                          fmt::format("Dynamic difficulty disabled, race history has {0} records", places.size()));
        return 0;
    }
    float sum = 0;
    int total = 0;
    for (std::size_t i = 0; i < history.size(); ++i) {
        // Places count from 1. A place of 0 wraps round to a huge index, so it weighs 0 just like
        // a place beyond the table.
        const std::size_t place = static_cast<std::size_t>(places[i] - 1);
        const int weight = place < bots.finishedPlaceWeights.size() ? bots.finishedPlaceWeights[place] : 0;
        sum += static_cast<float>(weight * history[i]);
        total += history[i];
    }
    if (bots.botDifficultyLevels.empty()) return 0;
    // A weighted average: with history weights 3, 2, 1, place weights 10 and 5, and finishes 1, 2,
    // 4, the sum is 30 + 10 + 0 = 40 and the value 40 / 6, about 6.67. The upper bound keeps a
    // high value within the last level.
    const float value =
        std::clamp(sum / static_cast<float>(total), 0.0f, bots.botDifficultyLevels.back().dynamicDifficultyValue);
    for (const BotData::BotDifficultyLevel& level : bots.botDifficultyLevels) {
        // The first level whose limit is not exceeded wins, so the levels must be listed by rising
        // limit. With limits 3 and 8, a value of 6.67 takes the second.
        if (value <= level.dynamicDifficultyValue) {
            engine::log::Info(
                kLogSource, fmt::format("{0} difficulty, dynamic difficulty value = {1}", level.difficultyName, value));
            return level.cumulativeDifficultyDecreaseValue;
        }
    }
    return 0;
}

std::vector<const BotPreset*> BotService::GeneratePresets(int count, long long rank) {
    if (count == 0) return {};
    const int byRank = static_cast<int>(Bots().difficultyByRank.Evaluate(static_cast<float>(rank)));
    // The rank's value has already lost its fraction, and the correction is added with its sign:
    // 7.8 becomes 7, and a correction of -10 then gives 0 rather than -3.
    const int difficulty = std::max(byRank + DynamicDifficulty(), 0);
    engine::log::Info(kLogSource, fmt::format("[Current difficulty] {0}", difficulty));
    return GeneratePresetsHelper(count, difficulty);
}

std::vector<const BotPreset*> BotService::GeneratePresetsHelper(int count, int cumulativeDifficulty) {
    return Bots().GeneratePresetsHelper(count, cumulativeDifficulty);
}

}  // namespace game
