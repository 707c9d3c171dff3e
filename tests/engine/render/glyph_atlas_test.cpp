#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/base/thread_pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

class GlyphAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        auto font = GlyphAtlas::FindFont("Play-Bold.ttf");
        ASSERT_TRUE(font) << "the fonts-play package provides the game's typeface";
        glyphs = std::make_unique<GlyphAtlas>(renderer, *font);
        ASSERT_TRUE(glyphs->valid());
    }

    Renderer renderer{200, 100};
    std::unique_ptr<GlyphAtlas> glyphs;
};

TEST_F(GlyphAtlasTest, RastersGlyphsAndTheirOutlinesOnce) {
    const Glyph* fill = glyphs->Find(U'A', 32);
    ASSERT_TRUE(fill);
    EXPECT_GE(fill->page, 0);
    EXPECT_GT(fill->size.x, 10);
    EXPECT_GT(fill->advance, 10);
    const FontMetrics metrics = glyphs->Metrics(32);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.descent, 0);
    EXPECT_GT(metrics.lineHeight, metrics.ascent);
    // A capital stands on the baseline: its raster's top is at most the ascent above it.
    EXPECT_LE(fill->bearing.y, metrics.ascent + 1);
    EXPECT_NEAR(fill->bearing.y - fill->size.y, 0, 1.5f);

    const Glyph* outline = glyphs->Find(U'A', 32, 3);
    ASSERT_TRUE(outline);
    EXPECT_NEAR(outline->size.x, fill->size.x + 6, 1.5f);
    EXPECT_NEAR(outline->bearing.x, fill->bearing.x - 3, 1.5f);
    EXPECT_NEAR(outline->bearing.y, fill->bearing.y + 3, 1.5f);
    EXPECT_EQ(outline->advance, fill->advance);

    const int made = glyphs->glyphsMade();
    EXPECT_EQ(glyphs->Find(U'A', 32), fill);
    EXPECT_EQ(glyphs->Find(U'A', 32, 3), outline);
    EXPECT_EQ(glyphs->glyphsMade(), made);

    const Glyph* space = glyphs->Find(U' ', 32);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->page, -1);
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(glyphs->Find(U'\U0001F600', 32), nullptr);
}

// Text of many sizes shares one face of the font, set to each size in turn: what one size gives holds after others.
// A glyph measured is not rasterised: its advance is the one its raster has once made.
TEST_F(GlyphAtlasTest, MeasuringAGlyphMakesNone) {
    const float advance = glyphs->Advance(U'W', 40);
    EXPECT_GT(advance, 10);
    EXPECT_EQ(glyphs->Advance(U'\u4e2d', 40), 0) << "a glyph the font lacks";
    EXPECT_EQ(glyphs->glyphsMade(), 0);
    EXPECT_EQ(glyphs->pages(), 0);
    ASSERT_TRUE(glyphs->Find(U'W', 40));
    EXPECT_EQ(glyphs->Find(U'W', 40)->advance, advance);
}

TEST_F(GlyphAtlasTest, EachSizeKeepsItsOwnMetricsBetweenOthers) {
    const FontMetrics small = glyphs->Metrics(16);
    const float kerning = glyphs->Kerning(U'A', U'V', 16);
    const Glyph* first = glyphs->Find(U'W', 16, 2);
    ASSERT_TRUE(first);
    const Glyph firstW = *first;
    const FontMetrics large = glyphs->Metrics(48);
    EXPECT_GT(large.lineHeight, 2.5f * small.lineHeight);
    ASSERT_TRUE(glyphs->Find(U'M', 48, 2));
    EXPECT_EQ(glyphs->Kerning(U'A', U'V', 16), kerning);
    EXPECT_EQ(glyphs->Metrics(16).lineHeight, small.lineHeight);
    EXPECT_EQ(glyphs->Metrics(16).ascent, small.ascent);
    const Glyph* later = glyphs->Find(U'W', 24, 2);
    ASSERT_TRUE(later);
    EXPECT_GT(later->advance, firstW.advance) << "a glyph made after a larger size is drawn at its own";
    glyphs->Clear();
    const Glyph* again = glyphs->Find(U'W', 16, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->advance, firstW.advance);
    EXPECT_EQ(again->size, firstW.size);
}

// The font file is read once, when the atlas opens it: text at sizes and outlines not asked for before still comes out
// as the file's glyphs after the file has been written over.
TEST_F(GlyphAtlasTest, TheFontFileIsReadOnce) {
    testsupport::TemporaryFolder folder;
    const auto copy = folder.path() / "Play-Bold.ttf";
    std::filesystem::copy_file(*GlyphAtlas::FindFont("Play-Bold.ttf"), copy);
    GlyphAtlas read(renderer, copy);
    ASSERT_TRUE(read.valid());
    std::ofstream(copy, std::ios::trunc) << "no font";
    for (const int size : {12, 30, 57}) {
        SCOPED_TRACE(size);
        const Glyph* glyph = read.Find(U'K', size, 2);
        const Glyph* expected = glyphs->Find(U'K', size, 2);
        ASSERT_TRUE(glyph && expected);
        EXPECT_EQ(glyph->size, expected->size);
        EXPECT_EQ(read.Metrics(size).lineHeight, glyphs->Metrics(size).lineHeight);
        EXPECT_EQ(read.Kerning(U'A', U'V', size), glyphs->Kerning(U'A', U'V', size));
    }
}

// A word drawn outlined, fill over outline as text draws it, with the pen at (10, 60) on the baseline.
PixelImage DrawWord(Renderer& renderer, GlyphAtlas& glyphs, std::u32string_view word, int size, int outline) {
    ThreadPool pool(0);
    RasterCache rasters(renderer, pool, ".");
    FrameDrawer drawer(renderer, rasters);
    drawer.SetGlyphAtlas(&glyphs);
    for (const char32_t c : word) {
        EXPECT_TRUE(glyphs.Find(c, size));
        EXPECT_TRUE(glyphs.Find(c, size, outline));
    }
    DrawList list;
    const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
    for (const int pass : {outline, 0}) {
        float pen = 10;
        for (const char32_t c : word) {
            const Glyph& glyph = *glyphs.Find(c, size, pass);
            CanvasMesh mesh;
            mesh.texture = TextureRef::Glyphs(glyph.page);
            const Rect rect{pen + glyph.bearing.x, 60 + glyph.bearing.y - glyph.size.y, glyph.size.x, glyph.size.y};
            list.AddQuad(canvas, mesh, rect, glyph.uv, pass > 0 ? Color{0, 0, 0.4f, 1} : Color{1, 1, 1, 1});
            pen += glyphs.Find(c, size)->advance;
        }
    }
    renderer.Clear(Color{0.5f, 0.5f, 0.5f, 1});
    drawer.Draw(list, nullptr);
    return renderer.ReadPixels();
}

// A word of one size looks the same on a page that other sizes share and that grows for its first letter as on a page
// of its own: every glyph keeps the place and metrics of its own size, whatever size its font was set to last.
TEST_F(GlyphAtlasTest, AWordDrawsAlikeAfterTextOfAnotherSize) {
    auto font = GlyphAtlas::FindFont("Play-Bold.ttf");
    GlyphAtlas alone(renderer, *font, 256), shared(renderer, *font, 256);
    const PixelImage expected = DrawWord(renderer, alone, U"Race!", 40, 3);
    DrawWord(renderer, shared, U"Race!", 16, 2);
    const PixelImage drawn = DrawWord(renderer, shared, U"Race!", 40, 3);
    EXPECT_EQ(shared.pages(), 1);
    int differing = 0;
    for (std::size_t i = 0; i < drawn.rgba.size(); ++i) differing += std::abs(drawn.rgba[i] - expected.rgba[i]) > 8;
    EXPECT_EQ(differing, 0);
}

// A glyph page's texture holds only its top rows until glyphs fill them, and a glyph's place is a fraction of the whole
// page: a word drawn from those rows looks as it does once the page has grown whole, its glyphs' rectangles drawn
// whole (the software renderer draws one cut into loose triangles otherwise).
TEST_F(GlyphAtlasTest, AWordDrawsAlikeFromAPageOfTopRowsAndFromTheWholePage) {
    auto font = GlyphAtlas::FindFont("Play-Bold.ttf");
    GlyphAtlas atlas(renderer, *font, 256);
    const PixelImage fromTopRows = DrawWord(renderer, atlas, U"Race!", 40, 3);
    ASSERT_GT(sdl::GlyphPageTexture(atlas, 0).vScale, 1);
    for (int size = 30; size < 90 && sdl::GlyphPageTexture(atlas, 0).vScale > 1; ++size) {
        for (const char32_t letter : {U'W', U'A', U'o'}) ASSERT_TRUE(atlas.Find(letter, size, 4));
    }
    ASSERT_EQ(sdl::GlyphPageTexture(atlas, 0).vScale, 1);
    const PixelImage fromTheWhole = DrawWord(renderer, atlas, U"Race!", 40, 3);
    int differing = 0;
    for (std::size_t i = 0; i < fromTheWhole.rgba.size(); ++i) differing += fromTheWhole.rgba[i] != fromTopRows.rgba[i];
    EXPECT_EQ(differing, 0);
}

// A screen's text, its labels and headings at the sizes and outlines it is drawn at, takes no more of a page's rows
// than its letters' ink and the one step (an eighth of a page) that the page grows by: each glyph's slot is as tall as
// its ink, and short letters fill the steps beside taller ones rather than each holding a whole line's rows.
TEST_F(GlyphAtlasTest, AScreensTextTakesLittleMoreThanItsInkOfAPage) {
    constexpr std::u32string_view kLetters = U"ABCDRacdehilnoprstuy!:+,.0123456789";
    long inkPixels = 0;
    for (const int size : {17, 20, 21, 25, 27, 29, 32, 43, 56}) {
        for (const int outline : {0, 3}) {
            for (const char32_t letter : kLetters) {
                const Glyph* glyph = glyphs->Find(letter, size, outline);
                if (glyph && glyph->page >= 0) inkPixels += long(glyph->size.x + 2) * long(glyph->size.y + 2);
            }
        }
    }
    ASSERT_EQ(glyphs->pages(), 1);
    const double inkRows = double(inkPixels) / 1024, pageRows = double(glyphs->memoryBytes()) / 4 / 1024;
    EXPECT_LE(pageRows, inkRows + 1024 / 8) << inkRows << " rows of ink";
}

// A glyph page starts short and grows as glyphs fill it; a glyph placed before the page grew, with the place it was
// given then, still draws from the right rows after it.
TEST_F(GlyphAtlasTest, GlyphMeshDrawsInItsVertexColoursBeforeAndAfterItsPageGrows) {
    ThreadPool pool(0);
    RasterCache rasters(renderer, pool, ".");
    FrameDrawer drawer(renderer, rasters);
    drawer.SetGlyphAtlas(glyphs.get());
    const Glyph* glyph = glyphs->Find(U'H', 60);
    ASSERT_TRUE(glyph);
    const Glyph laidOut = *glyph;
    const auto drawAndCheck = [&] {
        DrawList list;
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        CanvasMesh mesh;
        mesh.texture = TextureRef::Glyphs(laidOut.page);
        // The pen at (20, 20) on the baseline, y up.
        const Rect rect{20 + laidOut.bearing.x, 20 + laidOut.bearing.y - laidOut.size.y, laidOut.size.x,
                        laidOut.size.y};
        list.AddQuad(canvas, mesh, rect, laidOut.uv, Color{1, 1, 0, 1});
        renderer.Clear(Color{0, 0, 0, 1});
        drawer.Draw(list, nullptr);
        const PixelImage frame = renderer.ReadPixels();
        // The left stem of the H, a few pixels in from its left edge, halfway up.
        const Color stem = frame.At(int(rect.x + 3), frame.height - int(rect.y + rect.height / 2));
        EXPECT_GT(stem.r, 0.8f);
        EXPECT_GT(stem.g, 0.8f);
        EXPECT_LT(stem.b, 0.2f);
        // The middle of the top between the stems is empty.
        const Color gap = frame.At(int(rect.x + rect.width / 2), frame.height - int(rect.y + rect.height - 3));
        EXPECT_LT(gap.r, 0.2f);
    };
    drawAndCheck();

    // Enough large letters to need several times the page's first rows, all on the same, taller page.
    for (char32_t letter = U'A'; letter <= U'Z'; ++letter) ASSERT_TRUE(glyphs->Find(letter, 90, 4));
    EXPECT_EQ(glyphs->pages(), 1);
    EXPECT_EQ(glyphs->Find(U'H', 60)->uv, laidOut.uv);
    drawAndCheck();
}

}  // namespace
}  // namespace engine
