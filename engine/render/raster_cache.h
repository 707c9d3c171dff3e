#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Renderer;
class ThreadPool;

// An image named once and drawn many times: the number stands for its address.
using ImageId = int;
inline constexpr ImageId kNoImage = -1;

// A raster's rows told strip by strip: its `columns` of pixels in strips of `width` from the left (the last one
// narrower), each with its own painted and solid rows (as RasterView's, over the strip and the pixel beside it at
// each side, which a scaled draw blends into it): a landscape's layer is clear sky above its hills and roofs, solid
// under them, and only the outlines between are blended.
struct RasterStrips {
    int width = 0, columns = 0;
    std::vector<Vec2> paintedRows, solidRows;
};

// Where a raster of an image lies in the atlas: which page texture, and the image's rectangle on it as fractions of
// the page (u to the right, v down), which reaches past the page's top or bottom where its clear rows are left off.
struct RasterView {
    int page = -1;
    Rect uv;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool exact = false;   // false while a coarser or finer raster stands in for the one asked for
    bool opaque = false;  // every pixel is solid, so the raster hides whatever it is drawn over
    // The rows, from the top as fractions of its height, between which every pixel is solid (a landscape layer's
    // ground under its hills); empty when no row is.
    Vec2 solidRows{0, 0};
    // The rows, from the top as fractions of its height, outside which every pixel is clear (the sky above a
    // landscape layer's hills), a clear row kept at each side for the smoothing between rows; empty when all are.
    Vec2 paintedRows{0, 1};
    // The stretches of its rows, from the top as fractions of its height, that its page holds as one row of one
    // plain colour each (the asphalt between a road's lines, a landscape layer's ground): from the middle of the row
    // kept to the middle of the band's last row, where the rows under it blend in, which its page holds under the
    // row kept; one that reaches its foot (1) holds every row from there. None when its page leaves no rows off.
    std::shared_ptr<const std::vector<Vec2>> plainBands;
    // A white texel on the same page, so that plain colours can join the page's batch; negative when there is none.
    Vec2 white{-1, -1};
    // Its rows strip by strip, for a raster some strips wide; none for the others.
    std::shared_ptr<const RasterStrips> strips;
};

// The art's rasters. SVG images are rasterised off the main thread at sizes in steps of √2 around the size shown, each
// way its own step, and drawn from a raster of theirs held up to a step larger each way, which one made for a larger
// size replaces (those too large for the shared pages, such as the layers of a landscape, at the size shown, and
// drawn from their largest raster at every size up to its own, or up to the nearest showing of a camera that may come
// nearer, for which it is made √2 smaller), PNG images at their own size, and kept in atlas pages under a memory cap
// with the least recently drawn pages going first; pages left undrawn for a while go whatever the cap, and those of a
// screen left behind before the next screen's art takes another page. Under OpenGL a page of its own keeps only its
// picture's painted rows, and of each band of rows of one plain colour (a landscape layer's ground, the asphalt
// between a road's lines) only the first, whose colour the rest is drawn in. A still screen draws nothing and keeps the
// art its picture holds: a loading screen's, which the garage under a still popup no longer holds, goes. The work runs
// on the engine's thread pool (inline when the pool has no workers, as under the driver). Asking for a raster answers
// at once: with the raster if it is ready, with another size of the same image while the right one is being made, or
// with nothing until the first is; a preload waits instead. A greyed variant of each raster is made on request, for the
// grey amount of materials.
class RasterCache {
public:
    struct Options {
        std::size_t memoryCap = std::size_t(48) << 20;
        // Shared pages are wide and an eighth of a page tall, so that the small pictures of a race (its cars at the
        // sizes its zoom passes through, name plates and screen) lie on few pages and draw in few calls. They start
        // that tall and do not grow: a page grows by a copy into a taller texture, the two held at once (the map's
        // from 256 rows to 512 held 6.3 MB for a moment, its peak), so the art beyond a page's rows takes another
        // page, and the pages of a screen left behind can go one by one. Rasters longer than `largestShared` across,
        // a quarter of a page, or taller than a shared page (the loader's curtains, a landscape's layers and road,
        // the map's mountain) have pages of their own that cost exactly their size: on a shared page they would
        // hold its rows, and the page with them, for the next screen's small art to fill, and keep the last screen's
        // pictures there while it does.
        int pageSize = 2048;
        int largestShared = 512;
        int tallestShared = 256;
        int maxRasterSize = 4096;
        // A page none of whose rasters has been drawn or kept for this many frames (five seconds at 60 a second) is
        // released at the next update, whatever the cap.
        std::uint64_t idleFrames = 300;
        // A page undrawn for this many frames (a third of a second) when art coming in needs another page holds
        // the screen before the one shown, such as the garage's behind a race: it goes first, so that the art of the
        // two screens is not held at once up to the cap.
        std::uint64_t leftBehindFrames = 20;
        // A shared page starts this many rows tall and grows by as many more as rasters fill it, up to
        // `tallestShared`, so that a screen of a few small pictures does not hold a whole page.
        int startHeight = 256;
        // A raster taller than this, a quarter of a shared page, that the shared pages have no room for has a page of
        // its own size rather than start another shared page for its column of rows: a race's first second fills its
        // page's rows with its effects' sizes, and its cards' colour icons as it starts would otherwise make a second
        // page of 2 MB, its peak.
        int tallestStarting = 64;
        // A vector raster of this many pixels or more is drawn in parts of its rows, one for each of as many workers
        // as its size has multiples of this, which draw them at once.
        int partPixels = 1 << 17;
    };

    RasterCache(Renderer& renderer, ThreadPool& pool, std::filesystem::path contentRoot);
    RasterCache(Renderer& renderer, ThreadPool& pool, std::filesystem::path contentRoot, Options options);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // The number for an image's address under the content folder ("Art/Cars/Truck"): the SVG or PNG file of that
    // name, or the file itself when the address has its extension; a fragment after it names a part of an SVG
    // picture, as SVG fragments name views ("#svgView(viewBox(1600,0,320,1080))"), which is then the image.
    ImageId Intern(std::string_view address);
    const std::string& address(ImageId image) const;

    // The image's declared size in reference units; nothing (logged once) when it is missing or unreadable.
    std::optional<Vec2> NativeSize(ImageId image);

    // The best raster ready now for showing the image at `shownPixels`, asking for the right one if needed. Art made
    // at the size shown is made at `reachPixels` when that is larger: the largest showing that the camera may come
    // to, so that a zoom that comes that far asks for no other.
    std::optional<RasterView> Find(ImageId image, Vec2 shownPixels, bool grey = false, Vec2 reachPixels = {0, 0});
    // Makes the raster for that size now, waiting for it; false when the image cannot be drawn.
    bool Preload(ImageId image, Vec2 shownPixels, bool grey = false);
    // The same at the image's native size, for templates that name art (a sprite's, a particle renderer's image).
    bool PreloadNative(std::string_view address);

    // Counts the image's rasters as drawn this frame, for a picture that holds it without drawing it again (a still
    // screen, the screen under a still popup's kept backdrop).
    void Keep(ImageId image);
    // Lets go at once of every raster of the image, whose picture has gone for good (the curtain between two screens,
    // once it has opened): its page, if the raster had one of its own, goes, and it is made again if it is asked for.
    void LetGoOf(ImageId image);
    // Lets go at once of the pages from which the frame drawn since the last update drew nothing and kept nothing,
    // as though they had stood idle: the art of a screen gone for good. A shared page from which it drew only a few
    // pictures (those the screen gone shares with the one after it, such as a currency's icon) goes too, once they
    // are copied onto room on the pages that stay.
    void LetGoOfUndrawn();
    // Lets go of the same as soon as the next frame has asked for the art it draws, before the art that it waits for
    // comes in (a frame that waits for none lets go once it is drawn, through LetGoOfUndrawn): a screen gone for good
    // (the loader) is then not held beside the first art of the one after it.
    void LetGoOfUndrawnBeforeNewArt();

    // Once a frame, before drawing: takes the rasters the worker has finished into the atlas.
    void Update();
    // Waits, for at most `limit`, until each of these images has some raster or cannot be drawn, taking what the
    // workers finish meanwhile into the atlas: art seen for the first time then shows in the first picture that holds
    // it. True when some raster came in.
    bool AwaitFirstRasters(std::span<const ImageId> images, std::chrono::milliseconds limit);

    // The step of √2 at or above the shown size: the raster's scale is √2 to the power of this level.
    static int StepLevel(float shownOverNative);
    static float StepScale(int level);

    std::size_t memoryBytes() const;
    int livePages() const;
    // A page as it stands, for seeing which art holds the memory: its size, the pixels its rasters take with their
    // borders, and the address of each raster on it (an image at two sizes is there twice).
    struct PageContents {
        int width = 0, height = 0;
        bool shared = false;
        std::size_t filledPixels = 0;
        std::vector<std::string> addresses;
    };
    std::vector<PageContents> pageContents() const;
    int pendingRasters() const;
    // Rasters made since the cache was created, by the worker or by preloads.
    int rastersMade() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
