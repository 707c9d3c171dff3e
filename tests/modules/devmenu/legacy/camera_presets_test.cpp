// Camera presets over the game's content and the camera tool of both menus: aliases made unique in one pass over the
// stored presets, a preset recorded from a camera, the tool finding the scene's cameras, resizing and moving one and
// applying presets to it.
#include "modules/devmenu/legacy/camera_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modules/devmenu/legacy/base_dev_content.h"
#include "modules/devmenu/legacy/camera_utils_widget.h"
#include "modules/devmenu/legacy/dev_canvas.h"
#include "modules/devmenu/widgets/widget_models.h"
#include "modules/devmenu/widgets/widget_views.h"
#include "modules/framework/ioc/services.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu::legacy {
namespace {

// Every test starts with its own content and reaches the presets through one shared storage, so
// changes made through Stored() are seen by the recorder and the tool alike. Tests that need
// particular presets replace them before calling Tool(), which builds the list of entries.
class CameraPresetsTest : public DevMenuTest {
protected:
    // Runs before `content` and the base fixture are destroyed, so the services are reset while
    // the content still exists.
    ~CameraPresetsTest() override { general::Services::Reset(); }

    // Hands back two things: the new node through `node`, whose previous value is overwritten, and
    // the camera script on it as the result. Both refer to objects owned by the world and must not
    // be used once the node is destroyed.
    engine::CameraView& Camera(engine::Node*& node, const std::string& name = "Camera") {
        node = &world.CreateNode(name);
        return node->AddScript<engine::CameraView>(graphics);
    }
    std::vector<CameraPreset>& Stored() { return StaticCameraPresetsStorage::Instance().CameraPresets(); }
    // The older menu built with the camera tool alone after its transparency slider, and opened.
    UICameraUtilsWidget& Tool() {
        // The tool is declared before Initialize, which mounts the widgets the content has
        // declared.
        content.AddStaticCameraPresetsWidget();
        DevMenuManager::Initialize(content);
        DevCanvas::Canvas().Instance().ChangeDevMenuVisibility(true);
        Frames(2);
        // Slot 0 belongs to the transparency slider, so the tool sits at 1; declaring another
        // widget ahead of it would shift this index.
        return *content.Widgets().at(1)->InstantiatedWidget->GetScript<UICameraUtilsWidget>();
    }
    template <class Control>
    static bool RowShown(const engine::Handle<Control>& control) {
        // Asks for the state in the hierarchy and not the node's own flag, so a control also
        // counts as hidden when the row above it is switched off.
        return control->node().activeInHierarchy();
    }
    static std::vector<std::string> Entries(const engine::ui::Dropdown& list) { return list.options(); }

    BaseDevContent content;
};

// No step here adds a preset: the four are in the storage as soon as the fixture stands. Other
// tests lean on their order, for instance on index 1 being a perspective preset.
TEST_F(CameraPresetsTest, TheContentsPresetsAreStored) {
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets[2].alias, "Flat");
    EXPECT_TRUE(presets[2].isOrthographic);
}

TEST_F(CameraPresetsTest, AnAliasIsMadeUniqueInOnePassOverTheStoredOnes) {
    struct Case {
        std::vector<std::string> stored;
        std::string alias;
        std::string made;
    };
    // Traced for the first case: "Top" meets the stored "Top" and becomes "Top 1", which then
    // meets the stored "Top 1" and becomes "Top 2". In the third, 9 is counted on to 10 but added
    // after the whole given alias, hence "Top 9 10". An empty alias stays empty, and one that
    // meets no equal is returned unchanged.
    const Case cases[] = {{{"Top", "Top 1"}, "Top", "Top 2"},
                          {{"Top 1", "Top"}, "Top", "Top 1"},  // the pass does not go back
                          {{"Top 9"}, "Top 9", "Top 9 10"},
                          {{"Top"}, "", ""},
                          {{"Top"}, "Side", "Side"}};
    for (const Case& c : cases) {
        // The function under test is static and reads the shared storage, so each case empties and
        // refills it first.
        auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
        presets.clear();
        for (const std::string& alias : c.stored) presets.push_back({.alias = alias});
        EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias(c.alias), c.made) << c.alias;
    }
}

TEST_F(CameraPresetsTest, SavingRecordsTheCameraAndAPerspectivePresetTurnsAnOrthographicCameraBack) {
    engine::Node* node = nullptr;
    engine::CameraView& camera = Camera(node);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4);
    node->SetPosition({1, 2, -8});
    // The recorder is put on the camera's own node, and the expectations below show that it
    // records this camera's projection, size and position.
    auto& recorder = node->AddScript<StaticCameraPresets>();
    recorder.aliasEditor = "Garage";
    int saved = 0;
    auto heard = recorder.OnPresetSaved.Connect([&] { ++saved; });
    recorder.Save();
    // Save appends, so the new preset is the last one. The reference is taken only afterwards,
    // because a vector that grows may move its elements.
    const CameraPreset& recorded = StaticCameraPresetsStorage::Instance().CameraPresets().back();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(recorded.alias, "Garage 1");  // the content holds a "Garage" already
    EXPECT_TRUE(recorded.isOrthographic);
    // cameraSize has two meanings: the orthographic size when isOrthographic is set, as here, and
    // otherwise the field of view, as with the 72 below.
    EXPECT_FLOAT_EQ(recorded.cameraSize, 4);
    EXPECT_EQ(recorded.position, (engine::Vec3{1, 2, -8}));

    StaticCameraPresetsStorage::Instance().CameraPresets()[1].ApplyTo(camera);
    EXPECT_FALSE(camera.orthographic());
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 72);
    EXPECT_EQ(node->position(), (engine::Vec3{0, -6, -44}));
}

TEST_F(CameraPresetsTest, TheToolShowsItsControlsOnceASearchFindsACameraAndSizesAndMovesTheChosenOne) {
    UICameraUtilsWidget& tool = Tool();
    EXPECT_TRUE(RowShown(tool.enumerateCamerasButton));
    EXPECT_FALSE(RowShown(tool.cameraDropdown));
    EXPECT_FALSE(RowShown(tool.presetsDropdown));
    EXPECT_FALSE(RowShown(tool.cameraSizeSlider));
    EXPECT_FALSE(RowShown(tool.cameraDistanceLabel));
    // A search that finds nothing must leave the tool as it was, with the camera controls still
    // hidden.
    tool.OnEnumerateCamerasClick();  // none in the scene yet
    EXPECT_FALSE(RowShown(tool.cameraDropdown));
    EXPECT_FALSE(RowShown(tool.cameraSizeSlider));

    engine::Node* eye = nullptr;
    engine::Node* side = nullptr;
    // One camera of each projection, with different sizes, so the slider's value tells which
    // camera and which of the two measures it shows.
    Camera(eye, "Eye").SetFieldOfView(50);
    engine::CameraView& flat = Camera(side, "Side");
    flat.SetOrthographic(true);
    flat.SetOrthographicSize(6);
    eye->SetPosition({1, 2, -20});
    Tap("Find/Button");
    EXPECT_EQ(Entries(*tool.cameraDropdown), (std::vector<std::string>{"Eye", "Side"}));
    EXPECT_TRUE(RowShown(tool.cameraDropdown));
    EXPECT_TRUE(RowShown(tool.presetsDropdown));  // the content holds presets
    EXPECT_EQ(tool.selectedCamera(), 0);
    EXPECT_FLOAT_EQ(tool.cameraSizeSlider->value(), 50);
    EXPECT_EQ(tool.cameraSizeLabel->text(), "50.0");
    EXPECT_EQ(tool.cameraDistanceLabel->text(), "0");

    // The slider gives an offset from the place the camera had when chosen, not a step from its
    // present one: -20 + 2.5 = -17.5, and then -20 - 1 = -21, not -18.5.
    tool.cameraDistanceSlider->SetValue(2.5f);  // the camera looks along +z
    EXPECT_EQ(eye->position(), (engine::Vec3{1, 2, -17.5f}));
    EXPECT_EQ(tool.cameraDistanceLabel->text(), "2.5");
    tool.cameraDistanceSlider->SetValue(-1);
    EXPECT_EQ(eye->position(), (engine::Vec3{1, 2, -21}));  // still measured from where it was chosen
    // Choosing the camera again takes -21 as the new starting place, so an offset of 1 leads to
    // -20.
    tool.OnCameraChanged(0);  // chosen again: the slider starts at 0 from where it stands now
    EXPECT_FLOAT_EQ(tool.cameraDistanceSlider->value(), 0);
    tool.cameraDistanceSlider->SetValue(1);
    EXPECT_EQ(eye->position(), (engine::Vec3{1, 2, -20}));

    tool.cameraDropdown->SetValue(1);
    EXPECT_FLOAT_EQ(tool.cameraSizeSlider->value(), 6);
    // For an orthographic camera the slider drives the orthographic size alone; the field of view,
    // which this test never sets on it, has to stay at 60.
    tool.cameraSizeSlider->SetValue(9);
    EXPECT_FLOAT_EQ(flat.orthographicSize(), 9);
    EXPECT_FLOAT_EQ(flat.fieldOfView(), 60);
    EXPECT_EQ(tool.cameraSizeLabel->text(), "9.0");
}

TEST_F(CameraPresetsTest, PresetsAreListedByAliasOrPlaceAndApplyTheirProjectionPlaceAndTurn) {
    // The first preset has no alias, so it is listed by its place counted from one, "Preset #1".
    Stored() = {{.position = {0, 5, -30}, .rotation = {10, 0, 0}, .isOrthographic = false, .cameraSize = 35},
                {.position = {2, 0, -10}, .isOrthographic = true, .cameraSize = 4, .alias = "Wide"}};
    engine::Node* side = nullptr;
    engine::CameraView& camera = Camera(side, "Side");
    // Starts orthographic so that applying the perspective preset is a visible change.
    camera.SetOrthographic(true);
    UICameraUtilsWidget& tool = Tool();
    EXPECT_EQ(Entries(*tool.presetsDropdown), (std::vector<std::string>{"Preset #1", "Wide"}));

    tool.OnEnumerateCamerasClick();
    tool.OnApplyPreset();  // nothing picked yet: the first listed one
    EXPECT_FALSE(camera.orthographic());
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 35);
    EXPECT_EQ(side->position(), (engine::Vec3{0, 5, -30}));
    EXPECT_NEAR(camera.camera().forward().y, -std::sin(glm::radians(10.0f)), 1e-5f);  // tipped down by 10°
    // Applying a preset also refreshes the slider, so it shows the camera's new field of view.
    EXPECT_FLOAT_EQ(tool.cameraSizeSlider->value(), 35);

    tool.presetsDropdown->SetValue(1);
    Tap("Preset/Apply");
    EXPECT_TRUE(camera.orthographic());
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 4);
    EXPECT_EQ(side->position(), (engine::Vec3{2, 0, -10}));

    // The frame after Destroy lets the node go before the preset is applied. No expectation
    // follows: the call only has to return without touching the lost camera.
    side->Destroy();  // a camera gone since the search is left alone
    Frames(1);
    tool.OnApplyPreset();
}

TEST_F(CameraPresetsTest, APresetSavedOnAFoundCameraShowsInTheListAndBringsThePresetControls) {
    // Without stored presets the preset row stays hidden even after a camera is found, which lets
    // the later Save be seen to bring it up.
    Stored().clear();
    engine::Node* eye = nullptr;
    Camera(eye, "Eye");
    auto& recorder = eye->AddScript<StaticCameraPresets>();
    UICameraUtilsWidget& tool = Tool();
    tool.OnEnumerateCamerasClick();
    tool.OnEnumerateCamerasClick();  // a second search subscribes once
    EXPECT_TRUE(RowShown(tool.cameraSizeSlider));
    EXPECT_FALSE(RowShown(tool.presetsDropdown));
    EXPECT_FALSE(RowShown(tool.applyPresetButton));

    recorder.aliasEditor = "Close";
    // Saving alone refreshes the open tool; no further search is made.
    recorder.Save();
    EXPECT_EQ(Entries(*tool.presetsDropdown), (std::vector<std::string>{"Close"}));
    EXPECT_TRUE(RowShown(tool.presetsDropdown));
    EXPECT_TRUE(RowShown(tool.applyPresetButton));
}

// The menu of the game shows the same tool through its own view.
TEST_F(CameraPresetsTest, TheMenusCameraToolStartsTheSameControls) {
    auto model = std::make_shared<CameraPresetsModel>();
    Menu().AddWidget(model, 0);
    Show(0);
    auto* view = dynamic_cast<CameraUtilitiesView*>(model->widgetInstance.get());
    // Stops the test if the model built another kind of view, since the lines below go through
    // this pointer.
    ASSERT_NE(view, nullptr);
    engine::Node* eye = nullptr;
    Camera(eye, "Eye");
    Tap("Find/Button");
    EXPECT_EQ(Entries(*view->utilities->cameraDropdown), (std::vector<std::string>{"Eye"}));
    EXPECT_TRUE(RowShown(view->utilities->cameraSizeSlider));
}

}  // namespace
}  // namespace modules::devmenu::legacy
