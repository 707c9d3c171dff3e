// The older developer menu: the content's widgets mounted on the panel in the order declared, the panel opened by
// the floating button or four fingers lifted together, and each kind's control calling back what the user does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "modules/devmenu/legacy/base_dev_content.h"
#include "modules/devmenu/legacy/dev_canvas.h"
#include "modules/devmenu/legacy/dev_menu.h"
#include "modules/devmenu/legacy/dev_menu_settings.h"
#include "modules/devmenu/legacy/register_types.h"
#include "modules/devmenu/legacy/ui_widgets.h"
#include "modules/framework/ioc/services.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu::legacy {
namespace {

// A content that hears the panel open and close.
class RecordingContent : public BaseDevContent {
public:
    // One entry per call, so comparing the whole list checks the number of notifications as well
    // as their order.
    std::vector<bool> shown;

    void DevCanvas_OnDevContentEnable(bool isShowing) override { shown.push_back(isShowing); }
};

// Fixture for the older menu. Tests declare widgets on a content, call Open, then reach the
// mounted controls through ControlOf and act on them by taps or by setting values. Index 0 of a
// content is its transparency slider, so the first widget a test declares is at 1.
class LegacyMenuTest : public DevMenuTest {
protected:
    // Runs before the base fixture is torn down, so the menu's services are reset while the world
    // still exists.
    ~LegacyMenuTest() override { general::Services::Reset(); }

    // Looked up on every call instead of being kept, because a test may clear the world and build
    // another menu. It also works before any content is given, which some tests use to read the
    // untouched panel.
    DevCanvas& Canvas() { return DevCanvas::Canvas().Instance(); }
    DevMenu& Panel() { return *Canvas().devMenu; }
    engine::Node& Column() { return *Panel().widgetsParent; }
    // Reads the panel's own flag, the one that opening and closing the menu changes.
    bool PanelShown() { return Panel().node().activeSelf(); }
    // Builds the menu for the content and opens its panel.
    void Open(BaseDevContent& content) {
        // The widgets must be declared by now: Initialize mounts them, and only then is the panel
        // opened and given two frames.
        DevMenuManager::Initialize(content);
        Canvas().ChangeDevMenuVisibility(true);
        Frames(2);
    }
    // The control of the widget the content declared at that place.
    template <class Control>
    Control& ControlOf(const BaseDevContent& content, std::size_t index) {
        engine::Node* mounted = content.Widgets().at(index)->InstantiatedWidget.get();
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so fits only
        // functions returning void.
        EXPECT_NE(mounted, nullptr);
        Control* control = mounted ? mounted->GetScript<Control>() : nullptr;
        EXPECT_NE(control, nullptr);
        return *control;
    }
};

TEST_F(LegacyMenuTest, TheDeclaredWidgetsAreMountedInOrderAfterTheTransparencySliderWhichLeavesThePanelUntilMoved) {
    BaseDevContent content;
    content.AddButtonWidget("Coins", "ADD", [] {}).AddSeparator("Race").AddTumblerWidget("Sound", true, [](bool) {});
    // Read before the content is mounted, so that the later comparison shows whether building the
    // slider altered the panel.
    const float authoredAlpha = Panel().menuOpacityImage->color().a;
    Open(content);

    ASSERT_EQ(Column().childCount(), 4u);
    EXPECT_NE(Column().child(0).GetScript<UISliderWidget>(), nullptr);
    EXPECT_NE(Column().child(1).GetScript<UIButtonWidget>(), nullptr);
    EXPECT_NE(Column().child(2).GetScript<UISeparatorWidget>(), nullptr);
    EXPECT_NE(Column().child(3).GetScript<UITumblerWidget>(), nullptr);
    // The declared widget and the column's child must be the very same node at the same index, not
    // merely of the same kind.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(content.Widgets()[i]->InstantiatedWidget.get(), &Column().child(i));
    auto& transparency = ControlOf<UISliderWidget>(content, 0);
    EXPECT_EQ(transparency.labelText->text(), "Прозрачность меню");
    EXPECT_EQ(transparency.sliderValue->text(), "0.0");
    EXPECT_EQ(ControlOf<UISeparatorWidget>(content, 2).label->text(), "Race");
    // The slider reads 0.0, yet the panel keeps its own alpha: the starting value is not applied,
    // only a later move is, as the 0.4 below shows.
    EXPECT_FLOAT_EQ(Panel().menuOpacityImage->color().a, authoredAlpha);

    transparency.slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Panel().menuOpacityImage->color().a, 0.4f);
    DevMenuManager::Initialize(content);  // built twice, the widgets stand twice
    EXPECT_EQ(Column().childCount(), 8u);
}

TEST_F(LegacyMenuTest, OnlyFourFingersLiftedInOneFrameOpenThePanelAndItsCloseButtonShutsIt) {
    DevMenuManager::HideDevMenu();  // before any content: a canvas with its panel hidden and no widgets
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Column().childCount(), 0u);
    RecordingContent content;
    DevMenuManager::Initialize(content);
    // One finger too few and one too many: the gesture needs exactly four.
    for (int count : {3, 5}) {
        PutDown(count);
        Lift(count);
        EXPECT_FALSE(PanelShown()) << count;
    }
    PutDown(4);
    Lift(3);
    Frames(1);
    // The fourth finger's lift is queued by hand, a frame after the other three, so no single
    // frame sees four lifts.
    fingers.push_back({.kind = engine::WindowEvent::Kind::PointerUp, .position = {800, 300}, .pointer = 4});
    Frames(2);
    EXPECT_FALSE(PanelShown()) << "four fingers lifted over two frames";

    PutDown(4);
    Lift(4);
    EXPECT_TRUE(PanelShown());
    // The floating button and the panel take turns: opening hides the button, and closing brings
    // it back.
    EXPECT_FALSE(Canvas().buttonDevMenu->node().activeSelf());
    PutDown(4);
    Lift(4);
    // Still a single entry after the second gesture, so the content is told of changes only, not
    // of each request to open.
    EXPECT_EQ(content.shown, std::vector<bool>{true}) << "the gesture over an open panel changes nothing";
    Tap("Panel/Close");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Canvas().buttonDevMenu->node().activeSelf());
    EXPECT_EQ(content.shown, (std::vector<bool>{true, false}));
}

TEST_F(LegacyMenuTest, ADraggedFloatingButtonStaysWhereItIsLeftAndOpensNothingWhileATapOpens) {
    BaseDevContent content;
    DevMenuManager::Initialize(content);
    Frames(1);
    auto* rect = Canvas().buttonDevMenu->node().GetScript<engine::ui::RectTransform>();
    const engine::Vec2 start = rect->anchoredPosition();
    // Injected pointer input is in window pixels while the anchored position is in canvas units,
    // so the start has to be converted.
    const engine::Vec2 from = ui.CanvasToPixel(rect->node(), start);
    input.InjectDrag(from, {960, 400}, 6);
    Settle();
    // Letting go after a drag must not count as a click on the button.
    EXPECT_FALSE(PanelShown());
    EXPECT_NE(rect->anchoredPosition(), start);
    // Compared in pixels again: the button has to rest within one pixel of where the pointer was
    // released.
    EXPECT_NEAR(glm::length(ui.CanvasToPixel(rect->node(), rect->anchoredPosition()) - engine::Vec2{960, 400}), 0, 1);

    Tap("FloatingButton");
    EXPECT_TRUE(PanelShown());
}

TEST_F(LegacyMenuTest, DraggingTheGripMovesThePanelsLowerEdgeToThePointer) {
    BaseDevContent content;
    Open(content);
    auto* panel = Panel().node().GetScript<engine::ui::RectTransform>();
    // Kept from before the drag, so the check at the end can tell resizing from moving the whole
    // panel.
    const float top = panel->anchorMax().y;
    engine::Node& grip = *Panel().node().Find("Grip");
    const engine::Vec2 from = ui.CanvasToPixel(grip, {960, 90});
    // The x stays the same, so the drag is purely vertical.
    input.InjectDrag(from, {from.x, 540}, 8);  // up to the window's middle
    Settle();
    // Anchors are fractions of the parent's height, so a lower edge at the window's middle reads
    // 0.5.
    EXPECT_NEAR(panel->anchorMin().y, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(panel->anchorMax().y, top) << "only the lower edge moves";
}

TEST_F(LegacyMenuTest, ASwitchWrapsRoundBothEndsAndTellsItsCallback) {
    BaseDevContent content;
    std::vector<std::pair<int, std::string>> heard;
    // The explicit std::function type settles the callback's form: it receives the index and the
    // item's text together.
    content.AddSwitchWidget("Letter", {"a", "b", "c"}, 0,
                            std::function<void(int, const std::string&)>(
                                [&](int index, const std::string& item) { heard.emplace_back(index, item); }));
    Open(content);
    auto& control = ControlOf<UISwitchWidget>(content, 1);
    EXPECT_EQ(control.selectedText->text(), "a");

    // Left from index 0 wraps to 2, "c"; Right from 2 wraps to 0, "a". Both steps are reported,
    // while the starting "a" is not.
    Tap("UISwitchWidget/Left");
    EXPECT_EQ(control.selectedText->text(), "c");
    Tap("UISwitchWidget/Right");
    EXPECT_EQ(control.selectedText->text(), "a");
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{2, "c"}, {0, "a"}}));
    // The content's widget keeps the index it was declared with; the live choice is held by the
    // mounted control.
    EXPECT_EQ(std::static_pointer_cast<SwitchWidget>(content.Widgets()[1])->CurrentIndex, 0) << "declared, not live";
}

TEST_F(LegacyMenuTest, NumberFieldsHandOnOnlyTextThatIsWhollyANumber) {
    struct Case {
        std::string typed;
        std::vector<int> heard;
    };
    // A trailing letter or an empty text reports nothing, blanks around a number are accepted, and
    // a minus sign is read as part of it.
    for (const Case& c : {Case{"12x", {}}, Case{"", {}}, Case{" 12 ", {12}}, Case{"-7", {-7}}}) {
        // Removes the previous case's menu, so the path typed into below finds only this case's
        // field.
        world.Clear();
        // Past a double click of the last case's tap on its field, which is gone now: the interface drops such a tap.
        Frames(30);
        BaseDevContent content;
        std::vector<int> heard;
        content.AddInputIntWidget("Gems", 5, [&](int value) { heard.push_back(value); });
        Open(content);
        auto& control = ControlOf<UIInputWidget>(content, 1);
        // The declared value is shown in a text of its own, apart from the field the user types
        // into.
        EXPECT_EQ(control.defaultValue->text(), "5");
        Type("UIInputWidget/Field", c.typed);
        EXPECT_EQ(heard, c.heard) << c.typed;
        EXPECT_EQ(control.inputField->text(), c.typed) << "the field keeps what was typed";
        // Unlike a switch, an input writes what it accepts back into the declared widget: "-7"
        // leaves -7 there, while "12x" leaves the declared 5.
        EXPECT_EQ(std::static_pointer_cast<InputIntWidget>(content.Widgets()[1])->value,
                  c.heard.empty() ? 5 : c.heard[0]);
    }
}

TEST_F(LegacyMenuTest, ADropdownReportsItsDeclaredSelectionOnceWhileBuiltAndIsFoundByItsName) {
    BaseDevContent content;
    std::vector<int> heard;
    content.AddDropdownWidget(
        "Track", {"Suburb", "Desert", "Harbour"}, [&](int index) { heard.push_back(index); }, 2, "tracks");
    // The lookup by name goes through mounted controls, so it gives null until the menu is built,
    // and also for a name no widget carries.
    EXPECT_EQ(content.GetWidget<UIDropdownWidget>("tracks"), nullptr) << "not mounted yet";
    Open(content);
    // The declared selection, 2, reaches the callback during building, and just once. Callbacks
    // with side effects therefore run before the user touches anything.
    EXPECT_EQ(heard, std::vector<int>{2});
    auto* control = content.GetWidget<UIDropdownWidget>("tracks");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->dropdown->captionText()->text(), "Harbour");
    EXPECT_EQ(content.GetWidget<UIDropdownWidget>("cars"), nullptr);

    control->SetOptions({"Snow", "Moon"});
    EXPECT_EQ(control->dropdown->options(), (std::vector<std::string>{"Snow", "Moon"}));
    // New entries drop the old selection: -1 is no valid index, so nothing is chosen until someone
    // picks again.
    EXPECT_EQ(control->dropdown->value(), -1);
    EXPECT_EQ(heard, std::vector<int>{2}) << "replacing the entries reports nothing";
}

TEST_F(LegacyMenuTest, RadioButtonsStartOnTheDeclaredToggleAndReportATappedOneOnce) {
    BaseDevContent content;
    std::vector<int> heard;
    content.AddRadiobuttonsWidget(
        "Mode", {"Race", "Duel", "Boss"}, [&](int index) { heard.push_back(index); }, 1);
    Open(content);
    auto& control = ControlOf<UIRadioButtonsWidget>(content, 1);
    const auto toggles = control.togglesGroup->node().GetScriptsInChildren<engine::ui::Toggle>();
    // Guards the indexing below: with fewer toggles, reading the third would run past the end.
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_EQ(std::vector<bool>({toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}),
              (std::vector<bool>{false, true, false}));

    Tap("Toggles/Boss");
    // One tap changes two toggles, "Duel" off and "Boss" on, but only the one switched on is
    // reported. The declared start is not reported either, unlike a dropdown's.
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(control.currentSelected(), 2);
}

TEST_F(LegacyMenuTest, ASliderShowsItsClampedStartAndReportsOnlyWhatTheUserMoves) {
    BaseDevContent content;
    std::vector<float> heard;
    // The start of 5 lies outside the range 0 to 1 and is brought down to 1, which the value text
    // shows as "1.0".
    content.AddSlider("Speed", 5, 0, 1, [&](float value) { heard.push_back(value); });
    Open(content);
    auto& control = ControlOf<UISliderWidget>(content, 1);
    EXPECT_EQ(control.sliderValue->text(), "1.0");
    EXPECT_EQ(control.minValue->text(), "0.0");
    EXPECT_EQ(control.maxValue->text(), "1.0");
    // Neither the starting value nor its clamping counts as a change by the user, so the callback
    // stays silent.
    EXPECT_TRUE(heard.empty());

    control.slider->SetValue(0.3f);  // the user drags it
    EXPECT_EQ(heard, std::vector<float>{0.3f});
    EXPECT_EQ(control.sliderValue->text(), "0.3");
}

TEST_F(LegacyMenuTest, AColoursAlphaSliderStartsFullAndGivesThePickerItsAlpha) {
    BaseDevContent content;
    std::vector<engine::Color> heard;
    content.AddColorWidget("Sky", {1, 0, 0, 0.4f}, [&](engine::Color color) { heard.push_back(color); });
    Open(content);
    auto& control = ControlOf<UIColorWidget>(content, 1);
    // Until it is moved, the alpha slider stands at 1 whatever alpha was declared; the picker is
    // what holds the real 0.4.
    EXPECT_FLOAT_EQ(control.alphaSlider->slider->value(), 1);
    EXPECT_FLOAT_EQ(control.colorPicker->alpha(), 0.4f);
    EXPECT_EQ(control.alphaSlider->labelText->text(), "Альфа канал");
    EXPECT_TRUE(heard.empty());

    // Moving the slider replaces the picker's alpha, and the content hears the whole colour once,
    // with its red kept at 1.
    control.alphaSlider->slider->SetValue(0.5f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].r, 1);
    EXPECT_FLOAT_EQ(heard[0].a, 0.5f);
}

TEST_F(LegacyMenuTest, ATumblerFlipsItsIndicatorsAndItsGroundAndTellsTheNewState) {
    BaseDevContent content;
    std::vector<bool> heard;
    content.AddTumblerWidget("Music", false, [&](bool on) { heard.push_back(on); });
    Open(content);
    auto& control = ControlOf<UITumblerWidget>(content, 1);
    EXPECT_FALSE(control.onIndicator->activeSelf());
    // Compared with the control's own colours, so the test holds whatever colours the widget is
    // given.
    EXPECT_EQ(control.background->color(), control.offColor);

    Tap("UITumblerWidget/Switch");
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(control.onIndicator->activeSelf());
    EXPECT_FALSE(control.offIndicator->activeSelf());
    EXPECT_EQ(control.background->color(), control.onColor);
}

TEST_F(LegacyMenuTest, TheOutlineSettingsReachEveryOutlinedWordOfAMountedControlInactiveOnesToo) {
    BaseDevContent content;
    content.AddColorWidget("Sky", {0, 0, 1, 1});
    Open(content);
    engine::Node& mounted = *content.Widgets()[1]->InstantiatedWidget;
    const DevMenuSettings& settings = DevMenuSettings::Instance();
    // Searched afresh on each call, inactive nodes included. Texts without an outline are left
    // out, since the settings are not expected to give them one.
    const auto outlined = [&] {
        std::vector<engine::ui::Text*> texts;
        for (auto* text : mounted.GetScriptsInChildren<engine::ui::Text>(true)) {
            if (text->outlineWidth() > 0) texts.push_back(text);
        }
        return texts;
    };
    ASSERT_GE(outlined().size(), 4u);  // the label and the alpha slider's label, least and greatest
    for (auto* text : outlined()) {
        EXPECT_EQ(text->outlineColor(), settings.outlineColor);
        EXPECT_FLOAT_EQ(text->outlineWidth(), 3);
    }

    engine::Node& alpha = content.Widgets()[1]->InstantiatedWidget->GetScriptInChildren<UISliderWidget>()->node();
    alpha.SetActive(false);
    // Spoils the outlines first, the hidden slider's among them, so the check below shows that the
    // update reached each text again.
    for (auto* text : outlined()) text->SetOutline({0, 0, 0, 1}, 1);
    // Static and given no menu: it finds the mounted controls itself. Only the colour is checked
    // afterwards, not the width.
    DevMenuSettings::UpdateOutlineColor();
    for (auto* text : outlined()) EXPECT_EQ(text->outlineColor(), settings.outlineColor);
}

TEST_F(LegacyMenuTest, AControlCallsNothingOnceTheContentThatDeclaredItIsGone) {
    // Held by pointer so that the content can be ended while the menu built from it still stands.
    auto content = std::make_unique<BaseDevContent>();
    int clicks = 0;
    content->AddButtonWidget("Coins", "ADD", [&] { ++clicks; });
    Open(*content);
    Tap("UIButtonWidget/Button");
    EXPECT_EQ(clicks, 1);

    content.reset();
    // The button is still mounted and can be tapped, but its callback went with the content, so
    // the count stays at 1.
    Tap("UIButtonWidget/Button");
    EXPECT_EQ(clicks, 1);
}

// A game's test content: what it was asked to do, in order.
class GameTestContent final : public OptionalDevContent {
public:
    // The base class receives the backgrounds' names, the index of the first one shown and the
    // starting tint, and declares the widgets from them.
    GameTestContent() : OptionalDevContent({"Day", "Night"}, 0, {0.2f, 0.4f, 0.8f, 1}) {}

    std::vector<std::string> asked;

    void OnUnlockAll() override { asked.push_back("unlock"); }
    void OnChangeUIUX(bool isActive) override { asked.push_back(isActive ? "ui on" : "ui off"); }
    void OnChangeBackground(const std::string& backgroundName) override { asked.push_back(backgroundName); }
    // Notes only that a tint was asked for, not which colour.
    void OnChangeBackgroundColor(engine::Color) override { asked.push_back("tint"); }
};

TEST_F(LegacyMenuTest, AGamesTestContentOffersUnlockingTheInterfaceAndTheBackground) {
    GameTestContent content;
    Open(content);
    std::vector<std::string> labels;
    for (const auto& widget : content.Widgets()) labels.push_back(widget->Label);
    // The test declares nothing itself, so this whole list and its order come from the base
    // content.
    EXPECT_EQ(labels, (std::vector<std::string>{"Прозрачность меню", "Unlock all", "UI/UX", "Background",
                                                "BackgroundColor", "Game settings"}));
    EXPECT_EQ(ControlOf<UIButtonWidget>(content, 1).text->text(), "UNLOCK");
    // The interface switch starts on, which is why the first tap below is heard as "ui off".
    EXPECT_TRUE(ControlOf<UITumblerWidget>(content, 2).isEnabled());

    Tap("UIButtonWidget/Button");
    Tap("UITumblerWidget/Switch");
    Tap("UISwitchWidget/Right");
    // An exact match, so it also shows that building the menu asks nothing of the game: no "Day"
    // and no "tint" come ahead of the taps.
    EXPECT_EQ(content.asked, (std::vector<std::string>{"unlock", "ui off", "Night"}));
}

}  // namespace
}  // namespace modules::devmenu::legacy
