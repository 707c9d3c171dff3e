// The game in a real window, killed at random moments while it saves the progress that a player makes in it: its
// saves go through the writer thread, as a player's do. The progress is made through the game's own screens by the
// driver: the Mine's card is upgraded in its popup again and again, each upgrade spending copies and coins.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "desktop/host.h"
#include "engine/base/log.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temporary_folder.h"
#include "tools/drive/driver.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTopLevel = 10;  // the Mine's last level
// Upgrades made in one start, so that every round's kill finds upgrades still to make: three rounds of three take the
// Mine from its first level to its last.
constexpr int kUpgradesPerStart = 3;
constexpr std::int64_t kCoins = 500000;
constexpr int kCopies = 5000;

// What the save holds of the Mine's upgrades: its level, its copies and the coins.
struct Progress {
    int level = 0;
    int copies = 0;
    std::int64_t coins = 0;
    friend bool operator==(const Progress&, const Progress&) = default;
};

std::string Text(const Progress& progress) {
    return std::to_string(progress.level) + " " + std::to_string(progress.copies) + " " +
           std::to_string(progress.coins);
}

// The number in a `pref` answer, stored as a number or as decimal text.
std::int64_t ValueIn(const std::string& answer) {
    const auto at = answer.find("\"value\":");
    if (at == std::string::npos) throw std::runtime_error("no value in " + answer);
    std::size_t from = at + 8;
    if (answer[from] == '"') ++from;
    return std::stoll(answer.substr(from));
}

void Send(int reports, const std::string& line) {
    const std::string whole = line + "\n";
    if (::write(reports, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) _exit(4);
}

// The child: the game in a window on the folder, played by the driver. It tells the parent what this start read,
// then each upgrade once the popup shows its new level and again once the game has written it, and plays on until it
// is killed.
[[noreturn]] void PlayUpgrades(const fs::path& folder, int reports, bool firstStart) {
    try {
        LaunchOptions options;
        options.dataFolder = folder;
        options.contentFolder = BRAKKON_CONTENT;
        options.seed = 5;
        options.renderer = engine::RendererKind::Software;
        drive::ErrorWatch errors;
        engine::log::SinkGuard watching(errors);
        Host host(options, HostMode::Window);
        drive::Driver driver(host, errors);
        const auto run = [&](const std::string& line) {
            const auto answer = driver.Execute(line);
            if (!answer || answer->find("\"ok\":true") == std::string::npos) {
                throw std::runtime_error(line + ": " + answer.value_or("no answer"));
            }
            return *answer;
        };
        if (firstStart) {
            for (const char* line : {"pref subscription_buy_popup_closed 1 int",
                                     "pref is_complete_main_chain_tutorial 1 int", "pref currency_coins 500000 text",
                                     "pref level_mine_card 1 int", "pref quantity_mine_card 5000 int"}) {
                run(line);
            }
        }
        const auto progress = [&] {
            return Progress{.level = static_cast<int>(ValueIn(run("pref level_mine_card"))),
                            .copies = static_cast<int>(ValueIn(run("pref quantity_mine_card"))),
                            .coins = ValueIn(run("pref currency_coins"))};
        };
        Progress now = progress();
        Send(reports, "start " + Text(now));
        for (const char* line :
             {"until state HangarMain 60", "run 1", "press HangarButtonsBehaviour.SetHangarCardsState",
              "until state HangarCards 10", "run 1", "press CardSelectButtonBehaviour.SelectCard 6", "run 0.3",
              "press CardInfoButtonBehaviour.ShowCardInfo", "until popup Card 10", "run 0.5"}) {
            run(line);
        }
        for (int upgrades = 0; upgrades < kUpgradesPerStart && now.level < kTopLevel; ++upgrades) {
            run("press CardPopupUpgradeButtonBehaviour.UpgradeAvailableButton_OnClick");
            run("until text \"lvl " + std::to_string(now.level + 1) + "\" 10");
            now = progress();
            Send(reports, "shown " + Text(now));
            // Frames at a player's pace until the writer thread has said that the upgrade is on the disk (the game
            // saves a payment at the frame's end): from then on no kill may lose it.
            const auto giveUp = Clock::now() + std::chrono::seconds(30);
            while (host.settings().hasPendingChanges()) {
                if (Clock::now() > giveUp) throw std::runtime_error("the upgrade was not written in 30 s");
                run("run 0.02");
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            Send(reports, "written " + Text(now));
        }
        for (;;) run("run 1");
    } catch (const std::exception& error) {
        Send(reports, std::string("failed ") + error.what());
    }
    _exit(3);
}

// Reads the child's lines into `read` until `until`, or until one starts with `awaited` (or tells a failure), which
// it returns.
std::optional<std::string> ReadUntil(int reports, std::string& buffer, Clock::time_point until,
                                     std::vector<std::string>& read, std::string_view awaited = {}) {
    for (;;) {
        for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
            read.push_back(buffer.substr(0, end));
            buffer.erase(0, end + 1);
            if (!awaited.empty() && read.back().starts_with(awaited)) return read.back();
            if (read.back().starts_with("failed")) return read.back();
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd watched{.fd = reports, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, static_cast<int>(left)) <= 0) continue;
        char bytes[512];
        const ssize_t got = ::read(reports, bytes, sizeof bytes);
        if (got <= 0) return std::nullopt;
        buffer.append(bytes, static_cast<std::size_t>(got));
    }
}

Progress Parse(const std::string& line) {
    std::istringstream words(line.substr(line.find(' ') + 1));
    Progress progress;
    words >> progress.level >> progress.copies >> progress.coins;
    return progress;
}

// Each start after a kill finds every upgrade that the game had written before it, with the copies and coins it cost
// once, as the popup showed them; nothing is given twice or lost, and no file of the save is damaged. Each kill comes
// within 0.4 s of the first upgrade of its start showing, while the writer thread commits that upgrade or the next,
// so that it lands before, during or after a commit. Three rounds do that, each on upgrades still to make; more
// rounds would kill a game that has nothing left to write.
TEST(WindowKill, ProgressShownAsSavedOutlivesAKillOfTheWindowedGame) {
    testsupport::TemporaryFolder folder;
    const fs::path data = folder.path() / "data";
    std::map<int, Progress> shown{{1, {1, kCopies, kCoins}}};  // each level as the game showed it
    int written = 1;  // the highest level that the game had written before a kill
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> killAfterMs(0, 400);
    constexpr int kRounds = 3;
    for (int round = 0; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipes[2];
        ASSERT_EQ(::pipe(pipes), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipes[0]);
            PlayUpgrades(data, pipes[1], round == 0);
        }
        ::close(pipes[1]);
        std::string buffer;
        std::vector<std::string> read;
        const auto within = [] { return Clock::now() + std::chrono::seconds(120); };  // only a stuck game takes it
        const auto start = ReadUntil(pipes[0], buffer, within(), read, "start");
        ASSERT_TRUE(start && start->starts_with("start")) << start.value_or("no start");
        const Progress found = Parse(*start);
        if (round > 0) {
            EXPECT_GE(found.level, written) << "an upgrade that the game had written was lost";
            const auto known = shown.find(found.level);
            if (known != shown.end()) {
                EXPECT_EQ(Text(found), Text(known->second)) << "paid otherwise than shown";
            } else {
                // The upgrade after the last one shown, written before the popup could show it: paid for once.
                const Progress& before = shown.rbegin()->second;
                EXPECT_EQ(found.level, before.level + 1);
                EXPECT_LT(found.copies, before.copies);
                EXPECT_LT(found.coins, before.coins);
                shown[found.level] = found;
            }
        }
        if (round < kRounds) {
            const auto upgraded = ReadUntil(pipes[0], buffer, within(), read, "shown");
            ASSERT_TRUE(upgraded && upgraded->starts_with("shown")) << upgraded.value_or("no upgrade shown");
            const auto killAt = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
            const auto failed = ReadUntil(pipes[0], buffer, killAt, read, "failed");
            ASSERT_FALSE(failed) << *failed;
            for (const std::string& report : read) {
                if (report.starts_with("shown")) shown[Parse(report).level] = Parse(report);
                if (report.starts_with("written")) written = std::max(written, Parse(report).level);
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ::close(pipes[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended by itself";
        for (const auto& entry : fs::directory_iterator(data)) {
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path().filename();
        }
    }
    EXPECT_GT(shown.size(), 2u) << "the kills came while upgrades were made";
}

}  // namespace
}  // namespace desktop
