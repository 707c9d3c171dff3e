#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/canvas_scaler.h"
#include "engine/render/draw_list.h"
#include "engine/scene/script.h"

namespace engine {

class Canvas;
class Graphics;
class GlyphAtlas;
class RasterCache;
template <class T>
class TypeBuilder;

void Describe(TypeBuilder<CanvasStage>& type);

// What a control sees while its canvas is drawn: where to add its meshes, and the opacity and clipping that the
// nodes above it impose. Meshes added through here take both.
struct CanvasDrawContext {
    CanvasDrawContext(DrawList& drawList, int canvasIndex, const Canvas& canvasOwner, RasterCache& rasterCache,
                      GlyphAtlas* glyphAtlas, float scale)
        : list(drawList),
          canvas(canvasIndex),
          owner(canvasOwner),
          rasters(rasterCache),
          glyphs(glyphAtlas),
          pixelScale(scale) {}

    DrawList& list;
    int canvas = -1;
    const Canvas& owner;
    RasterCache& rasters;
    GlyphAtlas* glyphs = nullptr;
    // Window pixels per canvas unit, for choosing raster and glyph sizes.
    float pixelScale = 1;
    float alpha = 1;
    std::optional<Rect> clip;

    void AddMesh(CanvasMesh mesh, std::span<const CanvasVertex> vertices, std::span<const int> indices);
    void AddQuad(CanvasMesh mesh, Rect rect, Rect uv, const Color (&corners)[4]);
    void AddQuad(CanvasMesh mesh, Rect rect, Rect uv, Color color);

private:
    std::vector<CanvasVertex> faded_;
};

// A script on an interface node that draws on its canvas: images and texts. It may also fade or clip its node and
// everything below it (canvas groups, masks).
class CanvasElement {
public:
    virtual ~CanvasElement() = default;
    virtual void DrawOnCanvas(CanvasDrawContext& context) { (void)context; }
    virtual float canvasAlpha() const { return 1; }
    // A rectangle in canvas units outside which this node and those below it are not drawn.
    virtual std::optional<Rect> canvasClip() const { return std::nullopt; }
};

// How an interface node shows where its canvas is drawn: the opacity that its own fades and those of the nodes above
// it leave (1 opaque, 0 clear), and the part of the canvas, in canvas units, that the clips above it (a list's view)
// and the edges of its screen's canvas (the window) leave it; none where nothing clips it, as on a canvas in the world.
struct CanvasShowing {
    float alpha = 1;
    std::optional<Rect> clip;
};
CanvasShowing ShowingOf(const Node& node);

// The surface an interface is drawn on. A root canvas (the one under UiRoot, the one under LateUiRoot) is laid out
// in reference units scaled to the window by its scaler; the controls below it draw in tree order. A canvas lower in
// the tree belongs to the one above unless it overrides sorting, when it draws on its own at its layer and order, in
// the stage of the canvas above it or, set to the LateUi stage, in that one, sharp over a blurred Ui stage, faded and
// clipped as the nodes above it fade and clip. A world-space canvas stands
// in the world on its node, sized in canvas units that the node's scale turns into world units, and sorts with the
// world's sprites; a canvas that sorts on its own inside it stands in the world with it.
class Canvas final : public Script {
public:
    explicit Canvas(Graphics& graphics);

    CanvasStage stage() const;
    void SetStage(CanvasStage stage) { stage_ = stage; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    int sortingLayer() const { return layer_; }
    void SetSortingLayer(int layer) { layer_ = layer; }
    void SetSortingLayer(std::string_view name);
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    // How the reference canvas fills the window: 0 keeps its width, 1 its height.
    float match() const { return match_; }
    void SetMatch(float match) { match_ = match; }
    CanvasScaler scaler() const { return {referenceResolution_, match_, referencePixelsPerUnit_}; }

    bool worldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool world) { worldSpace_ = world; }
    // A world-space canvas's size in canvas units and the point of it that sits on the node (0..1 from lower-left).
    void SetWorldSize(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        worldSize_ = size;
        worldPivot_ = pivot;
    }

    // Where a world-space canvas stands: its canvas units into world units.
    glm::mat4 worldTransform() const;

    // The canvas's size in canvas units, and window pixels per canvas unit, as of the window's present size.
    Vec2 size() const;
    float scale() const;

    // Draws on its own: a root canvas, one that overrides sorting, or one in the world.
    bool drawsOnItsOwn() const;
    // The canvas whose scaler sizes this one: the screen canvas it lies in, even when it sorts on its own, or the
    // one in the world that it stands in.
    const Canvas& root() const;

    // Adds its controls, in tree order, to the frame's list.
    void Submit(DrawList& list);

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Walk(const Node& node, CanvasDrawContext& context, bool top);
    void TakeFadeAndClipFromAbove(CanvasDrawContext& context) const;
    const Canvas* Above() const;

    Graphics& graphics_;
    std::vector<CanvasElement*> elements_;  // reused by Walk, a stack of each node's elements
    CanvasStage stage_ = CanvasStage::Ui;
    bool overrideSorting_ = false;
    int layer_ = 0;
    int order_ = 0;
    std::string layerName_;  // as content names it; taken up when enabled
    Vec2 referenceResolution_{1920, 1080};
    float match_ = 0;
    float referencePixelsPerUnit_ = CanvasScaler{}.referencePixelsPerUnit;
    bool worldSpace_ = false;
    Vec2 worldSize_{100, 100};
    Vec2 worldPivot_{0.5f, 0.5f};
};

}  // namespace engine
