/*
 * Checks how the internet service reuses a reachability reading and how it limits its own popups.
 * The first test puts a virtual clock and a counting callback under the service, so that elapsed
 * time and fresh readings are both exact. The second asks for several popups in a row and reads
 * the resulting entities back from the ui context.
 */
#include "game/core/internet/internet_service.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "modules/analytics/http/http_environment.h"

namespace game {
namespace {

TEST(InternetServiceTest, AReadingIsReusedForAFifthOfASecond) {
    engine::VirtualClock clock;
    const engine::ScopedInstall clockInstalled(&EngineTimeService::UseEngine, nullptr, &clock);
    // The callback below captures both locals by reference, so they are declared before it is
    // installed and outlive it.
    int readings = 0;
    bool reachable = true;
    const engine::ScopedInstall reachabilityInstalled(&modules::http::HttpEnvironment::UseReachability, [&] {
        ++readings;
        return reachable;
    });
    Contexts contexts;
    EngineTimeService time(contexts);
    InternetService internet(contexts, time);
    EXPECT_EQ(readings, 1);  // read once when made

    reachable = false;
    clock.Advance(0.1);
    EXPECT_TRUE(internet.IsInternetAvailable());
    EXPECT_EQ(readings, 1);
    // The reading is now 0.1 + 0.15 = 0.25 seconds old, past the fifth of a second, so the service
    // asks again and sees the lost connection.
    clock.Advance(0.15);
    EXPECT_FALSE(internet.IsInternetAvailable());
    EXPECT_EQ(readings, 2);
}

TEST(InternetServiceTest, NetworkPopupsNeverStack) {
    RegisterViewPaths();
    Contexts contexts;
    EngineTimeService time(contexts);
    InternetService internet(contexts, time);
    internet.ShowConnectionLostPopup();
    internet.ShowNoInternetPopup();
    internet.ShowConnectionLostPopup();
    ASSERT_EQ(contexts.ui->entityCount(), 1u);

    std::vector<Ref<UiEntity>> popups;
    contexts.ui->GetEntities(popups);
    UiEntity& lost = *popups.front();
    EXPECT_EQ(lost.popup().type, PopupType::ConnectionLost);
    EXPECT_EQ(lost.text().value, "Connection lost");
    EXPECT_EQ(lost.asset().name, AssetsPathPopups::Popups().at(PopupType::Message).popup);
    EXPECT_TRUE(lost.isBlur());
    EXPECT_FALSE(lost.parent().worldPositionStays);

    // Only the popup component goes. The entity stays in the context, which is why two entities
    // are found after the next popup.
    lost.RemovePopup();  // closed
    internet.ShowNoInternetPopup();
    contexts.ui->GetEntities(popups);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups.back()->popup().type, PopupType::Message);
    EXPECT_EQ(popups.back()->text().value, "No Internet connection");
}

}  // namespace
}  // namespace game
