/*
 * Supplies the A/B test suites with sample data classes, an event logger that remembers what it
 * was sent, and a settings store that outlives a simulated restart. A test registers the types
 * once through the shared registry, then holds a StoredState while it runs. That object points the
 * process-wide preferences at its own store, so two of them should not be alive together.
 * Restarting clears the data state but leaves the stored values as they were.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/abtest/ab_test_random.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/analytics/abtest/abtest_types.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/startup/startup_types.h"

namespace modules::abtest::testing_support {

// A test data class of the kind the game registers: defaults in code, values from the manifest.
struct TuningTestData : general::abstraction::IAbTestData {
    std::int32_t X = 0;
    std::string Name = "default";
    // Starts with one element rather than empty, so a test can tell a replaced list from an
    // untouched or an extended one.
    std::vector<std::string> Tags{"a"};

    static void Describe(engine::TypeBuilder<TuningTestData>& type) {
        type.Name("Tests.TuningTestData").Base<general::abstraction::IAbTestData>().Constructor<>();
        type.Field("X", &TuningTestData::X);
        type.Field("Name", &TuningTestData::Name);
        type.Field("Tags", &TuningTestData::Tags);
    }
};

// Describes no field of its own; X, Name and Tags are described only on the base it names.
struct DerivedTuningTestData : TuningTestData {
    static void Describe(engine::TypeBuilder<DerivedTuningTestData>& type) {
        type.Name("Tests.DerivedTuningTestData").Base<TuningTestData>().Constructor<>();
    }
};

// Has no member X, so a manifest's X leaves it alone.
struct SwitchTestData : general::abstraction::IAbTestData {
    bool isNeedShowInterstitialAfterResult = false;

    static void Describe(engine::TypeBuilder<SwitchTestData>& type) {
        type.Name("Tests.SwitchTestData").Base<general::abstraction::IAbTestData>().Constructor<>();
        type.Field("isNeedShowInterstitialAfterResult", &SwitchTestData::isNeedShowInterstitialAfterResult);
    }
};

// The defaulted comparison covers both the name and the parameters, so whole events can be
// compared at once.
struct SentEvent {
    std::string name;
    general::abstraction::EventParameters parameters;
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

class RecordingEventLogger final : public general::abstraction::IEventLogger {
public:
    void SendEvent(const std::string& eventName, const general::abstraction::EventParameters& parameters) override {
        events.push_back({eventName, parameters});
    }
    // Names come in the order of sending, with repeats kept.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event.name);
        return names;
    }
    std::vector<SentEvent> events;
};

// Adds TuningTestData before DerivedTuningTestData, which names it as its base. It is inline
// because several test sources may include this header.
inline void RegisterTestTypes() {
    auto& types = engine::Types();
    general::ioc::RegisterIocTypes(types);
    general::abstraction::RegisterAbstractionTypes(types);
    general::RegisterStartupTypes(types);
    general::RegisterRuntimeTypes(types);
    RegisterAbTestTypes(types);
    types.Add<TuningTestData>();
    types.Add<DerivedTuningTestData>();
    types.Add<SwitchTestData>();
}

// The settings store of one test, and a way to start the game again over it: the data state forgets what it holds
// in memory, as a new process would, and reads the store afresh.
class StoredState {
public:
    // Members are built before this body runs, so the address handed over is that of a finished
    // store.
    StoredState() { general::CustomPlayerPrefs::UseStore(&store_); }
    // Forgetting comes first, while the store is still installed. The preferences are then
    // detached before store_ is destroyed, so they never keep a pointer to a dead store.
    ~StoredState() {
        Forget();
        general::CustomPlayerPrefs::UseStore(nullptr);
    }
    engine::storage::SettingsStore& store() { return store_; }
    // A missing key reads as "", the same as a stored empty text.
    std::string Text(std::string_view key) const { return store_.GetString(key, ""); }

    void Restart() { Forget(); }

private:
    void Forget() {
        auto state = general::DataStateService::Instance();
        // Only these keys are forgotten. A value that the data state holds under another key would
        // survive Restart, so a new key has to be added here.
        for (const std::string_view key : {AbTestService::AbServiceDataStorage, ApiClient::AbTestManifestStorage,
                                           AbTestService::TestUrlToggleState, std::string_view("app.sampling.new")}) {
            const auto* kept = store_.Find(key);
            // Copied before Remove, because the pointer leads into the store and the entry may be
            // gone afterwards.
            const std::optional<engine::storage::SettingValue> value =
                kept ? std::optional<engine::storage::SettingValue>(*kept) : std::nullopt;
            state->Remove(key);
            // Puts back what was there, so the store ends as it began; a key that was absent stays
            // absent.
            if (value) store_.Set(key, *value);
        }
    }

    engine::storage::SettingsStore store_;
};

}  // namespace modules::abtest::testing_support
