#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modules/framework/abstraction/contracts_analytics.h"

namespace modules::analytics {

// The extra named values that travel with every purchase: each name comes with a function that gives its text at
// the moment of the purchase. The store adds them, in order, to each purchase's payload.
class PurchaseAnalyticsParametersImplementor final : public general::abstraction::IPurchaseAnalyticsParameters {
public:
    PurchaseAnalyticsParametersImplementor();
    // Uses the given list itself, so that changes made here are seen there.
    explicit PurchaseAnalyticsParametersImplementor(
        std::shared_ptr<general::abstraction::PurchaseParameters> preDefinedParameters);

    const general::abstraction::PurchaseParameters& parameters() const override { return *parameters_; }
    // Replaces the function of a name that is there, in its place, or adds the name at the end.
    void SetParameter(const std::string& parameterName,
                      std::function<std::string()> parameterRetrievalFunction) override;

    static void Describe(engine::TypeBuilder<PurchaseAnalyticsParametersImplementor>& type);

private:
    std::shared_ptr<general::abstraction::PurchaseParameters> parameters_;
};

}  // namespace modules::analytics
