/*
 * Collects a frame's geometry into shared vertex and index arrays, with an Item for each draw that
 * marks its range in them. Sprites, strips and world-space canvases are listed in world_, while
 * canvas meshes are listed under the canvas they belong to. BeginCanvas must come before the
 * meshes of its canvas, as they name it by the index it returns. Each item also carries the size
 * its whole image is shown at, in the units it was drawn in.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace engine {

// Group and canvas indices handed out earlier no longer hold after this. The vectors keep their
// capacity for the next fill.
void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    groups_.clear();
    canvases_.clear();
    world_.clear();
}

DrawList::Item& DrawList::NewItem() {
    // The range starts at the arrays' present ends, so an item must be made before its vertices
    // and indices are pushed. The reference holds only until the next item is added, which may
    // move the storage.
    Item& item = items_.emplace_back();
    item.sequence = std::uint32_t(items_.size() - 1);
    item.firstVertex = int(vertices_.size());
    item.firstIndex = int(indices_.size());
    return item;
}

int DrawList::AddSortingGroup(SortKey sort, Vec3 position) {
    groups_.push_back({sort, position});
    return int(groups_.size()) - 1;
}

void DrawList::AddSprite(const SpriteDraw& sprite) {
    Item& item = NewItem();
    item.texture = sprite.texture;
    item.material = sprite.material;
    item.sort = sprite.sort;
    item.group = sprite.group;
    item.origin = Vec3(sprite.transform * glm::vec4(0, 0, 0, 1));
    const float scaleX = glm::length(Vec3(sprite.transform[0]));
    const float scaleY = glm::length(Vec3(sprite.transform[1]));
    // Dividing by the uv span gives the size of the whole image, not just the part shown: a rect 2
    // units wide showing a quarter of the width counts as 8. The floor keeps an empty uv from
    // dividing by zero.
    item.shownSize = Vec2{std::abs(sprite.rect.width) * scaleX / std::max(sprite.uv.width, 1e-6f),
                          std::abs(sprite.rect.height) * scaleY / std::max(sprite.uv.height, 1e-6f)} *
                     sprite.detail;
    float u0 = sprite.uv.x, u1 = sprite.uv.x + sprite.uv.width;
    float v0 = sprite.uv.y, v1 = sprite.uv.y + sprite.uv.height;
    // A flip swaps texture coordinates only, so the corners and their winding stay as they are.
    if (sprite.flipX) std::swap(u0, u1);
    if (sprite.flipY) std::swap(v0, v1);
    const Rect& r = sprite.rect;
    const Color bottom = sprite.bottomColor.value_or(sprite.color);
    auto corner = [&](float x, float y, float u, float v, Color color) {
        vertices_.push_back({Vec3(sprite.transform * glm::vec4(x, y, 0, 1)), {u, v}, color});
    };
    // The top corners take v0, so v grows downward while y grows upward.
    corner(r.x, r.y + r.height, u0, v0, sprite.color);
    corner(r.x + r.width, r.y + r.height, u1, v0, sprite.color);
    corner(r.x + r.width, r.y, u1, v1, bottom);
    corner(r.x, r.y, u0, v1, bottom);
    const int base = item.firstVertex;
    // Indices count from the start of the shared array, not from the sprite's first vertex.
    for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
    item.vertexCount = 4;
    item.indexCount = 6;
    world_.push_back(int(items_.size()) - 1);
}

void DrawList::TransformItems(std::size_t firstItem, const glm::mat4& transform) {
    // The column lengths are the transform's scale along x and y, so one that doubles both also
    // doubles each shownSize.
    const Vec2 scale{glm::length(Vec3(transform[0])), glm::length(Vec3(transform[1]))};
    // Everything from firstItem to the end is moved, so the items to transform must be the last
    // ones added.
    for (std::size_t i = firstItem; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.origin = Vec3(transform * glm::vec4(item.origin, 1));
        item.shownSize *= scale;
        for (int v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            vertices_[std::size_t(v)].position = Vec3(transform * glm::vec4(vertices_[std::size_t(v)].position, 1));
        }
    }
}

void DrawList::AddStrip(const StripDraw& strip, std::span<const StripPoint> points) {
    if (points.size() < 2) return;
    Item& item = NewItem();
    item.texture = strip.texture;
    item.material = strip.material;
    item.sort = strip.sort;
    item.group = strip.group;
    item.origin = points.front().position;
    float length = 0;
    // The full length is needed before any vertex is made, so that u can run from 0 to 1 along the
    // strip. Only x and y count towards it.
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::length(Vec2(points[i].position - points[i - 1].position));
    }
    float along = 0;
    float widest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The ribbon's side at a point is across the mean direction of its two segments, in the plane facing the
        // camera.
        const Vec3 previous = points[i == 0 ? 0 : i - 1].position;
        // The ends stand in for their missing neighbour, so they take the direction of their one
        // segment. In (0,0), (1,0), (1,1) the middle point's direction is the diagonal.
        const Vec3 next = points[i + 1 == points.size() ? i : i + 1].position;
        Vec2 direction = Vec2(next - previous);
        const float size = glm::length(direction);
        // Neighbours that coincide give no direction; x is used, which puts the side along y.
        direction = size > 1e-6f ? direction / size : Vec2{1, 0};
        const Vec3 side{-direction.y, direction.x, 0};
        if (i > 0) along += glm::length(Vec2(points[i].position - points[i - 1].position));
        const float u = length > 0 ? along / length : 0;
        const float half = points[i].width / 2;
        widest = std::max(widest, points[i].width);
        vertices_.push_back({points[i].position + side * half, {u, 0}, points[i].color});
        vertices_.push_back({points[i].position - side * half, {u, 1}, points[i].color});
    }
    const int base = item.firstVertex;
    // Point i owns vertices 2i and 2i + 1, and each pair of neighbouring points makes two
    // triangles: 3 points give 6 vertices and 12 indices.
    for (int i = 0; i + 1 < int(points.size()); ++i) {
        const int a = base + 2 * i;
        for (int index : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) indices_.push_back(index);
    }
    item.vertexCount = int(points.size()) * 2;
    item.indexCount = (int(points.size()) - 1) * 6;
    item.shownSize = {length, widest};
    world_.push_back(int(items_.size()) - 1);
}

int DrawList::BeginCanvas(const CanvasSettings& settings) {
    canvases_.push_back({settings, {}});
    const int canvas = int(canvases_.size()) - 1;
    if (settings.worldSpace) {
        // The placeholder has no geometry: it gives the canvas one place in world_, with its own
        // sort key and origin, while its meshes stay in the canvas's list.
        Item& item = NewItem();
        item.canvas = canvas;
        item.canvasPlaceholder = true;
        item.sort = settings.sort;
        item.group = settings.group;
        item.origin = Vec3(settings.transform * glm::vec4(0, 0, 0, 1));
        world_.push_back(int(items_.size()) - 1);
    }
    return canvas;
}

void DrawList::AddMesh(int canvas, const CanvasMesh& mesh, std::span<const CanvasVertex> vertices,
                       std::span<const int> indices) {
    // A mesh for an unknown canvas, or one without indices, is dropped before an item is made.
    if (canvas < 0 || canvas >= int(canvases_.size()) || indices.empty()) return;
    Item& item = NewItem();
    item.texture = mesh.texture;
    item.material = mesh.material;
    item.canvas = canvas;
    item.clip = mesh.clip;
    item.shownSize = mesh.imageSize;
    if (item.shownSize.x <= 0 || item.shownSize.y <= 0) {
        // Without a size given, the image is taken to be stretched over the mesh's bounds.
        Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f}, uvLow{1e30f, 1e30f}, uvHigh{-1e30f, -1e30f};
        for (const auto& v : vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            uvLow = glm::min(uvLow, v.uv);
            uvHigh = glm::max(uvHigh, v.uv);
        }
        // A mesh 100 units wide whose u runs from 0.5 to 1 shows half the image, so the whole
        // counts as 200.
        item.shownSize = (high - low) / glm::max(uvHigh - uvLow, Vec2{1e-6f, 1e-6f});
    }
    const int base = item.firstVertex;
    // Positions stay in canvas units at z 0; the canvas's transform is kept in its settings and
    // not applied here.
    for (const auto& v : vertices) vertices_.push_back({Vec3(v.position, 0), v.uv, v.color});
    // Incoming indices count from the mesh's own first vertex, and the base shifts them to its
    // place in the shared array.
    for (int index : indices) indices_.push_back(base + index);
    item.vertexCount = int(vertices.size());
    item.indexCount = int(indices.size());
    canvases_[canvas].items.push_back(int(items_.size()) - 1);
}

void DrawList::AddQuad(int canvas, const CanvasMesh& mesh, Rect rect, Rect uv, const Color (&corners)[4]) {
    // Corner colours run from upper left to upper right, lower right and lower left.
    const CanvasVertex vertices[4] = {
        {{rect.x, rect.y + rect.height}, {uv.x, uv.y}, corners[0]},
        {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y}, corners[1]},
        {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y + uv.height}, corners[2]},
        {{rect.x, rect.y}, {uv.x, uv.y + uv.height}, corners[3]},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    CanvasMesh sized = mesh;
    // A size given by the caller is kept; otherwise a rect 100 wide over a uv width of 0.25 gives
    // 400.
    if (sized.imageSize.x <= 0 || sized.imageSize.y <= 0) {
        sized.imageSize = {rect.width / std::max(uv.width, 1e-6f), rect.height / std::max(uv.height, 1e-6f)};
    }
    AddMesh(canvas, sized, vertices, kIndices);
}

void DrawList::AddQuad(int canvas, const CanvasMesh& mesh, Rect rect, Rect uv, Color color) {
    const Color corners[4] = {color, color, color, color};
    AddQuad(canvas, mesh, rect, uv, corners);
}

}  // namespace engine
