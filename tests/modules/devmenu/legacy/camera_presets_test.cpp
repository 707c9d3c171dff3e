// Camera presets over the game's content: aliases made unique in one pass over the stored presets, a preset recorded
// from a camera, and a preset applied to a camera of the other projection.
#include "modules/devmenu/legacy/camera_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera_view.h"
#include "modules/devmenu/legacy/register_types.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu::legacy {
namespace {

class CameraPresetsTest : public DevMenuTest {
protected:
    CameraPresetsTest() { RegisterLegacyDevMenuTypes(engine::Types(), ui); }

    engine::CameraView& Camera(engine::Node*& node) {
        node = &world.CreateNode("Camera");
        return node->AddScript<engine::CameraView>(graphics);
    }
};

TEST_F(CameraPresetsTest, TheContentsPresetsAreStored) {
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[2].alias, "Side, flat");
    EXPECT_TRUE(presets[2].isOrthographic);
}

TEST_F(CameraPresetsTest, AnAliasIsMadeUniqueInOnePassOverTheStoredOnes) {
    struct Case {
        std::vector<std::string> stored;
        std::string alias;
        std::string made;
    };
    const Case cases[] = {{{"Top", "Top 1"}, "Top", "Top 2"},
                          {{"Top 1", "Top"}, "Top", "Top 1"},  // the pass does not go back
                          {{"Top 9"}, "Top 9", "Top 9 10"},
                          {{"Top"}, "", ""},
                          {{"Top"}, "Side", "Side"}};
    for (const Case& c : cases) {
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
    auto& recorder = node->AddScript<StaticCameraPresets>();
    recorder.aliasEditor = "Race";
    int saved = 0;
    auto heard = recorder.OnPresetSaved.Connect([&] { ++saved; });
    recorder.Save();
    const CameraPreset& recorded = StaticCameraPresetsStorage::Instance().CameraPresets().back();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(recorded.alias, "Race 1");  // the content holds a "Race" already
    EXPECT_TRUE(recorded.isOrthographic);
    EXPECT_FLOAT_EQ(recorded.cameraSize, 4);
    EXPECT_EQ(recorded.position, (engine::Vec3{1, 2, -8}));

    StaticCameraPresetsStorage::Instance().CameraPresets()[1].ApplyTo(camera);
    EXPECT_FALSE(camera.orthographic());
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 50);
    EXPECT_EQ(node->position(), (engine::Vec3{0, 3, -16}));
}

}  // namespace
}  // namespace modules::devmenu::legacy
