#include "engine/render/raster_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/thread_pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/image_size.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/pixel_image.h"
#include "engine/render/renderer.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

TEST(RasterSteps, RoundUpToTheNextStepOfRootTwo) {
    struct Case {
        float ratio;
        int level;
    } cases[] = {{1.0f, 0}, {1.2f, 1}, {std::sqrt(2.0f), 1}, {1.5f, 2}, {2.0f, 2}, {0.5f, -2}, {0.6f, -1}, {3.0f, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(RasterCache::StepLevel(c.ratio), c.level) << c.ratio;
        EXPECT_GE(RasterCache::StepScale(c.level) * 1.001f, c.ratio) << c.ratio;
    }
}

TEST(ImageSize, ReadsTheDeclaredSize) {
    EXPECT_EQ(ReadSvgSize(R"(<svg width="120" height="60.5px" viewBox="0 0 10 10">)"), (Vec2{120, 60.5f}));
    EXPECT_EQ(ReadSvgSize(R"(<?xml version="1.0"?><svg viewBox="0, 0, 256 128" xmlns="x">)"), (Vec2{256, 128}));
    EXPECT_EQ(ReadSvgSize(R"(<svg stroke-width="3" width="50%" height="9" viewBox="0 0 8 4">)"), (Vec2{8, 4}));
    // A part of the picture, in its view box's units, has its share of the declared size.
    EXPECT_EQ(ReadSvgSize(R"(<svg width="120" height="60" viewBox="0 0 12 6">)", SvgView{3, 0, 6, 3}), (Vec2{60, 30}));
    EXPECT_EQ(ParseSvgView("svgView(viewBox(1600,0,320,1080))").value().width, 320);
    EXPECT_FALSE(ParseSvgView("svgView(viewBox(0,0,0,10))"));
    EXPECT_FALSE(ParseSvgView("viewBox(0,0,1,1)"));
    EXPECT_FALSE(ReadSvgSize("<svg>"));
    EXPECT_FALSE(ReadSvgSize("not an image"));
    EXPECT_FALSE(ReadPngSize("short"));
}

TEST(ImageSize, RedrawsAnSvgToFillAPixelSize) {
    EXPECT_EQ(SvgAtPixelSize(R"(<svg width="120" height="60" viewBox="0 0 12 6" preserveAspectRatio="xMinYMin"><g/>)",
                             85, 42),
              R"(<svg   viewBox="0 0 12 6"  width="85" height="42" preserveAspectRatio="none"><g/>)");
    // Without a view box, the declared size becomes one, so that the drawing scales with the pixels.
    EXPECT_EQ(SvgAtPixelSize(R"(<?xml version="1.0"?><svg width="40" height="20"/>)", 28, 14),
              R"(<?xml version="1.0"?><svg   viewBox="0 0 40 20" width="28" height="14" preserveAspectRatio="none"/>)");
    // A band of rows keeps the whole picture's scale: the view box shows only the band's part of the drawing.
    EXPECT_EQ(SvgAtPixelSize(R"(<svg width="120" height="60" viewBox="0 3 12 6"><g/>)", 85, 42, PixelRows{28, 14}),
              R"(<svg    viewBox="0 7 12 2" width="85" height="14" preserveAspectRatio="none"><g/>)");
    // A part of the picture fills the pixels, its rows too.
    EXPECT_EQ(SvgAtPixelSize(R"(<svg width="120" height="60" viewBox="0 3 12 6"><g/>)", 40, 40, PixelRows{20, 20},
                             SvgView{6, 3, 6, 6}),
              R"(<svg    viewBox="6 6 6 3" width="40" height="20" preserveAspectRatio="none"><g/>)");
    EXPECT_FALSE(SvgAtPixelSize("<svg>", 10, 10));
    EXPECT_FALSE(SvgAtPixelSize("not an image", 10, 10));
}

class RasterCacheTest : public testing::Test {
protected:
    // The image as a screen shows it at the bottom-left of the picture, over the whole of it unless a size is given,
    // from the cache's raster of it at that size.
    PixelImage Shown(RasterCache& cache, ImageId image, Vec2 size = {64, 64}) {
        FrameDrawer drawer{renderer, cache};
        CanvasMesh picture;
        picture.texture = TextureRef::Image(image);
        picture.imageSize = size;
        DrawList list;
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(canvas, picture, {0, 0, size.x, size.y}, {0, 0, 1, 1}, Color{});
        drawer.Draw(list, nullptr);
        return renderer.ReadPixels();
    }

    Renderer renderer{64, 64};
    ThreadPool inlinePool{0};
    ThreadPool workers{2};
    std::filesystem::path fixtures = std::filesystem::path(BRAKKON_FIXTURES);
};

TEST_F(RasterCacheTest, NativeSizeIsTheDeclaredSize) {
    RasterCache cache(renderer, workers, fixtures);
    EXPECT_EQ(cache.NativeSize(cache.Intern("halves")), (Vec2{40, 20}));
    EXPECT_EQ(cache.NativeSize(cache.Intern("box.svg")), (Vec2{64, 64}));
}

// An address may name a part of an SVG picture after it, as SVG fragments name views: the part has its share of the
// declared size, and its raster holds that part alone, the whole raster's pixels spent on it.
TEST_F(RasterCacheTest, APartOfAPictureIsRasterisedAlone) {
    RasterCache cache(renderer, inlinePool, fixtures);
    const ImageId blue = cache.Intern("halves#svgView(viewBox(20,0,20,20))");  // the right half, 20 × 20
    EXPECT_EQ(cache.NativeSize(blue), (Vec2{20, 20}));
    ASSERT_TRUE(cache.Preload(blue, {64, 64}));
    const PixelImage shown = Shown(cache, blue);
    for (const auto& [x, y] : {std::pair{1, 1}, {32, 32}, {62, 62}}) {
        const std::uint8_t* pixel = shown.rgba.data() + (std::size_t(y) * shown.width + x) * 4;
        EXPECT_LT(pixel[0], 16) << x << "," << y;
        EXPECT_GT(pixel[2], 240) << x << "," << y;
    }
    testsupport::ExpectedError unnamed("names no part of its picture");
    EXPECT_FALSE(cache.NativeSize(cache.Intern("halves#viewBox(0,0,1,1)")));
}

TEST_F(RasterCacheTest, MissingAndBrokenImagesAreReportedOnceAndDrawNothing) {
    RasterCache cache(renderer, workers, fixtures);
    {
        testsupport::ExpectedError missing("no image at nowhere");
        const ImageId id = cache.Intern("nowhere");
        EXPECT_FALSE(cache.Find(id, {10, 10}));
        EXPECT_FALSE(cache.Find(id, {10, 10}));
        EXPECT_FALSE(cache.Preload(id, {10, 10}));
    }
    testsupport::ExpectedError broken("declares no size");
    EXPECT_FALSE(cache.NativeSize(cache.Intern("broken")));
}

TEST_F(RasterCacheTest, RastersAtTheSteppedSizeOnTheWorker) {
    RasterCache cache(renderer, workers, fixtures);
    const ImageId id = cache.Intern("halves");
    EXPECT_FALSE(cache.Find(id, {60, 30}));  // nothing ready yet: the request returns at once
    for (int i = 0; i < 500 && cache.pendingRasters() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cache.Update();
    }
    auto view = cache.Find(id, {60, 30});
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->exact);
    // 60 / 40 = 1.5 lies between √2 and 2, so the raster is twice the native size.
    EXPECT_EQ(view->pixelWidth, 80);
    EXPECT_EQ(view->pixelHeight, 40);

    // A new size is asked for while the old one stands in.
    auto standIn = cache.Find(id, {200, 100});
    ASSERT_TRUE(standIn);
    EXPECT_FALSE(standIn->exact);
    EXPECT_EQ(standIn->pixelWidth, 80);
}

// A picture drawn stretched (a car's shadow, far wider than tall) is made at the step above the size shown each way,
// not as tall as its width would have it.
TEST_F(RasterCacheTest, APictureDrawnStretchedIsMadeAtEachWaysOwnStep) {
    RasterCache cache(renderer, inlinePool, fixtures);
    const ImageId id = cache.Intern("halves");  // 40 × 20
    ASSERT_TRUE(cache.Preload(id, {60, 4}));
    const auto stretched = cache.Find(id, {60, 4});
    ASSERT_TRUE(stretched);
    EXPECT_TRUE(stretched->exact);
    EXPECT_EQ(stretched->pixelWidth, 80);  // 1.5 across: twice the picture's width
    EXPECT_EQ(stretched->pixelHeight, 5);  // 0.2 down: a quarter of its height
    // Shown in its own proportions, it is the same step both ways, as before.
    ASSERT_TRUE(cache.Preload(id, {60, 30}));
    EXPECT_EQ(cache.Find(id, {60, 30})->pixelHeight, 40);
}

// A picture whose size changes as it plays (a shield growing round a car, wider and then taller) is held once: a
// showing draws from a raster held up to a step larger each way, scaled down, and one made for a new size is made
// large enough for the showings of those held beside it too, which go as it comes. A showing that a raster being made
// will serve waits for it; one far smaller than any held has a raster of its own.
TEST_F(RasterCacheTest, APictureWhoseSizeChangesIsHeldOnce) {
    RasterCache cache(renderer, inlinePool, fixtures);
    const ImageId id = cache.Intern("halves");  // 40 × 20
    const auto held = [&] {
        int count = 0;
        for (const auto& page : cache.pageContents()) count += int(std::ranges::count(page.addresses, "halves"));
        return count;
    };
    struct Case {
        Vec2 shown;
        int width, height, made, held;
    } cases[] = {
        {{56, 28}, 57, 28, 1, 1},  // √2 either way
        {{80, 28}, 80, 28, 2, 1},  // wider: twice across
        {{56, 40}, 80, 40, 3, 1},  // narrower and taller: twice each way, so as to serve the wider showing too
        {{80, 40}, 80, 40, 3, 1}, {{56, 28}, 80, 40, 3, 1},  // back at its first size, from the raster held
        {{20, 10}, 20, 10, 4, 2},                            // two steps smaller each way
    };
    for (const Case& c : cases) {
        const auto view = cache.Find(id, c.shown);
        ASSERT_TRUE(view && view->exact) << c.shown.x << "x" << c.shown.y;
        EXPECT_EQ(view->pixelWidth, c.width) << c.shown.x << "x" << c.shown.y;
        EXPECT_EQ(view->pixelHeight, c.height) << c.shown.x << "x" << c.shown.y;
        EXPECT_EQ(cache.rastersMade(), c.made) << c.shown.x << "x" << c.shown.y;
        EXPECT_EQ(held(), c.held) << c.shown.x << "x" << c.shown.y;
    }

    RasterCache growing(renderer, workers, fixtures);
    const ImageId shield = growing.Intern("halves");
    EXPECT_FALSE(growing.Find(shield, {80, 40}));
    EXPECT_FALSE(growing.Find(shield, {56, 28}));
    for (int i = 0; i < 500 && growing.pendingRasters() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        growing.Update();
    }
    const auto view = growing.Find(shield, {56, 28});
    ASSERT_TRUE(view && view->exact);
    EXPECT_EQ(view->pixelWidth, 80);
    EXPECT_EQ(growing.rastersMade(), 1);
}

// Art too large for a shared page is made at the size shown (to 16 pixels) rather than at the step above it, and a
// raster of another size stands in while it is made.
TEST_F(RasterCacheTest, ArtLargerThanAPageIsMadeAtTheSizeShown) {
    RasterCache cache(renderer, inlinePool, fixtures, {.pageSize = 64});
    const ImageId id = cache.Intern("halves");  // 40 × 20
    struct Case {
        Vec2 shown;
        int width, height;
    };
    // Half the page and less steps by √2; 90 wide would step to 113, past the page.
    for (const Case c : {Case{{30, 15}, 40, 20}, Case{{90, 45}, 96, 48}, Case{{200, 60}, 208, 104}}) {
        ASSERT_TRUE(cache.Preload(id, c.shown)) << c.shown.x;
        const auto view = cache.Find(id, c.shown);
        ASSERT_TRUE(view && view->exact) << c.shown.x;
        EXPECT_EQ(view->pixelWidth, c.width) << c.shown.x;
        EXPECT_EQ(view->pixelHeight, c.height) << c.shown.x;
    }
}

// Art larger than a page, as a landscape's layers are, is rasterised once for a zoom that sweeps out from its largest
// showing, every smaller size drawn from that raster, and once for a zoom that sweeps in as far as the camera said it
// may come, made for that nearest showing at √2 less than its size and drawn up to it scaled; beyond that, a zoom
// that sweeps in asks each time for a raster an eighth larger than it shows, so that it takes few and holds little
// more than its largest showing needs.
TEST_F(RasterCacheTest, ArtLargerThanAPageIsRasterisedOnceOverAZoomSweep) {
    RasterCache zoomingOut(renderer, inlinePool, fixtures, {.pageSize = 64});
    const ImageId id = zoomingOut.Intern("halves");  // 40 × 20
    for (float width = 300; width >= 100; width -= 10) {
        const auto view = zoomingOut.Find(id, {width, width / 2});
        ASSERT_TRUE(view && view->exact) << width;
        EXPECT_EQ(view->pixelWidth, 304) << width;
    }
    EXPECT_EQ(zoomingOut.rastersMade(), 1);

    RasterCache reaching(renderer, inlinePool, fixtures, {.pageSize = 64});
    for (float width = 100; width <= 300; width += 10) {
        const auto view = reaching.Find(reaching.Intern("halves"), {width, width / 2}, false, {300, 150});
        ASSERT_TRUE(view && view->exact) << width;
        EXPECT_EQ(view->pixelWidth, 224) << width;
    }
    EXPECT_EQ(reaching.rastersMade(), 1);
    EXPECT_EQ(reaching.memoryBytes(), std::size_t(224 + 2) * (112 + 2) * 4);

    RasterCache zoomingIn(renderer, inlinePool, fixtures, {.pageSize = 64});
    for (float width = 100; width <= 300; width += 10) {
        const auto view = zoomingIn.Find(zoomingIn.Intern("halves"), {width, width / 2});
        ASSERT_TRUE(view && view->exact) << width;
        EXPECT_GE(view->pixelWidth, width);
    }
    EXPECT_EQ(zoomingIn.rastersMade(), 7);  // 112, 144, 176, 208, 240, 288 and 336 wide
    // Each larger raster took the place of the one before: the art is held once, at its largest, and the textures of
    // the pages let go are released at the next update.
    EXPECT_EQ(zoomingIn.livePages(), 1);
    EXPECT_EQ(zoomingIn.memoryBytes(), std::size_t(336 + 2) * (168 + 2) * 4);
    zoomingIn.Update();
    const auto largest = zoomingIn.Find(zoomingIn.Intern("halves"), {150, 75});
    ASSERT_TRUE(largest && largest->exact);
    EXPECT_EQ(largest->pixelWidth, 336);
}

// A screen's small pictures at every size that a zoom passes through lie on one page, so that a frame draws them in
// one call; a picture taller than a shared page has a page of its own size (no white patch to batch with), rather
// than a page as wide as any grown for it alone, and so does a picture wider than a quarter of a page, so that it
// holds no rows of the shared page that the next screen's art would fill.
TEST_F(RasterCacheTest, SmallPicturesShareOnePageAndLargeOnesHaveTheirOwn) {
    RasterCache cache(renderer, inlinePool, fixtures);
    const auto showAt = [&](float smallest, float largest) {
        for (const char* address : {"box", "dot", "ground", "hill"}) {  // 64 × 64
            for (float width = smallest; width < largest; width *= std::sqrt(2.0f)) {
                const auto view = cache.Find(cache.Intern(address), {width, width});
                ASSERT_TRUE(view && view->exact) << address << " " << width;
                const bool shared = width < 250;
                EXPECT_EQ(view->white.x >= 0, shared) << address << " " << width;
            }
        }
    };
    showAt(64, 200);
    EXPECT_EQ(cache.rastersMade(), 16);
    EXPECT_EQ(cache.livePages(), 1);
    // Taller than the shared page's 256 rows with their borders: four of 258, each given up for one of 364 when that
    // comes, which serves its showings too.
    showAt(256, 400);
    EXPECT_EQ(cache.rastersMade(), 24);
    EXPECT_EQ(cache.livePages(), 5);
    EXPECT_EQ(cache.memoryBytes(), std::size_t(2048 * 256 + 4 * 364 * 364) * 4);
    const auto wide = cache.Find(cache.Intern("strip"), {576, 60});  // 192 × 20
    ASSERT_TRUE(wide && wide->exact);
    EXPECT_LT(wide->white.x, 0);
    EXPECT_EQ(cache.livePages(), 6);
}

// Art that a screen no longer draws goes a while after it, though nothing new asks for room; what is still drawn
// stays, and so does what a still picture holds however long it stands, while art that it does not hold (a loading
// screen's, under a still popup over the garage) goes; the art that went is made again when it shows.
TEST_F(RasterCacheTest, PagesLeftUndrawnGoWithoutWaitingForNewArt) {
    RasterCache cache(renderer, inlinePool, fixtures, {.pageSize = 64, .idleFrames = 3});
    const ImageId large = cache.Intern("halves"), small = cache.Intern("box");
    ASSERT_TRUE(cache.Preload(large, {200, 60}));  // a page of its own
    ASSERT_TRUE(cache.Preload(small, {10, 10}));
    ASSERT_EQ(cache.livePages(), 2);
    const std::size_t both = cache.memoryBytes();
    for (int still = 0; still < 10; ++still) {
        cache.Update();
        cache.Keep(large);
        cache.Keep(small);
    }
    EXPECT_EQ(cache.livePages(), 2) << "a still picture that holds both keeps both";
    // Drawn frames and still ones between them count alike.
    for (int frame = 0; frame < 5; ++frame) {
        cache.Update();
        if (frame % 2 == 0) {
            ASSERT_TRUE(cache.Find(small, {10, 10}));
        } else {
            cache.Keep(small);
        }
    }
    EXPECT_EQ(cache.livePages(), 1);
    EXPECT_LT(cache.memoryBytes(), both);
    EXPECT_TRUE(cache.Find(small, {10, 10})->exact);
    const int made = cache.rastersMade();
    const auto again = cache.Find(large, {200, 60});
    ASSERT_TRUE(again && again->exact);
    EXPECT_EQ(cache.rastersMade(), made + 1);
}

// Art of a screen gone for good goes at once when asked, whatever the idle time: the pages that the frame drawn since
// the update drew nothing from, while those it drew from or kept stay.
TEST_F(RasterCacheTest, PagesUndrawnInTheLastFrameGoWhenAsked) {
    RasterCache cache(renderer, inlinePool, fixtures, {.pageSize = 64});
    const ImageId gone = cache.Intern("halves"), drawn = cache.Intern("box"), kept = cache.Intern("strip");
    ASSERT_TRUE(cache.Preload(gone, {200, 60}));  // pages of their own
    ASSERT_TRUE(cache.Preload(kept, {576, 60}));
    ASSERT_TRUE(cache.Preload(drawn, {10, 10}));
    ASSERT_EQ(cache.livePages(), 3);
    cache.Update();
    ASSERT_TRUE(cache.Find(drawn, {10, 10}));
    cache.Keep(kept);
    cache.LetGoOfUndrawn();
    EXPECT_EQ(cache.livePages(), 2);
    const int made = cache.rastersMade();
    EXPECT_TRUE(cache.Find(drawn, {10, 10}));
    EXPECT_TRUE(cache.Find(kept, {576, 60}));
    EXPECT_EQ(cache.rastersMade(), made) << "what the frame drew or kept is there still";
    EXPECT_TRUE(cache.Find(gone, {200, 60}));
    EXPECT_EQ(cache.rastersMade(), made + 1) << "what went is made again when it shows";
}

// A screen gone whose shared page the next frame draws only a little from (a picture the two screens share) leaves
// that page too: the few pictures drawn move onto room on a page that stays, as they were, and the rest goes.
TEST_F(RasterCacheTest, AFewPicturesDrawnFromAPageOfAScreenGoneMoveOffIt) {
    RasterCache cache(renderer, inlinePool, fixtures, {.pageSize = 64});
    const ImageId box = cache.Intern("box"), halves = cache.Intern("halves");
    ASSERT_TRUE(cache.Preload(box, {44, 44}));  // the screen gone's page: 45 × 45, and 20 × 10 under it
    ASSERT_TRUE(cache.Preload(halves, {20, 10}));
    ASSERT_TRUE(cache.Preload(box, {22, 22}));  // the next screen's own, on a second page
    ASSERT_EQ(cache.livePages(), 2);
    const int leftPage = cache.Find(halves, {20, 10})->page;
    ASSERT_NE(cache.Find(box, {22, 22})->page, leftPage);
    cache.Update();
    ASSERT_TRUE(cache.Find(halves, {20, 10}));
    ASSERT_TRUE(cache.Find(box, {22, 22}));
    cache.LetGoOfUndrawn();
    EXPECT_EQ(cache.livePages(), 1);
    const int made = cache.rastersMade();
    const auto moved = cache.Find(halves, {20, 10});
    ASSERT_TRUE(moved && moved->exact);
    EXPECT_EQ(moved->page, cache.Find(box, {22, 22})->page);
    const PixelImage shown = Shown(cache, halves, {20, 10});
    EXPECT_EQ(cache.rastersMade(), made) << "the picture moved is not made again";
    const std::size_t middleRow = std::size_t(shown.height - 5) * shown.width;
    const std::uint8_t* left = shown.rgba.data() + (middleRow + 3) * 4;
    const std::uint8_t* right = shown.rgba.data() + (middleRow + 16) * 4;
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 16);
    EXPECT_GT(right[2], 240);
    EXPECT_LT(right[0], 16);
    cache.Find(box, {44, 44});
    EXPECT_EQ(cache.rastersMade(), made + 1) << "the rest of its page went, and is made again when it shows";
    // A page whose pictures the frame drew mostly stays where it is.
    cache.Update();
    ASSERT_TRUE(cache.Find(box, {22, 22}));
    cache.LetGoOfUndrawn();
    EXPECT_EQ(cache.Find(box, {22, 22})->page, moved->page);
}

// The pages of a screen gone for good go as soon as the next frame has asked for its art, before the art that it
// waits for comes in: the loader's pictures and the garage's first art are not held at once.
TEST_F(RasterCacheTest, AScreenGoneForGoodGoesBeforeTheNextOnesArtComesIn) {
    RasterCache cache(renderer, workers, fixtures, {.pageSize = 64});
    const ImageId gone = cache.Intern("halves"), next = cache.Intern("box");
    ASSERT_TRUE(cache.Preload(gone, {200, 60}));  // a page of its own
    cache.LetGoOfUndrawnBeforeNewArt();
    cache.Update();
    EXPECT_EQ(cache.livePages(), 1) << "until the next frame has asked for its art";
    EXPECT_FALSE(cache.Find(next, {10, 10}));
    const std::vector<ImageId> shown{next};
    ASSERT_TRUE(cache.AwaitFirstRasters(shown, std::chrono::seconds(10)));
    EXPECT_EQ(cache.livePages(), 1);
    EXPECT_TRUE(cache.Find(next, {10, 10}));
    EXPECT_FALSE(cache.Find(gone, {200, 60})) << "made again only when it shows";
}

// Art that the last frame drew stays while new art comes in at the next update, the memory cap giving way, rather than
// going to make room and being made again as soon as it is drawn next.
TEST_F(RasterCacheTest, ArtOnTheScreenIsNotWhatMakesRoomForArtComingIn) {
    const std::size_t onePage = 64 * 64 * 4;
    RasterCache cache(renderer, workers, fixtures, {.memoryCap = onePage, .pageSize = 64, .startHeight = 64});
    const ImageId shown = cache.Intern("box"), arriving = cache.Intern("halves");
    ASSERT_TRUE(cache.Preload(shown, {48, 48}));  // 45 × 45: the halves' 40 × 20 fits beside it on no page
    ASSERT_TRUE(cache.Find(shown, {48, 48}));
    const int made = cache.rastersMade();
    EXPECT_FALSE(cache.Find(arriving, {40, 20}));
    for (int frame = 0; frame < 500 && cache.pendingRasters() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cache.Update();
        const auto view = cache.Find(shown, {48, 48});
        ASSERT_TRUE(view && view->exact) << "frame " << frame;
    }
    const auto arrived = cache.Find(arriving, {40, 20});
    ASSERT_TRUE(arrived && arrived->exact);
    EXPECT_EQ(cache.rastersMade(), made + 1);
    EXPECT_EQ(cache.livePages(), 2);
}

// The bytes that SDL holds, counted through its allocator while this lives, and the most it held since the count last
// started: the textures of a software renderer are SDL's, so their peak shows in it.
class SdlBytes {
public:
    SdlBytes() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
    }
    ~SdlBytes() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    void StartPeak() { base_ = peak_ = live_.load(); }
    long rise() const { return peak_ - base_; }

private:
    // Both allocators are the C library's, so memory from either may go back through the other.
    static void* Counted(void* block) {
        if (block) Add(long(malloc_usable_size(block)));
        return block;
    }
    static void Add(long bytes) {
        const long now = live_ += bytes;
        for (long peak = peak_; now > peak && !peak_.compare_exchange_weak(peak, now);) {
        }
    }
    static void* Malloc(std::size_t size) { return Counted(std::malloc(size)); }
    static void* Calloc(std::size_t count, std::size_t size) { return Counted(std::calloc(count, size)); }
    static void* Realloc(void* block, std::size_t size) {
        const long before = block ? long(malloc_usable_size(block)) : 0;
        void* moved = std::realloc(block, size);
        if (moved || size == 0) Add(-before);
        return Counted(moved);
    }
    static void Free(void* block) {
        if (block) Add(-long(malloc_usable_size(block)));
        std::free(block);
    }

    SDL_malloc_func malloc_ = nullptr;
    SDL_calloc_func calloc_ = nullptr;
    SDL_realloc_func realloc_ = nullptr;
    SDL_free_func free_ = nullptr;
    static inline std::atomic<long> live_ = 0, peak_ = 0;
    long base_ = 0;
};

// A page that a frame has drawn from keeps its texture until nothing is drawing, when it grows; but when the art
// that comes in at an update grows it twice, the first growth's old texture goes before the second's is made: the
// page is held at two heights at most, not at every height it passed through.
TEST_F(RasterCacheTest, APageThatGrowsTwiceAtAnUpdateIsHeldAtTwoHeightsAtMost) {
    constexpr int kWidth = 512;
    RasterCache cache(renderer, workers, fixtures,
                      {.pageSize = kWidth, .largestShared = kWidth, .tallestShared = kWidth, .startHeight = 16});
    const ImageId halves = cache.Intern("halves"), strip = cache.Intern("strip"), ridge = cache.Intern("ridge");
    ASSERT_TRUE(cache.Preload(halves, {320, 160}));  // 322 × 162 with its padding: a page of 176 rows
    const auto drawn = cache.Find(halves, {320, 160});
    ASSERT_TRUE(drawn && drawn->exact);
    ASSERT_TRUE(sdl::PageTexture(cache, drawn->page));  // as a frame's drawing takes it

    SdlBytes bytes;
    // Two strips (384 × 40 and 362 × 28), each too wide to lie beside anything else on the page, grow it by their
    // rows, whichever comes first: 176 → 192 or 208 → 240.
    EXPECT_FALSE(cache.Find(strip, {384, 40}));
    EXPECT_FALSE(cache.Find(ridge, {362, 28}));
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the workers make both before one update takes them
    bytes.StartPeak();
    cache.Update();
    ASSERT_EQ(cache.pendingRasters(), 0) << "both strips came in at that update";
    EXPECT_EQ(cache.memoryBytes(), std::size_t(kWidth * 240 * 4));
    const auto rows = [&](int count) { return long(count) * kWidth * 4; };
    // At most the rows of the two last heights over the 176 there were, and a little for the strips' own copies;
    // holding the drawn texture through both growths takes 176 more.
    EXPECT_LT(bytes.rise(), rows(208 + 240 - 176) + (64 << 10));
}

// A wait for a screen's first art that ends in an error (here an image the cache never named) leaves no time between
// drawings behind it: a page that then grows twice while a frame draws keeps both textures it grew out of until the
// next update, the one the frame drew from among them.
TEST_F(RasterCacheTest, AWaitForFirstArtThatFailsLeavesTheFramesTexturesHeld) {
    constexpr int kWidth = 512;
    RasterCache cache(renderer, inlinePool, fixtures,
                      {.pageSize = kWidth, .largestShared = kWidth, .tallestShared = kWidth, .startHeight = 16});
    const ImageId halves = cache.Intern("halves"), strip = cache.Intern("strip"), ridge = cache.Intern("ridge");
    ASSERT_TRUE(cache.Preload(halves, {320, 160}));  // a page of 176 rows
    const auto drawn = cache.Find(halves, {320, 160});
    ASSERT_TRUE(drawn && drawn->exact);
    ASSERT_TRUE(sdl::PageTexture(cache, drawn->page));  // as a frame's drawing takes it
    const std::vector<ImageId> unnamed{ImageId(99)};
    EXPECT_THROW(cache.AwaitFirstRasters(unnamed, std::chrono::seconds(1)), std::out_of_range);

    SdlBytes bytes;
    bytes.StartPeak();
    ASSERT_TRUE(cache.Find(strip, {384, 40}));  // made at once: 176 → 208 rows
    ASSERT_TRUE(cache.Find(ridge, {362, 28}));  // 362 × 28: 208 → 240
    ASSERT_EQ(cache.memoryBytes(), std::size_t(kWidth * 240 * 4));
    EXPECT_GE(bytes.rise(), long(208 + 240) * kWidth * 4) << "the texture drawn from went while a frame drew";
}

// Rasters of pages of their own (a landscape's layers, each the size of the window) are made one after another: the
// next is asked of the workers only once the one before is on its page, so that however long the main thread takes
// to come back for them, no more than one waits for it whole.
TEST_F(RasterCacheTest, RastersOfPagesOfTheirOwnAreMadeOneAtATime) {
    RasterCache cache(renderer, workers, fixtures, {.pageSize = 64});
    for (const char* layer : {"hill", "ground", "ridge"}) EXPECT_FALSE(cache.Find(cache.Intern(layer), {256, 256}));
    for (int update = 1; update <= 3; ++update) {
        std::this_thread::sleep_for(std::chrono::seconds(1));  // time for the workers to make all three
        cache.Update();
        EXPECT_EQ(cache.rastersMade(), update);
        EXPECT_EQ(cache.pendingRasters(), 3 - update);
    }
    EXPECT_EQ(cache.livePages(), 3);
}

TEST_F(RasterCacheTest, AwaitingFirstRastersTakesWhatTheWorkersMake) {
    RasterCache cache(renderer, workers, fixtures);
    const ImageId halves = cache.Intern("halves"), box = cache.Intern("box");
    EXPECT_FALSE(cache.Find(halves, {40, 20}));
    EXPECT_FALSE(cache.Find(box, {64, 64}));
    const std::vector<ImageId> shown{halves, box};
    EXPECT_TRUE(cache.AwaitFirstRasters(shown, std::chrono::seconds(10)));
    EXPECT_TRUE(cache.Find(halves, {40, 20}));
    EXPECT_TRUE(cache.Find(box, {64, 64}));
    // With a raster of each there is nothing to wait for, and nothing new comes in.
    EXPECT_FALSE(cache.AwaitFirstRasters(shown, std::chrono::seconds(10)));
}

// A screen's first pictures go onto their page together once the last has come, tallest first, whatever order the
// workers made them in: five small ones asked for before a large one would have filled the top rows side by side and
// pushed it below them, growing the page by a step more.
TEST_F(RasterCacheTest, AScreensFirstArtGoesOntoItsPageTallestFirst) {
    ThreadPool oneWorker{1};  // makes them in the order asked
    RasterCache cache(renderer, oneWorker, fixtures,
                      {.pageSize = 128, .largestShared = 128, .tallestShared = 128, .startHeight = 16});
    std::vector<ImageId> shown;
    for (const char* small : {"dot", "hill", "ground", "ridge", "meadow"}) {
        shown.push_back(cache.Intern(small));
        EXPECT_FALSE(cache.Find(shown.back(), {16, 16}));  // 18 × 18 with its padding
    }
    shown.push_back(cache.Intern("box"));
    EXPECT_FALSE(cache.Find(shown.back(), {64, 64}));  // 66 × 66
    EXPECT_TRUE(cache.AwaitFirstRasters(shown, std::chrono::seconds(10)));
    const auto pages = cache.pageContents();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].addresses.size(), 6u);
    // The large one at the top, three small ones beside it and two under those: 66 rows, in a page of 80. In the
    // order made, the large one would lie under the small ones' 18 rows, to row 84, in a page of 96.
    EXPECT_EQ(pages[0].height, 80);
}

// A large picture is drawn in parts of its rows, one on each worker, and laid together on its page into one raster
// that matches, pixel for pixel, the picture drawn whole: edges that cross from one part into the next and its solid
// ground alike.
TEST_F(RasterCacheTest, ALargePictureDrawnInPartsMatchesItDrawnWhole) {
    ThreadPool fourWorkers{4};
    RasterCache whole(renderer, inlinePool, fixtures);
    RasterCache parted(renderer, fourWorkers, fixtures, {.partPixels = 1024});  // 64 × 64 in four parts of 16 rows
    const ImageId inWhole = whole.Intern("hill"), inParts = parted.Intern("hill");
    ASSERT_TRUE(whole.Preload(inWhole, {64, 64}));
    std::optional<RasterView> partsView;
    for (int i = 0; i < 500 && !(partsView && partsView->exact); ++i) {
        parted.Update();
        partsView = parted.Find(inParts, {64, 64});
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(partsView && partsView->exact);
    EXPECT_EQ(parted.rastersMade(), 1);
    const RasterView wholeView = *whole.Find(inWhole, {64, 64});
    EXPECT_EQ(partsView->solidRows, wholeView.solidRows);
    EXPECT_EQ(partsView->paintedRows, wholeView.paintedRows);
    EXPECT_GT(wholeView.solidRows.y, wholeView.solidRows.x) << "the ground is solid";
    const PixelImage drawnWhole = Shown(whole, inWhole), drawnInParts = Shown(parted, inParts);
    // Edges may round their shading a few steps otherwise; a seam or a part out of place differs by far more.
    ASSERT_EQ(drawnInParts.rgba.size(), drawnWhole.rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < drawnWhole.rgba.size(); ++i) {
        if (std::abs(int(drawnWhole.rgba[i]) - int(drawnInParts.rgba[i])) > 10) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

// A ridge's raster told strip by strip: beside the hill the sky is clear down to the ground, over the hill's middle
// it is painted from the hill's top, and solid from a little under it, far above the rows solid from side to side.
TEST_F(RasterCacheTest, AWidePictureIsToldStripByStrip) {
    RasterCache cache(renderer, inlinePool, fixtures);
    const ImageId ridge = cache.Intern("ridge");    // 64 × 64: the ground from row 44, a hill from 24 in the middle
    ASSERT_TRUE(cache.Preload(ridge, {512, 512}));  // strips of 8 of its 64 columns
    const RasterView view = *cache.Find(ridge, {512, 512});
    ASSERT_TRUE(view.strips);
    const RasterStrips& strips = *view.strips;
    ASSERT_EQ(strips.paintedRows.size(), std::size_t(512 / strips.width));
    EXPECT_EQ(strips.columns, 512);
    const Vec2 side = strips.paintedRows.front(), middle = strips.paintedRows[strips.paintedRows.size() / 2];
    EXPECT_NEAR(side.x, 43.0f / 64, 0.02f) << "the side is clear down to the ground, a row kept";
    EXPECT_NEAR(middle.x, 23.0f / 64, 0.02f) << "the middle is painted from the hill's top";
    EXPECT_LT(strips.solidRows[strips.solidRows.size() / 2].x, view.solidRows.x - 0.15f)
        << "the hill's middle is solid well above the ground";
    EXPECT_NEAR(strips.solidRows.front().x, view.solidRows.x, 0.02f);
    const RasterView small = *cache.Find(cache.Intern("box"), {64, 64});
    EXPECT_FALSE(small.strips) << "a picture narrower than two strips is told as a whole";
}

TEST_F(RasterCacheTest, PreloadWaitsAndMakesGreyVariants) {
    RasterCache cache(renderer, inlinePool, fixtures);
    const ImageId id = cache.Intern("halves");
    ASSERT_TRUE(cache.Preload(id, {40, 20}));
    ASSERT_TRUE(cache.Preload(id, {40, 20}, true));
    auto colour = cache.Find(id, {40, 20});
    auto grey = cache.Find(id, {40, 20}, true);
    ASSERT_TRUE(colour && grey);
    EXPECT_TRUE(colour->exact && grey->exact);
    EXPECT_NE(colour->uv, grey->uv);
    EXPECT_EQ(cache.rastersMade(), 2);
}

}  // namespace
}  // namespace engine
