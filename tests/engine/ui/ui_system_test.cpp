#include "tests/engine/ui/ui_fixture.h"

#include <algorithm>

#include "engine/render/camera_view.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/window_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"

namespace engine::ui {
namespace {

struct Aspect {
    int width, height;
};

// The root canvas keeps the reference height, so its width follows the window's shape; anchored boxes keep to their
// corners and stretched ones span it.
TEST_F(UiTest, AnchorsAndPivotHoldAcrossAspectRatiosAndResizes) {
    RectTransform& corner = Box(root, "Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    RectTransform& stretch = Box(root, "Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    RectTransform& inner = Box(stretch.node(), "Inner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    for (const Aspect aspect : {Aspect{1440, 1080}, Aspect{1920, 1080}, Aspect{2520, 1080}, Aspect{1280, 720}}) {
        Resize(aspect.width, aspect.height);
        const float width = 1080.0f * float(aspect.width) / float(aspect.height);
        SCOPED_TRACE(aspect.width);
        EXPECT_NEAR(corner.canvasRect().x, width - 220, 0.01f);
        EXPECT_NEAR(corner.canvasRect().y, 1080 - 120, 0.01f);
        EXPECT_EQ(corner.size(), (Vec2{200, 100}));
        EXPECT_NEAR(stretch.size().x, width - 40, 0.01f);
        EXPECT_NEAR(stretch.size().y, 1040, 0.01f);
        EXPECT_NEAR(inner.canvasRect().x, 30, 0.01f);
        EXPECT_NEAR(inner.canvasRect().y, 30, 0.01f);
        // The corner box is where the window shows it: its top-right corner 20 units in from the window's.
        const float scale = float(aspect.height) / 1080.0f;
        const Vec2 pixel = Pixel({width - 21, 1080 - 21});
        EXPECT_NEAR(pixel.x, float(aspect.width) - 21 * scale, 0.01f);
        EXPECT_NEAR(pixel.y, 21 * scale, 0.01f);
    }
}

TEST_F(UiTest, MovingANodeMovesItsAnchoredPosition) {
    RectTransform& box = Box(root, "Box", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10});
    Frames(1);
    box.node().SetLocalPosition(box.node().localPosition() + Vec3{5, 0, 0});
    EXPECT_EQ(box.anchoredPosition(), (Vec2{105, 100}));
    Resize(1440, 1080);
    EXPECT_NEAR(box.canvasRect().x, 105, 0.01f);
}

// A pooled view is parked far off and taken out again: its rectangle comes back where its anchors put it, and a move
// after that is a move.
TEST_F(UiTest, ARectangleTakenFromAPoolKeepsItsAnchoredPlace) {
    RectTransform& panel = Box(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    Node& park = world.CreateNode("Park");
    Frames(1);
    const Rect placed = panel.canvasRect();
    panel.node().SetPosition({-9000, -9000, 0});
    panel.node().SetParent(&park);
    panel.node().BroadcastTakenFromPool();
    panel.node().SetParent(&root, false);
    Frames(1);
    EXPECT_NEAR(panel.canvasRect().x, placed.x, 0.01f);
    EXPECT_NEAR(panel.canvasRect().y, placed.y, 0.01f);
    EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, 0}));
    panel.node().SetLocalPosition(panel.node().localPosition() + Vec3{0, 7, 0});
    EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, 7}));
}

TEST_F(UiTest, ATapReachesTheTopmostOfTwoOverlappingButtons) {
    int below = 0, above = 0;
    Button& first = MakeButton(root, "Below", {0, 0}, {200, 100});
    Button& second = MakeButton(root, "Above", {50, 0}, {200, 100});
    Connection a = first.clicked().Connect([&] { ++below; });
    Connection b = second.clicked().Connect([&] { ++above; });
    Frames(1);
    const Vec2 middle{960, 540};
    Tap(middle + Vec2{10, 0});  // where both lie
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap(middle + Vec2{-80, 0});  // only the one below
    EXPECT_EQ(below, 1);
    // Drawn later in the tree is drawn on top: moving the lower one last puts it above.
    first.node().SetAsLastSibling();
    Frames(1);
    Tap(middle + Vec2{10, 0});
    EXPECT_EQ(below, 2);
    // A click quick enough to go down and up within one frame still counts.
    WindowEvent down, up;
    down.kind = WindowEvent::Kind::PointerDown;
    up.kind = WindowEvent::Kind::PointerUp;
    down.button = up.button = 1;
    down.position = up.position = Pixel(middle + Vec2{-80, 0});
    input.BeginFrame();
    input.Feed(down);
    input.Feed(up);
    ui.ProcessInput(1);
    EXPECT_EQ(below, 3);
}

// A double click on a popup's button that closes the popup: its second tap, where the button stood, reaches nothing
// under it (a price that would ask again), while a button that stays takes both taps. Elsewhere, or once the
// double-click interval is over, a tap reaches what the popup bared.
TEST_F(UiTest, ATapThatClosesItsButtonTakesTheSecondTapOfItsDoubleClickWithIt) {
    int bared = 0, bought = 0, stays = 0;
    Button& price = MakeButton(root, "Price", {0, 0}, {600, 300});
    Button& staying = MakeButton(root, "Staying", {-600, 0}, {200, 100});
    Image& popup = Panel(root, "Popup", {0, 0}, {400, 200});
    Button& buy = MakeButton(popup.node(), "Buy", {0, 0}, {200, 100});
    Connection a = price.clicked().Connect([&] { ++bared; });
    Connection b = buy.clicked().Connect([&] {
        ++bought;
        popup.node().SetActive(false);
    });
    Connection c = staying.clicked().Connect([&] { ++stays; });
    Frames(1);
    const Vec2 middle{960, 540};
    Tap(middle);
    Tap(middle);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(bared, 0) << "the double click's second tap";
    Tap(middle + Vec2{250, 0});
    EXPECT_EQ(bared, 1) << "away from where the button stood";

    Tap(middle + Vec2{-600, 0});
    Tap(middle + Vec2{-600, 0});
    EXPECT_EQ(stays, 2);

    popup.node().SetActive(true);
    Frames(1);
    Tap(middle);
    Frames(int(kDoubleClickSeconds * 60) + 1);
    Tap(middle);
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(bared, 2) << "once the interval is over";
}

// A key stands for a tap on the buttons bound to it: it presses the topmost of them that a tap at its centre would
// reach (a popup's close button over the pause button under it), none that is covered or hidden.
TEST_F(UiTest, AKeyPressesTheTopmostButtonBoundToItThatATapWouldReach) {
    int pauses = 0, closes = 0;
    Button& pause = MakeButton(root, "Pause", {-400, 0}, {100, 100});
    pause.SetKey("Escape");
    Connection a = pause.clicked().Connect([&] { ++pauses; });
    Frames(1);
    input.InjectKey("Escape");
    Frames(2);
    EXPECT_EQ(pauses, 1);

    Image& popup = Panel(root, "Popup", {0, 0}, {1920, 1080});  // it covers the whole screen
    Button& close = MakeButton(popup.node(), "Close", {400, 0}, {100, 100});
    close.SetKey("Escape");
    Connection b = close.clicked().Connect([&] { ++closes; });
    Frames(1);
    input.InjectKey("Escape");
    input.InjectKey("1");
    Frames(4);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pauses, 1) << "the pause button lies under the popup";

    close.node().SetActive(false);
    Frames(1);
    input.InjectKey("Escape");
    Frames(2);
    EXPECT_EQ(pauses, 1) << "the popup still covers it";
    popup.node().SetActive(false);
    Frames(1);
    input.InjectKey("Escape");
    Frames(2);
    EXPECT_EQ(pauses, 2);
}

// Return and Escape in a field being typed in end the typing and press the button bound to them, as a dialog's Return
// sends what was typed and its Escape cancels it; other keys stay the field's.
TEST_F(UiTest, ReturnOrEscapeInAFieldEndsTheTypingAndPressesItsButton) {
    int sends = 0, closes = 0, cards = 0;
    Button& send = MakeButton(root, "Send", {0, -300}, {200, 100});
    send.SetKey("Return");
    Button& close = MakeButton(root, "Close", {400, -300}, {100, 100});
    close.SetKey("Escape");
    Button& card = MakeButton(root, "Card", {-400, -300}, {100, 100});
    card.SetKey("1");
    Connection a = send.clicked().Connect([&] { ++sends; });
    Connection b = close.clicked().Connect([&] { ++closes; });
    Connection c = card.clicked().Connect([&] { ++cards; });
    auto& field = Panel(root, "Name", {0, 300}, {400, 80}).node().AddScript<InputField>(ui);
    Frames(1);
    Tap({960, 840});
    ASSERT_TRUE(field.editing());
    input.InjectKey("1");
    Frames(2);
    EXPECT_EQ(cards, 0);
    EXPECT_TRUE(field.editing());
    input.InjectKey("Escape");
    Frames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(field.editing());
    Tap({960, 840});
    ASSERT_TRUE(field.editing());
    input.InjectKey("Return");
    Frames(2);
    EXPECT_EQ(sends, 1);
    EXPECT_FALSE(field.editing());
}

// The typing ends before Return's button is pressed, so a button that refuses what was typed can hand the keys back to
// the field, and they stay there: the next keys are typed into it.
TEST_F(UiTest, AButtonPressedByReturnCanKeepTheFieldBeingTyped) {
    Button& send = MakeButton(root, "Send", {0, -300}, {200, 100});
    send.SetKey("Return");
    auto& field = Panel(root, "Name", {0, 300}, {400, 80}).node().AddScript<InputField>(ui);
    Connection a = send.clicked().Connect([&] { field.ActivateInputField(); });
    Frames(1);
    Tap({960, 840});
    input.InjectText("ab");
    Frames(1);
    input.InjectKey("Return");
    Frames(2);
    EXPECT_TRUE(field.editing());
    input.InjectText("c");
    Frames(1);
    EXPECT_EQ(field.text(), "abc");
}

// Two number keys struck together, as a player fires two cards at once, play both cards; each key still presses only
// the topmost button bound to it.
TEST_F(UiTest, KeysThatGoDownInOneFrameEachPressTheirOwnButton) {
    int first = 0, second = 0, lower = 0;
    Button& spare = MakeButton(root, "Spare", {0, -400}, {100, 100});
    Button& one = MakeButton(root, "CardOne", {-300, -400}, {100, 100});
    Button& two = MakeButton(root, "CardTwo", {-150, -400}, {100, 100});
    spare.SetKey("2");
    one.SetKey("1");
    two.SetKey("2");
    Connection a = one.clicked().Connect([&] { ++first; });
    Connection b = two.clicked().Connect([&] { ++second; });
    Connection c = spare.clicked().Connect([&] { ++lower; });
    Frames(1);
    input.BeginFrame();
    for (const char* key : {"2", "1"}) {
        WindowEvent down;
        down.kind = WindowEvent::Kind::KeyDown;
        down.key = key;
        input.Feed(down);
    }
    ui.ProcessInput(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(lower, 0) << "the other button of that key lies under it in draw order";
}

// A button shrunk to nothing, as one waits before it grows in, is neither tapped nor covers what lies under it.
TEST_F(UiTest, AButtonScaledToNothingTakesNoTapAnywhere) {
    int below = 0, shrunk = 0;
    Button& under = MakeButton(root, "Under", {0, 0}, {400, 300});
    Button& over = MakeButton(root, "Over", {150, 0}, {200, 100});
    Connection a = under.clicked().Connect([&] { ++below; });
    Connection b = over.clicked().Connect([&] { ++shrunk; });
    for (const Vec3 scale : {Vec3{0, 0, 0}, Vec3{0, 1, 1}}) {
        over.node().SetLocalScale(scale);
        Frames(1);
        Tap({960, 540});   // away from it
        Tap({1110, 540});  // on the point, or the line, it has shrunk to
    }
    EXPECT_EQ(shrunk, 0);
    EXPECT_EQ(below, 4);
}

// A control that takes its own canvas on a higher layer is drawn, and tapped, above what comes later in the tree.
TEST_F(UiTest, AControlOnItsOwnSortedCanvasIsAboveLaterSiblings) {
    graphics.sortingLayers().SetNames({"Default", "Popups"});
    int lifted = 0, later = 0;
    Button& first = MakeButton(root, "Lifted", {0, 0}, {200, 100});
    Button& second = MakeButton(root, "Later", {0, 0}, {200, 100});
    Connection a = first.clicked().Connect([&] { ++lifted; });
    Connection b = second.clicked().Connect([&] { ++later; });
    auto& own = first.node().AddScript<Canvas>(graphics);
    own.SetOverrideSorting(true);
    own.SetSortingLayer(std::string_view("Popups"));
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(later, 0);
    own.SetOverrideSorting(false);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(later, 1);
}

// A control that its own canvas draws at the late stage, sharp over a blur, takes the tap over a late root canvas's
// control under it in sorting, as it is drawn over it; back at its root's stage, it lies under that canvas again.
TEST_F(UiTest, AControlDrawnAtTheLateStageTakesTapsThere) {
    graphics.sortingLayers().SetNames({"Default", "Tutorial"});
    int lifted = 0, over = 0;
    Node& late = world.CreateNode("LateRoot");
    late.AddScript<Canvas>(graphics).SetStage(CanvasStage::LateUi);
    late.AddScript<RectTransform>(ui);
    Button& cover = MakeButton(late, "Cover", {0, 0}, {1920, 1080});
    auto& coverCanvas = cover.node().AddScript<Canvas>(graphics);
    coverCanvas.SetOverrideSorting(true);
    coverCanvas.SetSortingLayer(std::string_view("Tutorial"));
    Button& first = MakeButton(root, "Lifted", {0, 0}, {200, 100});
    Connection a = first.clicked().Connect([&] { ++lifted; });
    Connection b = cover.clicked().Connect([&] { ++over; });
    auto& own = first.node().AddScript<Canvas>(graphics);
    own.SetOverrideSorting(true);
    own.SetSortingLayer(std::string_view("Tutorial"));
    own.SetSortingOrder(1);
    own.SetStage(CanvasStage::LateUi);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(over, 0);
    own.SetStage(CanvasStage::Ui);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(over, 1);
}

// A control on a canvas that stands in the world is tapped where the camera shows it, follows its node as it moves,
// lies under every screen control and takes no tap once behind the camera.
TEST_F(UiTest, AWorldSpaceCanvasTakesTapsWhereTheCameraShowsItsControls) {
    Node& eye = world.CreateNode("Camera");
    eye.SetPosition({0, 0, -10});
    const CameraView& camera = eye.AddScript<CameraView>(graphics);
    Node& plate = world.CreateNode("Plate");
    plate.SetPosition({2, 1, 0});
    plate.SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units to the world unit
    auto& canvas = plate.AddScript<Canvas>(graphics);
    canvas.SetWorldSpace(true);
    canvas.SetWorldSize({200, 100}, {0.5f, 0});
    RectTransform& rect = plate.AddScript<RectTransform>(ui);
    rect.SetSizeDelta({200, 100});
    rect.SetPivot({0.5f, 0});
    int inWorld = 0, onScreen = 0;
    Button& button = MakeButton(plate, "Car", {0, 0}, {100, 50});  // centred on the plate: world (2, 1.5, 0)
    Connection a = button.clicked().Connect([&] { ++inWorld; });
    Frames(1);
    const auto seen = [&](Vec3 point) { return Vec2(*camera.camera().Project(point, graphics.viewSize())); };
    const auto tapAt = [&](Vec2 pixel) {
        input.InjectTap(pixel);
        Frames(3);
    };

    tapAt(seen({2, 1.5f, 0}));
    EXPECT_EQ(inWorld, 1);
    tapAt(seen({2.6f, 1.5f, 0}));  // beside the button, still on the plate
    EXPECT_EQ(inWorld, 1);
    const std::vector<UiItem> items = ui.Items();
    const auto listed = std::ranges::find(items, "Plate/Car", &UiItem::path);
    ASSERT_NE(listed, items.end());
    EXPECT_TRUE(listed->tappable);
    EXPECT_NEAR(listed->pixels.center().x, seen({2, 1.5f, 0}).x, 0.5f);
    EXPECT_NEAR(listed->pixels.width, seen({2.5f, 1.5f, 0}).x - seen({1.5f, 1.5f, 0}).x, 0.5f);

    plate.SetPosition({-3, 0, 0});
    Frames(1);
    tapAt(seen({2, 1.5f, 0}));
    EXPECT_EQ(inWorld, 1);
    tapAt(seen({-3, 0.5f, 0}));
    EXPECT_EQ(inWorld, 2);

    const Vec2 pixel = seen({-3, 0.5f, 0});
    Button& over = MakeButton(root, "Over", ui.PixelToCanvas(root, pixel) - Vec2{960, 540}, {80, 80});
    Connection b = over.clicked().Connect([&] { ++onScreen; });
    Frames(1);
    tapAt(pixel);
    EXPECT_EQ(onScreen, 1);
    EXPECT_EQ(inWorld, 2);
    over.node().SetActive(false);

    plate.SetPosition({-3, 0, -20});
    Frames(1);
    tapAt(pixel);
    EXPECT_EQ(inWorld, 2);
}

TEST_F(UiTest, ACoveredButtonIsNotTappableAndAPictureThatTakesNoTouchesDoesNotCover) {
    int clicks = 0;
    Button& button = MakeButton(root, "Play", {0, 0}, {200, 100});
    Connection c = button.clicked().Connect([&] { ++clicks; });
    Image& cover = Panel(root, "Cover", {0, 0}, {400, 400});
    Frames(1);
    auto tappable = [&] {
        for (const UiItem& item : ui.Items()) {
            if (item.path == "UiRoot/Play") return item.tappable;
        }
        ADD_FAILURE() << "no item";
        return false;
    };
    EXPECT_FALSE(tappable());
    EXPECT_EQ(ui.TapPath("Play"), std::optional<std::string>("UiRoot/Play is covered"));
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);

    // A cover shrunk to nothing (as a hidden button is, scaled to 0) covers nothing.
    cover.node().SetLocalScale({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(tappable());
    cover.node().SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_FALSE(tappable());

    cover.SetRaycastTarget(false);
    Frames(1);
    EXPECT_TRUE(tappable());
    EXPECT_EQ(ui.TapPath("Play"), std::nullopt);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.TapPath("Nothing"), std::optional<std::string>("no visible control ends with Nothing"));
    // A label over nothing that takes taps is listed, but a tap on it reaches nothing.
    Text& label = Box(root, "Label", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {300, 60}).node().AddScript<Text>(ui);
    label.SetText("Loading");
    label.SetRaycastTarget(false);
    Frames(1);
    EXPECT_EQ(ui.TapPath("Label"), std::optional<std::string>("UiRoot/Label takes no taps"));
    // Moved off the window, it is no longer listed.
    button.node().GetScript<RectTransform>()->SetAnchoredPosition({2000, 0});
    Frames(1);
    EXPECT_EQ(ui.TapPath("Play"), std::optional<std::string>("no visible control ends with Play"));
}

TEST_F(UiTest, CanvasGroupsBlockOrPassTouchesAndSwitchControlsOff) {
    int clicks = 0;
    Node& panel = Box(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
    auto& group = panel.AddScript<CanvasGroup>();
    Button& button = MakeButton(panel, "Ok", {0, 0}, {200, 100});
    Connection c = button.clicked().Connect([&] { ++clicks; });
    Button& under = MakeButton(root, "Under", {0, 0}, {300, 300});
    under.node().SetAsFirstSibling();
    int underClicks = 0;
    Connection u = under.clicked().Connect([&] { ++underClicks; });

    group.SetInteractable(false);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);  // caught by the button, which is switched off
    EXPECT_EQ(underClicks, 0);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.targetGraphic()->stateTint(), button.disabledColor());

    group.SetBlocksRaycasts(false);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(underClicks, 1);  // the panel lets touches through to what lies under it

    group.SetBlocksRaycasts(true);
    group.SetInteractable(true);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AButtonGivesWhilePressedAndClicksOnlyWhenReleasedOnIt) {
    int clicks = 0;
    Button& button = MakeButton(root, "Buy", {0, 0}, {200, 100});
    Connection c = button.clicked().Connect([&] { ++clicks; });
    Frames(1);
    // Held for a while: it shrinks and is tinted.
    input.InjectDrag(Pixel({960, 540}), Pixel({965, 540}), 20);
    Frames(15);
    EXPECT_TRUE(button.pressed());
    EXPECT_NEAR(button.node().localScale().x, button.pressScale(), 0.001f);
    Frames(10);
    EXPECT_EQ(clicks, 1);
    Frames(15);
    EXPECT_NEAR(button.node().localScale().x, 1, 0.001f);

    // Held near its edge until it has shrunk away from the touch, it still clicks where it was pressed.
    input.InjectDrag(Pixel({1055, 540}), Pixel({1056, 540}), 20);
    Frames(15);
    EXPECT_NEAR(button.node().localScale().x, button.pressScale(), 0.001f);
    Frames(10);
    EXPECT_EQ(clicks, 2);
    Frames(15);

    // Dragged off before release: let go without a click.
    input.InjectDrag(Pixel({960, 540}), Pixel({1400, 540}), 10);
    Frames(3);
    EXPECT_TRUE(button.pressed());
    Frames(3);
    EXPECT_FALSE(button.pressed());
    Frames(6);
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::ui
