// What the game's own window shows when OpenGL draws it, read back from the display as the player sees it: the
// campaign map of a chapter in progress and of the next chapter once a boss is beaten, a map pin's race panel and a
// race, each opened at a 16:9, a 4:3 and a 21:9 window and resized between them, also while a frame is made. A
// picture that OpenGL drew wrong (a page texture that it cannot sample as the art's place says) shows as one flat
// colour where the art should be. Beside them, what the desktop shows before a frame comes, and a click that brings
// the window back into focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "desktop/host.h"
#include "engine/base/log.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/pixel_image.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "tests/desktop/settles.h"
#include "tests/desktop/x_window.h"
#include "tests/support/temporary_folder.h"
#include "tools/drive/driver.h"

namespace desktop {
namespace {

struct Shape {
    int width = 0, height = 0;
};

std::string Name(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

constexpr Shape kWide{1280, 720}, kSquare{1024, 768}, kUltrawide{2560, 1080};
constexpr Shape kShapes[] = {kWide, kSquare, kUltrawide};

// The window is looked at in upright strips, each the window's height: one flat colour over the window, or a picture
// squeezed to a line, leaves some strip nearly all one colour; a map that reaches past its land shows a strip of sea.
constexpr int kStrips = 32;
// The most of a strip that one colour takes on the screens looked at here is 83% (the desert's sand under the header).
constexpr double kFlatShare = 0.97;
// The sea around the map's land, as its content paints it, and the most of a strip it may take: the land has none.
constexpr int kSea = 0x3fa7e0;
constexpr double kSeaShare = 0.5;

// The map's header is a dark blue band along the window's top edge, at every shape: of a strip's top rows, at least
// this share is its colour.
constexpr int kHeaderRows = 12;
constexpr double kHeaderShare = 0.9;

bool HeaderColour(const std::uint8_t* rgb) { return rgb[1] < 100 && rgb[2] > rgb[0] + 25; }

double HeaderShare(const engine::PixelImage& picture, int strip) {
    const int from = picture.width * strip / kStrips, to = picture.width * (strip + 1) / kStrips;
    int header = 0;
    for (int y = 0; y < kHeaderRows; ++y) {
        for (int x = from; x < to; ++x) header += HeaderColour(picture.Row(y) + 4 * x) ? 1 : 0;
    }
    return double(header) / std::max(1, (to - from) * kHeaderRows);
}

// A colour told apart to a sixteenth of each channel.
int Bin(const std::uint8_t* rgb) { return (rgb[0] >> 4) << 8 | (rgb[1] >> 4) << 4 | rgb[2] >> 4; }

// How many of a strip's pixels each colour bin takes, as shares of the strip.
std::vector<double> ColourShares(const engine::PixelImage& picture, int strip) {
    const int from = picture.width * strip / kStrips, to = picture.width * (strip + 1) / kStrips;
    std::vector<double> shares(16 * 16 * 16, 0);
    const double pixel = 1.0 / std::max(1, (to - from) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = from; x < to; ++x) shares[Bin(picture.Row(y) + 4 * x)] += pixel;
    }
    return shares;
}

// The map the moment a resize shows it, before it has moved back over its land, is looked at for its header along the
// window's top rather than for its sea.
enum class Screen { Map, ResizedMap, Race };

// The game in a window of its own drawn by OpenGL, played by the driver.
class WindowPictures : public testing::Test {
protected:
    void Start(Shape shape, const std::vector<std::string>& prefs) {
        driver_.reset();
        host_.reset();
        folder_.emplace();
        LaunchOptions options;
        options.dataFolder = folder_->path();
        options.contentFolder = BRAKKON_CONTENT;
        options.seed = 5;
        options.size = WindowSize{shape.width, shape.height};
        options.renderer = engine::RendererKind::OpenGl;
        host_.emplace(options, HostMode::Window);
        ASSERT_EQ(host_->graphics().renderer().kind(), engine::RendererKind::OpenGl) << "no OpenGL on this display";
        driver_.emplace(*host_, errors_);
        for (const std::string& pref : prefs) Run("pref " + pref);
        window_ = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window_, nullptr);
        shape_ = shape;
    }

    // A line of the driver's, which stops the test where it fails.
    void Run(const std::string& line) {
        const auto answer = driver_->Execute(line);
        if (!answer || answer->find("\"ok\":true") == std::string::npos) {
            throw std::runtime_error(line + ": " + answer.value_or("no answer"));
        }
    }

    // Resized from outside, as a window manager or a player's drag would, and played until the game has drawn a
    // frame at the new size.
    void Resize(Shape shape) {
        xwindow::Resize(window_, shape.width, shape.height);
        shape_ = shape;
        for (int frame = 0; frame < 600; ++frame) {
            const int shown = host_->presents();
            Run("run 0.02");
            int width = 0, height = 0;
            SDL_GetWindowSize(window_, &width, &height);
            if (width == shape.width && height == shape.height && host_->presents() > shown) return;
        }
        FAIL() << "the game drew no frame at " << Name(shape);
    }

    // The window looked at now and then once a second for `seconds` more, as the game plays on: it has the window's
    // size, and no strip of it is nearly all one colour, nor on the map mostly sea; the map just resized has its
    // header along the window's whole top edge (a frame drawn for a smaller window leaves the new edges undrawn, one
    // drawn for a larger shows its middle there). A picture that is not so is kept beside the test, named after the
    // scene and the window's shape.
    void Look(Screen screen, const std::string& scene, int seconds = 0) {
        static const std::uint8_t sea[] = {kSea >> 16, kSea >> 8 & 0xff, kSea & 0xff};
        for (int second = 0;; ++second) {
            const engine::PixelImage picture = xwindow::Shown(window_);
            ASSERT_EQ(picture.width, shape_.width) << scene;
            ASSERT_EQ(picture.height, shape_.height) << scene;
            std::string flat, seaShares, header;
            bool sound = true;
            for (int strip = 0; strip < kStrips; ++strip) {
                const std::vector<double> shares = ColourShares(picture, strip);
                const double commonest = *std::max_element(shares.begin(), shares.end());
                const double headerShare = HeaderShare(picture, strip);
                flat += " " + std::to_string(int(100 * commonest));
                seaShares += " " + std::to_string(int(100 * shares[Bin(sea)]));
                header += " " + std::to_string(int(100 * headerShare));
                sound = sound && commonest <= kFlatShare && (screen != Screen::Map || shares[Bin(sea)] <= kSeaShare) &&
                        (screen != Screen::ResizedMap || headerShare >= kHeaderShare);
            }
            const std::string name = scene + "-" + Name(shape_) + "-" + std::to_string(second) + "s";
            if (!sound) engine::SavePng(picture, "window-" + name + ".png");
            EXPECT_TRUE(sound) << name << ": each strip's commonest colour, %:" << flat << "; its sea, %:" << seaShares
                               << "; its top rows' header, %:" << header;
            if (second == seconds) return;
            Run("run 1");
        }
    }

    // The game started at `shape` for a player with these settings, and played from the garage to the campaign map.
    void StartOnTheMap(Shape shape, const std::vector<std::string>& prefs) {
        Start(shape, prefs);
        Run("until state HangarMain 10");
        Run("until control HangarButtonsBehaviour.ShowMap 5");
        Run("press HangarButtonsBehaviour.ShowMap");
        Run("until state Map 10");
    }

    // The screen seen at the shape it was opened at for `seconds`, then at each other shape in turn, half a second
    // after each resize, and again at the one it was opened at.
    void LookAtEveryShape(Screen screen, const std::string& scene, int seconds) {
        Look(screen, scene, seconds);
        const Shape opened = shape_;
        for (const Shape other : kShapes) {
            if (other.width == opened.width && other.height == opened.height) continue;
            Resize(other);
            Run("run 0.5");
            Look(screen, scene);
        }
        Resize(opened);
        Run("run 0.5");
        Look(screen, scene);
    }

    // Nothing the game logged on the way was an error.
    void ExpectNoErrorLogged() {
        Run("log");
        Run("expect errors == []");
    }

    std::optional<testsupport::TemporaryFolder> folder_;
    drive::ErrorWatch errors_;
    engine::log::SinkGuard watching_{errors_};
    std::optional<Host> host_;
    std::optional<drive::Driver> driver_;
    SDL_Window* window_ = nullptr;
    Shape shape_;
};

// A returning player whose car carries the Mine that the tutorial put into its card place.
const std::vector<std::string> kReturningPlayer = {
    "subscription_buy_popup_closed 1 int", "is_complete_main_chain_tutorial 1 int",
    R"(saved_slots "{\"$id\":0,\"$type\":\"0|List<Slot>\",\"$rlength\":1,\"$rcontent\":[{\"$id\":1,\"$type\":\"1|Slot\",\"shell\":{\"id\":\"\",\"carType\":0,\"rarityType\":0,\"level\":1,\"abilities\":{\"$id\":2,\"$type\":\"2|List<CardType>\",\"$rlength\":2,\"$rcontent\":[1,2]}},\"abilities\":{\"$id\":3,\"$type\":2,\"$rlength\":1,\"$rcontent\":[6]}}]}" text)"};

// Each screen opened at each shape, then seen at the others: a resize from 4:3 to 21:9 among them.
TEST_F(WindowPictures, ChapterOnesMapAPinsPanelAndARace) {
    for (const Shape shape : kShapes) {
        StartOnTheMap(shape, kReturningPlayer);
        Run("run 2");
        Run("press ChapterSelectBehaviour.SelectButton_OnClick");
        Run("run 1.5");
        LookAtEveryShape(Screen::Map, "map", 2);
        // The last resize moves the map to show the open chapter's pins again, and a move holds the taps until it ends.
        Run("until control MarkerSelectBehaviour.SelectButton_OnClick 3");
        Run("press MarkerSelectBehaviour.SelectButton_OnClick");
        Run("run 1.5");
        LookAtEveryShape(Screen::Map, "panel", 2);
        // So it does to show the chosen race again.
        Run("until control RaceStartButtonBehaviour.StartButton_OnClick 3");
        Run("press RaceStartButtonBehaviour.StartButton_OnClick");
        Run("until state Start 10");
        Run("run 3");
        LookAtEveryShape(Screen::Race, "race", 2);
        ExpectNoErrorLogged();
    }
}

// A player back from beating chapter 1's boss opens the map: chapter 1 comes back won and the map moves on to chapter
// 2 by itself, which opens and then shows its races.
TEST_F(WindowPictures, ChapterTwosMapOnceTheBossIsBeaten) {
    std::vector<std::string> prefs = kReturningPlayer;
    for (const char* race : {"plain_1", "plain_2", "duel", "pursuit", "boss"}) {
        prefs.push_back(std::string("race_finished_c1_") + race + " 1 int");
    }
    prefs.push_back("total_finished_races 5 int");
    for (const Shape shape : kShapes) {
        StartOnTheMap(shape, prefs);
        LookAtEveryShape(Screen::Map, "chapter-2-map", 6);
        Run("press ChapterSelectBehaviour.SelectButton_OnClick");
        Run("run 1.5");
        LookAtEveryShape(Screen::Map, "chapter-2-races", 2);
        ExpectNoErrorLogged();
    }
}

// The desktop may resize the window at any moment, also after a frame was laid out and before it is shown, and the
// game hears of it only by the display's events: each frame shown after such a resize holds the map's art out to
// the window's new edges, from the first on. Resized wider and narrower, taller and shorter.
TEST_F(WindowPictures, AResizeWhileAFrameIsMadeShowsNoFrameOfTheOldSize) {
    StartOnTheMap(kWide, kReturningPlayer);
    Run("run 2");
    for (const Shape shape : {kSquare, kWide, kUltrawide, kSquare}) {
        bool resizeAsked = true;
        const engine::Connection betweenLayoutAndDrawing =
            host_->loop().Add(engine::FramePhase::Layout, [&](const engine::GameTime&) {
                if (std::exchange(resizeAsked, false)) xwindow::Resize(window_, shape.width, shape.height);
            });
        shape_ = shape;
        host_->RedrawNextFrame();  // drawn whatever it holds, as while the map moves
        const int shownBefore = host_->presents();
        for (int frame = 0; frame < 10; ++frame) {
            const int shown = host_->presents();
            host_->StepFrame();
            if (host_->presents() > shown) Look(Screen::ResizedMap, "resized-mid-frame-" + std::to_string(frame));
        }
        EXPECT_GT(host_->presents(), shownBefore) << "no frame shown at " << Name(shape);
    }
    ExpectNoErrorLogged();
}

// A window that the desktop grows shows its new size before the game's frame for it comes: meanwhile it shows black
// where it grew, as the bars beside a frame, and not what lies behind it (here white, as a window manager's frame
// often is). Looked at before the game has heard of the resize.
TEST_F(WindowPictures, AGrownWindowShowsBlackWhereItGrewUntilItsFrameComes) {
    StartOnTheMap(kSquare, kReturningPlayer);
    Run("run 2");
    xwindow::WhitenBehind(window_);
    xwindow::Resize(window_, kWide.width, kWide.height);
    const engine::PixelImage picture = xwindow::Shown(window_);
    ASSERT_EQ(picture.width, kWide.width);
    int unlike = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = kSquare.width; x < picture.width; ++x) {
            const std::uint8_t* rgb = picture.Row(y) + 4 * x;
            unlike += rgb[0] + rgb[1] + rgb[2] > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(unlike, 0) << "pixels other than black where the window grew";
    if (unlike > 0) engine::SavePng(picture, "window-grown-before-its-frame.png");
}

// A window moved on the desktop is drawn again whole, though nothing on its screen moves: a desktop need not keep the
// picture of a moved window, and one under a window manager kept a black rectangle where the window overlapped its
// old place. Here the weekly offer of a first start, once it has come to rest.
TEST_F(WindowPictures, AMovedWindowIsDrawnAgainWholeOnAStillScreen) {
    Start(kWide, {});
    Run("until state SubscriptionWeek 10");
    ASSERT_TRUE(SettlesWithin(*host_, 120)) << "the offer comes to rest";
    const int shown = host_->presents();
    xwindow::Move(window_, 200, 150);
    for (int frame = 0; frame < 60 && host_->presents() == shown; ++frame) host_->StepFrame();
    EXPECT_GT(host_->presents(), shown) << "no frame was shown after the move";
    const engine::Renderer& renderer = host_->graphics().renderer();
    EXPECT_EQ(host_->graphics().drawer().stats().redrawnPixels, double(renderer.width()) * renderer.height())
        << "the frame after the move was not drawn whole";
    ExpectNoErrorLogged();
}

// A player who clicked another window clicks the game's window to come back to it: that click is his click on what
// lies under it, here the weekly offer's close button, and not only a click that gives the window its focus.
TEST_F(WindowPictures, AClickThatBringsTheWindowBackIntoFocusCounts) {
    Start(kWide, {});
    Run("until state SubscriptionWeek 10");
    Run("until control CloseAllSubscriptionBuyPopupsBehaviour.Close 10");
    Run("run 1");
    const std::string items = *driver_->Execute("ui");
    std::smatch middle;
    const std::regex closeButton(
        R"("handlers":\[[^\]]*"CloseAllSubscriptionBuyPopupsBehaviour.Close"\],"rect":\[[^\]]*\],"middle":\[([0-9.]+),([0-9.]+)\])");
    ASSERT_TRUE(std::regex_search(items, middle, closeButton)) << items;
    xwindow::ClickBackIntoFocus(window_, int(std::stof(middle[1]) * float(kWide.width)),
                                int(std::stof(middle[2]) * float(kWide.height)));
    Run("until state Start 10");  // a new player's first race
    ExpectNoErrorLogged();
}

}  // namespace
}  // namespace desktop
