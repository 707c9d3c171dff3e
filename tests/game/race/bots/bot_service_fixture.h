#pragma once

#include "engine/base/random.h"
#include "engine/base/scoped_install.h"
#include "engine/storage/settings_store.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/model/contexts.h"
#include "game/race/bots/bot_service.h"
#include "game/tutorial/tutorial_service.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/game/support/server_time_test.h"

namespace testsupport {

// The bots' service over a fresh settings store. The statistics service that keeps the recent places asks the
// server for the time, so the service stands on what a test of that needs.
class BotServiceFixture : public ServerTimeTest {
protected:
    engine::storage::SettingsStore store_;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    game::Contexts contexts_;
    game::PrefsService prefs_{contexts_};
    game::EngineTimeService time_{contexts_};
    game::InternetService internet_{contexts_, time_};
    game::EngineViewService views_{contexts_};
    game::TutorialService tutorial_{contexts_, prefs_, views_};
    game::AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    game::StatsService stats_{contexts_, prefs_, analytics_, internet_, time_};
    engine::Random random_{7};
    game::BotService service_{contexts_, stats_, random_};
};

}  // namespace testsupport
