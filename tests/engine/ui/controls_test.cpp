/*
 * Builds texts, images and sliders in code, draws them and samples the frame at chosen canvas
 * points, or reads measured sizes where no picture is needed. Most boxes are centred on the
 * canvas, whose middle is (960, 540) with y going up, so each sample point follows from a box's
 * size. Colours are picked so that a wrong share, rim or tile shows as a different colour at the
 * sampled point.
 */
#include "tests/engine/ui/ui_fixture.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/render/material.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"

namespace engine::ui {
namespace {

class ControlsTest : public UiTest {
protected:
    // Reads the pixels after drawing and before presenting. It runs no engine frame, so a test
    // that changes a property and calls this at once also checks that drawing picks the change up
    // by itself.
    PixelImage Draw() {
        graphics.DrawFrame();
        PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        return frame;
    }
    Color At(const PixelImage& frame, Vec2 canvas) {
        const Vec2 pixel = Pixel(canvas);
        return frame.At(int(pixel.x), int(pixel.y));
    }
    // Alpha is not compared. The tolerance is narrow enough that blended pixels along an edge
    // count as neither of the two colours that meet there.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }
    Text& Label(Node& parent, std::string words, Vec2 size) {
        RectTransform& rect = Box(parent, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text& text = rect.node().AddScript<Text>(ui);
        text.SetText(std::move(words));
        return text;
    }
};

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1};

TEST_F(ControlsTest, BestFitShrinksTextUntilItFitsItsBox) {
    Text& text = Label(root, "A long line of words that cannot fit a small box at full size", {300, 80});
    text.SetFontSize(60);
    Frames(1);
    EXPECT_EQ(text.shownFontSize(), 60);  // without best fit it keeps its size and spills
    text.SetBestFit(true);
    text.SetBestFitRange(10, 60);
    // Taken before shownFontSize is asked for, since that call does the fitting; a count taken
    // later would miss glyphs made while sizes are tried.
    const int made = glyphs.glyphsMade();
    const float fitted = text.shownFontSize();
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 10);
    EXPECT_EQ(glyphs.glyphsMade(), made) << "the sizes tried are measured, not rasterised";
    Frames(1);
    const std::string words = text.text();
    // The set holds each different character once, the space included, so a letter that repeats
    // must reuse its glyph.
    EXPECT_EQ(glyphs.glyphsMade() - made, int(std::set<char>(words.begin(), words.end()).size()))
        << "the glyphs of the size shown";
    text.SetFontSize(fitted);
    const Vec2 size = text.Measure(300.0f);
    EXPECT_LE(size.x, 300.5f);
    EXPECT_LE(size.y, 80.5f);
    // One size larger would not have fitted.
    text.SetFontSize(fitted + 1);
    // Too wide or too tall both count as not fitting. With the check above, this pins the fitted
    // size as the largest, to within one unit.
    const Vec2 larger = text.Measure(300.0f);
    EXPECT_TRUE(larger.x > 300 || larger.y > 80);
}

TEST_F(ControlsTest, TextWrapsAtItsBoxAndKeepsExplicitBreaks) {
    Text& text = Label(root, "one two three four", {100, 400});
    text.SetFontSize(30);
    Frames(1);
    // With no width given, only explicit breaks start a new line, so this is the height of one
    // line. More than twice that height at width 100 means at least three lines.
    const Vec2 single = text.Measure(std::nullopt);
    const Vec2 wrapped = text.Measure(100.0f);
    EXPECT_GT(single.x, 100);
    EXPECT_LE(wrapped.x, 100);
    EXPECT_GT(wrapped.y, single.y * 2);
    EXPECT_GE(text.shownLineCount(), 3);
    text.SetText("one\ntwo");
    EXPECT_GT(text.Measure(std::nullopt).y, single.y * 1.5f);
    EXPECT_EQ(text.shownLineCount(), 2);
    // The line break counts as a character: 3 + 1 + 3.
    EXPECT_EQ(text.characterCount(), 7);
}

TEST_F(ControlsTest, OutlinedTextDrawsItsOutlineUnderItsGlyphs) {
    Text& text = Label(root, "88", {400, 200});
    text.SetFontSize(150);
    text.SetColor(kGreen);
    Frames(1);
    const PixelImage plain = Draw();
    text.SetOutline(kRed, 8);
    const PixelImage outlined = Draw();
    int red = 0, green = 0;
    // The 400 by 200 box covers x 760 to 1160 and y 440 to 640. Steps of 2 both ways look at a
    // quarter of its pixels, which is plenty for the loose limits below.
    for (int y = 440; y < 640; y += 2) {
        for (int x = 760; x < 1160; x += 2) {
            if (Near(outlined.At(x, y), kRed)) ++red;
            if (Near(outlined.At(x, y), kGreen)) ++green;
            if (Near(plain.At(x, y), kRed)) ADD_FAILURE() << "red without an outline";
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(green, 50);
    // Each character may take its own colour.
    text.SetOutline(kRed, 0);
    // Index 1 is the second 8. The two digits are centred on x 960, so blue may appear only to the
    // right of it.
    text.SetCharacterColor(1, Color{0, 0, 1, 1});
    const PixelImage coloured = Draw();
    int blueRight = 0, blueLeft = 0;
    for (int y = 440; y < 640; y += 2) {
        for (int x = 760; x < 1160; x += 2) {
            if (!Near(coloured.At(x, y), Color{0, 0, 1, 1})) continue;
            (x < 960 ? blueLeft : blueRight)++;
        }
    }
    EXPECT_EQ(blueLeft, 0);
    EXPECT_GT(blueRight, 20);
}

TEST_F(ControlsTest, FilledImagesShowTheirShareFromTheirOrigin) {
    Image& bar = Panel(root, "Bar", {0, 0}, {400, 100});
    bar.SetColor(kGreen);
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.25f);
    Frames(1);
    PixelImage frame = Draw();
    // A quarter of 400 is 100 units: the bar shows from 760 to 860, and with origin 1 from 1060 to
    // 1160.
    EXPECT_TRUE(Near(At(frame, {770, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {900, 540}), kBlack));
    bar.SetFillOrigin(1);
    frame = Draw();
    EXPECT_TRUE(Near(At(frame, {1150, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {770, 540}), kBlack));
    // Round the clock from the top, clockwise: a quarter is the upper-right quarter.
    bar.SetFillMethod(FillMethod::Radial360);
    bar.SetFillOrigin(2);
    frame = Draw();
    // The three points lie in the upper-right, upper-left and lower-right quarters round the
    // centre (960, 540). A fill running the wrong way would light the second, one starting from
    // another side the third or none.
    EXPECT_TRUE(Near(At(frame, {1100, 570}), kGreen));
    EXPECT_TRUE(Near(At(frame, {820, 570}), kBlack));
    EXPECT_TRUE(Near(At(frame, {1100, 510}), kBlack));
}

TEST_F(ControlsTest, SlicedImagesKeepTheirCornersAndNativeSizeIsTheArtsSize) {
    Image& panel = Panel(root, "Panel", {0, 0}, {10, 10});
    panel.SetSprite("panel");
    panel.SetNativeSize();
    Frames(1);
    EXPECT_EQ(panel.rectTransform()->size(), (Vec2{80, 40}));
    panel.SetType(ImageType::Sliced);
    panel.SetBorder({10, 10, 10, 10});
    panel.node().GetScript<RectTransform>()->SetSizeDelta({400, 200});
    Frames(1);
    const PixelImage frame = Draw();
    // The red rim stays 10 units wide however large the panel; the green middle stretches.
    EXPECT_TRUE(Near(At(frame, {765, 540}), kRed));
    // Tells slicing from plain stretching: scaled five times, the 10 unit rim would be 50 wide and
    // both this point, 15 from the left edge, and the one 20 below the top would be red.
    EXPECT_TRUE(Near(At(frame, {775, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {960, 635}), kRed));
    EXPECT_TRUE(Near(At(frame, {960, 620}), kGreen));
}

// The panel fixture is 80 × 40: a red rim 10 wide round a green middle.
TEST_F(ControlsTest, ABarFilledALittleKeepsItsEndWholeAndCutsAtTheShare) {
    Image& track = Panel(root, "Bar", {0, 0}, {400, 40});  // from x 760 to 1160
    track.SetColor(kBlack);
    RectTransform& fillRect = Box(track.node(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& fill = fillRect.node().AddScript<Image>(ui);
    fill.SetSprite("panel");
    fill.SetType(ImageType::Filled);
    fill.SetBorder({10, 10, 10, 10});
    auto& slider = track.node().AddScript<Slider>(ui);
    // Because the fill is a Filled image, the slider sets its fill amount and leaves its rectangle
    // alone. Value 1 of 10 shows 40 of the 400 units, from x 760 to 800.
    slider.SetFillRect(&fillRect);
    slider.SetRange(0, 10);
    slider.SetValue(1);
    Frames(1);
    EXPECT_EQ(fillRect.size().x, 400) << "the fill lies over the whole bar";
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.1f);
    PixelImage frame = Draw();
    // The left rim keeps its 10 units, top and bottom too; the share ends in the middle's colour, cut straight, where
    // a squeezed picture would show its right rim.
    EXPECT_TRUE(Near(At(frame, {765, 540}), kRed));
    EXPECT_TRUE(Near(At(frame, {775, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {790, 555}), kRed));
    // Four units before the cut at 800. A whole picture squeezed into the 40 units would have its
    // red right rim here, from 790 on.
    EXPECT_TRUE(Near(At(frame, {796, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {805, 540}), kBlack));
    // Filled from the other end, the right rim shows whole.
    slider.SetDirection(SliderDirection::RightToLeft);
    frame = Draw();
    // The share now runs from 1120 to 1160, with the right rim in its last 10 units.
    EXPECT_TRUE(Near(At(frame, {1155, 540}), kRed));
    EXPECT_TRUE(Near(At(frame, {1130, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {1115, 540}), kBlack));
}

// A filled picture laid over a bar's fill, as a card's copies show a goal reached, covers the share alone, not the bar.
TEST_F(ControlsTest, APictureLaidOverABarsFillShowsTheShareOnly) {
    Image& track = Panel(root, "Bar", {0, 0}, {400, 40});  // from x 760 to 1160
    track.SetColor(kBlack);
    RectTransform& fillRect = Box(track.node(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& fill = fillRect.node().AddScript<Image>(ui);
    fill.SetColor(kRed);
    fill.SetType(ImageType::Filled);
    // The slider is never told of this image, only of the fill that is its parent, so its share
    // has to come by way of that fill. Value 3 of 10 covers 120 units: 760 to 880, or 1040 to 1160
    // from the right.
    Image& reached =
        Box(fillRect.node(), "Reached", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node().AddScript<Image>(ui);
    reached.SetColor(kGreen);
    reached.SetType(ImageType::Filled);
    auto& slider = track.node().AddScript<Slider>(ui);
    slider.SetFillRect(&fillRect);
    slider.SetRange(0, 10);
    slider.SetValue(3);
    Frames(1);
    PixelImage frame = Draw();
    EXPECT_TRUE(Near(At(frame, {800, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {1000, 540}), kBlack));
    slider.SetDirection(SliderDirection::RightToLeft);
    frame = Draw();
    EXPECT_TRUE(Near(At(frame, {1120, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {900, 540}), kBlack));
}

TEST_F(ControlsTest, APictureOfAGreyMaterialDrawsInGrey) {
    graphics.materials().Get("Grey")->SetFloat(material_param::kGrey, 1);
    Image& panel = Panel(root, "Panel", {0, 0}, {400, 200});
    panel.SetSprite("panel");
    panel.SetColor({0, 1, 1, 1});  // a tint greys with the picture
    panel.SetMaterial("Grey");
    Frames(2);
    // The sprite's middle is green and the tint has no red. If the grey were worked out before the
    // tint, red would stay at zero while green did not, so equal channels show that the tint is
    // greyed too. The lower limit on green rules out plain black.
    const Color middle = At(Draw(), {960, 540});
    EXPECT_GT(middle.g, 0.3f);
    EXPECT_NEAR(middle.r, middle.g, 0.02f);
    EXPECT_NEAR(middle.b, middle.g, 0.02f);
}

TEST_F(ControlsTest, TiledImagesRepeatThePictureAtItsSizeFromTheirOffset) {
    Image& pattern = Panel(root, "Pattern", {0, 0}, {200, 40});  // from x 860 to 1060
    pattern.SetSprite("panel");
    pattern.SetType(ImageType::Tiled);
    Frames(1);
    PixelImage frame = Draw();
    EXPECT_TRUE(Near(At(frame, {900, 540}), kGreen)) << "the first tile's middle";
    // Tiles are 80 wide and start at 860, 940 and 1020. This point is 5 units into the second;
    // stretched over 200 units, the picture would show its column 34 here, which is green.
    EXPECT_TRUE(Near(At(frame, {945, 540}), kRed)) << "the second tile's left rim, where a stretched picture is green";
    EXPECT_TRUE(Near(At(frame, {1030, 540}), kGreen)) << "the third tile, cut by the edge, keeps its own size";
    // Half a tile along, the tiles start 40 units earlier; a whole tile back brings the first look again.
    pattern.SetTileOffset({40, 0});
    frame = Draw();
    // The tiles now start at 820 and 900, so 865 is 45 units into one, in the green, where it was
    // in the left rim before; 895 is 75 units in, on the right rim.
    EXPECT_TRUE(Near(At(frame, {865, 540}), kGreen));
    EXPECT_TRUE(Near(At(frame, {895, 540}), kRed));
    pattern.SetTileOffset({-80, 0});
    frame = Draw();
    EXPECT_TRUE(Near(At(frame, {945, 540}), kRed));
}

TEST_F(ControlsTest, APictureMadeInMemoryFillsItsBoxBlendedBetweenItsPixels) {
    auto picture = std::make_shared<PixelImage>(2, 2);  // red and green on top, blue and black below
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255};
    // The copy does not grow its target, so the constructor must already have made room for four
    // pixels of four bytes.
    std::copy(std::begin(pixels), std::end(pixels), picture->rgba.begin());
    RectTransform& rect = Box(root, "Strip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
    auto& raw = rect.node().AddScript<RawImage>(ui);  // from x 660 to 1260, y 390 to 690
    raw.SetTexture(picture);
    Frames(1);
    const PixelImage frame = Draw();
    // The corner samples lie outside the centres of the picture's pixels, which fall at x 810 and
    // 1110. The colour there must hold the edge pixel's value; a repeating picture would mix in
    // the opposite side.
    EXPECT_TRUE(Near(At(frame, {665, 685}), kRed)) << "top left";
    EXPECT_TRUE(Near(At(frame, {1255, 685}), kGreen)) << "top right";
    EXPECT_TRUE(Near(At(frame, {665, 395}), {0, 0, 1, 1})) << "bottom left";
    EXPECT_TRUE(Near(At(frame, {1255, 395}), kBlack)) << "bottom right";
    // Midway between those centres, so red and green count half each. The point is above the upper
    // row's centre at y 615, so no blue from below mixes in.
    EXPECT_TRUE(Near(At(frame, {960, 685}), {0.5f, 0.5f, 0, 1})) << "halfway along the top";
    EXPECT_TRUE(Near(At(frame, {600, 540}), kBlack)) << "outside its box";
}

}  // namespace
}  // namespace engine::ui
