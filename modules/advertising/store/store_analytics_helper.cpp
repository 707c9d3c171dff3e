/*
 * Collects the ids and versions that accompany a purchase and reports subscription prices to a
 * server. The constructor replaces missing analytics services with dummies and asks for the device
 * and advertising ids, whose answers are stored by callbacks. Each developer payload starts from
 * the stored base entries, or from a fresh set while the advertising id is still awaited, and adds
 * the current placement and analytics parameters. The subscription report is a separate coroutine
 * that reads the items from the store manager and posts them as JSON.
 */
#include "modules/advertising/store/store_analytics_helper.h"

#include <exception>

#include "engine/net/http_client.h"
#include "modules/advertising/store/purchasing.h"
#include "modules/analytics/http/engine_http_client.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/analytics/http/http_extensions.h"
#include "modules/analytics/http/task_extensions.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/device_info.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/kv_android_java_singletone.h"
#include "modules/platform/platform_contracts.h"

namespace modules::store {
namespace {

using general::CustomDebug;
using general::compact_json::Value;

// The native utilities class, known by this bare name.
struct Utilities {};

// A failed Java call becomes a warning and an empty id, so the helper can still be constructed.
std::string ReadAndroidId() {
    try {
        return platform::KvAndroidJavaSingletone<Utilities>::CallStatic<std::string>("UtilitiesGetAndroidId");
    } catch (const std::exception& error) {
        CustomDebug::LogWarning(std::string("StoreManager: no android id: ") + error.what());
        return {};
    }
}

}  // namespace

StoreAnalyticsHelper::StoreAnalyticsHelper(
    std::shared_ptr<iap::IStoreSettings> storeSettings,
    std::shared_ptr<platform::IAdvertisingIdentifier> advertisingIdentifier,
    std::shared_ptr<iap::IPurchaseAnalytics> purchaseAnalytics,
    std::shared_ptr<general::abstraction::IPurchaseAnalyticsParameters> purchaseAnalyticsParameters)
    : advertisingIdentifierService_(std::move(advertisingIdentifier)),
      storeSettingsService_(std::move(storeSettings)),
      purchaseAnalyticsService_(std::move(purchaseAnalytics)),
      purchaseAnalyticsParametersService_(std::move(purchaseAnalyticsParameters)) {
    // The dummies must be in place before the advertising id is requested: its callback runs
    // BaseMap, which uses purchaseAnalyticsService_ without a null check.
    if (!purchaseAnalyticsService_) {
        CustomDebug::Log("StoreManager will use dummy purchase analytics!");
        purchaseAnalyticsService_ = std::make_shared<PurchaseAnalyticsDummy>();
    }
    if (!purchaseAnalyticsParametersService_) {
        CustomDebug::Log("StoreManager will use dummy purchase analytics parameters!");
        purchaseAnalyticsParametersService_ = std::make_shared<PurchaseAnalyticsParametersDummy>();
    }
    general::DeviceInfo::RequestDeviceId([this](const std::string& id) { deviceId_ = id; });
    if (advertisingIdentifierService_) {
        advertisingIdentifierService_->GetAdvertisingIdentifier(
            [this, alive = engine::Handle<StoreAnalyticsHelper>(this)](const std::string& id) {
                // The handle is tested before any member is touched, as the answer may come after
                // the helper is gone. The whole base map is stored, so the attribution id in later
                // payloads is the one read at this moment.
                if (alive) developerPayload_ = BaseMap(id);
            },
            false);
    }
    androidId_ = ReadAndroidId();
}

// These entries come first in the payload, in this order; the placement and the added parameters
// follow them.
StoreAnalyticsHelper::Entries StoreAnalyticsHelper::BaseMap(const std::string& advertisingId) const {
    return {{"appsflyer_id", purchaseAnalyticsService_->adjustUserId()},
            {"advertising_id", advertisingId},
            {"os_version", general::DeviceInfo::OperationSystemVersion()},
            {"app_version", general::TargetSettings::VersionName()}};
}

// An empty stored text counts as no placement. With "shop" unprocessed and "menu" stored the
// answer is "shop"; once the unprocessed one is empty it is "menu", and with neither it is empty.
std::string StoreAnalyticsHelper::placement() {
    const auto state = general::DataStateService::Instance();
    std::string unprocessed = state->Get<std::string>(UnprocessedPurchasePlacementKey, std::string());
    if (!unprocessed.empty()) return unprocessed;
    return state->Get<std::string>(PlacementKey, std::string());
}

std::string StoreAnalyticsHelper::developerPayload() const {
    // Before the advertising id has come the payload still has every key, with the id empty.
    Entries entries = developerPayload_ ? *developerPayload_ : BaseMap({});
    // Added to the local copy and not to developerPayload_, so each call reads the placement anew
    // and entries do not pile up from one purchase to the next.
    entries.emplace_back("placement", placement());
    for (const auto& [name, retrieve] : purchaseAnalyticsParametersService_->parameters()) {
        // A parameter without a retriever keeps its key and is written as null, which the reader
        // can tell from a retriever that returned an empty text.
        entries.emplace_back(name, retrieve ? std::optional<std::string>(retrieve()) : std::nullopt);
    }
    Value object = Value::Dictionary();
    for (auto& [key, value] : entries) object.Set(Value(key), value ? Value(*value) : Value(nullptr));
    return general::compact_json::Json::Serialize(object);
}

engine::Task<> StoreAnalyticsHelper::SendAvailableSubscriptionsInfoAsync(IExtensionProvider& extensions) {
    // The extensions are read before the first co_await, so the reference is not used after the
    // coroutine has been suspended.
    IAmazonExtensions* amazon = extensions.amazon();
    // Null means that there is no Amazon extension; an empty text would be an answer from Amazon.
    const Value appstoreUserId = amazon ? Value(amazon->amazonUserId()) : Value(nullptr);
    std::string idfa;
    if (advertisingIdentifierService_)
        idfa = co_await advertisingIdentifierService_->GetAdvertisingIdentifierAsync(250, false);
    // Whatever goes wrong ends this report only.
    try {
        // Stays an empty list when there is no store manager or no subscription item, and the
        // report is sent all the same.
        Value subscriptions = Value::List();
        if (const auto manager = general::Services::GetService<iap::IStoreManager>()) {
            for (const auto& item : manager->storeItems()) {
                if (!item->isSubscription()) continue;
                Value entry = Value::Dictionary();
                entry.Set("productId", item->productId());
                // The price travels as text. A StoreItem gives two decimals, such as "4.99", and
                // an empty text until the store's data has reached it.
                entry.Set("price", item->realPrice());
                entry.Set("currency", item->currencyCode());
                subscriptions.Append(std::move(entry));
            }
        }
        const std::string appId = general::TargetSettings::ApplicationIdentifier();
        // This is only logged; the report goes on with an empty appId.
        if (appId.empty()) {
            CustomDebug::LogError(
                "Failed to get purchase analytics AppId. The 'SendAvailableSubscriptionsInfoAsync' "
                "analytics event is invalid.");
        }
        Value body = Value::Dictionary();
        body.Set("appstoreUserId", appstoreUserId);
        body.Set("idfa", idfa);
        body.Set("deviceId", deviceId_);
        body.Set("osVersion", general::DeviceInfo::OperationSystemVersion());
        body.Set("appVersion", general::TargetSettings::VersionName());
        body.Set("appId", appId);
        body.Set("subscriptions", std::move(subscriptions));

        const std::string address = http::HttpEnvironment::client().AddressOf(PurchaseReportService);
        // Without a configured address the coroutine ends here, before a client or request is
        // made.
        if (address.empty()) {
            CustomDebug::Log("Subscriptions info event not sent: no purchase server is set.");
            co_return;
        }
        auto client = std::make_shared<http::EngineHttpClient>(
            address, http::RequestLimits{.timeoutSeconds = PurchaseReportTimeoutSeconds});
        auto request = client->Post(std::string(SubscriptionsReportPath), general::compact_json::Json::Serialize(body));
        // The header belongs to the request and has to be set before SendAsync.
        http::HttpRequestExtensions::SetHeader(request, "Content-Type", "application/json");
        // Nothing here triggers this source. It supplies the token that SendAsync takes, while the
        // client's time limit bounds the wait.
        engine::CancellationSource cancellation;
        const auto response = co_await request->SendAsync(cancellation.token());
        // No response at all is treated as code 0 with an empty body and so lands in the failure
        // branch below.
        const int code = response ? response->responseCode() : 0;
        const std::string text = response ? response->body() : std::string();
        if (code >= 200 && code <= 299) {
            CustomDebug::Log("Subscriptions info event success. Response body:\n " + text);
        } else {
            CustomDebug::Log("Subscriptions info event failed. Response body:\n " + text);
        }
    } catch (const std::exception& error) {
        CustomDebug::Log(std::string("Subscriptions info event aborted: ") + error.what());
    }
}

}  // namespace modules::store
