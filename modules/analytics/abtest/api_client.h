#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/cancellation.h"
#include "engine/base/tasks.h"
#include "modules/analytics/abtest/ab_test_manifest.h"
#include "modules/framework/abstraction/android_target.h"
#include "modules/framework/abstraction/contracts_analytics.h"

namespace modules::http {
class EngineHttpClient;
}

namespace modules::abtest {

enum class AbTestManifestErrorStatus { None = 0, NoInternet = 1, TimedOut = 2, Corrupted = 3 };

// Asks for the player's manifest once at start.
class IApiClient {
public:
    virtual ~IApiClient() = default;
    // Completes with the player's manifest; a failed download is absorbed, never raised.
    virtual engine::Task<std::shared_ptr<AbTestManifest>> RequestAbTestManifestAsync(
        std::shared_ptr<general::abstraction::IAbTestServiceData> serviceData, engine::CancellationToken token) = 0;
    virtual std::string localManifestGroup() const = 0;
};

// One download of the manifest: the status, the new player's manifest read from a 200, and the entity tag.
struct ManifestDownload {
    std::int32_t httpResponseCode = 0;
    std::shared_ptr<AbTestManifest> manifest;
    std::optional<std::string> eTag;
};

// Fetches the A/B manifest, places a new player in a test group once, keeps the player's own copy across starts
// while refreshing its remote configuration, and reports joining, leaving and configuration changes.
class ApiClient : public IApiClient {
public:
    static constexpr std::string_view AbTestManifestStorage = "ab_test_manifest_storage";
    static constexpr std::string_view AbTestManifestNoInternetErrorDescription =
        "Failed to receive remote manifest due to lack of internet connection.";
    static constexpr std::string_view AbTestManifestTimedOutErrorDescription =
        "Failed to receive remote manifest due to timeout.";
    static constexpr std::string_view AbTestManifestParseErrorDescription = "Failed to parse AB Test manifest.";
    static constexpr std::string_view AbTestManifestNoErrorDescription = "";

    explicit ApiClient(std::shared_ptr<general::abstraction::IEventLogger> eventLogger)
        : eventLogger_(std::move(eventLogger)) {}

    engine::Task<std::shared_ptr<AbTestManifest>> RequestAbTestManifestAsync(
        std::shared_ptr<general::abstraction::IAbTestServiceData> serviceData,
        engine::CancellationToken token) override;
    std::string localManifestGroup() const override { return localManifestGroup_; }
    // The document of the last download, or the stored one after a 304.
    std::shared_ptr<AbTestManifestModel> remoteManifestModel() const { return remoteManifestModel_; }
    const std::shared_ptr<general::abstraction::IEventLogger>& eventLogger() const { return eventLogger_; }

    virtual engine::Task<ManifestDownload> DownloadManifestAsync(std::optional<std::string> eTag,
                                                                 engine::CancellationToken token) = 0;

protected:
    // A new player's manifest from the server's text, kept as the last download's document; none (logged) when the
    // text is not JSON. Members of the wrong kind fail the task. A manifest of up to a megabyte takes milliseconds to
    // read, so the modules' workers read it while the frames go on; the group is drawn back where this was called.
    engine::Task<std::shared_ptr<AbTestManifest>> CreateManifestFromJsonAsync(std::string text);

private:
    // Any thread.
    static std::shared_ptr<AbTestManifestModel> ReadDocument(std::string_view text);
    static std::shared_ptr<AbTestManifest> ReadLocalManifest(const JsonText& stored);
    bool MergeManifests(std::shared_ptr<AbTestManifest>& local, const std::shared_ptr<AbTestManifest>& remote,
                        std::int32_t status, const std::optional<std::string>& remoteTag);
    void SendJoinEvent(const AbTestManifest& manifest, AbTestManifestErrorStatus status);
    void SendEvent(const std::string& name, const general::abstraction::EventParameters& parameters);

    std::shared_ptr<general::abstraction::IEventLogger> eventLogger_;
    std::shared_ptr<AbTestManifestModel> remoteManifestModel_;
    std::string localManifestGroup_;
};

// Asks the A/B server: GET <endpoint>[/test]/<store>/<project>.json with the stored entity tag, sent once more after
// a second when the server answers with an error status.
class WebApiClient final : public ApiClient {
public:
    static constexpr std::string_view TestUrlPrefix = "test";
    // The longest manifest taken from the server; a longer answer is refused before it is read.
    static constexpr std::size_t MaxManifestBytes = 1024 * 1024;

    WebApiClient(std::shared_ptr<general::abstraction::IEventLogger> eventLogger, std::string endpoint,
                 std::string projectName,
                 general::abstraction::AndroidTarget storeTarget = general::abstraction::AndroidTarget::GooglePlay);

    // Throws NotSupportedError for a store without an A/B manifest.
    std::string ManifestUrl() const;
    engine::Task<ManifestDownload> DownloadManifestAsync(std::optional<std::string> eTag,
                                                         engine::CancellationToken token) override;

private:
    std::shared_ptr<http::EngineHttpClient> client_;
    std::string projectName_;
    general::abstraction::AndroidTarget storeTarget_;
};

// Reads the manifest from a resource of the content, for trying out a manifest without a server.
class TestApiClient final : public ApiClient {
public:
    static constexpr std::string_view DefaultAssetPath = "ab_manifest_test";

    TestApiClient(std::shared_ptr<general::abstraction::IEventLogger> eventLogger,
                  std::optional<std::string> assetPath = std::nullopt);

    engine::Task<ManifestDownload> DownloadManifestAsync(std::optional<std::string> eTag,
                                                         engine::CancellationToken token) override;

private:
    std::string assetPath_;
};

}  // namespace modules::abtest
