// The demo of the widget menu: its scene fills the menu with every kind of widget, each of which tells the log what
// it hears, and saves their values when the menu closes.
#include "modules/devmenu/widgets/demo_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/scoped_install.h"
#include "engine/resources/template.h"
#include "engine/storage/settings_store.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::devmenu {
namespace {

// The demo runs from its own scene instead of widgets built in the test, so the fixture just loads
// that scene and reads the log. A settings store of the test's own stands behind the player
// settings, and it is declared first so that it outlives its installation.
class DemoContentTest : public DevMenuTest {
protected:
    engine::storage::SettingsStore settings;
    engine::ScopedInstall<engine::storage::SettingsStore*> settingsInstalled{&general::CustomPlayerPrefs::UseStore,
                                                                             &settings};

    void LoadDemo() {
        const auto* scene = resources.Load<engine::Template>("Scenes/WidgetMenuDemo");
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->Instantiate(world), nullptr);
        // The scene's scripts get two frames to run and fill the menu before a test looks at it.
        Frames(2);
    }
    // The whole message has to match, not a part of it.
    bool Logged(const std::string& line) {
        const auto lines = testsupport::LoggedLines();
        return std::ranges::any_of(lines, [&](const auto& record) { return record.message == line; });
    }
};

TEST_F(DemoContentTest, TheDemoShowsEveryKindOfWidgetOnFourTabsAndEachTellsWhatItHears) {
    LoadDemo();
    DevContent& menu = Menu();
    EXPECT_EQ(menu.tabs->tabCount(), 4);
    EXPECT_TRUE(DevContent::IsSerializationEnabled());
    // Labels are read from three kinds of model, so each kind is tried in turn. The first match in
    // the menu's order wins, and an unknown label gives null.
    const auto find = [&](const std::string& label) -> std::shared_ptr<WidgetModel> {
        for (const auto& model : menu.widgets()) {
            if (auto slider = std::dynamic_pointer_cast<SliderModel>(model); slider && slider->Label() == label)
                return model;
            if (auto list = std::dynamic_pointer_cast<DropdownModel>(model); list && list->Label() == label)
                return model;
            if (auto button = std::dynamic_pointer_cast<ButtonModel>(model); button && button->Label() == label)
                return model;
        }
        return nullptr;
    };
    const auto dropdown = std::dynamic_pointer_cast<DropdownModel>(find("My Dropdown"));
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->Options().size(), 4u);
    EXPECT_EQ(std::dynamic_pointer_cast<SliderModel>(find("Прозрачность меню"))->Value(), 0);

    // Tap needs a visible control, so the tab that holds the button is opened first. The button's
    // path starts with the id the menu gave it.
    Show(1);
    Tap(find("Some Button")->id + "/Button");
    EXPECT_TRUE(Logged("Button click"));
    dropdown->Value(2);
    // The number in the line is the index counted from zero, so 2 goes with the third option.
    EXPECT_TRUE(Logged("Dropdown Field 2: New Option 3"));
    const auto selector = std::dynamic_pointer_cast<DropdownModel>(find("Selector"));
    ASSERT_NE(selector, nullptr) << "the group's widgets are there";
    selector->Value(1);
    EXPECT_TRUE(Logged("Dropdown Field 1: Opt 2"));

    // Closing the open menu writes the file, since the demo itself has switched saving on.
    Menu().SetActive(false);
    std::ifstream file(UaDataPath());
    const auto saved = nlohmann::ordered_json::parse(file);
    EXPECT_EQ(saved["appVersion"], kVersion);
    EXPECT_EQ(saved[dropdown->id]["Value"], 2);
}

}  // namespace
}  // namespace modules::devmenu
