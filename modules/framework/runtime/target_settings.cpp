#include "modules/framework/runtime/target_settings.h"

#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace modules::general {

namespace {

// The store identity has no sensible default: an address built from an empty identifier would lead nowhere.
const TargetSettings& Loaded() {
    if (!ScriptableSingleton<TargetSettings>::DoesInstanceExist()) {
        throw InvalidOperationError("The content has no TargetSettings asset.");
    }
    return ScriptableSingleton<TargetSettings>::Instance();
}

}  // namespace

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
    type.Field("shouldUseInternalSettingsForLocalBuild", &InternalPlatformSettings::shouldUseInternalSettingsForLocalBuild);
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

const std::string& TargetSettings::ApplicationStoreIdentifier() { return Loaded().applicationStoreIdentifier; }
const std::string& TargetSettings::ApplicationIdentifier() { return Loaded().Settings().applicationIdentifier; }
const std::string& TargetSettings::ApplicationName() { return Loaded().Settings().applicationName; }
const std::string& TargetSettings::ApplicationCompany() { return Loaded().Settings().applicationCompany; }
const std::string& TargetSettings::EngineProjectId() { return Loaded().Settings().engineProjectId; }
const std::string& TargetSettings::VersionName() { return Loaded().Settings().versionName; }
const TargetSettings::InternalPlatformSettings& TargetSettings::InternalSettings() { return Loaded().internalSettings; }

}  // namespace modules::general
