// The colour-scheme editor over the game's own schemes: its lists choose a preset, a target and a parameter, and an
// edit of the active preset recolours what listens to the scheme; with saving on, the edits outlive a restart.
#include "modules/devmenu/widgets/color_scheme_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "modules/devmenu/colorschemes/color_scheme_listener.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu {
namespace {

// The garage's scheme of the content, its back wall and its counter panels.
constexpr const char* kGarage = "6f0d3c2a-8b1e-4c55-9a7d-2e4b1f0c9a31";
// A preset keeps its colours under the target's id and a suffix: this id followed by ".0" is the
// key of the wall's one parameter.
constexpr const char* kWall = "1c9e5b70-4d2a-4f83-b6e1-7a3c0d5e8f12";
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

class ColorSchemeViewTest : public DevMenuTest {
protected:
    // Holds the model that Editor added last, so that it outlives the call which returns a
    // reference to its view. A second call replaces it.
    std::shared_ptr<ColorSchemeModel> model;

    // The view can be used on return, because Show has opened the menu and run two frames by then.
    ColorSchemeView& Editor() {
        model = Menu().AddWidget(std::make_shared<ColorSchemeModel>());
        Show();
        return *dynamic_cast<ColorSchemeView*>(model->widgetInstance.get());
    }
    // A picture of the garage's back wall, as the content has it.
    engine::SpriteRenderer& Wall() {
        engine::Node& node = world.CreateNode("Wall");
        auto& sprite = node.AddScript<engine::SpriteRenderer>(graphics);
        auto& listener = node.AddScript<ColorSchemeListener>();
        // Both ids are set before the first frame, so the listener knows its scheme and target
        // when that frame runs and the picture returned already has its colour.
        listener.colorSchemeId = kGarage;
        listener.schemeTargetId = kWall;
        Frames(1);
        return sprite;
    }
    static std::vector<std::string> Options(const DropdownView& list) { return list.dropdown->options(); }
    // The counter panels are watched through their shared material instead of a node in the world.
    // It is looked up on each call, so the tint is the current one.
    engine::Color Tint() { return graphics.materials().Get("HangarPanel")->tint(); }
};

TEST_F(ColorSchemeViewTest, WithOneSchemeItsListIsHiddenAndTheFirstPresetTargetAndParameterAreChosen) {
    ColorSchemeView& editor = Editor();
    EXPECT_FALSE(editor.schemesList->node().activeSelf());
    EXPECT_EQ(Options(*editor.presetsList), (std::vector<std::string>{"Workshop", "Night shift"}));
    EXPECT_EQ(editor.presetsList->dropdown->value(), 0);
    EXPECT_EQ(Options(*editor.targetsList), (std::vector<std::string>{"Back wall", "Counter panels"}));
    EXPECT_EQ(Options(*editor.propertiesList), (std::vector<std::string>{"color"}));
    EXPECT_EQ(editor.colorWidget->colorPicker->currentColor(), kWhite);

    // The parameters belong to the target: moving from the back wall to the counter panels
    // replaces "color" with "Tint".
    editor.targetsList->dropdown->SetValue(1);
    EXPECT_EQ(Options(*editor.propertiesList), (std::vector<std::string>{"Tint"}));
}

TEST_F(ColorSchemeViewTest, APresetChosenBecomesActiveSoEditsRecolourTheGameAndRevertReturnsToTheLoadedColour) {
    ColorSchemeView& editor = Editor();
    engine::SpriteRenderer& wall = Wall();
    // Choosing a preset recolours all its targets, not just the one selected in the editor. The
    // wall turns to 7d8ac8 and the panels' material to ffa070, though the back wall is still the
    // chosen target.
    editor.presetsList->dropdown->SetValue(1);
    EXPECT_TRUE(SameColor(wall.color(), engine::Color{0x7d / 255.0f, 0x8a / 255.0f, 0xc8 / 255.0f, 1}));
    EXPECT_TRUE(SameColor(Tint(), engine::Color{1, 0xa0 / 255.0f, 0x70 / 255.0f, 1}));

    editor.colorWidget->colorPicker->SetCurrentColor(kRed);
    EXPECT_EQ(wall.color(), kRed);
    // The edit reaches the wall but not the scheme the manager returns. That one keeps the loaded
    // colour, which is what the revert goes back to.
    EXPECT_EQ(ColorSchemeManager::GetScheme(kGarage)->presets[1].GetColor(std::string(kWall) + ".0"),
              (engine::Color{0x7d / 255.0f, 0x8a / 255.0f, 0xc8 / 255.0f, 1}));

    editor.colorWidget->RevertColor();
    EXPECT_TRUE(SameColor(wall.color(), engine::Color{0x7d / 255.0f, 0x8a / 255.0f, 0xc8 / 255.0f, 1}));
    // Going back to the first preset has to undo both changes of the second, the wall's colour and
    // the material's tint.
    editor.presetsList->dropdown->SetValue(0);
    EXPECT_EQ(wall.color(), kWhite);
    EXPECT_EQ(Tint(), kWhite);
}

TEST_F(ColorSchemeViewTest, WithSavingOnAnEditIsKeptOverARestartAndRecoloursTheGameAgain) {
    // Saving is switched on before the editor is added, so the edit is made with it on. The base
    // fixture switches it off again when the test ends.
    DevContent::IsSerializationEnabled(true);
    Editor().colorWidget->colorPicker->SetCurrentColor(kRed);
    Menu().SaveData();
    const auto saved = nlohmann::ordered_json::parse(std::ifstream(UaDataPath()));
    const auto& scheme = saved["color_scheme_model"]["ColorSchemes"][0];
    EXPECT_EQ(scheme["id"], kGarage);
    // The preset's own colour is white, so red differs from it in green and blue alone. A green of
    // 0 shows that the edit was saved, while a red of 1 would be there either way.
    EXPECT_EQ(scheme["presets"][0]["colors"][std::string(kWall) + ".0"]["g"], 0);
    EXPECT_FALSE(scheme.contains("displayName"));

    Menu().node().Destroy();
    Frames(1);
    // The wall is made before the editor, so the restored colour has to reach a listener that
    // already exists, not just one created later.
    engine::SpriteRenderer& wall = Wall();
    ColorSchemeView& restored = Editor();
    EXPECT_EQ(wall.color(), kRed);
    EXPECT_EQ(restored.colorWidget->colorPicker->currentColor(), kRed);
}

TEST_F(ColorSchemeViewTest, ASavedSchemeThatReadsAsNothingIsSkippedAndTheRestIsRestored) {
    DevContent::IsSerializationEnabled(true);
    Editor().colorWidget->colorPicker->SetCurrentColor(kRed);
    Menu().SaveData();
    // The old menu is taken down before the file is changed. The next call of Editor then makes a
    // new one, which reads the changed file.
    Menu().node().Destroy();
    Frames(1);
    auto saved = nlohmann::ordered_json::parse(std::ifstream(UaDataPath()));
    auto& schemes = saved["color_scheme_model"]["ColorSchemes"];
    // The id is a number where text is expected, so this entry cannot be read as a scheme. It goes
    // in first, so loading has to get past it to reach the good one.
    schemes.insert(schemes.begin(), nlohmann::ordered_json::object({{"id", 7}}));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the editor is added.
    std::ofstream(UaDataPath()) << saved.dump();

    EXPECT_EQ(Editor().colorWidget->colorPicker->currentColor(), kRed);
}

}  // namespace
}  // namespace modules::devmenu
