/*
 * Turns a tree of interface nodes into canvases and meshes in a DrawList. Submit opens a canvas in
 * the list for each Canvas that draws on its own, then Walk goes down the nodes, gathering fades
 * and clips in a CanvasDrawContext that applies them to the meshes the elements add. Walk stops
 * where another such canvas begins, and that one's own Submit covers the rest. Which canvas gives
 * the size, scale and stage is found by climbing the parents at each call, so changes in the tree
 * need no notice.
 */
#include "engine/render/canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/node.h"
#include "engine/scene/script_as.h"
#include "engine/types/type_builder.h"

namespace engine {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    // An absent rectangle means no limit, so the other one stands unchanged; only two present ones
    // are narrowed to their overlap.
    if (!a) return b;
    if (!b) return a;
    return a->Intersection(*b);
}

}  // namespace

CanvasShowing ShowingOf(const Node& node) {
    CanvasShowing showing;
    // The climb starts at the node itself and multiplies fades: 0.5 on the node under 0.8 on its
    // panel leaves 0.4.
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        for (std::size_t i = 0; i < at->scriptCount(); ++i) {
            Script& script = at->script(i);
            if (!script.isActiveAndEnabled()) continue;
            if (const auto* element = ScriptAs<CanvasElement>(script)) {
                showing.alpha *= element->canvasAlpha();
                showing.clip = Intersect(showing.clip, element->canvasClip());
            }
            // Only a screen's root canvas adds its edges; a canvas nested in it has no bounds of
            // its own, as its size is the root's.
            if (const auto* canvas = ScriptAs<Canvas>(script);
                canvas != nullptr && &canvas->root() == canvas && !canvas->worldSpace()) {
                const Vec2 size = canvas->size();
                showing.clip = Intersect(showing.clip, Rect{0, 0, size.x, size.y});
            }
        }
    }
    return showing;
}

void CanvasDrawContext::AddMesh(CanvasMesh mesh, std::span<const CanvasVertex> vertices, std::span<const int> indices) {
    if (alpha <= 0) return;
    mesh.clip = Intersect(mesh.clip, clip);
    // At full opacity the caller's vertices go straight to the list, without a copy.
    if (alpha >= 1) {
        list.AddMesh(canvas, mesh, vertices, indices);
        return;
    }
    // The list copies the vertices it is given, so this buffer can be refilled by the next mesh
    // and keep its memory.
    faded_.assign(vertices.begin(), vertices.end());
    for (auto& vertex : faded_) vertex.color.a *= alpha;
    list.AddMesh(canvas, mesh, faded_, indices);
}

void CanvasDrawContext::AddQuad(CanvasMesh mesh, Rect rect, Rect uv, const Color (&corners)[4]) {
    if (alpha <= 0) return;
    mesh.clip = Intersect(mesh.clip, clip);
    Color faded[4];
    // The fade multiplies each corner's own alpha: 0.8 under a context alpha of 0.5 becomes 0.4.
    for (int i = 0; i < 4; ++i) faded[i] = corners[i].WithAlpha(corners[i].a * alpha);
    list.AddQuad(canvas, mesh, rect, uv, faded);
}

void CanvasDrawContext::AddQuad(CanvasMesh mesh, Rect rect, Rect uv, Color color) {
    const Color corners[4] = {color, color, color, color};
    AddQuad(std::move(mesh), rect, uv, corners);
}

Canvas::Canvas(Graphics& graphics) : graphics_(graphics) {}

void Describe(TypeBuilder<CanvasStage>& type) {
    type.Name("CanvasStage").Value("Ui", CanvasStage::Ui).Value("LateUi", CanvasStage::LateUi);
}

void Canvas::OnEnabled() {
    // A layer named by content becomes an index here; with no name, the index already set stays.
    if (!layerName_.empty()) SetSortingLayer(std::string_view(layerName_));
    graphics_.Add(*this);
}

void Canvas::SetSortingLayer(std::string_view name) {
    // The name may be a view of layerName_ itself, as in OnEnabled, so the lookup must come before
    // the clear. Once cleared, enabling again does not look the name up a second time.
    layer_ = graphics_.sortingLayers().Index(name);
    layerName_.clear();
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Name("Canvas").Base<Script>();
    type.Field("stage", &Canvas::stage_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("sortingLayer", &Canvas::layerName_)
        .Field("sortingOrder", &Canvas::order_)
        .Field("referenceResolution", &Canvas::referenceResolution_)
        .Field("match", &Canvas::match_)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_)
        .Field("worldSpace", &Canvas::worldSpace_)
        .Field("worldSize", &Canvas::worldSize_)
        .Field("worldPivot", &Canvas::worldPivot_);
}
void Canvas::OnDisabled() { graphics_.Remove(*this); }

namespace {

// The node's first canvas, as GetScript finds it, through the cast that each frame's walks can afford.
const Canvas* CanvasOn(const Node& node) {
    for (std::size_t i = 0; i < node.scriptCount(); ++i) {
        Script& script = node.script(i);
        if (const Canvas* canvas = script.destroying() ? nullptr : ScriptAs<Canvas>(script)) return canvas;
    }
    return nullptr;
}

}  // namespace

const Canvas* Canvas::Above() const {
    // Starting at the parent keeps a canvas from finding itself. Canvases that are not active and
    // enabled are passed over, so the next one up takes their place.
    for (const Node* at = node().parent(); at; at = at->parent()) {
        const Canvas* canvas = CanvasOn(*at);
        if (canvas && canvas->isActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

// Submit and Walk both rely on this answer: a canvas that submits itself is one that the walk from
// above leaves out, so its controls are not added twice.
bool Canvas::drawsOnItsOwn() const { return worldSpace_ || overrideSorting_ || !Above(); }

const Canvas& Canvas::root() const {
    const Canvas* at = this;
    // Overriding the sorting does not end the climb; only standing in the world does, or having no
    // canvas above.
    while (!at->worldSpace_) {
        const Canvas* above = at->Above();
        if (!above) break;
        at = above;
    }
    return *at;
}

CanvasStage Canvas::stage() const {
    // A late canvas that sorts on its own keeps its stage. Otherwise the stage comes from above,
    // level by level, up to a canvas in the world or the topmost one.
    if (overrideSorting_ && stage_ == CanvasStage::LateUi) return stage_;
    const Canvas* above = Above();
    return above && !worldSpace_ ? above->stage() : stage_;
}

Vec2 Canvas::size() const {
    const Canvas& owner = root();
    if (owner.worldSpace_) return owner.worldSize_;
    // With the default reference of 1920x1080 and match 0, a 1280x1024 window has scale 2/3, so
    // the canvas is 1920x1536 units.
    return owner.scaler().CanvasSize(graphics_.viewSize());
}

float Canvas::scale() const {
    const Canvas& owner = root();
    if (owner.worldSpace_) return 1;
    return owner.scaler().Scale(graphics_.viewSize());
}

glm::mat4 Canvas::worldTransform() const {
    // The pivot's offset is applied before the node's transform, so it is in canvas units: at
    // 100x100 with pivot 0.5, canvas point (50, 50) lands on the node.
    return glm::translate(node().localToWorld(), Vec3{-worldPivot_.x * worldSize_.x, -worldPivot_.y * worldSize_.y, 0});
}

void Canvas::Submit(DrawList& list) {
    if (!drawsOnItsOwn()) return;
    // A canvas that sorts on its own inside one standing in the world stands there with it, in its units: a car's name
    // plate sorts among the other cars' plates.
    const Canvas& owner = root();
    const bool inWorld = owner.worldSpace_;
    CanvasSettings settings;
    settings.stage = stage();
    // A plain screen root takes the default key; its layer and order count only once it overrides
    // sorting.
    settings.sort = overrideSorting_ || worldSpace_ ? SortKey{layer_, order_} : SortKey{};
    settings.scale = scale();
    settings.worldSpace = inWorld;
    if (inWorld) settings.transform = owner.worldTransform();
    CanvasDrawContext context(list, list.BeginCanvas(settings), *this, graphics_.rasters(), graphics_.glyphs(),
                              settings.scale);
    if (inWorld) {
        // A plate's rasters and glyphs are chosen for its size on screen, at its distance from the main camera.
        context.pixelScale = 0;
        // Without a main camera the pixel scale stays 0.
        if (const CameraView* view = graphics_.mainCamera()) {
            const Camera camera = view->camera();
            const float depth = camera.ToView(Vec3(settings.transform * glm::vec4(0, 0, 0, 1))).z;
            // The first column's length is world units per canvas unit: 0.01 at 93.5 pixels per
            // world unit gives 0.935 pixels per canvas unit.
            context.pixelScale =
                glm::length(Vec3(settings.transform[0])) * camera.PixelsPerUnit(depth, graphics_.viewSize());
        }
    }
    if (!worldSpace_) TakeFadeAndClipFromAbove(context);
    Walk(node(), context, true);
}

// A canvas that sorts on its own inside a screen still fades and clips with the nodes above it, up to the screen's
// canvas: a control lifted above its neighbours goes with its faded panel and stays inside its list's mask.
void Canvas::TakeFadeAndClipFromAbove(CanvasDrawContext& context) const {
    if (!Above()) return;
    const Node* top = &root().node();
    // The canvas's own node is left to Walk, which applies its elements; starting there would fade
    // it twice. The root's node is included before the climb ends.
    for (const Node* at = node().parent(); at; at = at->parent()) {
        for (std::size_t i = 0; i < at->scriptCount(); ++i) {
            Script& script = at->script(i);
            auto* element = ScriptAs<CanvasElement>(script);
            if (!element || !script.isActiveAndEnabled()) continue;
            context.alpha *= element->canvasAlpha();
            context.clip = Intersect(context.clip, element->canvasClip());
        }
        if (at == top) return;
    }
}

void Canvas::Walk(const Node& at, CanvasDrawContext& context, bool top) {
    if (!at.activeInHierarchy()) return;
    // Both are put back on leaving, so a node's fade and clip reach its descendants but not its
    // siblings.
    const float alpha = context.alpha;
    const std::optional<Rect> clip = context.clip;
    // Nodes share elements_ as a stack; this node's share starts here and is dropped before its
    // children push theirs.
    const std::size_t first = elements_.size();
    for (std::size_t i = 0; i < at.scriptCount(); ++i) {
        Script& script = at.script(i);
        // The canvas being submitted is exempt, or the walk would end at its own node.
        if (!top) {
            if (auto* canvas = ScriptAs<Canvas>(script);
                canvas && canvas->isActiveAndEnabled() && canvas->drawsOnItsOwn()) {
                // Elements listed before the canvas on this node are dropped too: they belong to
                // its own drawing.
                elements_.resize(first);
                context.alpha = alpha;
                context.clip = clip;
                return;  // it draws this part of the tree on its own
            }
        }
        if (!script.isActiveAndEnabled()) continue;
        if (auto* element = ScriptAs<CanvasElement>(script)) {
            context.alpha *= element->canvasAlpha();
            context.clip = Intersect(context.clip, element->canvasClip());
            elements_.push_back(element);
        }
    }
    const std::size_t last = elements_.size();
    // Drawing waits until each script on the node has been seen, so a group listed after an image
    // still fades it.
    for (std::size_t i = first; i < last; ++i) elements_[i]->DrawOnCanvas(context);
    elements_.resize(first);
    for (std::size_t i = 0; i < at.childCount(); ++i) Walk(at.child(i), context, false);
    context.alpha = alpha;
    context.clip = clip;
}

}  // namespace engine
