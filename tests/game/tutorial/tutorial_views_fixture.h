/*
 * Builds the world for a view test in two stages. The members come first, in declaration order,
 * pointing the process-wide resources and settings at this fixture's own objects. The constructor
 * body then registers the types and composes the services on top of them.
 */
#pragma once

#include <memory>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/view_types.h"
#include "game/data/data_types.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/tutorial/tutorial_service.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/support/source_folder.h"

namespace testsupport {

// The tutorial's views on an interface of their own, over the shipped content: the tutorial service, a fresh
// settings store and the Game context's events, which the test runs itself.
class TutorialViewsTest : public engine::ui::UiTest {
protected:
    TutorialViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        game::RegisterModelEnumerations(engine::Types());
        game::RegisterViewTypes(engine::Types());
        game::RegisterDataTypes(engine::Types());
        game::RegisterTutorialDataTypes(engine::Types());
        services_.Initialize(
            contexts_, ServicesComposition([this](game::Contexts& contexts, game::Services::Properties& made) {
                // Must be assigned before the next line, which dereferences this pointer to build
                // the tutorial service.
                made.viewService = std::make_shared<game::EngineViewService>(contexts);
                made.tutorialService = std::make_shared<game::TutorialService>(contexts, prefs_, *made.viewService);
            }));
    }

    engine::Resources resources_{SourceFolder() / "content"};
    // Declared after resources_ because members are destroyed in reverse order: this goes first,
    // while the resources it points to still exist. The store pair below follows the same rule.
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    // GoogleTest constructs a new fixture for each test, so each starts with its own store object.
    engine::storage::SettingsStore store_;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    game::Contexts contexts_;
    game::PrefsService prefs_{contexts_};
    // Stands below contexts_ and prefs_, which the constructor hands to its services, so it is
    // destroyed before them.
    game::Services services_;
    game::GameEventSystems events_{contexts_};
};

}  // namespace testsupport
