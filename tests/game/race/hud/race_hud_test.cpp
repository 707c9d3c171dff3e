#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/races/race_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/pursuit.h"
#include "game/model/ui.h"
#include "game/race/flow/card_service.h"
#include "game/race/hud/card_button_behaviours.h"
#include "game/race/hud/pursuit_screens.h"
#include "game/race/hud/race_hud_panels.h"
#include "game/types/announcer_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/location_type.h"
#include "game/types/mini_event_type.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// The player's car in a race, a card of its own, and the race screen's card and energy scripts on plain nodes,
// bound to their entities as the game binds views.
class RaceHudTest : public engine::ui::UiTest {
protected:
    RaceHudTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        testsupport::RegisterRaceContentTypes();
        engine::ui::RegisterUiTypes(engine::Types(), ui);
        // The race screen's only service: cards are played through the card service.
        services_.Initialize(contexts_,
                             testsupport::ServicesComposition([](Contexts& contexts, Services::Properties& made) {
                                 made.cardService = std::make_shared<CardService>(contexts);
                             }));
        contexts_.game->SetGameState(GameState::Game);
        carData_.Energy.max = 6;
        player_.AddCar(CarType::MonsterTruck, &carData_, nullptr);
        player_.isPlayer(true);
        player_.AddRelativePosition({0, 0, 0});
        player_.AddBodyRotationRoot({});
        player_.AddCarEnergy(1);
        card_.AddCard(CardType::Shield);
        card_.AddHandler(engine::ecs::Ref<CarEntity>(player_));
        card_.AddEnergy(3);
        card_.AddCardCooldownMax(6);
        card_.AddLevel(1);
    }

    // One frame of the game's entity events.
    void Events() {
        carEvents_.Execute();
        cardEvents_.Execute();
        gameEvents_.Execute();
    }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    CarEventSystems carEvents_{contexts_};
    CardEventSystems cardEvents_{contexts_};
    GameEventSystems gameEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    CarData carData_;
    CarEntity& player_ = contexts_.car->CreateEntity();
    CardEntity& card_ = contexts_.card->CreateEntity();
};

TEST_F(RaceHudTest, AGreyCardTakesNoTapAndAUsableOneGoesOffAndCoolsDown) {
    engine::Node& button = root.AddChild("Card");
    engine::Node& face = button.AddChild("Face");
    auto& fill = button.AddChild("Cooldown").AddScript<engine::ui::Image>(ui);
    auto& tap = button.AddScript<CardButtonBehaviour>(ui);
    tap.scaleTransform = engine::Handle<engine::Node>(&face);
    auto& look = button.AddScript<CardCooldownBehaviour>(ui);
    look.cooldownFill = engine::Handle<engine::ui::Image>(&fill);
    tap.CreateListeners(card_, game_);
    look.CreateListeners(card_, game_);
    EXPECT_TRUE(look.isGrayscale());
    EXPECT_FALSE(fill.node().activeSelf());

    tap.UseCard();
    EXPECT_FALSE(card_.hasCardCooldown()) << "a grey card was played";
    EXPECT_FALSE(player_.hasEnergyConsumption());

    // Energy equal to the cost is enough; the buttons hear it through the energy event.
    player_.ReplaceCarEnergy(3);
    Events();
    EXPECT_FALSE(look.isGrayscale());
    tap.UseCard();
    ASSERT_TRUE(card_.hasCardCooldown()) << "a usable card did not go off";
    card_.ReplaceCardCooldown(3);
    Events();
    EXPECT_TRUE(look.isGrayscale()) << "a cooling card stays in colour";
    EXPECT_TRUE(fill.node().activeSelf());
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f) << "half the cooldown left";

    card_.RemoveCardCooldown();
    Events();
    EXPECT_FALSE(fill.node().activeSelf());
    tap.DestroyListeners();
    look.DestroyListeners();
}

// Auto battle on: the card's button takes no taps and its pictures, cost and cooldown cover fade to 0.6; off again,
// they come back (the cover to its own 0.47). The switch flips the race's flag and shows the matching picture; it is
// hidden when auto battle is not offered (no game to offer it here).
TEST_F(RaceHudTest, AutoBattleTakesTheCardsFromThePlayerAndTheSwitchGivesThemBack) {
    engine::Node& card = root.AddChild("Card");
    auto& button = card.AddScript<engine::ui::Button>(ui);
    auto& frame = card.AddChild("Frame").AddScript<engine::ui::Image>(ui);
    auto& cover = card.AddChild("Cooldown").AddScript<engine::ui::Image>(ui);
    auto& cost = card.AddChild("Cost").AddScript<engine::ui::Text>(ui);
    auto& dimming = card.AddScript<CardAutoBattleTriggerBehaviour>(ui);
    dimming.button = engine::Handle<engine::ui::Button>(&button);
    dimming.energyCost = engine::Handle<engine::ui::Text>(&cost);
    dimming.cooldownImage = engine::Handle<engine::ui::Image>(&cover);
    dimming.cardImages = {engine::Handle<engine::ui::Image>(&frame)};
    dimming.CreateListeners(card_, game_);
    Frames(30);
    EXPECT_TRUE(button.interactable());
    EXPECT_FLOAT_EQ(frame.alpha(), 1);
    EXPECT_FLOAT_EQ(cover.alpha(), 0.47f);

    engine::Node& screen = root.AddChild("Screen");
    engine::Node& switchRoot = screen.AddChild("AutoBattle");
    auto& switchButton = switchRoot.AddScript<engine::ui::Button>(ui);
    engine::Node& off = switchRoot.AddChild("Off");
    engine::Node& on = switchRoot.AddChild("On");
    auto& autoBattle = screen.AddScript<AutoBattleButtonBehaviour>(ui);
    autoBattle.autoBattleRoot = engine::Handle<engine::Node>(&switchRoot);
    autoBattle.autoBattleButton = engine::Handle<engine::ui::Button>(&switchButton);
    autoBattle.buttonVisualOff = engine::Handle<engine::Node>(&off);
    autoBattle.buttonVisualOn = engine::Handle<engine::Node>(&on);
    screen.SetActive(false);  // shown again with its settings made, as a template's screen is
    screen.SetActive(true);
    autoBattle.CreateListeners(player_, game_);
    EXPECT_FALSE(switchRoot.activeSelf()) << "offered without a game that offers it";

    autoBattle.AutoBattleButton_OnClick();
    Events();
    Frames(30);
    EXPECT_TRUE(contexts_.game->isAutoBattle());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_FALSE(button.interactable());
    EXPECT_FLOAT_EQ(frame.alpha(), 0.6f);
    EXPECT_FLOAT_EQ(cost.alpha(), 0.6f);
    EXPECT_FLOAT_EQ(cover.alpha(), 0.6f);

    switchButton.Click();
    Events();
    Frames(30);
    EXPECT_FALSE(contexts_.game->isAutoBattle());
    EXPECT_TRUE(off.activeSelf());
    EXPECT_TRUE(button.interactable());
    EXPECT_FLOAT_EQ(frame.alpha(), 1);
    EXPECT_FLOAT_EQ(cover.alpha(), 0.47f);
    dimming.DestroyListeners();
}

// The notches stand on the units' boundaries, from the bar's start to one unit short of its end, for every maximum
// and every width of the bar: none stands past the bar's end.
TEST_F(RaceHudTest, TheEnergyBarShowsWholeUnitsAndOneNotchPerUnitOfTheMaximum) {
    engine::ui::RectTransform& barBox = Box(root, "Energy", {0, 0}, {0, 0}, {0, 0}, {40, 36}, {300, 40});
    engine::Node& bar = barBox.node();
    auto& exact = bar.AddChild("Exact").AddScript<engine::ui::Slider>(ui);
    auto& whole = bar.AddChild("Whole").AddScript<engine::ui::Slider>(ui);
    auto& label = bar.AddChild("Amount").AddScript<engine::ui::Text>(ui);
    engine::Node& notches = Box(bar, "Notches", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -8}).node();
    auto& row = notches.AddScript<engine::ui::HorizontalLayoutGroup>();
    row.SetChildControlSize(false, true);
    row.SetChildForceExpand(false, true);
    auto& energy = bar.AddScript<EnergyAmountBehaviour>(ui);
    energy.energyBar = engine::Handle<engine::ui::Slider>(&exact);
    energy.energyBarWhole = engine::Handle<engine::ui::Slider>(&whole);
    energy.energyAmount = engine::Handle<engine::ui::Text>(&label);
    energy.separatorsLayout = engine::Handle<engine::Node>(&notches);
    energy.separatorPrefab = "Prefabs/GUI/Screens/Game/GUI_Screens_Game_energy_separator";
    energy.barRoot = engine::Handle<engine::Node>(&bar);
    energy.energyAmountRoot = engine::Handle<engine::Node>(&label.node());
    Frames(1);  // the bar laid out, as the race screen stands before the car's energy comes
    energy.CreateListeners(player_, game_);
    const auto expectNotchesOnTheUnits = [&](std::size_t max, float width) {
        Frames(2);
        ASSERT_EQ(notches.childCount(), max) << "one notch per unit of the car's maximum";
        for (std::size_t unit = 0; unit < max; ++unit) {
            const auto* notch = notches.child(unit).GetScript<engine::ui::RectTransform>();
            EXPECT_NEAR(notch->anchoredPosition().x, width * float(unit) / float(max), 0.01f)
                << "notch " << unit << " of " << max << " over " << width;
        }
    };

    player_.ReplaceCarEnergy(2.99f);
    Events();
    EXPECT_EQ(label.text(), "2");
    EXPECT_FLOAT_EQ(whole.value(), 2);
    EXPECT_FLOAT_EQ(exact.value(), 2.99f);
    EXPECT_FLOAT_EQ(exact.maxValue(), 6);
    expectNotchesOnTheUnits(6, 300);

    carData_.Energy.max = 10;
    player_.ReplaceCarEnergy(3);
    Events();
    expectNotchesOnTheUnits(10, 300);

    // The window narrows while no energy comes, as under the pause panel: the notches follow the bar.
    barBox.SetSizeDelta({240, 40});
    expectNotchesOnTheUnits(10, 240);
    energy.DestroyListeners();
}

// The way to the finish follows the race's planned 1000 metres until the finish is laid; from there it fills the rest
// of the bar exactly up to the flag. A pursuit, which has no finish, shows no bar.
TEST_F(RaceHudTest, TheDistanceBarFollowsThePlannedLengthAndThenFillsUpToTheFlag) {
    LocationEventSystems locationEvents(contexts_);
    contexts_.game->isActiveRace(true);
    GameEntity& race = *contexts_.game->activeRaceEntity();
    race.AddGameMode(GameMode::Default);
    contexts_.location->SetLocation(LocationType::Suburb).AddCalculatedDistanceRace(1000);
    player_.AddPosition({250, 0, 0});
    engine::Node& indicator = root.AddChild("Distance");
    auto& bar = indicator.AddChild("Bar").AddScript<engine::ui::Slider>(ui);
    auto& way = root.AddScript<DistanceFinishBehaviour>();
    way.distanceIndicatorRoot = indicator.handle();
    way.distanceBar = engine::Handle<engine::ui::Slider>(&bar);
    way.CreateListeners(contexts_.ui->CreateEntity(), game_);
    Frames(1);
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);

    // Laid at 1100 while the car stands at 600: the bar keeps its 0.6 and covers the last 500 metres with the rest.
    player_.ReplacePosition({600, 0, 0});
    Frames(1);
    LocationEntity& flag = contexts_.location->CreateEntity();
    flag.AddPosition({1100, 0, 0});
    flag.isFinishFlag(true);
    locationEvents.Execute();
    Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 0.6f);
    player_.ReplacePosition({850, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 0.8f);
    player_.ReplacePosition({1100, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);

    race.ReplaceGameMode(GameMode::Pursuit);
    Frames(1);
    EXPECT_FALSE(indicator.activeSelf());
    way.DestroyListeners();
}

// A duel won at half of a 1000-metre race: a leader's 125 metres are a quarter of the way to winning, and its counter
// is lit with the circle in its colour; the trailing counter is unlit and keeps its words.
TEST_F(RaceHudTest, TheDuelCountersShowTheLeadersShareOfTheWinningDistance) {
    RaceDuelData duel;
    duel.firstPlaceDistanceWinRatio = 0.5f;
    contexts_.game->isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddDuelData(&duel);
    contexts_.location->SetLocation(LocationType::Suburb).AddCalculatedDistanceRace(1000);
    CarEntity& rival = contexts_.car->CreateEntity();
    rival.AddPlace(2);
    player_.AddPlace(1);
    const engine::Color green{0.2f, 0.8f, 0.4f, 1}, red{1, 0.3f, 0.3f, 1}, white{1, 1, 1, 1};
    auto& circle = root.AddChild("Circle").AddScript<engine::ui::Image>(ui);
    auto& duelCounters = root.AddScript<DuelCounterBehaviour>();
    duelCounters.middleCircle = engine::Handle<engine::ui::Image>(&circle);
    const auto counter = [&](const char* name, engine::Color lit) {
        engine::Node& side = root.AddChild(name);
        DuelCounter made{white, lit,
                         engine::Handle<engine::ui::Text>(&side.AddChild("Count").AddScript<engine::ui::Text>(ui)),
                         side.AddChild("Lit").handle()};
        made.textCounter->SetText("0%");
        return made;
    };
    duelCounters.player = counter("Player", green);
    duelCounters.enemy = counter("Rival", red);
    GameEntity& playerDistance = contexts_.game->CreateEntity();
    playerDistance.AddHandler(engine::ecs::Ref<CarEntity>(player_));
    playerDistance.AddDistance(0);
    GameEntity& rivalDistance = contexts_.game->CreateEntity();
    rivalDistance.AddHandler(engine::ecs::Ref<CarEntity>(rival));
    rivalDistance.AddDistance(0);
    Events();
    duelCounters.CreateListeners(contexts_.ui->CreateEntity(), game_);

    playerDistance.ReplaceDistance(125);
    Events();
    EXPECT_EQ(duelCounters.player.textCounter->text(), "25%");
    EXPECT_TRUE(duelCounters.player.backgroundPercent->activeSelf());
    EXPECT_EQ(duelCounters.player.textCounter->color(), white) << "a lit counter writes in its unlit colour";
    EXPECT_EQ(circle.color(), green);
    EXPECT_EQ(duelCounters.enemy.textCounter->text(), "0%");
    EXPECT_FALSE(duelCounters.enemy.backgroundPercent->activeSelf());
    EXPECT_EQ(duelCounters.enemy.textCounter->color(), red);

    // The lead changes: the rival's counter grows and lights, the player's keeps its share and goes out.
    player_.ReplacePlace(2);
    rival.ReplacePlace(1);
    rivalDistance.ReplaceDistance(50);
    Events();
    EXPECT_EQ(duelCounters.enemy.textCounter->text(), "10%");
    EXPECT_TRUE(duelCounters.enemy.backgroundPercent->activeSelf());
    EXPECT_EQ(circle.color(), red);
    EXPECT_EQ(duelCounters.player.textCounter->text(), "25%");
    EXPECT_FALSE(duelCounters.player.backgroundPercent->activeSelf());
    duelCounters.DestroyListeners();
}

// A mini event's race shows the event's name, picture and in-race words, and follows a change of event; any other race
// shows no panel.
TEST_F(RaceHudTest, TheMiniEventPanelTellsTheRunningEventAndIsHiddenWithoutOne) {
    engine::Node& panel = root.AddChild("MiniEvent");
    auto& show = root.AddScript<ShowMiniEventPanel>();
    show.miniEventRoot = panel.handle();
    show.iconSprite = engine::Handle<engine::ui::Image>(&panel.AddChild("Icon").AddScript<engine::ui::Image>(ui));
    show.nameLabel = engine::Handle<engine::ui::Text>(&panel.AddChild("Name").AddScript<engine::ui::Text>(ui));
    show.inGameDescriptionLabel =
        engine::Handle<engine::ui::Text>(&panel.AddChild("Words").AddScript<engine::ui::Text>(ui));
    show.CreateListeners(contexts_.ui->CreateEntity(), game_);
    EXPECT_FALSE(panel.activeSelf()) << "a race outside a mini event";
    show.DestroyListeners();

    contexts_.game->isActiveRace(true);
    GameEntity& race = *contexts_.game->activeRaceEntity();
    race.AddMiniEventType(MiniEventType::RoadGiants);
    show.CreateListeners(contexts_.ui->CreateEntity(), game_);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(show.nameLabel->text(), "Road Giants");
    EXPECT_EQ(show.inGameDescriptionLabel->text(), "Only the heaviest trucks on the road!");
    race.ReplaceMiniEventType(MiniEventType::HyperCharge);
    Events();
    EXPECT_EQ(show.nameLabel->text(), "Hyper Charge");
    show.DestroyListeners();
}

// The panel slides in as the screen shows, waits and slides out; only then does its tab bring it back.
TEST_F(RaceHudTest, TheMiniEventPanelSlidesInWaitsAndOutAndItsTabBringsItBack) {
    engine::Node& holder = root.AddChild("MiniEvent");
    holder.SetActive(false);
    auto& slide = holder.AddChild("Panel").AddScript<engine::ui::RectTransform>(ui);
    slide.SetAnchorMin({1, 0});
    slide.SetAnchorMax({2, 1});
    engine::Node& tab = holder.AddChild("Tab");
    auto& group = tab.AddScript<engine::ui::CanvasGroup>();
    auto& button = tab.AddScript<engine::ui::Button>(ui);
    auto& move = holder.AddScript<MiniEventPanelMoveBehaviour>(ui);
    move.miniEventPanel = engine::Handle<engine::ui::RectTransform>(&slide);
    move.canvasGroup = engine::Handle<engine::ui::CanvasGroup>(&group);
    move.showAchievementPanelButton = engine::Handle<engine::ui::Button>(&button);
    move.timeHideMiniEventPanel = 2;
    holder.SetActive(true);
    Frames(40);  // past the half-second slide
    EXPECT_EQ(slide.anchorMin(), engine::Vec2(0, 0));
    EXPECT_FALSE(button.interactable()) << "no tab while the panel shows";
    Frames(120 + 40);  // its wait, then the slide out
    EXPECT_EQ(slide.anchorMin(), engine::Vec2(1, 0));
    EXPECT_TRUE(button.interactable());
    EXPECT_TRUE(group.blocksRaycasts());

    move.ShowMiniEventPanel_OnClick();
    Frames(40);
    EXPECT_EQ(slide.anchorMin(), engine::Vec2(0, 0)) << "the tab brings it back";
    holder.SetActive(false);
}

// Wave 3 with 65 s left, three cops still to come and two on the road: "01:05" and "x5"; a cop destroyed counts
// down. The display hides while the wave's "Wanted" call-out is up.
TEST_F(RaceHudTest, ThePursuitShowsTheWavesTimeAndCopsAndHidesUnderItsCallOut) {
    PursuitEventSystems pursuitEvents(contexts_);
    UiEventSystems uiEvents(contexts_);
    PursuitEntity& wave = contexts_.pursuit->CreateEntity();
    wave.isWave(true);
    wave.AddWaveNumber(3);
    wave.AddTimeRemaining(65);
    wave.AddCarsRemaining(3);
    std::vector<CarEntity*> cops;
    for (int i = 0; i < 2; ++i) {
        CarEntity& cop = contexts_.car->CreateEntity();
        cop.AddName("COP");
        cop.AddWaveNumber(3);
        cops.push_back(&cop);
    }
    auto& time = root.AddChild("Time").AddScript<engine::ui::Text>(ui);
    auto& count = root.AddChild("Count").AddScript<engine::ui::Text>(ui);
    auto& info = root.AddScript<PursuitStatsWaveInfoBehaviour>(ui);
    info.timeRemainingLabel = engine::Handle<engine::ui::Text>(&time);
    info.carsCountLabel = engine::Handle<engine::ui::Text>(&count);
    engine::Node& display = root.AddChild("Wave");
    auto& screen = root.AddScript<PursuitGameScreenBehaviour>();
    screen.root = display.handle();
    UiEntity& screenEntity = contexts_.ui->CreateEntity();
    info.CreateListeners(screenEntity, game_);
    screen.CreateListeners(screenEntity, game_);
    EXPECT_EQ(time.text(), "01:05");
    EXPECT_EQ(count.text(), "x5");
    cops[0]->isDestroyed(true);
    EXPECT_EQ(count.text(), "x4");
    wave.ReplaceTimeRemaining(9.5f);
    pursuitEvents.Execute();
    EXPECT_EQ(time.text(), "00:09");

    EXPECT_TRUE(display.activeSelf());
    UiEntity& wanted = contexts_.ui->CreateEntity();
    wanted.AddAnnouncer(AnnouncerType::Wanted);
    uiEvents.Execute();
    EXPECT_FALSE(display.activeSelf());
    wanted.isDestroyed(true);
    EXPECT_TRUE(display.activeSelf());
    screen.DestroyListeners();
    info.DestroyListeners();
}

// The pursuit's result waits out its first pause hidden, then shows over the blurred race whether the player was
// caught, and its button goes back to the garage.
TEST_F(RaceHudTest, ThePursuitResultShowsTheOutcomeAfterItsPause) {
    PursuitEventSystems pursuitEvents(contexts_);
    UiEventSystems uiEvents(contexts_);
    PursuitEntity& wave = contexts_.pursuit->CreateEntity();
    wave.isWave(true);
    wave.AddWaveNumber(3);
    UiEntity& screen = contexts_.ui->CreateEntity();
    screen.AddDelayTime(1);
    engine::Node& card = root.AddChild("Card");
    engine::Node& won = card.AddChild("Won");
    engine::Node& caught = card.AddChild("Caught");
    auto& result = root.AddScript<PursuitScreenBehaviour>();
    result.content = card.handle();
    result.winRoot = won.handle();
    result.loseRoot = caught.handle();
    result.CreateListeners(screen, game_);
    EXPECT_FALSE(card.activeSelf()) << "hidden during the pause";
    wave.isFailed(true);
    pursuitEvents.Execute();
    EXPECT_TRUE(caught.activeSelf());
    EXPECT_FALSE(won.activeSelf());
    screen.RemoveDelayTime();
    uiEvents.Execute();
    EXPECT_TRUE(card.activeSelf());
    EXPECT_TRUE(screen.isBlur());
    result.DestroyListeners();
}

}  // namespace
}  // namespace game
