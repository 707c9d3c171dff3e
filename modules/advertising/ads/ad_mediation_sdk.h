#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/signal.h"

namespace modules::advertising {

// What the mediation service tells of a served ad.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    std::string networkPlacement;
    std::string creativeIdentifier;
    double revenue = 0;
    std::string waterfallName;
    std::string waterfallTestName;
};

// Why a load or a display failed.
struct MediationError {
    std::string message;
    std::string loadFailureDescription;
};

// Whether the player is in a region whose law asks for a consent form.
enum class ConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };

// What the mediation service reports once it has started.
struct MediationConfiguration {
    std::string countryCode;
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

// Where the mediation service puts the banner.
enum class MediationBannerPosition { TopCenter, BottomCenter };

// The callbacks of one kind of ad, each with the ad unit.
struct MediationAdEvents {
    engine::Signal<const std::string&, const MediationAdInfo&> loaded;
    engine::Signal<const std::string&, const MediationError&> loadFailed;
    engine::Signal<const std::string&, const MediationAdInfo&> displayed;
    engine::Signal<const std::string&, const MediationError&, const MediationAdInfo&> displayFailed;
    engine::Signal<const std::string&, const MediationAdInfo&> clicked;
    engine::Signal<const std::string&, const MediationAdInfo&> hidden;
    engine::Signal<const std::string&, const MediationAdInfo&> revenuePaid;
    engine::Signal<const std::string&, const MediationAdInfo&> rewardReceived;
};

// The ad-mediation service of the device, through which the ad network loads and shows its ads and the consent
// service starts it and asks the player. The application installs one at start.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual engine::Signal<const MediationConfiguration&>& onSdkInitialized() = 0;
    virtual MediationConfiguration configuration() const = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, std::int32_t country,
                                          std::int32_t state) = 0;
    virtual void SetTargetingKeywords(const std::vector<std::string>& keywords) = 0;
    // The consent form, for a player the service already knows.
    virtual bool hasSupportedCmp() const = 0;
    virtual void ShowCmpForExistingUser(std::function<void(std::optional<std::string> error)> completion) = 0;
    // The player's stored answer for one vendor of the consent list, when known.
    virtual std::optional<bool> GetAdditionalConsentStatus(std::int32_t vendorId) const = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;
    virtual void CreateBanner(const std::string& adUnit, MediationBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void SetBannerWidth(const std::string& adUnit, std::int32_t width) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                         const std::string& value) = 0;
    virtual bool isTablet() const = 0;
    virtual std::string userSegmentName() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual MediationAdEvents& interstitialEvents() = 0;
    virtual MediationAdEvents& rewardedEvents() = 0;
    virtual MediationAdEvents& bannerEvents() = 0;
};

// The installed mediation service.
class AdMediationSdk {
public:
    static void Install(std::shared_ptr<IAdMediationSdk> sdk);
    // Throws when none is installed.
    static IAdMediationSdk& Current();
    static bool isInstalled();
};

}  // namespace modules::advertising
