// The older menu's colour-scheme editor over the colour-scheme test scene: the first frame picks the first scheme,
// preset and field; picking and editing recolour the scene's marked objects and change the stored preset; the revert
// puts back what the scene had; rows that do not apply are hidden, and the editor hides itself without schemes.
#include "modules/devmenu/legacy/ui_color_schemes_widget.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "modules/devmenu/colorschemes/color_scheme_storage.h"
#include "modules/devmenu/legacy/base_dev_content.h"
#include "modules/devmenu/legacy/color_scheme_test_main.h"
#include "modules/devmenu/legacy/dev_canvas.h"
#include "modules/devmenu/legacy/ui_widgets.h"
#include "modules/framework/ioc/services.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu::legacy {
namespace {

constexpr engine::Color kPlain{1, 1, 1, 1};
constexpr engine::Color kSunset{1, 0xb0 / 255.0f, 0x7a / 255.0f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f;
}

class ColorSchemesWidgetTest : public DevMenuTest {
protected:
    ~ColorSchemesWidgetTest() override { general::Services::Reset(); }

    // The test scene, with its menu built and opened.
    void LoadScene() {
        const auto* scene = resources.Load<engine::Template>("Scenes/ColorSchemeTest");
        ASSERT_NE(scene, nullptr);
        sceneRoot = scene->Instantiate(world);
        ASSERT_NE(sceneRoot, nullptr);
        Frames(1);
        DevCanvas::Canvas().Instance().ChangeDevMenuVisibility(true);
        Frames(2);
    }
    const BaseDevContent& SceneContent() {
        return *sceneRoot->Find("Menu")->GetScript<ColorSchemeTestMain>()->content();
    }
    // The editor the content declared last.
    static UIColorSchemesWidget& Editor(const BaseDevContent& content) {
        return *content.Widgets().back()->InstantiatedWidget->GetScript<UIColorSchemesWidget>();
    }
    engine::ui::Image& Panel(const std::string& name) {
        return *sceneRoot->Find("Canvas")->Find(name)->GetScript<engine::ui::Image>();
    }
    template <class Control>
    static bool RowShown(const engine::Handle<Control>& control) {
        return control->node().activeInHierarchy();
    }

    engine::Node* sceneRoot = nullptr;
};

TEST_F(ColorSchemesWidgetTest, TheFirstFramePicksTheFirstSchemeAndPickingAPresetRecoloursTheMarkedPanels) {
    LoadScene();
    UIColorSchemesWidget& editor = Editor(SceneContent());
    EXPECT_EQ(SceneContent().Widgets().size(), 2u);  // the transparency slider, then the editor
    EXPECT_EQ(SceneContent().Widgets().back()->Label, "Color schemes");
    ASSERT_NE(editor.currentScheme(), nullptr);
    EXPECT_EQ(editor.currentScheme()->SchemeName(), "Panels");
    EXPECT_EQ(editor.schemesList->options(), (std::vector<std::string>{"Panels", "Title", "Rope", "Backdrop tint"}));
    EXPECT_EQ(editor.presetsList->options(), (std::vector<std::string>{"Plain", "Sunset", "Moss"}));
    EXPECT_EQ(editor.propertiesList->options(), (std::vector<std::string>{"Color"}));
    EXPECT_TRUE(RowShown(editor.presetsList));
    EXPECT_TRUE(RowShown(editor.propertiesList));
    EXPECT_FALSE(RowShown(editor.gradientImage));  // pictures have no gradient
    EXPECT_EQ(editor.colorWidget->label->text(), "Color");

    editor.presetsList->SetValue(1);
    EXPECT_TRUE(Near(Panel("LeftPanel").color(), kSunset));
    EXPECT_TRUE(Near(Panel("RightPanel").color(), kSunset));
    EXPECT_TRUE(Near(editor.colorWidget->colorPicker->currentColor(), kSunset));

    // An edit changes the stored preset and the panels; the revert puts back the scene's own colour.
    editor.colorWidget->colorPicker->SetCurrentColor(kRed);
    EXPECT_TRUE(Near(Panel("MiddlePanel").color(), kRed));
    EXPECT_TRUE(Near(ColorSchemeStorage::Instance().Schemes()[0].Presets()[1].Colors[0], kRed));
    editor.revertButton->Click();
    EXPECT_TRUE(Near(Panel("LeftPanel").color(), kPlain));
    EXPECT_TRUE(Near(editor.currentPreset()->Colors[0], kRed));
}

TEST_F(ColorSchemesWidgetTest, ALineSchemeShowsItsTwoFieldsAndTheGradientOfThePresetCurrentWhenItWasChosen) {
    LoadScene();
    UIColorSchemesWidget& editor = Editor(SceneContent());
    editor.schemesList->SetValue(2);
    EXPECT_EQ(editor.propertiesList->options(), (std::vector<std::string>{"StartColor", "EndColor"}));
    EXPECT_TRUE(RowShown(editor.gradientImage));
    const auto shown = editor.gradientImage->texture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 256);
    EXPECT_TRUE(Near(shown->At(0, 0), {0xb0 / 255.0f, 0x8a / 255.0f, 0x4e / 255.0f, 1}));

    editor.presetsList->SetValue(1);  // the strip stays as it was drawn
    EXPECT_EQ(editor.gradientImage->texture(), shown);
    editor.propertiesList->SetValue(1);
    EXPECT_EQ(editor.currentAdapterProperty(), 1);
    EXPECT_EQ(editor.colorWidget->label->text(), "EndColor");
}

TEST_F(ColorSchemesWidgetTest, PickingAFieldOfAnotherColourTellsTheContentAndRowsThatDoNotApplyAreHidden) {
    std::vector<ColorScheme>& schemes = ColorSchemeStorage::Instance().Schemes();
    schemes[1].Presets().resize(1);  // the title with one preset
    schemes[3].Presets().clear();    // the backdrop with none
    std::vector<std::pair<engine::Color, int>> heard;
    BaseDevContent content;
    content.AddColorSchemeWidget([&](engine::Color color, int id) { heard.emplace_back(color, id); });
    LoadScene();
    DevMenuManager::Initialize(content);
    Frames(2);
    UIColorSchemesWidget& editor = Editor(content);

    // The rope's end differs from its start: picking it puts it into the picker, which tells the content.
    editor.schemesList->SetValue(2);
    heard.clear();
    editor.propertiesList->SetValue(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(Near(heard[0].first, {0x8a / 255.0f, 0x6a / 255.0f, 0x3a / 255.0f, 1}));
    EXPECT_EQ(heard[0].second, 2);

    editor.schemesList->SetValue(1);
    EXPECT_FALSE(RowShown(editor.presetsList));
    EXPECT_TRUE(RowShown(editor.propertiesList));

    editor.schemesList->SetValue(3);
    EXPECT_FALSE(RowShown(editor.presetsList));
    EXPECT_FALSE(RowShown(editor.propertiesList));
    EXPECT_EQ(editor.currentPreset(), nullptr);
    heard.clear();
    editor.colorWidget->colorPicker->SetCurrentColor(kRed);  // reaches only the content
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, 3);
}

TEST_F(ColorSchemesWidgetTest, WithoutSchemesTheEditorHidesItself) {
    ColorSchemeStorage::Instance().Schemes().clear();
    BaseDevContent content;
    content.AddColorSchemeWidget();
    DevMenuManager::Initialize(content);
    Frames(2);
    EXPECT_FALSE(content.Widgets().back()->InstantiatedWidget->activeSelf());
}

}  // namespace
}  // namespace modules::devmenu::legacy
