#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/chance/probability_calculator.h"
#include "game/core/service.h"
#include "game/types/card_type.h"

namespace engine {
class Random;
}

namespace game {

class BotBaseBehaviour;
class BotPreset;
class CarEntity;
class CardEntity;
class StatsService;

// A behaviour with the weight it got in one evaluation.
struct BehaviourWeightValueRef final : IWeight {
    BehaviourWeightValueRef(BotBaseBehaviour* value, int weight) : value(value), weight(weight) {}

    BotBaseBehaviour* value;
    int weight;

    float GetWeight() const override { return static_cast<float>(weight); }
};

// The bots' judgement: which card a bot plays now, and how strong a race's bots are, from the player's rank and how
// the player finished lately.
class BotService final : public Service {
public:
    BotService(Contexts& contexts, StatsService& statsService, engine::Random& random);

    // The card the bot plays now, or none; `actionDelay` always gets a fresh wait before the card is played. The
    // bot weighs each card it holds that is off cooldown and affordable with energy to spare, drops the weights
    // below 1, blends them toward a poor choice by its timing's ratio and draws one by weight.
    std::optional<CardType> EvaluateBehaviours(const CarEntity& carBot,
                                               std::span<const engine::ecs::Ref<CardEntity>> cards, float& actionDelay);
    // Sorts the pairs by weight and moves each weight toward its mirror's by the share, rounded half to even.
    void RecalculateIncorrectWeights(std::vector<BehaviourWeightValueRef>& botBehaviours,
                                     float percentIncorrectActions);

    // The difficulty to take off the bots for the player's recent places; 0 until enough races are recorded.
    int DynamicDifficulty();
    // The presets of `count` bots for a player of `rank` league points.
    std::vector<const BotPreset*> GeneratePresets(int count, long long rank);
    static std::vector<const BotPreset*> GeneratePresetsHelper(int count, int cumulativeDifficulty);

private:
    StatsService& statsService_;
    engine::Random& random_;
    std::vector<BehaviourWeightValueRef> relevantBehaviours_;
    std::vector<int> incorrectWeights_;
};

}  // namespace game
