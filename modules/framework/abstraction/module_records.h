#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::general::abstraction {

// The kinds of advertisement, as flags so that a rule may concern several.
enum class AdModule { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };
enum class AdActionResultType { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };
enum class RewardedVideoShowingAdsState { None = 0, Rewarded = 1, FreeReward = 2 };
enum class UserAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
enum class SystemPopupType { None = 0, First = 1, Second = 2 };
enum class PurchaseItemResultCode { Ok = 0, Failed = 1, Canceled = 2, InvalidState = 4, DeferredPrePurchased = 5 };
enum class PurchaseTransactionState {
    Failed = 0,
    Purchased = 1,
    RePurchased = 2,
    Restored = 3,
    DeferredPrePurchased = 4
};
enum class RestorePurchasesResultCode { Ok = 0, Failed = 1, InvalidState = 2 };
enum class StoreItemStatus { None = 0, Actual = 1, Outdated = 2, Invalid = 3 };
enum class SubscriptionType { None = 0, Weekly = 1, Monthly = 2, Yearly = 3 };
void Describe(engine::TypeBuilder<SubscriptionType>& type);
enum class AchievementState { Unlocked = 0, Revealed = 1, Hidden = 2 };
enum class AchievementType { Standart = 0, Incremental = 1 };
enum class GooglePermission { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };
enum class LeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };
enum class LeaderboardType { CurrentPlayer = 0, Centered = 1, Top = 2 };
// The time a leaderboard query covers, as the platform names it.
enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };

// The names of the built-in ad placements.
struct AdPlacementType {
    static constexpr std::string_view GalleryOpen = "GalleryOpen";
    static constexpr std::string_view GalleryClose = "GalleryClose";
    static constexpr std::string_view SettingsOpen = "SettingsOpen";
    static constexpr std::string_view SettingsClose = "SettingsClose";
    static constexpr std::string_view Background = "Background";
    static constexpr std::string_view Inactivity = "Inactivity";
    static constexpr std::string_view BeforeResult = "BeforeResult";
    static constexpr std::string_view AfterResult = "AfterResult";
    static constexpr std::string_view InGameRestart = "InGameRestart";
    static constexpr std::string_view NineChests = "9ChestInterstitial";
    static constexpr std::string_view NextLevelSegment = "NextLevelSegment";
    static constexpr std::string_view DefaultPlacement = "Default";
    static constexpr std::string_view DefaultPlacementWithoutTimeAndMinLevelLimit =
        "Default_WithoutTimeAndMinLevelLimit";
    static constexpr std::string_view DefaultCrossPromoPlacement = "DefaultCrossPromo";
};

using PlacementPredicate = std::function<bool(const std::string& placement)>;

// A rule that an ad of some kind must pass for a placement, under a name that placements list.
struct AdAvailabilityParameter {
    AdAvailabilityParameter(AdModule module, std::string name, PlacementPredicate check, std::int32_t priority = 0)
        : availabilityCheckFunc(std::move(check)),
          ParameterModule(module),
          ParameterName(std::move(name)),
          Priority(priority) {}

    bool IsAvailable(const std::string& placement) const { return availabilityCheckFunc(placement); }

    PlacementPredicate availabilityCheckFunc;
    AdModule ParameterModule;
    std::string ParameterName;
    std::int32_t Priority;
};

// A place in the game that shows an ad of one kind, with the rules it is checked by.
struct AdPlacementModel {
    AdPlacementModel(AdModule module, std::string name, std::vector<std::string> parameterKeys,
                     PlacementPredicate checker, std::optional<std::string> existedPlacementName = std::nullopt)
        : PlacementModule(module),
          PlacementName(std::move(name)),
          ExistedPlacementName(std::move(existedPlacementName)),
          AvailabilityParametersKeys(std::move(parameterKeys)),
          PlacementAvailabilityChecker(std::move(checker)) {}

    AdModule PlacementModule;
    std::string PlacementName;
    std::optional<std::string> ExistedPlacementName;  // an existing placement whose rules this one reuses
    std::vector<std::string> AvailabilityParametersKeys;
    PlacementPredicate PlacementAvailabilityChecker;
};

// What the ad manager answers for a rewarded placement.
struct RewardedVideoPlacementSettings {
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0;
};

// The rewarded-video schedule of a placement: the main sequence, then the loop, and the reward.
struct AbTestRvSettings {
    std::vector<RewardedVideoShowingAdsState> RewardedMain = {
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    std::vector<RewardedVideoShowingAdsState> RewardedLoop = {RewardedVideoShowingAdsState::Rewarded,
                                                              RewardedVideoShowingAdsState::None};
    float RewardValue = 50;

    static void Describe(engine::TypeBuilder<AbTestRvSettings>& type);
};

struct RvPlacementAbTestData {
    std::string PlacementName;
    AbTestRvSettings RvSettings;

    static void Describe(engine::TypeBuilder<RvPlacementAbTestData>& type);
};

using DateTime = std::chrono::system_clock::time_point;

// A local notification to show at a time.
struct NotificationData {
    NotificationData() = default;
    NotificationData(std::string id, std::string text, DateTime fireDate, std::int32_t showCount, std::string title,
                     std::string intentData)
        : notificationId(std::move(id)),
          notificationTitle(std::move(title)),
          notificationText(std::move(text)),
          fireDate(fireDate),
          notificationShowCount(showCount),
          intentData(std::move(intentData)) {}

    std::string notificationId;
    std::string notificationTitle;
    std::string notificationText;
    DateTime fireDate;
    std::int32_t notificationShowCount = 0;
    std::string intentData;
};

// The install identity handed to the analytics back ends.
struct InstallData {
    std::string uid;
    std::string date;
};

// Which scores a leaderboard query asks for.
struct LeaderboardConfiguration {
    LeaderboardType leaderboardType = LeaderboardType::CurrentPlayer;
    TimeScope timeScope = TimeScope::Today;
    std::int32_t rowCount = 0;
};

void Describe(engine::TypeBuilder<RewardedVideoShowingAdsState>& type);

}  // namespace modules::general::abstraction
