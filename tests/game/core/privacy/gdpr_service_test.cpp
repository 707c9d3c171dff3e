/*
 * Checks how the privacy service reacts to a tap on the terms, to a failure and to the detected
 * deletion of personal data. It works through the ui context, where it blocks touches or adds
 * popup entities, and through the time service, whose scale it sets. Reachability comes from a
 * flag in the fixture, and time is stepped by hand, so a test can drop the connection and then
 * move past the reused reading.
 */
#include "game/core/privacy/gdpr_service.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/internet/internet_service.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "modules/analytics/http/http_environment.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class GdprServiceTest : public ::testing::Test {
protected:
    GdprServiceTest() {
        game::RegisterViewPaths();
        modules::http::HttpEnvironment::UseReachability([this] { return reachable; });
    }
    // The installed callback captures this fixture, so it is replaced here before the fixture's
    // members are gone. Left in place, it would read a destroyed flag in a later test.
    ~GdprServiceTest() override { modules::http::HttpEnvironment::UseReachability({}); }

    std::vector<engine::ecs::Ref<UiEntity>> Popups() {
        std::vector<engine::ecs::Ref<UiEntity>> popups;
        contexts.ui->GetEntities(popups);
        // The ui context can hold entities that are not popups, so only those with a popup
        // component are counted.
        std::erase_if(popups, [](const auto& entity) { return !entity->hasPopup(); });
        return popups;
    }

    bool reachable = true;
    Contexts contexts;
    testsupport::StepTime time;
    // The internet service takes the contexts and the time, and the privacy service takes all
    // three, so these members must stay in this order.
    InternetService internet{contexts, time};
    GdprService gdpr{contexts, internet, time};
};

TEST_F(GdprServiceTest, TheTermsHoldTapsWithAConnectionAndSayThereIsNoneWithout) {
    EXPECT_FALSE(gdpr.IsPrivacyButtonAvailable());
    gdpr.OpenTermsAndPrivacy();
    EXPECT_TRUE(contexts.ui->isBlockUserTouch());
    EXPECT_TRUE(Popups().empty());

    // The first call left touches blocked. Clearing the flag makes the later check speak for the
    // second call alone.
    contexts.ui->isBlockUserTouch(false);
    reachable = false;
    time.realtime = 1;  // past the reachability reading's reuse
    gdpr.OpenTermsAndPrivacy();
    EXPECT_FALSE(contexts.ui->isBlockUserTouch());
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->text().value, "No Internet connection");
}

TEST_F(GdprServiceTest, AFailureIsAMessageAndDeletedPersonalDataStopsTheGame) {
    gdpr.ShowSomethingWentWrongPopup();
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->popup().type, PopupType::Message);
    EXPECT_EQ(popups.front()->text().value, "Something went wrong");
    EXPECT_TRUE(popups.front()->isBlur());

    gdpr.KvPrivacyManager_OnPersonalDataDeletingDetect();
    // A scale of zero halts scaled time, and with touches blocked as well the player cannot carry
    // on.
    EXPECT_EQ(time.scale, 0.0f);
    EXPECT_TRUE(contexts.ui->isBlockUserTouch());
}

}  // namespace
}  // namespace game
