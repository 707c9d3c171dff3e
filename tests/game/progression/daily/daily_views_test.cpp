// The words, bars and looks of the achievements panel's cells, bound to missions and trophies made by hand: what each
// kind of mission asks, the daily chest's words and its look once done, and how a quest's progress reads.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/scoped_install.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/views/view_decorator.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/trophy.h"
#include "game/model/ui.h"
#include "game/progression/daily/daily_mission_views.h"
#include "game/progression/trophies/views/trophy_views.h"
#include "game/types/car_class_type.h"
#include "game/types/daily_mission_reward.h"
#include "game/types/game_mode.h"
#include "game/types/mission_type.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class DailyViewsTest : public engine::ui::UiTest {
protected:
    engine::ui::Text& Label(const char* name) { return root.AddChild(name).AddScript<engine::ui::Text>(ui); }

    Contexts contexts_;
    Services services_;
    ViewServices game_{contexts_, services_};
};

TEST_F(DailyViewsTest, EachKindOfMissionSaysWhatItAsksWithItsCountAndPluralEnding) {
    struct Case {
        MissionType type;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {MissionType::EnemyDestroy, 1, "Destroy 1 car"},
        {MissionType::EnemyDestroy, 3, "Destroy 3 cars"},
        {MissionType::AbilityClassUse, 3, "Use Damage skills 3 times"},
        {MissionType::GameModePlay, 2, "Play 2 duels"},
        {MissionType::AbilityMoreEnergyUse, 10, "Use skills for more than 5 energy 10 times"},
        {MissionType::EnemyClassDestroy, 1, "Destroy 1 car of Damage type"},
        {MissionType::StayingAlive, 2, "Survive 2 races"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MissionEntity& mission = contexts_.mission->CreateEntity();
        mission.AddMissionType(c.type);
        mission.AddQuantity(0, c.count);
        mission.AddCarClass(CarClassType::Damage);
        mission.AddCarEnergy(5);
        mission.AddGameMode(GameMode::Duel);
        auto& text = Label("Info");
        auto& info = text.node().AddScript<MissionCellInfoBehaviour>();
        info.infoText = engine::Handle<engine::ui::Text>(&text);
        info.CreateListeners(mission, game_);
        EXPECT_EQ(text.text(), c.expected);
        info.DestroyListeners();
    }
}

// A mission of plays counts only the races of its own mode. "Play 2 races" names the map's plain races by the word
// that every race shares, so its cell says that the map's other kinds of race do not count; the others name their kind.
TEST_F(DailyViewsTest, AMissionOfPlaysSaysWhichRacesCountWhereItsWordsLeaveItOpen) {
    const std::pair<GameMode, const char*> cases[] = {
        {GameMode::Default, "Only map races count, not duels, pursuits or bosses"},
        {GameMode::Online, ""},
        {GameMode::Pursuit, ""},
        {GameMode::Boss, ""},
        {GameMode::Duel, ""},
    };
    for (const auto& [mode, counts] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        MissionEntity& mission = contexts_.mission->CreateEntity();
        mission.AddMissionType(MissionType::GameModePlay);
        mission.AddQuantity(0, 2);
        mission.AddGameMode(mode);
        auto& line = Label("Counts");
        auto& info = Label("Info").node().AddScript<MissionCellInfoBehaviour>();
        info.countsText = engine::Handle<engine::ui::Text>(&line);
        info.CreateListeners(mission, game_);
        EXPECT_EQ(line.text(), counts);
        info.DestroyListeners();
    }
}

TEST_F(DailyViewsTest, TheDailyChestAsksForItsCountOfMissions) {
    for (const auto& [count, expected] : {std::pair{1, "Complete 1 daily mission to get a chest"},
                                          std::pair{5, "Complete 5 daily missions to get a chest"}}) {
        MissionEntity& reward = contexts_.mission->CreateEntity();
        DailyMissionReward chest;
        chest.missionsCount = count;
        reward.AddDailyMissionReward(std::make_shared<DailyMissionReward>(chest));
        reward.AddQuantity(0, count);
        auto& text = Label("Info");
        auto& cell = text.node().AddScript<DailyMissionCellVisualBehaviour>();
        cell.infoText = engine::Handle<engine::ui::Text>(&text);
        cell.CreateListeners(reward, game_);
        EXPECT_EQ(text.text(), expected);
        cell.DestroyListeners();
        reward.Destroy();
    }
}

TEST_F(DailyViewsTest, AQuestReadsItsWholeProgressClaimedOnesReadCompletedAndNothingDoneShowsNoFill) {
    auto& label = Label("Progress");
    engine::Node& barNode = root.AddChild("Bar");
    auto& bar = barNode.AddScript<engine::ui::Slider>(ui);
    auto& fill = barNode.AddChild("Fill").AddScript<engine::ui::RectTransform>(ui);
    bar.SetFillRect(&fill);
    auto& progress = label.node().AddScript<TrophyProgressBehaviour>();
    progress.progressLabel = engine::Handle<engine::ui::Text>(&label);
    progress.progressSlider = engine::Handle<engine::ui::Slider>(&bar);

    TrophyEntity& trophy = contexts_.trophy->CreateEntity();
    trophy.AddQuantityFloat(2.7f, 10);
    progress.CreateListeners(trophy, game_);
    EXPECT_EQ(label.text(), "2/10");
    EXPECT_FLOAT_EQ(bar.value(), 2.7f);
    EXPECT_TRUE(fill.node().activeSelf());

    trophy.ReplaceQuantityFloat(0, 10);
    progress.UpdateState(trophy);
    EXPECT_FALSE(fill.node().activeSelf());

    trophy.ReplaceQuantityFloat(10, 10);
    trophy.isClaimed(true);
    progress.UpdateState(trophy);
    EXPECT_EQ(label.text(), TrophyProgressBehaviour::ClaimedText);
    EXPECT_FLOAT_EQ(bar.value(), bar.maxValue());
    progress.DestroyListeners();
}

// A slot that gets its next mission while its cell is on show has another target, and its bar follows it.
TEST_F(DailyViewsTest, AMissionsBarFollowsTheTargetOfTheSlotsNextMission) {
    MissionEntity& mission = contexts_.mission->CreateEntity();
    mission.AddQuantity(4, 10);
    auto& label = Label("Count");
    auto& bar = root.AddChild("Bar").AddScript<engine::ui::Slider>(ui);
    auto& slider = label.node().AddScript<DailyMissionsSliderBehaviour>();
    slider.slider = engine::Handle<engine::ui::Slider>(&bar);
    slider.progressText = engine::Handle<engine::ui::Text>(&label);
    slider.CreateListeners(mission, game_);
    EXPECT_EQ(label.text(), "4/10");
    slider.OnQuantity(mission, 0, 5);
    EXPECT_EQ(label.text(), "0/5");
    EXPECT_FLOAT_EQ(bar.maxValue(), 5);
    slider.DestroyListeners();
}

// The daily chest counts every mission finished since its last claim, those past its target too: they count toward
// the next chest. Its own progress, held at the target, does not write over the count.
TEST_F(DailyViewsTest, TheDailyChestCountsTheMissionsFinishedPastItsTarget) {
    MissionEntity& counter = contexts_.mission->CreateEntity();
    counter.isCompletedMissionsCount(true);
    counter.AddInteger(7);
    MissionEntity& reward = contexts_.mission->CreateEntity();
    reward.AddQuantity(5, 5);
    auto& label = Label("Count");
    auto& progress = root.AddChild("Cell").AddScript<DailyRewardProgressImageBehaviour>();
    progress.missionVisualDef.progressText = engine::Handle<engine::ui::Text>(&label);
    progress.buttonCompletedMission = engine::Handle<engine::Node>(&root.AddChild("Claim"));
    progress.buttonActiveMission = engine::Handle<engine::Node>(&root.AddChild("Bar"));
    progress.CreateListeners(reward, game_);
    EXPECT_EQ(label.text(), "7/5");
    progress.OnQuantity(reward, 5, 5);
    EXPECT_EQ(label.text(), "7/5");
    progress.OnAnyInteger(counter, 2);
    EXPECT_EQ(label.text(), "2/5");
    progress.DestroyListeners();
}

// Once its missions are done the daily chest leaves its picture for the shaking chest, with a burst of stars. Each
// report of a done chest bursts anew over the bursts still playing; those played out go as the next comes, and
// unbinding the cell takes every burst away.
TEST_F(DailyViewsTest, ADoneDailyChestShakesInPlaceOfItsPictureWithABurstForEachReport) {
    engine::ParticleRunner particles;
    engine::RegisterResourceTypes(engine::Types());
    engine::RegisterParticleTypes(engine::Types(), particles, ui);
    const engine::Connection moving =
        loop.Add(engine::FramePhase::Animation,
                 [&particles](const engine::GameTime& time) { particles.Update(time.deltaTime); });
    testsupport::ContentFolder folder;
    folder.Write("Burst.json", R"({"$type": "Template", "name": "Burst", "scripts": [{"$type": "ParticleSystem",
        "main": {"duration": 0.5, "looping": false, "startLifetime": {"min": 0.3, "max": 0.3}},
        "emission": {"rateOverTime": {"min": 0, "max": 0}, "bursts": [{"time": 0, "count": 3}]}}]})");
    const auto resources = folder.Open();
    const engine::ScopedInstall<engine::Resources*> installed{&engine::Resources::SetCurrent, resources.get()};
    engine::Node& picture = root.AddChild("Picture");
    engine::Node& chest = root.AddChild("Chest");
    engine::Node& bursts = root.AddChild("Bursts");
    engine::Node& claim = root.AddChild("Claim");
    engine::Node& bar = root.AddChild("Bar");
    auto& progress = root.AddChild("Cell").AddScript<DailyRewardProgressImageBehaviour>();
    progress.imageRoot = engine::Handle<engine::Node>(&picture);
    progress.animationRoot = engine::Handle<engine::Node>(&chest);
    progress.buttonCompletedMission = engine::Handle<engine::Node>(&claim);
    progress.buttonActiveMission = engine::Handle<engine::Node>(&bar);
    progress.vfxRoot = engine::Handle<engine::Node>(&bursts);
    progress.particle = "Burst";

    MissionEntity& reward = contexts_.mission->CreateEntity();
    reward.AddQuantity(2, 3);
    progress.CreateListeners(reward, game_);
    EXPECT_TRUE(picture.activeSelf());
    EXPECT_FALSE(chest.activeSelf());
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_EQ(bursts.childCount(), 0u);

    for (const std::size_t shown : {1u, 2u}) {
        progress.OnQuantity(reward, 3, 3);
        Frames(1);
        EXPECT_FALSE(picture.activeSelf());
        EXPECT_TRUE(chest.activeSelf());
        EXPECT_TRUE(claim.activeSelf());
        EXPECT_EQ(bursts.childCount(), shown);
    }
    Frames(60);
    progress.OnQuantity(reward, 3, 3);
    Frames(1);
    EXPECT_EQ(bursts.childCount(), 1u);
    progress.DestroyListeners();
    Frames(1);
    EXPECT_EQ(bursts.childCount(), 0u);
}

// The daily list takes each mission given a cell of its panel as it comes, last; a mission claimed from the list (its
// cell gone, and the panel no longer its handler) leaves its row to the next one that comes, so that the rows under it
// stay put. A cell of another panel is left alone.
TEST_F(DailyViewsTest, TheDailyListKeepsAClaimedMissionsRowForTheMissionAfterIt) {
    engine::Node& cells = root.AddChild("Cells");
    auto& list = root.AddScript<DailyMissionsHandlerBehaviour>();
    list.parentTransform = engine::Handle<engine::ui::RectTransform>(&cells.AddScript<engine::ui::RectTransform>(ui));
    UiEntity& panel = contexts_.ui->CreateEntity();
    UiEntity& otherPanel = contexts_.ui->CreateEntity();
    list.CreateListeners(panel, game_);
    std::deque<ViewDecorator> views;
    const auto give = [&](const char* name, UiEntity& to) -> MissionEntity& {
        MissionEntity& mission = contexts_.mission->CreateEntity();
        mission.AddView(engine::Handle<IView>(&views.emplace_back(root.AddChild(name))));
        mission.AddUiHandler(engine::ecs::Ref<UiEntity>(&to));
        list.OnAnyUiHandler(mission, engine::ecs::Ref<UiEntity>(&to));
        return mission;
    };
    const auto rows = [&] {
        std::string names;
        for (std::size_t i = 0; i < cells.childCount(); ++i) names += (i ? " " : "") + cells.child(i).name();
        return names;
    };
    give("Chest", panel);
    MissionEntity& first = give("First", panel);
    give("Second", panel);
    give("Third", panel);
    give("Elsewhere", otherPanel);
    EXPECT_EQ(rows(), "Chest First Second Third");

    first.RemoveUiHandler();
    first.view().value->gameObject().SetParent(&root);
    give("Next", panel);
    EXPECT_EQ(rows(), "Chest Next Second Third");
    give("Last", panel);
    EXPECT_EQ(rows(), "Chest Next Second Third Last");
    list.DestroyListeners();
}

}  // namespace
}  // namespace game
