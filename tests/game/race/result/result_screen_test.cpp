#include "game/race/result/result_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_runner.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/league/rank_data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/other/camera_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/races/races_data_types.h"
#include "game/data/rewards/race_reward.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/motion.h"
#include "game/model/sound.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/map/map_service.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/result/leaderboard_panel.h"
#include "game/race/result/result_side_panels.h"
#include "game/storage/card_storage.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/announcer_type.h"
#include "game/types/car_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_mode.h"
#include "game/types/race_result_type.h"
#include "game/types/screen_type.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// A race's reward as the result screen asks about it: earned or not, and the panel that shows it.
class StubReward final : public IRaceReward {
public:
    explicit StubReward(bool available) : available_(available) {}
    std::int64_t Quantity() const override { return 250; }
    std::string Asset() const override {
        return "GUI/Screens/Result/SidePanels/GUI_Screens_Result_SidePanel_chest_claim";
    }
    std::string MapSidePanelAsset() const override { return {}; }
    bool IsRewardAvailable() const override { return available_; }
    bool IsDoubleRewardAvailable() const override { return false; }
    std::string AnalyticInfoDoubleRewardJson() const override { return {}; }
    void Give() override {}

private:
    bool available_;
};

class ResultScreenTest : public testsupport::ShippedContentTest {
protected:
    ResultScreenTest() {
        RegisterViewPaths();
        RegisterOtherDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        RegisterSoundDataTypes(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
    }

    static void Race(Contexts& contexts, GameMode mode, int place, RaceResultType result) {
        contexts.game->isActiveRace(true);
        contexts.game->activeRaceEntity()->AddGameMode(mode);
        GameEntity& record = contexts.game->CreateEntity();
        record.AddPlace(place);
        record.AddRaceResult(result);
        record.isPlayer(true);
    }
    static UiEntity& Screen(Contexts& contexts) {
        UiEntity& screen = contexts.ui->CreateEntity();
        screen.AddScreen(ScreenType::Result);
        return screen;
    }

    // What the steps after the result screen's waits use: the call-outs, the map with its acts, the settings and the
    // sounds.
    testsupport::ServicesComposition DelayServices() {
        return testsupport::ServicesComposition([this](Contexts& made, Services::Properties& into) {
            into.announcerService = std::make_shared<AnnouncerService>(made);
            into.prefsService = std::shared_ptr<PrefsService>(&prefs_, [](PrefsService*) {});
            into.mapService = std::make_shared<MapService>(made, prefs_);
            into.soundService = std::make_shared<SoundService>(made, prefs_);
        });
    }

    // The boss race of the chapter won, its other races won before it, and the result screen's first pause over.
    static UiEntity& WinBossAndEndFirstPause(Contexts& contexts, MapService& map, ResultScreenDelaySystems& systems,
                                             int chapter) {
        map.SetChapterNumber(chapter);
        for (const RaceData* race : map.DataStorage().LoadRaceDatas(chapter))
            map.FinishStorage().SetRaceFinished(*race);
        Race(contexts, GameMode::Boss, 1, RaceResultType::FirstPlace);
        systems.ActivateReactiveSystems();
        UiEntity& screen = Screen(contexts);
        screen.AddDelayTime(1);
        systems.Execute();
        screen.RemoveDelayTime();
        systems.Execute();
        return screen;
    }
    static std::size_t Popups(Contexts& contexts) {
        return contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::Popup()}).NoneOf({UiMatcher::Destroyed()})).count();
    }
    static bool VictoryCalled(Contexts& contexts) { return contexts.ui->GetGroup(UiMatcher::Announcer()).count() == 1; }

    Services services_;
};

// The screen waits for the camera, longer after a wreck; a race whose reward has no step of its own lets the place
// be announced at once, a won boss race first has its act's cards to show.
TEST_F(ResultScreenTest, TheFirstPauseFollowsHowThePlayerFinished) {
    struct Case {
        GameMode mode;
        int place;
        RaceResultType result;
        float delay;
        bool rewardReceived;
    };
    const CameraData& camera = *Data::Camera();
    for (const Case& c :
         {Case{GameMode::Duel, 2, RaceResultType::PlayerDestroyed, camera.onPlayerTargetKilledAnnouncerDelay, true},
          Case{GameMode::Online, 1, RaceResultType::FirstPlace, camera.onPlayerTargetAliveAnnouncerDelay, true},
          Case{GameMode::Boss, 1, RaceResultType::FirstPlace, camera.onPlayerTargetAliveAnnouncerDelay, false},
          Case{GameMode::Boss, 2, RaceResultType::SecondPlace, camera.onPlayerTargetAliveAnnouncerDelay, true},
          Case{GameMode::Pursuit, 1, RaceResultType::AllBotsDestroyed, camera.onPlayerTargetAliveAnnouncerDelay,
               false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Contexts contexts;
        Race(contexts, c.mode, c.place, c.result);
        ResultScreenSystems systems(contexts, services_);
        systems.ActivateReactiveSystems();
        UiEntity& screen = Screen(contexts);
        systems.Execute();
        ASSERT_TRUE(screen.hasDelayTime());
        EXPECT_FLOAT_EQ(screen.delayTime().value, c.delay);
        EXPECT_EQ(screen.isAllRewardReceived(), c.rewardReceived);
        systems.DeactivateReactiveSystems();
    }
}

TEST_F(ResultScreenTest, ThePanelOfThePlaceComesOnceThePauseIsOverWithTheRaceBlurredBehind) {
    Race(contexts_, GameMode::Default, 3, RaceResultType::ThirdPlace);
    UiEntity& screen = Screen(contexts_);
    screen.AddDelayTime(0.6f);
    engine::World world;
    engine::Node& root = world.CreateNode("Screen");
    auto& panels = root.AddScript<ResultScreenPanelsBehaviour>();
    panels.CreateListeners(screen, ViewServices{contexts_, services_});
    UiEventSystems events(contexts_);
    screen.ReplaceDelayTime(0.3f);
    events.Execute();
    EXPECT_FALSE(screen.isBlur());

    screen.RemoveDelayTime();
    events.Execute();
    EXPECT_TRUE(screen.isBlur());
    std::vector<engine::ecs::Ref<UiEntity>> buffer;
    const auto shown = contexts_.ui->GetGroup(UiMatcher::Asset()).GetEntities(buffer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->asset().name, Data::Assets()->loseLeaderboardPanel);
    EXPECT_TRUE(shown[0]->isPoolView());
    panels.DestroyListeners();
}

// The panel asks for the interstitial that may come before the outcome; a win rains confetti from the start and
// bursts more with its panel, a loss has none.
TEST_F(ResultScreenTest, TheWinnersScreenRainsConfettiAndBurstsMoreWithItsPanel) {
    for (const int place : {1, 2}) {
        SCOPED_TRACE(place);
        Contexts contexts;
        Race(contexts, GameMode::Default, place, place == 1 ? RaceResultType::FirstPlace : RaceResultType::SecondPlace);
        UiEntity& screen = Screen(contexts);
        screen.AddDelayTime(0.5f);
        engine::World world;
        engine::Node& root = world.CreateNode("Screen");
        engine::Node& rain = world.CreateNode("Confetti", &root);
        engine::Node& burst = world.CreateNode("MainConfetti", &root);
        rain.SetActive(false);
        burst.SetActive(true);
        auto& panels = root.AddScript<ResultScreenPanelsBehaviour>();
        panels.confettiRoot = rain.handle();
        panels.mainConfettiRoot = burst.handle();
        panels.CreateListeners(screen, ViewServices{contexts, services_});
        EXPECT_EQ(rain.activeSelf(), place == 1);
        EXPECT_FALSE(burst.activeSelf()) << "the burst waits for the panel";

        UiEventSystems events(contexts);
        screen.RemoveDelayTime();
        events.Execute();
        EXPECT_EQ(burst.activeSelf(), place == 1);
        const UiEntity* panel = contexts.ui->GetGroup(UiMatcher::Asset()).GetSingleEntity();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->hasAdsInterstitialRequested());
        EXPECT_EQ(panel->adsInterstitialRequested().analyticShowPlace, "BeforeResult");
        panels.DestroyListeners();
    }
}

// A finish recorded only after the wait is over still brings its panel, once, as soon as it is recorded; a view
// unbound before then makes none.
TEST_F(ResultScreenTest, AFinishRecordedAfterTheWaitStillBringsItsPanelOnce) {
    for (const bool unboundFirst : {false, true}) {
        SCOPED_TRACE(unboundFirst);
        Contexts contexts;
        contexts.game->isActiveRace(true);
        contexts.game->activeRaceEntity()->AddGameMode(GameMode::Default);
        UiEntity& screen = Screen(contexts);
        screen.AddDelayTime(0.5f);
        engine::World world;
        auto& panels = world.CreateNode("Screen").AddScript<ResultScreenPanelsBehaviour>();
        panels.CreateListeners(screen, ViewServices{contexts, services_});
        UiEventSystems events(contexts);
        screen.RemoveDelayTime();
        events.Execute();
        const auto shownPanels = [&] { return contexts.ui->GetGroup(UiMatcher::Asset()).count(); };
        EXPECT_EQ(shownPanels(), 0u) << "no record yet";
        if (unboundFirst) panels.DestroyListeners();

        GameEntity& record = contexts.game->CreateEntity();
        record.AddPlace(2);
        record.AddRaceResult(RaceResultType::SecondPlace);
        record.isPlayer(true);
        ASSERT_EQ(shownPanels(), unboundFirst ? 0u : 1u);
        if (unboundFirst) continue;
        EXPECT_EQ(contexts.ui->GetGroup(UiMatcher::Asset()).GetSingleEntity()->asset().name,
                  Data::Assets()->loseLeaderboardPanel);
        record.ReplacePlace(3);
        screen.AddDelayTime(0.1f);
        screen.RemoveDelayTime();
        events.Execute();
        EXPECT_EQ(shownPanels(), 1u) << "the panels come once";
        panels.DestroyListeners();
    }
}

// After the first pause the player's place is called out (a boss race's verdict instead, a pursuit nothing), and a
// second pause comes before the panels.
TEST_F(ResultScreenTest, TheFirstPauseEndsInTheCallOutOfThePlaceAndASecondPause) {
    struct Case {
        GameMode mode;
        int place;
        AnnouncerType announcer;
    };
    for (const Case& c :
         {Case{GameMode::Online, 2, AnnouncerType::SecondPlace}, Case{GameMode::Default, 1, AnnouncerType::FirstPlace},
          Case{GameMode::Duel, 5, AnnouncerType::None}, Case{GameMode::Boss, 1, AnnouncerType::Victory},
          Case{GameMode::Boss, 3, AnnouncerType::Defeat}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Contexts contexts;
        Services services;
        services.Initialize(contexts, DelayServices());
        Race(contexts, c.mode, c.place, RaceResultType::SecondPlace);
        ResultScreenDelaySystems systems(contexts, services);
        systems.ActivateReactiveSystems();
        UiEntity& screen = Screen(contexts);
        screen.AddDelayTime(1);
        screen.isAllRewardReceived(true);
        systems.Execute();
        EXPECT_FALSE(screen.isFinished()) << "still in the first pause";
        screen.RemoveDelayTime();
        systems.Execute();
        ASSERT_TRUE(screen.hasDelayTime());
        EXPECT_FLOAT_EQ(screen.delayTime().value, Data::Camera()->onPlayerTargetResultScreenDelay);
        EXPECT_TRUE(screen.isFinished());
        std::vector<AnnouncerType> called;
        contexts.ui->GetGroup(UiMatcher::Announcer()).ForEach([&](UiEntity& a) {
            called.push_back(a.announcer().type);
        });
        EXPECT_EQ(called, c.announcer == AnnouncerType::None ? std::vector<AnnouncerType>{}
                                                             : std::vector<AnnouncerType>{c.announcer});
        systems.DeactivateReactiveSystems();
    }
}

// A won boss race whose chapter closes its act opens the act's cards in a popup and freezes the screen till it closes,
// however soon the closed popup's entity goes; the last chapter's boss race, whose act opens no card, goes on to its
// call-out at once.
TEST_F(ResultScreenTest, ABossWinThatClosesAnActShowsItsCardsBeforeTheCallOut) {
    for (const int chapter : {1, RaceDataStorage().GetMaxChapterNumber()}) {
        SCOPED_TRACE(chapter);
        Contexts contexts;
        prefs_.DeleteAll();
        Services services;
        services.Initialize(contexts, DelayServices());
        MapService& map = *services.mapService();
        const ActData& act = *map.DataStorage().LoadActDataByChapterNumber(chapter);
        const bool opensCards = act.EndChapter() == chapter && !act.UnlockAbilities().empty();
        ResultScreenDelaySystems systems(contexts, services);
        UiEntity& screen = WinBossAndEndFirstPause(contexts, map, systems, chapter);
        if (!opensCards) {
            EXPECT_EQ(Popups(contexts), 0u);
            EXPECT_TRUE(VictoryCalled(contexts));
            systems.DeactivateReactiveSystems();
            continue;
        }
        ASSERT_EQ(Popups(contexts), 1u);
        EXPECT_FALSE(VictoryCalled(contexts)) << "the call-out waits for the popup";
        ASSERT_TRUE(screen.hasTimeScale());
        EXPECT_EQ(screen.timeScale().value, 0);
        for (CardType card : act.UnlockAbilities()) {
            EXPECT_TRUE(CardsProgress::GetPrefsStorage(card, prefs_).IsUnlocked()) << static_cast<int>(card);
        }
        // Behind a race, the views' pass after the step has taken the closed popup away before these systems run.
        UiEntity& popup = *contexts.ui->GetGroup(UiMatcher::Popup()).GetSingleEntity();
        popup.isDestroyed(true);
        popup.Destroy();
        systems.Execute();
        EXPECT_FALSE(screen.hasTimeScale());
        EXPECT_TRUE(VictoryCalled(contexts));
        ASSERT_TRUE(screen.hasDelayTime()) << "the second pause";
        EXPECT_FLOAT_EQ(screen.delayTime().value, Data::Camera()->onPlayerTargetResultScreenDelay);
        systems.DeactivateReactiveSystems();
    }
}

// The act's popup names the cards that are new to the player, each in a cell of its own, in the act's order: not one
// that a bought offer gave before the act (the act still opens it); an act that brings none new shows no popup, and
// the screen goes on to its call-out.
TEST_F(ResultScreenTest, AnActsPopupNamesOnlyTheCardsNewToThePlayer) {
    const int chapter = 2;
    const std::vector<CardType> act = {CardType::Spikes, CardType::RocketSwarm, CardType::Grenade,
                                       CardType::AbsorbingShield};
    const struct {
        std::vector<CardType> held;
        std::vector<CardType> named;
    } cases[] = {{{}, act},
                 {{CardType::RocketSwarm}, {CardType::Spikes, CardType::Grenade, CardType::AbsorbingShield}},
                 {act, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held.size());
        Contexts contexts;
        prefs_.DeleteAll();
        for (const CardType card : act) {
            CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(card, prefs_);
            progress.SetLevel(0);
            progress.SetQuantity(0);
            if (std::ranges::count(c.held, card) > 0) progress.SetQuantity(10);
        }
        Services services;
        services.Initialize(contexts, DelayServices());
        ResultScreenDelaySystems systems(contexts, services);
        WinBossAndEndFirstPause(contexts, *services.mapService(), systems, chapter);
        std::vector<CardType> named;
        contexts.card->GetGroup(CardMatcher::AllOf({CardMatcher::UiHandler(), CardMatcher::Card()}))
            .ForEach([&](CardEntity& cell) {
                EXPECT_TRUE(cell.uiHandler().handler->hasPopup());
                EXPECT_EQ(cell.asset().name,
                          "GUI/Popups/UnlockedNewContent/Cell/GUI_Popups_UnlockedNewContent_Cell_Ability");
                named.push_back(cell.card().type);
            });
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(Popups(contexts), c.named.empty() ? 0u : 1u);
        EXPECT_EQ(VictoryCalled(contexts), c.named.empty());
        for (const CardType card : act) {
            EXPECT_TRUE(CardsProgress::GetPrefsStorage(card, prefs_).IsCollected()) << static_cast<int>(card);
        }
        systems.DeactivateReactiveSystems();
    }
}

// The reward's own panel comes beside the table only when the race earned it.
TEST_F(ResultScreenTest, TheRewardPanelComesBesideTheTableWhenTheRewardWasEarned) {
    for (const bool earned : {true, false}) {
        SCOPED_TRACE(earned);
        Contexts contexts;
        Race(contexts, GameMode::Default, 1, RaceResultType::FirstPlace);
        contexts.game->activeRaceEntity()->AddRaceReward(std::make_shared<StubReward>(earned));
        UiEntity& screen = Screen(contexts);
        screen.AddDelayTime(0.5f);
        engine::World world;
        auto& panels = world.CreateNode("Screen").AddScript<ResultScreenPanelsBehaviour>();
        panels.CreateListeners(screen, ViewServices{contexts, services_});
        UiEventSystems events(contexts);
        screen.RemoveDelayTime();
        events.Execute();
        std::vector<std::string> shown;
        contexts.ui->GetGroup(UiMatcher::Asset()).ForEach([&](UiEntity& panel) {
            shown.push_back(panel.asset().name);
        });
        std::vector<std::string> expected{Data::Assets()->winLeaderboardPanel};
        if (earned) expected.push_back(StubReward(true).Asset());
        EXPECT_EQ(shown, expected);
        panels.DestroyListeners();
    }
}

// A currency reward that may be doubled, counting how often it is given.
class DoublableReward final : public IRaceReward {
public:
    std::int64_t Quantity() const override { return 250; }
    std::string Asset() const override { return {}; }
    std::string MapSidePanelAsset() const override { return {}; }
    bool IsRewardAvailable() const override { return true; }
    bool IsDoubleRewardAvailable() const override { return true; }
    std::string AnalyticInfoDoubleRewardJson() const override { return "coins"; }
    void Give() override { ++given; }

    int given = 0;
};

// The double-reward offer of a side panel on its own nodes: the claim's root, the ads root with the double button,
// and the amount's label, over a race that gave 250.
// The interface's machinery that the panels' texts, buttons and tweens stand on.
class UiScriptsTest : public ResultScreenTest {
protected:
    testsupport::TemporaryFolder art_;
    engine::Renderer renderer_{320, 180};
    engine::ThreadPool pool_{0};
    engine::RasterCache rasters_{renderer_, pool_, art_.path()};
    engine::Graphics graphics_{renderer_, rasters_};
    engine::Input input_;
    engine::TweenRunner tweens_{1};
    engine::ui::UiSystem ui_{graphics_, input_, tweens_};
    engine::World world_;
};

class DoubleRewardTest : public UiScriptsTest {
protected:
    DoubleRewardTest() {
        Race(contexts_, GameMode::Default, 1, RaceResultType::FirstPlace);
        contexts_.game->activeRaceEntity()->AddRaceReward(reward_);
        offer_.claimButtonRoot = claimRoot_.handle();
        offer_.adsButtonsRoot = adsRoot_.handle();
        offer_.doubleRewardButton = engine::Handle<engine::ui::Button>(&doubleButton_);
        offer_.rewardLabel = engine::Handle<engine::ui::Text>(&amount_);
        offer_.rewardRoot = amount_.node().handle();
    }
    ~DoubleRewardTest() override { offer_.DestroyListeners(); }

    void Bind() { offer_.CreateListeners(panel_, ViewServices{contexts_, services_}); }
    void Answer(AdsResultComponent::Type result) {
        panel_.ReplaceAdsResult(result);
        events_.Execute();
    }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) tweens_.Update(1 / 60.0f, 1 / 60.0f);
    }
    bool OffersTheVideo() const { return adsRoot_.activeSelf() && !claimRoot_.activeSelf(); }

    std::shared_ptr<DoublableReward> reward_ = std::make_shared<DoublableReward>();
    UiEntity& panel_ = contexts_.ui->CreateEntity();
    UiEventSystems events_{contexts_};
    engine::Node& claimRoot_ = world_.CreateNode("Claim");
    engine::Node& adsRoot_ = world_.CreateNode("Ads");
    engine::ui::Button& doubleButton_ = world_.CreateNode("Double").AddScript<engine::ui::Button>(ui_);
    engine::ui::Text& amount_ = world_.CreateNode("Amount").AddScript<engine::ui::Text>(ui_);
    SidePanelDoubleRewardBehaviour& offer_ =
        world_.CreateNode("Panel").AddScript<SidePanelDoubleRewardBehaviour>(tweens_);
};

// A video that could not be shown leaves the offer as it was; a watched one gives the reward once more and counts
// the amount up to its double, with only the claim left.
TEST_F(DoubleRewardTest, AWatchedVideoDoublesTheRewardAndAFailedOneLeavesTheOffer) {
    Bind();
    EXPECT_TRUE(OffersTheVideo());
    offer_.DoubleRewardButton_OnClick();
    ASSERT_TRUE(panel_.hasAdsRewardedVideoRequested());
    EXPECT_EQ(panel_.adsRewardedVideoRequested().analyticPlacement, "double_reward");
    EXPECT_FALSE(doubleButton_.interactable()) << "a second tap waits for the answer";

    Answer(AdsResultComponent::Type::NotAvailable);
    EXPECT_TRUE(OffersTheVideo());
    EXPECT_TRUE(doubleButton_.interactable());
    EXPECT_EQ(reward_->given, 0);

    offer_.DoubleRewardButton_OnClick();
    Answer(AdsResultComponent::Type::Watched);
    EXPECT_FALSE(OffersTheVideo());
    EXPECT_EQ(reward_->given, 1);
    RunSeconds(2);
    EXPECT_EQ(amount_.text(), "500");
}

TEST_F(DoubleRewardTest, ASubscriberHasTheRewardDoubledAtOnceWithoutAVideo) {
    contexts_.subscription->isActiveSubscription(true);
    Bind();
    EXPECT_FALSE(OffersTheVideo());
    EXPECT_EQ(reward_->given, 1);
    EXPECT_FALSE(panel_.hasAdsRewardedVideoRequested());
    RunSeconds(2);
    EXPECT_EQ(amount_.text(), "500");
}

// A map race's prize of 60 coins with its 15 regular coins, as the race's set-up makes them: the panel shows the
// prize, the finish bonus and the total of the two.
class DoubledMapRaceTest : public DoubleRewardTest {
protected:
    DoubledMapRaceTest() {
        MetaEntity& coins = contexts_.meta->CreateEntity();
        coins.isCoins(true);
        coins.AddLong(75);
        coins.AddActualLong(75);
        const RaceRewardServices services{contexts_, chests_, prefs_, time_, rank_};
        contexts_.game->activeRaceEntity()->ReplaceRaceReward(std::make_shared<RaceRewardRegularCoins>(
            services, 15, std::make_shared<RaceCurrencyReward>(services, CurrencyType::Coin, 60, true)));
        offer_.regularRewardLabel = engine::Handle<engine::ui::Text>(&total_);
        offer_.finishBonusLabel = engine::Handle<engine::ui::Text>(&bonus_);
    }
    static std::int64_t Figure(const engine::ui::Text& label, std::string_view prefix) {
        EXPECT_TRUE(label.text().starts_with(prefix)) << label.text();
        return std::stoll(label.text().substr(prefix.size()));
    }

    testsupport::StepTime time_;
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    RankService rank_{contexts_, prefs_};
    ChestsService chests_{contexts_, prefs_, time_, analytics_, rank_};
    engine::ui::Text& total_ = world_.CreateNode("Total").AddScript<engine::ui::Text>(ui_);
    engine::ui::Text& bonus_ = world_.CreateNode("Bonus").AddScript<engine::ui::Text>(ui_);
};

// The prize, the finish bonus and the total count up to their double together, and at every frame of the count the
// total is the sum of the two lines above it (each counted on its own, the total read 117 under 93 and 23).
TEST_F(DoubledMapRaceTest, TheTotalIsTheSumOfItsLinesAtEveryFrameOfTheDoubling) {
    Bind();
    offer_.DoubleRewardButton_OnClick();
    Answer(AdsResultComponent::Type::Watched);
    EXPECT_EQ(contexts_.meta->coinsEntity()->longValue().value, 150);
    for (int frame = 0; frame < 90; ++frame) {
        tweens_.Update(1 / 60.0f, 1 / 60.0f);
        const std::int64_t prize = Figure(amount_, "");
        const std::int64_t bonus = Figure(bonus_, SidePanelRegularRewardBehaviour::FinishBonusText);
        ASSERT_EQ(Figure(total_, SidePanelRegularRewardBehaviour::TotalRewardText), prize + bonus)
            << "frame " << frame << ": " << prize << " and " << bonus;
    }
    EXPECT_EQ(amount_.text(), "120");
    EXPECT_EQ(bonus_.text(), "Finish bonus +30");
    EXPECT_EQ(total_.text(), "TOTAL REWARD +150");
}

class LeaderboardPanelTest : public UiScriptsTest {
protected:
    CarEntity& RacingCar(std::string name, int place, bool player = false) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddPosition({0, 0, 0});
        car.AddRelativePosition({0, 0, 0});
        car.AddPlace(place);
        car.AddCarHealth(100, 100);
        car.AddName(std::move(name));
        car.isPlayer(player);
        return car;
    }
    GameEntity& Record(std::string name, int place, CarEntity* car, bool player = false) {
        GameEntity& record = contexts_.game->CreateEntity();
        record.AddPlace(place);
        record.AddRaceResult(RaceResultType::SecondPlace);
        record.AddName(std::move(name));
        record.isPlayer(player);
        if (car != nullptr) record.AddHandler(engine::ecs::Ref<CarEntity>(car));
        return record;
    }
    struct Row {
        std::string name;
        int place;
        std::optional<int> points;
        std::optional<bool> finished;
        friend bool operator==(const Row&, const Row&) = default;
    };
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        contexts_.ui->GetGroup(UiMatcher::AllOf({UiMatcher::LeaderboardRow()}).NoneOf({UiMatcher::Destroyed()}))
            .ForEach([&](UiEntity& row) {
                rows.push_back({row.name().value, row.place().value,
                                row.hasInteger() ? std::optional(row.integer().value) : std::nullopt,
                                row.hasLeaderboardRowStatus() ? std::optional(row.leaderboardRowStatus().isFinished)
                                                              : std::nullopt});
            });
        std::ranges::sort(rows, {}, &Row::place);
        return rows;
    }
};

// The player won, one rival was destroyed and two still race: four rows, the destroyed one marked so.
TEST_F(LeaderboardPanelTest, AnOfflineRaceListsFinishersWrecksAndCarsStillRacing) {
    contexts_.game->isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Default);
    CarEntity& player = RacingCar("YOU", 1, true);
    player.isFinished(true);
    Record("YOU", 1, &player, true);
    Record("Wrecked", 4, nullptr);
    RacingCar("Second", 2);
    RacingCar("Third", 3);
    engine::World world;
    auto& panel = world.CreateNode("Panel").AddScript<LeaderboardPanelBehaviour>();
    panel.CreateListeners(contexts_.ui->CreateEntity(), ViewServices{contexts_, services_});
    EXPECT_EQ(Rows(), (std::vector<Row>{{"YOU", 1, std::nullopt, true},
                                        {"Second", 2, std::nullopt, true},
                                        {"Third", 3, std::nullopt, true},
                                        {"Wrecked", 4, std::nullopt, false}}));
    panel.DestroyListeners();
    EXPECT_TRUE(Rows().empty());
}

// Online, each row shows the points of its place in the player's league, and a later finisher joins the table.
TEST_F(LeaderboardPanelTest, AnOnlineRaceShowsThePointsOfEachPlaceAndAddsLaterFinishers) {
    contexts_.game->isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Online);
    const auto finished = [&](std::string name, int place, bool player = false) -> GameEntity& {
        CarEntity& car = RacingCar(name, place, player);
        car.isFinished(true);
        return Record(std::move(name), place, &car, player);
    };
    finished("Fast", 1);
    finished("YOU", 2, true).AddLeague(1);
    engine::World world;
    auto& panel = world.CreateNode("Panel").AddScript<LeaderboardPanelBehaviour>();
    panel.CreateListeners(contexts_.ui->CreateEntity(), ViewServices{contexts_, services_});
    GameEventSystems events(contexts_);
    events.Execute();
    finished("Late", 3);
    events.Execute();
    const auto points = [](int place) { return RankService::GetOnlineRankDeltaForPlaceByLeague(1, place); };
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Fast", 1, points(1), std::nullopt},
                                        {"YOU", 2, points(2), std::nullopt},
                                        {"Late", 3, points(3), std::nullopt}}));
    panel.DestroyListeners();
}

// A player wrecked in third place sees the two leaders, still racing, above the row, with no place and no points
// while they race, so that no number shown changes; as each leader finishes or is wrecked, its row moves to its
// final place with that place's number and points, and no car is listed twice. Each wreck's row, the player's too,
// says it was wrecked.
TEST_F(LeaderboardPanelTest, AnOnlineRaceListsTheLeadersStillRacingAndMovesThemToTheirFinalPlaces) {
    contexts_.game->isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Online);
    CarEntity& leader = RacingCar("Leader", 1);
    CarEntity& chaser = RacingCar("Chaser", 2);
    Record("Wrecked", 4, nullptr);
    Record("YOU", 3, nullptr, true).AddLeague(1);
    engine::World world;
    auto& panel = world.CreateNode("Panel").AddScript<LeaderboardPanelBehaviour>();
    panel.CreateListeners(contexts_.ui->CreateEntity(), ViewServices{contexts_, services_});
    const auto points = [](int place) { return RankService::GetOnlineRankDeltaForPlaceByLeague(1, place); };
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Leader", 1, std::nullopt, std::nullopt},
                                        {"Chaser", 2, std::nullopt, std::nullopt},
                                        {"YOU", 3, points(3), false},
                                        {"Wrecked", 4, points(4), false}}));
    UiEntity* chasersRow = nullptr;
    contexts_.ui->GetGroup(UiMatcher::AllOf({UiMatcher::LeaderboardRow()})).ForEach([&](UiEntity& row) {
        if (row.name().value == "Chaser") chasersRow = &row;
    });
    ASSERT_NE(chasersRow, nullptr);
    auto& place = world.CreateNode("Place").AddScript<engine::ui::Text>(ui_);
    auto& label = world.CreateNode("Row").AddScript<LeaderboardPanelRowPlaceBehaviour>();
    label.placeLabel = engine::Handle<engine::ui::Text>(&place);
    label.CreateListeners(*chasersRow, ViewServices{contexts_, services_});
    EXPECT_EQ(place.text(), "") << "still racing";
    GameEventSystems events(contexts_);
    UiEventSystems uiEvents(contexts_);
    events.Execute();
    chaser.isFinished(true);
    Record("Chaser", 1, &chaser);
    leader.isDestroyed(true);
    Record("Leader", 2, nullptr);
    events.Execute();
    uiEvents.Execute();
    EXPECT_EQ(place.text(), "1");
    label.DestroyListeners();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Chaser", 1, points(1), std::nullopt},
                                        {"Leader", 2, points(2), false},
                                        {"YOU", 3, points(3), false},
                                        {"Wrecked", 4, points(4), false}}));
    panel.DestroyListeners();
}

// A row without its final place says that its car races on, in a race that counts down or whose world scrolls, or
// that it never started, in a race that does neither: the race a player left while a rival still joined it, whose
// countdown waits for every car.
TEST_F(LeaderboardPanelTest, ARowWithoutAPlaceSaysWhetherItsCarRacesOrNeverStarted) {
    struct Case {
        const char* race;
        float worldSpeed;
        bool countingDown;
        bool racing;
    };
    const Case cases[] = {
        {"under way", 8, false, true},
        {"counting down", 0, true, true},
        {"never started", 0, false, false},
    };
    engine::World world;
    UiEntity& row = contexts_.ui->CreateEntity();
    row.isLeaderboardRow(true);
    row.AddPlace(2);
    auto& place = world.CreateNode("Place").AddScript<engine::ui::Text>(ui_);
    auto& label = world.CreateNode("Row").AddScript<LeaderboardPanelRowPlaceBehaviour>();
    engine::Node& racing = world.CreateNode("StillRacing");
    engine::Node& notStarted = world.CreateNode("NotStarted");
    label.placeLabel = engine::Handle<engine::ui::Text>(&place);
    label.stillRacing = engine::Handle<engine::Node>(&racing);
    label.notStarted = engine::Handle<engine::Node>(&notStarted);
    contexts_.motion->SetCarsMotionWorld(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        contexts_.motion->ReplaceCarsMotionWorld(c.worldSpeed);
        if (c.countingDown) contexts_.game->SetTimeToStartGame(4);
        label.CreateListeners(row, ViewServices{contexts_, services_});
        EXPECT_EQ(place.text(), "");
        EXPECT_EQ(racing.activeSelf(), c.racing);
        EXPECT_EQ(notStarted.activeSelf(), !c.racing);
        label.DestroyListeners();
        if (c.countingDown) contexts_.game->RemoveTimeToStartGame();
    }
}

// The line shows under every row but the last, also once a row has moved to its final place below the others.
TEST_F(LeaderboardPanelTest, TheLastRowHasNoLineAlsoAfterARowMovesDown) {
    engine::World world;
    engine::Node& rowsRoot = world.CreateNode("Rows");
    struct Line {
        UiEntity* row;
        engine::Node* node;
        engine::Node* line;
    };
    std::vector<Line> lines;
    UiEventSystems events(contexts_);
    for (int place : {1, 2, 3}) {
        UiEntity& row = contexts_.ui->CreateEntity();
        row.isLeaderboardRow(true);
        row.AddPlace(place);
        engine::Node& node = world.CreateNode("Row", &rowsRoot);
        engine::Node& line = world.CreateNode("Line", &node);
        auto& divider = node.AddScript<LeaderboardPanelRowDividerBehaviour>();
        divider.divider = line.handle();
        divider.CreateListeners(row, ViewServices{contexts_, services_});
        lines.push_back({&row, &node, &line});
    }
    events.Execute();
    const auto shown = [&] {
        std::vector<bool> active;
        for (const Line& line : lines) active.push_back(line.line->activeSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    // The leader was wrecked after all and takes the last place.
    lines[0].node->SetSiblingIndex(2);
    lines[0].row->ReplacePlace(4);
    events.Execute();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
}

// The panel's own way on shows when no reward panel will lead back to the garage: also for a race that gives nothing.
TEST_F(LeaderboardPanelTest, TheWayOnShowsWhenNoRewardPanelLeadsOn) {
    struct Case {
        int place;
        std::shared_ptr<IRaceReward> reward;
        bool continueShown;
    };
    for (const Case& c : {Case{3, std::make_shared<StubReward>(true), false},
                          Case{1, std::make_shared<StubReward>(false), true}, Case{2, nullptr, true}}) {
        SCOPED_TRACE(c.place);
        Contexts contexts;
        contexts.game->isActiveRace(true);
        if (c.reward) contexts.game->activeRaceEntity()->AddRaceReward(c.reward);
        GameEntity& record = contexts.game->CreateEntity();
        record.AddPlace(c.place);
        record.AddRaceResult(RaceResultType::SecondPlace);
        record.isPlayer(true);
        engine::World world;
        engine::Node& root = world.CreateNode("Panel");
        engine::Node& button = world.CreateNode("Continue");
        auto& place = root.AddScript<LeaderboardPanelPlaceBehaviour>();
        place.tapToContinueButton = button.handle();
        place.CreateListeners(contexts.ui->CreateEntity(), ViewServices{contexts, services_});
        EXPECT_EQ(button.activeSelf(), c.continueShown);
        place.DestroyListeners();
    }
}

// Under the table the panel says what lost the race: what wrecked the player's car (a rival's card by the rival's
// name, the player's own card as the player's own, a card with no car behind it by itself), or the duel's rival whose
// counter filled first; a player neither wrecked by a hit nor beaten on the counters reads nothing.
TEST_F(UiScriptsTest, ThePanelSaysWhatLostTheRace) {
    struct Case {
        std::optional<WreckedByComponent> wrecked;
        std::string shown;
        std::string counterFilledBy = {};
    };
    const auto wrecked = [](CardType card, std::string attacker, bool own) {
        WreckedByComponent by;
        by.card = card;
        by.attacker = std::move(attacker);
        by.own = own;
        return std::optional(by);
    };
    const Case cases[] = {
        {wrecked(CardType::Rocket, "Cole", false), "Wrecked by Cole's Rocket"},
        {wrecked(CardType::BoomJump, "", true), "Wrecked by your own Boom Jump"},
        {wrecked(CardType::Mine, "", false), "Wrecked by Mine"},
        {std::nullopt, "Tiny led long enough to fill its counter first", "Tiny"},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Contexts contexts;
        GameEntity& record = contexts.game->CreateEntity();
        record.AddPlace(3);
        record.AddRaceResult(RaceResultType::PlayerDestroyed);
        record.isPlayer(true);
        if (c.wrecked) record.AddWreckedBy(c.wrecked->card, c.wrecked->attacker, c.wrecked->own);
        if (!c.counterFilledBy.empty()) record.AddCounterFilledBy(c.counterFilledBy);
        auto& place = world_.CreateNode("Panel").AddScript<LeaderboardPanelPlaceBehaviour>();
        engine::ui::Text& line = world_.CreateNode("Loss").AddScript<engine::ui::Text>(ui_);
        place.lossLabel = engine::Handle<engine::ui::Text>(&line);
        place.CreateListeners(contexts.ui->CreateEntity(), ViewServices{contexts, services_});
        EXPECT_EQ(line.node().activeSelf() ? line.text() : "", c.shown);
        place.DestroyListeners();
    }
}

// The win panel's tubes come up when the player's place is in, with their two sounds, and their fire shows half a
// second later; a rival's record starts nothing.
TEST_F(LeaderboardPanelTest, TheWinPanelsTubesRiseWithTheirSoundsAndFireHalfASecondLater) {
    modules::general::Scheduler::Reset();
    engine::AnimationRunner runner;
    engine::RegisterAnimationTypes(engine::Types(), runner);
    testsupport::ContentFolder folder;
    folder.Write("Rig.json", R"({"$type": "Template", "name": "Rig",
        "children": [{"name": "tube", "children": [{"name": "fire"}]}]})");
    folder.Write("Tubes.json", R"({"$type": "SkeletonData", "rig": "Rig", "clips": [
        {"name": "appear", "duration": 0.5, "nodes": [{"path": "tube", "scale": [{"time": 0, "value": [1, 0]}, {"time": 0.5, "value": [1, 1]}]}]},
        {"name": "idle", "duration": 1, "nodes": [{"path": "tube", "scale": [{"time": 0, "value": [1, 1]}]}]}]})");
    auto content = folder.Open();
    Services services;
    services.Initialize(contexts_,
                        testsupport::ServicesComposition([this](Contexts& contexts, Services::Properties& made) {
                            made.soundService = std::make_shared<SoundService>(contexts, prefs_);
                        }));
    const auto sounds = [this] {
        std::vector<std::pair<std::string, bool>> played;
        contexts_.sound->GetGroup(SoundMatcher::AllOf({SoundMatcher::Asset()})).ForEach([&](SoundEntity& sound) {
            played.emplace_back(sound.asset().name, sound.hasSoundDelay());
        });
        return played;
    };

    engine::World world;
    engine::Node& panel = world.CreateNode("Panel");
    panel.SetActive(false);
    auto& tubes = panel.AddScript<engine::SkeletonAnimation>(runner);
    tubes.SetSkeletonData(content->Load<engine::SkeletonData>("Tubes"));
    panel.SetActive(true);
    auto& fire = panel.AddScript<LeaderboardPanelWinAnimationBehaviour>();
    fire.tubesAnimation = engine::Handle<engine::SkeletonAnimation>(&tubes);
    fire.effectBones = {"tube/fire"};
    Record("Rival", 2, nullptr);
    fire.CreateListeners(contexts_.ui->CreateEntity(), ViewServices{contexts_, services});
    ASSERT_NE(tubes.FindBone("tube/fire"), nullptr);
    EXPECT_FALSE(tubes.FindBone("tube/fire")->activeSelf()) << "no fire before the player's place";
    EXPECT_EQ(tubes.state().current(0), nullptr) << "a rival's record starts nothing";

    GameEventSystems events(contexts_);
    Record("YOU", 1, nullptr, true);
    events.Execute();
    runner.Update(0.1f);
    ASSERT_NE(tubes.state().current(0), nullptr);
    EXPECT_EQ(tubes.state().current(0)->clip().name, "appear");
    EXPECT_EQ(sounds(),
              (std::vector<std::pair<std::string, bool>>{{"Ui/FireTubeStart", false}, {"Ui/FireTubeRoar", true}}))
        << "the roar waits for its delay";
    auto scheduler = std::static_pointer_cast<modules::general::Scheduler>(modules::general::Scheduler::Instance());
    scheduler->FrameStep(0.4f, 0.4f);
    EXPECT_FALSE(tubes.FindBone("tube/fire")->activeSelf());
    scheduler->FrameStep(0.2f, 0.2f);
    EXPECT_TRUE(tubes.FindBone("tube/fire")->activeSelf());
    runner.Update(0.5f);
    EXPECT_EQ(tubes.state().current(0)->clip().name, "idle");

    fire.DestroyListeners();
    panel.Destroy();  // before the test's animation runner goes
    world.RunEndOfFrame();
    modules::general::Scheduler::Reset();
}

// A row filled by hand shows its place, name and league points as the finish table's rows do, and hides its line on
// request.
TEST_F(UiScriptsTest, ACarTableRowShowsItsPlaceNameAndPoints) {
    auto text = [&](const char* name) -> engine::ui::Text& {
        return world_.CreateNode(name).AddScript<engine::ui::Text>(ui_);
    };
    engine::ui::Text& place = text("Place");
    engine::ui::Text& name = text("Name");
    engine::ui::Text& rank = text("Rank");
    engine::Node& line = world_.CreateNode("Divider");
    auto& row = world_.CreateNode("Row").AddScript<CarTableRow>();
    row.placeLabel = engine::Handle<engine::ui::Text>(&place);
    row.nameLabel = engine::Handle<engine::ui::Text>(&name);
    row.rankLabel = engine::Handle<engine::ui::Text>(&rank);
    row.divider = line.handle();

    row.SetPlace(3);
    row.SetName("Ace");
    row.SetIsPlayer(true);
    EXPECT_EQ(row.Place(), 3);
    EXPECT_EQ(place.text(), "3");
    EXPECT_EQ(name.text(), "Ace");
    EXPECT_TRUE(row.IsPlayer());
    for (const auto& [delta, shown] : {std::pair{3, "+3"}, std::pair{-2, "-2"}, std::pair{0, "+0"}}) {
        row.SetRankDelta(delta);
        EXPECT_EQ(rank.text(), shown);
    }
    row.SetDividerActive(false);
    EXPECT_FALSE(line.activeSelf());
    row.SetDividerActive(true);
    EXPECT_TRUE(line.activeSelf());
}

}  // namespace
}  // namespace game
