#include "engine/render/graphics.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "engine/base/digest.h"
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

void AddSortKey(Digest& digest, const SortKey& key) {
    digest.Add(key.layer);
    digest.Add(key.order);
}

// How many frames a still popup's blurred backdrop is kept without looking at what lies under it, which may have
// changed so that it shows through the blur (a picture come or gone, a fade): about a second on a still screen.
constexpr int kFramesBetweenLooksUnderBackdrop = 12;

// The LateUi canvases are drawn sharp above the blurred backdrop; the world, world-space canvases and the Ui canvases
// are in it.
bool StandsAboveBackdrop(const Canvas& canvas) {
    return canvas.stage() == CanvasStage::LateUi && !canvas.root().worldSpace();
}

std::optional<Camera> CameraOf(const CameraView* view) { return view ? std::optional(view->camera()) : std::nullopt; }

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

void Graphics::BuildDrawList() { GatherDrawList(/*underBackdrop=*/true); }

void Graphics::GatherDrawList(bool underBackdrop) {
    DrawList& list = *list_;
    list.Clear();
    if (underBackdrop) {
        for (SortingGroup* group : groups_) group->BeginFrame(list);
        for (WorldRenderer* renderer : renderers_) {
            const SortingGroup* group = SortingGroup::Above(renderer->node());
            renderer->Submit(list, group ? group->frameGroup() : -1);
        }
    }
    for (Canvas* canvas : canvases_) {
        if (underBackdrop || StandsAboveBackdrop(*canvas)) canvas->Submit(list);
    }
}

void Graphics::TakeFinishedArt() {
    rasters_.Update();
    if (glyphs_) glyphs_->Trim();
}

void Graphics::Draw(bool changesOnly) {
    const std::optional<Camera> camera = CameraOf(mainCamera());
    if (changesOnly) {
        drawer_->DrawChanges(*list_, camera ? &*camera : nullptr);
    } else {
        drawer_->Draw(*list_, camera ? &*camera : nullptr);
    }
}

void Graphics::DrawFrame() {
    TakeFinishedArt();
    BuildDrawList();
    Draw(/*changesOnly=*/false);
    LetGoOfUndrawnArtIfAsked();
    drawnDigest_ = PictureDigest();
    aboveBackdropDigest_.reset();
}

bool Graphics::DrawFrameIfChanged() {
    TakeFinishedArt();
    // Under a popup's kept blurred backdrop, the screen's idle motions do not show through the blur, so the world
    // and the Ui canvases are gathered only when what stands above them changed (a popup opening over another sends
    // that one under the blur), and once in a while for what may have come beneath; the other frames gather the
    // popup alone, to find it still.
    const std::optional<Camera> camera = CameraOf(mainCamera());
    if (drawer_->KeepsBackdrop(camera ? &*camera : nullptr)) {
        GatherDrawList(/*underBackdrop=*/false);
        const std::uint64_t above = PictureDigest();
        if (above == aboveBackdropDigest_ && framesOverBackdrop_ < kFramesBetweenLooksUnderBackdrop) {
            ++framesOverBackdrop_;
            return false;
        }
        aboveBackdropDigest_ = above;
    } else {
        aboveBackdropDigest_.reset();
    }
    framesOverBackdrop_ = 0;
    GatherDrawList(/*underBackdrop=*/true);
    if (drawnDigest_ == PictureDigest()) {
        // The picture stands and keeps the art it drew, while art that it no longer holds goes undrawn, and so does
        // art beside the view (the map's sea once a chapter is chosen), as it would while the screen moves. Under a
        // kept backdrop the picture is the blur of all that lies under it, which it keeps.
        if (drawer_->KeepsBackdrop(camera ? &*camera : nullptr)) {
            for (const DrawList::Item& item : list_->items()) {
                if (item.texture.kind == TextureRef::Kind::Image) rasters_.Keep(item.texture.id);
            }
        } else {
            for (const ImageId image : drawer_->artDrawn()) rasters_.Keep(image);
        }
        LetGoOfUndrawnArtIfAsked();
        return false;
    }
    Draw(/*changesOnly=*/true);
    LetGoOfUndrawnArtIfAsked();
    // Taken again after drawing, which may have waited for rasters, so that their coming does not draw it once more.
    drawnDigest_ = PictureDigest();
    return drawer_->stats().redrawnPixels > 0;
}

void Graphics::LetGoOfArtLeftBehind() {
    letGoOfUndrawnArt_ = true;
    rasters_.LetGoOfUndrawnBeforeNewArt();
}

void Graphics::LetGoOfUndrawnArtIfAsked() {
    if (!letGoOfUndrawnArt_) return;
    letGoOfUndrawnArt_ = false;
    rasters_.LetGoOfUndrawn();
}

void Graphics::Invalidate() {
    drawnDigest_.reset();
    drawer_->ForgetPicture();
}

std::uint64_t Graphics::PictureDigest() const {
    Digest digest;
    const DrawList& list = *list_;
    digest.AddBytes(std::span(list.vertices()));
    digest.AddBytes(std::span(list.indices()));
    for (const DrawList::Item& item : list.items()) {
        digest.Add(item.texture.kind);
        digest.Add(item.texture.id);
        digest.Add(item.material);
        if (item.material) digest.Add(item.material->version());
        AddSortKey(digest, item.sort);
        digest.Add(item.group);
        digest.Add(item.canvas);
        digest.Add(item.shownSize.x);
        digest.Add(item.shownSize.y);
        digest.Add(item.clip.has_value());
        if (item.clip) digest.AddBytes(std::span(&*item.clip, 1));
    }
    for (const DrawList::Group& group : list.groups()) {
        AddSortKey(digest, group.sort);
        digest.AddBytes(std::span(&group.position, 1));
    }
    for (const DrawList::Canvas& canvas : list.canvases()) {
        const CanvasSettings& settings = canvas.settings;
        digest.Add(settings.stage);
        AddSortKey(digest, settings.sort);
        digest.Add(settings.scale);
        digest.Add(settings.worldSpace);
        digest.AddBytes(std::span(&settings.transform, 1));
        digest.Add(settings.group);
    }
    if (const CameraView* view = mainCamera()) {
        // Field by field: the camera's padding holds no value.
        const Camera camera = view->camera();
        digest.AddBytes(std::span(&camera.position, 1));
        digest.AddBytes(std::span(&camera.rotation, 1));
        digest.Add(camera.fieldOfView);
        digest.Add(camera.orthographic);
        digest.Add(camera.orthographicSize);
        digest.Add(camera.nearPlane);
        digest.Add(camera.farPlane);
        digest.AddBytes(std::span(&camera.background, 1));
    }
    digest.Add(drawer_->blur());
    digest.Add(renderer_.width());
    digest.Add(renderer_.height());
    digest.Add(rasters_.rastersMade());
    if (glyphs_) digest.Add(glyphs_->glyphsMade());
    return digest.value();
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
