#pragma once

#include <string_view>

#include "modules/framework/abstraction/ab_test_data.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace game {

// The sampling of the second analytics service: nobody is sampled out by default, and its own list of the events
// that sampled-out players would not send.
struct AmplitudeSamplingAbTestData : modules::general::abstraction::SamplingAbTestData {
    AmplitudeSamplingAbTestData();

    static void Describe(engine::TypeBuilder<AmplitudeSamplingAbTestData>& type);
};

// The game's sampling table, one of its A/B test data: per analytics back end, the share of players sampled out and
// the events they do not send. The A/B manifest may overwrite any value; without it the back ends that the game
// registers are never sampled out.
struct CustomModulesSamplingABTestData : modules::general::abstraction::ModulesSamplingAbTestData {
    CustomModulesSamplingABTestData();

    static void Describe(engine::TypeBuilder<CustomModulesSamplingABTestData>& type);
};

// The names of the user properties that the game and its start-up report.
struct AmplitudeUserPropertyNames {
    static constexpr std::string_view AppFirstStart = "app_first_start";
    static constexpr std::string_view DaysInGame = "days_in_game";
    static constexpr std::string_view LastCampaignLevel = "last_campaign_level";
    static constexpr std::string_view LevelsFinishedCampaign = "levels_finished_campaign";
    static constexpr std::string_view LevelsFinishedPvp = "levels_finished_pvp";
    static constexpr std::string_view LevelsFinishedEvent = "levels_finished_event";
    static constexpr std::string_view BalanceSoft = "balance_soft";
    static constexpr std::string_view BalanceHard = "balance_hard";
    static constexpr std::string_view BalanceGears = "balance_gears";
    static constexpr std::string_view NumIaps = "num_iaps";
    static constexpr std::string_view SumIaps = "sum_iaps";
    static constexpr std::string_view InstallSourceType = "install_source_type";
    static constexpr std::string_view InstallSourceCampaign = "install_source_campaign";
    static constexpr std::string_view TestGroup = "test_group";
    static constexpr std::string_view ReleaseBuild = "release_build";
};

// Describes the game's analytics types for content and the A/B manifest.
void RegisterGameAnalyticsTypes(engine::TypeRegistry& types);

}  // namespace game
