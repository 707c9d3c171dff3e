// The badges of buttons: which alerts show, how the shown ones take turns to bounce, the sums and mappings of the
// single badges, and a slot's upgrade mark.
#include "game/garage/views/notification_badge_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/data/data_types.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/other_data_types.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/shop_type.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// Lights badges by publishing counts and checks which alerts show, what number they carry and when
// they bounce. Publish makes a game entity with a kind and a quantity and executes the game
// events, on which a badge takes up its own kind and passes over the others. Run then steps the
// loop in sixtieths of a second, so bounces fall on known frames. The slot's upgrade mark needs no
// publishing: it is settled at binding from the gears and the slot's car.
class NotificationBadgeViewsTest : public engine::ui::UiTest {
protected:
    NotificationBadgeViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        // One step is a sixtieth of a second, the same rate by which Run turns seconds into
        // frames; change one and the other must follow.
        time_->delta = 1.0f / 60;
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition(
                            [this](Contexts&, Services::Properties& made) { made.timeService = time_; }));
    }
    ~NotificationBadgeViewsTest() override { Services::ResetSharedInstance(); }

    Contexts& contexts() { return Contexts::sharedInstance(); }

    // A recount of a kind, as the badges hear it.
    void Publish(GameNotificationType type, int quantity) {
        // Each recount is a new entity, not a change to an old one, so a badge has to go by the
        // count that came last.
        GameEntity& notification = contexts().game->CreateEntity();
        notification.AddGameNotification(type);
        notification.AddGameNotificationQuantity(quantity);
        gameEvents_.Execute();
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it a product just under a whole number
        // would lose a frame, and Run(1.0 / 60) might step none at all; 4.05 s gives 243 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) loop.StepFrame();
    }

    GameNotificationBehaviour::GameNotification Entry(engine::Node& button) {
        engine::Node& alert = button.AddChild("Alert");
        // One node serves as the alert, the label's home and the root that is scaled, so a bounce
        // is read from the alert's own scale.
        return {alert.handle(), engine::Handle<engine::ui::Text>(&alert.AddScript<engine::ui::Text>(ui)), true,
                alert.handle()};
    }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    GameEventSystems gameEvents_{contexts()};
    // Made before the constructor's body runs, with the same shared Services that the body then
    // initialises.
    ViewServices game_{contexts(), Services::sharedInstance()};
};

// The shipped badges bounce every 4 s, each bounce a quick swell and a settle.
TEST_F(NotificationBadgeViewsTest, ShownAlertsBounceInTurnAndTheCountdownWaitsWhileNoneShows) {
    engine::Node& button = root.AddChild("Button");
    // The button stays inactive until its list is filled, so the script becomes active with both
    // entries in place. This badge is never bound with CreateListeners.
    button.SetActive(false);
    auto& badges = button.AddScript<GameNotificationBehaviour>(ui);
    // The entries are copied into the list, but their handles lead to the same nodes, so the local
    // copies can be used for the checks.
    const auto cards = Entry(button);
    const auto cars = Entry(button);
    badges.gameNotifications = {{GameNotificationType::UpgradeCards, cards}, {GameNotificationType::UpgradeCars, cars}};
    button.SetActive(true);
    EXPECT_FALSE(cards.alert->activeSelf()) << "nothing counted yet";

    Publish(GameNotificationType::UpgradeCards, 2);
    Publish(GameNotificationType::Missions, 5);  // not this button's
    EXPECT_TRUE(cards.alert->activeSelf());
    EXPECT_EQ(cards.countNotifications->text(), "2");
    EXPECT_FALSE(cars.alert->activeSelf());
    // This is three frames past the 4 s mark, early enough to catch the swell before it settles.
    Run(4.05);
    EXPECT_GT(cards.scaleRoot->localScale().x, 1) << "the first bounce";
    EXPECT_FLOAT_EQ(cars.scaleRoot->localScale().x, 1);

    // The second joins the queue behind the first, and the two take turns.
    Publish(GameNotificationType::UpgradeCars, 1);
    // Bounces fall at about 4, 8 and 12 s. The cards were back in the queue before the cars
    // joined, so they also take the one at 8 and the cars take the one at 12.
    Run(4);
    EXPECT_GT(cards.scaleRoot->localScale().x, 1) << "the first again: it heads the queue";
    EXPECT_FLOAT_EQ(cars.scaleRoot->localScale().x, 1);
    Run(4);
    EXPECT_GT(cars.scaleRoot->localScale().x, 1) << "now the other's turn";
    Run(0.5);
    EXPECT_FLOAT_EQ(cards.scaleRoot->localScale().x, 1);

    // With nothing shown nothing bounces, and the countdown takes up where it stopped.
    Publish(GameNotificationType::UpgradeCards, 0);
    Publish(GameNotificationType::UpgradeCars, 0);
    EXPECT_FALSE(cards.alert->activeSelf());
    Run(2);
    Publish(GameNotificationType::UpgradeCards, 3);
    double waited = 0;
    // The limit of 5 s ends the loop if no bounce comes, and the checks below then fail instead of
    // the test hanging.
    while (cards.scaleRoot->localScale().x <= 1 && waited < 5) {
        Run(1.0 / 60);
        waited += 1.0 / 60;
    }
    // About 3.45 s is expected. A countdown that had run on through the 2 s pause would give about
    // 1.45, and one begun afresh about 4.
    EXPECT_GT(waited, 3) << "the wait was paused, not run down";
    EXPECT_LT(waited, 3.9) << "and goes on from where it stopped";
    // The loop stopped as soon as the scale passed 1, so the button is hidden in the middle of a
    // bounce and the badge must be put back to 1 at once.
    button.SetActive(false);
    EXPECT_FLOAT_EQ(cards.scaleRoot->localScale().x, 1) << "hidden, a badge rests at its size";
}

TEST_F(NotificationBadgeViewsTest, AShopButtonShowsItsTabsBadgeAndOneOutsideTheMappedTabsShowsNone) {
    auto make = [&](ShopType tab) {
        engine::Node& button = root.AddChild("ShopButton");
        auto& badge = button.AddScript<ShopButtonGameNotificationBehaviour>();
        badge.gameNotification = Entry(button);
        UiEntity& entity = contexts().ui->CreateEntity();
        // The tab is on the entity before binding, since the badge takes its kind of notification
        // from it there.
        entity.AddShopType(tab);
        badge.CreateListeners(entity, game_);
        return &badge;
    };
    auto* coins = make(ShopType::Coin);
    auto* cars = make(ShopType::Car);
    Publish(GameNotificationType::ShopCoinsForAds, 1);
    EXPECT_TRUE(coins->gameNotification.alert->activeSelf());
    EXPECT_FALSE(cars->gameNotification.alert->activeSelf());
    // A count of zero hides the alert but is still written, so the label reads 0.
    Publish(GameNotificationType::ShopCoinsForAds, 0);
    EXPECT_FALSE(coins->gameNotification.alert->activeSelf());
    EXPECT_EQ(coins->gameNotification.countNotifications->text(), "0");
    coins->DestroyListeners();
    // Unbinding clears the kind, so a badge bound anew does not keep the last tab's.
    EXPECT_EQ(coins->gameNotificationType, GameNotificationType::None);
    cars->DestroyListeners();
}

TEST_F(NotificationBadgeViewsTest, TheMissionsBadgeLightsWithACountAndLeavesItsNumberAtNothing) {
    engine::Node& button = root.AddChild("Missions");
    engine::Node& active = button.AddChild("Active");
    engine::Node& inactive = button.AddChild("Inactive");
    auto& label = button.AddChild("Count").AddScript<engine::ui::Text>(ui);
    auto& badge = button.AddScript<GameMissionNotificationBehaviour>();
    badge.activeMission = active.handle();
    badge.inactiveMission = inactive.handle();
    badge.missionQuantityText = engine::Handle<engine::ui::Text>(&label);
    badge.CreateListeners(contexts().ui->CreateEntity(), game_);
    // With nothing published the binding itself must choose the inactive node.
    EXPECT_FALSE(active.activeSelf());
    EXPECT_TRUE(inactive.activeSelf());
    Publish(GameNotificationType::Missions, 2);
    EXPECT_TRUE(active.activeSelf());
    EXPECT_EQ(label.text(), "2");
    // Zero swaps the two nodes and skips the label, which keeps the 2; the shop badge above writes
    // its zero.
    Publish(GameNotificationType::Missions, 0);
    EXPECT_TRUE(inactive.activeSelf());
    EXPECT_EQ(label.text(), "2");
    badge.DestroyListeners();
}

TEST_F(NotificationBadgeViewsTest, ASlotMarksACarTheGearsCanUpgradeButNotOneAtItsLastLevel) {
    MetaEntity& gears = contexts().meta->CreateEntity();
    gears.isGears(true);
    // The same sum serves both slots, so only the car's level, 1 or 1000, can make the difference.
    gears.AddLong(1'000'000);
    auto slotOf = [&](int level) {
        // The slot's component keeps the shared record alive after the lambda returns; the entity
        // belongs to its context, so the pointer stays good too.
        auto record = std::make_shared<Slot>();
        record->shell = Shell{"car", CarType::MonsterTruck, RarityType::Common, level, {}};
        SlotEntity& slot = contexts().slot->CreateEntity();
        slot.AddSlot(0, SlotType::Hangar, record);
        return &slot;
    };
    engine::Node& tile = root.AddChild("Tile");
    engine::Node& alert = tile.AddChild("Upgrade");
    auto& mark = tile.AddScript<GameNotificationSlotCarUpgradeBehaviour>();
    mark.upgradeAlert = alert.handle();
    mark.CreateListeners(*slotOf(1), game_);
    EXPECT_TRUE(alert.activeSelf());
    // One script serves both slots, so it lets go of the first before it is bound to the second.
    // The mark was lit for the first and must end up dark for the second.
    mark.DestroyListeners();
    mark.CreateListeners(*slotOf(1000), game_);
    EXPECT_FALSE(alert.activeSelf()) << "no level left to buy";
    mark.DestroyListeners();
}

}  // namespace
}  // namespace game
