/*
 * Exercises the analytics service, its saved list of passed tutorial steps and the default
 * sampling table. A service is built over the fixture's contexts, preferences and tutorial
 * service; what it is asked to report becomes entities in the analytics context, and the tests
 * read those entities back. The value lookups are static and need no fixture. Tutorial steps
 * depend on state outside the service: a running tutorial in the game context, the content's
 * tutorial table for its id, and the preferences for the steps already reported.
 */
#include "game/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/custom_modules_sampling_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data_types.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/chest_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/race_result_type.h"
#include "game/types/rarity_type.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

class AnalyticsServiceTest : public testsupport::ServiceTest {
protected:
    // The tutorial service is built in the constructor body, when the views below and the base's
    // contexts and preferences already exist, and the destructor drops it before any of them.
    AnalyticsServiceTest() { tutorial_.emplace(contexts_, prefs_, views_); }
    ~AnalyticsServiceTest() override { tutorial_.reset(); }
    // Collects the entities that carry an event, in the order the context gives them. The delayed
    // event left by the service's own start is not among them, so a test counts just what it
    // created itself.
    std::vector<AnalyticsEntity*> Events() {
        std::vector<AnalyticsEntity*> events;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer_)) {
            if (entity->hasFirebaseEvent()) events.push_back(entity.get());
        }
        return events;
    }
    EngineViewService views_{contexts_};
    std::optional<TutorialService> tutorial_;
    // A member, so that what Events() took its raw pointers from outlives the call. The next call
    // fills the same buffer again.
    std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer_;
};

TEST_F(AnalyticsServiceTest, EveryStartWaitsToReportTheAttributionId) {
    AnalyticsService analytics(contexts_, prefs_, *tutorial_);
    // Reads the context directly, as Events() would leave the delayed entity out.
    const auto entities = contexts_.analytics->GetEntities(buffer_);
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0]->delayedEvent().name, "appsflyer_id_did_fetch");
    EXPECT_FLOAT_EQ(entities[0]->timeRemaining().value, AnalyticsService::DelayForEvent);
}

TEST_F(AnalyticsServiceTest, NumbersAreWidenedAndTheCallersMapIsLeftAlone) {
    AnalyticsService analytics(contexts_, prefs_, *tutorial_);
    // One value of each kind: a float and a 32-bit integer that must be widened, and a 64-bit
    // integer, a string and a flag that must pass unchanged.
    const AnalyticsParameters given = {{"ratio", 1.5f},
                                       {"count", std::int32_t{7}},
                                       {"big", std::int64_t{9}},
                                       {"name", std::string("x")},
                                       {"flag", true}};
    analytics.CreateFirebaseEvent("first", given);
    analytics.CreateFirebaseEvent("second", given);
    analytics.CreateFirebaseEvent("bare");
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    const AnalyticsParameters& sent = *events[0]->firebaseEvent().parameters;
    // any_cast throws unless the held type matches exactly, so the cast itself proves the widening
    // to double. 1.5 has an exact binary form, which makes the plain equality sound.
    EXPECT_EQ(std::any_cast<double>(sent.At("ratio")), 1.5);
    EXPECT_EQ(std::any_cast<std::int64_t>(sent.At("count")), 7);
    EXPECT_EQ(std::any_cast<std::int64_t>(sent.At("big")), 9);
    EXPECT_EQ(std::any_cast<std::string>(sent.At("name")), "x");
    EXPECT_TRUE(std::any_cast<bool>(sent.At("flag")));
    // Parameters keep the order they were written in; sorted by name, "big" would come first.
    EXPECT_EQ(sent.begin()->first, "ratio");
    // The caller's value is still a float after two events were made from the map, so the widening
    // took place in a copy.
    EXPECT_EQ(given.At("ratio").type(), typeid(float));
    EXPECT_EQ(events[1]->firebaseEvent().parameters->size(), 5u);
    // An event made without parameters still carries an empty map and not a null one, so a reader
    // may dereference it.
    ASSERT_NE(events[2]->firebaseEvent().parameters, nullptr);
    EXPECT_TRUE(events[2]->firebaseEvent().parameters->empty());
}

// The game's own tutorial table names the tutorials' ids.
TEST_F(AnalyticsServiceTest, ATutorialStepEventGoesOutOnceAndNotWithoutARunningTutorial) {
    const auto source = testsupport::SourceFolder();
    // The types are registered before the content is opened and the tutorial table is read from
    // it.
    RegisterModelEnumerations(engine::Types());
    RegisterDataTypes(engine::Types());
    RegisterTutorialDataTypes(engine::Types());
    engine::Resources resources(source / "content");
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    AnalyticsService analytics(contexts_, prefs_, *tutorial_);

    // With no tutorial running, the form that takes just a step has no tutorial to report for: it
    // returns false and records nothing.
    EXPECT_FALSE(analytics.CreateTutorialFirebaseEvent("result"));
    EXPECT_TRUE(Events().empty());
    contexts_.game->SetTutorial(TutorialType::RaceFirst, TutorialStepInfo{});
    EXPECT_TRUE(analytics.CreateTutorialFirebaseEvent("result"));
    // This form names the tutorial itself. It is the one already running, so tutorial and step
    // repeat the pair accepted above and are refused.
    EXPECT_FALSE(analytics.CreateTutorialFirebaseEvent(TutorialType::RaceFirst, "result"));
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->firebaseEvent().name, "tutorial_steps");
    const AnalyticsParameters& parameters = *events[0]->firebaseEvent().parameters;
    EXPECT_EQ(std::any_cast<std::string>(parameters.At("tutorial_num")), "race_first");
    EXPECT_EQ(std::any_cast<std::string>(parameters.At("step_id")), "result");
}

TEST(AnalyticsValuesTest, LookupsFallBackAsTheReportsExpect) {
    EXPECT_EQ(AnalyticsService::GetCarIdValue(CarType::MonsterTruck), "monster_truck");
    EXPECT_EQ(AnalyticsService::GetCarIdValue(CarType::SuperA), "super_a");
    // A number cast to the enumeration without a name in the lookup gets the fallback text;
    // nothing is thrown.
    EXPECT_EQ(AnalyticsService::GetCarIdValue(static_cast<CarType>(99)), "unknown_car");
    EXPECT_EQ(AnalyticsService::GetRarityValue(RarityType::Epic), "epic");
    EXPECT_EQ(AnalyticsService::GetRarityValue(static_cast<RarityType>(40)), "unknown_rarity");
    // Slowdown is a declared card, yet it has no report name either, so the fallback is not kept
    // for bad numbers alone.
    EXPECT_EQ(AnalyticsService::GetCardValue(CardType::Slowdown), "unknown_card");
    const std::vector<std::pair<CardType, int>> deck = {
        {CardType::Turbo, 0}, {CardType::Harpoon, 0}, {CardType::Shield, 0}};
    // Names are joined in deck order. A card without a name keeps its place through the fallback,
    // and the number paired with each card does not appear.
    EXPECT_EQ(AnalyticsService::GetCardsValue(deck), "turbo,unknown_card,shield");
    EXPECT_EQ(AnalyticsService::GetCardsValue(std::map<CardType, int>{}), "");
    EXPECT_EQ(AnalyticsService::GetChestFirebaseParameter(ChestType::CarsBig), "carsbig");
    EXPECT_EQ(AnalyticsService::GetChestFirebaseParameter(std::nullopt), "none");
    // A chest number without a name reads the same as no chest at all.
    EXPECT_EQ(AnalyticsService::GetChestFirebaseParameter(static_cast<ChestType>(8)), "none");
    EXPECT_EQ(AnalyticsService::GetRaceModeFirebaseParameter(GameMode::Default), "Race");
    EXPECT_EQ(AnalyticsService::GetRaceModeFirebaseParameter(GameMode::None), "");
    EXPECT_EQ(AnalyticsService::GetFirebaseScreenClass(GameState::HangarCards), "Card_hangar");
    EXPECT_EQ(AnalyticsService::GetFirebaseScreenClass(GameState::Result), "");
    EXPECT_EQ(AnalyticsService::GetLevelResultValue(RaceResultType::AllBotsDestroyed, false), "win");
    EXPECT_EQ(AnalyticsService::GetLevelResultValue(RaceResultType::ThirdPlace, false), "lose");
    // The flag outranks the result: even first place is reported as "exit" when it is set.
    EXPECT_EQ(AnalyticsService::GetLevelResultValue(RaceResultType::FirstPlace, true), "exit");
    EXPECT_EQ(AnalyticsService::GetNetworkRaceString(GameMode::Online), "multiplayer");
    EXPECT_EQ(AnalyticsService::GetNetworkRaceString(GameMode::Duel), "singleplayer");
}

TEST_F(AnalyticsServiceTest, ATutorialStepIsAcceptedOnceAcrossStarts) {
    {
        // The inner scope ends this storage before the next is made, so what the second one knows
        // must have come through the preferences.
        AnalyticsTutorialStorage storage(prefs_);
        EXPECT_TRUE(storage.AddPassedTutorialEvent("3", "result"));
        EXPECT_FALSE(storage.AddPassedTutorialEvent("3", "result"));
        // Tutorial and step form the key together, "3" and "finish" giving "tutorial_3_finish", so
        // another step of the same tutorial is still accepted.
        EXPECT_TRUE(storage.AddPassedTutorialEvent("3", "finish"));
    }
    AnalyticsTutorialStorage restarted(prefs_);
    EXPECT_EQ(restarted.passedEventsKeys(), (std::vector<std::string>{"tutorial_3_result", "tutorial_3_finish"}));
    EXPECT_FALSE(restarted.AddPassedTutorialEvent("3", "finish"));
}

TEST_F(AnalyticsServiceTest, AnUnreadableStepListReadsAsEmpty) {
    // Well-formed JSON, but an object where a list is expected. The span below covers the
    // characters without the terminating null.
    const std::string text = "{\"not\": \"a list\"}";
    prefs_.SetData(AnalyticsTutorialStorage::TutorialPassedEventsKey,
                   std::as_bytes(std::span(text.data(), text.size())));
    AnalyticsTutorialStorage storage(prefs_);
    EXPECT_TRUE(storage.passedEventsKeys().empty());
    // The unreadable value does not block later steps; the list starts again from empty.
    EXPECT_TRUE(storage.AddPassedTutorialEvent("1", "start"));
}

TEST(GameSamplingTest, DefaultsSampleOutNobodyOfTheRegisteredBackEnds) {
    const CustomModulesSamplingABTestData table;
    EXPECT_FALSE(table.IsSamplingMigrationAllowed);
    // The back ends are decided in the table's written order, not by name.
    const auto names = table.SamplingTestDataPerModule | std::views::keys;
    // The lookups by position below rely on this order, so a mismatch stops the test here.
    ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor",
                                        "Modules.Firebase.FirebaseAnalyticsServiceImplementor",
                                        "Modules.Amplitude.AmplitudeAnalyticsServiceImplementor"}));
    const auto& other = table.SamplingTestDataPerModule[0].second;
    EXPECT_EQ(other.SamplingDropPercent, 95);
    const auto& firebase = table.SamplingTestDataPerModule[1].second;
    EXPECT_EQ(firebase.SamplingDropPercent, 0);
    EXPECT_TRUE(firebase.SamplingDropEvents.empty());
    const auto& amplitude = table.SamplingTestDataPerModule[2].second;
    EXPECT_EQ(amplitude.SamplingDropPercent, 0);
    // The count is asserted because back() on an empty list is undefined. A drop percentage of 0
    // can stand beside a filled list of dropped events.
    ASSERT_EQ(amplitude.SamplingDropEvents.size(), 45u);
    EXPECT_EQ(amplitude.SamplingDropEvents.back(), "ab_test_join");
}

}  // namespace
}  // namespace game
