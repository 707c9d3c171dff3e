#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

using SelectablesTest = UiTest;

TEST_F(SelectablesTest, TogglesOfAGroupTakeTurnsBeingOn) {
    auto& group = root.AddScript<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<bool> heard;
    std::vector<Connection> connections;
    for (int i = 0; i < 3; ++i) {
        Image& image = Panel(root, "Tab" + std::to_string(i), {float(i) * 200 - 200, 0}, {180, 80});
        Image& mark = Panel(image.node(), "Mark", {0, 0}, {40, 40});
        auto& toggle = image.node().AddScript<Toggle>(ui);
        toggle.SetGraphic(&mark);
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(&group);
        tabs.push_back(&toggle);
        connections.push_back(toggle.valueChanged().Connect([&heard](bool on) { heard.push_back(on); }));
    }
    Frames(1);
    EXPECT_EQ(group.active(), tabs[0]);
    EXPECT_TRUE(tabs[0]->graphic()->enabled());
    EXPECT_FALSE(tabs[1]->graphic()->enabled());
    Tap({960, 540});
    EXPECT_EQ(group.active(), tabs[1]);
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_FALSE(tabs[0]->graphic()->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));  // the old tab lets go first
    // The one that is on stays on unless the group lets it go.
    Tap({960, 540});
    EXPECT_TRUE(tabs[1]->isOn());
    group.SetAllowSwitchOff(true);
    Tap({960, 540});
    EXPECT_EQ(group.active(), nullptr);
}

TEST_F(SelectablesTest, ASliderFollowsTheTouchAlongItsBarAndShowsItsValue) {
    Image& bar = Panel(root, "Volume", {0, 0}, {400, 40});
    RectTransform& fill = Box(bar.node(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& slider = bar.node().AddScript<Slider>(ui);
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    float heard = -1;
    Connection c = slider.valueChanged().Connect([&](float value) { heard = value; });
    Frames(1);
    EXPECT_EQ(fill.size().x, 0);
    input.InjectDrag(Pixel({770, 540}), Pixel({1040, 540}), 8);
    Frames(4);
    EXPECT_GT(slider.value(), 0);
    Frames(6);
    EXPECT_EQ(slider.value(), 7);  // 280 of 400 along, to the nearest whole number
    EXPECT_EQ(heard, 7);
    EXPECT_FLOAT_EQ(fill.size().x, 400 * 0.7f);
    // Dragged past the end it stops there; set from code it is kept between the ends.
    input.InjectDrag(Pixel({960, 540}), Pixel({1500, 540}), 4);
    Frames(6);
    EXPECT_EQ(slider.value(), 10);
    slider.SetValue(-3);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(slider.normalizedValue(), 0);
}

TEST_F(SelectablesTest, ATextInputEditsOnATapAndEndsOnReturnOrATapElsewhere) {
    Image& box = Panel(root, "Name", {0, 200}, {400, 80});
    Text& shown = box.node().AddChild("Text").AddScript<Text>(ui);
    Image& hint = Panel(box.node(), "Placeholder", {0, 0}, {300, 60});
    auto& field = box.node().AddScript<InputField>(ui);
    field.SetTextComponent(&shown);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    Connection a = field.valueChanged().Connect([&](const std::string& text) { changes.push_back(text); });
    Connection b = field.endEdit().Connect([&](const std::string& text) { ends.push_back(text); });
    Frames(1);
    EXPECT_TRUE(hint.enabled());
    Tap({960, 740});
    EXPECT_TRUE(field.editing());
    EXPECT_FALSE(hint.enabled());
    input.InjectText("Zoë");
    input.InjectKey("Backspace");
    input.InjectText("e racer");
    Frames(5);
    EXPECT_EQ(field.text(), "Zoe ra");  // the limit is in characters, not bytes
    // Every character is heard as it comes; those past the limit change nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Z", "Zo", "Zoë", "Zo", "Zoe", "Zoe ", "Zoe r", "Zoe ra"}));
    input.InjectKey("Return");
    Frames(2);
    EXPECT_FALSE(field.editing());
    EXPECT_EQ(shown.text(), "Zoe ra");
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoe ra"}));

    Tap({960, 740});
    EXPECT_TRUE(field.editing());
    Tap({100, 100});  // nothing there: the edit still ends
    EXPECT_FALSE(field.editing());
    EXPECT_EQ(ends.size(), 2u);
}

// Five Backspaces that come in one frame take five characters, and what was typed after them in the frame stays.
TEST_F(SelectablesTest, ATextInputTakesEveryBackspaceOfAFrameInOrder) {
    Image& box = Panel(root, "Name", {0, 200}, {400, 80});
    auto& field = box.node().AddScript<InputField>(ui);
    Frames(1);
    Tap({960, 740});
    input.InjectText("Racer");
    Frames(1);
    input.InjectText("\b\b\b\b\bZoë\b");
    Frames(1);
    EXPECT_EQ(field.text(), "Zo");
}

// Each character typed is a change of its own: a listener that refuses one and puts the last good text back keeps the
// characters typed before it and after it in the same frame.
TEST_F(SelectablesTest, ATextInputRefusesOneCharacterOfAFrameAndKeepsTheOthers) {
    Image& box = Panel(root, "Name", {0, 200}, {400, 80});
    auto& field = box.node().AddScript<InputField>(ui);
    std::string accepted;
    Connection refuse = field.valueChanged().Connect([&](const std::string& text) {
        if (text.find('!') == std::string::npos) {
            accepted = text;
        } else {
            field.SetTextWithoutNotify(accepted);
        }
    });
    Frames(1);
    Tap({960, 740});
    input.InjectText("ab");
    Frames(1);
    input.InjectText("c!dë!");
    Frames(1);
    EXPECT_EQ(field.text(), "abcdë");
}

// While editing, the caret stands at the text's end in every frame, pulsing but never gone, so that a player always
// sees where typing goes; it goes with the edit.
TEST_F(SelectablesTest, ATextInputShowsItsCaretInEveryFrameOfAnEdit) {
    Image& box = Panel(root, "Name", {0, 200}, {400, 80});
    Text& shown = box.node().AddChild("Text").AddScript<Text>(ui);
    auto& field = box.node().AddScript<InputField>(ui);
    field.SetTextComponent(&shown);
    Frames(1);
    Tap({960, 740});
    input.InjectText("Racer");
    Frames(1);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_EQ(shown.text(), "Racer|") << "frame " << frame;
    }
    input.InjectKey("Return");
    Frames(2);
    EXPECT_EQ(shown.text(), "Racer");
}

// Ctrl+A selects the whole text, as on a desktop: what is typed next takes its place, and a Backspace clears it.
TEST_F(SelectablesTest, CtrlASelectsAllThatTypingReplacesAndBackspaceClears) {
    Image& box = Panel(root, "Name", {0, 200}, {400, 80});
    auto& field = box.node().AddScript<InputField>(ui);
    Frames(1);
    Tap({960, 740});
    input.InjectText("Racer");
    Frames(1);
    input.InjectKey("A");
    Frames(2);
    EXPECT_FALSE(field.allSelected()) << "A alone is no shortcut";
    const std::string ctrlA[] = {"Left Ctrl", "A"};
    input.InjectKeys(ctrlA);
    Frames(2);
    EXPECT_TRUE(field.allSelected());
    input.InjectText("Zoe");
    Frames(1);
    EXPECT_EQ(field.text(), "Zoe");
    EXPECT_FALSE(field.allSelected());
    const std::string rightCtrlA[] = {"Right Ctrl", "A"};
    input.InjectKeys(rightCtrlA);
    input.InjectKey("Backspace");
    Frames(3);
    EXPECT_EQ(field.text(), "");
}

TEST_F(SelectablesTest, AWholeNumberFieldTakesDigitsAndALeadingMinusOnly) {
    Image& box = Panel(root, "Count", {0, 200}, {400, 80});
    auto& field = box.node().AddScript<InputField>(ui);
    field.SetContentType(InputContentType::IntegerNumber);
    Frames(1);
    Tap({960, 740});
    input.InjectText("-1a2-.5\b");
    Frames(2);
    EXPECT_EQ(field.text(), "-12");
    field.SetText("3 laps");
    EXPECT_EQ(field.text(), "3 laps") << "text set by code is taken as it is";
}

}  // namespace
}  // namespace engine::ui
