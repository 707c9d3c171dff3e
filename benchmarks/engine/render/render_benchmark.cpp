// Frames a second for many atlas sprites through the engine's batcher, beside a bare SDL_RenderGeometry loop that
// draws the same quads in the same window, so that the ratio is the engine's overhead; and the time to rasterise a
// car. Run under a display (xvfb-run for the OpenGL renderer without a screen).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/thread_pool.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/render/window.h"

namespace engine {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kSpriteUnits = 1.03f;  // about 64 pixels at the camera's distance

// Where a sprite's centre lies in the world, and its turn about the z axis in radians.
struct Placed {
    Vec3 position;
    float angle;
};

// One window, renderer and atlas for a renderer kind, kept across the benchmarks that use it.
struct Stage {
    explicit Stage(RendererKind kind)
        : video(kind),
          window({.title = "bench", .width = kWidth, .height = kHeight, .resizable = false, .renderer = kind}),
          renderer(window),
          rasters(renderer, pool, BRAKKON_TEST_ART),
          drawer(renderer, rasters) {
        for (const char* name : {"box", "halves"}) {
            const ImageId id = rasters.Intern(name);
            // Rasterised ahead, so that the timed frames find the art ready. BareGeometry looks
            // the images up at this same size, so the two sizes must stay in step.
            rasters.Preload(id, {64, 64});
            images.push_back(id);
        }
        camera.position = {0, 0, -10};
        camera.background = {0.2f, 0.3f, 0.4f, 1};
    }

    // Members are built in this order, whatever the constructor lists: the window exists before
    // its renderer, and the pool, which has its own initialiser, before the raster cache that
    // takes it. They are destroyed in reverse.
    Video video;
    Window window;
    Renderer renderer;
    ThreadPool pool{0};
    RasterCache rasters;
    FrameDrawer drawer;
    Camera camera;
    std::vector<ImageId> images;
};

// Holds one stage at a time. A reference from an earlier call is dead once another kind has been
// asked for.
Stage& StageFor(RendererKind kind) {
    static std::unique_ptr<Stage> stage;
    if (!stage || stage->renderer.kind() != kind) {
        // Destroys the old window and renderer first; assigning alone would build the new stage
        // while the old one still lived.
        stage.reset();
        stage = std::make_unique<Stage>(kind);
    }
    return *stage;
}

std::vector<Placed> Scatter(int count, bool rotated) {
    // The fixed seed gives EngineSprites and BareGeometry the same sprites for the same count and
    // rotation. An unrotated scatter draws no angles, so its positions differ from a rotated one's
    // after the first sprite.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(-10, 10), y(-5.5f, 5.5f), angle(0, 6.283f);
    std::vector<Placed> placed;
    for (int i = 0; i < count; ++i) placed.push_back({{x(random), y(random), 0}, rotated ? angle(random) : 0});
    return placed;
}

void EngineSprites(benchmark::State& state, RendererKind kind, bool rotated) {
    Stage& stage = StageFor(kind);
    const auto placed = Scatter(int(state.range(0)), rotated);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SpriteDraw sprite;
            sprite.texture = TextureRef::Image(stage.images[i % stage.images.size()]);
            // The sprite is turned about its own centre and then moved, as the matrices apply from
            // right to left; this needs the rect below to be centred on the origin.
            sprite.transform =
                glm::rotate(glm::translate(glm::mat4(1), placed[i].position), placed[i].angle, Vec3{0, 0, 1});
            sprite.rect = {-kSpriteUnits / 2, -kSpriteUnits / 2, kSpriteUnits, kSpriteUnits};
            // Orders run 0, 1, 2, 0, so the sprites do not arrive sorted and the drawer has
            // ordering to deal with.
            sprite.sort.order = int(i % 3);
            list.AddSprite(sprite);
        }
        stage.drawer.Draw(list, &stage.camera);
        stage.renderer.Present();
    }
    SDL_RenderFlush(stage.renderer.impl().renderer);
    // An iteration is a frame, and kIsRate divides by the elapsed time: 500 iterations in 2
    // seconds show as 250.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stage.renderer.drawCallsLastFrame();
    state.SetLabel(ToString(stage.renderer.kind()));
}

// The same quads with the same atlas texture, straight into one SDL_RenderGeometry call a frame.
void BareGeometry(benchmark::State& state, RendererKind kind, bool rotated) {
    Stage& stage = StageFor(kind);
    const auto placed = Scatter(int(state.range(0)), rotated);
    SDL_Renderer* sdl = stage.renderer.impl().renderer;
    std::vector<RasterView> views;
    for (ImageId id : stage.images) views.push_back(*stage.rasters.Find(id, {64, 64}));
    // One texture serves all the quads, so this relies on both images lying on the same atlas
    // page.
    SDL_Texture* texture = sdl::PageTexture(stage.rasters, views.front().page);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const Vec2 view{float(kWidth), float(kHeight)};
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Rect& uv = views[i % views.size()].uv;
            const float c = std::cos(placed[i].angle), s = std::sin(placed[i].angle), h = kSpriteUnits / 2;
            // Clockwise from the top left with y pointing up. The texture coordinates below follow
            // the same order with v pointing down, so the upper corners take uv.y.
            const Vec2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
            const Vec2 uvs[4] = {
                {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
            const int base = int(vertices.size());
            for (int k = 0; k < 4; ++k) {
                // Rotates the corner by hand, then moves it. At a quarter turn c is 0 and s is 1,
                // so the corner (h, h) goes to (-h, h).
                const Vec3 world = placed[i].position +
                                   Vec3{corners[k].x * c - corners[k].y * s, corners[k].x * s + corners[k].y * c, 0};
                const Vec3 screen = *stage.camera.Project(world, view);
                vertices.push_back({{screen.x, screen.y}, {255, 255, 255, 255}, {uvs[k].x, uvs[k].y}});
            }
            // Two triangles share the diagonal from corner 0 to corner 2. For the second quad base
            // is 4, which gives 4, 5, 6 and 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
        // The stage camera's background in bytes: 0.2, 0.3 and 0.4 times 255 are 51, 76.5 (rounded
        // up to 77) and 102.
        SDL_SetRenderDrawColor(sdl, 51, 77, 102, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        SDL_RenderPresent(sdl);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = 1;
    state.SetLabel(ToString(stage.renderer.kind()));
}

void RasteriseCar(benchmark::State& state) {
    Renderer renderer(64, 64);
    ThreadPool pool(0);
    for (auto _ : state) {
        // A new cache each time, since one that already held the car would have nothing to
        // rasterise. Its construction and destruction are timed too.
        RasterCache rasters(renderer, pool, BRAKKON_BENCH_ART);
        const ImageId car = rasters.Intern("car");
        benchmark::DoNotOptimize(rasters.Preload(car, {256, 128}));
    }
}

// Each at 500 and 2,000 sprites, timed by the wall clock since the renderer draws on threads of its own.
#define SPRITE_BENCHMARK(function, name, kind, rotated) \
    BENCHMARK_CAPTURE(function, name, kind, rotated)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()
// Registers four benchmarks, each run at two sizes, with the engine's directly before its bare
// counterpart. The name is pasted in, so software gives software_plain and software_rotated.
#define SPRITE_BENCHMARKS(kind, name)                            \
    SPRITE_BENCHMARK(EngineSprites, name##_plain, kind, false);  \
    SPRITE_BENCHMARK(BareGeometry, name##_plain, kind, false);   \
    SPRITE_BENCHMARK(EngineSprites, name##_rotated, kind, true); \
    SPRITE_BENCHMARK(BareGeometry, name##_rotated, kind, true)

// Kept together by kind, so that StageFor can reuse its stage from one run to the next.
SPRITE_BENCHMARKS(RendererKind::Software, software);
SPRITE_BENCHMARKS(RendererKind::OpenGl, opengl);
BENCHMARK(RasteriseCar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
