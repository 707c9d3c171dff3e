#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/raster_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled, Tiled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

void Describe(TypeBuilder<ImageType>& type);
void Describe(TypeBuilder<FillMethod>& type);

// A picture in its node's rectangle: a panel, an icon, a bar. Shown whole (stretched, or kept in proportion), cut
// into nine parts whose corners keep their size while the middle stretches (panels and buttons of any size from one
// picture), partly filled from one side or round the clock (progress bars, timers), or repeated at its own size
// (a pattern, which its tiling offset slides along). Without a picture it is a flat rectangle of its colour. Filled
// from a side, a picture with a border is laid out in its nine parts over the whole rectangle and cut at the fill
// line, so that a bar's rounded end keeps its shape however little of it shows.
class Image final : public Graphic, public LayoutSource {
public:
    explicit Image(UiSystem& ui) : Graphic(ui) {}

    ImageId sprite() const { return sprite_; }
    void SetSprite(ImageId image) { sprite_ = image; }
    // By address under the content folder; empty shows a flat rectangle.
    void SetSprite(std::string_view address);

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // The nine-part cut: left, bottom, right, top, in the picture's own units.
    Vec4 border() const { return border_; }
    void SetBorder(Vec4 border) { border_ = border; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top; radial:
    // 0 starts at the bottom, 1 left, 2 top, 3 right.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    // Tiled: where the tiles start, from the rectangle's lower-left corner, in canvas units; a whole tile's width or
    // height brings the same pattern back.
    Vec2 tileOffset() const { return tileOffset_; }
    void SetTileOffset(Vec2 offset) { tileOffset_ = offset; }

    // The picture's declared size in canvas units, if it has one.
    std::optional<Vec2> nativeSize() const;
    // Sizes the node's rectangle to the picture.
    void SetNativeSize();

    void DrawOnCanvas(CanvasDrawContext& context) override;
    void AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const override;

    static void Describe(TypeBuilder<Image>& type);

protected:
    void OnEnabled() override;

private:
    Rect ShownRect(Rect rect) const;
    void DrawSliced(CanvasDrawContext& context, const CanvasMesh& mesh, Rect rect, Color color) const;
    void DrawFilled(CanvasDrawContext& context, const CanvasMesh& mesh, Rect rect, Color color) const;
    void DrawTiled(CanvasDrawContext& context, const CanvasMesh& mesh, Rect rect, Color color) const;

    ImageId sprite_ = kNoImage;
    std::string address_;  // as content names the picture; taken up when enabled
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    Vec4 border_{0, 0, 0, 0};
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    Vec2 tileOffset_{0, 0};
};

}  // namespace engine::ui
