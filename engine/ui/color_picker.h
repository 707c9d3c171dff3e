#pragma once

#include "engine/base/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

// A colour chooser for the developer menu: a square of saturation (left to right) and brightness (bottom to top)
// for the present hue, and beside it a strip of every hue. Dragging in either picks; the alpha comes from code.
// Its listeners hear the whole colour whenever it really changes.
class ColorPicker final : public Graphic, public PointerHandler {
public:
    explicit ColorPicker(UiSystem& ui) : Graphic(ui) {}

    Color currentColor() const;
    void SetCurrentColor(Color color);
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Hue 0..1 round the colour wheel, saturation and value 0..1.
    Vec3 hsv() const { return {hue_, saturation_, value_}; }
    void SetHsv(float hue, float saturation, float value);

    Signal<Color>& colorChanged() { return colorChanged_; }

    // The square and the strip in the node's own units.
    Rect squareRect() const;
    Rect hueRect() const;

    void DrawOnCanvas(CanvasDrawContext& context) override;
    unsigned pointerEvents() const override { return kDown | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    static void Describe(TypeBuilder<ColorPicker>& type);

private:
    void Pick(const PointerEvent& event, bool start);
    void Changed(Color before);

    float hue_ = 0, saturation_ = 0, value_ = 1, alpha_ = 1;
    enum class Part { None, Square, Hue } dragging_ = Part::None;
    Signal<Color> colorChanged_;
};

Color ColorFromHsv(float hue, float saturation, float value, float alpha = 1);
Vec3 HsvFromColor(Color color);

}  // namespace engine::ui
