/*
 * Backs the modules' text storage with CustomPlayerPrefs: StorageUtility forwards each call to the
 * one storage object it owns, which Instance creates on first use.
 */
#include "modules/framework/runtime/storage_utility.h"

#include "modules/framework/runtime/custom_player_prefs.h"

namespace modules::general {

std::string AndroidPlayerPrefsStorage::Load(std::string_view key) { return CustomPlayerPrefs::GetString(key); }

void AndroidPlayerPrefsStorage::Save(std::string_view key, std::string_view value) {
    CustomPlayerPrefs::SetString(key, value, false);
}

void AndroidPlayerPrefsStorage::Remove(std::string_view key) { CustomPlayerPrefs::DeleteKey(key); }

// The storage must not be null: it is initialized here, before any Load or Save can reach it.
StorageUtility::StorageUtility(std::unique_ptr<IStorage> storage) : concreteStorage_(std::move(storage)) {
    concreteStorage_->Initialize();
}

StorageUtility& StorageUtility::Instance() {
    static StorageUtility instance(std::make_unique<AndroidPlayerPrefsStorage>());
    return instance;
}

}  // namespace modules::general
