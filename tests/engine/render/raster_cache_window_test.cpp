// What the OpenGL renderer of a real window keeps of an atlas page: a shared page that grows moves into a taller
// texture by a copy, and neither the texture left behind nor the copy's framebuffer may hold the page's memory on
// after that; a page of its own holds only its picture's painted rows, which are all that is drawn of it.
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/thread_pool.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/pixel_image.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/render/window.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

// How many of the next textures asked of the driver it refuses, as one out of memory does.
int texturesToRefuse = 0;

// Refuses the textures asked for while it lives.
class RefusedTextures {
public:
    RefusedTextures() { texturesToRefuse = std::numeric_limits<int>::max(); }
    explicit RefusedTextures(int count) { texturesToRefuse = count; }
    ~RefusedTextures() { texturesToRefuse = 0; }
    RefusedTextures(const RefusedTextures&) = delete;
    RefusedTextures& operator=(const RefusedTextures&) = delete;
};

}  // namespace
}  // namespace engine

// This program's own SDL_CreateTexture stands before the library's, which it calls: a texture of a size that the driver
// made a moment ago can then be refused, as it is when memory runs out.
extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    using Create = SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_CreateTexture"));
    if (engine::texturesToRefuse > 0) {
        --engine::texturesToRefuse;
        SDL_SetError("out of texture memory");
        return nullptr;
    }
    return create(renderer, format, access, w, h);
}

namespace engine {
namespace {

// More names than this test's renderer ever hands out for textures and framebuffers.
constexpr GLuint kNamesLooked = 256;

class RasterCacheWindow : public testing::Test {
protected:
    RasterCacheWindow() : video_(RendererKind::OpenGl), window_({.width = 64, .height = 64}), renderer_(window_) {}

    void SetUp() override {
        if (renderer_.kind() != RendererKind::OpenGl) GTEST_SKIP() << "no OpenGL on this display";
        texturesBefore_ = LiveTextures();
    }

    // Textures the driver still has names for.
    static int LiveTextures() {
        using IsTexture = GLboolean(APIENTRY*)(GLuint);
        const auto isTexture = reinterpret_cast<IsTexture>(SDL_GL_GetProcAddress("glIsTexture"));
        int live = 0;
        for (GLuint name = 1; name <= kNamesLooked; ++name) live += isTexture(name) ? 1 : 0;
        return live;
    }

    // Framebuffers that still have a texture attached, whatever drew into them last; the window's own is bound
    // again afterwards, as the renderer left it.
    static int FramebuffersHoldingATexture() {
        const auto isFramebuffer = reinterpret_cast<PFNGLISFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glIsFramebuffer"));
        const auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        const auto attachment = reinterpret_cast<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>(
            SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
        int holding = 0;
        for (GLuint name = 1; name <= kNamesLooked; ++name) {
            if (!isFramebuffer(name)) continue;
            bind(GL_FRAMEBUFFER, name);
            GLint type = GL_NONE;
            attachment(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            holding += type == GL_TEXTURE ? 1 : 0;
        }
        bind(GL_FRAMEBUFFER, 0);
        return holding;
    }

    // Draws a frame that shows the image, as a screen does: the drawer is given the image's page.
    void Show(RasterCache& cache, ImageId image, Vec2 size) {
        FrameDrawer drawer{renderer_, cache};
        CanvasMesh picture;
        picture.texture = TextureRef::Image(image);
        picture.imageSize = size;
        DrawList list;
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(canvas, picture, {0, 0, size.x, size.y}, {0, 0, 1, 1}, Color{});
        drawer.Draw(list, nullptr);
        SDL_RenderFlush(renderer_.impl().renderer);
    }

    void ExpectDrawnAlike(RasterCache& own, ImageId onItsOwn, RasterCache& shared, ImageId onAShared, int hillPixels,
                          Vec2 size = {64, 64});

    Video video_;
    Window window_;
    Renderer renderer_;
    ThreadPool inlinePool_{0};
    std::filesystem::path fixtures_ = std::filesystem::path(BRAKKON_FIXTURES);
    int texturesBefore_ = 0;
};

// A page outgrown by a batch of rasters before anything was drawn from it goes at once; one that a frame has drawn
// from stays until the next update, since the frame may still be drawing from it; and once a page has been copied
// into, no framebuffer holds on to it, so that the driver frees each texture the page outgrew.
TEST_F(RasterCacheWindow, APageThatGrowsKeepsNoTextureItOutgrew) {
    RasterCache cache(renderer_, inlinePool_, fixtures_, {.pageSize = 64, .largestShared = 64, .startHeight = 16});
    const ImageId box = cache.Intern("box");  // 64 × 64
    // Rasters of 8, 11, 16 and 23 pixels, which one after the other make the page taller twice or more.
    std::size_t heights = 0, lastBytes = 0;
    for (const float shown : {8.0f, 10.0f, 12.0f, 20.0f}) {
        ASSERT_TRUE(cache.Preload(box, {shown, shown}));
        if (cache.memoryBytes() > lastBytes) ++heights;
        lastBytes = cache.memoryBytes();
    }
    ASSERT_GE(heights, 3u) << "the page was made once and grew at least twice";
    ASSERT_EQ(cache.livePages(), 1);
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 1) << "only the page's texture of its present height";
    EXPECT_EQ(FramebuffersHoldingATexture(), 0);

    Show(cache, box, {20, 20});
    ASSERT_TRUE(cache.Preload(box, {24, 24}));  // 32 pixels: taller again
    ASSERT_GT(cache.memoryBytes(), lastBytes);
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 2) << "the texture the frame drew from waits for the next update";
    cache.Update();
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 1);
    EXPECT_EQ(FramebuffersHoldingATexture(), 0);
}

// A page that grows as an update takes the workers' art, or while a frame waits for a screen's first art, is held at
// its new height only: no frame is drawing from the texture it outgrew then, which would otherwise stay beside it
// into the next frame (a screen's art coming in grows a page step by step).
TEST_F(RasterCacheWindow, APageThatGrowsBetweenFramesIsHeldOnce) {
    ThreadPool workers{2};
    RasterCache cache(renderer_, workers, fixtures_, {.pageSize = 64, .largestShared = 64, .startHeight = 16});
    const ImageId box = cache.Intern("box"), dot = cache.Intern("dot");  // both 64 × 64
    ASSERT_TRUE(cache.Preload(box, {8, 8}));
    Show(cache, box, {8, 8});
    const std::size_t first = cache.memoryBytes();
    cache.Find(box, {20, 20});  // 23 pixels: more rows than the page has
    for (int frame = 0; frame < 500 && cache.pendingRasters() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cache.Update();
    }
    ASSERT_GT(cache.memoryBytes(), first) << "the page grew at an update";
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 1);

    Show(cache, box, {20, 20});
    const std::size_t grown = cache.memoryBytes();
    ASSERT_FALSE(cache.Find(dot, {30, 30}));  // 32 pixels, which no row of the page takes
    const ImageId unseen[] = {dot};
    ASSERT_TRUE(cache.AwaitFirstRasters(unseen, std::chrono::seconds(10)));
    ASSERT_GT(cache.memoryBytes(), grown) << "the page grew while the frame waited";
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 1);
    EXPECT_EQ(FramebuffersHoldingATexture(), 0);
}

// A figure of the process's memory from its status, in bytes: "VmRSS" what is resident, "VmHWM" the most that has
// been since the last ForgetPeak.
long MemoryBytes(const std::string& figure) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(figure + ":", 0) == 0) return std::stol(line.substr(figure.size() + 1)) * 1024;
    }
    return 0;
}
void ForgetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Whether the picture draws alike from the two caches' rasters of it: upright on a canvas, and turned in the world,
// where no row of its rectangle is left off and its place reaches past the texture's top. Both draw it at `size`, its
// hill more than `hillPixels` pixels.
void RasterCacheWindow::ExpectDrawnAlike(RasterCache& own, ImageId onItsOwn, RasterCache& shared, ImageId onAShared,
                                         int hillPixels, Vec2 size) {
    const auto drawn = [&](RasterCache& cache, ImageId image, bool turned) {
        renderer_.Clear({0.1f, 0.3f, 0.7f, 1});
        if (turned) {
            Camera camera;
            camera.orthographic = true;
            camera.orthographicSize = float(renderer_.height()) / 2;  // a unit to a pixel: the raster of 64
            SpriteDraw sprite;
            sprite.texture = TextureRef::Image(image);
            sprite.transform = glm::rotate(glm::mat4(1), glm::radians(30.0f), Vec3{0, 0, 1});
            sprite.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
            DrawList list;
            list.AddSprite(sprite);
            FrameDrawer drawer{renderer_, cache};
            drawer.Draw(list, &camera);
        } else {
            Show(cache, image, size);
        }
        return renderer_.ReadPixels();
    };
    for (const bool turned : {false, true}) {
        const PixelImage fromItsRows = drawn(own, onItsOwn, turned), fromTheWhole = drawn(shared, onAShared, turned);
        ASSERT_EQ(fromItsRows.rgba.size(), fromTheWhole.rgba.size());
        int differing = 0, hill = 0;
        for (std::size_t i = 0; i < fromTheWhole.rgba.size(); ++i) {
            if (std::abs(int(fromTheWhole.rgba[i]) - int(fromItsRows.rgba[i])) > 2) ++differing;
            hill += i % 4 == 0 && fromTheWhole.rgba[i] > 128 ? 1 : 0;  // the hill's yellow has the most red
        }
        EXPECT_GT(hill, hillPixels) << "turned: " << turned;
        EXPECT_EQ(differing, 0) << "turned: " << turned;
    }
}

// A picture on a page of its own whose top rows are clear (the sky over a landscape layer's hills) holds only its
// painted rows, on one texture, and draws as the same picture does whole on a shared page.
TEST_F(RasterCacheWindow, APictureOfItsOwnPageHoldsOnlyItsPaintedRows) {
    RasterCache own(renderer_, inlinePool_, fixtures_, {.pageSize = 64, .largestShared = 32});
    RasterCache shared(renderer_, inlinePool_, fixtures_, {.pageSize = 128, .largestShared = 128});
    const ImageId onItsOwn = own.Intern("ridge"), onAShared = shared.Intern("ridge");  // 64 × 64, clear above row 23
    ASSERT_TRUE(own.Preload(onItsOwn, {64, 64}));
    ASSERT_TRUE(shared.Preload(onAShared, {64, 64}));
    // Its painted rows are measured on a raster a quarter its size, with a row of that raster to spare.
    EXPECT_LE(own.memoryBytes(), std::size_t(64 + 2) * (48 + 2) * 4) << "the painted rows and a few clear ones";
    EXPECT_GE(own.memoryBytes(), std::size_t(64 + 2) * (40 + 2) * 4);
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 2) << "one texture for each";
    ExpectDrawnAlike(own, onItsOwn, shared, onAShared, 1000);
}

// Of each band of rows of one plain colour in a picture on a page of its own (a landscape layer's ground under its
// hills and houses, the asphalt between a road's lines), the page keeps a row, and the draws paint the rest in that
// row's colour, the rows under the band read where the page holds them: the picture draws as it does whole. The bands
// are found on the raster that measures it; where a row of one comes out otherwise than plain at full size, a seam of a
// shade that the small raster blended away, the picture keeps the rows of its bands instead: those above its foot, or
// those of its foot, as that band was.
TEST_F(RasterCacheWindow, APictureOfItsOwnPageKeepsOneRowOfEachPlainBand) {
    struct Case {
        const char* picture;  // 64 × 64
        std::size_t keptRows;
        int hillPixels;
    };
    for (const Case& c : {
             // A hill over the ground, plain from under the hill's foot at row 37: the rows of the hill from a little
             // over its top, and of the ground from the first plain row of the small raster.
             Case{"meadow", 44 - 8, 250},
             Case{"meadow-seam", 64 - 8, 250},  // a seam crosses that row: all of the ground
             // A road: a kerb, asphalt, a dashed line, asphalt and a darker verge at its foot. The asphalt's two
             // bands keep a row each, taken a row within those of the small raster (21 and 17 rows left off), and the
             // verge one from under its first plain row there.
             Case{"lanes", 56 - 21 - 17, 300},
             Case{"lanes-seam", 56, 300},  // a faint seam across the first band: the asphalt's rows all kept
         }) {
        RasterCache own(renderer_, inlinePool_, fixtures_, {.pageSize = 64, .largestShared = 32});
        RasterCache shared(renderer_, inlinePool_, fixtures_, {.pageSize = 128, .largestShared = 128});
        const ImageId onItsOwn = own.Intern(c.picture), onAShared = shared.Intern(c.picture);
        ASSERT_TRUE(own.Preload(onItsOwn, {64, 64}));
        ASSERT_TRUE(shared.Preload(onAShared, {64, 64}));
        const std::size_t page = std::size_t(64 + 2) * (c.keptRows + 2) * 4;
        EXPECT_EQ(own.memoryBytes(), page) << c.picture;
        ExpectDrawnAlike(own, onItsOwn, shared, onAShared, c.hillPixels);
        // Its grey variant keeps as many rows: the rows of its bands are checked against their colours in grey.
        ASSERT_TRUE(own.Preload(onItsOwn, {64, 64}, true));
        EXPECT_EQ(own.memoryBytes(), 2 * page) << c.picture;
    }
}

// A picture narrower than the shared pages take and taller than they are, whose painted rows would fit one, still has
// a page of its own: its place reaches past its rows' top and bottom, which on a shared page would draw the pictures
// over and under it in its clear rows.
TEST_F(RasterCacheWindow, APictureThatHoldsFewerRowsThanItDrawsHasAPageOfItsOwn) {
    RasterCache own(renderer_, inlinePool_, fixtures_, {.pageSize = 128, .largestShared = 64, .tallestShared = 64});
    RasterCache shared(renderer_, inlinePool_, fixtures_, {.pageSize = 128, .largestShared = 128});
    // Two boxes along the shared page's top, the lamp's columns under the second.
    const ImageId box = own.Intern("box");
    ASSERT_TRUE(own.Preload(box, {45, 16}));
    ASSERT_TRUE(own.Preload(box, {45, 8}));  // two steps shorter: not drawn from the first
    const ImageId onItsOwn = own.Intern("lamp"), onAShared = shared.Intern("lamp");  // 40 × 96, clear above row 49
    ASSERT_TRUE(own.Preload(onItsOwn, {40, 96}));
    ASSERT_TRUE(shared.Preload(onAShared, {40, 96}));
    for (const auto& page : own.pageContents()) {
        if (page.shared) {
            EXPECT_EQ(page.addresses, std::vector<std::string>(2, "box"));
        }
    }
    EXPECT_EQ(own.livePages(), 2);
    ExpectDrawnAlike(own, onItsOwn, shared, onAShared, 400, {40, 96});
}

// A page whose texture cannot be made (one wider than the driver makes any) is given up: it holds no memory, and the
// next raster is not placed on it, where it would show nothing, but fails as the first did.
TEST_F(RasterCacheWindow, APageWithNoTextureIsGivenUp) {
    const testsupport::ExpectedError noPage("no atlas page");
    RasterCache cache(renderer_, inlinePool_, fixtures_, {.pageSize = 1 << 15});
    const ImageId box = cache.Intern("box");
    for (const Vec2 size : {Vec2{16, 16}, Vec2{32, 32}}) {
        EXPECT_FALSE(cache.Preload(box, size)) << size.x;
        EXPECT_EQ(cache.memoryBytes(), 0u) << size.x;
        EXPECT_EQ(cache.livePages(), 0) << size.x;
    }
}

// A shared page whose texture cannot be made taller goes with the rasters on it, rather than stay in the atlas's books
// at the height it could not take, where the next raster would be placed in rows that no texture holds. Once textures
// can be made again, those rasters are made again when they are drawn.
TEST_F(RasterCacheWindow, APageThatCannotGrowIsGivenUp) {
    const testsupport::ExpectedError noPage("no atlas page");
    RasterCache cache(renderer_, inlinePool_, fixtures_, {.pageSize = 64, .largestShared = 64, .startHeight = 16});
    const ImageId box = cache.Intern("box");  // 64 × 64
    ASSERT_TRUE(cache.Preload(box, {8, 8}));  // 10 rows with its border, on a page of 16
    {
        const RefusedTextures refused;
        EXPECT_FALSE(cache.Preload(box, {20, 20}));  // 25 rows: the page grows to 32
        EXPECT_EQ(cache.memoryBytes(), 0u);
        EXPECT_EQ(cache.livePages(), 0);
        EXPECT_EQ(LiveTextures(), texturesBefore_) << "the texture it outgrew went with it";
    }
    const int made = cache.rastersMade();
    ASSERT_TRUE(cache.Preload(box, {20, 20}));
    ASSERT_TRUE(cache.Preload(box, {8, 8}));
    EXPECT_EQ(cache.rastersMade(), made + 2) << "the raster on the page given up is made again";
    EXPECT_EQ(cache.livePages(), 1);
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 1);
}

// A page left behind from which a frame drew only a few pictures, where the pages that stay have no room for them,
// moves them onto a new page; when that page's texture cannot be made, it goes with them, which are made again when
// drawn.
TEST_F(RasterCacheWindow, ANewPageForPicturesMovedThatHasNoTextureIsGivenUp) {
    const testsupport::ExpectedError noPage("no atlas page");
    RasterCache cache(renderer_, inlinePool_, fixtures_, {.pageSize = 64});
    const ImageId box = cache.Intern("box"), halves = cache.Intern("halves"), dot = cache.Intern("dot");
    // The page left behind: a box of 47 × 47 with its border, and the halves' 22 × 12 under it.
    ASSERT_TRUE(cache.Preload(box, {44, 44}));
    ASSERT_TRUE(cache.Preload(halves, {20, 10}));
    const std::size_t leftBehind = cache.memoryBytes();
    ASSERT_TRUE(cache.Preload(dot, {64, 64}));  // the page that stays: 66 wide, a page of its own
    const std::size_t stays = cache.memoryBytes() - leftBehind;
    cache.Update();
    ASSERT_TRUE(cache.Find(halves, {20, 10}));
    ASSERT_TRUE(cache.Find(dot, {64, 64}));
    {
        const RefusedTextures refused(1);
        cache.LetGoOfUndrawn();
    }
    EXPECT_EQ(cache.livePages(), 1);
    EXPECT_EQ(cache.memoryBytes(), stays) << "neither the page left behind nor the new one";
    EXPECT_EQ(LiveTextures(), texturesBefore_ + 1);
    const int made = cache.rastersMade();
    const auto again = cache.Find(halves, {20, 10});
    ASSERT_TRUE(again && again->exact);
    EXPECT_EQ(cache.rastersMade(), made + 1) << "the picture that could not move is made again";
    EXPECT_EQ(cache.livePages(), 2);
}

// The heap that the process has in use, the driver's textures among it (a software OpenGL keeps them there).
long HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return long(heap.uordblks + heap.hblkhd);
}

// And when the new page is made, the page left behind goes from the driver's memory at once, though the pictures that
// moved were taken from it: the driver would hold a texture that a drawing into another texture sampled until the
// window closes.
TEST_F(RasterCacheWindow, APageLeftBehindGoesFromMemoryAsItsPicturesMove) {
    // The heap that the move adds beyond the pages held, and the page left behind; the first move builds what the
    // driver keeps for its kind of drawing, so the second is the one weighed.
    const auto move = [&] {
        RasterCache cache(renderer_, inlinePool_, fixtures_,
                          {.pageSize = 2048, .startHeight = 128, .tallestStarting = 128});
        const ImageId box = cache.Intern("box"), halves = cache.Intern("halves"), dot = cache.Intern("dot");
        EXPECT_TRUE(cache.Preload(box, {120, 120}));  // the page left behind, of 1 MB
        EXPECT_TRUE(cache.Preload(halves, {20, 10}));
        const long leftBehind = long(cache.memoryBytes());
        EXPECT_TRUE(cache.Preload(dot, {600, 600}));  // wider than a shared page takes: a page of its own
        cache.Update();
        EXPECT_TRUE(cache.Find(halves, {20, 10}));
        EXPECT_TRUE(cache.Find(dot, {600, 600}));
        const long heapBefore = HeapInUse(), heldBefore = long(cache.memoryBytes());
        cache.LetGoOfUndrawn();
        EXPECT_EQ(cache.livePages(), 2) << "the page of its own, and the new one that the halves moved onto";
        const long held = long(cache.memoryBytes()) - heldBefore;
        return std::pair{HeapInUse() - heapBefore - held, leftBehind};
    };
    move();
    const auto [beyond, leftBehind] = move();
    EXPECT_LT(beyond, leftBehind / 2) << "the heap follows the pages held";
}

// Nor does a page that grows while frames draw from it: each texture it outgrew goes from the driver's memory with
// the update after, though its rows were copied from it into the taller one, and its pictures draw as they were.
TEST_F(RasterCacheWindow, APageThatGrowsLeavesNoTextureItOutgrewInMemory) {
    RasterCache cache(renderer_, inlinePool_, fixtures_,
                      {.pageSize = 2048, .largestShared = 1024, .tallestShared = 1024, .startHeight = 64});
    const ImageId ridge = cache.Intern("ridge"), box = cache.Intern("box");  // both 64 × 64
    ASSERT_TRUE(cache.Preload(ridge, {32, 32}));
    // The heap beyond the page held after its first growth, which builds what the driver keeps for its kind of copy,
    // and the page's size then; four growths more follow, to 576 rows.
    long beyondBefore = 0, heldBefore = 0;
    for (const float shown : {30.0f, 64.0f, 128.0f, 181.0f, 256.0f, 362.0f, 512.0f}) {
        ASSERT_TRUE(cache.Preload(box, {shown, shown}));
        cache.Update();
        Show(cache, box, {shown, shown});
        if (shown == 64.0f) {
            heldBefore = long(cache.memoryBytes());
            beyondBefore = HeapInUse() - heldBefore;
        }
    }
    ASSERT_EQ(cache.livePages(), 1);
    EXPECT_LT(HeapInUse() - long(cache.memoryBytes()) - beyondBefore, heldBefore / 2)
        << "the heap follows the page held";

    RasterCache unmoved(renderer_, inlinePool_, fixtures_, {.pageSize = 128, .largestShared = 128});
    const ImageId ridgeUnmoved = unmoved.Intern("ridge");
    ASSERT_TRUE(unmoved.Preload(ridgeUnmoved, {32, 32}));
    ExpectDrawnAlike(cache, ridge, unmoved, ridgeUnmoved, 100, {32, 32});
}

// Nor is a growing page held more than twice meanwhile, as the texture it outgrows and the taller one: its rows are
// copied a band at a time.
TEST_F(RasterCacheWindow, APageThatGrowsIsHeldTwiceAtMostMeanwhile) {
    RasterCache cache(
        renderer_, inlinePool_, fixtures_,
        {.pageSize = 2048, .largestShared = 1024, .tallestShared = 2048, .startHeight = 512, .tallestStarting = 2048});
    const ImageId box = cache.Intern("box");      // 64 × 64
    ASSERT_TRUE(cache.Preload(box, {360, 360}));  // 364 rows, on a page of 512, 4 MB
    Show(cache, box, {360, 360});
    cache.Update();
    const long outgrown = long(cache.memoryBytes());
    ForgetPeak();
    const long before = MemoryBytes("VmRSS");
    ASSERT_TRUE(cache.Preload(box, {16, 600}));  // a narrow raster beside it, 726 rows: the page grows to 1024
    ASSERT_EQ(cache.livePages(), 1);
    const long taller = long(cache.memoryBytes());
    ASSERT_EQ(taller, 2 * outgrown);
    EXPECT_LT(MemoryBytes("VmHWM") - before, taller + outgrown / 2);
}

// Nor is the whole picture ever held on its way in: it is drawn in its painted rows only, onto a texture of those rows,
// so that what it takes at most is those rows twice (as drawn, and on their texture), not the whole raster beside them.
TEST_F(RasterCacheWindow, APictureOfItsOwnPageIsNeverHeldWhole) {
    RasterCache cache(renderer_, inlinePool_, fixtures_, {.pageSize = 64, .largestShared = 32});
    const ImageId ridge = cache.Intern("ridge");
    constexpr long kSide = 2048, kWhole = kSide * kSide * 4;  // the painted rows, 1536 of them, take 12.6 MB
    ForgetPeak();
    const long before = MemoryBytes("VmRSS");
    ASSERT_TRUE(cache.Preload(ridge, {float(kSide), float(kSide)}));
    const long kept = long(cache.memoryBytes());
    ASSERT_LT(kept, kWhole * 4 / 5);
    EXPECT_LT(MemoryBytes("VmHWM") - before, 2 * kept + kWhole / 8);
}

}  // namespace
}  // namespace engine
