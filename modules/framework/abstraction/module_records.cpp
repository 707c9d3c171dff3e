/*
 * Registers names, enum values and fields of the shared records with the type builder, and keeps
 * the process-wide pointer to the active social platform. The two parts are independent of each
 * other.
 */
#include "modules/framework/abstraction/module_records.h"

#include <atomic>

#include "modules/framework/abstraction/contracts_games_service.h"

#include "engine/types/type_builder.h"

namespace modules::general::abstraction {

// The strings are written by hand beside the enumerators, so a new enumerator is unknown to the
// builder until it gets its own line here.
void Describe(engine::TypeBuilder<RewardedVideoShowingAdsState>& type) {
    type.Name("Modules.General.Abstraction.RewardedVideoShowingAdsState")
        .Value("None", RewardedVideoShowingAdsState::None)
        .Value("Rewarded", RewardedVideoShowingAdsState::Rewarded)
        .Value("FreeReward", RewardedVideoShowingAdsState::FreeReward);
}

void Describe(engine::TypeBuilder<SubscriptionType>& type) {
    type.Name("Modules.General.Abstraction.InAppPurchase.SubscriptionType")
        .Value("None", SubscriptionType::None)
        .Value("Weekly", SubscriptionType::Weekly)
        .Value("Monthly", SubscriptionType::Monthly)
        .Value("Yearly", SubscriptionType::Yearly);
}

// Objects made through the registered default constructor start with the header's schedule: a main
// sequence of None, FreeReward, None, Rewarded, a loop of Rewarded, None, and a reward of 50. A
// field that is not assigned afterwards keeps that default.
void AbTestRvSettings::Describe(engine::TypeBuilder<AbTestRvSettings>& type) {
    type.Name("Modules.General.Abstraction.AbTestRvSettings").Constructor<>();
    type.Field("RewardedMain", &AbTestRvSettings::RewardedMain);
    type.Field("RewardedLoop", &AbTestRvSettings::RewardedLoop);
    type.Field("RewardValue", &AbTestRvSettings::RewardValue);
}

void RvPlacementAbTestData::Describe(engine::TypeBuilder<RvPlacementAbTestData>& type) {
    type.Name("Modules.General.Abstraction.RvPlacementAbTestData").Constructor<>();
    type.Field("PlacementName", &RvPlacementAbTestData::PlacementName);
    type.Field("RvSettings", &RvPlacementAbTestData::RvSettings);
}

}  // namespace modules::general::abstraction

namespace modules::general::abstraction::google_play_game_services {
namespace {

// The pointer does not own the platform. Being atomic protects reads and writes of the pointer
// itself, not the object behind it.
std::atomic<ISocialPlatform*> activeSocialPlatform{nullptr};

}  // namespace

// Null until a platform has been set, so callers must check the result.
ISocialPlatform* Social::Active() { return activeSocialPlatform.load(); }

// Replaces the previous pointer without deleting its object; null clears it. The platform must
// outlive its use by anyone who fetched it through Active.
void Social::SetActive(ISocialPlatform* platform) { activeSocialPlatform.store(platform); }

}  // namespace modules::general::abstraction::google_play_game_services
