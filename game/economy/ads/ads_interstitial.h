#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/module_records.h"

namespace game {

class AdsService;
class AnalyticsService;
class Contexts;
class PrefsService;
class SoundMuter;

// A full-screen advert that the game asks for at fixed moments (back in the garage after a result, an idle minute,
// the return from the background). Each ask is one attempt: none while a window after the last interstitial or
// watched video is open or while one is on screen; otherwise the advertising module applies its own rules for the
// placement and shows it or not.
class AdsInterstitial {
public:
    static constexpr const char* InterstitialWatchCountKey = "interstitial_watch_count";

    AdsInterstitial(Contexts& contexts, AdsService& adsService, AnalyticsService& analyticsService,
                    PrefsService& prefsService, SoundMuter& muter);
    ~AdsInterstitial();

    void Show(const std::string& placement);
    // The interstitials shown since install, this one counted.
    std::int32_t IncreaseInterstitialWatchCount();
    void OnDestroy();

private:
    void OnAdShow(modules::general::abstraction::AdModule module,
                  modules::general::abstraction::AdActionResultType result);
    void OnAdHide(modules::general::abstraction::AdModule module,
                  modules::general::abstraction::AdActionResultType result);
    void OnAdClick(modules::general::abstraction::AdModule module);
    void EndLoading();

    Contexts& contexts_;
    AdsService& adsService_;
    AnalyticsService& analyticsService_;
    PrefsService& prefsService_;
    SoundMuter& muter_;
    bool isPresenting_ = false;
    std::string analyticPlacement_;
    std::vector<engine::Connection> connections_;
};

}  // namespace game
