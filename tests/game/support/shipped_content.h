#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data_types.h"
#include "game/model/contexts.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace testsupport {

// The shipped content, read as the game reads it, over a fresh settings store: what the tests of the configuration
// assets stand on. A test registers the asset families it reads in its own constructor.
class ShippedContentTest : public ::testing::Test {
protected:
    ShippedContentTest() {
        engine::RegisterResourceTypes(engine::Types());
        game::RegisterDataTypes(engine::Types());
        engine::Resources::SetCurrent(&resources_);
        modules::general::CustomPlayerPrefs::UseStore(&store_);
    }
    ~ShippedContentTest() override {
        modules::general::CustomPlayerPrefs::UseStore(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    engine::Resources resources_{std::filesystem::path(std::getenv("BRAKKON_SOURCE_DIR")) / "content"};
    engine::storage::SettingsStore store_;
    game::Contexts contexts_;
    game::PrefsService prefs_{contexts_};
};

}  // namespace testsupport
