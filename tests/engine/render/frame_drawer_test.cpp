#include "engine/render/frame_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/thread_pool.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_scaler.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/material.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/read_back_colors.h"

namespace engine {
namespace {

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::Near;

class FrameDrawerTest : public testing::Test {
protected:
    Renderer renderer{320, 180};
    ThreadPool pool{0};
    RasterCache rasters{renderer, pool, BRAKKON_FIXTURES};
    FrameDrawer drawer{renderer, rasters};
    DrawList list;
    Camera camera;

    // A sprite of `width` × `height` world units centred at `at`.
    SpriteDraw Sprite(std::string_view image, Vec3 at, Vec2 size) {
        SpriteDraw sprite;
        sprite.texture = TextureRef::Image(rasters.Intern(image));
        sprite.transform = glm::translate(glm::mat4(1), at);
        sprite.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        return sprite;
    }

    PixelImage Frame() {
        drawer.Draw(list, &camera);
        PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        return frame;
    }

    // The pixel where a world point shows.
    Color Seen(const PixelImage& frame, Vec3 world) {
        auto at = camera.Project(world, {float(frame.width), float(frame.height)});
        return frame.At(int(at->x), int(at->y));
    }
};

TEST_F(FrameDrawerTest, DrawsASpriteThroughThePerspectiveCamera) {
    camera.position = {0, 0, -10};
    list.AddSprite(Sprite("halves", {1, 0.5f, 0}, {4, 2}));
    // The first frame asks for the raster; with the work done inline it is there for the frame itself.
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0.5f, 0}), kRed));
    EXPECT_TRUE(Near(Seen(frame, {2, 0.5f, 0}), kBlue));
    EXPECT_TRUE(Near(Seen(frame, {-1.5f, -1, 0}), kBlack));
    EXPECT_TRUE(Near(frame.At(2, 2), kBlack));

    // Farther away it covers fewer pixels: at twice the distance, half the width.
    auto near = camera.Project({3, 0, 0}, {320, 180});
    auto far = camera.Project({3, 0, 10}, {320, 180});
    EXPECT_NEAR(far->x - 160, (near->x - 160) / 2, 0.01f);
}

TEST_F(FrameDrawerTest, AnOrthographicCameraDrawsASpriteAtOneSizeWhateverItsDepth) {
    camera.position = {0, 0, -10};
    camera.orthographic = true;
    camera.orthographicSize = 4;  // eight units high: 22.5 pixels a unit
    list.AddSprite(Sprite("halves", {-3, 0, 20}, {2, 2}));
    list.AddSprite(Sprite("halves", {3, 0, 0}, {2, 2}));
    const PixelImage frame = Frame();
    // Each sprite's right half is blue at the same place from its centre, near or far.
    EXPECT_TRUE(Near(frame.At(160 - 3 * 22 + 11, 90), kBlue));
    EXPECT_TRUE(Near(frame.At(160 + 3 * 22 + 11, 90), kBlue));
    EXPECT_TRUE(Near(frame.At(160 - 3 * 22 - 11, 90), kRed));
    EXPECT_TRUE(Near(frame.At(160 + 3 * 22 + 30, 90), kBlack));

    const Vec2 view{320, 180};
    const auto near = camera.Project({2, 1, 0}, view);
    const auto far = camera.Project({2, 1, 90}, view);
    ASSERT_TRUE(near && far);
    EXPECT_FLOAT_EQ(near->x, far->x);
    EXPECT_FLOAT_EQ(near->y, 90 - 22.5f);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(100, view), 22.5f);
    const Vec3 back = camera.Unproject({near->x, near->y}, 100, view);
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(FrameDrawerTest, SharedMaterialChangesReachEveryUser) {
    camera.position = {0, 0, -10};
    Material material("shared");
    SpriteDraw left = Sprite("box", {-2, 0, 0}, {1, 1});
    SpriteDraw right = Sprite("box", {2, 0, 0}, {1, 1});
    left.material = right.material = &material;
    list.AddSprite(left);
    list.AddSprite(right);
    PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {-2, 0, 0}), kGreen));

    material.SetColor(material_param::kTint, {1, 0, 1, 1});  // green times magenta is black
    frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {-2, 0, 0}), kBlack));
    EXPECT_TRUE(Near(Seen(frame, {2, 0, 0}), kBlack));

    material.SetColor(material_param::kTint, {1, 1, 1, 1});
    material.SetFloat(material_param::kGrey, 1);
    frame = Frame();
    const float luma = 0.587f;
    EXPECT_TRUE(Near(Seen(frame, {-2, 0, 0}), {luma, luma, luma, 1}));
    material.SetFloat(material_param::kGrey, 0.5f);
    frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {2, 0, 0}), {luma / 2, (1 + luma) / 2, luma / 2, 1}, 0.04f));
}

TEST_F(FrameDrawerTest, BatchesSpritesOfOnePageIntoOneDrawCall) {
    camera.position = {0, 0, -10};
    for (int i = 0; i < 200; ++i) {
        SpriteDraw sprite =
            Sprite(i % 2 ? "box" : "halves", {float(i % 20) * 0.5f - 5, float(i / 20) * 0.5f - 2, 0}, {0.4f, 0.4f});
        sprite.transform = glm::rotate(sprite.transform, float(i), Vec3{0, 0, 1});
        list.AddSprite(sprite);
    }
    Frame();
    EXPECT_EQ(drawer.stats().items, 200);
    EXPECT_EQ(drawer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
}

// SDL's software renderer overflows on a large turned triangle of a large texture: it read outside the texture and
// crashed on the map at 1280x720. A picture 1200 pixels wide, turned a little or a quarter (which on whole pixels is
// an upright rectangle whose texture runs across it, as a boss race showed at 1024x768), draws whole and the same.
TEST(FrameDrawerSoftware, ALargeTurnedPictureDrawsWhole) {
    for (const float turn : {0.3f, glm::half_pi<float>()}) {
        Renderer renderer{1280, 1280};
        ThreadPool pool{0};
        RasterCache rasters{renderer, pool, BRAKKON_FIXTURES};
        FrameDrawer drawer{renderer, rasters};
        Camera camera;
        camera.position = {0, 0, -10};
        const Vec2 view{1280, 1280};
        const float perUnit = camera.Project({1, 0, 0}, view)->x - camera.Project({0, 0, 0}, view)->x;
        const Vec2 size{1200 / perUnit, 600 / perUnit};
        SpriteDraw sprite;
        sprite.texture = TextureRef::Image(rasters.Intern("halves"));
        sprite.transform = glm::rotate(glm::mat4(1), turn, Vec3{0, 0, 1});
        sprite.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        DrawList list;
        list.AddSprite(sprite);
        drawer.Draw(list, &camera);
        const PixelImage frame = renderer.ReadPixels();
        const auto seen = [&](Vec2 local) {
            const glm::vec4 world = sprite.transform * glm::vec4(local, 0, 1);
            const auto at = camera.Project({world.x, world.y, world.z}, view);
            return frame.At(int(at->x), int(at->y));
        };
        EXPECT_TRUE(Near(seen({-size.x / 4, 0}), kRed)) << turn;
        EXPECT_TRUE(Near(seen({-size.x * 0.45f, size.y * 0.45f}), kRed)) << turn;
        EXPECT_TRUE(Near(seen({size.x / 4, -size.y / 4}), kBlue)) << turn;
        EXPECT_TRUE(Near(seen({size.x * 0.45f, -size.y * 0.45f}), kBlue)) << turn;
        EXPECT_TRUE(Near(frame.At(5, 5), kBlack)) << turn;
    }
}

// Particles of one picture swell as they rise: their sizes span rasters that lie on different pages (here the large
// one outgrows a page), and drawn in depth order they would alternate between them at every particle. Every sprite
// of one image takes the raster of its largest showing in the frame, so they make one call. The small ones stand above
// the large ones, which would otherwise hide them.
TEST(FrameDrawerBatches, SpritesOfOneImageAtManySizesShareOneRaster) {
    Renderer renderer{320, 180};
    ThreadPool pool{0};
    RasterCache::Options options;
    options.pageSize = 64;
    options.startHeight = 64;
    RasterCache rasters{renderer, pool, BRAKKON_FIXTURES, options};
    FrameDrawer drawer{renderer, rasters};
    Camera camera;
    camera.position = {0, 0, -10};
    DrawList list;
    for (int i = 0; i < 10; ++i) {
        const float size = i % 2 ? 0.3f : 3.0f;
        SpriteDraw sprite;
        sprite.texture = TextureRef::Image(rasters.Intern("box"));
        sprite.transform = glm::translate(glm::mat4(1), Vec3{float(i) - 4.5f, i % 2 ? 2.0f : 0.0f, 0});
        sprite.rect = {-size / 2, -size / 2, size, size};
        list.AddSprite(sprite);
    }
    drawer.Draw(list, &camera);
    EXPECT_EQ(drawer.stats().items, 10);
    EXPECT_EQ(drawer.stats().drawCalls, 1);
    const PixelImage frame = renderer.ReadPixels();
    const auto small = camera.Project({-3.5f, 2, 0}, {320, 180});
    EXPECT_TRUE(Near(frame.At(int(small->x), int(small->y)), kGreen));
}

// Cars apart on the road, each a body on one page under a driver on another and a wheel on the first again, draw in
// a call for each part of one car, not for each part of each: what shares no pixel draws in any order. Where parts
// overlap, the later still draws over the earlier.
TEST(FrameDrawerBatches, CarsApartDrawInTheCallsOfOne) {
    Renderer renderer{320, 180};
    ThreadPool pool{0};
    // Pages too small for two pictures: the body's and the driver's lie on pages of their own.
    RasterCache rasters{renderer, pool, BRAKKON_FIXTURES, {.pageSize = 64, .startHeight = 64}};
    FrameDrawer drawer{renderer, rasters};
    Camera camera;
    camera.position = {0, 0, -10};
    DrawList list;
    const auto part = [&](std::string_view image, Vec3 at, int order) {
        SpriteDraw sprite;
        sprite.texture = TextureRef::Image(rasters.Intern(image));
        sprite.transform = glm::translate(glm::mat4(1), at);
        sprite.rect = {-1, -1, 2, 2};
        sprite.sort = {0, order};
        list.AddSprite(sprite);
    };
    constexpr int kCars = 3;
    const auto carAt = [](int car) { return float(car) * 5 - 6; };
    for (int car = 0; car < kCars; ++car) {
        part("box", {carAt(car), 0, 0}, car * 3);
        part("halves", {carAt(car) + 1, 0, 0}, car * 3 + 1);
        part("box", {carAt(car) + 2, 0, 0}, car * 3 + 2);
    }
    drawer.Draw(list, &camera);
    EXPECT_EQ(drawer.stats().items, 3 * kCars);
    EXPECT_EQ(drawer.stats().drawCalls, 3);
    const PixelImage frame = renderer.ReadPixels();
    for (int car = 0; car < kCars; ++car) {
        const auto seen = [&](float dx) {
            const auto at = camera.Project({carAt(car) + dx, 0, 0}, {320, 180});
            return frame.At(int(at->x), int(at->y));
        };
        EXPECT_TRUE(Near(seen(-0.5f), kGreen)) << car;  // the body, clear of the driver
        EXPECT_TRUE(Near(seen(0.4f), kRed)) << car;     // the driver's left half over the body
        EXPECT_TRUE(Near(seen(1.8f), kGreen)) << car;   // the wheel over the driver's right half
    }
}

// A row of pictures, each with a word beside it, alternates between an art page and a glyph page: drawn in the order
// given that is a call for each. Things that share no pixel make the same picture in any order, so the pictures draw
// in one call and the words in another; where a picture covers a word, it still draws after it.
TEST_F(FrameDrawerTest, TextBesidePicturesDrawsInABatchOfEach) {
    auto font = GlyphAtlas::FindFont("Play-Bold.ttf");
    ASSERT_TRUE(font);
    GlyphAtlas glyphs(renderer, *font);
    drawer.SetGlyphAtlas(&glyphs);
    const Glyph letter = *glyphs.Find(U'H', 24);
    CanvasMesh picture;
    picture.texture = TextureRef::Image(rasters.Intern("box"));
    CanvasMesh text;
    text.texture = TextureRef::Glyphs(letter.page);
    const auto word = [&](DrawList& ui, int canvas, float x) {
        ui.AddQuad(canvas, text, {x, 40, letter.size.x, letter.size.y}, letter.uv, kRed);
    };
    DrawList row;
    const int canvas = row.BeginCanvas({.sort = {}, .scale = 1});
    for (int i = 0; i < 4; ++i) {
        row.AddQuad(canvas, picture, {float(i) * 70, 40, 30, 30}, {0, 0, 1, 1}, Color{});
        word(row, canvas, float(i) * 70 + 35);
    }
    drawer.Draw(row, nullptr);
    EXPECT_EQ(drawer.stats().drawCalls, 2);
    PixelImage frame = renderer.ReadPixels();
    const int middle = frame.height - 40 - int(letter.size.y / 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(frame.At(i * 70 + 15, frame.height - 55), kGreen)) << i;
        EXPECT_TRUE(Near(frame.At(i * 70 + 37, middle), kRed)) << i;  // the H's left stem
    }

    DrawList covered;
    const int over = covered.BeginCanvas({.sort = {}, .scale = 1});
    covered.AddQuad(over, picture, {0, 40, 30, 30}, {0, 0, 1, 1}, Color{});
    word(covered, over, 35);
    covered.AddQuad(over, picture, {30, 30, 60, 60}, {0, 0, 1, 1}, Color{});
    drawer.Draw(covered, nullptr);
    EXPECT_EQ(drawer.stats().drawCalls, 3);
    frame = renderer.ReadPixels();
    EXPECT_TRUE(Near(frame.At(37, middle), kGreen));
}

// A picture half greyed (a cross-fade) draws its colour raster and its greyed one over it. While the colour raster
// is still being made it draws the greyed one alone, and still over what comes before it in the canvas.
TEST(FrameDrawerWithWorkers, AHalfGreyedPictureWithoutItsColourRasterStillDrawsOverWhatIsUnderIt) {
    Renderer renderer{320, 180};
    ThreadPool worker{1};
    std::promise<void> release;
    // The worker is kept busy, so the colour raster it is asked for is not made during the frame.
    const Task<void> busy = worker.Run([held = release.get_future().share()] { held.wait(); });
    RasterCache rasters{renderer, worker, BRAKKON_FIXTURES};
    FrameDrawer drawer{renderer, rasters};
    const ImageId box = rasters.Intern("box");
    ASSERT_TRUE(rasters.Preload(box, {30, 30}, /*grey=*/true));
    Material halfGrey("half grey");
    halfGrey.SetFloat(material_param::kGrey, 0.5f);
    DrawList ui;
    const int canvas = ui.BeginCanvas({.sort = {}, .scale = 1});
    ui.AddQuad(canvas, {}, {0, 0, 60, 60}, {0, 0, 1, 1}, kRed);
    ui.AddQuad(canvas, {.texture = TextureRef::Image(box), .material = &halfGrey}, {10, 10, 30, 30}, {0, 0, 1, 1},
               Color{});
    drawer.Draw(ui, nullptr);
    const PixelImage frame = renderer.ReadPixels();
    release.set_value();
    const float luma = 0.587f;  // the box's green, greyed
    EXPECT_TRUE(Near(frame.At(25, frame.height - 25), {(1 + luma) / 2, luma / 2, luma / 2, 1}, 0.04f));
    EXPECT_TRUE(Near(frame.At(50, frame.height - 50), kRed));
}

// Plain colours between images of one page draw from the page's white patch, in the same call.
TEST_F(FrameDrawerTest, PlainColoursJoinTheBatchOfTheirPage) {
    DrawList ui;
    const int canvas = ui.BeginCanvas({.sort = {}, .scale = 1});
    CanvasMesh image;
    image.texture = TextureRef::Image(rasters.Intern("box"));
    ui.AddQuad(canvas, image, {0, 0, 20, 20}, {0, 0, 1, 1}, Color{});
    ui.AddQuad(canvas, {}, {20, 0, 20, 20}, {0, 0, 1, 1}, kRed);
    ui.AddQuad(canvas, image, {40, 0, 20, 20}, {0, 0, 1, 1}, Color{});
    drawer.Draw(ui, nullptr);
    EXPECT_EQ(drawer.stats().drawCalls, 1);
    const PixelImage frame = renderer.ReadPixels();
    EXPECT_TRUE(Near(frame.At(10, frame.height - 10), kGreen));
    EXPECT_TRUE(Near(frame.At(30, frame.height - 10), kRed));
    EXPECT_TRUE(Near(frame.At(50, frame.height - 10), kGreen));
}

// A piece of confetti, an upright rectangle of one colour, colours itself alone, and a picture fading in leaves the
// others unfaded: once their page has grown, the pictures on it keep their own colours. (SDL's software renderer draws
// such a rectangle as a copy of the page modulated by its colour and alpha, and left the page modulated so; the copy
// that moves a growing page took that on, so that every picture on the page stayed teal, or all but vanished.)
TEST_F(FrameDrawerTest, APictureOfOneColourLeavesItsPageAsItWas) {
    for (const Color drawn : {Color{0.35f, 0.85f, 0.8f, 1}, Color{1, 1, 1, 0.01f}}) {
        RasterCache shortPages{renderer, pool, BRAKKON_FIXTURES, {.pageSize = 256, .startHeight = 32}};
        FrameDrawer pageDrawer{renderer, shortPages};
        CanvasMesh halves, box;
        halves.texture = TextureRef::Image(shortPages.Intern("halves"));
        halves.imageSize = {40, 20};
        box.texture = TextureRef::Image(shortPages.Intern("box"));
        box.imageSize = {64, 64};
        DrawList before;
        before.AddQuad(before.BeginCanvas({.sort = {}, .scale = 1}), halves, {0, 0, 40, 20}, {0, 0, 1, 1}, drawn);
        pageDrawer.Draw(before, nullptr);
        renderer.Present();

        // The box grows the page; the half-faded halves are blended, so that they show the page's own alpha.
        DrawList after;
        const int canvas = after.BeginCanvas({.sort = {}, .scale = 1});
        after.AddQuad(canvas, box, {60, 0, 64, 64}, {0, 0, 1, 1}, Color{});
        after.AddQuad(canvas, halves, {0, 0, 40, 20}, {0, 0, 1, 1}, Color{1, 1, 1, 0.5f});
        pageDrawer.Draw(after, nullptr);
        const PixelImage shown = renderer.ReadPixels();
        renderer.Present();
        ASSERT_EQ(shortPages.memoryBytes(), std::size_t(256 * 96 * 4));
        EXPECT_TRUE(Near(shown.At(10, 170), {0.5f, 0, 0, 1})) << drawn.g << " " << drawn.a;
        EXPECT_TRUE(Near(shown.At(30, 170), {0, 0, 0.5f, 1})) << drawn.g << " " << drawn.a;
        EXPECT_TRUE(Near(shown.At(90, 150), kGreen)) << drawn.g << " " << drawn.a;
    }
}

// A dark veil of the tutorials, a plain colour at 60 % over the whole view, darkens the world and the pictures under it
// by its alpha as it fades in, whether the frame is drawn whole or only where it changed.
TEST_F(FrameDrawerTest, ADarkTranslucentVeilDimsWhatLiesUnderIt) {
    camera.position = {0, 0, -10};
    const Color veil{16 / 255.0f, 18 / 255.0f, 32 / 255.0f, 0.6f};
    const auto frameWith = [&](float alpha, bool changesOnly) {
        list.Clear();
        list.AddSprite(Sprite("halves", {0, 0, 0}, {10, 5}));
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        CanvasMesh image;
        image.texture = TextureRef::Image(rasters.Intern("box"));
        list.AddQuad(canvas, image, {0, 0, 40, 40}, {0, 0, 1, 1}, Color{});
        if (alpha > 0) list.AddQuad(canvas, {}, {-20, -20, 360, 220}, {0, 0, 1, 1}, veil.WithAlpha(alpha));
        changesOnly ? drawer.DrawChanges(list, &camera) : drawer.Draw(list, &camera);
        PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        return frame;
    };
    const PixelImage clear = frameWith(0, true);
    for (const bool changesOnly : {true, false}) {
        for (const float alpha : {0.3f, 0.6f}) {
            const PixelImage frame = frameWith(alpha, changesOnly);
            for (const auto& [x, y] : {std::pair{20, 160}, {100, 90}, {250, 90}}) {
                const Color under = clear.At(x, y);
                const Color expected{under.r * (1 - alpha) + veil.r * alpha, under.g * (1 - alpha) + veil.g * alpha,
                                     under.b * (1 - alpha) + veil.b * alpha, 1};
                EXPECT_TRUE(Near(frame.At(x, y), expected)) << x << "," << y << " at " << alpha;
            }
        }
    }
}

// A gradient fades with the group it is drawn in: a sky of one gradient over the whole window, half faded, lets the
// world under it show through, and is not taken for a picture that covers the world.
TEST_F(FrameDrawerTest, AGradientFadesWithTheAlphaItsVerticesCarry) {
    camera.position = {0, 0, -10};
    Material sky("sky");
    sky.SetColor(material_param::kGradientTop, kRed);
    sky.SetColor(material_param::kGradientBottom, kRed);
    CanvasMesh mesh;
    mesh.material = &sky;
    for (const float alpha : {1.0f, 0.5f}) {
        list.Clear();
        list.AddSprite(Sprite("box", {0, 0, 0}, {1, 1}));
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(canvas, mesh, {0, 0, 320, 180}, {0, 0, 1, 1}, Color{1, 1, 1, alpha});
        const PixelImage frame = Frame();
        EXPECT_EQ(drawer.stats().covered > 0, alpha == 1) << "at " << alpha;
        EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), alpha == 1 ? kRed : Color{0.5f, 0.5f, 0, 1}, 0.04f)) << "at " << alpha;
    }
}

// Pictures whose every pixel is solid are drawn without blending, which must not change what is seen: a solid one at
// full strength hides the blue under it, one faded lets half of it through, and one with clear corners shows the blue
// there, in a frame drawn whole and in one drawn where it changed.
TEST_F(FrameDrawerTest, SolidPicturesHideWhatIsUnderThemOnlyWhereAndAsMuchAsTheyAreSolid) {
    struct Case {
        const char* name;
        const char* image;
        float alpha;
        Vec2 at;  // in the canvas, from its top-left
        Color seen;
    };
    const Case cases[] = {
        {"solid", "box", 1, {60, 60}, kGreen},
        {"solid, faded", "box", 0.5f, {60, 60}, {0, 0.5f, 0.5f, 1}},
        {"a clear corner", "dot", 1, {22, 22}, kBlue},
        {"within the round", "dot", 1, {60, 60}, {1, 1, 1, 1}},
    };
    for (const bool changesOnly : {false, true}) {
        for (const Case& c : cases) {
            PixelImage frame;
            for (const float alpha : {0.0f, c.alpha}) {  // a frame without it first, so the second draws it anew
                list.Clear();
                const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
                list.AddQuad(canvas, {}, {0, 0, 320, 180}, {0, 0, 1, 1}, kBlue);
                CanvasMesh picture;
                picture.texture = TextureRef::Image(rasters.Intern(c.image));
                if (alpha > 0) list.AddQuad(canvas, picture, {20, 20, 80, 80}, {0, 0, 1, 1}, Color{}.WithAlpha(alpha));
                changesOnly ? drawer.DrawChanges(list, nullptr) : drawer.Draw(list, nullptr);
                frame = renderer.ReadPixels();
                renderer.Present();
            }
            const Color seen = frame.At(int(c.at.x), frame.height - 1 - int(c.at.y));
            EXPECT_TRUE(Near(seen, c.seen)) << c.name << (changesOnly ? ", in part" : ", whole") << ": " << seen.r
                                            << "," << seen.g << "," << seen.b;
        }
    }
}

// A plain colour at full strength paints over what lies under it without blending, which costs a software OpenGL
// several times as much; a faded one blends, and so does the colour drawn in the same call under it.
TEST_F(FrameDrawerTest, APlainColourAtFullStrengthIsNotBlended) {
    for (const float alpha : {1.0f, 0.5f}) {
        list.Clear();
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(canvas, {}, {0, 0, 100, 100}, {0, 0, 1, 1}, kBlue);
        list.AddQuad(canvas, {}, {20, 20, 50, 50}, {0, 0, 1, 1}, kGreen.WithAlpha(alpha));
        drawer.Draw(list, nullptr);
        const PixelImage frame = renderer.ReadPixels();
        EXPECT_EQ(drawer.stats().blendedPixels, alpha == 1 ? 0.0 : 100.0 * 100 + 50.0 * 50) << "at " << alpha;
        const Color seen = frame.At(40, frame.height - 40);
        EXPECT_TRUE(Near(seen, alpha == 1 ? kGreen : Color{0, 0.5f, 0.5f, 1})) << "at " << alpha;
    }
}

// A picture that fills its box stays solid up to its last pixel on every side, also at a raster size whose sides are
// not both whole pixels at one scale (192 × 20 at 1/√2 is 135.8 × 14.1), so that copies laid side by side meet with
// no seam.
TEST_F(FrameDrawerTest, APictureThatFillsItsBoxIsSolidToItsEdges) {
    DrawList ui;
    const int canvas = ui.BeginCanvas({.sort = {}, .scale = 1});
    CanvasMesh strip;
    strip.texture = TextureRef::Image(rasters.Intern("strip"));
    strip.imageSize = {135, 14};
    ui.AddQuad(canvas, strip, {10, 10, 135, 14}, {0, 0, 1, 1}, Color{});
    drawer.Draw(ui, nullptr);
    const PixelImage frame = renderer.ReadPixels();
    const int top = frame.height - 24, bottom = frame.height - 11;
    for (const int y : {top, top + 7, bottom}) {
        for (const int x : {10, 80, 144}) {
            EXPECT_TRUE(Near(frame.At(x, y), kGreen)) << x << "," << y;
        }
    }
    EXPECT_TRUE(Near(frame.At(145, top + 7), kBlack));
    EXPECT_TRUE(Near(frame.At(80, bottom + 1), kBlack));
}

TEST_F(FrameDrawerTest, CullsWhatTheCameraCannotSee) {
    camera.position = {0, 0, -10};
    list.AddSprite(Sprite("box", {0, 0, 0}, {1, 1}));
    list.AddSprite(Sprite("box", {100, 0, 0}, {1, 1}));
    list.AddSprite(Sprite("box", {0, 0, -20}, {1, 1}));  // behind the camera
    Frame();
    EXPECT_EQ(drawer.stats().items, 1);
    EXPECT_EQ(drawer.stats().culled, 2);
}

// A sprite entering from the right: nothing is made for it while it is far off, its raster is made just before it
// comes into view, so that the first frame that shows it has it. A sprite laid just beside the view that keeps its
// place there (a sky's copy for wider windows, whose place in the world the camera's moves round a little) will not
// come in, and asks for nothing.
TEST_F(FrameDrawerTest, WorldArtAsksForItsRasterJustBeforeItScrollsIntoView) {
    const Vec2 view{320, 180};
    const float depth = -camera.position.z;
    const float edge = camera.Unproject({view.x, view.y / 2}, depth, view).x;
    const float pixel = 1 / camera.PixelsPerUnit(depth, view);
    struct Step {
        float pixelsBeyondEdge;
        int rastersMade, drawn;
    };
    for (const Step step : {Step{200, 0, 0}, Step{10, 1, 0}, Step{-8, 1, 1}}) {
        list.Clear();
        list.AddSprite(Sprite("box", {edge + step.pixelsBeyondEdge * pixel + 0.5f, 0, 0}, {1, 1}));
        const PixelImage frame = Frame();
        EXPECT_EQ(rasters.rastersMade(), step.rastersMade) << step.pixelsBeyondEdge;
        EXPECT_EQ(drawer.stats().items, step.drawn) << step.pixelsBeyondEdge;
        if (step.drawn) {
            EXPECT_TRUE(Near(frame.At(int(view.x) - 2, int(view.y) / 2), kGreen));
        }
    }
    RasterCache stillRasters{renderer, pool, BRAKKON_FIXTURES};
    FrameDrawer stillDrawer{renderer, stillRasters};
    DrawList still;
    for (int frame = 0; frame < 4; ++frame) {
        const float rounding = frame % 2 ? 0.01f * pixel : 0.0f;
        SpriteDraw beside = Sprite("box", {edge + 10 * pixel + 0.5f + rounding, rounding, 0}, {1, 1});
        beside.texture = TextureRef::Image(stillRasters.Intern("box"));
        still.Clear();
        still.AddSprite(beside);
        stillDrawer.Draw(still, &camera);
    }
    EXPECT_EQ(stillRasters.rastersMade(), 0);
}

// A landscape's layer, too large for a shared page, is made once for the nearest that the race camera may come to
// it: as the camera zooms in within its approach, each step draws the layer from that raster, not from a new one.
TEST_F(FrameDrawerTest, ALayerLargerThanAPageIsRasterisedOnceAsTheCameraZoomsInWithinItsApproach) {
    RasterCache zoomRasters{renderer, pool, BRAKKON_FIXTURES, {.pageSize = 64}};
    FrameDrawer zoomDrawer{renderer, zoomRasters};
    SpriteDraw layer = Sprite("halves", {0, 0, 0}, {8, 4});  // 125 pixels wide from 10 units away, 250 from 5
    layer.texture = TextureRef::Image(zoomRasters.Intern("halves"));
    list.AddSprite(layer);
    constexpr float kNearest = -5;
    for (int step = 0; step <= 10; ++step) {
        camera.position.z = -10 + 0.5f * float(step);
        camera.approach = kNearest - camera.position.z;
        zoomDrawer.Draw(list, &camera);
        renderer.Present();
        zoomRasters.Update();
        ASSERT_EQ(zoomDrawer.stats().items, 1) << step;
    }
    EXPECT_EQ(zoomRasters.rastersMade(), 1);
}

// Art whose rasters are made on workers is in the first picture that shows it: the frame waits for what it shows for
// the first time and draws again, where without the wait the sprite would be missing until a later frame.
TEST(FrameDrawerWithWorkers, TheFirstPictureThatShowsArtHoldsIt) {
    Renderer renderer{320, 180};
    ThreadPool workers{2};
    RasterCache rasters{renderer, workers, BRAKKON_FIXTURES};
    FrameDrawer drawer{renderer, rasters};
    Camera camera;
    camera.position = {0, 0, -10};
    DrawList list;
    SpriteDraw sprite;
    sprite.texture = TextureRef::Image(rasters.Intern("halves"));
    sprite.rect = {-2, -1, 4, 2};
    list.AddSprite(sprite);
    drawer.Draw(list, &camera);
    const PixelImage frame = renderer.ReadPixels();
    EXPECT_EQ(drawer.stats().items, 1);
    const auto left = camera.Project({-1, 0, 0}, {320, 180});
    EXPECT_TRUE(Near(frame.At(int(left->x), int(left->y)), kRed));
}

// Art laid edge to edge with the screen, there for wider windows, asks for no raster; once it reaches into the view
// it is made and drawn.
// Solid pictures that cover the view between them (the tiles of a backdrop laid side by side) hide the world and the
// canvases under them, which are then not drawn; one that lets anything through, or a gap between them, leaves the
// world drawn, and hides only the panel that lies under the solid tile.
TEST_F(FrameDrawerTest, WhatSolidPicturesCoverWholeIsNotDrawn) {
    camera.position = {0, 0, -10};
    CanvasMesh plain, box, dot;
    box.texture = TextureRef::Image(rasters.Intern("box"));
    dot.texture = TextureRef::Image(rasters.Intern("dot"));
    struct Case {
        const char* name;
        const CanvasMesh* rightTile;
        Color rightColor;
        float rightStart;
        int covered;
    };
    for (const Case& c :
         {Case{"solid tiles", &box, Color{}, 160, 2}, Case{"a see-through colour", &box, Color{1, 1, 1, 0.5f}, 160, 1},
          Case{"a picture with clear pixels", &dot, Color{}, 160, 1},
          Case{"a gap between the tiles", &box, Color{}, 172, 1}}) {
        DrawList frameList;
        frameList.AddSprite(Sprite("box", {0, 0, 0}, {1, 1}));
        const int under = frameList.BeginCanvas({.sort = {}, .scale = 1});
        frameList.AddQuad(under, plain, {100, 50, 40, 40}, {0, 0, 1, 1}, kRed);
        const int backdrop = frameList.BeginCanvas({.sort = {.layer = 0, .order = 1}, .scale = 1});
        frameList.AddQuad(backdrop, box, {0, 0, 170, 180}, {0, 0, 1, 1}, Color{});
        frameList.AddQuad(backdrop, *c.rightTile, {c.rightStart, 0, 320 - c.rightStart, 180}, {0, 0, 1, 1},
                          c.rightColor);
        frameList.AddQuad(backdrop, plain, {10, 10, 20, 20}, {0, 0, 1, 1}, kBlue);
        drawer.Draw(frameList, &camera);
        const PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        EXPECT_EQ(drawer.stats().covered, c.covered) << c.name;
        EXPECT_EQ(drawer.stats().items, 5 - c.covered) << c.name;
        EXPECT_TRUE(Near(frame.At(120, 110), kGreen)) << c.name << ": the backdrop is seen where the panel lies";
        EXPECT_TRUE(Near(frame.At(20, 160), kBlue)) << c.name << ": so is what lies on it";
    }
}

// A landscape's sky lies under its ground: the rows of the sky that the ground's solid rows hide are not drawn, and no
// row between the two is left bare. Ground that lets anything through, or is clipped, hides nothing.
TEST_F(FrameDrawerTest, WhatSolidRowsHideIsCutOffThePicturesUnderThem) {
    CanvasMesh sky, ground;
    ground.texture = TextureRef::Image(rasters.Intern("ground"));
    ground.imageSize = {320, 120};
    struct Case {
        const char* name;
        Color groundColor;
        std::optional<Rect> groundClip;
        double painted;
    };
    // The ground's solid half begins 120 rows down the view; the sky is drawn a row into it, so that the two meet.
    const double cutSky = 320.0 * 121;
    for (const Case& c : {Case{"solid ground", Color{}, std::nullopt, cutSky + 320 * 120},
                          Case{"see-through ground", Color{1, 1, 1, 0.5f}, std::nullopt, 320 * 180 + 320 * 120},
                          Case{"clipped ground", Color{}, Rect{0, 0, 320, 120}, 320 * 180 + 320 * 120}}) {
        ground.clip = c.groundClip;
        DrawList ui;
        const int back = ui.BeginCanvas({.sort = {}, .scale = 1});
        ui.AddQuad(back, sky, {0, 0, 320, 180}, {0, 0, 1, 1}, kRed);
        const int front = ui.BeginCanvas({.sort = {.layer = 0, .order = 1}, .scale = 1});
        ui.AddQuad(front, ground, {0, 0, 320, 120}, {0, 0, 1, 1}, c.groundColor);
        drawer.Draw(ui, nullptr);
        const PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        EXPECT_NEAR(drawer.stats().paintedPixels, c.painted, 320) << c.name;
        EXPECT_EQ(drawer.stats().items, 2) << c.name;
        for (int y = 0; y < 180; ++y) {
            const Color seen = frame.At(160, y);
            EXPECT_FALSE(Near(seen, kBlack)) << c.name << ": row " << y << " is bare";
        }
        EXPECT_TRUE(Near(frame.At(160, 90), kRed)) << c.name << ": the sky shows through the ground's clear half";
        if (c.groundColor.a == 1) {
            EXPECT_TRUE(Near(frame.At(160, 170), kGreen)) << c.name;
        }
    }
}

TEST_F(FrameDrawerTest, CanvasArtBesideTheViewAsksForNoRaster) {
    CanvasMesh art;
    art.texture = TextureRef::Image(rasters.Intern("box"));
    const auto drawAt = [&](Rect rect) {
        DrawList ui;
        const int canvas = ui.BeginCanvas({.sort = {}, .scale = 1});
        ui.AddQuad(canvas, art, rect, {0, 0, 1, 1}, Color{});
        drawer.Draw(ui, nullptr);
        return renderer.ReadPixels();
    };
    for (Rect beside : {Rect{-320, 0, 320, 180}, Rect{320, 0, 320, 180}, Rect{0, 180, 320, 180},
                        Rect{0, -180, 320, 180}, Rect{-399.7f, 0, 400, 180}}) {
        drawAt(beside);
        EXPECT_EQ(rasters.rastersMade(), 0) << beside.x << "," << beside.y;
        EXPECT_EQ(drawer.stats().culled, 1) << beside.x << "," << beside.y;
    }
    const PixelImage frame = drawAt({-300, 0, 320, 180});
    EXPECT_EQ(rasters.rastersMade(), 1);
    EXPECT_TRUE(Near(frame.At(10, 90), kGreen));
    EXPECT_TRUE(Near(frame.At(30, 90), kBlack));
}

// A shared page grows as pictures fill it: what was on it keeps its pixels, in the frame in which the page grows
// (drawn partly before it did) and after it.
TEST_F(FrameDrawerTest, PicturesKeepTheirPixelsWhenTheirPageGrows) {
    RasterCache shortPages{renderer, pool, BRAKKON_FIXTURES, {.pageSize = 256, .startHeight = 32}};
    FrameDrawer pageDrawer{renderer, shortPages};
    CanvasMesh halves, box;
    halves.texture = TextureRef::Image(shortPages.Intern("halves"));
    halves.imageSize = {40, 20};
    box.texture = TextureRef::Image(shortPages.Intern("box"));
    box.imageSize = {64, 64};
    DrawList ui;
    const int canvas = ui.BeginCanvas({.sort = {}, .scale = 1});
    ui.AddQuad(canvas, halves, {0, 0, 40, 20}, {0, 0, 1, 1}, Color{});
    pageDrawer.Draw(ui, nullptr);
    ASSERT_EQ(shortPages.memoryBytes(), std::size_t(256 * 32 * 4));
    ui.AddQuad(canvas, box, {60, 0, 64, 64}, {0, 0, 1, 1}, Color{});
    // The moved page still takes vertex colours.
    ui.AddQuad(canvas, halves, {140, 0, 40, 20}, {0, 0, 1, 1}, Color{1, 1, 1, 0.5f});
    for (int frame = 0; frame < 2; ++frame) {
        shortPages.Update();
        pageDrawer.Draw(ui, nullptr);
        const PixelImage shown = renderer.ReadPixels();
        renderer.Present();
        EXPECT_EQ(shortPages.memoryBytes(), std::size_t(256 * 96 * 4));
        EXPECT_EQ(shortPages.livePages(), 1);
        EXPECT_TRUE(Near(shown.At(10, 170), kRed)) << frame;
        EXPECT_TRUE(Near(shown.At(30, 170), kBlue)) << frame;
        EXPECT_TRUE(Near(shown.At(90, 150), kGreen)) << frame;
        EXPECT_TRUE(Near(shown.At(50, 170), kBlack)) << frame;
        EXPECT_TRUE(Near(shown.At(150, 170), Color{0.5f, 0, 0, 1})) << frame;
    }
}

// Farthest first within a layer and order; layers and orders before depth; a sorting group sorts as one at its own
// key, so nothing outside it comes between its parts.
TEST(WorldSort, OrdersByLayerOrderDepthAndGroup) {
    Camera camera;
    camera.position = {0, 0, -10};
    DrawList list;
    auto add = [&](SortKey sort, float z, int group = -1) {
        SpriteDraw sprite;
        sprite.transform = glm::translate(glm::mat4(1), Vec3{0, 0, z});
        sprite.sort = sort;
        sprite.group = group;
        list.AddSprite(sprite);
    };
    const int car = list.AddSortingGroup({0, 5}, {0, 0, 0});
    add({0, 0}, 0);        // 0
    add({0, 0}, 5);        // 1: farther, drawn first among equals
    add({1, 0}, 9);        // 2: a later layer, despite its depth
    add({0, 3}, 0);        // 3
    add({0, 9}, 0, car);   // 4: in the car, its body
    add({0, -9}, 0, car);  // 5: in the car, behind the body
    add({0, 6}, 0);        // 6: above the whole car
    add({0, 0}, 0);        // 7: same key and depth as 0, added later
    EXPECT_EQ(FrameDrawer::SortWorld(list, camera), (std::vector<int>{1, 0, 7, 3, 5, 4, 6, 2}));
}

TEST(CanvasScale, MatchesWidthOrHeight) {
    struct Case {
        Vec2 window;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0, 1}, {{1280, 720}, 1, 2.0f / 3}, {{1440, 1080}, 0, 0.75f},      {{1440, 1080}, 1, 1},
        {{2520, 1080}, 1, 1}, {{2520, 1080}, 0, 1.3125f}, {{960, 1080}, 0.5f, 0.70711f},
    };
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.match = c.match;
        EXPECT_NEAR(scaler.Scale(c.window), c.scale, 1e-4f) << c.window.x << "x" << c.window.y << " " << c.match;
    }
}

TEST_F(FrameDrawerTest, CanvasFollowsTheWindowAsItIsResized) {
    // A bar along the right edge of the reference canvas, whatever the window's shape.
    // The bar is art from the atlas, which lives on across the picture's changes of size.
    CanvasMesh art;
    art.texture = TextureRef::Image(rasters.Intern("box"));
    for (Vec2 size : {Vec2{320, 180}, Vec2{240, 180}, Vec2{420, 180}}) {
        renderer.ResizeOffscreen(int(size.x), int(size.y));
        EXPECT_EQ(renderer.width(), int(size.x));
        CanvasScaler scaler;
        scaler.match = size.x / size.y < 1.7f ? 0 : 1;
        const float scale = scaler.Scale(size);
        const Vec2 canvasSize = scaler.CanvasSize(size);
        DrawList ui;
        const int canvas = ui.BeginCanvas({.sort = {}, .scale = scale});
        ui.AddQuad(canvas, art, {canvasSize.x - 100, 0, 100, canvasSize.y}, {0, 0, 1, 1}, Color{});
        drawer.Draw(ui, nullptr);
        const PixelImage frame = renderer.ReadPixels();
        const int barPixels = int(100 * scale);
        EXPECT_TRUE(Near(frame.At(frame.width - 1, frame.height / 2), kGreen)) << size.x;
        EXPECT_TRUE(Near(frame.At(frame.width - barPixels + 1, frame.height / 4), kGreen)) << size.x;
        EXPECT_TRUE(Near(frame.At(frame.width - barPixels - 2, frame.height / 2), kBlack)) << size.x;
    }
}

// A window taller than 4:3 or wider than 21:9 shows the whole frame in its middle between black bars, blurred or not,
// and the frame's art reaches its edges there and no further.
TEST_F(FrameDrawerTest, AWindowBeyondTheAspectLimitsShowsTheFrameBetweenBlackBars) {
    renderer.SetAspectLimits(4.0f / 3, 21.0f / 9);
    camera.background = kBlue;
    CanvasMesh edge;
    edge.texture = TextureRef::Image(rasters.Intern("box"));
    struct Case {
        int width, height;
        int x, y, w, h;  // where the frame shows
    };
    for (const Case& shape :
         {Case{160, 240, 0, 60, 160, 120}, Case{420, 100, 93, 0, 233, 100}, Case{320, 180, 0, 0, 320, 180}}) {
        for (bool blur : {false, true}) {
            const std::string seen =
                std::to_string(shape.width) + "x" + std::to_string(shape.height) + (blur ? " blurred" : "");
            renderer.ResizeOffscreen(shape.width, shape.height);
            drawer.SetBlur(blur);
            ASSERT_EQ(renderer.width(), shape.w) << seen;
            ASSERT_EQ(renderer.height(), shape.h) << seen;
            EXPECT_EQ(renderer.frameOrigin(), (Vec2{float(shape.x), float(shape.y)})) << seen;
            DrawList ui;
            const int canvas = ui.BeginCanvas({.sort = {}, .scale = 1});
            ui.AddQuad(canvas, edge, {float(shape.w - 4), 0, 4, float(shape.h)}, {0, 0, 1, 1}, Color{});
            drawer.Draw(ui, &camera);
            const PixelImage frame = renderer.ReadPixels();
            renderer.Present();
            ASSERT_EQ(frame.width, shape.width) << seen;
            ASSERT_EQ(frame.height, shape.height) << seen;
            const int right = shape.x + shape.w - 1, middle = shape.y + shape.h / 2;
            EXPECT_TRUE(Near(frame.At(shape.x + 10, middle), kBlue)) << seen;
            // Blurred, the thin edge runs into the blue beside it, but still reaches the frame's last column.
            EXPECT_TRUE(blur ? !Near(frame.At(right, middle), kBlue) : Near(frame.At(right, middle), kGreen)) << seen;
            if (shape.y > 0) {
                EXPECT_TRUE(Near(frame.At(shape.width / 2, shape.y / 2), kBlack)) << seen;
            }
            if (shape.x > 0) {
                EXPECT_TRUE(Near(frame.At(right + 2, middle), kBlack)) << seen;
                EXPECT_TRUE(Near(frame.At(shape.x / 2, middle), kBlack)) << seen;
            }
        }
    }
}

// A late canvas that covers the whole view (a fade to black over everything) is all that is drawn.
TEST_F(FrameDrawerTest, ALateCanvasCoveringTheViewIsAllThatIsDrawn) {
    DrawList ui;
    const int root = ui.BeginCanvas({.sort = {}, .scale = 1});
    const int late = ui.BeginCanvas({.stage = CanvasStage::LateUi, .sort = {}, .scale = 1});
    ui.AddQuad(root, {}, {0, 0, 30, 10}, {0, 0, 1, 1}, kRed);
    ui.AddQuad(late, {}, {0, 0, 30, 10}, {0, 0, 1, 1}, kGreen);
    ui.AddQuad(late, {}, {0, 0, 320, 180}, {0, 0, 1, 1}, kBlue);
    drawer.Draw(ui, nullptr);
    EXPECT_EQ(drawer.stats().covered, 2);
    EXPECT_TRUE(Near(renderer.ReadPixels().At(5, 175), kBlue));
}

TEST_F(FrameDrawerTest, CanvasesDrawInStageLayerAndTreeOrder) {
    DrawList ui;
    const int late = ui.BeginCanvas({.stage = CanvasStage::LateUi, .sort = {}, .scale = 1});
    const int top = ui.BeginCanvas({.sort = {0, 1}, .scale = 1});
    const int root = ui.BeginCanvas({.sort = {}, .scale = 1});
    const CanvasMesh plain;
    ui.AddQuad(late, plain, {0, 0, 10, 10}, {0, 0, 1, 1}, kBlue);   // over everything
    ui.AddQuad(top, plain, {10, 0, 10, 10}, {0, 0, 1, 1}, kGreen);  // over the root canvas
    ui.AddQuad(root, plain, {0, 0, 30, 10}, {0, 0, 1, 1}, kRed);
    ui.AddQuad(root, plain, {20, 0, 10, 10}, {0, 0, 1, 1}, kGreen);  // later in the tree: over the red
    CanvasMesh clipped;
    clipped.clip = Rect{40, 0, 5, 10};
    ui.AddQuad(root, clipped, {40, 0, 10, 10}, {0, 0, 1, 1}, kRed);
    drawer.Draw(ui, nullptr);
    const PixelImage frame = renderer.ReadPixels();
    const int y = frame.height - 5;
    EXPECT_TRUE(Near(frame.At(5, y), kBlue));
    EXPECT_TRUE(Near(frame.At(15, y), kGreen));
    EXPECT_TRUE(Near(frame.At(25, y), kGreen));
    EXPECT_TRUE(Near(frame.At(42, y), kRed));
    EXPECT_TRUE(Near(frame.At(47, y), kBlack));
}

TEST_F(FrameDrawerTest, BlurSoftensWhatLiesUnderTheLateCanvas) {
    DrawList ui;
    const int back = ui.BeginCanvas({.sort = {}, .scale = 1});
    ui.AddQuad(back, {}, {0, 0, 160, 180}, {0, 0, 1, 1}, {1, 1, 1, 1});
    const int late = ui.BeginCanvas({.stage = CanvasStage::LateUi, .sort = {}, .scale = 1});
    ui.AddQuad(late, {}, {200, 0, 10, 180}, {0, 0, 1, 1}, {1, 1, 1, 1});

    drawer.Draw(ui, nullptr);
    const PixelImage sharp = renderer.ReadPixels();
    drawer.SetBlur(true);
    drawer.Draw(ui, nullptr);
    const PixelImage blurred = renderer.ReadPixels();

    EXPECT_TRUE(Near(sharp.At(162, 90), kBlack));
    const Color edge = blurred.At(162, 90);
    EXPECT_GT(edge.r, 0.05f);  // white has spread across the edge
    EXPECT_LT(edge.r, 0.9f);
    EXPECT_TRUE(Near(blurred.At(80, 90), {1, 1, 1, 1}));  // far from the edge nothing changes
    EXPECT_TRUE(Near(blurred.At(199, 90), kBlack));       // the late canvas is drawn sharp
    EXPECT_TRUE(Near(blurred.At(200, 90), {1, 1, 1, 1}));
    EXPECT_GT(drawer.stats().drawCalls, 3);
    // Its targets are of the blurred size, a quarter of the view's, and twice that for the scene drawn into it: none
    // is the size of the window, and once the backdrop is made only the blurred picture stays.
    EXPECT_EQ(drawer.blurBytes(), std::size_t(80 * 45) * 4);
}

// Under a popup, the blurred picture of what lies beneath it is made once and kept while that stands: a popup whose own
// pictures stand is not drawn again however the screen under it bobs and pulses, and one that changes is drawn again
// where it changes, over the kept backdrop. The backdrop is made anew when what lies beneath changes so that it shows
// through the blur: a picture moved farther than the blur spreads, faded, come or gone, or the window resized; each
// such picture is the one that a drawer blurring afresh makes of the same list.
TEST_F(FrameDrawerTest, ABlurredBackdropIsKeptWhileWhatShowsUnderItStands) {
    struct Beneath {
        float shownX = 40, shownSize = 60, shownAlpha = 1;
        float hiddenX = 200;
        bool another = false;  // a picture that comes under the popup
    };
    const auto scene = [&](Beneath beneath, float popupX) {
        list.Clear();
        const int back = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(back, {}, {0, 0, 320, 180}, {0, 0, 1, 1}, kBlue);
        list.AddQuad(back, {}, {beneath.shownX, 20, beneath.shownSize, beneath.shownSize}, {0, 0, 1, 1},
                     kRed.WithAlpha(beneath.shownAlpha));
        list.AddQuad(back, {}, {beneath.hiddenX, 60, 20, 20}, {0, 0, 1, 1}, kRed);
        if (beneath.another) list.AddQuad(back, {}, {10, 120, 40, 40}, {0, 0, 1, 1}, kGreen);
        const int late = list.BeginCanvas({.stage = CanvasStage::LateUi, .sort = {}, .scale = 1});
        list.AddQuad(late, {}, {150, 10, 160, 160}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
        list.AddQuad(late, {}, {popupX, 100, 20, 20}, {0, 0, 1, 1}, kGreen);
    };
    const auto freshlyBlurred = [&] {
        FrameDrawer fresh(renderer, rasters);
        fresh.SetBlur(true);
        fresh.Draw(list, nullptr);
        return renderer.ReadPixels();
    };
    const auto drawChanges = [&] {
        drawer.DrawChanges(list, nullptr);
        PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        return frame;
    };
    const double view = 320.0 * 180.0;
    drawer.SetBlur(true);

    scene({}, 200);
    const PixelImage opened = drawChanges();
    EXPECT_EQ(drawer.stats().redrawnPixels, view);
    EXPECT_GT(drawer.stats().drawCalls, 14);  // the backdrop's two passes of seven

    // The screen beneath goes on with its idle motions: a bob, a pulse, a glow, and what moves behind the panel.
    for (int frame = 1; frame <= 30; ++frame) {
        const float wave = std::sin(float(frame) * 0.7f);
        const PixelImage still = drawChanges();
        EXPECT_EQ(drawer.stats().redrawnPixels, 0) << frame;
        EXPECT_EQ(drawer.stats().drawCalls, 0) << frame;
        EXPECT_EQ(still.rgba, opened.rgba) << frame;
        scene({.shownX = 40 + 8 * wave,
               .shownSize = 60 + 6 * wave,
               .shownAlpha = 0.9f + 0.1f * wave,
               .hiddenX = 200 + 20 * wave},
              200);
    }

    scene({}, 230);
    const PixelImage popupMoved = drawChanges();
    EXPECT_GT(drawer.stats().redrawnPixels, 0);
    EXPECT_LT(drawer.stats().redrawnPixels, view / 20);
    EXPECT_LE(drawer.stats().drawCalls, 2);  // the kept backdrop and the popup
    EXPECT_EQ(popupMoved.rgba, freshlyBlurred().rgba);

    const std::pair<const char*, Beneath> shownChanges[] = {
        {"moved", {.shownX = 80}},
        {"grown", {.shownSize = 100}},
        {"faded", {.shownAlpha = 0.5f}},
        {"another picture", {.another = true}},
    };
    for (const auto& [change, beneath] : shownChanges) {
        scene({}, 230);
        drawChanges();
        scene(beneath, 230);
        const PixelImage changed = drawChanges();
        EXPECT_EQ(drawer.stats().redrawnPixels, view) << change;
        EXPECT_GT(drawer.stats().drawCalls, 14) << change;
        EXPECT_EQ(changed.rgba, freshlyBlurred().rgba) << change;
    }

    renderer.ResizeOffscreen(240, 180);
    const PixelImage resized = drawChanges();
    EXPECT_GT(drawer.stats().drawCalls, 14);
    EXPECT_EQ(resized.rgba, freshlyBlurred().rgba);

    // Once the blur is off its backdrop is gone: the next popup blurs what lies under it then.
    drawer.SetBlur(false);
    drawChanges();
    drawer.SetBlur(true);
    drawChanges();
    EXPECT_GT(drawer.stats().drawCalls, 14);
}

// A still picture with one thing moving on it is drawn again only around that thing, old place and new, and comes out
// as a whole drawing of the same list would; two things moving far apart are drawn again each on its own, not with
// all that lies between them; what cannot be compared piece by piece is drawn whole.
TEST_F(FrameDrawerTest, OnlyWhatChangedIsDrawnAgain) {
    camera.position = {0, 0, -10};
    const auto scene = [&](float movingX, bool withThird, float farX = -4) {
        list.Clear();
        list.AddSprite(Sprite("halves", {0, 0, 0}, {10, 5}));
        list.AddSprite(Sprite("box", {-3, 0, 0}, {1, 1}));
        list.AddSprite(Sprite("box", {movingX, 1, 0}, {0.5f, 0.5f}));
        list.AddSprite(Sprite("box", {farX, -2, 0}, {0.5f, 0.5f}));
        if (withThird) list.AddSprite(Sprite("box", {3, -1, 0}, {1, 1}));
    };
    const double view = 320.0 * 180.0;
    const auto drawChanges = [&] {
        drawer.DrawChanges(list, &camera);
        PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        return frame;
    };

    scene(1, true);
    drawChanges();
    EXPECT_EQ(drawer.stats().redrawnPixels, view);  // nothing to compare with yet

    scene(1.5f, true);
    const PixelImage changed = drawChanges();
    EXPECT_GT(drawer.stats().redrawnPixels, 0);
    EXPECT_LT(drawer.stats().redrawnPixels, view / 20);
    EXPECT_EQ(changed.rgba, Frame().rgba);

    drawChanges();
    EXPECT_EQ(drawer.stats().redrawnPixels, 0);  // the whole drawing just made holds the same picture

    // A rectangle round both would span a tenth of the view.
    scene(2, true, -4.5f);
    const PixelImage twoApart = drawChanges();
    EXPECT_GT(drawer.stats().redrawnPixels, 0);
    EXPECT_LT(drawer.stats().redrawnPixels, view / 40);
    EXPECT_EQ(twoApart.rgba, Frame().rgba);

    scene(2, false, -4.5f);
    EXPECT_EQ(drawChanges().rgba, Frame().rgba);
    scene(2, true, -4.5f);
    drawChanges();
    EXPECT_EQ(drawer.stats().redrawnPixels, view);  // a sprite came back: the pieces no longer pair up

    drawer.SetBlur(true);
    drawChanges();
    drawer.SetBlur(false);
    drawChanges();
    EXPECT_EQ(drawer.stats().redrawnPixels, view);  // a blurred frame's pieces are not the sharp one's
}

TEST_F(FrameDrawerTest, StripsAndWorldCanvasesSortWithSprites) {
    camera.position = {0, 0, -10};
    const StripPoint points[] = {{{-3, 0, 0}, 0.5f, kRed}, {{0, 0, 0}, 0.5f, kRed}, {{3, 1, 0}, 0.5f, kRed}};
    list.AddStrip({.texture = {}, .material = nullptr, .sort = {0, 1}}, points);
    list.AddSprite(Sprite("box", {0, 0, 0}, {1, 1}));  // under the strip: a lower order
    const int plate =
        list.BeginCanvas({.sort = {0, 2},
                          .worldSpace = true,
                          .transform = glm::scale(glm::translate(glm::mat4(1), Vec3{2, 2, 0}), Vec3{0.01f, 0.01f, 1})});
    list.AddQuad(plate, {}, {0, 0, 100, 50}, {0, 0, 1, 1}, kBlue);
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kRed));
    EXPECT_TRUE(Near(Seen(frame, {-0.4f, 0.4f, 0}), kGreen));
    EXPECT_TRUE(Near(Seen(frame, {-2, 0, 0}), kRed));
    EXPECT_TRUE(Near(Seen(frame, {2.5f, 2.25f, 0}), kBlue));
}

}  // namespace
}  // namespace engine
