#pragma once

#include <string>

#include "engine/types/type_builder.h"

namespace engine {
struct ApplicationInfo;
}

namespace modules::general {

// The application's identity per store: the store and update modules build their addresses and product ids from it.
// The identifier, name and version come from the application itself; a settings asset found in the content by its
// type name may add the rest (company, project id, the other stores).
class TargetSettings {
public:
    struct PlatformSettings {
        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string engineProjectId;
        std::string versionName;
        static void Describe(engine::TypeBuilder<PlatformSettings>& type);
    };
    struct InternalPlatformSettings {
        bool shouldUseInternalSettingsForLocalBuild = false;
        std::string applicationIdentifier;
        std::string additionalDefineSymbols;
        static void Describe(engine::TypeBuilder<InternalPlatformSettings>& type);
    };

    std::string applicationStoreIdentifier;
    InternalPlatformSettings internalSettings;
    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    PlatformSettings amazonSettings;
    PlatformSettings huaweiSettings;
    PlatformSettings webGlSettings;

    // Where the running application states who it is; the application sets it once at start.
    static void UseApplication(const engine::ApplicationInfo* application);

    // The settings of the store the build ships to. The static reads below throw InvalidOperationError when neither
    // the application nor the content says who the game is.
    const PlatformSettings& Settings() const { return androidSettings; }

    static const std::string& ApplicationStoreIdentifier();
    static const std::string& ApplicationIdentifier();
    static const std::string& ApplicationName();
    static const std::string& ApplicationCompany();
    static const std::string& EngineProjectId();
    static const std::string& VersionName();
    static const InternalPlatformSettings& InternalSettings();

    static void Describe(engine::TypeBuilder<TargetSettings>& type);
};

}  // namespace modules::general
