/*
 * Checks the registry of named functions that supply purchase parameters: a name keeps its first
 * position when its function is replaced, and a list passed in is shared, not copied.
 */
#include "modules/analytics/core/purchase_analytics_parameters_implementor.h"

#include <gtest/gtest.h>

namespace modules::analytics {
namespace {

// The values are functions and are called only here, so the text shows what they return at listing
// time.
std::string Listed(const general::abstraction::PurchaseParameters& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) text += name + "=" + value() + ";";
    return text;
}

TEST(PurchaseAnalyticsParameters, ASecondFunctionForANameTakesTheFirstOnesPlace) {
    PurchaseAnalyticsParametersImplementor registry;
    registry.SetParameter("level", [] { return "3"; });
    registry.SetParameter("group", [] { return "b"; });
    registry.SetParameter("level", [] { return "4"; });
    EXPECT_EQ(Listed(registry.parameters()), "level=4;group=b;");
}

TEST(PurchaseAnalyticsParameters, ARegistryOverAGivenListSharesIt) {
    auto shared = std::make_shared<general::abstraction::PurchaseParameters>();
    shared->emplace_back("placement", [] { return "shop"; });
    PurchaseAnalyticsParametersImplementor registry(shared);
    // Read back through `shared` below, so the addition must land in the caller's list.
    registry.SetParameter("vip", [] { return "no"; });
    EXPECT_EQ(Listed(*shared), "placement=shop;vip=no;");
}

}  // namespace
}  // namespace modules::analytics
