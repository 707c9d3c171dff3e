#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/abstraction/contracts_advertising.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;
using abstraction::AdActionResultType;
using abstraction::AdModule;
using abstraction::IAdvertisingService;

// Turns what the ad networks report into the common ad analytics events, numbering the show attempts of each kind in
// this run so that a request, its answer and its show carry the same number. Banner traffic is mostly left out.
class AdAnalyticsTracker {
public:
    void SendAdRequested(const IAdvertisingService& service, AdModule adModule, const std::string& adIdentifier);
    void SendAdRespond(const IAdvertisingService& service, AdModule adModule, std::int32_t delay,
                       AdActionResultType responseResultType, const std::string& errorDescription,
                       const std::string& adIdentifier);
    void SendImpressionDataReceive(const IAdvertisingService& service, AdModule adModule,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   float revenue);
    void SendAdShow(const IAdvertisingService& service, AdModule adModule, AdActionResultType responseResultType,
                    std::int32_t delay, const std::string& errorDescription, const std::string& adIdentifier,
                    const std::string& placement);
    void SendAdClick(const IAdvertisingService& service, AdModule adModule, const std::string& adIdentifier,
                     const std::string& placement);
    void SendAdExpire(const IAdvertisingService& service, AdModule adModule, std::int32_t delay,
                      const std::string& adIdentifier);
    void SendAdAvailabilityCheck(const IAdvertisingService& service, AdModule adModule, bool adAvailabilityStatus,
                                 const std::string& placementName, const std::string& errorDescription);

    std::int32_t GetAdCounterByModule(AdModule adModule) const;
    // Ends the current show attempt of a full-screen kind.
    void UpdateAdCounterByModule(AdModule adModule);

    // The analytics name of a kind: "video", "interstitial", "banner".
    static std::string ModuleToType(AdModule adModule);

private:
    std::int32_t watchedInterstitialCounter_ = 1;
    std::int32_t watchedRewardVideoCounter_ = 1;
};

}  // namespace modules::advertising
