#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

class Renderer;

// One glyph's raster on a glyph page, and where it sits: `bearing` goes from the pen point on the baseline to the
// raster's top-left corner, in pixels with y up; `advance` moves the pen to the next glyph.
struct Glyph {
    int page = -1;    // -1 for a glyph with no ink, such as a space
    Rect uv;          // on the page, fractions with v down
    Vec2 size{0, 0};  // pixels
    Vec2 bearing{0, 0};
    float advance = 0;
};

struct FontMetrics {
    float ascent = 0;      // pixels above the baseline
    float descent = 0;     // pixels below it, negative
    float lineHeight = 0;  // from one baseline to the next
};

// The game's typeface at the pixel sizes it is shown at, rasterised with SDL2_ttf into glyph pages that the
// interface's glyph meshes draw from. The font file is read into memory once. One font draws the fill and one each
// outline width, so that outlined and plain text never make a font flush its glyphs; each is set to the size asked for
// in turn, which only a glyph not made yet asks: the metrics and kerning of each size are kept. An outline glyph is
// drawn under the fill glyph.
class GlyphAtlas {
public:
    GlyphAtlas(Renderer& renderer, std::filesystem::path fontFile, int pageSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font file of that name among the system's fonts ("Play-Bold.ttf"), searched in the data folders.
    static std::optional<std::filesystem::path> FindFont(std::string_view fileName);

    bool valid() const;
    FontMetrics Metrics(int pixelSize);
    // The glyph at that pixel size, plain or as its outline of `outline` pixels; nothing when the font lacks it. The
    // pointer holds until the next Clear or Trim, so look glyphs up again each frame.
    const Glyph* Find(char32_t character, int pixelSize, int outline = 0);
    // How far the glyph at that pixel size moves the pen, without rasterising it: text laid out at sizes it is only
    // measured at (a best fit's search) makes no glyphs. 0 when the font lacks it.
    float Advance(char32_t character, int pixelSize);
    // The extra advance between two glyphs, in pixels.
    float Kerning(char32_t left, char32_t right, int pixelSize);
    // Forgets every glyph and page; they are made again as text asks for them.
    void Clear();
    // Between frames: clears everything once the pages pass `maxPages`, so that text animated through many sizes
    // cannot take memory without end.
    void Trim(int maxPages = 6);

    int pages() const;
    // What the pages take, at their present heights.
    std::size_t memoryBytes() const;
    int glyphsMade() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
