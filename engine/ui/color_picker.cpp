/*
 * Converts between RGB and HSV, and draws and runs a picker made of a saturation and value square
 * beside a hue strip. The picker stores hue, saturation, value and alpha, and works out the RGB
 * colour from them when asked. Pointer events go through Pick, which turns a canvas position into
 * SetHsv. The setters note the colour before they change anything and hand it to Changed, which
 * emits the signal only if the colour differs.
 */
#include "engine/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

constexpr float kStripShare = 0.15f;  // of the width, for the hue strip
constexpr float kGap = 0.03f;         // of the width, between square and strip

}  // namespace

Color ColorFromHsv(float hue, float saturation, float value, float alpha) {
    // Hue wraps, so 1 gives the same red as 0 and -0.25 counts as 0.75. Hue 0.5 gives h = 3,
    // sector 3 and f = 0, which at full saturation and value is {0, 1, 1}, cyan.
    const float h = (hue - std::floor(hue)) * 6;
    // For a tiny negative hue the subtraction above can round to exactly 1, making h = 6; the
    // remainder brings that back to sector 0.
    const int sector = int(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p, alpha};
        case 1: return {q, value, p, alpha};
        case 2: return {p, value, t, alpha};
        case 3: return {p, q, value, alpha};
        case 4: return {t, p, value, alpha};
        default: return {value, p, q, alpha};
    }
}

Vec3 HsvFromColor(Color color) {
    const float high = std::max({color.r, color.g, color.b}), low = std::min({color.r, color.g, color.b});
    const float delta = high - low;
    float hue = 0;
    // A grey has no difference between its channels, so hue stays 0 and the division by zero is
    // avoided.
    if (delta > 0) {
        if (high == color.r)
            hue = std::fmod((color.g - color.b) / delta, 6.0f);
        else if (high == color.g)
            hue = (color.b - color.r) / delta + 2;
        else
            hue = (color.r - color.g) / delta + 4;
        hue /= 6;
        // Reds that lean to blue come out negative: {1, 0, 0.5} gives -0.5, then about -0.083, and
        // ends as about 0.917.
        if (hue < 0) hue += 1;
    }
    // Black has high = 0, so its saturation is set to 0 rather than divided.
    return {hue, high > 0 ? delta / high : 0, high};
}

void ColorPicker::Describe(TypeBuilder<ColorPicker>& type) {
    type.Name("ColorPicker").Base<Graphic>();
    type.Field("hue", &ColorPicker::hue_)
        .Field("saturation", &ColorPicker::saturation_)
        .Field("value", &ColorPicker::value_)
        .Field("alpha", &ColorPicker::alpha_);
}

Color ColorPicker::currentColor() const { return ColorFromHsv(hue_, saturation_, value_, alpha_); }

void ColorPicker::Changed(Color before) {
    const Color now = currentColor();
    const float dr = now.r - before.r, dg = now.g - before.g, db = now.b - before.b, da = now.a - before.a;
    // Compares the RGB colours, not the stored parts: moving the hue of a grey changes hue_ but
    // emits nothing. The limit is on the squared distance, so it stands for a distance of 0.00001.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) colorChanged_.Emit(now);
}

void ColorPicker::SetCurrentColor(Color color) {
    const Color before = currentColor();
    const Vec3 hsv = HsvFromColor(color);
    // A grey has no hue of its own: keep the one shown.
    if (hsv.y > 0) hue_ = hsv.x;
    saturation_ = hsv.y;
    value_ = hsv.z;
    alpha_ = std::clamp(color.a, 0.0f, 1.0f);
    Changed(before);
}

void ColorPicker::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_) return;
    const Color before = currentColor();
    alpha_ = alpha;
    Changed(before);
}

void ColorPicker::SetHsv(float hue, float saturation, float value) {
    const Color before = currentColor();
    // Clamped rather than wrapped, so a drag past the top of the strip stays at 1 and its bar
    // stays at the top, though the colour equals that of hue 0.
    hue_ = std::clamp(hue, 0.0f, 1.0f);
    saturation_ = std::clamp(saturation, 0.0f, 1.0f);
    value_ = std::clamp(value, 0.0f, 1.0f);
    Changed(before);
}

Rect ColorPicker::squareRect() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    const Rect box = rect->rect();
    // With a width of 200 the square takes 164, the gap 6 and the strip 30, starting at 170. Pick
    // tests against these same rectangles, so what is drawn and what is touched agree.
    return {box.x, box.y, box.width * (1 - kStripShare - kGap), box.height};
}

Rect ColorPicker::hueRect() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    const Rect box = rect->rect();
    return {box.x + box.width * (1 - kStripShare), box.y, box.width * kStripShare, box.height};
}

void ColorPicker::DrawOnCanvas(CanvasDrawContext& context) {
    if (!rectTransform()) return;
    const CanvasMesh mesh = BaseMesh();
    const Rect square = squareRect();
    // The square: white to the full hue across, all of it darkening to black at the bottom.
    {
        const Color full = ColorFromHsv(hue_, 1, 1);
        // Corners run top left, top right, bottom right, bottom left, with y growing upwards; the
        // indices split them into two triangles along the diagonal from corner 0 to corner 2.
        CanvasVertex vertices[4] = {{{square.x, square.y + square.height}, {0, 0}, {1, 1, 1, 1}},
                                    {{square.x + square.width, square.y + square.height}, {1, 0}, full},
                                    {{square.x + square.width, square.y}, {1, 1}, {0, 0, 0, 1}},
                                    {{square.x, square.y}, {0, 1}, {0, 0, 0, 1}}};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        AddLocalMesh(context, mesh, vertices, kIndices);
    }
    // The strip: six bands from red at the bottom round to red at the top.
    const Rect strip = hueRect();
    // The bands break at multiples of a sixth because between them only one colour channel
    // changes, and it does so linearly; a plain blend from low to high therefore matches the true
    // hues. The last band ends at hue 1, which wraps to red.
    for (int band = 0; band < 6; ++band) {
        const float y0 = strip.y + strip.height * float(band) / 6, y1 = strip.y + strip.height * float(band + 1) / 6;
        const Color low = ColorFromHsv(float(band) / 6, 1, 1), high = ColorFromHsv(float(band + 1) / 6, 1, 1);
        CanvasVertex vertices[4] = {{{strip.x, y1}, {0, 0}, high},
                                    {{strip.x + strip.width, y1}, {1, 0}, high},
                                    {{strip.x + strip.width, y0}, {1, 1}, low},
                                    {{strip.x, y0}, {0, 1}, low}};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        AddLocalMesh(context, mesh, vertices, kIndices);
    }
    // Markers: a ring of the picked colour in the square, a bar across the strip.
    const Vec2 at{square.x + saturation_ * square.width, square.y + value_ * square.height};
    const float ring = std::max(6.0f, square.width * 0.04f);
    // Dark edge on bright colours and light edge on dark ones, so the marker stands out from the
    // square.
    const Color edge = value_ > 0.5f ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    AddLocalQuad(context, mesh, {at.x - ring, at.y - ring, ring * 2, ring * 2}, {0, 0, 1, 1}, edge);
    AddLocalQuad(context, mesh, {at.x - ring * 0.6f, at.y - ring * 0.6f, ring * 1.2f, ring * 1.2f}, {0, 0, 1, 1},
                 currentColor().WithAlpha(1));
    const float barY = strip.y + hue_ * strip.height;
    AddLocalQuad(context, mesh, {strip.x - 2, barY - 3, strip.width + 4, 6}, {0, 0, 1, 1}, {1, 1, 1, 1});
}

void ColorPicker::Pick(const PointerEvent& event, bool start) {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    // The inverse of toCanvas brings the pointer into the node's own units, which squareRect and
    // hueRect use.
    const Vec2 local(glm::inverse(rect->toCanvas()) * glm::vec4(event.canvasPosition, 0, 1));
    const Rect square = squareRect(), strip = hueRect();
    if (start) {
        // Only the press chooses the part, and later drags keep it, so a drag that leaves the
        // square still moves saturation and value. A press in the gap chooses None, and its drags
        // do nothing.
        dragging_ = square.Contains(local) ? Part::Square : strip.Contains(local) ? Part::Hue : Part::None;
    }
    // The size tests keep a collapsed rectangle from dividing by zero. In a square 164 wide, a
    // point 82 from its left edge gives saturation 0.5; points outside are clamped by SetHsv.
    if (dragging_ == Part::Square && square.width > 0 && square.height > 0) {
        SetHsv(hue_, (local.x - square.x) / square.width, (local.y - square.y) / square.height);
    } else if (dragging_ == Part::Hue && strip.height > 0) {
        SetHsv((local.y - strip.y) / strip.height, saturation_, value_);
    }
}

void ColorPicker::OnPointerDown(const PointerEvent& event) { Pick(event, true); }
void ColorPicker::OnDrag(const PointerEvent& event) { Pick(event, false); }

}  // namespace engine::ui
