/*
 * Turns one download attempt into the manifest the player keeps. RequestAbTestManifestAsync drives
 * it: it reads the stored copy, awaits the DownloadManifestAsync of the web or the resource
 * client, merges the result and writes it back to the service data. Both downloads hand their text
 * to CreateManifestFromJsonAsync, which also sets remoteManifestModel_; the merge and the storing
 * step read that member afterwards, so the download has to finish first.
 */
#include "modules/analytics/abtest/api_client.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/game_timers.h"
#include "engine/base/thread_pool.h"
#include "engine/resources/json_reader.h"
#include "engine/resources/resources.h"
#include "modules/analytics/http/engine_http_client.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/analytics/http/http_extensions.h"
#include "modules/analytics/http/repeaters.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::abtest {
namespace {

using general::CustomDebug;
using general::abstraction::EventParameters;

// Same text as AbTestService::TestUrlToggleState; the two have to change together.
constexpr std::string_view kTestUrlToggleState = "test_url_toggle_state";

// The casts are needed because std::tolower is undefined for negative char values. Texts of
// different length are never equal.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view DescriptionOf(AbTestManifestErrorStatus status) {
    switch (status) {
        case AbTestManifestErrorStatus::None: return ApiClient::AbTestManifestNoErrorDescription;
        case AbTestManifestErrorStatus::NoInternet: return ApiClient::AbTestManifestNoInternetErrorDescription;
        case AbTestManifestErrorStatus::TimedOut: return ApiClient::AbTestManifestTimedOutErrorDescription;
        case AbTestManifestErrorStatus::Corrupted: return ApiClient::AbTestManifestParseErrorDescription;
    }
    return {};
}

}  // namespace

// The first parse only separates text that is not JSON, which gives null. JSON that FromJson
// rejects still throws from the last line, outside the try, and reaches the caller as an
// exception.
std::shared_ptr<AbTestManifestModel> ApiClient::ReadDocument(std::string_view text) {
    // A manifest that is not JSON at all is reported with the parser's reason and read as no manifest.
    try {
        engine::ParseContent(text);
    } catch (const std::runtime_error& error) {
        CustomDebug::LogError(std::string("[ABTest] An error has occured while parsing ABTest manifest: ") +
                              error.what());
        return nullptr;
    }
    return AbTestManifestModel::FromJson(text);
}

engine::Task<std::shared_ptr<AbTestManifest>> ApiClient::CreateManifestFromJsonAsync(std::string text) {
    // Cleared first, so that a failed read cannot leave an earlier document looking like the one
    // just downloaded.
    remoteManifestModel_ = nullptr;
    std::shared_ptr<AbTestManifestModel> document;
    // The lambda owns the text, and ReadDocument is static, so the worker touches no member of
    // this client. Without a pool the same read runs inline.
    if (engine::ThreadPool* pool = http::HttpEnvironment::threadPool()) {
        // Named, not a temporary of the await: g++ 12 destroys such temporaries twice.
        const auto reading = pool->Run([text = std::move(text)] { return ReadDocument(text); });
        document = co_await reading;
    } else {
        document = ReadDocument(text);
    }
    if (!document) co_return nullptr;
    remoteManifestModel_ = document;
    // Drawn here, not on the worker, so that the group comes from the game's own sequence of draws.
    co_return document->ToManifest();
}

// Null means a new player. Stored data that cannot be read gives the default manifest instead, so
// that player is not treated as new and sends no second join event.
std::shared_ptr<AbTestManifest> ApiClient::ReadLocalManifest(const JsonText& stored) {
    if (stored.empty()) return nullptr;
    try {
        return AbTestManifest::FromJson(stored);
    } catch (const std::exception& error) {
        CustomDebug::LogError("Failed to parse AB Test manifest. Return default manifest.");
        CustomDebug::LogError(error.what());
        return AbTestManifest::CreateDefault();
    }
}

engine::Task<std::shared_ptr<AbTestManifest>> ApiClient::RequestAbTestManifestAsync(
    std::shared_ptr<general::abstraction::IAbTestServiceData> serviceData, engine::CancellationToken token) {
    // Data of another format version is dropped before it is parsed, and the player then goes
    // through the steps for a new one.
    if (!SameIgnoringCase(serviceData->manifestVersion(), AbTestManifest::FormatVersion)) {
        serviceData->SetManifestVersion("");
        serviceData->SetManifestData("");
        serviceData->SetModified();
    }
    auto local = ReadLocalManifest(serviceData->manifestData());
    const std::optional<std::string> tag = local ? local->ETag : std::nullopt;

    // Starts as Ok on purpose: when the download throws a parsing error, the status stays Ok, the
    // check below is skipped and Corrupted is kept as the reason.
    std::int32_t status = http::HttpResponseCode::Ok;
    auto error = AbTestManifestErrorStatus::None;
    std::shared_ptr<AbTestManifest> remote;
    std::optional<std::string> remoteTag;
    try {
        auto download = co_await DownloadManifestAsync(tag, token);
        status = download.httpResponseCode;
        remote = std::move(download.manifest);
        remoteTag = std::move(download.eTag);
    } catch (const engine::TaskCancelledError&) {
        // Neither Ok nor NotModified, so a cancelled request merges nothing and leaves the stored
        // document alone.
        status = -1;
        CustomDebug::LogWarning("Failed to request AB Test manifest due to timeout. Return default manifest.");
    } catch (const std::exception& failure) {
        error = AbTestManifestErrorStatus::Corrupted;
        remote = nullptr;
        CustomDebug::LogError(failure.what());
        CustomDebug::LogError("Failed to parse AB Test manifest. Return default manifest.");
    }
    if (status != http::HttpResponseCode::Ok) {
        // The reason is used only in the join event of a player without a local manifest; for a
        // 304 with a local copy it goes unread.
        error = http::HttpEnvironment::isInternetReachable() ? AbTestManifestErrorStatus::TimedOut
                                                             : AbTestManifestErrorStatus::NoInternet;
    }

    const bool accepted = MergeManifests(local, remote, status, remoteTag);
    // Has to be worked out before local is filled with the default below. A new player whose
    // download failed therefore gets the default stored, and the next start finds a local copy
    // instead of adopting the remote manifest whole.
    const bool updateServiceData = !local || accepted;
    if (!local) {
        local = AbTestManifest::CreateDefault();
        SendJoinEvent(*local, error);
    }
    if (updateServiceData) {
        // The version is written together with the data, or the check at the top would discard the
        // data at the next start. Only the passed object changes here; writing it to storage is
        // left to its owner.
        serviceData->SetManifestVersion(std::string(AbTestManifest::FormatVersion));
        serviceData->SetManifestData(local->ToJson());
        serviceData->SetModified();
    }

    // Only a document that was read is stored: one that is not JSON, or not a manifest, keeps the stored one.
    if (status == http::HttpResponseCode::Ok && remote && remoteManifestModel_) {
        general::DataStateService::Instance()->Set<std::string>(AbTestManifestStorage, remoteManifestModel_->ToJson(),
                                                                true);
    } else if (status == http::HttpResponseCode::NotModified) {
        // A 304 brings no document, so the one saved after an earlier 200 is used. If it cannot be
        // read, the failure is logged and the player's manifest is still returned.
        const auto stored = general::DataStateService::Instance()->Get<std::string>(AbTestManifestStorage, "");
        if (!stored.empty()) {
            try {
                remoteManifestModel_ = AbTestManifestModel::FromJson(stored);
            } catch (const std::exception& failure) {
                CustomDebug::LogError(failure.what());
            }
        }
    }
    localManifestGroup_ = local->AbTestGroupName;
    co_return local;
}

// Returns true when local was replaced or refreshed and so has to be stored. The remote manifest
// can be null even with a 200, when its text was not JSON.
bool ApiClient::MergeManifests(std::shared_ptr<AbTestManifest>& local, const std::shared_ptr<AbTestManifest>& remote,
                               std::int32_t status, const std::optional<std::string>& remoteTag) {
    if (!remote || status != http::HttpResponseCode::Ok) return false;
    if (!local) {
        // A new player takes the remote manifest whole, including the group drawn for it.
        local = remote;
        local->ETag = remoteTag;
        SendJoinEvent(*local, AbTestManifestErrorStatus::None);
        return true;
    }
    // A player stays in a test group only while the document lists it: with "B" stored and "A" and
    // "C" listed, the player falls back to the default manifest and the exit is reported. Players
    // already in the default group skip this.
    if (local->AbTestGroupName != AbTestManifest::DefaultGroupName) {
        const auto names = remoteManifestModel_ ? remoteManifestModel_->GroupNames() : std::vector<std::string>{};
        if (std::ranges::find(names, local->AbTestGroupName) == names.end()) {
            local = AbTestManifest::CreateDefault();
            SendEvent("ab_test_exit", {});
        }
    }
    // Read after the possible fallback, so after an exit the new version is compared with the
    // default manifest's, not with the one the player had.
    const auto previous = local->RemoteConfigVersion;
    // Only the remote configuration and the tag are taken over. The group drawn for this download
    // is ignored, which keeps a known player from changing groups at each start.
    local->RemoteConfigData = remote->RemoteConfigData;
    local->RemoteConfigVersion = remote->RemoteConfigVersion;
    local->ETag = remoteTag;
    if (local->RemoteConfigVersion != previous) {
        SendEvent("config_change", {{"version", local->remoteConfigAlias()}});
    }
    return true;
}

// A successful join without test data reports the configuration's alias as its group; any other
// reports the group name. With TimedOut, for example, af_param_hc is "1" and the time-out text is
// the description.
void ApiClient::SendJoinEvent(const AbTestManifest& manifest, AbTestManifestErrorStatus status) {
    const bool none = status == AbTestManifestErrorStatus::None;
    const std::string group = none && !manifest.AbTestData ? manifest.remoteConfigAlias() : manifest.AbTestGroupName;
    SendEvent("ab_test_join", {{"af_param_test", ""},
                               {"af_param_group", group},
                               {"af_param_hc", none ? "0" : "1"},
                               {"af_error_description", std::string(DescriptionOf(status))}});
}

void ApiClient::SendEvent(const std::string& name, const EventParameters& parameters) {
    // Without a logger, events are dropped silently.
    if (eventLogger_) eventLogger_->SendEvent(name, parameters);
}

WebApiClient::WebApiClient(std::shared_ptr<general::abstraction::IEventLogger> eventLogger, std::string endpoint,
                           std::string projectName, general::abstraction::AndroidTarget storeTarget)
    : ApiClient(std::move(eventLogger)),
      client_(std::make_shared<http::EngineHttpClient>(std::move(endpoint),
                                                       http::RequestLimits{.maxBodyBytes = MaxManifestBytes})),
      projectName_(std::move(projectName)),
      storeTarget_(storeTarget) {}

// For Amazon and the project "my_game" this gives "/amazon/my_game.json", or
// "/test/amazon/my_game.json" with the toggle on. The toggle is read at each call, so a change
// applies to the next request.
std::string WebApiClient::ManifestUrl() const {
    using general::abstraction::AndroidTarget;
    std::string store;
    switch (storeTarget_) {
        case AndroidTarget::GooglePlay: store = "android"; break;
        case AndroidTarget::Amazon: store = "amazon"; break;
        case AndroidTarget::Huawei: store = "huawei"; break;
        default: throw general::NotSupportedError("The store of this build has no A/B manifest.");
    }
    const bool test = general::DataStateService::Instance()->Get<bool>(kTestUrlToggleState, false);
    const std::string prefix = test ? "/" + std::string(TestUrlPrefix) + "/" : "/";
    return prefix + store + "/" + projectName_ + ".json";
}

engine::Task<ManifestDownload> WebApiClient::DownloadManifestAsync(std::optional<std::string> eTag,
                                                                   engine::CancellationToken token) {
    auto request = http::HttpGetRequestExtensions::IfNonMatch(client_->Get(ManifestUrl()), eTag);
    const auto operation = http::UniformRepeaterExtensions::AddUniformRepeater(request);
    const auto response = co_await operation->SendAsync(token);
    // An error status is returned as a value, not thrown; the body is read as a manifest only for
    // a 200.
    ManifestDownload download{response->responseCode(), nullptr, response->eTag()};
    if (download.httpResponseCode == http::HttpResponseCode::Ok) {
        download.manifest = co_await CreateManifestFromJsonAsync(response->body());
    }
    co_return download;
}

TestApiClient::TestApiClient(std::shared_ptr<general::abstraction::IEventLogger> eventLogger,
                             std::optional<std::string> assetPath)
    : ApiClient(std::move(eventLogger)), assetPath_(assetPath.value_or(std::string(DefaultAssetPath))) {}

// The tag is ignored and none is returned, so this client never answers with a 304.
engine::Task<ManifestDownload> TestApiClient::DownloadManifestAsync(std::optional<std::string>,
                                                                    engine::CancellationToken token) {
    // Stands in for network latency. Unscaled time keeps it running when game time is paused, and
    // the token lets the time-out end it.
    co_await http::HttpEnvironment::timers().Delay(1.0, engine::TimeKind::Unscaled, token);
    auto* resources = engine::Resources::Current();
    std::string reason;
    const auto* source = resources ? resources->Source(assetPath_, reason) : nullptr;
    if (!source) co_return ManifestDownload{http::HttpResponseCode::BadRequest, nullptr, std::nullopt};
    auto manifest = co_await CreateManifestFromJsonAsync(source->dump());
    // Text that gives no document counts as a failed request here, just like a missing resource.
    if (!manifest) co_return ManifestDownload{http::HttpResponseCode::BadRequest, nullptr, std::nullopt};
    co_return ManifestDownload{http::HttpResponseCode::Ok, std::move(manifest), std::nullopt};
}

}  // namespace modules::abtest
