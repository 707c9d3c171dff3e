/*
 * Checks colour schemes from loaded JSON to the colours that end up on renderers and materials. A
 * typical test calls Load to write and read the content, Listening to put a renderer with a
 * listener into the world, then edits the scheme and reads back colours and the two report
 * counters. Load must come before Listening, since a listener looks for its scheme in the current
 * resources. Two tests need less: one builds a preset by hand first, and one authors a whole
 * scheme in code without loading content.
 */
#include "modules/devmenu/colorschemes/color_scheme_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/base/thread_pool.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/raster_cache.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/devmenu/colorschemes/color_scheme_listener.h"
#include "modules/devmenu/colorschemes/register_types.h"
#include "modules/framework/ioc/services.h"
#include "tests/support/temporary_folder.h"

namespace modules::devmenu {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

// A scheme of a sprite target "wall", a line target "rope" and a material set "panels" whose two materials list two
// and three colour parameters, with a day and a night preset.
constexpr const char* kManager = R"({
    "$type": "ColorSchemes.ColorSchemeManager",
    "colorSchemes": [{
        "displayName": "Garage", "id": "garage",
        "targets": [
            {"displayName": "Wall", "id": "wall", "type": "SpriteRenderer"},
            {"displayName": "Rope", "id": "rope", "type": "LineRenderer"},
            {"displayName": "Panels", "id": "panels", "type": "MaterialSet",
             "materialSet": {"adapters": [{"material": "PanelA", "shaderParams": ["tint", "outlineColor"]},
                                          {"material": "PanelB", "shaderParams": ["tint", "", "gradientTop"]}],
                             "displayParams": ["", "Outline", ""]}}
        ],
        "presets": [
            {"displayName": "Day", "id": "day",
             "colorKeys": ["wall.0", "rope.0", "rope.1", "panels.0", "panels.1", "panels.2"],
             "colorVals": ["#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff"]},
            {"displayName": "Night", "id": "night",
             "colorKeys": ["wall.0", "rope.0", "rope.1", "panels.0", "panels.1", "panels.2", "extra"],
             "colorVals": ["#0000ff", "#0000ff", "#00ff00", "#0000ff", "#0000ff", "#0000ff"]}
        ]
    }]
})";

// The colour schemes over a content folder of their own, with a world to hold listeners.
class ColorSchemeManagerTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the raster cache and the resources
    // take this folder's path, and the graphics take the renderer and the cache, so each must come
    // after what it refers to.
    testsupport::TemporaryFolder content;
    engine::Renderer renderer{64, 64};
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, content.path()};
    engine::Graphics graphics{renderer, rasters};
    engine::World world;
    engine::VirtualClock clock;
    engine::FrameLoop loop{world, clock};
    // Empty until Load, because the manager file has to be in the folder before the resources are
    // built over it.
    std::optional<engine::Resources> resources;
    int colorReports = 0;
    int presetReports = 0;
    // The event belongs to the class and not to one scheme, so the counter sees a colour change of
    // any scheme. The handlers capture this fixture and therefore come after the counters they
    // raise.
    engine::Connection colorHeard = ColorSchemeManager::OnColorChanged().Connect(
        [this](const ColorScheme&, const std::string&) { ++colorReports; });
    engine::Connection presetHeard =
        ColorSchemeManager::OnPresetChanged().Connect([this](const ColorScheme&) { ++presetReports; });

    ColorSchemeManagerTest() {
        engine::RegisterResourceTypes(engine::Types());
        engine::RegisterRenderTypes(engine::Types(), graphics);
        RegisterColorSchemeTypes(engine::Types(), graphics);
    }
    // The body runs before any member is destroyed, so the nodes go while the graphics they were
    // built with still exist, and the current-resources pointer is cleared before the resources it
    // points to are gone.
    ~ColorSchemeManagerTest() override {
        world.Clear();
        engine::Resources::SetCurrent(nullptr);
        general::Services::Reset();
    }

    // Content with this manager asset, or with none.
    ColorScheme* Load(const char* manager = kManager) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the resources are built. A null manager writes no file.
        if (manager) std::ofstream(content.path() / "ColorSchemeManager.json") << manager;
        resources.emplace(content.path());
        engine::Resources::SetCurrent(&*resources);
        return ColorSchemeManager::GetScheme("garage");
    }

    // A started object with a renderer and a listener of one target of the garage's scheme.
    template <class Renderer>
    Renderer& Listening(const std::string& targetId) {
        engine::Node& node = world.CreateNode(targetId);
        auto& renderer = node.AddScript<Renderer>(graphics);
        auto& listener = node.AddScript<ColorSchemeListener>();
        // Both ids are set before the frame is stepped, because that step starts the listener and
        // it needs them to find its target.
        listener.colorSchemeId = "garage";
        listener.schemeTargetId = targetId;
        loop.StepFrame();
        return renderer;
    }

    engine::Color MaterialColor(const char* material, const char* param) {
        // A parameter that was never set reads as transparent black, which equals none of the
        // colours the tests expect, so a missing write fails the comparison.
        return graphics.materials().Get(material)->color(param).value_or(engine::Color{0, 0, 0, 0});
    }
};

TEST_F(ColorSchemeManagerTest, AColourIdIsTheTargetIdAndTheParameterIndexAndMaterialSetsNameTheirParameters) {
    const ColorScheme& scheme = *Load();
    const Target& wall = *scheme.GetTarget("wall");
    const Target& rope = *scheme.GetTarget("rope");
    // The display names in the content are empty, "Outline" and empty. Index 0 falls back to
    // PanelA's "tint", index 1 keeps "Outline" in place of "outlineColor", and index 2 falls back
    // to PanelB's "gradientTop", as PanelA lists only two.
    const Target& panels = *scheme.GetTarget("panels");
    EXPECT_EQ(wall.GetColorId("color"), "wall.0");
    EXPECT_EQ(rope.GetColorId("startColor"), "rope.0");
    EXPECT_EQ(rope.GetColorId("endColor"), "rope.1");
    // A name or index the target lacks gives no id instead of a wrong one.
    EXPECT_EQ(rope.GetColorId("color"), std::nullopt);
    EXPECT_EQ(rope.GetColorId(-1), std::nullopt);
    EXPECT_EQ(Target::ColorIdToTargetId("rope.1"), "rope");
    // Without a dot the whole text is taken as the target id.
    EXPECT_EQ(Target::ColorIdToTargetId("rope"), "rope");
    // An empty display name takes the first adapter's name at its index; an index no adapter names stays empty.
    EXPECT_EQ(panels.ShaderParams(), (std::vector<std::string>{"tint", "Outline", "gradientTop"}));
    EXPECT_EQ(panels.materialSet.Materials(), (std::vector<std::string>{"PanelA", "PanelB"}));
    EXPECT_EQ(scheme.GetTarget("door"), nullptr);
}

TEST_F(ColorSchemeManagerTest, StoredColoursPairUpToTheShorterListAndARepeatedKeyKeepsItsLast) {
    ColorSchemePreset preset;
    // Four keys meet three colours, so c.0 gets none. a.0 is first red, then blue from its second
    // entry, which leaves two colours: a.0 blue and b.0 green.
    preset.colorKeys = {"a.0", "b.0", "a.0", "c.0"};
    preset.colorVals = {kRed, kGreen, kBlue};
    preset.RestoreColors();
    ASSERT_EQ(preset.colors.size(), 2u);
    EXPECT_EQ(preset.GetColor("a.0"), kBlue);
    EXPECT_EQ(preset.GetColor("b.0"), kGreen);
    EXPECT_THROW(preset.GetColor("c.0"), std::out_of_range);
    // Storing rewrites both lists from the restored colours, so the repeated a.0 and the unpaired
    // c.0 disappear from the keys.
    preset.StoreColors();
    EXPECT_EQ(preset.colorKeys, (std::vector<std::string>{"a.0", "b.0"}));
    // The night preset of the content lists one key more than colours.
    EXPECT_EQ(Load()->presets[1].colors.size(), 6u);
}

TEST_F(ColorSchemeManagerTest, AnEditOfTheActivePresetRecoloursItsListenersAndMaterialsAndAnEqualColourNothing) {
    ColorScheme& scheme = *Load();
    auto& wall = Listening<engine::SpriteRenderer>("wall");
    auto& rope = Listening<engine::LineRenderer>("rope");
    auto& otherSprite = Listening<engine::SpriteRenderer>("rope");  // a line's target on a sprite: nothing to colour
    // Green is set after the listener has started, so any later recolouring of this sprite would
    // show.
    otherSprite.SetColor(kGreen);

    scheme.SetColor(scheme.presets[0], "wall.0", kRed);
    EXPECT_EQ(wall.color(), kRed);
    EXPECT_EQ(colorReports, 1);
    // Green differs from the stored red by only a millionth. The comparison has a tolerance, so
    // this counts as no change and nothing is reported.
    scheme.SetColor(scheme.presets[0], "wall.0", engine::Color{1, 1e-6f, 0, 1});
    EXPECT_EQ(colorReports, 1);

    // Addresses the colour by target and index: index 1 of a line is its end colour, the same as
    // the id "rope.1".
    scheme.SetColor(scheme.presets[0], *scheme.GetTarget("rope"), 1, kBlue);
    EXPECT_EQ(rope.endColor(), kBlue);
    EXPECT_EQ(otherSprite.color(), kGreen);
    scheme.SetColor(scheme.presets[0], *scheme.GetTarget("rope"), 2, kRed);  // past its two parameters
    // The two reports are the red wall and the blue rope end; the index past the end added none.
    EXPECT_EQ(colorReports, 2);

    // Parameter 2 is one only the second material lists.
    scheme.SetColor(scheme.presets[0], *scheme.GetTarget("panels"), 2, kGreen);
    EXPECT_EQ(MaterialColor("PanelB", "gradientTop"), kGreen);
    EXPECT_FALSE(graphics.materials().Get("PanelA")->Has("gradientTop"));
    // Index 1 is "outlineColor" in PanelA but an empty name in PanelB, and an empty name is
    // skipped. The write uses the shader's parameter name, not the display name "Outline".
    scheme.SetColor(scheme.presets[0], "panels.1", kRed);
    EXPECT_EQ(MaterialColor("PanelA", "outlineColor"), kRed);
    EXPECT_FALSE(graphics.materials().Get("PanelB")->Has("outlineColor"));
}

TEST_F(ColorSchemeManagerTest, AnEditOfAnotherPresetWaitsUntilThatPresetBecomesActive) {
    ColorScheme& scheme = *Load();
    auto& wall = Listening<engine::SpriteRenderer>("wall");
    // The content names no active preset, so preset 0 is active. This edit is kept in preset 1,
    // with no report and no recolouring.
    scheme.SetColor(scheme.presets[1], "wall.0", kRed);
    EXPECT_EQ(colorReports, 0);
    EXPECT_EQ(wall.color(), (engine::Color{1, 1, 1, 1}));

    scheme.SetActivePreset(1);
    EXPECT_EQ(presetReports, 1);
    // Red is the earlier edit, which replaced the blue that the night preset was loaded with. The
    // tint checked next still has the blue from the content.
    EXPECT_EQ(wall.color(), kRed);
    EXPECT_EQ(MaterialColor("PanelA", "tint"), kBlue);
    // There are two presets, so 2 is out of range; the refused call leaves the active index at 1.
    EXPECT_THROW(scheme.SetActivePreset(2), std::out_of_range);
    EXPECT_EQ(scheme.activePreset, 1);
}

TEST_F(ColorSchemeManagerTest, AuthoringKeepsEveryPresetHoldingOneWhiteColourPerParameter) {
    engine::Random random(7);
    ColorScheme scheme("Look", random);
    EXPECT_EQ(scheme.id.size(), 36u);
    // This preset exists before any target, so it starts without colours and adding the line
    // target must fill in its two.
    scheme.AddPreset(random);
    Target rope("Rope", TargetTypes::LineRenderer, random);
    scheme.AddTarget(rope);
    // A target already in the scheme is refused, so its colour ids cannot occur twice.
    EXPECT_THROW(scheme.AddTarget(rope), std::invalid_argument);
    const ColorSchemePreset& second = scheme.AddPreset(random);
    EXPECT_EQ(second.colors.size(), 2u);
    EXPECT_EQ(second.GetColor(*rope.GetColorId(1)), (engine::Color{1, 1, 1, 1}));

    Target panels("Panels", TargetTypes::MaterialSet, random);
    panels.materialSet.adapters = {{"A", {"tint", "grey"}}, {"B", {"tint", "grey", "outlineColor"}}};
    scheme.AddTarget(panels);
    // The scheme holds its own copy, so later changes must go through this reference and not
    // through the local panels.
    Target& held = scheme.targets.back();
    // Brings the presets in line with the adapters: the longest adapter lists three parameters,
    // and with the rope's two each preset holds five colours.
    held.materialSet.RecalculateDisplayParams(scheme, held);
    EXPECT_EQ(held.materialSet.displayParams.size(), 3u);
    EXPECT_EQ(scheme.presets[0].colors.size(), 5u);
    held.materialSet.adapters.pop_back();
    // With the second adapter gone, two parameters remain, so the colour of index 2 is dropped
    // from the presets: two and the rope's two make four.
    held.materialSet.RecalculateDisplayParams(scheme, held);
    EXPECT_EQ(scheme.presets[1].colors.size(), 4u);
    EXPECT_EQ(scheme.presets[1].FindColor(*held.GetColorId(2)), nullptr);

    scheme.RemoveTarget(rope);
    EXPECT_EQ(scheme.presets[0].colors.size(), 2u);
    scheme.activePreset = 1;
    // Removing the active last preset must move the active index back to one that exists, here 0.
    scheme.RemovePreset(1);
    EXPECT_EQ(scheme.activePreset, 0);
    EXPECT_THROW(scheme.RemovePreset(1), std::out_of_range);
    EXPECT_EQ(scheme.presets.size(), 1u);
}

TEST_F(ColorSchemeManagerTest, WithoutAManagerNothingIsFoundAndListenersKeepTheirColours) {
    EXPECT_EQ(Load(nullptr), nullptr);
    EXPECT_EQ(ColorSchemeManager::Instance(), nullptr);
    auto& wall = Listening<engine::SpriteRenderer>("wall");
    EXPECT_EQ(wall.color(), (engine::Color{1, 1, 1, 1}));
    // Both counters only go up, so a sum of zero means that neither event was heard.
    EXPECT_EQ(colorReports + presetReports, 0);
}

}  // namespace
}  // namespace modules::devmenu
