#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/tasks.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace modules::platform {
class IAdvertisingIdentifier;
}

namespace modules::store {

namespace iap = general::abstraction::in_app_purchase;
class IExtensionProvider;

// Stands in when the host gives no purchase analytics: no attribution id.
class PurchaseAnalyticsDummy final : public iap::IPurchaseAnalytics {
public:
    std::string adjustUserId() const override { return {}; }
};

// Stands in when the host gives no purchase-analytics parameters: none, and none can be added.
class PurchaseAnalyticsParametersDummy final : public general::abstraction::IPurchaseAnalyticsParameters {
public:
    const general::abstraction::PurchaseParameters& parameters() const override { return parameters_; }
    void SetParameter(const std::string&, std::function<std::string()>) override {}

private:
    general::abstraction::PurchaseParameters parameters_;
};

// Gathers what travels with every purchase to the store, the developer payload: the attribution and advertising
// ids, the versions, where the purchase was started and the parameters that the analytics module adds. On the
// Amazon store it also reports the subscription products and their prices to the purchase server.
class StoreAnalyticsHelper : public engine::Trackable {
public:
    static constexpr std::string_view UnprocessedPurchasePlacementKey = "unprocessedPurchasePlacement";
    static constexpr std::string_view PlacementKey = "placement";
    // The services-file entry of the purchase server, and the report's path there.
    static constexpr std::string_view PurchaseReportService = "purchaseReport";
    static constexpr std::string_view SubscriptionsReportPath = "/amazon/sku-details";
    // Nothing waits for the report, but a server that never answers must not keep its request open for good.
    static constexpr double PurchaseReportTimeoutSeconds = 10;

    StoreAnalyticsHelper(
        std::shared_ptr<iap::IStoreSettings> storeSettings,
        std::shared_ptr<platform::IAdvertisingIdentifier> advertisingIdentifier,
        std::shared_ptr<iap::IPurchaseAnalytics> purchaseAnalytics,
        std::shared_ptr<general::abstraction::IPurchaseAnalyticsParameters> purchaseAnalyticsParameters);

    // One JSON object, keys in the order gathered.
    std::string developerPayload() const;
    // The placement of the purchase in progress, else that of the last successful one.
    static std::string placement();

    // Runs on its own; its outcome is only logged.
    engine::Task<> SendAvailableSubscriptionsInfoAsync(IExtensionProvider& extensions);

private:
    using Entries = std::vector<std::pair<std::string, std::optional<std::string>>>;
    Entries BaseMap(const std::string& advertisingId) const;

    std::shared_ptr<platform::IAdvertisingIdentifier> advertisingIdentifierService_;
    std::shared_ptr<iap::IStoreSettings> storeSettingsService_;
    std::shared_ptr<iap::IPurchaseAnalytics> purchaseAnalyticsService_;
    std::shared_ptr<general::abstraction::IPurchaseAnalyticsParameters> purchaseAnalyticsParametersService_;
    std::string deviceId_;
    std::string androidId_;
    std::optional<Entries> developerPayload_;
};

}  // namespace modules::store
