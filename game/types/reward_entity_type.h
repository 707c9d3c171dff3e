#pragma once

namespace game {

// The kind of reward a chest slot yields: money, an ability card or a shell.
enum class RewardEntityType : int {
    None = 0,
    Money = 1,
    AbilityCard = 2,
    Shell = 3,
};

}  // namespace game
