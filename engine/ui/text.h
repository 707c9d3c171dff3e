#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/item_source.h"
#include "engine/ui/layout.h"

namespace engine::ui {

// Where text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
void Describe(TypeBuilder<TextAnchor>& type);

// Words on the interface, drawn with the game's typeface as a mesh of glyphs: a size in canvas units, an alignment
// in the node's box, wrapping at the box's width, and best fit, which shrinks the text (down to a least size) until it
// fits its box. Over pictures it takes an outline, set by code or by its material's outline preset. Each character
// can have its own colour and alpha, for texts that count up or type themselves out.
class Text final : public Graphic, public LayoutSource, public ItemSource {
public:
    explicit Text(UiSystem& ui) : Graphic(ui) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // Best fit: the largest size from maxSize down to minSize at which the text fits its box.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on) { bestFit_ = on; }
    void SetBestFitRange(float minSize, float maxSize) {
        minSize_ = minSize;
        maxSize_ = maxSize;
    }
    float minSize() const { return minSize_; }
    float maxSize() const { return maxSize_; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // An outline round each glyph, `width` canvas units wide; a width of 0 takes it away.
    void SetOutline(Color color, float width);
    std::optional<Color> outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    // The characters (code points) of the text, and the colour of one of them in place of the text's colour.
    int characterCount() const;
    void SetCharacterColor(int index, Color color);
    void ClearCharacterColors() { characterColors_.clear(); }

    // The size the text is drawn at in its present box, after best fit, and the lines it is drawn in.
    float shownFontSize();
    int shownLineCount();
    // The size of the text laid out at its font size, wrapped at `width` (or unwrapped for no width), canvas units.
    Vec2 Measure(std::optional<float> width);

    void DrawOnCanvas(CanvasDrawContext& context) override;
    void AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const override;
    std::string_view itemKind() const override { return "text"; }
    std::string itemText() const override { return text_; }

    static void Describe(TypeBuilder<Text>& type);

private:
    struct Line {
        int first = 0, count = 0;  // characters
        float width = 0;           // pixels
    };
    struct Laid {
        std::vector<Line> lines;
        float lineHeight = 0, ascent = 0;
        int pixelSize = 0;
        Vec2 size{0, 0};  // pixels
    };
    Laid LayOut(float fontSize, std::optional<float> widthPixels, float pixelScale) const;
    float FitSize(Vec2 box, float pixelScale) const;
    float SearchFitSize(Vec2 box, float pixelScale) const;
    float PixelScale() const;
    const std::u32string& characters() const;

    std::string text_;
    // The last few layouts, by what they were made from: layout and drawing ask for the same ones every frame.
    struct Memo {
        std::string text;
        float fontSize = -1, width = -1, scale = -1, lineSpacing = 1;
        bool wrap = false;
        Laid laid;
    };
    mutable Memo memos_[3];
    mutable int nextMemo_ = 0;
    // The size that best fit chose last, and what it chose it for: its search lays the text out at many sizes, which
    // a text that stands in its box need not do again each frame.
    struct Fitted {
        std::string text;
        Vec2 box{-1, -1};
        float scale = -1, minSize = 0, maxSize = 0, lineSpacing = 1;
        bool wrap = false;
        float size = 0;
    };
    mutable Fitted fitted_;
    mutable std::u32string characters_;
    mutable std::string decoded_;  // the text that characters_ holds
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bestFit_ = false;
    float minSize_ = 10;
    float maxSize_ = 36;
    float lineSpacing_ = 1;
    std::optional<Color> outlineColor_;
    float outlineWidth_ = 0;
    std::vector<std::optional<Color>> characterColors_;
};

// The code points of UTF-8 text; a broken sequence stands for the replacement character.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::ui
