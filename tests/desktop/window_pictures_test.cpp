// What the game's own window shows when OpenGL draws it, read back from the display as the player sees it: the
// campaign map of a chapter in progress and of the next chapter once a boss is beaten, a map pin's race panel and a
// race, each opened at a 16:9, a 4:3 and a 21:9 window and resized between them. A picture that OpenGL drew wrong
// (a page texture that it cannot sample as the art's place says) shows as one flat colour where the art should be.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/host.h"
#include "engine/base/log.h"
#include "engine/render/graphics.h"
#include "engine/render/pixel_image.h"
#include "engine/render/renderer.h"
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

enum class Screen { Map, Race };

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

    // The window looked at now and then once a second for `seconds` more, as the game plays on: no strip of it is
    // nearly all one colour, nor on the map mostly sea. A picture that is is kept beside the test, named after the
    // scene and the window's shape.
    void Look(Screen screen, const std::string& scene, int seconds = 0) {
        static const std::uint8_t sea[] = {kSea >> 16, kSea >> 8 & 0xff, kSea & 0xff};
        for (int second = 0;; ++second) {
            const engine::PixelImage picture = xwindow::Shown(window_);
            ASSERT_EQ(picture.width, shape_.width) << scene;
            std::string flat, seaShares;
            bool sound = true;
            for (int strip = 0; strip < kStrips; ++strip) {
                const std::vector<double> shares = ColourShares(picture, strip);
                const double commonest = *std::max_element(shares.begin(), shares.end());
                flat += " " + std::to_string(int(100 * commonest));
                seaShares += " " + std::to_string(int(100 * shares[Bin(sea)]));
                sound = sound && commonest <= kFlatShare && (screen != Screen::Map || shares[Bin(sea)] <= kSeaShare);
            }
            const std::string name = scene + "-" + Name(shape_) + "-" + std::to_string(second) + "s";
            if (!sound) engine::SavePng(picture, "window-" + name + ".png");
            EXPECT_TRUE(sound) << name << ": each strip's commonest colour, %:" << flat << "; its sea, %:" << seaShares;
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
        Run("press MarkerSelectBehaviour.SelectButton_OnClick");
        Run("run 1.5");
        LookAtEveryShape(Screen::Map, "panel", 2);
        // The last resize moves the map to show the chosen race again, and a move holds the taps until it ends.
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

}  // namespace
}  // namespace desktop
