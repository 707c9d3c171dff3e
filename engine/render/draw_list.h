#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/math.h"
#include "engine/render/raster_cache.h"

namespace engine {

class Material;

// What a mesh is painted with: nothing (its vertex colours), an image's raster, or a page of glyphs.
struct TextureRef {
    enum class Kind : std::uint8_t { None, Image, Glyphs };
    Kind kind = Kind::None;
    int id = -1;

    static TextureRef Image(ImageId image) { return {Kind::Image, image}; }
    static TextureRef Glyphs(int page) { return {Kind::Glyphs, page}; }
    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

// Where a thing sorts: its sorting layer (an index into the game's list of layers, back to front) and its order in
// that layer. Things equal in both sort by depth, the farthest first, and then by when they were added.
struct SortKey {
    int layer = 0;
    int order = 0;
};

// A flat picture placed in the world: `rect` in the node's own units (around its pivot) is carried by `transform`
// into the world; `uv` is the part of the image shown, as fractions with v down.
struct SpriteDraw {
    TextureRef texture;
    glm::mat4 transform{1};
    Rect rect{-0.5f, -0.5f, 1, 1};
    Rect uv{0, 0, 1, 1};
    Color color;
    // A vertical gradient: `color` at the top, this at the bottom.
    std::optional<Color> bottomColor;
    // The share of the size shown at which the image is rasterised and drawn scaled up from (below 1 for art that
    // stays clear so, such as a sky's gradient and soft clouds, which would otherwise take a raster the size of the
    // window).
    float detail = 1;
    bool flipX = false;
    bool flipY = false;
    const Material* material = nullptr;
    SortKey sort;
    int group = -1;
};

// One point of a line or trail.
struct StripPoint {
    Vec3 position;
    float width = 0.1f;
    Color color;
};

// A ribbon through its points in the plane the camera faces, `texture` stretched along it.
struct StripDraw {
    TextureRef texture;
    const Material* material = nullptr;
    SortKey sort;
    int group = -1;
};

// A vertex of an interface mesh: canvas units (from the canvas's lower-left corner, y up), image fractions (v down).
struct CanvasVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// How an interface mesh is drawn.
struct CanvasMesh {
    TextureRef texture;
    // The size, in canvas units, at which the whole image is shown; it picks the raster's size.
    Vec2 imageSize{0, 0};
    const Material* material = nullptr;
    // Only what lies inside this rectangle (canvas units) is drawn.
    std::optional<Rect> clip;
};

// Which interface a screen canvas belongs to. The blur of the interface covers the world and the Ui canvases; the
// LateUi canvases are drawn after it, sharp.
enum class CanvasStage : std::uint8_t { Ui, LateUi };

struct CanvasSettings {
    CanvasStage stage = CanvasStage::Ui;
    // Canvases of one stage draw by layer and order, then in the order they were begun; a control that takes its own
    // canvas gives it a layer and order of its own.
    SortKey sort;
    // Window pixels per canvas unit, from its CanvasScaler.
    float scale = 1;
    // A world-space canvas (a name plate) is placed by `transform`, canvas units into world units, and sorts among
    // the world's things with `sort` and `group`.
    bool worldSpace = false;
    glm::mat4 transform{1};
    int group = -1;
};

// Everything to draw in one frame, gathered during the frame's drawing phase and then handed to the FrameDrawer.
// Sprites, strips and world-space canvases sort together; screen canvases are drawn above the world.
class DrawList {
public:
    void Clear();

    // A sorting group: all that is added with its number sorts as one thing at the group's key and position (a whole
    // car), and by its own keys inside the group.
    int AddSortingGroup(SortKey sort, Vec3 position);

    void AddSprite(const SpriteDraw& sprite);
    void AddStrip(const StripDraw& strip, std::span<const StripPoint> points);
    // Carries the world items added from `firstItem` on by a transform, to draw a thing elsewhere than where it stands.
    void TransformItems(std::size_t firstItem, const glm::mat4& transform);

    int BeginCanvas(const CanvasSettings& settings);
    // Meshes of a canvas draw in the order added, which is the interface's tree order.
    void AddMesh(int canvas, const CanvasMesh& mesh, std::span<const CanvasVertex> vertices,
                 std::span<const int> indices);
    // A rectangle with one colour per corner, in the order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(int canvas, const CanvasMesh& mesh, Rect rect, Rect uv, const Color (&corners)[4]);
    void AddQuad(int canvas, const CanvasMesh& mesh, Rect rect, Rect uv, Color color);

    // What the FrameDrawer reads.
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };
    struct Item {
        TextureRef texture;
        const Material* material = nullptr;
        SortKey sort;
        int group = -1;
        int canvas = -1;  // for a world-space canvas's place in the world: the canvas; for meshes, theirs
        bool canvasPlaceholder = false;
        Vec3 origin{0, 0, 0};  // where its depth is measured
        Vec2 shownSize{0, 0};  // world or canvas units covered by the whole image
        std::optional<Rect> clip;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        std::uint32_t sequence = 0;
    };
    struct Group {
        SortKey sort;
        Vec3 position;
    };
    struct Canvas {
        CanvasSettings settings;
        std::vector<int> items;  // indices into items(), in the order added
    };

    const std::vector<Item>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<Canvas>& canvases() const { return canvases_; }
    // The world's items in the order added (sprites, strips, and one stand-in per world-space canvas).
    const std::vector<int>& worldItems() const { return world_; }

private:
    Item& NewItem();

    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Group> groups_;
    std::vector<Canvas> canvases_;
    std::vector<int> world_;
};

}  // namespace engine
