// The game in a real window, on the display that the test is run on (ctest gives it one of its own).
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/host.h"
#include "desktop/log_file.h"
#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/application.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_system.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/desktop/settles.h"
#include "tests/desktop/x_window.h"
#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

// A fresh game in the folder, drawn in software.
LaunchOptions FreshGame(const testsupport::TemporaryFolder& folder) {
    LaunchOptions options;
    options.dataFolder = folder.path();
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 5;
    options.renderer = engine::RendererKind::Software;
    return options;
}

// A still screen is not drawn again: over an open dialog that has stopped moving no frame is shown, and a tap that
// closes it brings the frames back.
TEST(Host, AStillPopupIsNotDrawnAgainUntilATap) {
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Window);
    // The weekly offer's price comes a few seconds after the start, once the store has told its products.
    ASSERT_TRUE(SettlesWithin(host, 1500)) << "the start comes to rest";
    ASSERT_GT(host.presents(), 0);

    host.dialogs().Show({.title = "Still", .message = "Nothing moves here.", .cancelable = true});
    const int beforeDialog = host.presents();
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    EXPECT_GT(host.presents(), beforeDialog) << "the dialog is drawn as it comes in";
    const int shown = host.presents();
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    EXPECT_EQ(host.presents(), shown) << "a second after its last movement nothing more is shown";

    host.input().InjectTap({20, 20});  // on the dimmed screen beside the card, which closes it
    for (int frame = 0; frame < 3; ++frame) host.StepFrame();
    EXPECT_GT(host.presents(), shown) << "the tap brings the frames back";
    EXPECT_EQ(host.dialogs().openCount(), 0u);
}

// A returning player's garage is drawn again only while something on it moves. Its driver bobs behind the wheel on
// the game's clock; with that clock stopped the garage holds still and no frame is shown, and once it runs again the
// driver's frames come back.
TEST(Host, AGarageThatHoldsStillIsNotDrawnAgain) {
    testsupport::TemporaryFolder folder;
    {
        Host past(FreshGame(folder), HostMode::Driven);
        past.StepFrame();
        modules::general::CustomPlayerPrefs::SetInt("subscription_buy_popup_closed", 1);
        modules::general::CustomPlayerPrefs::SetInt("is_complete_main_chain_tutorial", 1);
    }
    Host host(FreshGame(folder), HostMode::Window);
    for (int frame = 0; frame < 600 && !host.startTakesInput(); ++frame) host.StepFrame();
    ASSERT_TRUE(host.startTakesInput()) << "the garage opens";
    host.loop().SetTimeScale(0);
    ASSERT_TRUE(SettlesWithin(host, 120)) << "nothing else on the garage moves";
    const int shown = host.presents();
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    EXPECT_EQ(host.presents(), shown);

    host.loop().SetTimeScale(1);
    for (int frame = 0; frame < 30; ++frame) host.StepFrame();
    EXPECT_GT(host.presents(), shown) << "the driver moves again";
}

// The close button of the day's gifts while it stands on screen to take a tap.
std::optional<engine::ui::UiItem> DailyGiftsCloseButton(Host& host) {
    constexpr std::string_view close = "PopupDailyGiftsButtonsBehaviour.ButtonClose_OnClick";
    for (engine::ui::UiItem& item : host.ui().Items()) {
        if (item.tappable && std::ranges::find(item.handlers, close) != item.handlers.end()) return std::move(item);
    }
    return std::nullopt;
}

// A popup that stands still over a garage that keeps moving is not drawn again. The day's gifts offer themselves to a
// returning player as the garage opens; under their blurred backdrop the driver goes on bobbing on the game's clock,
// which the blur hides, so no frame is shown until a tap on their close button brings the frames back.
TEST(Host, AStillPopupOverAMovingGarageIsNotDrawnAgain) {
    testsupport::TemporaryFolder folder;
    {
        Host past(FreshGame(folder), HostMode::Driven);
        past.StepFrame();
        modules::general::CustomPlayerPrefs::SetInt("subscription_buy_popup_closed", 1);
        modules::general::CustomPlayerPrefs::SetInt("is_complete_main_chain_tutorial", 1);
        modules::general::CustomPlayerPrefs::SetInt("race_count", 2);  // enough races for the day's gifts
        modules::general::CustomPlayerPrefs::SetInt("is_starter_pack_auto_popup_showed", 1);
    }
    Host host(FreshGame(folder), HostMode::Window);
    for (int frame = 0; frame < 900 && !(host.startTakesInput() && DailyGiftsCloseButton(host)); ++frame) {
        host.StepFrame();
    }
    ASSERT_TRUE(host.startTakesInput() && DailyGiftsCloseButton(host)) << "the day's gifts open over the garage";
    ASSERT_TRUE(SettlesWithin(host, 120)) << "the popup comes to rest over the moving garage";
    const int shown = host.presents();
    // Three seconds: longer than the stretches between the driver's bobs, in which a backdrop drawn again at each
    // bob would show nothing either.
    for (int frame = 0; frame < 180; ++frame) host.StepFrame();
    EXPECT_EQ(host.presents(), shown) << "the driver's bobbing under the blur shows nothing";

    const std::optional<engine::ui::UiItem> close = DailyGiftsCloseButton(host);
    ASSERT_TRUE(close);
    host.input().InjectTap({close->pixels.x + close->pixels.width / 2, close->pixels.y + close->pixels.height / 2});
    for (int frame = 0; frame < 30; ++frame) host.StepFrame();
    EXPECT_GT(host.presents(), shown) << "the tap brings the frames back";
    EXPECT_FALSE(DailyGiftsCloseButton(host)) << "the tap closes the day's gifts";
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A second copy started on a data folder in use is refused before it touches the log: the running game keeps writing
// to its own, and the run before keeps its place.
TEST(Host, ASecondCopyLeavesTheRunningGamesLogAlone) {
    testsupport::TemporaryFolder folder;
    { Host earlier(FreshGame(folder), HostMode::Window); }
    const std::string earlierLog = Contents(folder.path() / LogFile::kName);
    ASSERT_NE(earlierLog.find("started"), std::string::npos);

    Host running(FreshGame(folder), HostMode::Window);
    const std::string runningLog = Contents(folder.path() / LogFile::kName);
    ASSERT_NE(runningLog.find("started"), std::string::npos);
    EXPECT_THROW(Host(FreshGame(folder), HostMode::Window), std::runtime_error);
    EXPECT_TRUE(Contents(folder.path() / LogFile::kName).starts_with(runningLog));
    EXPECT_EQ(Contents(folder.path() / LogFile::kPreviousName), earlierLog);
}

// A start on a damaged save says in the player's log what it found and what it set aside, though it says so before
// the log file can be opened.
TEST(Host, ADamagedSavesStartTellsItsLogWhatWasSetAside) {
    testsupport::TemporaryFolder folder;
    std::ofstream(folder.path() / "save.db") << 'x';
    { Host damaged(FreshGame(folder), HostMode::Window); }
    const std::string log = Contents(folder.path() / LogFile::kName);
    const auto cannot = log.find("the save cannot be read (");
    const auto kept = log.find("the damaged save has been kept as save.db.damaged-");
    ASSERT_NE(cannot, std::string::npos) << log;
    ASSERT_NE(kept, std::string::npos) << log;
    EXPECT_LT(cannot, kept);
    EXPECT_LT(kept, log.find("started"));
}

// A game started without a seed draws anew at each start, so that the rivals of its online races, its bots and its
// chests differ from one start to the next; its log names the seed, with which the run can be played again.
TEST(Host, EachStartWithoutASeedDrawsAnew) {
    std::vector<std::uint64_t> seeds;
    for (int start = 0; start < 2; ++start) {
        testsupport::TemporaryFolder folder;
        LaunchOptions options = FreshGame(folder);
        options.seed.reset();
        {
            Host host(options, HostMode::Window);
            seeds.push_back(host.application().seed);
        }
        const std::string log = Contents(folder.path() / LogFile::kName);
        EXPECT_NE(log.find("started with --seed " + std::to_string(seeds.back())), std::string::npos) << log;
    }
    EXPECT_NE(seeds[0], seeds[1]);
}

// The log names what draws the window, once, as the game starts: the software renderer, or OpenGL with what its
// driver draws on, which tells a machine without a graphics card from a slow game.
void ExpectTheLogToNameOnce(engine::RendererKind renderer, const std::string& words) {
    testsupport::TemporaryFolder folder;
    LaunchOptions options = FreshGame(folder);
    options.renderer = renderer;
    { Host host(options, HostMode::Window); }
    const std::string log = Contents(folder.path() / LogFile::kName);
    const auto named = log.find(words);
    ASSERT_NE(named, std::string::npos) << log;
    EXPECT_LT(named, log.find("started")) << "before the start is told";
    EXPECT_EQ(log.find("drawing with", named + 1), std::string::npos) << "once: " << log;
}

TEST(Host, ItsLogNamesTheSoftwareRendererOnce) {
    ExpectTheLogToNameOnce(engine::RendererKind::Software, "drawing with the software renderer\n");
}

// Run apart from the others (see CMakeLists.txt): the OpenGL driver keeps a little memory past its unloading.
TEST(HostOpenGl, ItsLogNamesOpenGlAndWhatItDrawsOnOnce) {
    ExpectTheLogToNameOnce(engine::RendererKind::OpenGl, "drawing with OpenGL on ");
}

// The game's window is made once, for the renderer that draws in it. One made anew as the renderer starts shows on the
// desktop as the window opening, closing and opening again, and leaves whoever took the first (a window manager, a
// test) with a window that is gone. The display has no window manager: the game's windows are the screen's own.
void ExpectOneWindowMade(engine::RendererKind renderer) {
    testsupport::TemporaryFolder folder;
    LaunchOptions options = FreshGame(folder);
    options.renderer = renderer;
    options.size = WindowSize{1000, 600};
    xwindow::WindowsMade made;
    Host host(options, HostMode::Window);
    ASSERT_EQ(host.graphics().renderer().kind(), renderer);
    host.StepFrame();
    EXPECT_EQ(made.OfSize(1000, 600), 1);
}

TEST(Host, MakesItsWindowOnce) { ExpectOneWindowMade(engine::RendererKind::Software); }
TEST(HostOpenGl, MakesItsWindowOnce) { ExpectOneWindowMade(engine::RendererKind::OpenGl); }

// A window destroyed from outside (as a tool such as xdotool does, where a window manager's close asks the game first)
// ends the game as a close does: it runs no more frames and returns 0, with no error of the X display ending the
// program on the way, and a change made a moment before, not yet written, is kept.
void ExpectAWindowDestroyedFromOutsideToCloseTheGame(engine::RendererKind renderer) {
    testsupport::TemporaryFolder folder;
    LaunchOptions options = FreshGame(folder);
    options.renderer = renderer;
    {
        Host host(options, HostMode::Window);
        ASSERT_EQ(host.graphics().renderer().kind(), renderer);
        for (int frame = 0; frame < 600 && !host.startTakesInput(); ++frame) host.StepFrame();
        ASSERT_TRUE(host.startTakesInput());
        modules::general::CustomPlayerPrefs::SetInt("made_before_the_close", 7);
        host.RedrawNextFrame();  // as while the picture moves: the frame that hears of the end has something to show
        ASSERT_EQ(xwindow::DestroyFromOutside("Brakkon"), 1);
        EXPECT_EQ(host.Run(), 0);
    }
    Host next(options, HostMode::Driven);
    EXPECT_EQ(modules::general::CustomPlayerPrefs::GetInt("made_before_the_close"), 7);
}

TEST(Host, AWindowDestroyedFromOutsideClosesTheGame) {
    ExpectAWindowDestroyedFromOutsideToCloseTheGame(engine::RendererKind::Software);
}
TEST(HostOpenGl, AWindowDestroyedFromOutsideClosesTheGame) {
    ExpectAWindowDestroyedFromOutsideToCloseTheGame(engine::RendererKind::OpenGl);
}

// A tool may cut the game's connection to its display instead (xdotool's windowkill), window and all, on a screen
// that holds still and asks the display nothing: the game ends as a close ends it, with status 0, and a change made a
// moment before, not yet written, is kept (Xlib's own answer ended it with status 1 and lost the change). The program
// ends there, so the game runs in a child process.
void ExpectAConnectionCutFromOutsideToCloseTheGame(engine::RendererKind renderer) {
    testsupport::TemporaryFolder folder;
    LaunchOptions options = FreshGame(folder);
    options.renderer = renderer;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Host host(options, HostMode::Window);
        for (int frame = 0; frame < 600 && !host.startTakesInput(); ++frame) host.StepFrame();
        if (!host.startTakesInput()) _exit(3);
        modules::general::CustomPlayerPrefs::SetInt("made_before_the_cut", 7);
        if (xwindow::CutOffFromOutside("Brakkon") != 1) _exit(4);
        host.Run();
        _exit(5);  // the game closed without hearing that its display was gone
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Host next(options, HostMode::Driven);
    EXPECT_EQ(modules::general::CustomPlayerPrefs::GetInt("made_before_the_cut"), 7);
}

TEST(Host, AConnectionCutFromOutsideClosesTheGame) {
    ExpectAConnectionCutFromOutsideToCloseTheGame(engine::RendererKind::Software);
}
TEST(HostOpenGl, AConnectionCutFromOutsideClosesTheGame) {
    ExpectAConnectionCutFromOutsideToCloseTheGame(engine::RendererKind::OpenGl);
}

// The threads that this process runs now.
int ThreadsNow() { return int(std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task"))); }

// Forks made by this process, and the most threads it ran at one of them.
std::atomic<int> forks{0};
std::atomic<int> mostThreadsAtAFork{0};

// With a display and no session bus named, the start of SDL has the bus library fork a helper to launch one, and waits
// for it. A fork while another thread holds a lock that the helper takes (the sanitized allocator's) leaves the helper,
// and the game's start with it, waiting for good: so the game starts SDL before it starts any thread of its own. Run
// in a process of its own (see CMakeLists.txt), since only a process's first start of SDL connects to the bus.
TEST(HostStart, ForksTheSessionBusHelperBeforeAnyThreadOfItsOwn) {
    testsupport::TemporaryFolder session;  // a session whose folder holds no bus
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", session.path().c_str(), 1);
    pthread_atfork(
        [] {
            ++forks;
            mostThreadsAtAFork = std::max(mostThreadsAtAFork.load(), ThreadsNow());
        },
        nullptr, nullptr);
    const int alone = ThreadsNow();
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Window);
    if (forks == 0) GTEST_SKIP() << "the bus library forked no helper here: nothing to check";
    EXPECT_EQ(mostThreadsAtAFork, alone) << "threads ran beside the helper's fork";
}

}  // namespace
}  // namespace desktop
