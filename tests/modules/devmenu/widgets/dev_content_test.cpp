// The menu's root: four fingers open it, its close button shuts it, its tabs hold the widgets, and with saving on
// it keeps the saved widgets' values in ua_data.json over a restart of the game.
#include "modules/devmenu/widgets/dev_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "modules/devmenu/widgets/notice_popup.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/devmenu/widgets/widget_models.h"
#include "modules/devmenu/widgets/widget_views.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::devmenu {
namespace {

// The save file is handled as plain text here, so that a test can plant a broken or foreign file
// and compare what is left byte for byte. A restart is played by destroying the menu, after which
// the next call of Menu makes another.
class DevContentTest : public DevMenuTest {
protected:
    // Keeps subscriptions made inside a loop alive until the test ends.
    std::vector<engine::Connection> connections;
    std::string ReadUaData() const {
        std::ifstream file(UaDataPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The temporary stream closes with the statement, so the text is on disk before the next step.
    // Earlier content is replaced.
    void WriteUaData(const std::string& text) const { std::ofstream(UaDataPath()) << text; }
    // The game starts again: the menu is made anew and its widgets added as the code adds them.
    void Restart() {
        // The frame lets the destruction finish before a new menu is asked for. No widgets come
        // back by themselves: the test adds them again, and that is when saved values return.
        Menu().node().Destroy();
        Frames(1);
    }
};

TEST_F(DevContentTest, FourFingersAtOnceOpenTheMenuAndNeitherThreeNorFiveDo) {
    std::vector<bool> heard;
    auto connection = DevContent::OnActiveStateChanged().Connect([&](bool open) { heard.push_back(open); });
    DevContent& menu = Menu();
    Frames(1);
    EXPECT_FALSE(menu.IsActive());
    // The fingers are put down together and lifted together. A menu opened by either step would
    // still be open at the check.
    for (int fingers : {3, 5}) {
        PutDown(fingers);
        Lift(fingers);
        EXPECT_FALSE(menu.IsActive()) << fingers;
    }
    PutDown(4);
    EXPECT_TRUE(menu.IsActive());
    menu.SetActive(false);  // the fingers are still down: it opens again
    Frames(1);
    EXPECT_TRUE(menu.IsActive());
    Lift(4);
    Tap("Close");
    EXPECT_FALSE(menu.IsActive());
    menu.SetActive(false);  // already closed: nothing is heard or written
    // Two openings and two closings are heard. The last call changes nothing, so it adds no fifth
    // entry.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(std::filesystem::exists(UaDataPath()));
}

// F1 stands for no fingers: pressed over the open menu it closes it and presses nothing under the window's middle.
TEST_F(DevContentTest, UnderTheDebugSwitchF1OpensAndClosesTheMenuAndPressesNothing) {
    input.SetDebugKeys(true);
    int clicks = 0;
    // Twelve buttons fill the page, so that a stray press in the middle of the window would land
    // on one and be counted.
    for (int i = 0; i < 12; ++i) {
        auto button = std::make_shared<ButtonModel>();
        button->Button("Buy");
        connections.push_back(button->onClick.Connect([&] { ++clicks; }));
        Menu().AddWidget(button);
    }
    for (bool open : {true, false, true, false}) {
        input.InjectKey("F1");
        // Plays the injected key to its end and one frame more, so the state is read after the
        // menu has reacted.
        Settle();
        EXPECT_EQ(Menu().IsActive(), open);
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(DevContentTest, WidgetsGoToTheirTabsAndGetNumberedIdsUnlessTheyHaveOne) {
    DevContent& menu = Menu();
    TabsWidget& tabs = *menu.tabs;
    const int gear = tabs.AddTab(TabIcon::Gear);
    const int named = tabs.AddTab("unknown icon");
    EXPECT_EQ(gear, 0);
    EXPECT_EQ(named, 1);
    EXPECT_EQ(tabs.SelectedTab(), 0);
    // From here on, a widget added without a tab goes to the second one.
    menu.SetDefaultTabIndex(1);

    auto first = menu.AddWidget(std::make_shared<ButtonModel>());
    auto kept = std::make_shared<ButtonModel>();
    kept->id = "kept";
    menu.AddWidget(kept, 0);
    // There is no tab 7 among the two, so the widget lands on tab 0 and not on the default tab 1.
    auto second = menu.AddWidget(std::make_shared<ButtonModel>(), 7);
    EXPECT_EQ(first->id, "widget_1");
    EXPECT_EQ(kept->id, "kept");
    // The widget with an id of its own used up no number, so the third one added is widget_2.
    EXPECT_EQ(second->id, "widget_2");
    // A widget's tab is found by comparing its parent node with each tab's container; -1 means
    // that it is in none of them.
    const auto tabOf = [&](const WidgetModel& model) {
        for (int tab = 0; tab < tabs.tabCount(); ++tab) {
            if (model.widgetInstance->node().parent() == &tabs.GetTabContainer(tab)) return tab;
        }
        return -1;
    };
    EXPECT_EQ(tabOf(*first), 1);
    EXPECT_EQ(tabOf(*kept), 0);
    EXPECT_EQ(tabOf(*second), 0);

    // The unknown id is passed over, so of three widgets two are left. The removed widget's node
    // is already marked for destruction here, before another frame has run.
    menu.RemoveWidgets({"widget_1", "nothing"});
    EXPECT_EQ(menu.widgets().size(), 2u);
    EXPECT_TRUE(first->widgetInstance->node().destroying());
}

TEST_F(DevContentTest, WithSavingOnAClosedMenuKeepsTheSavedWidgetsValuesOverARestart) {
    // Both runs add the same widgets in the same order. The numbered ids therefore agree, and each
    // saved value finds its widget again.
    const auto addWidgets = [&] {
        auto text = std::make_shared<InputModel>();
        text->Label("Name");
        auto number = std::make_shared<SliderModel>();
        // The range is set before the widget is added, so that a restored 7 lies within it.
        number->Max(10);
        std::vector<float> heard;
        auto connection = number->onChange.Connect([&](float value) { heard.push_back(value); });
        // The button and the separator save nothing but still take widget_1 and widget_2, which
        // makes the text field widget_3 and the slider widget_4.
        Menu().AddWidget(std::make_shared<ButtonModel>());
        Menu().AddWidget(std::make_shared<SeparatorModel>());
        Menu().AddWidget(text);
        Menu().AddWidget(number);
        return std::tuple(text, number, heard);
    };
    DevContent::IsSerializationEnabled(true);
    auto [text, number, heard] = addWidgets();
    text->Value("Ace");
    number->Value(7);
    // The menu is opened first because closing one that is already closed writes nothing.
    Menu().SetActive(true);
    Menu().SetActive(false);
    const auto saved = nlohmann::ordered_json::parse(ReadUaData());
    // The three entries are the version and the two widgets with values. The ordered JSON type
    // keeps the file's order, so the first key read is the first one written.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved.begin().key(), "appVersion");
    EXPECT_EQ(saved["appVersion"], kVersion);
    EXPECT_EQ(saved["widget_3"]["Value"], "Ace");
    EXPECT_EQ(saved["widget_4"]["Value"], 7);

    Restart();
    auto [restoredText, restoredNumber, restoredHeard] = addWidgets();
    EXPECT_EQ(restoredText->Value(), "Ace");
    EXPECT_EQ(restoredNumber->Value(), 7);
    // The label is set by the code on each run, and restoring the value leaves it alone.
    EXPECT_EQ(restoredText->Label(), "Name");
}

TEST_F(DevContentTest, ASaveFileOfAnotherVersionOrThatCannotBeReadRestoresNothing) {
    struct Case {
        std::string file;
        bool malformed;
        float restored;
    };
    // In turn: another version restores nothing, a file without a version still restores its 0.5,
    // an empty file counts as no values, a file cut off midway restores nothing and logs an error,
    // and text in place of a number leaves the slider at 0.
    for (const Case& c : std::vector<Case>{{R"({"appVersion": "0.9", "widget_1": {"Value": 0.5}})", false, 0},
                                           {R"({"widget_1": {"Value": 0.5}})", false, 0.5f},
                                           {"", false, 0},
                                           {R"({"widget_1": {"Val)", true, 0},
                                           {R"({"widget_1": {"Value": "high"}})", false, 0}}) {
        SCOPED_TRACE(c.file);
        WriteUaData(c.file);
        // The error is expected for the cut-off file alone.
        std::optional<testsupport::ExpectedError> malformed;
        if (c.malformed) malformed.emplace("UA data is malformed");
        // The file is in place before saving is switched on and the slider added, so it is there
        // whichever of the two steps reads it.
        DevContent::IsSerializationEnabled(true);
        auto slider = Menu().AddWidget(std::make_shared<SliderModel>());
        EXPECT_FLOAT_EQ(slider->Value(), c.restored);
        DevContent::IsSerializationEnabled(false);
        Restart();
    }
}

TEST_F(DevContentTest, TwoSavedWidgetsWithOneIdLeaveTheFileAsItWas) {
    // A known content is written first, so that the check at the end can tell an untouched file
    // from one emptied or half written before the exception.
    WriteUaData("{}");
    DevContent::IsSerializationEnabled(true);
    for (int i = 0; i < 2; ++i) {
        auto twin = std::make_shared<TumblerModel>();
        twin->id = "twin";
        Menu().AddWidget(twin);
    }
    EXPECT_THROW(Menu().SaveData(), std::invalid_argument);
    EXPECT_EQ(ReadUaData(), "{}");
}

TEST_F(DevContentTest, TheTransparencySliderStartsSeeThroughWhateverWasSaved) {
    std::vector<float> heard;
    auto connection = DevContent::OnMenuOpacityChanged().Connect([&](float alpha) { heard.push_back(alpha); });
    // Adding the slider applies its value at once: one opacity of 0 is heard and both pictures
    // turn see-through, though nobody has moved it.
    Menu().AddTransparencySlider();
    const auto& slider = dynamic_cast<SliderModel&>(*Menu().widgets().back());
    EXPECT_EQ(slider.id, "transparency_slider");
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(Menu().menuObject->alpha(), 0);
    EXPECT_EQ(Menu().tabsBackground->alpha(), 0);
    EXPECT_EQ(heard, std::vector<float>{0});
}

TEST_F(DevContentTest, TheNoticeReusesItsTumblerAndTellsTheLastCallerWhetherItWasTicked) {
    Show();
    Popup& popup = *Menu().popup;
    std::vector<bool> first, second;
    popup.Show("Restart", [&](bool dontShow) { first.push_back(dontShow); });
    Frames(1);
    Tap("DontShowAgain/Switch");
    // This call comes before Ok, so it takes the first caller's place and clears the tick that was
    // set for it. The indicator is off again, and the second tap turns it on instead of off.
    popup.Show("Restart again", [&](bool dontShow) { second.push_back(dontShow); });
    Frames(1);
    EXPECT_EQ(popup.tumbler->onIndicator->activeSelf(), false);
    Tap("DontShowAgain/Switch");
    Tap("Ok");
    EXPECT_FALSE(popup.shown());
    // The first caller is never told, not even with false. Ok reports once, to the caller that
    // showed the notice last.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

}  // namespace
}  // namespace modules::devmenu
