/*
 * Keeps an ordered list of names and text functions behind a shared pointer, which may be the
 * caller's own list. SetParameter only stores the functions; none is called here.
 */
#include "modules/analytics/core/purchase_analytics_parameters_implementor.h"

#include <algorithm>

namespace modules::analytics {

PurchaseAnalyticsParametersImplementor::PurchaseAnalyticsParametersImplementor()
    : parameters_(std::make_shared<general::abstraction::PurchaseParameters>()) {}

// A null list is replaced by a new empty one, because parameters() and SetParameter dereference
// the pointer without a check.
PurchaseAnalyticsParametersImplementor::PurchaseAnalyticsParametersImplementor(
    std::shared_ptr<general::abstraction::PurchaseParameters> preDefinedParameters)
    : parameters_(preDefinedParameters ? std::move(preDefinedParameters)
                                       : std::make_shared<general::abstraction::PurchaseParameters>()) {}

void PurchaseAnalyticsParametersImplementor::SetParameter(const std::string& parameterName,
                                                          std::function<std::string()> parameterRetrievalFunction) {
    // The search keeps a name from being added twice. After setting "level", "coins" and then
    // "level" again, the list still reads "level", "coins", with the new function in the first
    // place.
    const auto found = std::find_if(parameters_->begin(), parameters_->end(),
                                    [&](const auto& entry) { return entry.first == parameterName; });
    if (found != parameters_->end()) {
        found->second = std::move(parameterRetrievalFunction);
    } else {
        parameters_->emplace_back(parameterName, std::move(parameterRetrievalFunction));
    }
}

void PurchaseAnalyticsParametersImplementor::Describe(
    engine::TypeBuilder<PurchaseAnalyticsParametersImplementor>& type) {
    type.Name("Modules.Analytics.PurchaseAnalyticsParametersImplementor")
        .Base<general::abstraction::IPurchaseAnalyticsParameters>()
        .Constructor<>();
}

}  // namespace modules::analytics
