/*
 * Answers who the game is by combining the running application's identity with an optional
 * settings asset. The static reads go through Loaded, which returns the asset itself when no
 * application was given, and otherwise builds one merged copy and keeps it. UseApplication drops
 * that copy, so the next read builds it anew. The reads return references into the copy or the
 * asset, not values of their own.
 */
#include "modules/framework/runtime/target_settings.h"

#include <optional>

#include "engine/base/application.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace modules::general {

namespace {

struct Identity {
    // Not owned: it must stay valid while it is set, since the first read after UseApplication
    // copies from it.
    const engine::ApplicationInfo* application = nullptr;
    // The asset (or the defaults) with the application's own identity written over the shipped store's settings.
    std::optional<TargetSettings> merged;
};

Identity& TargetIdentity() {
    static Identity identity;
    return identity;
}

// The store identity has no sensible default: an address built from an empty identifier would lead nowhere.
const TargetSettings& Loaded() {
    auto& state = TargetIdentity();
    const bool asset = ScriptableSingleton<TargetSettings>::DoesInstanceExist();
    // Without an application the asset alone has to carry the identity; with one, a missing asset
    // only leaves the other fields at their defaults.
    if (!state.application) {
        if (!asset) throw InvalidOperationError("Neither the application nor the content names the game's identity.");
        return ScriptableSingleton<TargetSettings>::Instance();
    }
    // Merged once: a later change in the asset or in the application's fields shows only after
    // UseApplication is called again.
    if (!state.merged) {
        // Works on a copy, so the loaded asset keeps its own values. An asset with version 1.0 and
        // company A under an application of version 1.2 gives version 1.2 and company A.
        TargetSettings settings = asset ? ScriptableSingleton<TargetSettings>::Instance() : TargetSettings();
        settings.androidSettings.applicationIdentifier = state.application->identifier;
        settings.androidSettings.applicationName = state.application->name;
        settings.androidSettings.versionName = state.application->version;
        state.merged = std::move(settings);
    }
    return *state.merged;
}

}  // namespace

void TargetSettings::UseApplication(const engine::ApplicationInfo* application) {
    TargetIdentity().application = application;
    // References returned by earlier reads may point into this copy, so callers must not keep them
    // across the call. Passing null goes back to the asset alone.
    TargetIdentity().merged.reset();
}

void TargetSettings::PlatformSettings::Describe(engine::TypeBuilder<PlatformSettings>& type) {
    type.Name("TargetSettings.PlatformSettings");
    type.Field("applicationIdentifier", &PlatformSettings::applicationIdentifier);
    type.Field("applicationName", &PlatformSettings::applicationName);
    type.Field("applicationCompany", &PlatformSettings::applicationCompany);
    type.Field("engineProjectId", &PlatformSettings::engineProjectId);
    type.Field("versionName", &PlatformSettings::versionName);
}

void TargetSettings::InternalPlatformSettings::Describe(engine::TypeBuilder<InternalPlatformSettings>& type) {
    type.Name("TargetSettings.InternalPlatformSettings");
    type.Field("shouldUseInternalSettingsForLocalBuild",
               &InternalPlatformSettings::shouldUseInternalSettingsForLocalBuild);
    type.Field("applicationIdentifier", &InternalPlatformSettings::applicationIdentifier);
    type.Field("additionalDefineSymbols", &InternalPlatformSettings::additionalDefineSymbols);
}

void TargetSettings::Describe(engine::TypeBuilder<TargetSettings>& type) {
    type.Name("TargetSettings");
    type.Field("applicationStoreIdentifier", &TargetSettings::applicationStoreIdentifier);
    type.Field("internalSettings", &TargetSettings::internalSettings);
    type.Field("iosSettings", &TargetSettings::iosSettings);
    type.Field("androidSettings", &TargetSettings::androidSettings);
    type.Field("amazonSettings", &TargetSettings::amazonSettings);
    type.Field("huaweiSettings", &TargetSettings::huaweiSettings);
    type.Field("webGlSettings", &TargetSettings::webGlSettings);
}

// Taken from the top level, which the application does not fill in: with an application but no
// asset it is empty.
const std::string& TargetSettings::ApplicationStoreIdentifier() { return Loaded().applicationStoreIdentifier; }
const std::string& TargetSettings::ApplicationIdentifier() { return Loaded().Settings().applicationIdentifier; }
const std::string& TargetSettings::ApplicationName() { return Loaded().Settings().applicationName; }
const std::string& TargetSettings::ApplicationCompany() { return Loaded().Settings().applicationCompany; }
const std::string& TargetSettings::EngineProjectId() { return Loaded().Settings().engineProjectId; }
const std::string& TargetSettings::VersionName() { return Loaded().Settings().versionName; }
const TargetSettings::InternalPlatformSettings& TargetSettings::InternalSettings() { return Loaded().internalSettings; }

}  // namespace modules::general
