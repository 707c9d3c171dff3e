#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/material.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

template <class T>
void Insert(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Erase(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

}  // namespace

Graphics::Graphics(Renderer& renderer, RasterCache& rasters, GlyphAtlas* glyphs)
    : renderer_(renderer),
      rasters_(rasters),
      glyphs_(glyphs),
      drawer_(std::make_unique<FrameDrawer>(renderer, rasters)),
      layers_(std::make_unique<SortingLayers>()),
      materials_(std::make_unique<MaterialLibrary>()),
      list_(std::make_unique<DrawList>()) {
    drawer_->SetGlyphAtlas(glyphs);
}

Graphics::~Graphics() = default;

Vec2 Graphics::viewSize() const { return {float(renderer_.width()), float(renderer_.height())}; }

CameraView* Graphics::mainCamera() const {
    for (CameraView* camera : cameras_) {
        if (camera->isMain()) return camera;
    }
    return cameras_.empty() ? nullptr : cameras_.front();
}

void Graphics::BuildDrawList() {
    DrawList& list = *list_;
    list.Clear();
    for (SortingGroup* group : groups_) group->BeginFrame(list);
    for (WorldRenderer* renderer : renderers_) {
        const SortingGroup* group = SortingGroup::Above(renderer->node());
        renderer->Submit(list, group ? group->frameGroup() : -1);
    }
    for (Canvas* canvas : canvases_) canvas->Submit(list);
}

void Graphics::DrawFrame() {
    rasters_.Update();
    if (glyphs_) glyphs_->Trim();
    BuildDrawList();
    const CameraView* view = mainCamera();
    if (view) {
        const Camera camera = view->camera();
        drawer_->Draw(*list_, &camera);
    } else {
        drawer_->Draw(*list_, nullptr);
    }
}

void Graphics::DrawImmediate(const DrawList& list) {
    rasters_.Update();
    if (const CameraView* view = mainCamera()) drawer_->DrawOver(list, view->camera());
}

std::vector<Canvas*> Graphics::screenCanvasesInDrawOrder() const {
    std::vector<Canvas*> order;
    for (Canvas* canvas : canvases_) {
        if (canvas->drawsOnItsOwn() && !canvas->worldSpace()) order.push_back(canvas);
    }
    // A canvas that does not override sorting draws at the default key, as Canvas::Submit gives it.
    auto key = [](const Canvas* canvas) {
        return canvas->overrideSorting() ? SortKey{canvas->sortingLayer(), canvas->sortingOrder()} : SortKey{};
    };
    std::stable_sort(order.begin(), order.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->stage() != b->stage()) return a->stage() < b->stage();
        const SortKey ka = key(a), kb = key(b);
        return ka.layer != kb.layer ? ka.layer < kb.layer : ka.order < kb.order;
    });
    return order;
}

void Graphics::Add(WorldRenderer& renderer) { Insert(renderers_, renderer); }
void Graphics::Remove(WorldRenderer& renderer) { Erase(renderers_, renderer); }
void Graphics::Add(Canvas& canvas) { Insert(canvases_, canvas); }
void Graphics::Remove(Canvas& canvas) { Erase(canvases_, canvas); }
void Graphics::Add(CameraView& camera) { Insert(cameras_, camera); }
void Graphics::Remove(CameraView& camera) { Erase(cameras_, camera); }
void Graphics::Add(SortingGroup& group) { Insert(groups_, group); }
void Graphics::Remove(SortingGroup& group) { Erase(groups_, group); }

}  // namespace engine
