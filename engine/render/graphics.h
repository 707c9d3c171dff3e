#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;
class CameraView;
class DrawList;
class FrameDrawer;
class GlyphAtlas;
class MaterialLibrary;
class RasterCache;
class Renderer;
class SortingGroup;
class SortingLayers;
class WorldRenderer;

// The drawing side of the scene: the cameras, renderers, sorting groups and canvases that are enabled register here,
// and in the frame's drawing phase it gathers what they show into the draw list and draws it. One lives for the
// game's window (or for the screenshots of the driver); the scene's drawing scripts are given it when they are made.
class Graphics : public Trackable {
public:
    Graphics(Renderer& renderer, RasterCache& rasters, GlyphAtlas* glyphs = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Renderer& renderer() const { return renderer_; }
    RasterCache& rasters() const { return rasters_; }
    GlyphAtlas* glyphs() const { return glyphs_; }
    FrameDrawer& drawer() const { return *drawer_; }
    SortingLayers& sortingLayers() const { return *layers_; }
    MaterialLibrary& materials() const { return *materials_; }
    // The size of the picture in pixels.
    Vec2 viewSize() const;

    // The camera the world is seen through: the first enabled main camera, else the first enabled camera.
    CameraView* mainCamera() const;
    // The enabled cameras, in the order they were enabled.
    const std::vector<CameraView*>& cameras() const { return cameras_; }

    // The frame's drawing phase: takes the finished rasters, gathers the draw list and draws it. The caller presents.
    void DrawFrame();
    // The same, but only when the picture would differ from the last one drawn (something moved or changed colour, a
    // raster came in, the view changed size), and then only the part that differs; returns whether it drew any. A
    // still screen so costs no drawing and no present, while everything else of the frame goes on; so does a still
    // popup over a screen whose motions its blur hides, and that screen is not gathered while the popup stands.
    bool DrawFrameIfChanged();
    // Forgets the last picture drawn, so that the next frame is drawn whole whatever it holds (the window was
    // uncovered and lost its picture).
    void Invalidate();
    // Only gathers the draw list, for measuring the frame without drawing it.
    void BuildDrawList();
    // Draws a list of world things through the main camera over what is drawn so far, at once.
    void DrawImmediate(const DrawList& list);
    // The art that the next frame drawn does not draw goes with its pages then, rather than once they have stood idle
    // for a while: for a screen gone for good (the loader), whose pictures the screen after it leaves undrawn. They
    // go before the art that frame waits for comes in, so that the two screens' art is not held at once.
    void LetGoOfArtLeftBehind();
    const DrawList& drawList() const { return *list_; }

    // The screen canvases that draw on their own, bottom first, as they are drawn: the Ui stage then the LateUi
    // stage, each by layer and order, then in the order they were enabled. Hit testing walks it from the top.
    std::vector<Canvas*> screenCanvasesInDrawOrder() const;

    // Called by the scripts as they are enabled and disabled.
    void Add(WorldRenderer& renderer);
    void Remove(WorldRenderer& renderer);
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(CameraView& camera);
    void Remove(CameraView& camera);
    void Add(SortingGroup& group);
    void Remove(SortingGroup& group);

private:
    void TakeFinishedArt();
    // Gathers the draw list; without `underBackdrop` only the LateUi canvases, which stand above a blurred backdrop.
    void GatherDrawList(bool underBackdrop);
    // Draws the list whole, or only where it changed the picture that the target keeps.
    void Draw(bool changesOnly);
    // Everything that decides the picture: the draw list, the materials' parameters, the camera, the blur, the view's
    // size and the rasters and glyphs made so far.
    std::uint64_t PictureDigest() const;
    // Once a frame has drawn or kept its art: lets go of the rest when that was asked for.
    void LetGoOfUndrawnArtIfAsked();

    Renderer& renderer_;
    RasterCache& rasters_;
    GlyphAtlas* glyphs_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<SortingLayers> layers_;
    std::unique_ptr<MaterialLibrary> materials_;
    std::unique_ptr<DrawList> list_;
    std::vector<WorldRenderer*> renderers_;
    std::vector<Canvas*> canvases_;
    std::vector<CameraView*> cameras_;
    std::vector<SortingGroup*> groups_;
    std::optional<std::uint64_t> drawnDigest_;
    // While the drawer keeps a blurred backdrop: the digest of what stands above it as of the last frame gathered
    // whole, and the frames gathered since without what lies under it.
    std::optional<std::uint64_t> aboveBackdropDigest_;
    int framesOverBackdrop_ = 0;
    bool letGoOfUndrawnArt_ = false;
};

}  // namespace engine
