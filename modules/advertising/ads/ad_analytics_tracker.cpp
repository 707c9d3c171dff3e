/*
 * Forwards ad callbacks to the shared analytics events, adding the kind's name and, for some
 * events, the number of the current attempt. Requests, answers and availability checks read that
 * number; SendAdShow reads it and then advances it, so whatever is reported after a show belongs
 * to the next attempt. The two counters are the only state and last as long as the tracker.
 * Banners are dropped from request, answer, expiry and availability events, while their shows,
 * clicks and impression data still go out.
 */
#include "modules/advertising/ads/ad_analytics_tracker.h"

#include "modules/analytics/core/common_events.h"
#include "modules/framework/ioc/services.h"

namespace modules::advertising {

using analytics::CommonEvents;

// These names go into the events as they stand, and a rewarded video is plain "video" here, unlike
// the "RewardedVideo" that AdModuleName gives for messages.
std::string AdAnalyticsTracker::ModuleToType(AdModule adModule) {
    switch (adModule) {
        case AdModule::Banner: return "banner";
        case AdModule::Interstitial: return "interstitial";
        case AdModule::RewardedVideo: return "video";
        case AdModule::None: break;
    }
    return "None";
}

// Both counters start at 1, so 0 marks a kind that isn't numbered, such as a banner.
std::int32_t AdAnalyticsTracker::GetAdCounterByModule(AdModule adModule) const {
    if (adModule == AdModule::RewardedVideo) return watchedRewardVideoCounter_;
    if (adModule == AdModule::Interstitial) return watchedInterstitialCounter_;
    return 0;
}

void AdAnalyticsTracker::UpdateAdCounterByModule(AdModule adModule) {
    if (adModule == AdModule::RewardedVideo) ++watchedRewardVideoCounter_;
    if (adModule == AdModule::Interstitial) ++watchedInterstitialCounter_;
}

void AdAnalyticsTracker::SendAdRequested(const IAdvertisingService& service, AdModule adModule,
                                         const std::string& adIdentifier) {
    if (adModule == AdModule::Banner) return;
    CommonEvents::SendAdRequest(service.serviceName(), ModuleToType(adModule), adIdentifier,
                                GetAdCounterByModule(adModule));
}

void AdAnalyticsTracker::SendAdRespond(const IAdvertisingService& service, AdModule adModule, std::int32_t delay,
                                       AdActionResultType responseResultType, const std::string& errorDescription,
                                       const std::string& adIdentifier) {
    if (adModule == AdModule::Banner) return;
    CommonEvents::SendAdRespond(service.serviceName(), ModuleToType(adModule), delay, responseResultType,
                                errorDescription, adIdentifier, GetAdCounterByModule(adModule));
}

// The kind is not passed on and banners are not filtered out, so their revenue is reported too.
void AdAnalyticsTracker::SendImpressionDataReceive(const IAdvertisingService& service, AdModule,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, float revenue) {
    CommonEvents::SendImpressionData(service.serviceName(), impressionJsonData, adIdentifier, revenue);
}

void AdAnalyticsTracker::SendAdShow(const IAdvertisingService& service, AdModule adModule,
                                    AdActionResultType responseResultType, std::int32_t delay,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& placement) {
    // Sent before the counter moves: the first rewarded show goes out as 1, like its request, and
    // the next request carries 2. A banner show carries 0.
    CommonEvents::SendAdShow(service.serviceName(), ModuleToType(adModule), responseResultType, delay, errorDescription,
                             adIdentifier, placement, GetAdCounterByModule(adModule));
    // Without settings, or with the switch off, only the ordinary show event is sent.
    const auto settings = general::Services::AdvertisingManagerSettings();
    if (settings && settings->shouldSendMarketingOptimizationEvents())
        CommonEvents::SendAdShowOptimizationEvent(adModule);
    // Runs whatever the result, so a failed show uses up its number too; for a banner it changes
    // nothing.
    UpdateAdCounterByModule(adModule);
}

void AdAnalyticsTracker::SendAdClick(const IAdvertisingService& service, AdModule adModule,
                                     const std::string& adIdentifier, const std::string& placement) {
    CommonEvents::SendAdClick(service.serviceName(), ModuleToType(adModule), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(const IAdvertisingService& service, AdModule adModule, std::int32_t delay,
                                      const std::string& adIdentifier) {
    if (adModule == AdModule::Banner) return;
    CommonEvents::SendAdExpire(service.serviceName(), ModuleToType(adModule), delay, adIdentifier);
}

void AdAnalyticsTracker::SendAdAvailabilityCheck(const IAdvertisingService& service, AdModule adModule,
                                                 bool adAvailabilityStatus, const std::string& placementName,
                                                 const std::string& errorDescription) {
    if (adModule == AdModule::Banner) return;
    CommonEvents::SendAdAvailabilityCheck(service.serviceName(), ModuleToType(adModule), adAvailabilityStatus,
                                          placementName, errorDescription, GetAdCounterByModule(adModule));
}

}  // namespace modules::advertising
