/*
 * Decides for each analytics module in the A/B sampling table whether the player's listed events
 * are blocked there, and keeps that decision across starts. InitializeService loads the stored
 * JSON, then SetupSampling copies the drop lists from the table and draws a decision for modules
 * that have none. The two query methods answer from maps filled during that setup, so before it
 * they report nothing blocked. Save writes the whole storage as one text, which FromJson reads
 * back at the next start.
 */
#include "modules/analytics/abtest/sampling_service.h"

#include <nlohmann/json.hpp>

#include "engine/resources/json_reader.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/abtest/ab_test_manifest.h"
#include "modules/analytics/abtest/ab_test_random.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::abtest {
namespace {

using Json = nlohmann::ordered_json;
using general::initialization_queue::InitializationStatus;

}  // namespace

std::string SamplingServiceStorage::ToJson() const {
    Json modules = Json::object();
    for (const auto& [name, datum] : DataPerModule) {
        // An undecided module is written as null. FromJson accepts only a boolean there, so null
        // comes back as an empty optional and the module is still open for a draw.
        modules[name] = {{"EventSamplingData", datum.EventSamplingData},
                         {"IsEventSamplingEnabled",
                          datum.IsEventSamplingEnabled ? Json(*datum.IsEventSamplingEnabled) : Json(nullptr)}};
    }
    return Json{{"IsEventSamplingMigrated", IsEventSamplingMigrated}, {"DataPerModule", modules}}.dump();
}

// Reads leniently, member by member: a missing or wrongly typed value keeps its default and the
// rest is still used. A module with a text in place of its event list, for example, keeps its
// stored decision and gets an empty list.
SamplingServiceStorage SamplingServiceStorage::FromJson(std::string_view text) {
    SamplingServiceStorage storage;
    Json json;
    try {
        json = engine::ParseContent(text);
    } catch (const std::runtime_error&) {
        return storage;
    }
    if (!json.is_object()) return storage;
    if (const auto migrated = json.find("IsEventSamplingMigrated"); migrated != json.end() && migrated->is_boolean()) {
        storage.IsEventSamplingMigrated = migrated->get<bool>();
    }
    const auto modules = json.find("DataPerModule");
    if (modules == json.end() || !modules->is_object()) return storage;
    for (const auto& [name, value] : modules->items()) {
        SamplingServiceStorageDatum datum;
        if (!value.is_object()) continue;
        if (const auto events = value.find("EventSamplingData"); events != value.end() && events->is_array()) {
            for (const auto& event : *events) {
                if (event.is_string()) datum.EventSamplingData.push_back(event.get<std::string>());
            }
        }
        if (const auto enabled = value.find("IsEventSamplingEnabled");
            enabled != value.end() && enabled->is_boolean()) {
            datum.IsEventSamplingEnabled = enabled->get<bool>();
        }
        storage.DataPerModule[name] = std::move(datum);
    }
    return storage;
}

void SamplingService::InitializeService(general::ioc::IServiceContainer&, std::function<void()> onComplete,
                                        std::function<void(IInitializableService&, InitializationStatus)> onError) {
    analyticsManager_ = general::Services::AnalyticsManager();
    abTestService_ = general::Services::AbTestService();
    dataState_ = general::DataStateService::Instance();
    // All three services are needed, so a missing one ends the start before anything is read or
    // drawn.
    if (!analyticsManager_ || !abTestService_ || !dataState_) {
        onError(*this, InitializationStatus::Failed);
        return;
    }
    const auto stored = dataState_->Get<std::string>(StorageKey, "");
    storage_ = stored.empty() ? SamplingServiceStorage{} : SamplingServiceStorage::FromJson(stored);
    try {
        SetupSampling();
    } catch (const std::exception& error) {
        general::CustomDebug::LogError(error.what());
        onError(*this, InitializationStatus::Failed);
        return;
    }
    onComplete();
}

void SamplingService::SetupSampling() {
    samplingTable_ = abTestService_->GetTestData<general::abstraction::ModulesSamplingAbTestData>();
    // The exception is caught in InitializeService, which logs it and reports the failure through
    // onError.
    if (!samplingTable_) throw general::InvalidOperationError("The sampling table is not a sampling table.");
    // The drop lists go in before the draws, so a Save made during the loop already holds the new
    // lists along with the decisions.
    PopulateSamplingData();
    blockingStatus_.clear();
    for (const auto& [moduleName, testData] : samplingTable_->SamplingTestDataPerModule) {
        const auto [blocked, drawn] =
            TryJoinEventsSamplingForModule(testData, samplingTable_->IsSamplingMigrationAllowed, moduleName);
        blockingStatus_[moduleName] = blocked;
        // Only a decision made in this start is announced and saved; a stored one passes silently.
        // The join event goes out for players who are not blocked.
        if (drawn) {
            if (!blocked) analyticsManager_->SendEvent("analytics_join", {{"module_name", moduleName}});
            Save();
        }
    }
}

// Replaces the stored lists with those of the present table but leaves the decisions alone.
// Modules that the table no longer names stay in the storage.
void SamplingService::PopulateSamplingData() {
    droppedEvents_.clear();
    for (const auto& [moduleName, testData] : samplingTable_->SamplingTestDataPerModule) {
        droppedEvents_[moduleName] = testData.SamplingDropEvents;
        storage_.DataPerModule[moduleName].EventSamplingData = testData.SamplingDropEvents;
    }
    // Outside the default group the new lists reach the disk only with the next Save, which a draw
    // brings about.
    if (abTestService_->currentGroupName() == AbTestManifest::DefaultGroupName) Save();
}

std::pair<bool, bool> SamplingService::TryJoinEventsSamplingForModule(
    const general::abstraction::SamplingAbTestData& testData, bool isSamplingMigrationAllowed,
    const std::string& moduleName) {
    auto& datum = storage_.DataPerModule[moduleName];
    // A stored true is final. A stored false is drawn again only if the table allows migration and
    // the flag is still unset; the flag belongs to the whole storage, not to one module.
    if (datum.IsEventSamplingEnabled) {
        const bool migrate =
            isSamplingMigrationAllowed && !*datum.IsEventSamplingEnabled && !storage_.IsEventSamplingMigrated;
        if (!migrate) return {*datum.IsEventSamplingEnabled, false};
        storage_.IsEventSamplingMigrated = true;
        // Records the used-up migration before the new draw; SetupSampling saves again once the
        // decision is set.
        Save();
    }
    // With a drop percent of 30, a draw of 29 blocks and a draw of 30 does not. Zero skips the
    // draw and never blocks.
    const bool decision = testData.SamplingDropPercent != 0 && AbTestRandom::Percent() < testData.SamplingDropPercent;
    datum.IsEventSamplingEnabled = decision;
    return {decision, true};
}

bool SamplingService::IsBlockingEventsEnabledForModule(const std::string& moduleName) {
    const auto found = blockingStatus_.find(moduleName);
    // A module that the table does not name counts as not blocked.
    return found != blockingStatus_.end() && found->second.value_or(false);
}

// Gives the list whether or not blocking is on for the module, so a caller must also ask
// IsBlockingEventsEnabledForModule. The result is a copy.
std::vector<std::string> SamplingService::FindBlockedEventsListForModule(const std::string& moduleName) {
    const auto found = droppedEvents_.find(moduleName);
    return found == droppedEvents_.end() ? std::vector<std::string>{} : found->second;
}

void SamplingService::Save() { dataState_->Set<std::string>(StorageKey, storage_.ToJson(), true); }

void SamplingService::Describe(engine::TypeBuilder<SamplingService>& type) {
    type.Name("Modules.AbTest.SamplingService")
        .Base<general::abstraction::IEventsSamplingService>()
        .Base<general::initialization_queue::IInitializableService>()
        .Constructor<>();
    // The listed dependencies match the services that InitializeService requires.
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        3, general::ioc::TypeOf<general::abstraction::IEventsSamplingService>(),
        {general::ioc::TypeOf<general::abstraction::IAnalyticsManager>(),
         general::ioc::TypeOf<general::abstraction::IAbTestService>(),
         general::ioc::TypeOf<general::IDataStateService>()}));
}

}  // namespace modules::abtest
