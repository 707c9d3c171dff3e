/*
 * Starts the A/B service, holds the game's test data objects and keeps the player's manifest in
 * saved state. The settings collect the objects in order and choose the API client; the service
 * loads the saved data, awaits the manifest under an optional time-out, fills the objects and only
 * then becomes ready. A failed request is logged and does not stop the start, so the objects keep
 * the values they already had. The objects are shared with the game and filled in place. The
 * ordered list decides lookups and filling, while the map holds the same objects by class.
 */
#include "modules/analytics/abtest/ab_test_service.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeindex>

#include "engine/base/cancellation.h"
#include "engine/base/game_timers.h"
#include "engine/net/http_client.h"
#include "engine/resources/json_reader.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/json/json.h"
#include "modules/framework/json/json_described.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/required_ab_data_storage.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace modules::abtest {
namespace {

using Json = nlohmann::ordered_json;
using general::CustomDebug;
using general::abstraction::IAbTestData;

// Resolves the real class behind the interface. Unlike PopulateObject, which skips an undescribed
// class, this throws, because the class is needed as a key or for writing the object out.
const engine::TypeInfo& DynamicTypeOf(const IAbTestData& object) {
    const auto* type = engine::Types().Find(std::type_index(typeid(object)));
    if (!type)
        throw general::InvalidOperationError(std::string("Undescribed test data class ") + typeid(object).name());
    return *type;
}

// Arrays of the same member are merged as a union; other members of later objects win.
void MergeInto(Json& target, const Json& source) {
    for (const auto& [key, value] : source.items()) {
        auto existing = target.find(key);
        if (existing != target.end() && existing->is_array() && value.is_array()) {
            for (const auto& item : value) {
                // Only items not yet present are added, so [1, 2] merged with [2, 3] gives [1, 2,
                // 3].
                if (std::find(existing->begin(), existing->end(), item) == existing->end()) existing->push_back(item);
            }
        } else if (existing != target.end() && existing->is_object() && value.is_object()) {
            // Nested objects are merged member by member, so a later object adds to an earlier one
            // instead of replacing it whole.
            MergeInto(*existing, value);
        } else {
            target[key] = value;
        }
    }
}

}  // namespace

void IAbTestServiceSettings::Describe(engine::TypeBuilder<IAbTestServiceSettings>& type) {
    type.Name("Modules.AbTest.IAbTestServiceSettings");
}

AbTestServiceSettings::AbTestServiceSettings() { AddRequiredTestData(); }

AbTestServiceSettings::AbTestServiceSettings(std::string testManifestAssetPath)
    : testManifestAssetPath_(std::move(testManifestAssetPath)) {
    AddRequiredTestData();
}

// Runs from both constructors, so the required classes come first in the order and exist before
// SetTestData can replace them.
void AbTestServiceSettings::AddRequiredTestData() {
    const auto& required = general::ScriptableSingleton<general::RequiredAbDataStorage>::Instance();
    for (const auto* type : required.GetAllTestDataTypes()) {
        if (!type) continue;
        for (const auto& [known, object] : testsData_) {
            // Types are compared by address, and a repeated class throws because each class may
            // have only one object in the list.
            if (known == type)
                throw general::ArgumentError("The test data class " + type->name() + " is listed twice.");
        }
        auto made = type->Create();
        if (!made) continue;
        // The cast goes through the type's description, since the created object is untyped and
        // its IAbTestData base may lie at another address.
        auto object = std::static_pointer_cast<IAbTestData>(type->Cast(made, engine::TypeOf<IAbTestData>()));
        if (object) testsData_.emplace_back(type, std::move(object));
    }
}

// An object of a class already listed takes over that entry in place and so keeps its position; a
// new class goes to the end. Null objects are skipped. The position matters because GetTestData
// returns the first match.
void AbTestServiceSettings::SetTestData(const std::vector<std::shared_ptr<IAbTestData>>& objects) {
    for (const auto& object : objects) {
        if (!object) continue;
        const auto* type = &DynamicTypeOf(*object);
        auto found = std::ranges::find(testsData_, type, &OrderedTestsData::value_type::first);
        if (found != testsData_.end()) {
            found->second = object;
        } else {
            testsData_.emplace_back(type, object);
        }
    }
}

std::vector<std::shared_ptr<IAbTestData>> AbTestServiceSettings::TestData() const {
    std::vector<std::shared_ptr<IAbTestData>> objects;
    for (const auto& [type, object] : testsData_) objects.push_back(object);
    return objects;
}

std::shared_ptr<IApiClient> AbTestServiceSettings::CreateApiClient() {
    // The analytics manager is only a fallback for a logger that was not set, and once found it is
    // kept in the settings. Without either, the client is still created, with a null logger.
    if (!EventLogger) {
        EventLogger = general::Services::AnalyticsManager();
        if (!EventLogger) {
            CustomDebug::LogWarning(
                "A/B test service requires analytics service. Please set it up before build release.");
        }
    }
    // A test manifest asset takes priority over the network, so the endpoint and project name are
    // not used then.
    if (testManifestAssetPath_) return std::make_shared<TestApiClient>(EventLogger, testManifestAssetPath_);
    std::string endpoint = Endpoint;
    if (endpoint.empty()) {
        // Trailing slashes are removed before the version is added, so "base" and "base/" both
        // give "base/v2". An endpoint set explicitly is used exactly as given.
        endpoint = http::HttpEnvironment::client().AddressOf("abTest");
        while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
        endpoint += "/v2";
    }
    const std::string project = ProjectName.empty() ? ProjectName : AbTestServiceUtils::FormatProjectName(ProjectName);
    return std::make_shared<WebApiClient>(EventLogger, std::move(endpoint), project, StoreTarget);
}

// Parses the saved text anew on each call, so changes to the returned object do not reach this
// data. Empty or unreadable text gives null, with the error logged in the second case.
std::shared_ptr<general::abstraction::IAbTestManifestInfo> AbTestServiceData::GetManifestInfo() {
    if (manifestData_.empty()) return nullptr;
    try {
        return AbTestManifest::FromJson(manifestData_);
    } catch (const std::exception& error) {
        CustomDebug::LogError(error.what());
        return nullptr;
    }
}

std::string AbTestServiceData::ToJson() const {
    Json json = Json::object();
    json["ManifestVersion"] = manifestVersion_;
    // The manifest is stored as a nested object, and FromJson turns it back into text. An empty
    // manifest becomes null, because an empty text cannot be parsed.
    json["ManifestData"] = manifestData_.empty() ? Json(nullptr) : engine::ParseContent(manifestData_);
    return json.dump();
}

// Members that are missing or of another kind are ignored and leave the defaults, so only text
// that cannot be parsed throws.
std::shared_ptr<AbTestServiceData> AbTestServiceData::FromJson(std::string_view text) {
    auto data = std::make_shared<AbTestServiceData>();
    const Json json = engine::ParseContent(text);
    if (const auto version = json.find("ManifestVersion"); version != json.end() && version->is_string()) {
        data->manifestVersion_ = version->get<std::string>();
    }
    if (const auto manifest = json.find("ManifestData"); manifest != json.end() && manifest->is_object()) {
        data->manifestData_ = manifest->dump();
    }
    return data;
}

const std::map<general::ioc::Type, std::shared_ptr<IAbTestData>>& AbTestService::testsData() const {
    return testsData_;
}

void AbTestService::SetTestsData(std::map<general::ioc::Type, std::shared_ptr<IAbTestData>> value) {
    // The list must be copied before the map is moved from. Its order becomes that of the map's
    // keys, and the order of registration is lost.
    orderedTestsData_.assign(value.begin(), value.end());
    testsData_ = std::move(value);
}

bool AbTestService::shouldUseTestUrl() const {
    return general::DataStateService::Instance()->Get<bool>(TestUrlToggleState, false);
}

void AbTestService::SetShouldUseTestUrl(bool value) {
    general::DataStateService::Instance()->Set<bool>(TestUrlToggleState, value, true);
}

std::shared_ptr<general::abstraction::IAbTestManifestModel> AbTestService::remoteManifestModel() const {
    return remoteManifestModel_;
}

// Throws before the service is ready, so a caller cannot take an object that is still waiting for
// its manifest values.
std::shared_ptr<IAbTestData> AbTestService::GetTestData(general::ioc::Type type) {
    if (!isReady()) throw general::InvalidOperationError("The service is not ready.");
    for (const auto& [registered, object] : orderedTestsData_) {
        // A base class also matches, so asking for a common base returns the first registered
        // object that derives from it.
        if (registered == type || registered->DerivesFrom(*type)) return object;
    }
    throw std::out_of_range("Test data of type '" + type->name() + "' does not exist in the collection.");
}

// Never returns null: with nothing stored, or with text that cannot be read, it gives empty data
// and the start goes on as for a new player.
std::shared_ptr<general::abstraction::IAbTestServiceData> AbTestService::LoadServiceData() {
    const auto stored = general::DataStateService::Instance()->Get<std::string>(AbServiceDataStorage, "");
    if (stored.empty()) return std::make_shared<AbTestServiceData>();
    try {
        return AbTestServiceData::FromJson(stored);
    } catch (const std::exception& error) {
        CustomDebug::LogError(error.what());
        return std::make_shared<AbTestServiceData>();
    }
}

void AbTestService::SaveServiceData(const AbTestServiceData& data) {
    general::DataStateService::Instance()->Set<std::string>(AbServiceDataStorage, data.ToJson(), true);
}

// Replaces the player's manifest with a given group and the model's remote configuration, saves
// it, and then fills the live objects. Fields that the new manifest does not name keep their
// current values, as nothing resets them first.
void AbTestService::SetManifest(std::shared_ptr<general::abstraction::IAbTestManifestModel> model,
                                std::string groupName, JsonText groupData, std::string eTag) {
    if (!model) throw general::ArgumentError("model");
    auto manifest = std::make_shared<AbTestManifest>();
    manifest->AbTestGroupName = std::move(groupName);
    if (auto remote = model->remoteConfig()) {
        // An empty text stands for no data in this interface, so it is left unset and not stored
        // as an object, which could not be parsed.
        if (!remote->data().empty()) manifest->RemoteConfigData = remote->data();
        manifest->RemoteConfigVersion = remote->version();
    }
    manifest->ETag = std::move(eTag);
    if (!groupData.empty()) manifest->AbTestData = std::move(groupData);
    AbTestServiceData data;
    data.SetManifestVersion(std::string(AbTestManifest::FormatVersion));
    data.SetManifestData(manifest->ToJson());
    SaveServiceData(data);
    manifest->PopulateTestsData(orderedTestsData_);
}

// Clears the service's saved data and the client's stored manifest, and also every custom player
// preference, not only those of A/B tests. The objects in memory keep their values.
void AbTestService::ResetAbTestData() {
    general::DataStateService::Instance()->Remove(AbServiceDataStorage);
    general::DataStateService::Instance()->Remove(ApiClient::AbTestManifestStorage);
    general::CustomPlayerPrefs::DeleteAll();
}

void AbTestService::InitializeService(
    general::ioc::IServiceContainer&, std::function<void()> onComplete,
    std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)> onError) {
    auto settings = general::Services::GetService<IAbTestServiceSettings>();
    if (!settings) {
        // Only missing settings are reported as a failure. Once the start has begun, the queue
        // gets onComplete even if the request fails.
        onError(*this, general::initialization_queue::InitializationStatus::Failed);
        return;
    }
    onComplete_ = std::move(onComplete);
    Initialize(std::move(settings), [this] {
        if (onComplete_) onComplete_();
    });
}

// Starts without blocking the caller. The callback and then the signal run when the task ends,
// failed or not, so listeners must not take them as proof that a manifest arrived.
void AbTestService::Initialize(std::shared_ptr<IAbTestServiceSettings> settings, std::function<void()> callback) {
    auto started = InitializeAsync(std::move(settings));
    started.Then(engine::Owner(), [callback = std::move(callback)](const engine::Task<void>& task) {
        if (task.failed()) {
            try {
                std::rethrow_exception(task.error());
            } catch (const std::exception& error) {
                CustomDebug::LogError(error.what());
            }
        }
        if (callback) callback();
        OnAbTestServiceInitialized().Emit();
    });
}

engine::Task<void> AbTestService::InitializeAsync(std::shared_ptr<IAbTestServiceSettings> settings) {
    // The status never returns to None, so the service can be started only once, and a second call
    // while the request is still running is refused too.
    if (status_ != AbTestServiceStatus::None)
        throw general::InvalidOperationError("Service is already running or starting.");
    status_ = AbTestServiceStatus::Starting;
    orderedTestsData_ = settings->testsData();
    testsData_ =
        std::map<general::ioc::Type, std::shared_ptr<IAbTestData>>(orderedTestsData_.begin(), orderedTestsData_.end());
    apiClient_ = settings->CreateApiClient();
    auto serviceData = std::dynamic_pointer_cast<AbTestServiceData>(LoadServiceData());

    // The time-out counts the game's unscaled clock, so that a virtual clock gives every replay the same start.
    std::optional<engine::CancellationSource> timeout;
    engine::CancellationSource requestEnded;  // stops the time-out's timer once it is no longer needed
    engine::CancellationToken token;
    const std::int64_t milliseconds = static_cast<std::int64_t>(settings->manifestRequestingTimeout()) * 1000;
    // With a time-out of 0 or less no timer is started, and the request gets a token that nothing
    // here cancels. A time-out of 5 becomes 5000 milliseconds and is passed to the timer as 5.0
    // seconds.
    if (milliseconds >= 1) {
        timeout.emplace();
        token = timeout->token();
        http::HttpEnvironment::timers()
            .Delay(static_cast<double>(milliseconds) / 1000.0, engine::TimeKind::Unscaled, requestEnded.token())
            .Then(engine::Owner(), [source = *timeout](const engine::Task<void>& done) mutable {
                // Cancels the request only if the delay ran its full length; a delay stopped
                // through requestEnded must not count as a time-out.
                if (done.succeeded()) source.Cancel();
            });
    }

    std::shared_ptr<AbTestManifest> manifest;
    try {
        manifest = co_await apiClient_->RequestAbTestManifestAsync(serviceData, token);
        if (auto api = std::dynamic_pointer_cast<ApiClient>(apiClient_))
            remoteManifestModel_ = api->remoteManifestModel();
    } catch (const std::exception& error) {
        // Swallowing the error leaves the manifest null, so the steps below skip the filling but
        // still bring the service to Ready.
        CustomDebug::LogError(error.what());
    }
    // Reached after success and failure alike, so the timer does not go on running once the
    // request is over.
    requestEnded.Cancel();
    currentGroupName_ = apiClient_->localManifestGroup();

    // Filling comes before the Ready status, which is what lets GetTestData hand out finished
    // values only.
    if (manifest) manifest->PopulateTestsData(orderedTestsData_);
    // The client receives this same data object with the request, so it is written back only if it
    // is marked as modified.
    if (serviceData->isModified()) SaveServiceData(*serviceData);
    status_ = AbTestServiceStatus::Ready;
}

// The signal is static and shared, so listeners can subscribe before any service instance exists.
engine::Signal<>& AbTestService::OnAbTestServiceInitialized() {
    static engine::Signal<> signal;
    return signal;
}

std::shared_ptr<AbTestService> AbTestService::Instance() {
    static const auto instance = std::make_shared<AbTestService>();
    return instance;
}

// Writes all the objects as one merged JSON object. A field that two classes share appears once,
// with the later object's value unless both are arrays or objects.
void AbTestService::DumpTestsData(const std::string& path, const std::vector<std::shared_ptr<IAbTestData>>& objects) {
    Json merged = Json::object();
    for (const auto& object : objects) {
        if (!object) continue;
        const auto& type = DynamicTypeOf(*object);
        // Hands over the address of the complete object, because the type describes the real class
        // and not its IAbTestData base.
        const auto value = general::compact_json::ToValueDescribed(type, dynamic_cast<const void*>(object.get()));
        MergeInto(merged, engine::ParseContent(general::compact_json::Json::Serialize(value)));
    }
    // Opens the file for appending, so dumping twice to one path leaves two JSON objects one after
    // the other.
    std::ofstream(path, std::ios::app) << merged.dump();
}

void AbTestService::Describe(engine::TypeBuilder<AbTestService>& type) {
    type.Name("Modules.AbTest.AbTestService")
        .Base<general::abstraction::IAbTestService>()
        .Base<general::initialization_queue::IInitializableService>()
        .Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        -202, general::ioc::TypeOf<general::abstraction::IAbTestService>()));
}

// Replaces each byte outside ASCII letters, digits, '_' and '-', so "My Game!" becomes "My_Game_".
// A UTF-8 letter of two bytes becomes two underscores, and the length in bytes stays the same.
std::string AbTestServiceUtils::FormatProjectName(std::string_view name) {
    std::string formatted(name);
    for (char& c : formatted) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!allowed || static_cast<unsigned char>(c) >= 0x80) c = '_';
    }
    return formatted;
}

// A name is valid when formatting would replace nothing: "my-game" passes and "my game" does not.
// An empty name passes as well.
bool AbTestServiceUtils::IsValidProjectName(std::string_view name) {
    const auto formatted = FormatProjectName(name);
    return std::ranges::equal(formatted, name, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace modules::abtest
