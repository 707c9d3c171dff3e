/*
 * Gives the implementors of different kinds of ad a common set of events and adds an abstract
 * interface for each kind. Listeners connect through the signal accessors, and a network's code
 * calls the matching Invoke method, which emits on the same member signal. The kind sent along
 * comes from adModule(), which the derived classes fix, so EventAdsImplementor needs no field for
 * it. Availability checks and show calls are left to a network's own classes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/abstraction/contracts_advertising.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;
using abstraction::AdActionResultType;
using abstraction::AdModule;
using abstraction::IAdvertisingService;

// What every ad network's implementor of one kind of ad shares: the events, raised with the owning network and the
// kind in front of their own arguments. The network owns its implementors, so the reference never dangles.
class EventAdsImplementor : public abstraction::IEventAds {
public:
    // Only the reference is stored and nothing is called on it, so a service may pass itself in
    // while its own constructor is still running.
    explicit EventAdsImplementor(IAdvertisingService& service) : service_(service) {}

    IAdvertisingService& service() const { return service_; }

    // Returns the member by reference, as the other accessors do, so that listeners connect to the
    // very signal the Invoke method emits on. Of the two strings, the impression record comes
    // first and the ad identifier second.
    engine::Signal<IAdvertisingService&, AdModule, const std::string&, const std::string&, float>&
    onImpressionDataReceive() override {
        return onImpressionDataReceive_;
    }
    engine::Signal<IAdvertisingService&, AdModule, const std::string&>& onAdRequested() override {
        return onAdRequested_;
    }
    // After the service and the kind come the delay, the result, the error text, the ad identifier
    // and the network name. The three strings share one type, so the compiler does not notice when
    // a handler swaps them.
    engine::Signal<IAdvertisingService&, AdModule, std::int32_t, AdActionResultType, const std::string&,
                   const std::string&, const std::string&>&
    onAdRespond() override {
        return onAdRespond_;
    }
    // Here the result precedes the delay, the reverse of onAdRespond, so a handler written for one
    // does not fit the other.
    engine::Signal<IAdvertisingService&, AdModule, AdActionResultType, std::int32_t, const std::string&,
                   const std::string&>&
    onAdShow() override {
        return onAdShow_;
    }
    engine::Signal<IAdvertisingService&, AdModule, AdActionResultType, const std::string&, const std::string&>&
    onAdHide() override {
        return onAdHide_;
    }
    engine::Signal<IAdvertisingService&, AdModule, const std::string&>& onAdClick() override { return onAdClick_; }
    engine::Signal<IAdvertisingService&, AdModule, std::int32_t, const std::string&>& onAdExpire() override {
        return onAdExpire_;
    }

    // This method and the next three are not virtual: a call goes straight to the signal, and a
    // derived class cannot step in between.
    void InvokeOnImpressionDataReceive(const std::string& impressionJsonData, const std::string& adIdentifier,
                                       float revenue);
    void InvokeOnAdRequested(const std::string& adIdentifier);
    void InvokeOnAdClick(const std::string& adIdentifier);
    void InvokeOnAdExpire(std::int32_t delay, const std::string& adIdentifier);
    // A network's implementor may act on these three before they are raised.
    virtual void InvokeOnAdRespond(std::int32_t delay, AdActionResultType result, const std::string& errorDescription,
                                   const std::string& adIdentifier, const std::string& networkName);
    virtual void InvokeOnAdShow(AdActionResultType result, std::int32_t delay, const std::string& errorDescription,
                                const std::string& adIdentifier);
    virtual void InvokeOnAdHide(AdActionResultType result, const std::string& errorDescription,
                                const std::string& adIdentifier);

private:
    // A reference cannot be pointed elsewhere later, so an implementor reports the same service
    // for its whole life.
    IAdvertisingService& service_;
    engine::Signal<IAdvertisingService&, AdModule, const std::string&, const std::string&, float>
        onImpressionDataReceive_;
    engine::Signal<IAdvertisingService&, AdModule, const std::string&> onAdRequested_;
    engine::Signal<IAdvertisingService&, AdModule, std::int32_t, AdActionResultType, const std::string&,
                   const std::string&, const std::string&>
        onAdRespond_;
    engine::Signal<IAdvertisingService&, AdModule, AdActionResultType, std::int32_t, const std::string&,
                   const std::string&>
        onAdShow_;
    engine::Signal<IAdvertisingService&, AdModule, AdActionResultType, const std::string&, const std::string&>
        onAdHide_;
    engine::Signal<IAdvertisingService&, AdModule, const std::string&> onAdClick_;
    engine::Signal<IAdvertisingService&, AdModule, std::int32_t, const std::string&> onAdExpire_;
};

// A network's banner: shown at the edge of the screen until hidden.
class BannerModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    // Also labels every event the base class raises for this object, so listeners of several kinds
    // can tell a banner's events apart.
    AdModule adModule() const override { return AdModule::Banner; }
    virtual bool isBannerAvailable() const = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

// A network's full-screen ad between two moments of play.
class InterstitialModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule adModule() const override { return AdModule::Interstitial; }
    virtual bool isInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};

// A network's video that the player chooses to watch for a reward.
class RewardedVideoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule adModule() const override { return AdModule::RewardedVideo; }
    virtual bool isVideoAvailable() const = 0;
    virtual void ShowVideo(const std::string& placementName) = 0;
};

// A full-screen ad for one of the maker's own games, travelling as an interstitial.
class CrossPromoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    // Listeners see the same kind as for an ordinary interstitial, so the kind alone does not tell
    // the two apart; the service sent with the event can.
    AdModule adModule() const override { return AdModule::Interstitial; }
    virtual bool isInterstitialAvailable() const = 0;
    virtual bool isSubscriptionPopupActive() const = 0;
    virtual void SetIsSubscriptionPopupActive(bool value) = 0;
    // Takes no placement name, unlike the method of the same name in
    // InterstitialModuleImplementor.
    virtual void ShowInterstitial() = 0;
};

}  // namespace modules::advertising
