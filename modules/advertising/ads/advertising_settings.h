/*
 * Holds the data that configures the ad manager: the bundle the game registers, the A/B interfaces
 * the rules read, default structs that implement them, and the reward schedule by level. The game
 * fills AdvertisingManagerSettings through its setters, and readers take the values out again
 * through getters. The A/B structs keep public fields that can be set by name after registration
 * through Describe, while readers see them through the const interface methods. The reward
 * controller stands apart and works on a map given to it once.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/framework/abstraction/contracts_advertising.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;
using abstraction::AdAvailabilityParameter;
using abstraction::AdModule;
using abstraction::AdPlacementModel;
using abstraction::IAdvertisingAbTestData;
using abstraction::IAdvertisingNecessaryInfo;
using abstraction::IAdvertisingService;

// What the game registers for the ad manager before start-up: its ad networks, what it knows of the player, the
// A/B data that tune the rules, and its own rules and placements.
class AdvertisingManagerSettings final : public abstraction::IAdvertisingManagerSettings {
public:
    // Returns a copy of the list, so adding to the result does not change the settings; use the
    // setter for that. The pointers in the copy still refer to the same networks.
    std::vector<std::shared_ptr<IAdvertisingService>> adServices() const override { return adServices_; }
    // Replaces the whole list and does not append. To add one network, read the list, extend it
    // and set it again. The other list setters work the same way.
    void SetAdServices(std::vector<std::shared_ptr<IAdvertisingService>> value) override {
        adServices_ = std::move(value);
    }
    // Null until the game sets it, so a reader has to allow for that.
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo() const override { return advertisingInfo_; }
    void SetAdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) override {
        advertisingInfo_ = std::move(value);
    }
    // One list carries A/B objects of different interfaces, all held by their common base, so a
    // reader has to find out which interface each one implements.
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData() const override { return abTestData_; }
    void SetAbTestData(std::vector<std::shared_ptr<IAdvertisingAbTestData>> value) override {
        abTestData_ = std::move(value);
    }
    std::vector<AdAvailabilityParameter> adAvailabilityParameters() const override { return adAvailabilityParameters_; }
    void SetAdAvailabilityParameters(std::vector<AdAvailabilityParameter> value) override {
        adAvailabilityParameters_ = std::move(value);
    }
    std::vector<AdPlacementModel> advertisingPlacements() const override { return advertisingPlacements_; }
    void SetAdvertisingPlacements(std::vector<AdPlacementModel> value) override {
        advertisingPlacements_ = std::move(value);
    }
    // False unless the game turns it on.
    bool shouldSendMarketingOptimizationEvents() const override { return shouldSendMarketingOptimizationEvents_; }
    void SetShouldSendMarketingOptimizationEvents(bool value) override {
        shouldSendMarketingOptimizationEvents_ = value;
    }

    static void Describe(engine::TypeBuilder<AdvertisingManagerSettings>& type);

private:
    std::vector<std::shared_ptr<IAdvertisingService>> adServices_;
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo_;
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData_;
    std::vector<AdAvailabilityParameter> adAvailabilityParameters_;
    std::vector<AdPlacementModel> advertisingPlacements_;
    bool shouldSendMarketingOptimizationEvents_ = false;
};

// The A/B values of the ordinary ad rules: minimum levels, the gap between interstitials and the idle interstitial.
class IInGameAdvertisingAbTestData : public virtual IAdvertisingAbTestData {
public:
    // The base is inherited virtually, here and in the two interfaces below, so one class can
    // implement several of them and still contain a single IAdvertisingAbTestData. The price is
    // that static_cast cannot go from that base down to these interfaces; a dynamic cast is
    // needed.
    virtual std::map<AdModule, float> advertisingAvailabilityEventInfo() const = 0;
    virtual std::int32_t minLevelForBannerShowing() const = 0;
    virtual std::int32_t minLevelForInterstitialShowing() const = 0;
    // The gap between ordinary interstitials, held apart from delayBetweenInactivityInterstitials,
    // so tuning one leaves the other as it is.
    virtual float delayBetweenInterstitials() const = 0;
    virtual bool isNeedShowInactivityInterstitial() const = 0;
    virtual float delayBetweenInactivityInterstitials() const = 0;
    virtual std::vector<std::string> maxWaterfallKeywords() const = 0;
};

// The A/B switches of the interstitials at moments of the game flow.
class IInterstitialForGameStateAbTestData : public virtual IAdvertisingAbTestData {
public:
    // These switches are independent of one another: the interface does not stop an A/B group from
    // having both the before-result and the after-result interstitial on.
    virtual bool isNeedShowInterstitialBeforeResult() const = 0;
    virtual bool isNeedShowInterstitialAfterResult() const = 0;
    virtual bool isNeedShowInterstitialAfterBackground() const = 0;
    virtual bool isNeedShowInGameRestartInterstitial() const = 0;
    virtual bool isNeedShowInterstitialAfterSegment() const = 0;
};

// The A/B switches of the interstitials around screens.
class IInterstitialForPlacementsAbTestData : public virtual IAdvertisingAbTestData {
public:
    // Opening and closing a screen have separate switches, so an A/B group can turn on one side
    // without the other.
    virtual bool isNeedShowSettingsOpenInterstitials() const = 0;
    virtual bool isNeedShowSettingsCloseInterstitials() const = 0;
    virtual bool isNeedShowGalleryOpenInterstitials() const = 0;
    virtual bool isNeedShowGalleryCloseInterstitials() const = 0;
    virtual bool isNeedShow9ChestInterstitial() const = 0;
};

// The ordinary ad rules' values as the A/B manifest sets them by field name.
struct DefaultAdvertisingTestData : IInGameAdvertisingAbTestData {
    // A kind that is not listed has no entry, and that is different from an entry of zero. Look
    // kinds up with find, because at() throws for a missing one.
    std::map<AdModule, float> advertisingAvailabilityEventInfo_ = {
        {AdModule::RewardedVideo, 10.0f}, {AdModule::Interstitial, 15.0f}, {AdModule::Banner, 5.0f}};
    // Zero lies below level 1, the lowest level the reward lookup accepts, so as a minimum it
    // excludes no such level.
    std::int32_t minLevelForBannerShowing_ = 0;
    std::int32_t minLevelForInterstitialShowing_ = 0;
    float delayBetweenInterstitials_ = 30;
    bool isNeedShowInactivityInterstitial_ = true;
    // Twice the ordinary gap of 30 by default, and used together with the switch above: the number
    // stays set even when the idle interstitial is turned off.
    float delayBetweenInactivityInterstitials_ = 60;
    // Starts empty, so a reader must cope with having no keywords.
    std::vector<std::string> maxWaterfallKeywords_;

    // Builds a copy of the map on each call. Code that looks up several kinds should take the map
    // once and keep it; iterators from two separate calls belong to different maps and must not be
    // compared.
    std::map<AdModule, float> advertisingAvailabilityEventInfo() const override {
        return advertisingAvailabilityEventInfo_;
    }
    std::int32_t minLevelForBannerShowing() const override { return minLevelForBannerShowing_; }
    std::int32_t minLevelForInterstitialShowing() const override { return minLevelForInterstitialShowing_; }
    float delayBetweenInterstitials() const override { return delayBetweenInterstitials_; }
    bool isNeedShowInactivityInterstitial() const override { return isNeedShowInactivityInterstitial_; }
    float delayBetweenInactivityInterstitials() const override { return delayBetweenInactivityInterstitials_; }
    std::vector<std::string> maxWaterfallKeywords() const override { return maxWaterfallKeywords_; }

    static void Describe(engine::TypeBuilder<DefaultAdvertisingTestData>& type);
};

// A newly built object has the interstitials before the result, after the background and after a
// segment switched on, and those after the result and at an in-game restart switched off. These
// initial values are what the game gets for switches that nothing sets.
struct DefaultInterstitialForGameStateTestData : IInterstitialForGameStateAbTestData {
    bool isNeedShowInterstitialBeforeResult_ = true;
    bool isNeedShowInterstitialAfterResult_ = false;
    bool isNeedShowInterstitialAfterBackground_ = true;
    bool isNeedShowInGameRestartInterstitial_ = false;
    bool isNeedShowInterstitialAfterSegment_ = true;

    // Reads the field at the moment of the call, so a value set after the object was handed out is
    // seen at the next read. The same goes for the getters of the other default structs.
    bool isNeedShowInterstitialBeforeResult() const override { return isNeedShowInterstitialBeforeResult_; }
    bool isNeedShowInterstitialAfterResult() const override { return isNeedShowInterstitialAfterResult_; }
    bool isNeedShowInterstitialAfterBackground() const override { return isNeedShowInterstitialAfterBackground_; }
    bool isNeedShowInGameRestartInterstitial() const override { return isNeedShowInGameRestartInterstitial_; }
    bool isNeedShowInterstitialAfterSegment() const override { return isNeedShowInterstitialAfterSegment_; }

    static void Describe(engine::TypeBuilder<DefaultInterstitialForGameStateTestData>& type);
};

// Of these switches only the one for the 9 chest starts on; the opening and closing of settings
// and gallery stay without interstitials until data turns them on.
struct DefaultInterstitialForPlacementsTestData : IInterstitialForPlacementsAbTestData {
    bool isNeedShowSettingsOpenInterstitials_ = false;
    bool isNeedShowSettingsCloseInterstitials_ = false;
    bool isNeedShowGalleryOpenInterstitials_ = false;
    bool isNeedShowGalleryCloseInterstitials_ = false;
    bool isNeedShow9ChestInterstitial_ = true;

    bool isNeedShowSettingsOpenInterstitials() const override { return isNeedShowSettingsOpenInterstitials_; }
    bool isNeedShowSettingsCloseInterstitials() const override { return isNeedShowSettingsCloseInterstitials_; }
    bool isNeedShowGalleryOpenInterstitials() const override { return isNeedShowGalleryOpenInterstitials_; }
    bool isNeedShowGalleryCloseInterstitials() const override { return isNeedShowGalleryCloseInterstitials_; }
    bool isNeedShow9ChestInterstitial() const override { return isNeedShow9ChestInterstitial_; }

    static void Describe(engine::TypeBuilder<DefaultInterstitialForPlacementsTestData>& type);
};

// Which rewarded placements give a reward, a free reward or nothing at each player level, from the A/B data.
class AdsRewardedVideoPlacementsController {
public:
    // Takes the map by value and moves it in, so a caller that passes a temporary or uses
    // std::move pays for no copy. Being explicit, it keeps a plain map from turning into a
    // controller by accident.
    explicit AdsRewardedVideoPlacementsController(
        std::map<std::string, abstraction::AbTestRvSettings> remoteRewardsSettings)
        : remoteRewardsSettings_(std::move(remoteRewardsSettings)) {}

    // The module's stock schedule, which the game may hand out as its A/B default; nothing applies it by itself.
    static abstraction::AbTestRvSettings DefaultRewardSettings() { return {}; }

    // Throws for a placement the A/B data does not list and for a level below 1.
    abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement,
                                                                     std::int32_t level) const;

private:
    // The key is the placement name, matched exactly. No method changes the map after
    // construction, so new A/B data calls for a new controller. Each entry holds a main list for
    // the first levels, a loop list for those after it, and one reward for them all.
    std::map<std::string, abstraction::AbTestRvSettings> remoteRewardsSettings_;
};

}  // namespace modules::advertising
