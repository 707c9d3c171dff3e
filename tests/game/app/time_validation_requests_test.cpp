/*
 * Checks when flagged entities lead to a server time validation, and which flags the screens clear
 * again. The contexts are the shared state: a test raises request flags or changes the game state,
 * a popup or a panel, and the following Execute call reacts to it. The systems are built before
 * the changes they have to notice, and the counting clock shows how many validations were started.
 */
#include "game/app/time_validation_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/random.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"
#include "game/types/chest_type.h"
#include "game/types/game_state.h"
#include "game/types/mini_event_type.h"
#include "game/types/popup_type.h"
#include "tests/game/support/server_clock.h"

namespace game {
namespace {

// One requester of each kind that the screens withdraw.
struct Requests {
    // Makes one entity per context and raises all six flags, so a full set reads "YYYYYY". The
    // chest, the proposal and the mini event also get their own component; the other three carry
    // nothing but the flag.
    explicit Requests(Contexts& contexts)
        : chest(contexts.chest->CreateEntity()),
          proposal(contexts.proposal->CreateEntity()),
          meta(contexts.meta->CreateEntity()),
          miniEvent(contexts.ui->CreateEntity()),
          shop(contexts.shop->CreateEntity()),
          mission(contexts.mission->CreateEntity()) {
        // A fixed seed keeps the chest's identifier the same in each run.
        engine::Random random(1);
        chest.AddOpeningChest(random.NewGuid(), ChestType{}, 0, "");
        proposal.AddProposal(ProposalComponent::Type::Offer);
        miniEvent.AddMiniEventType(MiniEventType::EnergyRush);
        chest.isTimeValidationRequested(true);
        proposal.isTimeValidationRequested(true);
        meta.isTimeValidationRequested(true);
        miniEvent.isTimeValidationRequested(true);
        shop.isTimeValidationRequested(true);
        mission.isTimeValidationRequested(true);
    }

    // Which still ask, in the order chest, proposal, meta, mini event, shop, mission.
    std::string Asking() const {
        std::string asking;
        for (bool flag : {chest.isTimeValidationRequested(), proposal.isTimeValidationRequested(),
                          meta.isTimeValidationRequested(), miniEvent.isTimeValidationRequested(),
                          shop.isTimeValidationRequested(), mission.isTimeValidationRequested()}) {
            // A raised flag gives 'Y' and a cleared one '-', so "----YY" means that only the shop
            // and the mission still ask.
            asking += flag ? 'Y' : '-';
        }
        return asking;
    }

    // These are references to entities that the contexts created, so the contexts must outlive
    // this struct. The entities are created in the order of these declarations.
    ChestEntity& chest;
    ProposalEntity& proposal;
    MetaEntity& meta;
    UiEntity& miniEvent;
    ShopEntity& shop;
    MissionEntity& mission;
};

// The server-time requests of the game as it is composed.
class TimeValidationSystemsTest : public ::testing::Test {
protected:
    Contexts contexts_;
    testsupport::ServerClock validation_;
    // Stays last, because its construction uses both members above.
    TimeValidationSystems systems_{contexts_, validation_, TimeValidationRequesters(contexts_)};
};

TEST_F(TimeValidationSystemsTest, RequestsOfOneFrameStartOneValidation) {
    contexts_.meta->CreateEntity().isTimeValidationRequested(true);
    contexts_.shop->CreateEntity().isTimeValidationRequested(true);
    contexts_.mission->CreateEntity().isTimeValidationRequested(true);
    auto& chestWithoutTimer = contexts_.chest->CreateEntity();
    chestWithoutTimer.isTimeValidationRequested(true);  // a chest asks only while it is opening
    // Requests from several contexts are waiting by now, yet the count must go to 1 and not to one
    // per entity.
    systems_.Execute();
    EXPECT_EQ(validation_.starts, 1);
    // Nothing new was raised since the last frame, so another pass must not start a second
    // validation.
    systems_.Execute();
    EXPECT_EQ(validation_.starts, 1);

    // Raised and lowered again before the systems run, so nothing is left to ask for when the
    // frame comes and the count stays at 1.
    auto& withdrawn = contexts_.shop->CreateEntity();
    withdrawn.isTimeValidationRequested(true);
    withdrawn.isTimeValidationRequested(false);
    systems_.Execute();
    EXPECT_EQ(validation_.starts, 1);
}

TEST_F(TimeValidationSystemsTest, ScreensWithdrawTheirOwnRequests) {
    // A row holds a label for the failure trace, the change to make, and the flags expected to
    // survive it.
    struct Case {
        const char* what;
        std::function<void(Contexts&)> happen;
        const char* stillAsking;  // chest, proposal, meta, mini event, shop, mission
    };
    // Leaving the hangar clears the first four flags, a popup clears all but the mission's, and
    // the daily panel clears only the mission's. The hangar row sets the state that is already
    // there, and the quest panel has the wrong type, so both leave all six raised.
    const Case cases[] = {
        {"leaving the hangar", [](Contexts& c) { c.game->ReplaceGameState(GameState::Map); }, "----YY"},
        {"entering the hangar", [](Contexts& c) { c.game->ReplaceGameState(GameState::HangarMain); }, "YYYYYY"},
        {"a popup", [](Contexts& c) { c.ui->CreateEntity().AddPopup(PopupType::Message); }, "-----Y"},
        {"the daily panel",
         [](Contexts& c) {
             c.ui->CreateEntity().AddAchievementsPanel(AchievementType::Daily, AchievementsPanelState::Open);
         },
         "YYYYY-"},
        {"the quest panel",
         [](Contexts& c) {
             c.ui->CreateEntity().AddAchievementsPanel(AchievementType::Quest, AchievementsPanelState::Open);
         },
         "YYYYYY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own contexts, clock and systems, so that a popup or panel from one row
        // cannot clear flags in the next.
        Contexts contexts;
        testsupport::ServerClock validation;
        TimeValidationSystems systems(contexts, validation, TimeValidationRequesters(contexts));
        // Set before the first Execute, so that this frame takes in the starting state and the
        // raised flags. What the second Execute clears is then due to the row's own change.
        contexts.game->SetGameState(GameState::HangarMain);
        Requests requests(contexts);
        systems.Execute();
        c.happen(contexts);
        systems.Execute();
        EXPECT_EQ(requests.Asking(), c.stillAsking);
    }
}

TEST_F(TimeValidationSystemsTest, DestroyingTheDailyPanelWithdrawsTheMissionsRequests) {
    auto& panel = contexts_.ui->CreateEntity();
    panel.AddAchievementsPanel(AchievementType::Daily, AchievementsPanelState::Open);
    // Lets the systems take in the opening of the panel before the mission asks; otherwise the
    // opening itself would withdraw the request.
    systems_.Execute();
    auto& mission = contexts_.mission->CreateEntity();
    mission.isTimeValidationRequested(true);
    // A frame with the panel merely open must leave the request alone, which ties the later
    // withdrawal to the panel's end.
    systems_.Execute();
    EXPECT_TRUE(mission.isTimeValidationRequested());
    // Only marks the entity. The mark is enough for the next Execute to withdraw the request.
    panel.isDestroyed(true);
    systems_.Execute();
    EXPECT_FALSE(mission.isTimeValidationRequested());
}

}  // namespace
}  // namespace game
