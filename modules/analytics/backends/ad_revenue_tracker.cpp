/*
 * Sums ad revenue in the player prefs and calls back when the highest threshold reached by the
 * total changes. AddRevenue passes each amount to the engine thread, where Count updates the
 * total, looks up the thresholds of the installation's country group and compares the result with
 * the last one reported. Total, reached threshold, country and group are all stored, so a restart
 * goes on where the last run ended.
 */
#include "modules/analytics/backends/ad_revenue_tracker.h"

#include <algorithm>

#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/number_format.h"
#include "modules/framework/utilities/value_extensions.h"

namespace modules::analytics {
namespace {

using general::CustomDebug;
using general::CustomPlayerPrefs;

bool SameCountry(const std::string& a, const std::string& b) {
    // The characters are taken as unsigned because toupper is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

std::string Number(float value) { return general::FormatRoundTrip(value); }

}  // namespace

void CountryGroup::Describe(engine::TypeBuilder<CountryGroup>& type) {
    type.Name("Modules.Analytics.CountryGroup");
    type.Field("CountryCode", &CountryGroup::CountryCode).Field("RevenueValue", &CountryGroup::RevenueValue);
}

void AdRevenueAbTestData::Describe(engine::TypeBuilder<AdRevenueAbTestData>& type) {
    type.Name("Modules.Analytics.AdRevenueAbTestData").Base<general::abstraction::IAbTestData>().Constructor<>();
    // Described so that the A/B manifest can fill it; without that the tracker would never find a threshold.
    type.Field("CountriesGroups", &AdRevenueAbTestData::CountriesGroups_);
}

void CountriesGroupsSettings::Describe(engine::TypeBuilder<CountriesGroupsSettings>& type) {
    type.Name("Modules.Analytics.CountriesGroupsSettings");
    type.Field("CountriesGroups", &CountriesGroupsSettings::CountriesGroups);
}

// Restoring the reached threshold keeps a mark reported in an earlier run from being reported
// again.
AdRevenueTracker::AdRevenueTracker(std::shared_ptr<const AdRevenueAbTestData> abTestData)
    : abTestData_(std::move(abTestData)),
      totalRevenue_(CustomPlayerPrefs::GetFloat(TotalAdRevenueKey)),
      reachedRevenue_(CustomPlayerPrefs::GetFloat(ReachedAdRevenueKey)) {}

void AdRevenueTracker::AddRevenue(float revenue, const std::string& countryCode, ReachedCallback onReachedCallback) {
    general::Scheduler::Instance()->CallMethodFromEngineThread(
        general::SchedulerTarget(this),
        general::SchedulerAction([this, revenue, countryCode, onReachedCallback = std::move(onReachedCallback)] {
            Count(revenue, countryCode, onReachedCallback);
        }));
}

void AdRevenueTracker::Count(float revenue, const std::string& countryCode, const ReachedCallback& onReachedCallback) {
    // Dropped before the lookup, so an impression without revenue cannot settle the country
    // either.
    if (revenue <= 0) return;
    totalRevenue_ += revenue;
    CustomPlayerPrefs::SetFloat(TotalAdRevenueKey, totalRevenue_);
    CustomDebug::Log("Ad Revenue Tracker: total revenue " + Number(totalRevenue_));
    // Worked out once per object, at the first positive revenue; an empty list is kept as well.
    if (!revenueValues_) revenueValues_ = GetRevenueValues(countryCode);
    float bound = 0;
    if (!GetLowerBound(*revenueValues_, totalRevenue_, bound)) {
        CustomDebug::Log("Ad Revenue Tracker: NO reached revenue out of " + std::to_string(revenueValues_->size()) +
                         " values");
        return;
    }
    CustomDebug::Log("Ad Revenue Tracker: reached revenue " + Number(bound));
    // Compares with the last report only. With thresholds 1, 5 and 10, a total going from 4 to 12
    // reports 10 alone, and later revenue reports nothing more.
    if (general::NumericExtension::Approximately(bound, reachedRevenue_)) return;
    reachedRevenue_ = bound;
    // Stored ahead of the callback, so the threshold already counts as reached when the callback
    // runs.
    CustomPlayerPrefs::SetFloat(ReachedAdRevenueKey, reachedRevenue_);
    if (onReachedCallback) onReachedCallback(countryGroup_, reachedRevenue_);
}

std::vector<float> AdRevenueTracker::GetRevenueValues(const std::string& currentCountryCode) {
    if (!abTestData_) return {};
    const auto& groups = abTestData_->CountriesGroups();
    // The group is looked for in memory, then in the prefs, and only then through the country.
    // Once stored, it holds even if the A/B data later move the country to another group.
    if (countryGroup_.empty()) {
        countryGroup_ = CustomPlayerPrefs::GetString(CountryGroupKey);
        if (countryGroup_.empty()) {
            std::string code = CustomPlayerPrefs::GetString(CountryCodeKey);
            if (code.empty()) {
                code = currentCountryCode;
                // An empty code stored here reads as no country next time, so a later lookup can
                // still take a real one.
                CustomPlayerPrefs::SetString(CountryCodeKey, code);
            }
            // If a country stands in several groups, the first one listed wins.
            const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& entry) {
                const auto& codes = entry.second.CountryCode;
                return std::any_of(codes.begin(), codes.end(),
                                   [&](const std::string& c) { return SameCountry(c, code); });
            });
            if (group == groups.end()) return {};
            countryGroup_ = group->first;
            CustomPlayerPrefs::SetString(CountryGroupKey, countryGroup_);
        }
    }
    // A stored group that the present A/B data no longer holds has no thresholds, as a country without a group.
    const auto group =
        std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == countryGroup_; });
    if (group == groups.end()) return {};
    std::vector<float> values = group->second.RevenueValue;
    // GetLowerBound relies on ascending order. The sort works on a copy and leaves the shared A/B
    // data as they are.
    std::sort(values.begin(), values.end());
    return values;
}

bool AdRevenueTracker::GetLowerBound(const std::vector<float>& values, float target, float& result) {
    result = 0;
    if (values.empty()) return false;
    // For 1, 5, 10 and a target of 7, the first greater value is 10 and the result is 5. A target
    // of 10 finds none greater and gives the last value, 10.
    const auto greater = std::find_if(values.begin(), values.end(), [&](float value) { return value > target; });
    // The target lies below every threshold; leaving here also keeps the step back from running
    // off the front.
    if (greater == values.begin()) return false;
    result = greater == values.end() ? values.back() : *(greater - 1);
    return true;
}

}  // namespace modules::analytics
