#pragma once

#include <string_view>

namespace game {

// The names of the analytics events of a race's start and finish, premium spending and the first start.
class AmplitudeEventsNames {
public:
    static constexpr std::string_view FirstStart = "first_start";
    static constexpr std::string_view LevelStart = "level_start";
    static constexpr std::string_view LevelFinish = "level_finish";
    static constexpr std::string_view HardSpent = "hard_spent";
};

// The parameter names of those events.
class AmplitudeEventParameterNames {
public:
    static constexpr std::string_view LevelMode = "level_mode";
    static constexpr std::string_view LevelId = "level_id";
    static constexpr std::string_view LevelResult = "level_result";
    static constexpr std::string_view LevelTime = "level_time";
    static constexpr std::string_view CarId = "car_id";
    static constexpr std::string_view CarLevel = "car_level";
    static constexpr std::string_view CarRarity = "car_rarity";
    static constexpr std::string_view CardsId = "cards_id";
    static constexpr std::string_view ItemId = "item_id";
    static constexpr std::string_view ItemType = "item_type";
    static constexpr std::string_view Amount = "amount";
};

}  // namespace game
