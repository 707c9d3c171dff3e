/*
 * Checks what the game service sends and creates when matches are counted and races start. A
 * recording manager takes the place of the analytics back ends and keeps the typed events in
 * order, while the race entity and the popup are read from the fixture's contexts. The recorder is
 * shared by the tests and emptied before each one of the fixture. The last test needs no service
 * object, as it calls static functions only.
 */
#include "game/core/game/game_service.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/ioc/services.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

namespace abstraction = modules::general::abstraction;
namespace ioc = modules::general::ioc;

// Keeps the typed events, the only kind the race start sends.
class RecordingAnalyticsManager final : public abstraction::IAnalyticsManager {
public:
    // Events without a back end type are dropped, as are conversions, impressions and user
    // properties. The overrides are there so that the class can be instantiated.
    void SendEvent(const std::string&, const abstraction::EventParameters&) override {}
    // Keeps the back end type next to the name, which is how a test can tell two events of the
    // same name apart. An event with parameters fails the running test.
    void SendEvent(ioc::Type type, const std::string& name, const abstraction::EventParameters& parameters) override {
        EXPECT_TRUE(parameters.empty());
        events.emplace_back(type, name);
    }
    void SendEvent(const std::vector<ioc::Type>&, const std::string&, const abstraction::EventParameters&) override {}
    void SendConversionEvent(const std::string&, const abstraction::ConversionParameters&) override {}
    void SendConversionEvent(ioc::Type, const std::string&, const abstraction::ConversionParameters&) override {}
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SendImpressionEvent(ioc::Type, const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(ioc::Type, const std::string&, const std::string&) override {}
    void SetUserProperty(const std::vector<ioc::Type>&, const std::string&, const std::string&) override {}

    std::vector<std::pair<ioc::Type, std::string>> events;
};

// The module locator keeps what it first finds for the process, so the tests share one manager.
RecordingAnalyticsManager& Analytics() {
    // Built once, on the first call, and then kept for the whole run, so the returned reference
    // stays valid across tests.
    static const std::shared_ptr<RecordingAnalyticsManager> manager = [] {
        auto made = std::make_shared<RecordingAnalyticsManager>();
        // The cast hands the manager over under its interface type, the one it is registered for.
        modules::general::Services::CreateServiceSingleton<abstraction::IAnalyticsManager>(
            std::static_pointer_cast<abstraction::IAnalyticsManager>(made));
        return made;
    }();
    return *manager;
}

class GameServiceTest : public testsupport::ServiceTest {
protected:
    GameServiceTest() {
        RegisterViewPaths();
        // Drops what earlier tests recorded. This first call is also what registers the manager,
        // before any test body uses the service.
        Analytics().events.clear();
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        // Keeps the sending order and repeats, so an event sent to two back ends appears twice.
        for (const auto& [type, name] : Analytics().events) names.push_back(name);
        return names;
    }
    GameService service_{contexts_, prefs_};
};

TEST_F(GameServiceTest, MatchCountMilestonesGoToBothBackEnds) {
    // Only 7 and 200 are milestones among these. Each is sent twice, which makes four events; 8,
    // 210, 0 and 15 send none, so passing a milestone is not enough.
    for (const int level : {7, 8, 200, 210, 0, 15}) service_.SendMatchcountEvent(level);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"matchcount7", "matchcount7", "matchcount200", "matchcount200"}));
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(Analytics().events.size(), 4u);
    EXPECT_EQ(Analytics().events[0].first, ioc::TypeOf<modules::firebase::FirebaseAnalyticsServiceImplementor>());
    EXPECT_EQ(Analytics().events[1].first, ioc::TypeOf<modules::adjust::AdjustAnalyticsServiceImplementor>());
    EXPECT_EQ(GameService::MatchCountNumber().back(), 200);
}

TEST_F(GameServiceTest, StartingWithoutARaceOnlyFlagsItAndOpensTheCurtain) {
    // Without race data and with the mini event None, the race entity is still created but stays
    // bare, and no event is sent.
    service_.StartGame(nullptr, MiniEventType::None);
    GameEntity* race = contexts_.game->activeRaceEntity();
    ASSERT_NE(race, nullptr);
    EXPECT_FALSE(race->hasMiniEventType());
    EXPECT_FALSE(race->hasRaceData());
    EXPECT_TRUE(Analytics().events.empty());

    std::vector<engine::ecs::Ref<UiEntity>> buffer;
    auto popups = contexts_.ui->GetEntities(buffer);
    // The popup must be the only interface entity, which also makes taking the front one well
    // defined.
    ASSERT_EQ(popups.size(), 1u);
    UiEntity& popup = *popups.front();
    EXPECT_EQ(popup.popup().type, PopupType::SwitchPlane);
    EXPECT_EQ(popup.switchPlane().gameState, GameState::Start);
    // The expected path depends on the view paths that the fixture's constructor registers.
    EXPECT_EQ(popup.asset().name, "GUI/Popups/SwitchPlane/GUI_Popups_SwitchPlane");
    EXPECT_TRUE(popup.isPoolView());
    EXPECT_FALSE(popup.parent().worldPositionStays);
}

TEST_F(GameServiceTest, StartingAMiniEventAttachesIt) {
    service_.StartGame(nullptr, MiniEventType::Doppelgangers);
    // None does not clear anything: the mini event attached by the first start is still on the
    // race entity after the second.
    service_.StartGame(nullptr, MiniEventType::None);
    EXPECT_EQ(contexts_.game->activeRaceEntity()->miniEventType().value, MiniEventType::Doppelgangers);
}

TEST(GameServiceNames, ModesAndResultsHaveTheirTextsAndOthersNone) {
    EXPECT_EQ(GameService::GetModeString(GameMode::Online), "Online race");
    EXPECT_EQ(GameService::GetModeString(GameMode::Default), "Race");
    EXPECT_EQ(GameService::GetModeString(GameMode::None), "");
    EXPECT_EQ(GameService::GetRaceResult(RaceResultType::AllBotsDestroyed), "bots_dead");
    EXPECT_EQ(GameService::GetRaceResult(RaceResultType::PlayerDestroyed), "player_death");
    // A value made from a plain 0 gets an empty text, just as the mode None does.
    EXPECT_EQ(GameService::GetRaceResult(static_cast<RaceResultType>(0)), "");
    EXPECT_TRUE(GameService::IsSimulatedMultiplayerMode(GameMode::Online));
    EXPECT_FALSE(GameService::IsSimulatedMultiplayerMode(GameMode::Duel));
}

}  // namespace
}  // namespace game
