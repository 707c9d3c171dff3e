#include "desktop/save_notices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "desktop/host.h"
#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/clock.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/storage/failing_disk.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

// The whole game, driven, on a disk that a test can fill.
class SaveNoticesTest : public testing::Test {
protected:
    testsupport::TemporaryFolder folder;
    storagetest::FailingDisk disk;

    LaunchOptions Options() const {
        LaunchOptions options;
        options.dataFolder = folder.path();
        options.contentFolder = BRAKKON_CONTENT;
        options.seed = 1;
        options.startTime = 1'700'000'000;
        return options;
    }
    static void Run(Host& host, double seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) host.StepFrame();
    }
    // Whether a text is on screen where a player can see it.
    static bool Shows(Host& host, const std::string& text) {
        const auto items = host.ui().Items();
        return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.text == text; });
    }
};

TEST_F(SaveNoticesTest, AFullDiskIsShownUntilTheSaveWorksAgain) {
    Host host(Options(), HostMode::Driven, disk.Options());
    Run(host, 0.5);
    EXPECT_EQ(host.dialogs().openCount(), 0u);

    disk.SetFull(true);
    host.settings().SetInt("coins", 5);
    Run(host, 1.5);
    EXPECT_EQ(host.dialogs().topTitle(), "Progress not saved");
    EXPECT_TRUE(Shows(host, "Progress not saved"));
    // The store goes on trying while the disk is full, and the notice is not shown a second time.
    Run(host, 2);
    EXPECT_EQ(host.dialogs().openCount(), 1u);

    disk.SetFull(false);
    Run(host, 1.5);
    EXPECT_EQ(host.dialogs().openCount(), 0u);
    EXPECT_FALSE(Shows(host, "Progress not saved"));
    EXPECT_EQ(host.dialogs().shownToast(), "Progress saved.");
    EXPECT_FALSE(host.settings().isWriteFailing());
}

TEST_F(SaveNoticesTest, AFullDiskAtStartIsShownAndTheGameStartsWithWhatWasSaved) {
    {
        Host first(Options(), HostMode::Driven, disk.Options());
        first.settings().SetInt("coins", 5);
    }
    disk.SetFull(true);
    Host host(Options(), HostMode::Driven, disk.Options());
    EXPECT_EQ(host.settings().GetInt("coins"), 5);
    // The module services start once a process and write what they keep in its first game only, so the first write
    // here is a change of the test's own rather than theirs.
    host.settings().SetInt("coins", 6);
    Run(host, 1.5);
    EXPECT_EQ(host.dialogs().topTitle(), "Progress not saved");

    disk.SetFull(false);
    Run(host, 1.5);
    EXPECT_EQ(host.dialogs().openCount(), 0u);
    EXPECT_EQ(host.dialogs().shownToast(), "Progress saved.");
}

// A frame held up for seconds (a slow disk, a busy machine) moves the game's clock by a tenth of a second only; what
// was changed before it is a second old in real time all the same, and reaches the disk at that frame's end.
TEST_F(SaveNoticesTest, AChangeReachesTheDiskWithinASecondOfRealTimeAcrossAStalledFrame) {
    Host host(Options(), HostMode::Driven, disk.Options());
    Run(host, 2);
    host.settings().SetInt("coins", 5);
    host.StepFrame();
    ASSERT_TRUE(host.settings().hasPendingChanges());
    host.virtualClock()->Advance(3);
    host.StepFrame();
    EXPECT_FALSE(host.settings().hasPendingChanges());
}

TEST_F(SaveNoticesTest, ADamagedSaveIsShownAtStart) {
    {
        std::ofstream damaged(folder.path() / "save.db", std::ios::binary);
        damaged << std::string(4096, 'x');
    }
    Host host(Options(), HostMode::Driven, disk.Options());
    Run(host, 0.5);
    EXPECT_EQ(host.dialogs().topTitle(), "Save damaged");
    EXPECT_TRUE(Shows(host, "OK"));
    ASSERT_EQ(host.ui().TapPath("OK"), std::nullopt);
    Run(host, 0.2);
    EXPECT_EQ(host.dialogs().openCount(), 0u);
}

TEST_F(SaveNoticesTest, ASecondGameOnTheSameFolderIsRefusedWithAClearMessage) {
    Host first(Options(), HostMode::Driven);
    try {
        Host second(Options(), HostMode::Driven);
        FAIL() << "a second game opened the same data folder";
    } catch (const engine::storage::DataFolderInUseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("already running"), std::string::npos) << message;
        EXPECT_NE(message.find(folder.path().string()), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace desktop
