/*
 * Decodes UTF-8 into code points, breaks them into lines measured in pixels, and turns the lines
 * into textured quads on a canvas. Best fit, line counts, measuring, layout preferences and
 * drawing all go through LayOut, whose lines hold indices into the decoded characters. Layout
 * works at font size times canvas scale, and callers divide by that scale to get back to canvas
 * units. The recent layouts, the last fitted size and the decoded string are mutable caches
 * compared with their inputs on use, so setters need not invalidate anything.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// The top bits of the lead byte give the sequence length, and each following byte adds six bits.
// For C3 A9, C3 >> 5 is 6, so the length is 2; the lead leaves 3, and (3 << 6) | 0x29 gives
// U+00E9.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        // A length of 0 marks a byte that cannot start a sequence. Checking the end here keeps the
        // loop below from reading past the text.
        bool valid = length > 0 && i + std::size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next >> 6) != 2) valid = false;
            code = (code << 6) | (next & 0x3f);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skipping just one byte lets decoding pick up again at the next good lead: E2 82 41
            // becomes two replacement characters and then 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += std::size_t(length);
    }
    return out;
}

void Describe(TypeBuilder<TextAnchor>& type) {
    type.Name("TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Name("Text").Base<Graphic>();
    type.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("wrap", &Text::wrap_)
        .Field("bestFit", &Text::bestFit_)
        .Field("minSize", &Text::minSize_)
        .Field("maxSize", &Text::maxSize_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("outlineColor", &Text::outlineColor_)
        .Field("outlineWidth", &Text::outlineWidth_);
}

void Text::SetText(std::string text) { text_ = std::move(text); }

// Compares contents rather than relying on SetText, so a text_ written through its described field
// is noticed too. The reference is to the cache itself, which a later call rewrites if the text
// has changed.
const std::u32string& Text::characters() const {
    if (decoded_ != text_ || (characters_.empty() && !text_.empty())) {
        characters_ = DecodeUtf8(text_);
        decoded_ = text_;
    }
    return characters_;
}

int Text::characterCount() const { return int(characters().size()); }

// Indices count code points, spaces and newlines included. Growing the list leaves the entries in
// between empty, and those characters keep the text's colour. SetText does not clear the list, so
// colours stay with positions, not with words.
void Text::SetCharacterColor(int index, Color color) {
    if (index < 0) return;
    if (characterColors_.size() <= std::size_t(index)) characterColors_.resize(std::size_t(index) + 1);
    characterColors_[std::size_t(index)] = color;
}

void Text::SetOutline(Color color, float width) {
    if (width <= 0) {
        // With no colour set here, DrawOnCanvas looks to the material for an outline.
        outlineColor_.reset();
        outlineWidth_ = 0;
        return;
    }
    outlineColor_ = color;
    outlineWidth_ = width;
}

float Text::PixelScale() const { return ui().ScaleOf(node()); }

// Greedy line breaking: characters are added until one passes the width, then the line breaks at
// its last space, or before that character if it has none. Every input that affects the result
// must be part of the memo's key.
Text::Laid Text::LayOut(float fontSize, std::optional<float> widthPixels, float pixelScale) const {
    // -1 stands for unwrapped, so with wrapping off all widths share one memo.
    const float width = widthPixels && wrap_ ? *widthPixels : -1;
    for (const Memo& memo : memos_) {
        if (memo.fontSize == fontSize && memo.width == width && memo.scale == pixelScale && memo.wrap == wrap_ &&
            memo.lineSpacing == lineSpacing_ && memo.text == text_) {
            return memo.laid;
        }
    }
    // The three memos are reused in turn, the one filled longest ago first.
    Memo& memo = memos_[nextMemo_];
    nextMemo_ = (nextMemo_ + 1) % 3;
    memo = Memo{text_, fontSize, width, pixelScale, lineSpacing_, wrap_, {}};
    Laid& laid = memo.laid;
    GlyphAtlas* glyphs = ui().graphics().glyphs();
    const std::u32string& chars = characters();
    // Glyphs come in whole pixel sizes, at least 1: a size of 10.2 at scale 1.5 is 15.3 and is
    // laid out at 15.
    laid.pixelSize = std::max(1, int(std::lround(fontSize * pixelScale)));
    if (!glyphs) return laid;
    const FontMetrics metrics = glyphs->Metrics(laid.pixelSize);
    laid.lineHeight = metrics.lineHeight * lineSpacing_;
    laid.ascent = metrics.ascent;
    auto advance = [&](int i) {
        float value = glyphs->Advance(chars[std::size_t(i)], laid.pixelSize);
        if (i + 1 < int(chars.size()))
            value += glyphs->Kerning(chars[std::size_t(i)], chars[std::size_t(i) + 1], laid.pixelSize);
        return value;
    };
    Line line;
    int lastSpace = -1;
    float widthAtSpace = 0;
    for (int i = 0; i < int(chars.size()); ++i) {
        const char32_t c = chars[std::size_t(i)];
        // The newline belongs to neither line. One at the very end leaves an empty last line, so
        // "a\n" has two lines.
        if (c == U'\n') {
            line.count = i - line.first;
            laid.lines.push_back(line);
            line = Line{i + 1, 0, 0};
            lastSpace = -1;
            continue;
        }
        const float step = advance(i);
        // A space never causes a break, so trailing spaces may hang over the edge. The test on
        // line.first gives each line at least one character; without it a glyph wider than the box
        // would put an empty line before itself.
        if (widthPixels && wrap_ && c != U' ' && line.width + step > *widthPixels && i > line.first) {
            if (lastSpace >= line.first) {
                // Break at the last space: it belongs to neither line.
                laid.lines.push_back(Line{line.first, lastSpace - line.first, widthAtSpace});
                const int first = lastSpace + 1;
                // The word carried down is measured afresh, as line.width also counts what stays
                // above. With advances of 10 and a width of 50, "one two" overflows at 'w': the
                // first line is "one", 30 wide, and the next starts at 't' with a width of 10.
                float width = 0;
                for (int k = first; k < i; ++k) width += advance(k);
                line = Line{first, 0, width};
            } else {
                line.count = i - line.first;
                laid.lines.push_back(line);
                line = Line{i, 0, 0};
            }
            lastSpace = -1;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space's own step is added, so the space a line breaks at does not
            // shift centred or right-aligned text.
            widthAtSpace = line.width;
        }
        line.width += step;
    }
    line.count = int(chars.size()) - line.first;
    laid.lines.push_back(line);
    for (const Line& each : laid.lines) laid.size.x = std::max(laid.size.x, each.width);
    // At least one line has been added by now, so the subtraction cannot wrap round. The last line
    // counts from ascent to descent instead of a full line height: three lines of height 40 with
    // ascent 30 and descent -8 come to 80 + 38 = 118.
    laid.size.y = laid.lineHeight * float(laid.lines.size() - 1) + (metrics.ascent - metrics.descent);
    return laid;
}

float Text::FitSize(Vec2 box, float pixelScale) const {
    if (!bestFit_) return fontSize_;
    const Fitted& last = fitted_;
    if (last.box == box && last.scale == pixelScale && last.minSize == minSize_ && last.maxSize == maxSize_ &&
        last.lineSpacing == lineSpacing_ && last.wrap == wrap_ && last.text == text_) {
        return last.size;
    }
    const float size = SearchFitSize(box, pixelScale);
    // The values must stand in the order of Fitted's members.
    fitted_ = {text_, box, pixelScale, minSize_, maxSize_, lineSpacing_, wrap_, size};
    return size;
}

// A binary search, which relies on a size that does not fit meaning that no larger one does. From
// 10 to 36 with 20 the largest that fits, it tries 36, 23, 16, 19, 21 and 20.
float Text::SearchFitSize(Vec2 box, float pixelScale) const {
    const Vec2 boxPixels = box * pixelScale;
    auto fits = [&](float size) {
        const Laid laid = LayOut(size, boxPixels.x, pixelScale);
        // Half a pixel of slack keeps rounding in the scaling from rejecting text that just fits.
        return laid.size.x <= boxPixels.x + 0.5f && laid.size.y <= boxPixels.y + 0.5f;
    };
    // Sizes are whole canvas units, searched from the largest down.
    int low = int(std::ceil(minSize_)), high = int(std::floor(std::max(maxSize_, minSize_)));
    if (fits(float(high))) return float(high);
    while (low < high) {
        // Rounded up so that the range shrinks each time: with 19 and 20 left, rounding down would
        // pick 19 again and, if it fits, loop forever.
        const int middle = (low + high + 1) / 2;
        if (fits(float(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    // When nothing fits, this is the least size, and the text overflows its box.
    return float(low);
}

float Text::shownFontSize() {
    const RectTransform* rect = rectTransform();
    if (!rect) return fontSize_;
    return FitSize(rect->size(), PixelScale());
}

int Text::shownLineCount() {
    const RectTransform* rect = rectTransform();
    const float scale = PixelScale();
    if (!rect) return int(LayOut(fontSize_, std::nullopt, scale).lines.size());
    const Vec2 box = rect->size();
    const std::optional<float> width = wrap_ ? std::optional<float>(box.x * scale) : std::nullopt;
    return int(LayOut(FitSize(box, scale), width, scale).lines.size());
}

// The width matters only while wrapping is on; LayOut ignores it otherwise.
Vec2 Text::Measure(std::optional<float> width) {
    const float scale = PixelScale();
    const Laid laid = LayOut(fontSize_, width ? std::optional<float>(*width * scale) : std::nullopt, scale);
    return laid.size / scale;
}

void Text::AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const {
    (void)ui;
    const float scale = PixelScale();
    // The preferred width is that of the unwrapped text, so it does not depend on the width the
    // layout has just given. Best fit plays no part here.
    const Laid unwrapped = LayOut(fontSize_, std::nullopt, scale);
    const float width = unwrapped.size.x / scale;
    // Wrapped text is as tall as it comes out at its present width.
    const float height =
        (wrap_ && rect.size().x > 0 ? LayOut(fontSize_, rect.size().x * scale, scale) : unwrapped).size.y / scale;
    sizes.preferred = glm::max(sizes.preferred, Vec2{width, height});
}

void Text::DrawOnCanvas(CanvasDrawContext& context) {
    const RectTransform* rectTransform = this->rectTransform();
    GlyphAtlas* glyphs = context.glyphs;
    const Color color = drawColor();
    if (!rectTransform || !glyphs || text_.empty()) return;
    // Pixel measures are divided by the scale below, so it must not be zero.
    const float scale = context.pixelScale > 0 ? context.pixelScale : 1;
    const Rect box = rectTransform->rect();
    const float size = FitSize({box.width, box.height}, scale);
    const Laid laid = LayOut(size, wrap_ ? std::optional<float>(box.width * scale) : std::nullopt, scale);
    const std::u32string& chars = characters();

    std::optional<Color> outline = outlineColor_;
    float outlineWidth = outlineWidth_;
    // An outline set by code wins over the material's. A material without a width counts as 0 and
    // draws none.
    if (!outline && material()) {
        outline = material()->color(material_param::kOutlineColor);
        outlineWidth = material()->number(material_param::kOutlineWidth).value_or(0);
    }
    const int outlinePixels = outline && outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;

    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
    // column 2 and row 1.
    const int column = int(alignment_) % 3, row = int(alignment_) / 3;
    const float boxTop = box.y + box.height;
    const float textHeight = laid.size.y / scale;
    // y runs upwards. In a box from 0 to 100 with text 40 high, the top of the text is at 100, 70
    // or 40 for the upper, middle and lower rows.
    const float top = row == 0 ? boxTop : row == 1 ? boxTop - (box.height - textHeight) / 2 : box.y + textHeight;

    // Glyphs by page, outline first so that every fill lies on top of every outline.
    struct Batch {
        std::vector<CanvasVertex> vertices;
        std::vector<int> indices;
    };
    // The map's order is the drawing order: (0, 2) comes before (1, 0). Pages are kept apart
    // because each mesh carries one texture.
    std::map<std::pair<int, int>, Batch> batches;  // (pass, page)
    auto addGlyph = [&](const Glyph& glyph, Vec2 pen, Color tint, int pass) {
        if (glyph.page < 0) return;
        Batch& batch = batches[{pass, glyph.page}];
        // The bearing leads from the pen on the baseline to the glyph's top left corner. The top
        // edge takes uv.y, so v grows downwards while y grows upwards.
        const float x0 = pen.x + glyph.bearing.x / scale, y1 = pen.y + glyph.bearing.y / scale;
        const float x1 = x0 + glyph.size.x / scale, y0 = y1 - glyph.size.y / scale;
        const int base = int(batch.vertices.size());
        const Rect& uv = glyph.uv;
        batch.vertices.push_back({{x0, y1}, {uv.x, uv.y}, tint});
        batch.vertices.push_back({{x1, y1}, {uv.x + uv.width, uv.y}, tint});
        batch.vertices.push_back({{x1, y0}, {uv.x + uv.width, uv.y + uv.height}, tint});
        batch.vertices.push_back({{x0, y0}, {uv.x, uv.y + uv.height}, tint});
        batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (std::size_t l = 0; l < laid.lines.size(); ++l) {
        const Line& line = laid.lines[l];
        const float lineWidth = line.width / scale;
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - lineWidth) / 2
                                : box.x + box.width - lineWidth;
        const float baseline = top - (laid.ascent + laid.lineHeight * float(l)) / scale;
        for (int i = line.first; i < line.first + line.count; ++i) {
            const char32_t c = chars[std::size_t(i)];
            const Glyph* glyph = glyphs->Find(c, laid.pixelSize);
            if (!glyph) continue;
            Color tint = color;
            if (std::size_t(i) < characterColors_.size() && characterColors_[std::size_t(i)]) {
                const Color own = *characterColors_[std::size_t(i)];
                // The character's own colour replaces the draw colour entirely, so the state tint
                // has to be applied here for it to follow the control's state.
                tint = {own.r * stateTint().r, own.g * stateTint().g, own.b * stateTint().b, own.a * stateTint().a};
            }
            if (outlinePixels > 0) {
                if (const Glyph* rim = glyphs->Find(c, laid.pixelSize, outlinePixels)) {
                    // Multiplying by the character's alpha makes its outline fade along with it:
                    // an outline alpha of 0.8 on a character at 0.5 is drawn at 0.4.
                    addGlyph(*rim, {x, baseline}, outline->WithAlpha(outline->a * tint.a), 0);
                }
                // Finding the outline glyph may have moved the fill glyph's storage.
                glyph = glyphs->Find(c, laid.pixelSize);
                if (!glyph) continue;
            }
            addGlyph(*glyph, {x, baseline}, tint, 1);
            float step = glyph->advance;
            if (i + 1 < line.first + line.count) step += glyphs->Kerning(c, chars[std::size_t(i) + 1], laid.pixelSize);
            x += step / scale;
        }
    }
    for (auto& [key, batch] : batches) {
        CanvasMesh mesh = BaseMesh();
        mesh.texture = TextureRef::Glyphs(key.second);
        AddLocalMesh(context, mesh, batch.vertices, batch.indices);
    }
}

}  // namespace engine::ui
