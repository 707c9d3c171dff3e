/*
 * Turns a node's rectangle into flat or textured triangles for a canvas. DrawOnCanvas settles the
 * colour, the rectangle and the base mesh, then picks a draw method by type; Sliced and Tiled
 * without a picture fall back to one flat quad. The nine-part layout serves both sliced drawing
 * and fills from a side, where Cut then trims each part together with its share of the picture.
 * Rectangles have y upwards while v runs downwards, so vertical texture coordinates are flipped
 * wherever they are worked out.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Describe(TypeBuilder<ImageType>& type) {
    type.Name("ImageType")
        .Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled)
        .Value("Tiled", ImageType::Tiled);
}

void Describe(TypeBuilder<FillMethod>& type) {
    type.Name("FillMethod")
        .Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial360", FillMethod::Radial360);
}

namespace {

// One quad of a picture: where it lies in the node's units, and the part of the picture it shows.
struct Part {
    Rect rect;
    Rect uv;
};

// The nine parts of a picture of that native size and border laid over the rectangle, and the size its corners are
// drawn at.
std::vector<Part> SlicedParts(Rect rect, Vec2 native, Vec4 border, Vec2& imageSize) {
    if (native.x <= 0 || native.y <= 0) return {};
    // Corners keep the picture's own size, unless the rectangle is too small for two of them side by side.
    const float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // Two borders that do not fit shrink by one factor: 20 and 20 in a width of 30 give 0.75, so
    // each is drawn 15 wide, and the middle column, left with no width, is skipped below.
    const float shrinkX = left + right > rect.width ? rect.width / (left + right) : 1;
    const float shrinkY = bottom + top > rect.height ? rect.height / (bottom + top) : 1;
    // The mesh takes a single scale for both axes; where they shrink differently, the smaller
    // factor is used.
    imageSize = native * std::min(shrinkX, shrinkY);
    const float xs[4] = {rect.x, rect.x + left * shrinkX, rect.x + rect.width - right * shrinkX, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom * shrinkY, rect.y + rect.height - top * shrinkY, rect.y + rect.height};
    const float us[4] = {0, left / native.x, 1 - right / native.x, 1};
    // Listed from bottom to top, like ys: with a native height of 40 and a bottom border of 10,
    // the lowest row shows v from 0.75 to 1.
    const float vs[4] = {1, 1 - bottom / native.y, top / native.y, 0};  // v runs down the picture
    std::vector<Part> parts;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            parts.push_back({part, {us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]}});
        }
    }
    return parts;
}

// The share of a quad that lies inside the cut, with the share of the picture it shows; none outside it.
std::optional<Part> Cut(const Part& part, Rect cut) {
    const float x0 = std::max(part.rect.x, cut.x), x1 = std::min(part.rect.max().x, cut.max().x);
    const float y0 = std::max(part.rect.y, cut.y), y1 = std::min(part.rect.max().y, cut.max().y);
    // Returning here when nothing overlaps also keeps the divisions below from meeting a zero
    // width or height. A part 10 wide showing u from 0 to 1, cut to its left 4 units, keeps u from
    // 0 to 0.4.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const auto u = [&](float x) { return part.uv.x + (x - part.rect.x) / part.rect.width * part.uv.width; };
    // v runs down the picture: the quad's top shows the top of its part of the picture.
    const auto v = [&](float y) { return part.uv.y + (part.rect.max().y - y) / part.rect.height * part.uv.height; };
    return Part{{x0, y0, x1 - x0, y1 - y0}, {u(x0), v(y1), u(x1) - u(x0), v(y0) - v(y1)}};
}

// The share of the rectangle that a fill from a side covers: from the left or the bottom, or from the far side.
Rect FilledShare(Rect rect, bool horizontal, bool fromFar, float amount) {
    Rect share = rect;
    if (horizontal) {
        share.width = rect.width * amount;
        // Uses the width just reduced: a quarter of a rectangle at x 10, 100 wide, is 25 wide and
        // starts at 85.
        if (fromFar) share.x = rect.max().x - share.width;
    } else {
        share.height = rect.height * amount;
        if (fromFar) share.y = rect.max().y - share.height;
    }
    return share;
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Name("Image").Base<Graphic>();
    // Content fills in the address, not the image id; OnEnabled turns the one into the other.
    type.Field("sprite", &Image::address_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("border", &Image::border_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("tileOffset", &Image::tileOffset_);
}

void Image::OnEnabled() {
    Graphic::OnEnabled();
    if (!address_.empty()) SetSprite(std::string_view(address_));
}

void Image::SetSprite(std::string_view address) {
    // This must come before the clear, since from OnEnabled the view points into address_ itself.
    // Once the address is cleared, enabling again does not undo a sprite set since.
    sprite_ = address.empty() ? kNoImage : ui().graphics().rasters().Intern(address);
    address_.clear();
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

std::optional<Vec2> Image::nativeSize() const {
    if (sprite_ == kNoImage) return std::nullopt;
    return ui().graphics().rasters().NativeSize(sprite_);
}

void Image::SetNativeSize() {
    auto* rect = node().GetScript<RectTransform>();
    const auto size = nativeSize();
    if (!rect || !size) return;
    // The upper anchor is collapsed onto the lower one, so the node no longer stretches between
    // two anchors when it is given the picture's size. A node that stretched before loses that
    // setting.
    rect->SetAnchors(rect->anchorMin(), rect->anchorMin());
    rect->SetSizeDelta(*size);
}

void Image::AddLayoutSizes(LayoutSizes& sizes, const RectTransform& rect, UiSystem& ui) const {
    (void)rect;
    (void)ui;
    const auto size = nativeSize();
    if (!size) return;
    // The larger value is taken for each axis, so sizes already gathered are not lowered. A sliced
    // picture also asks for room for its borders: 8 left and 8 right make a minimum width of 16.
    sizes.preferred = glm::max(sizes.preferred, *size);
    if (type_ == ImageType::Sliced) {
        sizes.min = glm::max(sizes.min, Vec2{border_.x + border_.z, border_.y + border_.w});
    }
}

Rect Image::ShownRect(Rect rect) const {
    if (!preserveAspect_) return rect;
    const auto size = nativeSize();
    if (!size || size->x <= 0 || size->y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = size->x / size->y;
    // The rectangle is wider than the picture, so height decides and the spare width is halved on
    // both sides: a square picture in 200 by 100 is drawn 100 by 100, moved 50 to the right.
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

void Image::DrawOnCanvas(CanvasDrawContext& context) {
    const RectTransform* rectTransform = this->rectTransform();
    if (!rectTransform) return;
    const Color color = drawColor();
    if (color.a <= 0) return;
    const Rect rect = ShownRect(rectTransform->rect());
    if (rect.width <= 0 || rect.height <= 0) return;
    CanvasMesh mesh = BaseMesh();
    if (sprite_ != kNoImage) {
        mesh.texture = TextureRef::Image(sprite_);
        mesh.imageSize = {rect.width, rect.height};
    }
    if (type_ == ImageType::Sliced && sprite_ != kNoImage) {
        DrawSliced(context, mesh, rect, color);
    } else if (type_ == ImageType::Filled) {
        DrawFilled(context, mesh, rect, color);
    } else if (type_ == ImageType::Tiled && sprite_ != kNoImage) {
        DrawTiled(context, mesh, rect, color);
    } else {
        AddLocalQuad(context, mesh, rect, {0, 0, 1, 1}, color);
    }
}

void Image::DrawSliced(CanvasDrawContext& context, const CanvasMesh& base, Rect rect, Color color) const {
    CanvasMesh mesh = base;
    const Vec2 native = nativeSize().value_or(Vec2{rect.width, rect.height});
    // SlicedParts sets mesh.imageSize through its reference before the first quad is added, so the
    // quads carry the shrunken size.
    for (const Part& part : SlicedParts(rect, native, border_, mesh.imageSize)) {
        AddLocalQuad(context, mesh, part.rect, part.uv, color);
    }
}

void Image::DrawTiled(CanvasDrawContext& context, const CanvasMesh& base, Rect rect, Color color) const {
    const Vec2 tile = nativeSize().value_or(Vec2{rect.width, rect.height});
    if (tile.x <= 0 || tile.y <= 0) return;
    CanvasMesh mesh = base;
    mesh.imageSize = tile;
    // The first tile starts at or before the rectangle's corner; tiles cut by an edge show only their inside part.
    const Vec2 phase{std::fmod(tileOffset_.x, tile.x), std::fmod(tileOffset_.y, tile.y)};
    // The remainder keeps the offset's sign, so a positive one is moved back by a tile to leave no
    // gap at the edge. With tiles 32 wide and an offset of 40, the phase is 8 and the first tile
    // starts 24 before the rectangle; its last 8 units show, with u from 0.75 to 1.
    const float startX = rect.x + phase.x - (phase.x > 0 ? tile.x : 0);
    const float startY = rect.y + phase.y - (phase.y > 0 ? tile.y : 0);
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    for (float y = startY; y < top; y += tile.y) {
        const float y0 = std::max(y, rect.y), y1 = std::min(y + tile.y, top);
        for (float x = startX; x < right; x += tile.x) {
            const float x0 = std::max(x, rect.x), x1 = std::min(x + tile.x, right);
            if (x1 <= x0 || y1 <= y0) continue;
            // v runs down the picture.
            const Rect uv{(x0 - x) / tile.x, 1 - (y1 - y) / tile.y, (x1 - x0) / tile.x, (y1 - y0) / tile.y};
            AddLocalQuad(context, mesh, {x0, y0, x1 - x0, y1 - y0}, uv, color);
        }
    }
}

void Image::DrawFilled(CanvasDrawContext& context, const CanvasMesh& base, Rect rect, Color color) const {
    // This also keeps the sweep, which is divided by further down, from being zero.
    if (fillAmount_ <= 0) return;
    if (fillMethod_ != FillMethod::Radial360) {
        const Rect cut = FilledShare(rect, fillMethod_ == FillMethod::Horizontal, fillOrigin_ == 1, fillAmount_);
        CanvasMesh mesh = base;
        std::vector<Part> parts =
            sprite_ != kNoImage && border_ != Vec4{0, 0, 0, 0}
                ? SlicedParts(rect, nativeSize().value_or(Vec2{rect.width, rect.height}), border_, mesh.imageSize)
                : std::vector<Part>{{rect, {0, 0, 1, 1}}};
        for (const Part& part : parts) {
            if (const auto shown = Cut(part, cut)) AddLocalQuad(context, mesh, shown->rect, shown->uv, color);
        }
        return;
    }
    // Round the clock from the origin: a fan from the centre to points on the border, with the corners among them so
    // that each edge of the fan lies along one side of the rectangle.
    constexpr float kPi = 3.14159265358979f;
    static constexpr float kOriginAngles[4] = {-kPi / 2, kPi, kPi / 2, 0};
    const float start = kOriginAngles[std::clamp(fillOrigin_, 0, 3)];
    // With y upwards, angles grow anticlockwise, so a clockwise fill has a negative sweep.
    const float sweep = 2 * kPi * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
    const Vec2 centre = rect.center();
    const Vec2 half{rect.width / 2, rect.height / 2};
    // Finds where a ray from the centre leaves the rectangle: the nearer of the vertical and
    // horizontal sides is the one it meets. With half sizes 50 and 20, a ray at 45 degrees meets
    // the top, 20 right of and 20 above the centre. A ray parallel to a side gets a huge distance
    // instead of a division by almost zero.
    auto border = [&](float angle) {
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
        const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
        return centre + direction * std::min(tx, ty);
    };
    std::vector<float> angles{start};
    const float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                              std::atan2(-half.y, half.x)};
    // A sweep can run outside the range atan2 gives, so each corner is tried with whole turns
    // added. In a square filled clockwise from the bottom, the top right corner at 45 degrees is
    // met as -315, a share of 0.625 along a full sweep. The ends are left out here because they
    // are added on their own.
    for (int turn = -2; turn <= 2; ++turn) {
        for (float corner : corners) {
            const float angle = corner + float(turn) * 2 * kPi;
            const float along = (angle - start) / sweep;
            if (along > 0 && along < 1) angles.push_back(angle);
        }
    }
    // The start stays first. Sorting by share of the sweep, not by angle, also suits a clockwise
    // fill, whose angles fall.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.push_back(start + sweep);
    std::vector<CanvasVertex> vertices;
    std::vector<int> indices;
    auto vertex = [&](Vec2 at) {
        const Vec2 uv{(at.x - rect.x) / rect.width, 1 - (at.y - rect.y) / rect.height};
        vertices.push_back({at, uv, color});
    };
    vertex(centre);
    for (float angle : angles) vertex(border(angle));
    // Vertex 0 is the centre, and each neighbouring pair on the border makes a triangle with it. A
    // quarter of a square from the bottom has the start, one corner and the end, so four vertices
    // and two triangles: 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < int(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    AddLocalMesh(context, base, vertices, indices);
}

}  // namespace engine::ui
