#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/advertising/ads/ad_mediation_sdk.h"

namespace desktop::standins {

class DialogLayer;

// How the stand-in answers a show: with its card (the player watches or skips), or at once as if the player had
// watched, skipped, or the ad had failed; None leaves every kind without fill.
enum class AdAnswer { Card, Watch, Skip, Fail, None };

// The phone's ad-mediation service, offline: a rewarded video is a three-second card with a countdown and a skip
// button, and watching it to the end rewards while skipping does not. Interstitials and banners have no fill unless
// a test asks. It starts at once in a region that needs no consent form. Every request is answered once, on the main
// thread, after the call has returned: the start at the next drain of the main thread's queue, the rest in a later
// frame.
class AdNetworkStandIn final : public modules::advertising::IAdMediationSdk {
public:
    static constexpr double kVideoSeconds = 3.0;

    // Without a dialog layer the card cannot be drawn, and a show answers as if watched.
    explicit AdNetworkStandIn(DialogLayer* dialogs);
    ~AdNetworkStandIn() override;

    void SetAnswer(AdAnswer answer) { answer_ = answer; }
    AdAnswer answer() const { return answer_; }
    // Whether interstitials or banners are filled.
    void SetInterstitialFill(bool filled) { interstitialFill_ = filled; }
    void SetBannerFill(bool filled) { bannerFill_ = filled; }
    // Whether the card is on screen, and its seconds left, rounded up.
    bool isCardShowing() const;
    std::int32_t cardSecondsLeft() const;
    // Ends the card as its skip button does.
    void SkipCard();

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void InitializeSdk() override;
    engine::Signal<const modules::advertising::MediationConfiguration&>& onSdkInitialized() override {
        return initialized_;
    }
    modules::advertising::MediationConfiguration configuration() const override;
    void SetHasUserConsent(bool hasUserConsent) override { hasUserConsent_ = hasUserConsent; }
    bool hasUserConsent() const { return hasUserConsent_; }
    void SetDataProcessingOptions(const std::vector<std::string>&, std::int32_t, std::int32_t) override {}
    void SetTargetingKeywords(const std::vector<std::string>& keywords) override { keywords_ = keywords; }
    bool hasSupportedCmp() const override { return false; }
    void ShowCmpForExistingUser(std::function<void(std::optional<std::string>)> completion) override;
    std::optional<bool> GetAdditionalConsentStatus(std::int32_t) const override { return std::nullopt; }

    void LoadInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, modules::advertising::MediationBannerPosition) override;
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetBannerWidth(const std::string&, std::int32_t) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    bool isTablet() const override { return false; }
    std::string userSegmentName() const override { return {}; }
    void ShowMediationDebugger() override {}

    modules::advertising::MediationAdEvents& interstitialEvents() override { return interstitial_; }
    modules::advertising::MediationAdEvents& rewardedEvents() override { return rewarded_; }
    modules::advertising::MediationAdEvents& bannerEvents() override { return banner_; }

private:
    struct Card;
    void Later(std::function<void()> action, float seconds = 0);
    void Load(modules::advertising::MediationAdEvents& events, const std::string& adUnit, bool filled);
    void Show(modules::advertising::MediationAdEvents& events, const std::string& adUnit, const std::string& placement,
              bool rewarded);
    void OpenCard();
    // The card's words for the seconds still to watch.
    std::string CardMessage() const;
    void Tick(std::uint64_t number);
    void EndCard(bool watched);
    modules::advertising::MediationAdInfo Info(const std::string& adUnit, const std::string& placement) const;

    DialogLayer* dialogs_;
    AdAnswer answer_ = AdAnswer::Card;
    bool interstitialFill_ = false;
    bool bannerFill_ = false;
    bool hasUserConsent_ = false;
    std::string sdkKey_;
    std::vector<std::string> keywords_;
    std::map<std::string, bool> loaded_;  // by ad unit
    std::unique_ptr<Card> card_;
    std::uint64_t cards_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Signal<const modules::advertising::MediationConfiguration&> initialized_;
    modules::advertising::MediationAdEvents interstitial_;
    modules::advertising::MediationAdEvents rewarded_;
    modules::advertising::MediationAdEvents banner_;
};

}  // namespace desktop::standins
