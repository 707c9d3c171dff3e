#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"

namespace modules::analytics {

// The countries of one group and its revenue thresholds in US dollars.
struct CountryGroup {
    std::vector<std::string> CountryCode;
    std::vector<float> RevenueValue;

    static void Describe(engine::TypeBuilder<CountryGroup>& type);
};

// Country groups in the order the A/B data lists them, by name.
using CountriesGroupsMap = std::vector<std::pair<std::string, CountryGroup>>;

// The A/B data of the ad-revenue thresholds: country groups and the revenue marks that each reports.
class AdRevenueAbTestData final : public general::abstraction::IAbTestData {
public:
    AdRevenueAbTestData() = default;
    explicit AdRevenueAbTestData(CountriesGroupsMap countriesGroups) : CountriesGroups_(std::move(countriesGroups)) {}

    const CountriesGroupsMap& CountriesGroups() const { return CountriesGroups_; }

    static void Describe(engine::TypeBuilder<AdRevenueAbTestData>& type);

private:
    CountriesGroupsMap CountriesGroups_;
};

// The same groups as a settings asset of the game's authors.
struct CountriesGroupsSettings {
    CountriesGroupsMap CountriesGroups;

    static void Describe(engine::TypeBuilder<CountriesGroupsSettings>& type);
};

// Adds up the installation's ad revenue and notices when the total passes one of the thresholds of its country
// group, so that each newly passed threshold is reported once. The country is taken from the first impression that
// names one and kept for good, as are the total and the last threshold reached.
class AdRevenueTracker final : public engine::Trackable {
public:
    static constexpr std::string_view TotalAdRevenueKey = "total_ad_revenue";
    static constexpr std::string_view ReachedAdRevenueKey = "reached_ad_revenue";
    static constexpr std::string_view CountryGroupKey = "country_group";
    static constexpr std::string_view CountryCodeKey = "country_code";

    // Called with the group's name and the threshold just reached.
    using ReachedCallback = std::function<void(const std::string& countryGroup, float reachedRevenue)>;

    explicit AdRevenueTracker(std::shared_ptr<const AdRevenueAbTestData> abTestData);

    // Counted on the main thread at the scheduler's next frame, whatever thread reports it.
    void AddRevenue(float revenue, const std::string& countryCode, ReachedCallback onReachedCallback);
    // The sorted thresholds of the installation's group, or none.
    std::vector<float> GetRevenueValues(const std::string& currentCountryCode);
    // The greatest threshold not above the target, on a sorted list; false when there is none.
    static bool GetLowerBound(const std::vector<float>& values, float target, float& result);

    float totalRevenue() const { return totalRevenue_; }
    const std::string& countryGroup() const { return countryGroup_; }

private:
    void Count(float revenue, const std::string& countryCode, const ReachedCallback& onReachedCallback);

    std::shared_ptr<const AdRevenueAbTestData> abTestData_;
    std::string countryGroup_;
    std::optional<std::vector<float>> revenueValues_;
    float totalRevenue_ = 0;
    float reachedRevenue_ = 0;
};

}  // namespace modules::analytics
