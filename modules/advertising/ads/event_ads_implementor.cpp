/*
 * Raises the ad events of one implementor: each method passes its arguments on to the matching
 * signal, preceded by the owning service and the kind that adModule() returns. The kind is asked
 * for at every call through a virtual method, so one body serves banners, interstitials and
 * rewarded videos alike. Nothing is stored or filtered here.
 */
#include "modules/advertising/ads/event_ads_implementor.h"

namespace modules::advertising {

void EventAdsImplementor::InvokeOnImpressionDataReceive(const std::string& impressionJsonData,
                                                        const std::string& adIdentifier, float revenue) {
    onImpressionDataReceive_.Emit(service_, adModule(), impressionJsonData, adIdentifier, revenue);
}

void EventAdsImplementor::InvokeOnAdRequested(const std::string& adIdentifier) {
    onAdRequested_.Emit(service_, adModule(), adIdentifier);
}

void EventAdsImplementor::InvokeOnAdClick(const std::string& adIdentifier) {
    onAdClick_.Emit(service_, adModule(), adIdentifier);
}

void EventAdsImplementor::InvokeOnAdExpire(std::int32_t delay, const std::string& adIdentifier) {
    onAdExpire_.Emit(service_, adModule(), delay, adIdentifier);
}

// Base behaviour of a virtual method: an override that does not call it keeps the answer from the
// listeners of onAdRespond_.
void EventAdsImplementor::InvokeOnAdRespond(std::int32_t delay, AdActionResultType result,
                                            const std::string& errorDescription, const std::string& adIdentifier,
                                            const std::string& networkName) {
    onAdRespond_.Emit(service_, adModule(), delay, result, errorDescription, adIdentifier, networkName);
}

// The result goes before the delay here, while InvokeOnAdRespond takes the delay first.
void EventAdsImplementor::InvokeOnAdShow(AdActionResultType result, std::int32_t delay,
                                         const std::string& errorDescription, const std::string& adIdentifier) {
    onAdShow_.Emit(service_, adModule(), result, delay, errorDescription, adIdentifier);
}

void EventAdsImplementor::InvokeOnAdHide(AdActionResultType result, const std::string& errorDescription,
                                         const std::string& adIdentifier) {
    onAdHide_.Emit(service_, adModule(), result, errorDescription, adIdentifier);
}

}  // namespace modules::advertising
