#include "game/race/views/car_status_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/model/camera.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

class CarStatusViewsTest : public CarViewTest {
protected:
    void Events() {
        carEvents_.Execute();
        uiEvents_.Execute();
    }

    // A Ui entity for the car, its view made from the template and bound to it.
    engine::Node& MakeUi(const std::string& asset, CarEntity& car, UiEntity*& made) {
        UiEntity& entity = Contexts::sharedInstance().ui->CreateEntity();
        entity.AddHandler(engine::ecs::Ref<CarEntity>(car));
        made = &entity;
        const auto* view = resources_.Load<engine::Template>("Prefabs/" + asset);
        engine::Node& node = *view->Instantiate(world_);
        ViewEntityOf<UiEntity> bound(entity);
        node.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().ui, bound);
        return node;
    }

    static std::string TextOf(engine::Node& root, const char* path) {
        return root.Find(path)->GetScript<engine::ui::Text>()->text();
    }

    CarEventSystems carEvents_{Contexts::sharedInstance()};
    UiEventSystems uiEvents_{Contexts::sharedInstance()};
};

TEST_F(CarStatusViewsTest, ThePlateShowsTheNameLevelAndHealthInThePlayersOrARivalsColours) {
    for (bool player : {true, false}) {
        MakeCar(CarType::Bee);
        CarEntity& car = *cars_.back();
        car.AddName(player ? "YOU" : "Ace");
        car.AddLevel(7);
        car.AddCarHealth(30, 120);
        if (player) car.isPlayer(true);
        UiEntity* plate = nullptr;
        engine::Node& view = MakeUi(AssetsPathCars::GetUiElement(CarUiType::HealthBar), car, plate);
        const auto& behaviour = *view.GetScript<CarUiBehaviour>();
        EXPECT_EQ(TextOf(view, "Content/Name"), player ? "YOU" : "Ace");
        EXPECT_EQ(TextOf(view, "Content/Level"), "7");
        EXPECT_FLOAT_EQ(view.Find("Content/HealthBar/Bar")->GetScript<engine::ui::Image>()->fillAmount(), 0.25f);
        EXPECT_TRUE(view.Find("Content/HealthBar")->activeSelf());
        EXPECT_EQ(view.Find("Content/Name")->GetScript<engine::ui::Text>()->color(),
                  player ? behaviour.nameColorPlayer : behaviour.nameColorEnemy);

        car.ReplaceCarHealth(90, 120);
        car.ReplaceName("Buzz");
        Events();
        EXPECT_FLOAT_EQ(view.Find("Content/HealthBar/Bar")->GetScript<engine::ui::Image>()->fillAmount(), 0.75f);
        EXPECT_EQ(TextOf(view, "Content/Name"), "Buzz");
    }
}

TEST_F(CarStatusViewsTest, ANumberShowsItsAmountRoundedHalfToEvenRisesAndGoes) {
    MakeCar(CarType::Bee);
    CarEntity& car = *cars_.back();
    struct Case {
        bool damage;
        float value;
        const char* shown;
    } const cases[] = {
        {true, 7.5f, "-8"}, {true, 6.5f, "-6"}, {true, 12.2f, "-12"}, {false, 12.5f, "+12"}, {false, 13.5f, "+14"}};
    for (const Case& c : cases) {
        UiEntity* popup = nullptr;
        engine::Node& view =
            MakeUi(AssetsPathCars::GetUiElement(c.damage ? CarUiType::IncomingDamage : CarUiType::Healing), car, popup);
        if (c.damage) {
            popup->AddCarIncomingDamage(c.value);
        } else {
            popup->AddCarHealing(c.value);
        }
        Events();
        EXPECT_EQ(TextOf(view, "Rise/Number"), c.shown);
        Run(0.5f);
        EXPECT_GT(view.Find("Rise")->localScale().x, 0.5f) << "swelling in";
        EXPECT_FALSE(popup->isDestroyed());
        Run(1.2f);
        EXPECT_TRUE(popup->isDestroyed()) << "gone once it has shrunk away";
    }
}

TEST_F(CarStatusViewsTest, ACarBurnsHarderAsItsHealthFalls) {
    struct Case {
        float ratio;
        int stage;
    } const cases[] = {{1, -1}, {0.61f, -1}, {0.6f, 2}, {0.41f, 2}, {0.4f, 1}, {0.2f, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(CarHealthVfxBehaviour::StageIndex(c.ratio), c.stage) << c.ratio;

    engine::Node& view = MakeCar(CarType::Taxi);
    CarEntity& car = *cars_.back();
    engine::Node& fire = *view.Find("Body/Fire");
    car.AddCarHealth(50, 100);
    Events();
    ASSERT_EQ(fire.childCount(), 1u);
    car.ReplaceCarHealth(70, 100);
    Events();
    EXPECT_EQ(fire.childCount(), 0u) << "healed past three fifths, the fire goes out";
    car.ReplaceCarHealth(15, 100);
    Events();
    ASSERT_EQ(fire.childCount(), 1u);
    EXPECT_EQ(fire.child(0).name(), "VFX_Cars_Common_carfire_stage3");
}

TEST_F(CarStatusViewsTest, ACarsPlateIsAskedForWithItsViewAndGoesWithIt) {
    engine::Node& view = MakeCar(CarType::Taxi);
    CarEntity& car = *cars_.back();
    auto& plates =
        Contexts::sharedInstance().ui->GetGroup(UiMatcher::AllOf({UiMatcher::Asset(), UiMatcher::Handler()}));
    ASSERT_EQ(plates.count(), 1u);
    UiEntity& plate = *plates.GetSingleEntity();
    EXPECT_EQ(plate.asset().name, AssetsPathCars::GetUiElement(CarUiType::HealthBar));
    EXPECT_EQ(plate.handler().value.get(), &car);
    EXPECT_EQ(plate.parent().value.get(), view.Find("Ui"));
    view.GetScript<EngineView>()->DestroyView();
    EXPECT_TRUE(plate.isDestroyed());
}

// A damage number names the cards of the hits it sums over the amount, from its own entity, whatever hit the car
// before: one card, several joined, or none, with no name shown. The name fades in and out with the amount.
TEST_F(CarStatusViewsTest, ADamageNumberNamesTheCardsOfItsHitsAndFadesThemWithIt) {
    MakeCar(CarType::Taxi);
    CarEntity& car = *cars_.back();
    const auto title = [](CardType card) { return Data::Cards()->GetUiData(card)->title; };
    struct Case {
        std::vector<CardType> hitBy;
        std::string shown;
    } const cases[] = {
        {{CardType::BoomJump}, title(CardType::BoomJump)},
        {{CardType::Flamethrower, CardType::Mine}, title(CardType::Flamethrower) + " + " + title(CardType::Mine)},
        {{}, ""},
    };
    for (const Case& c : cases) {
        UiEntity* popup = nullptr;
        engine::Node& number = MakeUi(AssetsPathCars::GetUiElement(CarUiType::IncomingDamage), car, popup);
        popup->AddHitCards(std::make_shared<std::vector<CardType>>(c.hitBy));
        popup->AddCarIncomingDamage(20);
        Events();
        const engine::Node& cause = *number.Find("Rise/Cause");
        EXPECT_EQ(cause.activeSelf() ? cause.GetScript<engine::ui::Text>()->text() : "", c.shown);
        const auto alphas = [&] {
            return std::pair{number.Find("Rise/Number")->GetScript<engine::ui::Text>()->color().a,
                             cause.GetScript<engine::ui::Text>()->color().a};
        };
        EXPECT_EQ(alphas().second, 0) << "unseen as it starts";
        for (const float seconds : {0.4f, 0.6f, 0.5f}) {
            Run(seconds);
            const auto [amount, name] = alphas();
            EXPECT_NEAR(name, amount, 1e-5f);
        }
    }
}

// The call-outs tell the overlays each frame where they stand, and only the layout that follows keeps the numbers out
// of them: a number told to keep out leaves its rest over the plate, and one that comes after the call-outs have gone
// rests there.
TEST_F(CarStatusViewsTest, ANumberKeepsOutOfTheCallOutsOnlyWhileTheyAreTold) {
    engine::Node& lens = world_.CreateNode("Camera");
    lens.SetPosition({0, 1, -16});
    lens.AddScript<engine::CameraView>(graphics_).SetMain(true);
    auto& overlays = lens.AddScript<CarOverlaysBehaviour>();
    CameraEntity& camera = Contexts::sharedInstance().camera->CreateEntity();
    camera.isMain(true);
    camera.AddCamera(engine::Handle<engine::CameraView>(lens.GetScript<engine::CameraView>()));
    const ViewServices game{Contexts::sharedInstance(), Services::sharedInstance()};
    overlays.CreateListeners(camera, game);
    MakeCar(CarType::Taxi);
    CarEntity& car = *cars_.back();
    const auto hit = [&] {
        UiEntity* popup = nullptr;
        auto* number =
            MakeUi(AssetsPathCars::GetUiElement(CarUiType::IncomingDamage), car, popup).GetScript<CarNumberPopup>();
        popup->AddCarIncomingDamage(20);
        Events();
        return number;
    };

    CarNumberPopup* first = hit();
    Run(1.0f / 60);
    ASSERT_EQ(first->place(), NumbersPlace::Over);
    ASSERT_EQ(overlays.Shown().size(), 1u);
    overlays.KeepNumbersOutOf(overlays.Shown().front());
    Run(1.0f / 60);
    EXPECT_NE(first->place(), NumbersPlace::Over) << "kept out of the call-outs told of";
    first->node().SetActive(false);
    Run(2.0f / 60);
    CarNumberPopup* second = hit();
    Run(1.0f / 60);
    EXPECT_EQ(second->place(), NumbersPlace::Over) << "the call-outs are gone";
}

// The player's plate shows from the start. A rival's stays hidden while a rival still joins and while the countdown
// runs, and comes up once neither holds, as the race starts.
TEST_F(CarStatusViewsTest, ARivalsPlateComesUpOnceEveryRivalHasJoinedAndTheCountdownIsOver) {
    Contexts& contexts = Contexts::sharedInstance();
    GameEventSystems gameEvents{contexts};
    CarEntity& joining = contexts.car->CreateEntity();
    joining.AddName("Late");
    // A car's plate, hung in its car's view as the game hangs it.
    const auto plateOf = [&](bool player) -> engine::Node& {
        engine::Node& view = MakeCar(CarType::Bee);
        CarEntity& car = *cars_.back();
        car.AddName(player ? "YOU" : "Ace");
        if (player) car.isPlayer(true);
        UiEntity* plate = nullptr;
        engine::Node& made = MakeUi(AssetsPathCars::GetUiElement(CarUiType::HealthBar), car, plate);
        made.SetParent(view.Find("Ui"), false);
        return made;
    };
    const auto alpha = [](const engine::Node& plate) { return plate.GetScript<engine::ui::CanvasGroup>()->alpha(); };
    const engine::Node& own = plateOf(true);
    const engine::Node& rival = plateOf(false);
    Run(0.5f);
    EXPECT_EQ(alpha(own), 1);
    EXPECT_EQ(alpha(rival), 0) << "a rival still joins";

    joining.AddCar(CarType::Taxi, Data::Cars()->GetCarData(CarType::Taxi), std::make_shared<Slot>());
    contexts.game->SetTimeToStartGame(4);
    Run(0.5f);
    EXPECT_EQ(alpha(rival), 0) << "the countdown runs";

    contexts.game->RemoveTimeToStartGame();
    gameEvents.Execute();
    Run(0.5f);
    EXPECT_EQ(alpha(rival), 1);
}

// A plate sorts at its car's place among the race's cars, so that the player's plate lies over a rival's.
TEST_F(CarStatusViewsTest, APlateSortsAtItsCarsPlaceAmongTheCars) {
    for (const int order : {1, -2}) {
        MakeCar(CarType::Bee);
        CarEntity& car = *cars_.back();
        car.AddCarSortingOrder(order);
        UiEntity* plate = nullptr;
        engine::Node& view = MakeUi(AssetsPathCars::GetUiElement(CarUiType::HealthBar), car, plate);
        const engine::Canvas& canvas = *view.GetScript<CarUiBehaviour>()->canvas;
        EXPECT_TRUE(canvas.overrideSorting());
        EXPECT_EQ(canvas.sortingOrder(), order);
    }
}

// Plates 2 wide and 1 high: each rises over those whose foot shows lower as it comes within half a plate of them across
// the screen, wholly, a quarter of its height apart, once they would meet; two level ones stand in the order given,
// and the player's own plate before every other, rising over none of them. A box to keep clear of, 4 wide and 1.5
// high, is risen over in the same way, by the player's plate too, and never rises itself.
TEST(PlateRisesTest, APlateRisesOverTheLowerPlatesItComesNearAndThePlayersKeepsItsPlace) {
    const engine::Vec2 plate{2, 1};
    const engine::Vec2 lamps{4, 1.5f};
    struct Case {
        const char* what;
        std::vector<PlateOnScreen> plates;
        std::vector<float> rises;
        std::vector<PlateOnScreen> keepClearOf{};
        std::optional<std::size_t> own{};
    };
    const Case cases[] = {
        {"level and on one spot", {{{0, 0}, plate}, {{0, 0}, plate}}, {0, 1.25f}},
        {"the lower given second", {{{0.5f, 0.3f}, plate}, {{0, 0}, plate}}, {0.95f, 0}},
        {"just meeting", {{{0, 0}, plate}, {{2, 0}, plate}}, {0, 1.25f}},
        {"half way across the reach", {{{0, 0}, plate}, {{2.5f, 0}, plate}}, {0, 0.625f}},
        {"half a plate apart", {{{0, 0}, plate}, {{3, 0}, plate}}, {0, 0}},
        {"already clear above", {{{0, 0}, plate}, {{0, 1.5f}, plate}}, {0, 0}},
        {"three level", {{{0, 0}, plate}, {{0.2f, 0}, plate}, {{-0.2f, 0}, plate}}, {0, 1.25f, 2.5f}},
        {"the player's, level and given second", {{{0, 0}, plate}, {{0, 0}, plate}}, {1.25f, 0}, {}, 1},
        {"the player's, its foot higher", {{{0, 0}, plate}, {{0.5f, 0.3f}, plate}}, {1.55f, 0}, {}, 1},
        {"the player's among three", {{{0, 0}, plate}, {{0, 0.1f}, plate}, {{0, 0}, plate}}, {1.35f, 0, 2.6f}, {}, 1},
        {"on a box", {{{1, 0.5f}, plate}}, {1.25f}, {{{0, 0}, lamps}}},
        {"the player's on a box", {{{1, 0.5f}, plate}}, {1.25f}, {{{0, 0}, lamps}}, 0},
        {"a box whose foot stands higher", {{{0, 0}, plate}}, {0}, {{{0, 0.2f}, lamps}}},
        {"a box across the screen", {{{0, 0.5f}, plate}}, {0}, {{{6, 0}, lamps}}},
        {"over a plate over a box", {{{0, 0.5f}, plate}, {{0, 0.6f}, plate}}, {1.25f, 2.4f}, {{{0, 0}, lamps}}},
    };
    for (const Case& c : cases) {
        const std::vector<float> rises = PlateRises(c.plates, c.keepClearOf, c.own);
        ASSERT_EQ(rises.size(), c.rises.size()) << c.what;
        for (std::size_t i = 0; i < rises.size(); ++i)
            EXPECT_NEAR(rises[i], c.rises[i], 1e-5f) << c.what << ", plate " << i;
    }
}

// A car's numbers, 2 wide and 2 high, resting over its plate, 4 wide and 1 high: they rest there while that room is
// clear; beside the plate, level with its middle, a quarter of its height from its side, ahead where the plate over it
// or another car's numbers take the room over it, behind where the room ahead is taken too; over all of it, a quarter
// of the plate's height apart, where every place is taken or lies past the picture's sides. A box of another car's
// that the numbers would rise through from the plate's foot takes their room as one over the plate would. The
// call-outs at their least take the room they stand in, over all of it too: there the numbers stand beside the plate
// past all that stands beside it, ahead or behind. Numbers keep the place they hold while it is clear, and take the
// first clear one when it is not. Panels at the window's top that would bring them down onto their own plate take the
// room over it too.
TEST(NumbersPlaceTest, ACarsNumbersRestOverItsPlateOrBesideItClearOfTheOtherCars) {
    const PlateOnScreen plate{{0, 0}, {4, 1}};
    const PlateOnScreen rest{{0, 1.5f}, {2, 2}};
    const PlateOnScreen over{{0, 1.25f}, {4, 1}};  // another car's plate, risen over this one
    struct Case {
        const char* what;
        std::vector<PlateOnScreen> taken;
        NumbersPlace place;
        engine::Vec2 shift;
        float halfWidth = 10;
        std::optional<NumbersPlace> held{};
        std::optional<PlateOnScreen> callouts{};
        float panelsBand = 0;  // that the panels take at the window's top
    };
    const PlateOnScreen callouts{{0, 3}, {6, 2}};  // the call-outs at their least, over the room over the plate
    const Case cases[] = {
        {"alone", {}, NumbersPlace::Over, {0, 0}},
        {"a plate well beside", {{{7, 0}, {4, 1}}}, NumbersPlace::Over, {0, 0}},
        {"a plate over it", {over}, NumbersPlace::Ahead, {3.25f, -2}},
        {"a plate over it and numbers ahead", {over, {{3.25f, -0.5f}, {2, 2}}}, NumbersPlace::Behind, {-3.25f, -2}},
        {"a plate over it, both sides past the picture's", {over}, NumbersPlace::Above, {0, 1}, 4},
        {"a column rising through", {{{0.5f, -1}, {2, 1.8f}}}, NumbersPlace::Ahead, {3.25f, -2}},
        {"every place taken", {over, {{3.25f, -0.5f}, {2, 2}}, {{-3.25f, -0.5f}, {2, 2}}}, NumbersPlace::Above, {0, 1}},
        {"held behind, still clear", {}, NumbersPlace::Behind, {-3.25f, -2}, 10, NumbersPlace::Behind},
        {"held ahead, now taken",
         {over, {{3.25f, -0.5f}, {2, 2}}},
         NumbersPlace::Behind,
         {-3.25f, -2},
         10,
         NumbersPlace::Ahead},
        {"the call-outs over it", {}, NumbersPlace::Ahead, {3.25f, -2}, 10, {}, callouts},
        {"the call-outs over it, numbers ahead",
         {{{3.25f, -0.5f}, {2, 2}}},
         NumbersPlace::Behind,
         {-3.25f, -2},
         10,
         {},
         callouts},
        {"the call-outs over it, both sides taken",
         {{{3.25f, -0.5f}, {2, 2}}, {{-3.25f, -0.5f}, {2, 2}}},
         NumbersPlace::FarAhead,
         {5.5f, -2},
         10,
         {},
         callouts},
        {"the call-outs over it, every place taken or past the picture's sides",
         {{{3.25f, -0.5f}, {2, 2}}, {{-3.25f, -0.5f}, {2, 2}}, {{5.5f, -0.5f}, {2, 2}}, {{-5.5f, -0.5f}, {2, 2}}},
         NumbersPlace::Above,
         {0, 0},
         7,
         {},
         callouts},
        {"the call-outs well beside", {}, NumbersPlace::Over, {0, 0}, 10, {}, PlateOnScreen{{9, 3}, {2, 2}}},
        {"panels low enough to bring them down onto it", {}, NumbersPlace::Ahead, {3.25f, -2}, 10, {}, {}, 7.5f},
    };
    for (const Case& c : cases) {
        const NumbersPlace place = ClearPlaceForNumbers(
            rest, plate, plate.foot.y, c.taken, {{0, -10}, {2 * c.halfWidth, 20}}, c.panelsBand, c.held, c.callouts);
        EXPECT_EQ(place, c.place) << c.what;
        const engine::Vec2 shift = NumbersShift(place, rest, plate, c.taken);
        EXPECT_NEAR(shift.x, c.shift.x, 1e-5f) << c.what;
        EXPECT_NEAR(shift.y, c.shift.y, 1e-5f) << c.what;
    }
}

// A number that reaches into the window stands whole in it, under the panels at its top, moved in only as far as the
// edge it crosses needs, two hundredths of the half picture inside it; one wholly out of the window, as the numbers
// of a car gone past its side, stays out.
TEST(NumbersPlaceTest, ANumberCutByAnEdgeOfThePictureMovesInUntilItStandsWhole) {
    const PlateOnScreen window{{0, -5}, {20, 10}};  // so 9.8 across and 4.9 up and down stand inside
    const struct {
        const char* what;
        PlateOnScreen box;
        engine::Vec2 shift;
    } cases[] = {
        {"inside", {{0, 0}, {2, 2}}, {0, 0}},
        {"cut by the left edge", {{-10, 1}, {2, 2}}, {1.2f, 0}},
        {"cut by the right edge", {{9.5f, 1}, {2, 2}}, {-0.7f, 0}},
        {"cut by the top", {{0, 4}, {2, 2}}, {0, -1.1f}},
        {"cut by the bottom", {{0, -5.5f}, {2, 2}}, {0, 0.6f}},
        {"cut by the top and a side", {{-10, 4}, {2, 2}}, {1.2f, -1.1f}},
        {"wholly past the left edge", {{-12, 1}, {2, 2}}, {0, 0}},
        {"wholly over the top", {{0, 5.5f}, {2, 2}}, {0, 0}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 shift = IntoPicture(c.box, window);
        EXPECT_NEAR(shift.x, c.shift.x, 1e-5f) << c.what;
        EXPECT_NEAR(shift.y, c.shift.y, 1e-5f) << c.what;
    }
    // Under a band of a unit that the panels at the window's top take, in it or over it.
    EXPECT_NEAR(IntoPicture({{0, 3}, {2, 2}}, window, 1).y, -1.1f, 1e-5f);
    EXPECT_NEAR(IntoPicture({{0, 4.2f}, {2, 0.5f}}, window, 1).y, -0.8f, 1e-5f);
}

}  // namespace
}  // namespace game
