#pragma once

namespace game {

// The kind of a weighted mission reward.
enum class MissionRewardWeightType : int {
    None = 0,
    Currency = 1,
    Card = 2,
};

}  // namespace game
