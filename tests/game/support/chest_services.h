#pragma once

#include "game/analytics/analytics_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/progression/chests/chests_service.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace testsupport {

// The shipped content with the services that chests stand on, made in the game's order: the clock, the views, the
// tutorial, analytics, the rank and the chests. For the tests of what gives chests and their prizes.
class ChestServicesTest : public ShippedContentTest {
protected:
    StepTime time_;
    game::EngineViewService views_{contexts_};
    game::TutorialService tutorial_{contexts_, prefs_, views_};
    game::AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    game::RankService rank_{contexts_, prefs_};
    game::ChestsService chests_{contexts_, prefs_, time_, analytics_, rank_};
};

}  // namespace testsupport
