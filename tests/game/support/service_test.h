#pragma once

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace testsupport {

// What a test of a game service stands on: a fresh settings store in place of the game's, for as long as the test
// runs, the contexts and the preferences over that store. The services under test are members of the test that
// derives from it, so they are made after the store is in place and gone before it goes.
class ServiceTest : public ::testing::Test {
protected:
    engine::storage::SettingsStore store_;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    game::Contexts contexts_;
    game::PrefsService prefs_{contexts_};
};

}  // namespace testsupport
