#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/abstraction/module_records.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;
using abstraction::AdAvailabilityParameter;
using abstraction::AdModule;
using abstraction::AdPlacementModel;
using abstraction::PlacementPredicate;

// The names of the built-in availability rules.
struct AdAvailabilityParameterType {
    static constexpr std::string_view DefaultParameter = "Default";
    static constexpr std::string_view DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
    static constexpr std::string_view PersonalDataNotDeleted = "PersonalDataNotDeleted";
    static constexpr std::string_view NoActiveSubscription = "NoActiveSubscription";
    static constexpr std::string_view NoShowingSubscription = "NoShowingSubscription";
    static constexpr std::string_view NoActiveNoAds = "NoActiveNoAds";
    static constexpr std::string_view MinLevelForBannerShowing = "MinLevelForBannerShowing";
    static constexpr std::string_view CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
    static constexpr std::string_view UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
    static constexpr std::string_view CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
    static constexpr std::string_view CrossPromoDailyLimit = "CrossPromoDailyLimit";
    static constexpr std::string_view DelayBetweenInterstitials = "DelayBetweenInterstitials";
    static constexpr std::string_view MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
    static constexpr std::string_view GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
    static constexpr std::string_view GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
    static constexpr std::string_view SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
    static constexpr std::string_view SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
    static constexpr std::string_view NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
    static constexpr std::string_view AfterBackgroundInterstitialAvailable = "AfterBackgroundInterstitialAvailable";
    static constexpr std::string_view BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
    static constexpr std::string_view AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
    static constexpr std::string_view InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
    static constexpr std::string_view InterstitialBetweenLevelSegmentsAvailable =
        "InterstitialBetweenLevelSegmentsAvailable";
    static constexpr std::string_view InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
    static constexpr std::string_view DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
};

// Why an ad could not be shown, as the availability checks report it.
struct AdAvailabilityErrorType {
    static constexpr std::string_view NoAdAvailable = "NoAdAvailable";
    static constexpr std::string_view AdIsShowing = "AdIsShowing";
    static constexpr std::string_view NoAdServiceAvailable = "NoAdServiceAvailable";
    static constexpr std::string_view NoInternet = "NoInternet";
    static constexpr std::string_view BlockedBy = "BlockedBy_";
};

inline constexpr std::int32_t kMaxPriority = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kMinPriority = std::numeric_limits<std::int32_t>::min();

// The name of an ad kind, as logs and messages write it.
std::string AdModuleName(AdModule module);

// Every availability rule the placements may name, by kind and name. A later rule of the same kind and name replaces
// the earlier one, so the game can override a built-in rule.
class AdAvailabilityParametersLib {
public:
    void Add(AdAvailabilityParameter availabilityParameter);
    void Add(const std::vector<AdAvailabilityParameter>& availabilityParameters);
    // Throws when the kind or the name is unknown.
    const AdAvailabilityParameter& GetAdAvailabilityParameter(AdModule adModule, const std::string& key) const;

private:
    std::map<AdModule, std::vector<AdAvailabilityParameter>> adParameters_;  // in the order added
};

// A named moment of the game at which an ad of one kind may be shown: its rules, asked in priority order until one
// says no, and a last checker.
class AdPlacementSpec {
public:
    AdPlacementSpec(AdModule module, std::string name, std::vector<AdAvailabilityParameter> parameters,
                    PlacementPredicate checker);
    // A placement that adds its own rules and checker to those of a base placement.
    AdPlacementSpec(std::string name, const AdPlacementSpec& basePlacement,
                    std::vector<AdAvailabilityParameter> parameters, PlacementPredicate checker);

    AdModule placementModule() const { return placementModule_; }
    const std::string& placementName() const { return placementName_; }
    const std::vector<AdAvailabilityParameter>& adAvailabilityParameters() const { return adAvailabilityParameters_; }
    const PlacementPredicate& placementAvailabilityChecker() const { return placementAvailabilityChecker_; }

    bool IsAvailable() const;
    // The rules alone, without the checker.
    bool IsAvailableByConfig() const;

private:
    void SortAdAvailabilityParameters();

    AdModule placementModule_;
    std::string placementName_;
    std::vector<AdAvailabilityParameter> adAvailabilityParameters_;
    PlacementPredicate placementAvailabilityChecker_;
};

// The placements by kind and name. An unregistered name is answered by a copy of its kind's "Default" placement,
// kept under that name.
class AdPlacementsController {
public:
    void AddPlacement(AdPlacementSpec placementSpec);
    const AdPlacementSpec* GetPlacement(AdModule adModule, const std::string& placementName) const;
    bool IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName);
    bool IsAdModuleByPlacementConfigAvailable(AdModule adModule, const std::string& placementName) const;

private:
    std::map<AdModule, std::map<std::string, AdPlacementSpec>> advertisingPlacements_;
};

// Makes the placements that the game describes out of the rule library and the placements already stored.
class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& library, const AdPlacementsController& placements)
        : library_(library), placements_(placements) {}

    // Throws when the model extends a placement that is not stored.
    AdPlacementSpec CreatePlacementSpec(const AdPlacementModel& placementModel) const;

private:
    const AdAvailabilityParametersLib& library_;
    const AdPlacementsController& placements_;
};

}  // namespace modules::advertising
