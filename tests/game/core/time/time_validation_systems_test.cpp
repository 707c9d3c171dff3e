#include "game/core/time/time_validation_systems.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
#include "game/core/internet/internet_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "modules/analytics/http/http_environment.h"
#include "tests/game/support/server_clock.h"

namespace game {
namespace {

// A kind that a feature names is asked for and withdrawn as it says: here the meta timers, which a popup takes back.
TEST(TimeValidationSystemsTest, AFeaturesKindAsksOnceAFrameAndIsWithdrawnByTheScreensItNames) {
    Contexts contexts;
    testsupport::ServerClock validation;
    TimeValidationRequestKinds kinds;
    // A kind joins the entities to search, the flag that marks a request and the event that
    // withdraws it.
    kinds.push_back(std::make_unique<TimeValidationRequests<MetaEntity>>(
        *contexts.meta, MetaMatcher::TimeValidationRequested(), RequestWithdrawal::Popup));
    TimeValidationSystems systems(contexts, validation, std::move(kinds));
    contexts.game->SetGameState(GameState::HangarMain);
    MetaEntity& first = contexts.meta->CreateEntity();
    MetaEntity& second = contexts.meta->CreateEntity();
    first.isTimeValidationRequested(true);
    second.isTimeValidationRequested(true);
    // Two entities ask in the same frame, but one validation serves both. The count is still 1
    // after the later passes, so a request left standing does not start another.
    systems.Execute();
    EXPECT_EQ(validation.starts, 1);

    contexts.game->ReplaceGameState(GameState::Map);
    systems.Execute();
    EXPECT_TRUE(first.isTimeValidationRequested()) << "leaving the hangar is not one of its screens";
    // The popup withdraws the requests of all entities of this kind, not just the first one found.
    contexts.ui->CreateEntity().AddPopup(PopupType::Message);
    systems.Execute();
    EXPECT_FALSE(first.isTimeValidationRequested());
    EXPECT_FALSE(second.isTimeValidationRequested());
    EXPECT_EQ(validation.starts, 1);
}

TEST(InternetSystemsTest, ReachabilityComingBackStartsAValidation) {
    engine::VirtualClock clock;
    // Only the clock is installed; the null loop is enough because no frame is stepped.
    const engine::ScopedInstall clockInstalled(&EngineTimeService::UseEngine, nullptr, &clock);
    bool reachable = false;
    const engine::ScopedInstall reachabilityInstalled(&modules::http::HttpEnvironment::UseReachability,
                                                      [&] { return reachable; });
    Contexts contexts;
    EngineTimeService time(contexts);
    InternetService internet(contexts, time);
    testsupport::ServerClock validation;
    InternetSystems systems(contexts, internet, validation);

    // The first pass records that there is no connection, which gives the next one a change to
    // notice.
    systems.Execute();
    EXPECT_FALSE(contexts.meta->isInternetAvailable());
    reachable = true;
    // The internet service reuses a recent reading, so the clock has to move on before the new
    // reachability is seen.
    clock.Advance(0.25);
    systems.Execute();
    EXPECT_TRUE(contexts.meta->isInternetAvailable());
    EXPECT_EQ(validation.starts, 1);
    clock.Advance(0.25);
    systems.Execute();
    EXPECT_EQ(validation.starts, 1);  // only the return counts, not being online
}

}  // namespace
}  // namespace game
