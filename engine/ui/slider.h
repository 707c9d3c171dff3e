#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/resources/handler_binding.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
void Describe(TypeBuilder<SliderDirection>& type);

// A bar that shows a value between two ends by how far its fill reaches and where its handle sits: progress
// towards a goal, fuel, a volume the player drags. A fill that is a filled picture keeps the whole bar's rectangle
// and is filled to the share, and so are the filled pictures laid over it as its children; any other fill's
// rectangle reaches the share.
class Slider final : public Selectable {
public:
    explicit Slider(UiSystem& ui) : Selectable(ui) {}

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, max_); }
    void SetMaxValue(float max) { SetRange(min_, max); }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float value() const { return value_; }
    // Kept between the ends (and rounded for whole numbers); the listeners hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    RectTransform* fillRect() const { return fill_.get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* handle);

    Signal<float>& valueChanged() { return valueChanged_; }
    std::vector<HandlerBinding>& onValueChanged() { return onValueChanged_; }

    unsigned pointerEvents() const override { return Selectable::pointerEvents() | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    std::string_view itemKind() const override { return "slider"; }
    std::vector<std::string> itemHandlers() const override { return HandlerNames({&onValueChanged_}); }

    static void Describe(TypeBuilder<Slider>& type);

protected:
    void OnEnabled() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);

    float min_ = 0, max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
    Signal<float> valueChanged_;
    std::vector<HandlerBinding> onValueChanged_;
};

}  // namespace engine::ui
