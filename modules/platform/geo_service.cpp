/*
 * Looks up a country code over the network and stores it in the statistics manager.
 * SendOutsideRequest can send the lookup ahead of the start; InitializeService then waits for that
 * answer, or has the lookup sent itself, and reports through its callbacks. No request goes out
 * when a code is already known or the network is unreachable. PlaceResponse::Parse reads the
 * reply.
 */
#include "modules/platform/geo_service.h"

#include <utility>

#include "engine/net/http_client.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/http/engine_http_client.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/analytics/http/http_extensions.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/statistics_manager.h"
#include "modules/platform/application_state.h"

namespace modules::platform {
namespace {

using general::compact_json::Value;

// Takes null and values that are no dictionary and answers null for them, so the readers below
// need no checks of their own before asking for a member.
const Value* Member(const Value* object, std::string_view name) {
    if (!object || object->kind() != Value::Kind::Dictionary) return nullptr;
    return object->Find(name);
}

std::string Text(const Value* object, std::string_view name) {
    const Value* member = Member(object, name);
    return member && member->kind() == Value::Kind::String ? member->AsString() : std::string();
}

// A missing or non-numeric member reads as 0.0, just as a real zero does.
double Number(const Value* object, std::string_view name) {
    const Value* member = Member(object, name);
    return member && member->isNumber() ? member->AsDouble() : 0.0;
}

// Takes the status as a name or a number. Names must match in exact case; a number must be whole
// and from 0 to 2, tested before the cast, so 3 or -1 gives none.
std::optional<Status> StatusOf(const Value* value) {
    if (!value) return std::nullopt;
    if (value->kind() == Value::Kind::String) {
        const std::string& name = value->AsString();
        if (name == "NOT_FOUND") return Status::NOT_FOUND;
        if (name == "SUCCESS") return Status::SUCCESS;
        if (name == "FAILED") return Status::FAILED;
        return std::nullopt;
    }
    if (value->isInteger() && value->AsInt64() >= 0 && value->AsInt64() <= 2)
        return static_cast<Status>(value->AsInt64());
    return std::nullopt;
}

}  // namespace

// Gives none for text that is not JSON, a root that is no dictionary, or a status that cannot be
// read. A missing status or place is no error: the response keeps its default there, so callers
// must check place and address before using them.
std::optional<PlaceResponse> PlaceResponse::Parse(std::string_view json) {
    Value root;
    try {
        root = general::compact_json::Json::Deserialize(json);
    } catch (const general::compact_json::JsonError&) {
        return std::nullopt;
    }
    if (root.kind() != Value::Kind::Dictionary) return std::nullopt;
    PlaceResponse response;
    if (const Value* status = Member(&root, "status")) {
        auto read = StatusOf(status);
        if (!read) return std::nullopt;
        response.status = *read;
    }
    if (const Value* place = Member(&root, "place"); place && place->kind() == Value::Kind::Dictionary) {
        Place read{.latitude = Number(place, "latitude"), .longitude = Number(place, "longitude")};
        if (const Value* address = Member(place, "address"); address && address->kind() == Value::Kind::Dictionary) {
            read.address = Address{.city = Text(address, "city"),
                                   .country = Text(address, "country"),
                                   .country_code = Text(address, "country_code"),
                                   .postcode = Text(address, "postcode"),
                                   .state = Text(address, "state")};
        }
        response.place = std::move(read);
    }
    return response;
}

std::string GeoService::AuthKey() { return http::HttpEnvironment::client().CredentialOf(ServiceName); }

// Without a statistics manager the outcome is Failed at once. A lookup that brings no usable
// answer, or no network to send it over, is a Warning.
void GeoService::InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                                   InitializationErrorCallback onError) {
    auto statistics = general::ioc::GetService<general::IStatisticsManager>(container);
    if (!statistics) {
        onError(*this, InitializationStatus::Failed);
        return;
    }
    Initialize(*statistics,
               [this, statistics, onComplete = std::move(onComplete), onError = std::move(onError)](bool found) {
                   if (found) {
                       onComplete();
                   } else {
                       onError(*this, InitializationStatus::Warning);
                   }
               });
}

// Reads the stored code through a static call, as no manager is passed in here. The task waits in
// lookup_ for Initialize to take it.
void GeoService::SendOutsideRequest() {
    if (!general::StatisticsManager::StoredCountryCode().empty()) return;
    if (ReachabilityHandler::Instance().networkStatus() == NetworkStatus::NotReachable) return;
    lookup_ = SendLookup();
}

// Calls onComplete before returning when the code is known or the network is unreachable, and
// otherwise later from the scheduled action, so callers must be ready for both.
void GeoService::Initialize(general::IStatisticsManager& statisticsManager, std::function<void(bool)> onComplete) {
    // A lookup sent ahead serves this start alone.
    auto lookup = std::exchange(lookup_, {});
    if (!statisticsManager.CountryCode().empty()) {
        onComplete(true);
        return;
    }
    if (ReachabilityHandler::Instance().networkStatus() == NetworkStatus::NotReachable) {
        onComplete(false);
        return;
    }
    // An invalid task means that nothing was sent ahead or that an earlier start has used it up.
    if (!lookup.valid()) lookup = SendLookup();
    // Just the address is kept, so the manager has to live until the answer has been handled.
    auto statistics = &statisticsManager;
    lookup.Then(engine::Owner(*this), [this, statistics, onComplete = std::move(onComplete)](
                                          const engine::Task<std::shared_ptr<http::IHttpGetResponse>>& answer) {
        general::Scheduler::Instance()->CallMethodFromEngineThread(
            general::SchedulerTarget(this),
            general::SchedulerAction(std::function<void()>([this, answer, statistics, onComplete] {
                bool result = false;
                if (answer.succeeded() && answer.Get() && answer.Get()->responseCode() == 200) {
                    // A 200 answer counts as success by itself, even if the body cannot be read;
                    // the code is set only if the status is SUCCESS and an address is present. A
                    // 404 reports false and sets nothing.
                    result = true;
                    const auto response = PlaceResponse::Parse(answer.Get()->body());
                    if (response && response->status == Status::SUCCESS && response->place &&
                        response->place->address) {
                        statistics->SetCountryCode(response->place->address->country_code);
                    }
                }
                // The request is over, so its cancellation source is dropped; SendLookup makes a
                // new one for the next.
                cancellation_.reset();
                onComplete(result);
            })));
    });
}

engine::Task<std::shared_ptr<http::IHttpGetResponse>> GeoService::SendLookup() {
    // The start waits on this lookup: a server that never answers must not hold it.
    const auto client = std::make_shared<http::EngineHttpClient>(http::HttpEnvironment::client().AddressOf(ServiceName),
                                                                 http::RequestLimits{.timeoutSeconds = TimeoutSeconds});
    auto request = client->Get(std::string(GeoUrl));
    // The credential is appended as it stands; nothing here encodes it for the Basic scheme.
    http::HttpRequestExtensions::SetHeader(request, "Authorization", "Basic " + AuthKey());
    // Has to come before the token is taken: emplace builds a fresh source in place of any earlier
    // one, and the request listens to that.
    cancellation_.emplace();
    return request->SendAsync(cancellation_->token());
}

// Describes the service under the geo interface and both queue interfaces, the ones that
// InitializeService and SendOutsideRequest serve, with a constructor that takes no arguments.
void GeoService::Describe(engine::TypeBuilder<GeoService>& type) {
    type.Name("Modules.General.GeoService").Base<general::abstraction::IGeoService>();
    type.Base<general::initialization_queue::IInitializableService>()
        .Base<general::initialization_queue::IOutsideRequestService>()
        .Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        -5, general::ioc::TypeOf<general::abstraction::IGeoService>()));
}

}  // namespace modules::platform
