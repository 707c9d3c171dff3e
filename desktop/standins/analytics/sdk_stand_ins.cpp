/*
 * Turns what the game reports to its analytics, crash and attribution services into JSON lines in
 * an events file that both classes share. A reporting method starts a line with Line, adds its own
 * fields in order and passes the dumped text to Append. Little else is remembered: the sign-in
 * flag, an optional queue of recent events, and whether attribution has started and under which
 * device identifier. Each class guards that state with its own mutex, which is not held while a
 * line is appended.
 */
#include "desktop/standins/analytics/sdk_stand_ins.h"

#include <nlohmann/json.hpp>

#include "desktop/standins/analytics/events_file.h"

namespace desktop::standins {
namespace {

using Json = nlohmann::ordered_json;

// Every line names the service, what happened and, for events, their name.
Json Line(const char* service, const char* kind) { return Json{{"service", service}, {"kind", kind}}; }

// Without pairs this gives {} and not null, because the value starts as an object. A repeated name
// keeps its first place and takes its last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
Json Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    Json json = Json::object();
    for (const auto& [name, value] : pairs) json[name] = value;
    return json;
}

// A request that is complete from the moment it is made, so a caller that polls isCompleted gets
// through at its first look. An empty id counts as a failed request.
class ReadyInstallationId final : public modules::analytics::IInstallationIdRequest {
public:
    explicit ReadyInstallationId(std::string id) : id_(std::move(id)) {}
    bool isCompleted() const override { return true; }
    bool isSucceeded() const override { return !id_.empty(); }
    std::string id() const override { return id_; }

private:
    std::string id_;
};

}  // namespace

// `file` must not be null, as the reporting methods use it unchecked. `installationId` may be
// empty; FetchInstallationId then answers with a failed request.
AnalyticsSdkStandIn::AnalyticsSdkStandIn(std::shared_ptr<EventsFile> file, std::function<std::string()> installationId,
                                         bool keepEvents)
    : file_(std::move(file)), installationId_(std::move(installationId)), keepEvents_(keepEvents) {}

void AnalyticsSdkStandIn::SetDebugLogLevel() { file_->Append(Line("analytics", "debug_log_level").dump()); }

void AnalyticsSdkStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    auto line = Line("analytics", "collection");
    line["enabled"] = enabled;
    file_->Append(line.dump());
}

void AnalyticsSdkStandIn::LogEvent(const std::string& eventName, const modules::analytics::SdkParameters& parameters) {
    auto line = Line("analytics", "event");
    line["name"] = eventName;
    Json params = Json::object();
    for (const auto& [name, value] : parameters) {
        // Visiting the variant stores the value it holds in that value's own type, so that a
        // number stays a JSON number instead of becoming text.
        std::visit([&params, &name = name](const auto& v) { params[name] = v; }, value);
    }
    line["params"] = params;
    file_->Append(line.dump());
    // The line is in the file either way; only the copy in memory depends on the flag. The lock is
    // taken after the append, so a slow disk does not hold up TakeLoggedEvents.
    if (!keepEvents_) return;
    std::lock_guard lock(lock_);
    // Dropping the oldest first keeps the queue at its limit: with 10,000 events held, the next
    // one pushes out the first.
    if (logged_.size() == kKeptEvents) logged_.pop_front();
    logged_.push_back({eventName, params.dump()});
}

std::vector<LoggedEvent> AnalyticsSdkStandIn::TakeLoggedEvents() {
    std::lock_guard lock(lock_);
    // The texts are moved out, which leaves hollow entries behind. They must be cleared under the
    // same lock, or the next call would return them.
    std::vector<LoggedEvent> taken(std::make_move_iterator(logged_.begin()), std::make_move_iterator(logged_.end()));
    logged_.clear();
    return taken;
}

void AnalyticsSdkStandIn::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    auto line = Line("analytics", "user_property");
    line["name"] = propertyName;
    line["value"] = propertyValue;
    file_->Append(line.dump());
}

void AnalyticsSdkStandIn::SetUserId(const std::string& userId) {
    auto line = Line("analytics", "user_id");
    line["value"] = userId;
    file_->Append(line.dump());
}

bool AnalyticsSdkStandIn::hasCurrentUser() const {
    std::lock_guard lock(lock_);
    return signedIn_;
}

void AnalyticsSdkStandIn::SignInWithAccessToken(
    const std::string& token, std::function<void(SignInResult result, const std::string& error)> callback) {
    const bool ok = !token.empty();
    {
        std::lock_guard lock(lock_);
        // The flag only ever goes from false to true: a later attempt with an empty token fails
        // but leaves an earlier sign-in standing.
        if (ok) signedIn_ = true;
    }
    auto line = Line("analytics", "sign_in");
    line["signedIn"] = ok;
    file_->Append(line.dump());
    // The callback runs before this method returns, with the lock released, so that it may call
    // hasCurrentUser, which takes the same non-recursive mutex.
    if (callback) callback(ok ? SignInResult::SignedIn : SignInResult::Failed, ok ? "" : "no access token");
}

void AnalyticsSdkStandIn::SetCrashCustomKey(const std::string& key, const std::string& value) {
    auto line = Line("crash", "custom_key");
    line["name"] = key;
    line["value"] = value;
    file_->Append(line.dump());
}

void AnalyticsSdkStandIn::SetCrashUserId(const std::string& userId) {
    auto line = Line("crash", "user_id");
    line["value"] = userId;
    file_->Append(line.dump());
}

void AnalyticsSdkStandIn::LogCrashException(const std::string& message) {
    auto line = Line("crash", "exception");
    line["message"] = message;
    file_->Append(line.dump());
}

void AnalyticsSdkStandIn::LogCrashMessage(const std::string& message) {
    auto line = Line("crash", "log");
    line["message"] = message;
    file_->Append(line.dump());
}

std::shared_ptr<modules::analytics::IInstallationIdRequest> AnalyticsSdkStandIn::FetchInstallationId() {
    // The source is asked anew at each fetch, and the request keeps the answer it was made with.
    return std::make_shared<ReadyInstallationId>(installationId_ ? installationId_() : std::string());
}

AttributionSdkStandIn::AttributionSdkStandIn(std::shared_ptr<EventsFile> file,
                                             std::function<std::string()> deviceIdentifier)
    : file_(std::move(file)), identify_(std::move(deviceIdentifier)) {}

void AttributionSdkStandIn::Start(const modules::analytics::AttributionConfig& config) {
    {
        std::lock_guard lock(lock_);
        started_ = true;
        // This runs under the lock, so the function must not call deviceIdentifier() or
        // attribution() on this object: they would wait for the same mutex.
        if (identify_) deviceIdentifier_ = identify_();
    }
    // The application token is a credential of the game's authors and is not written down.
    auto line = Line("attribution", "start");
    line["environment"] = config.sandbox ? "sandbox" : "production";
    line["sendInBackground"] = config.sendInBackground;
    line["sessionParams"] = Pairs(config.sessionCallbackParameters);
    file_->Append(line.dump());
}

void AttributionSdkStandIn::SetMeasurementConsent(bool consent) {
    auto line = Line("attribution", "measurement_consent");
    line["value"] = consent;
    file_->Append(line.dump());
}

void AttributionSdkStandIn::OnPause() { file_->Append(Line("attribution", "pause").dump()); }

void AttributionSdkStandIn::OnResume() { file_->Append(Line("attribution", "resume").dump()); }

void AttributionSdkStandIn::TrackEvent(const std::string& eventToken,
                                       const std::vector<std::pair<std::string, std::string>>& callbackParameters) {
    auto line = Line("attribution", "event");
    line["token"] = eventToken;
    line["params"] = Pairs(callbackParameters);
    file_->Append(line.dump());
}

void AttributionSdkStandIn::TrackAdRevenue(const modules::analytics::AttributionAdRevenue& revenue) {
    auto line = Line("attribution", "ad_revenue");
    line["source"] = revenue.source;
    line["revenue"] = revenue.revenue;
    line["currency"] = revenue.currency;
    line["network"] = revenue.network;
    line["unit"] = revenue.unit;
    line["placement"] = revenue.placement;
    line["params"] = Pairs(revenue.callbackParameters);
    file_->Append(line.dump());
}

std::string AttributionSdkStandIn::deviceIdentifier() const {
    std::lock_guard lock(lock_);
    return started_ ? deviceIdentifier_ : std::string();
}

std::optional<modules::analytics::AttributionRecord> AttributionSdkStandIn::attribution() const {
    std::lock_guard lock(lock_);
    // No record before Start, so a caller can tell "not known yet" from the organic answer, which
    // is the same for every started SDK.
    if (!started_) return std::nullopt;
    return modules::analytics::AttributionRecord{"Organic", "", "", ""};
}

}  // namespace desktop::standins
