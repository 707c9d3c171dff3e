#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/base/thread_pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"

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

// Short, tall and descending letters of one size and outline stand on one shelf of the page, so that a line of text
// takes one row of slots rather than one for each height its letters come in.
TEST_F(GlyphAtlasTest, GlyphsOfOneSizeShareARow) {
    for (const int outline : {0, 4}) {
        const Glyph* first = glyphs->Find(U'a', 48, outline);
        ASSERT_TRUE(first);
        for (const char32_t letter : {U'G', U'g', U'r', U'e', U'y', U'k'}) {
            const Glyph* glyph = glyphs->Find(letter, 48, outline);
            ASSERT_TRUE(glyph);
            EXPECT_EQ(glyph->page, first->page) << char(letter);
            EXPECT_EQ(glyph->uv.y, first->uv.y) << char(letter) << " outline " << outline;
        }
    }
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
