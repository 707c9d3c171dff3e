#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/module_records.h"

namespace modules::analytics {

// The ready-made analytics events that every game of the modules shares: the ad events (request, answer, show,
// click, expiry, availability, impression revenue), counters of shown ads, session start and finish, and progress
// events for levels, matches, unlocks, soft currency and play time. Each goes to every back end through the analytics
// manager, so the held lists and sampling apply to it.
class CommonEvents {
public:
    enum class LevelResult { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };
    enum class UnlockType { Free = 0, InApp = 1, Ads = 2, Progress = 3, Roulette = 4, DailyGift = 5, Other = 6 };

    static constexpr std::int32_t SoftCurrencyChunkSize = 1000;
    static constexpr std::int32_t LevelsStep = 10;
    static constexpr std::int32_t MaxLevelToSend = 200;
    static constexpr std::int32_t AdsChunkSize = 5;
    static constexpr std::array<std::int32_t, 6> levelsToSend{1, 3, 7, 10, 15, 20};

    static constexpr std::string_view ShownInterstitials = "analytics.shown_interstitials";
    static constexpr std::string_view ShownRewardedVideos = "analytics.shown_rewardedVideos";
    static constexpr std::string_view ShownInterstitialsAndRewardedVideos =
        "analytics.shown_interstitials_and_rewarded_videos";
    static constexpr std::string_view EarnedSoftCurrency = "analytics.earned_soft_currency";
    static constexpr std::string_view EarnedSoftCurrencyChunks = "analytics.earned_soft_currency_chunks";
    static constexpr std::string_view SpentSoftCurrency = "analytics.spent_soft_currency";
    static constexpr std::string_view SpentSoftCurrencyChunks = "analytics.spent_soft_currency_chunks";
    static constexpr std::string_view UnlockedSkins = "analytics.unlocked_skins";
    static constexpr std::string_view UnlockedMiniGames = "analytics.unlocked_mini_games";

    // Empty until the first session start.
    static std::string sessionId();

    // Ad events; `serviceName` and `adModule` make the name, as in "max_video_show".
    static void SendAdRequest(const std::string& serviceName, const std::string& adModule,
                              const std::string& adIdentifier, std::int32_t adCounter);
    static void SendAdRespond(const std::string& serviceName, const std::string& adModule, std::int32_t delay,
                              general::abstraction::AdActionResultType responseResultType,
                              const std::string& errorDescription, const std::string& adIdentifier,
                              std::int32_t adCounter);
    static void SendAdShow(const std::string& serviceName, const std::string& adModule,
                           general::abstraction::AdActionResultType responseResultType, std::int32_t delay,
                           const std::string& errorDescription, const std::string& adIdentifier,
                           const std::string& placement, std::int32_t adCounter);
    static void SendAdClick(const std::string& serviceName, const std::string& adModule,
                            const std::string& adIdentifier, const std::string& placement);
    static void SendAdExpire(const std::string& serviceName, const std::string& adModule, std::int32_t delay,
                             const std::string& adIdentifier);
    static void SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                        bool adAvailabilityStatus, const std::string& adPlacement,
                                        const std::string& errorDescription, std::int32_t adCounter);
    // The impression with its revenue, and for a revenue from 0 to 1 the "ad_impression" conversion as well.
    static void SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                   const std::string& adIdentifier, float revenue);

    static void SendAdShowOptimizationEvent(general::abstraction::AdModule adModule);
    static void SendInterstitialShow();
    static void SendRewardedVideoShow();
    static void SendInterstitialAndRewardedVideoShow();

    static void SendSessionStart();
    static void SendSessionFinish(std::int64_t sessionLengthInSeconds);

    // A name among the optional parameters that the event already has throws ArgumentError; nothing is sent then.
    static void SendLevelStart(std::int32_t levelNumber, const std::string& levelId,
                               const general::abstraction::EventParameters& optionalParameters = {});
    static void SendLevelFinish(std::int32_t levelNumber, std::int32_t levelTimeInSeconds, LevelResult levelResult,
                                const std::string& levelId,
                                const general::abstraction::EventParameters& optionalParameters = {});
    static void SendMatchesCount(std::int32_t levelNumber);
    static void SendSubLevelStart(std::int32_t levelNumber, std::int32_t subLevelNumber, const std::string& levelId);
    static void SendSubLevelFinish(std::int32_t levelNumber, std::int32_t subLevelNumber,
                                   std::int32_t matchTimeInSeconds, LevelResult matchResult,
                                   const std::string& levelId);
    [[deprecated("report unlocks with the skin and mini-game events")]] static void SendUnlockContent(
        std::int32_t levelNumber, UnlockType unlockType, const std::string& contentCategory,
        const std::string& contentName);
    static void SendEarnedSoftCurrency(std::int32_t amount);
    static void SendSpentSoftCurrency(std::int32_t amount);
    static void SendSkinUnlocking();
    static void SendMiniGameUnlock();
    static void SendPlaytime(std::int32_t minutes);

    // The millisecond of the present local second, as text.
    static std::string GetEventIdParam();

    // Forgets the session id (tests; a new process starts without one).
    static void ResetSession();
};

std::string_view ToString(CommonEvents::LevelResult result);
std::string_view ToString(CommonEvents::UnlockType type);

}  // namespace modules::analytics
