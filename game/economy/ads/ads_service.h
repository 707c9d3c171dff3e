#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/signal.h"
#include "game/core/service.h"

namespace game {

class AdsInterstitial;
class AdsRewardedVideo;
class AnalyticsService;
class ITimeService;
class PrefsService;
class ShopService;
class ShowAnalytics;
class SoundMuter;

// The game's side of adverts: it holds the rewarded-video and interstitial objects that talk to the advertising
// module, answers whether this player sees adverts at all (a no-ads purchase or a running subscription says no), and
// keeps the window after an interstitial or a watched video in which no interstitial may follow.
class AdsService final : public Service {
public:
    AdsService(Contexts& contexts, AnalyticsService& analyticsService, ITimeService& timeService,
               ShopService& shopService, PrefsService& prefsService);
    ~AdsService() override;

    // Null until the advertising module's manager exists.
    AdsRewardedVideo* rewardedVideo() const { return rewardedVideo_.get(); }
    AdsInterstitial* interstitial() const { return interstitial_.get(); }

    bool IsNoAds() const;
    // Opens a window of the interstitial interval, counted from now on the real-time clock.
    void SaveTimeNoShowInterstitial();
    // The whole seconds that interstitials must still wait; 0 or less when they may show.
    std::int64_t GetSaveTimeNoShowInterstitial() const;
    // Lets go of the advertising module's events.
    void OnDestroy();

private:
    void CreateAdObjects();

    AnalyticsService& analyticsService_;
    ITimeService& timeService_;
    ShopService& shopService_;
    PrefsService& prefsService_;
    std::int64_t timeNoShowInterstitial_ = 0;
    std::unique_ptr<SoundMuter> muter_;
    std::unique_ptr<ShowAnalytics> showAnalytics_;
    std::unique_ptr<AdsRewardedVideo> rewardedVideo_;
    std::unique_ptr<AdsInterstitial> interstitial_;
    engine::Connection managersInitComplete_;
};

// Counts the adverts of any kind shown since install and tells attribution of the tenth, twentieth, thirtieth,
// seventieth and hundred-and-tenth.
class ShowAnalytics {
public:
    static constexpr const char* ShowCountKey = "show";
    // The counts at which attribution hears of a player who watches adverts.
    static constexpr std::array VideoCountForEvent{10, 20, 30, 70, 110};

    ShowAnalytics(AnalyticsService& analyticsService, PrefsService& prefsService);
    void Increment();
    void OnDestroy();

private:
    AnalyticsService& analyticsService_;
    PrefsService& prefsService_;
    engine::Connection adShow_;
};

}  // namespace game
