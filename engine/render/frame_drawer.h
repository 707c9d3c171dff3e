#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class DrawList;
class GlyphAtlas;
class RasterCache;
class Renderer;
struct Camera;

// Turns a frame's draw list into draw calls: the world through the camera in sorted order, then the screen canvases
// of the interface, batched over atlas pages so that a screen takes a few calls. With the blur on, everything below
// the LateUi canvases is drawn into a target, scaled down, blurred in two passes there (across, then down) and shown
// scaled up under the sharp LateUi canvases; that backdrop is kept while what it is made of stands, or moves or shades
// too little to be read through the blur. What solid pictures of the canvases cover whole (the world and everything
// under a screen's backdrop) is not drawn, and a rectangle of the canvases loses the rows at its top and bottom that
// solid pictures above it hide (a sky under a landscape's ground).
class FrameDrawer {
public:
    FrameDrawer(Renderer& renderer, RasterCache& rasters);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void SetGlyphAtlas(const GlyphAtlas* glyphs);

    // Turning it off lets go of the blur's targets.
    void SetBlur(bool enabled);
    bool blur() const;
    // The factor by which the picture is scaled down before it is blurred.
    void SetBlurDownsample(float factor);
    // What the blur's targets take now.
    std::size_t blurBytes() const;

    // Clears to the camera's background (black without a camera, which also means no world) and draws. The caller
    // presents.
    void Draw(const DrawList& list, const Camera* camera);
    // The same, but onto a target that keeps its picture between frames: only the part of it where the list paints
    // otherwise than the one drawn there before is drawn again (the whole of it when that is not known, or after a
    // blurred backdrop made anew), so a screen on which one small thing moves costs the pixels around that thing.
    void DrawChanges(const DrawList& list, const Camera* camera);
    // Whether a blurred backdrop is kept for the view's present size over the background of `camera` (black without
    // one): the picture under the LateUi canvases is then that backdrop until a list drawn shows it changed.
    bool KeepsBackdrop(const Camera* camera) const;
    // The ids of the images whose rasters the last picture drew from (those beside the view it left undrawn), or
    // asked for as they were about to come into view; an image drawn at two sizes is there twice.
    const std::vector<int>& artDrawn() const;
    // Forgets what the target holds, so that the next frame is drawn whole.
    void ForgetPicture();
    // Draws only the list's world items over what the target holds, without clearing: a thing drawn at once, apart
    // from the frame's own list.
    void DrawOver(const DrawList& list, const Camera& camera);

    struct Stats {
        int drawCalls = 0;
        int items = 0;  // sprites, strips and meshes drawn
        int vertices = 0;
        int culled = 0;            // items outside the view, not drawn
        int covered = 0;           // items hidden whole under solid pictures, not drawn
        double paintedPixels = 0;  // what the drawn items span of the view: the pixels the renderer fills
        double blendedPixels = 0;  // those of them that it blends with what lies under them, at several times the cost
        double redrawnPixels = 0;  // the part of the view drawn again: all of it, or what changed
    };
    const Stats& stats() const;

    // The world's items (indices into list.items()) in the order they are drawn.
    static std::vector<int> SortWorld(const DrawList& list, const Camera& camera);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
