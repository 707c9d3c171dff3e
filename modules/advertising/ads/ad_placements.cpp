/*
 * Decides whether an ad of a given kind may be shown at a named place. The library holds named
 * availability parameters, the builder resolves a model's keys against it to make a spec, and the
 * controller stores specs by kind and name and answers the queries. Parameters must therefore be
 * in the library, and a base placement in the controller, before a model that names them is built.
 * Specs hold copies of both, so replacing a parameter or a base later leaves the specs already
 * built as they are.
 */
#include "modules/advertising/ads/ad_placements.h"

#include <algorithm>
#include <stdexcept>

#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::advertising {

using general::CustomDebug;

std::string AdModuleName(AdModule module) {
    switch (module) {
        case AdModule::None: return "None";
        case AdModule::RewardedVideo: return "RewardedVideo";
        case AdModule::Interstitial: return "Interstitial";
        case AdModule::Banner: return "Banner";
    }
    // Reached only by a value outside the four named ones, which is shown as its number.
    return std::to_string(static_cast<int>(module));
}

void AdAvailabilityParametersLib::Add(AdAvailabilityParameter availabilityParameter) {
    // Creates the kind's list on first use; a parameter name has to be unique only within its
    // kind.
    auto& parameters = adParameters_[availabilityParameter.ParameterModule];
    const auto existing = std::find_if(parameters.begin(), parameters.end(), [&](const AdAvailabilityParameter& p) {
        return p.ParameterName == availabilityParameter.ParameterName;
    });
    if (existing == parameters.end()) {
        parameters.push_back(std::move(availabilityParameter));
        return;
    }
    // The newer parameter takes the older one's slot. The warning has to come before the move,
    // which may empty the name it prints.
    CustomDebug::LogWarning("Update " + AdModuleName(availabilityParameter.ParameterModule) + " " + "placement " +
                            availabilityParameter.ParameterName + " availability");
    *existing = std::move(availabilityParameter);
}

void AdAvailabilityParametersLib::Add(const std::vector<AdAvailabilityParameter>& availabilityParameters) {
    for (const auto& parameter : availabilityParameters) Add(parameter);
}

// Throws instead of returning null, so a misspelt key stops a placement from being built rather
// than silently dropping one of its conditions. The reference leads into the library, where a
// later Add may overwrite the entry.
const AdAvailabilityParameter& AdAvailabilityParametersLib::GetAdAvailabilityParameter(AdModule adModule,
                                                                                       const std::string& key) const {
    const auto kind = adParameters_.find(adModule);
    if (kind == adParameters_.end()) {
        throw std::out_of_range("There are no availability parameters for " + AdModuleName(adModule));
    }
    const auto found = std::find_if(kind->second.begin(), kind->second.end(),
                                    [&](const AdAvailabilityParameter& p) { return p.ParameterName == key; });
    if (found == kind->second.end()) {
        throw std::out_of_range("There is no " + AdModuleName(adModule) + " availability parameter " + key);
    }
    return *found;
}

AdPlacementSpec::AdPlacementSpec(AdModule module, std::string name, std::vector<AdAvailabilityParameter> parameters,
                                 PlacementPredicate checker)
    : placementModule_(module),
      placementName_(std::move(name)),
      adAvailabilityParameters_(std::move(parameters)),
      placementAvailabilityChecker_(std::move(checker)) {
    SortAdAvailabilityParameters();
}

AdPlacementSpec::AdPlacementSpec(std::string name, const AdPlacementSpec& basePlacement,
                                 std::vector<AdAvailabilityParameter> parameters, PlacementPredicate checker)
    : placementModule_(basePlacement.placementModule_),
      placementName_(std::move(name)),
      adAvailabilityParameters_(std::move(parameters)) {
    // Own parameters go in before the base's, and the sort below is stable, so at equal priority
    // the own ones are asked first. Own priority 2 with base priorities 1 and 2 gives the order
    // base 1, own 2, base 2.
    adAvailabilityParameters_.insert(adAvailabilityParameters_.end(), basePlacement.adAvailabilityParameters_.begin(),
                                     basePlacement.adAvailabilityParameters_.end());
    // Both checkers receive this spec's name, not the base's, and a missing one counts as a yes. A
    // base that was itself derived brings its whole chain along in its checker.
    if (checker || basePlacement.placementAvailabilityChecker_) {
        // Both are always asked, so that a checker with a side effect runs whatever the other answers.
        placementAvailabilityChecker_ = [own = std::move(checker), base = basePlacement.placementAvailabilityChecker_](
                                            const std::string& placement) {
            const bool ownAnswer = !own || own(placement);
            const bool baseAnswer = !base || base(placement);
            return ownAnswer && baseAnswer;
        };
    }
    SortAdAvailabilityParameters();
}

void AdPlacementSpec::SortAdAvailabilityParameters() {
    std::stable_sort(
        adAvailabilityParameters_.begin(), adAvailabilityParameters_.end(),
        [](const AdAvailabilityParameter& a, const AdAvailabilityParameter& b) { return a.Priority < b.Priority; });
}

bool AdPlacementSpec::IsAvailableByConfig() const {
    // Stops at the first refusal, so the lowest priority values are asked first and later ones
    // perhaps not at all. With no parameters the answer is yes.
    return std::all_of(adAvailabilityParameters_.begin(), adAvailabilityParameters_.end(),
                       [&](const AdAvailabilityParameter& p) { return p.IsAvailable(placementName_); });
}

bool AdPlacementSpec::IsAvailable() const {
    // A refusal here ends the query, so a checker with a side effect runs only when the parameters
    // allow the placement.
    if (!IsAvailableByConfig()) return false;
    return !placementAvailabilityChecker_ || placementAvailabilityChecker_(placementName_);
}

void AdPlacementsController::AddPlacement(AdPlacementSpec placementSpec) {
    auto& kind = advertisingPlacements_[placementSpec.placementModule()];
    // Copied out first, so that the key doesn't depend on a spec that is being moved into the map.
    // A spec already stored under that name is replaced.
    const std::string name = placementSpec.placementName();
    kind.insert_or_assign(name, std::move(placementSpec));
}

// Null means an unknown kind or name; the default placement is not tried here. The pointer leads
// into the controller's own map, where AddPlacement may overwrite the spec.
const AdPlacementSpec* AdPlacementsController::GetPlacement(AdModule adModule, const std::string& placementName) const {
    const auto kind = advertisingPlacements_.find(adModule);
    if (kind == advertisingPlacements_.end()) return nullptr;
    const auto found = kind->second.find(placementName);
    return found == kind->second.end() ? nullptr : &found->second;
}

// Not const, because the first query for a place without a spec stores one for it.
bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName) {
    const auto kind = advertisingPlacements_.find(adModule);
    if (kind == advertisingPlacements_.end()) {
        CustomDebug::LogError("Can't find " + AdModuleName(adModule) + " placement for " + placementName);
        return false;
    }
    if (const auto found = kind->second.find(placementName); found != kind->second.end())
        return found->second.IsAvailable();
    // A place that has no placement of its own is served by its kind's default one, as it is meant to be.
    if (adModule == AdModule::Interstitial) {
        CustomDebug::Log("Can't find " + AdModuleName(adModule) + " placement for " + placementName + ". " +
                         "Default placements configuration will be used");
    }
    const std::string defaultName(abstraction::AdPlacementType::DefaultPlacement);
    const auto defaultPlacement = kind->second.find(defaultName);
    if (defaultPlacement == kind->second.end()) {
        CustomDebug::LogError("Can't find " + AdModuleName(adModule) + " placement for " + defaultName);
        return false;
    }
    // Derived under the requested name, so parameters and checkers see the real place, not the
    // default. Once stored it is found directly: for an interstitial the first query logs the
    // fallback and the second doesn't. It keeps the default's conditions as they are now, and a
    // default replaced later doesn't reach it.
    AdPlacementSpec derived(placementName, defaultPlacement->second, {}, nullptr);
    const auto stored = kind->second.emplace(placementName, std::move(derived)).first;
    return stored->second.IsAvailable();
}

bool AdPlacementsController::IsAdModuleByPlacementConfigAvailable(AdModule adModule,
                                                                  const std::string& placementName) const {
    const AdPlacementSpec* placement = GetPlacement(adModule, placementName);
    // The checker is not asked, and a place without a spec gives false until
    // IsAdModuleByPlacementAvailable has stored one for it.
    return placement && placement->IsAvailableByConfig();
}

AdPlacementSpec AdPlacementBuilder::CreatePlacementSpec(const AdPlacementModel& placementModel) const {
    std::vector<AdAvailabilityParameter> parameters;
    for (const auto& key : placementModel.AvailabilityParametersKeys) {
        parameters.push_back(library_.GetAdAvailabilityParameter(placementModel.PlacementModule, key));
    }
    // A missing or empty base name makes a placement that stands alone.
    if (!placementModel.ExistedPlacementName || placementModel.ExistedPlacementName->empty()) {
        return AdPlacementSpec(placementModel.PlacementModule, placementModel.PlacementName, std::move(parameters),
                               placementModel.PlacementAvailabilityChecker);
    }
    // Looked up under the model's own kind, so a placement can't build on one of another kind.
    const AdPlacementSpec* base =
        placements_.GetPlacement(placementModel.PlacementModule, *placementModel.ExistedPlacementName);
    if (!base) {
        throw std::invalid_argument(AdModuleName(placementModel.PlacementModule) + " placement with name " +
                                    placementModel.PlacementName + " doesn't exist");
    }
    return AdPlacementSpec(placementModel.PlacementName, *base, std::move(parameters),
                           placementModel.PlacementAvailabilityChecker);
}

}  // namespace modules::advertising
