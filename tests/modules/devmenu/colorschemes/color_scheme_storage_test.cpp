// The older colour schemes: each kind's colour accessor, a scheme that colours its own target or every active marker
// of its id and puts back what it found, the stored schemes of the content, and the gradient strip.
#include "modules/devmenu/colorschemes/color_scheme_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modules/framework/ioc/services.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu::legacy {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The count is read before the vector is moved from; the move then replaces whatever colours the
// constructor made.
ColorSchemePreset Preset(std::vector<engine::Color> colors) {
    ColorSchemePreset preset(int(colors.size()));
    preset.Colors = std::move(colors);
    return preset;
}

class ColorSchemeStorageTest : public DevMenuTest {
protected:
    // Runs before the base fixture's destructor, so the services are reset while the base's
    // members still exist.
    ~ColorSchemeStorageTest() override { general::Services::Reset(); }

    // The RectTransform is added first, so the component finds it on its node from the beginning.
    template <class Kind>
    Kind& Add(const std::string& name) {
        engine::Node& node = world.CreateNode(name);
        node.AddScript<engine::ui::RectTransform>(ui);
        return node.AddScript<Kind>(ui);
    }
    engine::LineRenderer& Line() { return world.CreateNode("Line").AddScript<engine::LineRenderer>(graphics); }
    // The marker sits on the component's own node, so deactivating that node also makes the marker
    // inactive.
    ColorSchemeTargetMarker& Mark(engine::Script& component, int id) {
        auto& marker = component.node().AddScript<ColorSchemeTargetMarker>();
        marker.Target(&component);
        marker.Id(id);
        return marker;
    }
};

TEST_F(ColorSchemeStorageTest, EachBuiltInAccessorColoursOnlyItsOwnKind) {
    auto& image = Add<engine::ui::Image>("Image");
    auto& text = Add<engine::ui::Text>("Text");
    engine::LineRenderer& line = Line();
    const UiImageColorAccess images;
    const RichTextColorAccess texts;
    const LineRendererColorAccess lines;

    images.SetColor({nullptr, &image}, std::vector{kRed});
    images.SetColor({nullptr, &text}, std::vector{kBlue});  // not an image: left alone
    EXPECT_EQ(image.color(), kRed);
    EXPECT_EQ(images.GetColor({nullptr, &text}), std::nullopt);
    // An empty list turns an image transparent black, whereas a line given too few colours keeps
    // its old end colour.
    images.SetColor({nullptr, &image}, std::vector<engine::Color>{});
    EXPECT_EQ(image.color(), (engine::Color{0, 0, 0, 0}));
    // A text has a single colour, so it takes the first of the list and ignores the red.
    texts.SetColor({nullptr, &text}, std::vector{kGreen, kRed});
    EXPECT_EQ(texts.GetColor({nullptr, &text}), std::vector{kGreen});
    EXPECT_FALSE(texts.IsGradientApplicable());
    EXPECT_EQ(texts.GetGradient({nullptr, &text}), std::nullopt);

    EXPECT_EQ(lines.GetColorFieldNameByIndex(0), "StartColor");
    EXPECT_EQ(lines.GetColorFieldNameByIndex(1), "EndColor");
    // Any index past the start answers with the end's name, so 5 is not an error.
    EXPECT_EQ(lines.GetColorFieldNameByIndex(5), "EndColor");
    line.SetColors(kWhite, kWhite);
    lines.SetColor({nullptr, &line}, std::vector{kRed});  // one colour: the start only
    EXPECT_EQ(lines.GetColor({nullptr, &line}), (std::vector{kRed, kWhite}));
    engine::ColorGradient gradient;
    // A line takes only the gradient's two ends, so the white key at the middle is lost.
    gradient.keys = {{0, kBlue}, {0.5f, kWhite}, {1, kGreen}};
    lines.SetGradient({nullptr, &line}, gradient);
    EXPECT_EQ(line.startColor(), kBlue);
    EXPECT_EQ(line.endColor(), kGreen);
    EXPECT_EQ(lines.GetColor({nullptr, &image}), std::nullopt);
}

TEST_F(ColorSchemeStorageTest, ASchemeOfNoKindWithAMaterialTargetColoursItThroughItsAdapter) {
    ColorScheme scheme("Tint", 4);
    scheme.target = "SchemeTestTint";
    auto adapter = std::make_shared<MaterialSchemeAdapter>();
    adapter->shaderProperties = {"tint", "outlineColor"};
    scheme.schemeAdapter = adapter;
    // The scheme was given no kind; its material adapter alone makes it a material scheme, and the
    // adapter itself serves as the colour accessor.
    EXPECT_EQ(scheme.SchemeType(), SchemeType::Material);
    EXPECT_TRUE(scheme.IsNeedDrawSchemeAdapter());
    EXPECT_FALSE(scheme.IsNeedDrawGradient());
    EXPECT_EQ(scheme.ColorAccess(), adapter.get());
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(1), "outlineColor");
    // Past its properties the adapter gives an empty name, unlike the line accessor, which repeats
    // its last.
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(2), "");

    // Colours pair with the adapter's properties by index: red goes to "tint", blue to
    // "outlineColor", and green has no property and is dropped.
    scheme.Apply(Preset({kRed, kBlue, kGreen}));  // three colours, two parameters
    const auto material = graphics.materials().Find("SchemeTestTint");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color("tint"), kRed);
    EXPECT_EQ(material->color("outlineColor"), kBlue);
    EXPECT_EQ(material->color("gradientTop"), std::nullopt);

    ColorScheme none("Nothing", 5);  // no kind, no target: nothing to colour with
    EXPECT_EQ(none.ColorAccess(), nullptr);
    // With no accessor, applying must simply return; the check is that this call does not crash.
    none.Apply(Preset({kRed}));
}

TEST_F(ColorSchemeStorageTest, AMarkedSchemeColoursEveryActiveMarkerOfItsIdAndPutsBackWhatItFound) {
    auto& first = Add<engine::ui::Image>("First");
    auto& second = Add<engine::ui::Image>("Second");
    auto& other = Add<engine::ui::Image>("Other");
    auto& hidden = Add<engine::ui::Image>("Hidden");
    for (auto* image : {&first, &second, &other, &hidden}) image->SetColor(kWhite);
    // One marker starts with a different colour, to show below that reverting does not remember a
    // colour for each marker.
    second.SetColor(kGreen);
    Mark(first, 7);
    Mark(second, 7);
    Mark(other, 8);
    Mark(hidden, 7);
    // The marker has the right id, but its node is inactive, so the scheme must pass over it.
    hidden.node().SetActive(false);
    ColorScheme scheme("Panels", 0);
    scheme.schemeType = SchemeType::UiImage;
    scheme.targetId = 7;

    scheme.RevertChanges();  // nothing was found yet
    EXPECT_EQ(first.color(), kWhite);
    scheme.Apply(Preset({kRed}));
    EXPECT_EQ(first.color(), kRed);
    EXPECT_EQ(second.color(), kRed);
    EXPECT_EQ(other.color(), kWhite);
    EXPECT_EQ(hidden.color(), kWhite);
    // The second colouring must not replace the remembered colours, or reverting would bring back
    // red instead of white.
    scheme.Apply(Preset({kBlue}));
    scheme.RevertChanges();  // the colours of the first marker before the first colouring
    EXPECT_EQ(first.color(), kWhite);
    // This image was green, yet it turns white: one preset is remembered, read from the first
    // marker, and it is put back on all the active ones.
    EXPECT_EQ(second.color(), kWhite);
    ASSERT_TRUE(scheme.originalPreset());
    EXPECT_EQ(scheme.originalPreset()->Colors, std::vector{kWhite});
}

TEST_F(ColorSchemeStorageTest, TheContentsSchemesAreStoredAndNoneWithoutTheAsset) {
    EXPECT_TRUE(ColorSchemeStorage::DoesInstanceExist());
    ColorSchemeStorage& storage = ColorSchemeStorage::Instance();
    ASSERT_EQ(storage.Schemes().size(), 4u);
    EXPECT_EQ(storage.GetMaxSchemeId(), 3);
    EXPECT_EQ(storage.Schemes()[2].SchemeName(), "Rope");
    EXPECT_EQ(storage.Schemes()[2].Presets()[1].Gradient.keys.size(), 3u);
    EXPECT_EQ(storage.Schemes()[3].SchemeType(), SchemeType::Material);

    // From here the current resources are an empty folder. The storage follows whatever is
    // current, so it now answers with no schemes instead of the four above.
    testsupport::TemporaryFolder empty;
    engine::Resources none{empty.path()};
    engine::Resources::SetCurrent(&none);
    EXPECT_FALSE(ColorSchemeStorage::DoesInstanceExist());
    EXPECT_TRUE(ColorSchemeStorage::Instance().Schemes().empty());
    // With no schemes the highest id is -1, which cannot be mistaken for a scheme with id 0.
    EXPECT_EQ(ColorSchemeStorage::Instance().GetMaxSchemeId(), -1);
    // The local resources are destroyed at the end of this test, so the current pointer must
    // return to the fixture's before that.
    engine::Resources::SetCurrent(&resources);
}

TEST(ShaderUtilsTest, TheGradientStripSamplesEachColumnFromTheLeftAndNeverReachesTheRightEnd) {
    engine::ColorGradient gradient;
    gradient.keys = {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}};
    // Column x samples the gradient at x / 256, so column 0 is black and column 255 gets 255 * 255
    // / 256, about 254.004, stored as 254.
    const engine::PixelImage strip = ShaderUtils::GenerateTextureFromGradient(gradient, 256, 8);
    ASSERT_EQ(strip.width, 256);
    ASSERT_EQ(strip.height, 8);
    // The first and last rows are checked alike, since the colour changes only across the width. A
    // pixel takes four bytes, so 255 * 4 is the last column's red and 3 further is its alpha.
    for (int y : {0, 7}) {
        EXPECT_EQ(strip.Row(y)[0], 0);
        EXPECT_EQ(strip.Row(y)[255 * 4], 254);  // 255/256 of white
        EXPECT_EQ(strip.Row(y)[255 * 4 + 3], 255);
    }
}

}  // namespace
}  // namespace modules::devmenu::legacy
