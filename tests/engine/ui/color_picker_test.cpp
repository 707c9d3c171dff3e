#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/color_picker.h"

namespace engine::ui {
namespace {

using ColorPickerTest = UiTest;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
}

// 400 × 300 in the middle of the canvas: the square spans x 760..1088, the hue strip x 1100..1160, y 390..690.
TEST_F(ColorPickerTest, TouchesPickHueSaturationAndValueAndOnlyRealChangesAreHeard) {
    RectTransform& rect = Box(root, "Picker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& picker = rect.node().AddScript<ColorPicker>(ui);
    std::vector<Color> heard;
    Connection c = picker.colorChanged().Connect([&](Color color) { heard.push_back(color); });
    picker.SetCurrentColor({1, 0, 0, 1});
    picker.SetCurrentColor({1, 0, 0, 1});
    picker.SetAlpha(0.5f);
    picker.SetAlpha(0.5f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(Near(heard[1], {1, 0, 0, 0.5f}));
    Frames(1);

    Tap({1130, 490});  // a third of the way up the strip: green
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_TRUE(Near(picker.currentColor(), {0, 1, 0, 0.5f}));
    input.InjectDrag(Pixel({1087, 689}), Pixel({924, 540}), 6);  // from the top-right of the square to its middle
    Frames(8);
    const Vec3 hsv = picker.hsv();
    EXPECT_NEAR(hsv.x, 1.0f / 3, 0.01f);
    EXPECT_NEAR(hsv.y, 0.5f, 0.01f);
    EXPECT_NEAR(hsv.z, 0.5f, 0.01f);
    EXPECT_TRUE(Near(heard.back(), ColorFromHsv(1.0f / 3, 0.5f, 0.5f, 0.5f)));
}

TEST(ColorConversionTest, HsvRoundTrips) {
    for (const Color color :
         {Color{1, 0, 0, 1}, Color{0.2f, 0.6f, 0.9f, 1}, Color{0.5f, 0.5f, 0.5f, 1}, Color{0.9f, 0.1f, 0.7f, 1}}) {
        const Vec3 hsv = HsvFromColor(color);
        EXPECT_TRUE(Near(ColorFromHsv(hsv.x, hsv.y, hsv.z), color));
    }
}

}  // namespace
}  // namespace engine::ui
