/*
 * Keeps a number inside a range and shows it through the anchors of a fill and a handle, or
 * through the fill amount of filled pictures. Values set by code or by the pointer meet in Set,
 * which clamps, stores, redraws and only then tells listeners. UpdateVisuals turns the value into
 * a share from 0 to 1 along the chosen direction, and SetFromPointer goes the other way.
 * Selectable supplies the pressed state, the tint and the check that input is allowed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

Image* FilledPicture(Node& node) {
    auto* image = node.GetScript<Image>();
    return image && image->type() == ImageType::Filled ? image : nullptr;
}

}  // namespace

void Describe(TypeBuilder<SliderDirection>& type) {
    type.Name("SliderDirection")
        .Value("LeftToRight", SliderDirection::LeftToRight)
        .Value("RightToLeft", SliderDirection::RightToLeft)
        .Value("BottomToTop", SliderDirection::BottomToTop)
        .Value("TopToBottom", SliderDirection::TopToBottom);
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Name("Slider").Base<Selectable>();
    type.Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fill_)
        .Field("handleRect", &Slider::handle_)
        .Field("onValueChanged", &Slider::onValueChanged_);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    // Describe binds the members directly, so a value from content may not have been through Clamp
    // yet. Listeners are not told of this correction.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // A value left outside the new range is pulled in and reported: 8 in a range changed to 0 to 5
    // becomes 5.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = Handle<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = Handle<RectTransform>(handle);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // std::clamp needs its bounds in order, while min_ may be greater than max_. Such a range runs
    // backwards: from 10 to 0, a value of 2 has the share 0.8.
    const float low = std::min(min_, max_), high = std::max(min_, max_);
    value = std::clamp(value, low, high);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it shows as an empty bar.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f)); }

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    if (value == value_) {
        // The share can change while the value does not, as when SetRange moves an end, so the
        // visuals are redrawn even here.
        UpdateVisuals();
        return;
    }
    value_ = value;
    UpdateVisuals();
    if (!notify) return;
    // Sent after the value and visuals are updated, so listeners that read the slider see the new
    // state. Signal listeners come before the handlers bound by content.
    valueChanged_.Emit(value_);
    InvokeHandlers(onValueChanged_, HandlerArgument(double(value_)));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fill_.get()) {
        Vec2 low{0, 0}, high{1, 1};
        // A fill picture that fills from a side lies over the whole bar and shows the share itself, its ends whole, as
        // does each such picture laid over it (the look of a goal reached); any other fill stretches to the share.
        if (Image* image = FilledPicture(fill->node())) {
            const auto fillToShare = [&](Image& picture) {
                picture.SetFillMethod(vertical ? FillMethod::Vertical : FillMethod::Horizontal);
                picture.SetFillOrigin(reversed ? 1 : 0);
                picture.SetFillAmount(t);
            };
            fillToShare(*image);
            for (std::size_t i = 0; i < fill->node().childCount(); ++i) {
                if (Image* laidOver = FilledPicture(fill->node().child(i))) fillToShare(*laidOver);
            }
        } else if (reversed) {
            // The fill grows from the far end: a share of 0.25 from right to left spans 0.75 to 1.
            low[axis] = 1 - t;
        } else {
            high[axis] = t;
        }
        // For a filled picture these are still 0 and 1 on both axes, so it keeps covering the
        // whole bar.
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handle_.get()) {
        Vec2 low{0, 0}, high{1, 1};
        // Both anchors meet at one point along the bar and span it fully across: at a share of
        // 0.25 they sit at 0.25, or at 0.75 when reversed.
        low[axis] = high[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(low, high);
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    RectTransform* reference = fill_ ? fill_.get() : handle_.get();
    // Measures against the parent of the fill or handle, because their own rectangles move with
    // the value. With neither set, the slider's own node is the bar.
    const Node* area = reference ? reference->node().parent() : &node();
    const RectTransform* rect = area ? RectOf(*area) : nullptr;
    if (!rect) return;
    const Rect box = rect->canvasRect();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const float length = vertical ? box.height : box.width;
    if (length <= 0) return;
    float t = vertical ? (event.canvasPosition.y - box.y) / length : (event.canvasPosition.x - box.x) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    // A pointer at x 150 over a bar that starts at 100 and is 200 wide gives 0.25, or 0.75 when
    // reversed; in a range of 0 to 10 that is 7.5, which whole numbers round to 8.
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // The value jumps to the touched point at once, without waiting for a drag.
    if (IsInteractable()) SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) SetFromPointer(event);
}

}  // namespace engine::ui
