/*
 * Chooses once, by the build's target store, between the objects that talk to the native games
 * service and the dummies, and hands them out as one set. The choice looks at the store alone: the
 * settings' enabled flag is reported by IsGpgsAvailable but does not change which objects are
 * built.
 */
#include "modules/platform/games/gpgs_manager.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/advertising_identifier_service.h"
#include "modules/platform/games/gpgs_dummies.h"
#include "modules/platform/games/gpgs_records.h"
#include "modules/platform/games/saved_games_gpgs.h"

namespace modules::platform::games {
namespace {

using general::abstraction::AndroidTarget;
using Settings = general::ScriptableSingleton<KvGPGSSettings>;

}  // namespace

bool KvGPGSSettings::isGpgsEnabled() const {
    return enabled && PlatformInfo::AndroidTarget() == AndroidTarget::GooglePlay;
}

// The key "isGpgsEnabled" fills the raw flag, not the method of that name, which also tests the
// store.
void KvGPGSSettings::Describe(engine::TypeBuilder<KvGPGSSettings>& type) {
    type.Name("KvGPGSSettings")
        .Field("isGpgsEnabled", &KvGPGSSettings::enabled)
        .Field("appId", &KvGPGSSettings::applicationId)
        .Field("webClientId", &KvGPGSSettings::webClientIdentifier);
}

const GpgsManager& GpgsManager::Instance() {
    static const GpgsManager instance = BuildFor(PlatformInfo::AndroidTarget());
    return instance;
}

// Each call builds a separate set; Instance keeps one for the whole process.
GpgsManager GpgsManager::BuildFor(AndroidTarget target) {
    GpgsManager manager;
    if (target != AndroidTarget::GooglePlay) {
        manager.localUserGpgs = std::make_shared<LocalUserGpgsDummy>();
        manager.socialGpgs = std::make_shared<SocialGpgsDummy>();
        manager.savedGamesGpgs = std::make_shared<SavedGamesGpgsDummy>();
        return manager;
    }
    // The same player object goes to the social platform and to the manager, so both see one
    // sign-in.
    auto localUser = std::make_shared<LocalUserGpgs>();
    auto social =
        std::make_shared<SocialGpgs>(localUser, Settings::DoesInstanceExist() ? &Settings::Instance() : nullptr);
    // This must come before social is moved from, since the pointer is null afterwards.
    manager.savedGamesGpgs = std::make_shared<SavedGamesGpgs>(*social);
    manager.localUserGpgs = std::move(localUser);
    manager.socialGpgs = std::move(social);
    return manager;
}

bool GpgsManager::IsGpgsAvailable() {
    // The order matters: the asset's existence is tested before its flag is read.
    return PlatformInfo::AndroidTarget() == AndroidTarget::GooglePlay && Settings::DoesInstanceExist() &&
           Settings::Instance().enabled;
}

void RegisterGamesTypes(engine::TypeRegistry& types) {
    types.Add<KvGPGSSettings>();
    RegisterNativeRecordTypes(types);
}

}  // namespace modules::platform::games
