#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/clock.h"
#include "engine/base/thread_pool.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "tests/engine/render/read_back_colors.h"

namespace engine {
namespace {

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::Near;

// A control that fills its rectangle with one colour.
class Panel final : public Script, public CanvasElement {
public:
    Panel(Rect rect, Color color) : rect_(rect), color_(color) {}
    void DrawOnCanvas(CanvasDrawContext& context) override {
        ++walks;
        context.AddQuad({}, rect_, {0, 0, 1, 1}, color_);
    }
    float canvasAlpha() const override { return alpha; }
    std::optional<Rect> canvasClip() const override { return clip; }

    float alpha = 1;
    std::optional<Rect> clip;
    int walks = 0;  // the frames that gathered it

private:
    Rect rect_;
    Color color_;
};

class SceneDrawingTest : public testing::Test {
protected:
    Renderer renderer{320, 180};
    ThreadPool pool{0};
    RasterCache rasters{renderer, pool, BRAKKON_FIXTURES};
    Graphics graphics{renderer, rasters};
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
    Node& scene = world.CreateScene("Race");
    CameraView* camera = nullptr;

    void SetUp() override {
        Node& node = world.CreateNode("Camera");
        node.SetPosition({0, 0, -10});
        camera = &node.AddScript<CameraView>(graphics);
    }

    SpriteRenderer& Sprite(Node& node, std::string_view image, Vec3 at, float pixelsPerUnit = 10) {
        node.SetPosition(at);
        auto& sprite = node.AddScript<SpriteRenderer>(graphics);
        sprite.SetImage(image);
        sprite.SetPixelsPerUnit(pixelsPerUnit);
        return sprite;
    }

    PixelImage Frame() {
        graphics.DrawFrame();
        PixelImage frame = renderer.ReadPixels();
        renderer.Present();
        return frame;
    }

    Color Seen(const PixelImage& frame, Vec3 world) {
        auto at = camera->camera().Project(world, graphics.viewSize());
        return frame.At(int(at->x), int(at->y));
    }
};

TEST_F(SceneDrawingTest, SpritesShowAtTheirNativeSizeWhereTheirNodesAre) {
    Node& node = world.CreateNode("Truck");
    auto& sprite = Sprite(node, "halves", {1, 0, 0});
    EXPECT_EQ(sprite.size(), (Vec2{4, 2}));  // 40 × 20 reference units at 10 to the unit
    PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kRed));
    EXPECT_TRUE(Near(Seen(frame, {2, 0, 0}), kBlue));
    EXPECT_TRUE(Near(Seen(frame, {3.5f, 0, 0}), kBlack));

    // Turned upside down by its node, the halves swap sides.
    node.SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3{0, 0, 1}));
    frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kBlue));

    sprite.SetEnabled(false);
    frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kBlack));
    EXPECT_EQ(graphics.drawList().items().size(), 0u);
}

// A flat ground: its size in its colour, over what lies behind it, with no picture made for it.
TEST_F(SceneDrawingTest, APlainSpriteShowsItsSizeInItsColourWithoutAPicture) {
    Sprite(world.CreateNode("Behind"), "halves", {1, 0, 1});
    const int madeBefore = graphics.rasters().rastersMade();
    auto& ground = world.CreateNode("Ground").AddScript<SpriteRenderer>(graphics);
    ground.SetPlain(true);
    ground.SetSize(Vec2{2, 2});
    ground.SetColor(kGreen);
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kGreen));
    EXPECT_TRUE(Near(Seen(frame, {1.5f, 0, 0}), kBlue)) << "beyond its size the sprite behind shows";
    EXPECT_EQ(graphics.rasters().rastersMade(), madeBefore + 1) << "only the sprite behind has a picture";

    ground.SetSize(std::nullopt);
    EXPECT_EQ(ground.size(), (Vec2{0, 0})) << "without a size a plain sprite shows nothing";
}

// Two cars, each a body and a wheel: the car in front covers all of the other, whatever their parts' own orders.
// A sprite of less detail (a sky's gradient and soft clouds) is rasterised at that share of its size on screen and
// drawn from that raster scaled up, whole: a sky the size of the window takes a quarter of its memory at half.
TEST_F(SceneDrawingTest, ASpriteOfLessDetailIsRasterisedSmallerAndDrawnWhole) {
    auto& sprite = Sprite(world.CreateNode("Sky"), "halves", {1, 0, 0});
    sprite.SetDetail(0.5f);
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kRed));
    EXPECT_TRUE(Near(Seen(frame, {2, 0, 0}), kBlue));
    const Vec2 view = graphics.viewSize();
    const Vec2 shown = *camera->camera().Project({3, 1, 0}, view) - *camera->camera().Project({-1, -1, 0}, view);
    const int made = rasters.rastersMade();
    ASSERT_TRUE(rasters.Find(sprite.image(), glm::abs(shown) * 0.5f));
    EXPECT_EQ(rasters.rastersMade(), made) << "the raster drawn is the one of half its size";
    ASSERT_TRUE(rasters.Find(sprite.image(), glm::abs(shown)));
    EXPECT_EQ(rasters.rastersMade(), made + 1);
}

TEST_F(SceneDrawingTest, ASortingGroupDrawsAWholeCarAsOne) {
    auto car = [&](std::string name, float x, int order, std::string_view body) {
        Node& root = world.CreateNode(name);
        root.SetPosition({x, 0, 0});
        root.AddScript<SortingGroup>(graphics).SetSortingOrder(order);
        Sprite(root.AddChild("Body"), body, {x, 0, 0}).SetOrderInLayer(0);
        Sprite(root.AddChild("Wheel"), "box", {x, -1, 0}, 40).SetOrderInLayer(100);
    };
    car("Front", 0, 1, "halves");
    car("Behind", 1.5f, 0, "box");
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {1, 0.5f, 0}), kBlue));       // the front body over the other car's high wheel
    EXPECT_TRUE(Near(Seen(frame, {-1, 0.5f, 0}), kRed));       // and over the other car's body
    EXPECT_TRUE(Near(Seen(frame, {2.5f, 0.5f, 0}), kGreen));   // the car behind where the front one is not
    EXPECT_TRUE(Near(Seen(frame, {0.5f, -0.5f, 0}), kGreen));  // the front car's own wheel over its body
}

TEST_F(SceneDrawingTest, TrailsGrowBehindAMovingNodeAndFade) {
    Node& rocket = world.CreateNode("Rocket");
    auto& trail = rocket.AddScript<TrailRenderer>(graphics);
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.05f);
    trail.SetWidth(0.4f, 0.4f);
    trail.SetColors(kRed, kRed);
    for (int i = 0; i < 30; ++i) {
        rocket.SetPosition({-3 + 0.1f * float(i), 0, 0});
        loop.StepFrame();
    }
    // Half a second at 60 frames a second keeps the last 30 points, the ribbon from the oldest up to the rocket.
    EXPECT_EQ(trail.pointCount(), 30u);
    PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {-1.5f, 0, 0}), kRed));
    EXPECT_TRUE(Near(Seen(frame, {-1.5f, 0.5f, 0}), kBlack));

    trail.SetEmitting(false);
    for (int i = 0; i < 31; ++i) loop.StepFrame();
    EXPECT_EQ(trail.pointCount(), 0u);
    frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {-1.5f, 0, 0}), kBlack));
}

TEST_F(SceneDrawingTest, LinesJoinTheirPoints) {
    Node& rope = world.CreateNode("Rope");
    auto& line = rope.AddScript<LineRenderer>(graphics);
    line.SetPositions({{-3, -1, 0}, {3, 1, 0}});
    line.SetWidth(0.3f, 0.3f);
    line.SetColors(kGreen, kGreen);
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(Seen(frame, {0, 0, 0}), kGreen));
    EXPECT_TRUE(Near(Seen(frame, {0, 1, 0}), kBlack));
}

TEST_F(SceneDrawingTest, CanvasesDrawTheirTreeInOrderWithFadesClipsAndTheirOwnSorting) {
    camera->SetEnabled(false);
    Node& uiRoot = world.CreateNode("UiRoot");
    auto& canvas = uiRoot.AddScript<Canvas>(graphics);
    canvas.SetMatch(1);
    // 320 × 180 pixels show 1920 × 1080 reference units: six to a pixel.
    EXPECT_NEAR(canvas.size().x, 1920, 0.01f);
    EXPECT_NEAR(canvas.size().y, 1080, 0.01f);
    Node& screen = uiRoot.AddChild("Screen");
    screen.AddScript<Panel>(Rect{0, 0, 600, 600}, kRed);
    screen.AddChild("Over").AddScript<Panel>(Rect{300, 0, 300, 600}, kGreen);
    Node& faded = screen.AddChild("Faded");
    faded.AddScript<Panel>(Rect{600, 0, 300, 600}, kGreen).alpha = 0.5f;
    Node& masked = screen.AddChild("Masked");
    masked.AddScript<Panel>(Rect{900, 0, 600, 600}, kBlue).clip = Rect{900, 0, 300, 600};
    Node& popup = uiRoot.AddChild("Popup");
    auto& own = popup.AddScript<Canvas>(graphics);
    own.SetOverrideSorting(true);
    own.SetSortingOrder(5);
    popup.AddScript<Panel>(Rect{0, 0, 120, 120}, kBlue);
    screen.AddChild("AfterPopupInTree").AddScript<Panel>(Rect{0, 0, 120, 120}, kRed);

    Node& lateRoot = world.CreateNode("LateUiRoot");
    lateRoot.AddScript<Canvas>(graphics).SetStage(CanvasStage::LateUi);
    lateRoot.AddScript<Panel>(Rect{1800, 0, 120, 120}, kGreen);

    const PixelImage frame = Frame();
    auto at = [&](float x, float y) { return frame.At(int(x / 6), frame.height - 1 - int(y / 6)); };
    EXPECT_TRUE(Near(at(150, 300), kRed));
    EXPECT_TRUE(Near(at(450, 300), kGreen));
    EXPECT_TRUE(Near(at(750, 300), {0, 0.5f, 0, 1}));
    EXPECT_TRUE(Near(at(1050, 300), kBlue));
    EXPECT_TRUE(Near(at(1350, 300), kBlack));
    EXPECT_TRUE(Near(at(60, 60), kBlue));     // its own canvas sorts above the screen's later panels
    EXPECT_TRUE(Near(at(1860, 60), kGreen));  // the late canvas
    EXPECT_EQ(own.stage(), CanvasStage::Ui);
    auto* late = lateRoot.GetScript<Canvas>();
    EXPECT_EQ(graphics.screenCanvasesInDrawOrder(), (std::vector<Canvas*>{&canvas, &own, late}));

    // The blur covers the Ui canvases, not the late one.
    graphics.drawer().SetBlur(true);
    const PixelImage blurred = Frame();
    EXPECT_FALSE(Near(blurred.At(int(600 / 6), 179 - 50), frame.At(int(600 / 6), 179 - 50)));
    EXPECT_TRUE(Near(blurred.At(int(1860 / 6), 179 - 10), kGreen));
}

// A control of a screen that sorts on its own in the LateUi stage, as a lit one does behind a blurring popup, draws
// sharp over the blur of the screen it lies in, its edges unmixed with what lies round it; one in the screen's stage
// is blurred with it.
TEST_F(SceneDrawingTest, ACanvasSortingOnItsOwnInTheLateStageStandsSharpOverItsScreensBlur) {
    camera->SetEnabled(false);
    Node& uiRoot = world.CreateNode("UiRoot");
    auto& canvas = uiRoot.AddScript<Canvas>(graphics);
    canvas.SetMatch(1);
    uiRoot.AddScript<Panel>(Rect{0, 0, 1920, 1080}, kRed);
    const auto ownCanvas = [&](const char* name, Rect rect, CanvasStage stage) -> Canvas& {
        Node& node = uiRoot.AddChild(name);
        auto& own = node.AddScript<Canvas>(graphics);
        own.SetOverrideSorting(true);
        own.SetStage(stage);
        node.AddScript<Panel>(rect, kBlue);
        return own;
    };
    Canvas& lit = ownCanvas("Lit", Rect{120, 120, 240, 240}, CanvasStage::LateUi);
    Canvas& unlit = ownCanvas("Unlit", Rect{1200, 120, 240, 240}, CanvasStage::Ui);
    EXPECT_EQ(lit.stage(), CanvasStage::LateUi);
    EXPECT_EQ(unlit.stage(), CanvasStage::Ui);
    EXPECT_EQ(graphics.screenCanvasesInDrawOrder(), (std::vector<Canvas*>{&canvas, &unlit, &lit}));

    graphics.drawer().SetBlur(true);
    const PixelImage frame = Frame();
    // The pixels just inside each square's lower left corner: six units to a pixel.
    const auto inside = [&](float x, float y) { return frame.At(int(x / 6) + 1, frame.height - 2 - int(y / 6)); };
    EXPECT_TRUE(Near(inside(120, 120), kBlue));
    EXPECT_FALSE(Near(inside(1200, 120), kBlue));
}

// Under a popup whose blurred backdrop is kept, the screen beneath is in that backdrop: it is not gathered while the
// popup stands still, is gathered again when the popup changes and once in a while, so that a change beneath that
// shows through the blur comes through within about a second, and is gathered each frame again once the popup closes.
TEST_F(SceneDrawingTest, AScreenUnderAKeptBlurredBackdropIsNotGatheredWhileThePopupStands) {
    camera->SetEnabled(false);
    Node& uiRoot = world.CreateNode("UiRoot");
    uiRoot.AddScript<Canvas>(graphics).SetMatch(1);
    auto& screen = uiRoot.AddScript<Panel>(Rect{0, 0, 1920, 1080}, kRed);
    Node& lateRoot = world.CreateNode("LateUiRoot");
    lateRoot.AddScript<Canvas>(graphics).SetStage(CanvasStage::LateUi);
    Node& popupNode = lateRoot.AddChild("Popup");
    auto& popup = popupNode.AddScript<Panel>(Rect{600, 300, 720, 480}, kBlue);
    graphics.drawer().SetBlur(true);
    PixelImage picture;
    const auto frame = [&] {
        const bool drew = graphics.DrawFrameIfChanged();
        picture = renderer.ReadPixels();
        renderer.Present();
        return drew;
    };
    const auto screenSeen = [&] { return picture.At(100 / 6, picture.height - 1 - 100 / 6); };

    EXPECT_TRUE(frame());   // the backdrop is made
    EXPECT_FALSE(frame());  // and kept: the first frame over it looks under it once
    int walked = screen.walks;
    const int popupWalked = popup.walks;
    for (int still = 0; still < 8; ++still) EXPECT_FALSE(frame()) << still;
    EXPECT_EQ(screen.walks, walked);
    EXPECT_EQ(popup.walks, popupWalked + 8);
    EXPECT_TRUE(Near(screenSeen(), kRed));

    popup.alpha = 0.9f;  // the popup changes: what lies under it is looked at with it
    EXPECT_TRUE(frame());
    EXPECT_EQ(screen.walks, walked + 1);

    screen.alpha = 0.2f;  // a fade beneath the still popup, which shows through the blur
    walked = screen.walks;
    bool shown = false;
    for (int still = 0; still < 13 && !shown; ++still) shown = frame();
    EXPECT_TRUE(shown);
    EXPECT_EQ(screen.walks, walked + 1);
    EXPECT_LT(screenSeen().r, 0.25f);  // the fade shows through the blur

    popupNode.SetActive(false);  // the popup closes, and its blur with it
    graphics.drawer().SetBlur(false);
    walked = screen.walks;
    frame();
    for (int still = 0; still < 3; ++still) EXPECT_FALSE(frame());
    EXPECT_EQ(screen.walks, walked + 4);
    EXPECT_TRUE(Near(screenSeen(), {0.2f, 0, 0, 1}));
}

// A still screen keeps the art that it shows however long it stands, and lets go of the art that it no longer shows
// (a loading screen's, once the garage under a still popup stands; a picture moved beside the view, as the map's sea
// once a chapter is chosen) as a screen that moves does.
TEST_F(SceneDrawingTest, AStillScreenKeepsItsArtAndLetsGoOfWhatItNoLongerShows) {
    Sprite(world.CreateNode("Shown"), "halves", {1, 0, 0});
    auto& closed = Sprite(world.CreateNode("Closed"), "strip", {0, 0, 1}, 4);  // wider than a shared page holds
    Node& beside = world.CreateNode("Beside");
    Sprite(beside, "ground", {0, 0, 2}, 1);  // so is this
    EXPECT_TRUE(graphics.DrawFrameIfChanged());
    ASSERT_EQ(rasters.livePages(), 3);
    closed.SetEnabled(false);
    beside.SetPosition({1000, 0, 2});
    EXPECT_TRUE(graphics.DrawFrameIfChanged());
    for (int still = 0; still < 400; ++still) ASSERT_FALSE(graphics.DrawFrameIfChanged()) << still;
    EXPECT_EQ(rasters.livePages(), 1);
    const int made = rasters.rastersMade();
    EXPECT_TRUE(Near(Seen(Frame(), {0, 0, 0}), kRed));
    EXPECT_EQ(rasters.rastersMade(), made) << "the art shown stayed";
}

// A control lifted above its neighbours in a list still fades with its panel and stays inside the list's mask.
TEST_F(SceneDrawingTest, ACanvasThatSortsOnItsOwnFadesAndClipsWithTheNodesAboveIt) {
    camera->SetEnabled(false);
    Node& uiRoot = world.CreateNode("UiRoot");
    uiRoot.AddScript<Canvas>(graphics).SetMatch(1);
    Node& panel = uiRoot.AddChild("Panel");
    panel.AddScript<Panel>(Rect{0, 0, 0, 0}, kBlack).alpha = 0.5f;
    Node& list = panel.AddChild("List");
    list.AddScript<Panel>(Rect{0, 0, 0, 0}, kBlack).clip = Rect{0, 0, 600, 600};
    Node& lifted = list.AddChild("Lifted");
    lifted.AddScript<Canvas>(graphics).SetOverrideSorting(true);
    lifted.AddScript<Panel>(Rect{0, 0, 1200, 600}, kGreen);

    const PixelImage frame = Frame();
    auto at = [&](float x, float y) { return frame.At(int(x / 6), frame.height - 1 - int(y / 6)); };
    EXPECT_TRUE(Near(at(300, 300), {0, 0.5f, 0, 1})) << "faded with its panel";
    EXPECT_TRUE(Near(at(900, 300), kBlack)) << "clipped by the list";
}

// A control lit above the rest takes a canvas of its own that sorts on its own, and still scales with the screen it
// lies on: at 4:3 a screen that keeps its height shows fewer units across than one that keeps its width would.
TEST_F(SceneDrawingTest, ACanvasThatSortsOnItsOwnKeepsTheScaleOfTheScreenItLiesOn) {
    camera->SetEnabled(false);
    renderer.ResizeOffscreen(240, 180);
    Node& uiRoot = world.CreateNode("UiRoot");
    auto& canvas = uiRoot.AddScript<Canvas>(graphics);
    canvas.SetMatch(1);
    Node& lit = uiRoot.AddChild("Lit");
    auto& own = lit.AddScript<Canvas>(graphics);
    own.SetOverrideSorting(true);
    lit.AddScript<Panel>(Rect{1200, 900, 120, 120}, kBlue);
    EXPECT_FLOAT_EQ(own.scale(), canvas.scale());
    EXPECT_EQ(own.size(), canvas.size());
    // 1440 × 1080 units, six to a pixel.
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(frame.At(int(1260 / 6), frame.height - 1 - int(960 / 6)), kBlue));
}

}  // namespace
}  // namespace engine
