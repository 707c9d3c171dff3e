#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "desktop/standins/platform/games_service_stand_in.h"
#include "engine/types/type_registry.h"
#include "modules/platform/games/gpgs_dummies.h"
#include "modules/platform/games/gpgs_manager.h"
#include "modules/platform/games/gpgs_social.h"
#include "modules/platform/games/saved_games_gpgs.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/kv_android_java_callback.h"
#include "tests/modules/platform/platform_fixture.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace modules::platform::games {
namespace {

using desktop::standins::GamesServiceStandIn;
using general::abstraction::AndroidTarget;

// The games service of this machine over a data folder, as the desktop build has it.
class GamesServiceTest : public PlatformTest {
protected:
    GamesServiceTest() { RegisterGamesTypes(engine::Types()); }

    // A fresh start of the game: the device's service over the same folder, and new games-service objects.
    void Start() {
        standIn.emplace(Device(), nullptr, folder.path());
        manager = GpgsManager::BuildFor(AndroidTarget::GooglePlay);
    }
    // Throws std::bad_cast if the manager holds a dummy, so a wrong build ends the test at once.
    SocialGpgs& social() { return dynamic_cast<SocialGpgs&>(*manager.socialGpgs); }

    testsupport::TemporaryFolder folder;
    std::optional<GamesServiceStandIn> standIn;
    GpgsManager manager;
};

TEST_F(GamesServiceTest, ThePlayerSignsInAtOnceAndUnlocksAndSubmitsIntoTheDataFolder) {
    Start();
    std::vector<bool> answers;
    manager.localUserGpgs->Authenticate([&](bool success) { answers.push_back(success); });
    EXPECT_TRUE(manager.localUserGpgs->authenticated());
    EXPECT_EQ(manager.localUserGpgs->id(), "local-player");
    EXPECT_EQ(manager.localUserGpgs->userName(), "Player");

    // Anything under 100 unlocks nothing and answers false, which is the second of the five
    // answers below.
    social().ReportProgress("first_win", 99.9, [&](bool unlocked) { answers.push_back(unlocked); });
    social().ReportProgress("first_win", 100, [&](bool unlocked) { answers.push_back(unlocked); });
    social().ReportScore(1200, "best_distance", [&](bool sent) { answers.push_back(sent); });
    // A lower score is still accepted and answers true, but it does not replace the best one:
    // after the restart the board holds 1200.
    social().ReportScore(800, "best_distance", [&](bool sent) { answers.push_back(sent); });
    // All five answers are there already, without a frame or a wait, so the callbacks run before
    // the calls return.
    EXPECT_THAT(answers, testing::ElementsAre(true, false, true, true, true));
    EXPECT_EQ(social().GetServerAuthCode(), "");

    Start();  // the next start finds what was unlocked and the best score
    std::vector<std::string> unlocked;
    social().LoadAchievements([&](const std::vector<std::shared_ptr<gpgs::IAchievement>>* achievements) {
        ASSERT_NE(achievements, nullptr);
        for (const auto& achievement : *achievements) {
            if (achievement->completed()) unlocked.push_back(achievement->id());
            EXPECT_EQ(achievement->percentCompleted(), 100.0);
        }
    });
    EXPECT_THAT(unlocked, testing::ElementsAre("first_win"));

    auto board = std::make_shared<LeaderboardGpgs>(&social(), LeaderboardType::Top, TimeScope::AllTime);
    board->SetId("best_distance");
    bool loaded = false;
    board->LoadScores([&](bool success) { loaded = success; });
    EXPECT_TRUE(loaded);
    ASSERT_EQ(board->scores().size(), 1u);
    EXPECT_EQ(board->scores()[0]->value(), 1200);
    ASSERT_NE(board->localUserScore(), nullptr);
    EXPECT_EQ(board->localUserScore()->userID(), "local-player");
    EXPECT_FALSE(board->loading());
    // These parts of the leaderboard interface throw instead of giving a default that a caller
    // could take for a real value.
    EXPECT_THROW(board->userScope(), vessa::NotImplementedError);
    EXPECT_THROW(board->range(), vessa::NotImplementedError);
    EXPECT_THROW(board->SetUserFilter({"local-player"}), vessa::NotImplementedError);
}

TEST_F(GamesServiceTest, LoadsSendTheTimeSpanTheNativeSideKnowsAndAnEmptyListGivesNone) {
    Start();
    std::vector<std::int32_t> spans;
    Device().Define(GamesServiceStandIn::kSocialClass, "KvSocialGPGSLoadScores", [&](const NativeArgs& args) {
        spans.push_back(std::get<std::int32_t>(args[2]));
        std::get<NativeProxy>(args[4])->OnCallback(std::string());
        return NativeValue{};
    });
    // 7 is no scope the native side knows and goes out as 2, the same as scope 2 itself.
    for (const int scope : {0, 1, 2, 7}) {
        social().LoadScores(
            "board", LeaderboardType::Top, static_cast<TimeScope>(scope), 10,
            [](const std::vector<std::shared_ptr<gpgs::IScore>>* scores) { EXPECT_EQ(scores, nullptr); });
    }
    EXPECT_THAT(spans, testing::ElementsAre(0, 1, 2, 2));

    Device().Define(GamesServiceStandIn::kSocialClass, "KvSocialGPGSLoadAchievements", [](const NativeArgs& args) {
        // Even a well-formed empty list reaches the game as a null pointer, not as an empty
        // vector, so users of these callbacks have to test for null first.
        std::get<NativeProxy>(args[0])->OnCallback(std::string("[]"));
        return NativeValue{};
    });
    // Shows that the callback ran at all; the expectation inside it would otherwise pass unseen.
    bool answered = false;
    social().LoadAchievements([&](const std::vector<std::shared_ptr<gpgs::IAchievement>>* achievements) {
        answered = true;
        EXPECT_EQ(achievements, nullptr);
    });
    EXPECT_TRUE(answered);
}

TEST(AchievementGpgsTest, AnIncrementalAchievementReportsItsShareOfSteps) {
    NativeAchievement steps{
        .id = "collector", .type = AchievementType::Incremental, .currentSteps = 3, .totalSteps = 4};
    // 3 of 4 steps give 75 percent. With a total of 0 the share is 0, so there is no division by
    // zero.
    EXPECT_EQ(AchievementGpgs(steps, nullptr).percentCompleted(), 75.0);
    steps.totalSteps = 0;
    EXPECT_EQ(AchievementGpgs(steps, nullptr).percentCompleted(), 0.0);
    EXPECT_THROW(AchievementGpgs(steps, nullptr).ReportProgress({}), vessa::NotImplementedError);
    const NativeAchievement hidden{.id = "secret", .state = AchievementState::Hidden};
    EXPECT_TRUE(AchievementGpgs(hidden, nullptr).hidden());
    EXPECT_FALSE(AchievementGpgs(hidden, nullptr).completed());
}

TEST_F(GamesServiceTest, TheSavedGameRoundTripsThroughTheDataFolder) {
    Start();
    auto& saved = dynamic_cast<SavedGamesGpgs&>(*manager.savedGamesGpgs);
    // The last argument says whether to save at once. This value is set before Initialize() and is
    // held in memory until a later save takes it along.
    saved.SetInt("coins", 5, false);
    EXPECT_EQ(saved.GetInt("coins", 0), 5);
    EXPECT_FALSE(saved.isAuthenticated());  // nothing is sent before the store is initialised
    saved.Initialize();
    ASSERT_TRUE(saved.isAuthenticated());
    saved.SetString("name", "Ada", false);
    // Must come back as the same text; line-up with the real date below shows that the two kinds
    // are kept apart.
    saved.SetString("motto", "2026-12-30T14:00:00Z", false);  // a text that reads like a date
    const general::abstraction::DateTime firstRace{std::chrono::seconds(1'798'000'000)};
    saved.SetDateTime("firstRace", firstRace, false);
    // The one call here that saves. It writes everything set so far, including the coins from
    // before Initialize().
    saved.SetDouble("distance", 12.5, true);
    // peek() gives EOF for a file that could not be opened as well as for an empty one, so this
    // checks both.
    EXPECT_NE(std::ifstream(folder.path() / "saved_game.json").peek(), EOF);

    Start();
    auto& again = dynamic_cast<SavedGamesGpgs&>(*manager.savedGamesGpgs);
    std::vector<bool> loads;
    // Connected before the load is asked for, since the answer may come within the call.
    const auto connection = again.onProgressLoad().Connect([&](bool success) { loads.push_back(success); });
    again.Initialize();
    again.LoadGameProgress();
    EXPECT_THAT(loads, testing::ElementsAre(true));
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(again.GetInt("coins", 0), 5);  // read back from a 64-bit number
    // 12.5 has an exact binary form, so the double stored and the float read compare equal.
    EXPECT_EQ(again.GetFloat("distance", 0), 12.5f);
    EXPECT_EQ(again.GetString("name", ""), "Ada");
    // A key that holds a number is not turned into text; the caller's default comes back instead.
    EXPECT_EQ(again.GetString("coins", "none"), "none");
    EXPECT_EQ(again.GetString("motto", ""), "2026-12-30T14:00:00Z");
    EXPECT_EQ(again.GetDateTime("firstRace", {}), firstRace);
}

TEST_F(GamesServiceTest, AStoreOverTheDummyClassReachesNothingOnTheDevice) {
    Start();
    // Counts calls to the three native methods that a store over the real class would use for
    // starting, registering its callbacks and saving.
    int deviceCalls = 0;
    for (const char* method :
         {"KvSavedGamesGPGSInit", "KvSavedGamesGPGSSetCallbacks", "KvSavedGamesGPGSSaveGameProgress"}) {
        Device().Define(GamesServiceStandIn::kSavedGamesClass, method, [&](const NativeArgs&) {
            ++deviceCalls;
            return NativeValue{};
        });
    }
    SavedGamesGpgs saved(social(), std::make_unique<SavedGamesGpgs::DummyAndroidJavaClass>());
    saved.Initialize();
    // The store still counts as signed in, because that depends on the social service and not on
    // the dummy class.
    EXPECT_TRUE(saved.isAuthenticated());
    saved.SetInt("coins", 5, true);
    EXPECT_EQ(deviceCalls, 0);
}

// The stored copy is the saved game: a refused save loads it again, and the values not yet saved stay only until that
// load answers, which replaces them.
TEST_F(GamesServiceTest, ARefusedSaveLoadsTheStoredCopyAgain) {
    Start();
    NativeProxy saveAnswer;
    NativeProxy loadAnswer;
    // Defined before Initialize(), which hands over the proxies. Keeping them lets the test decide
    // when a load answers, and so look at the store in between.
    Device().Define(GamesServiceStandIn::kSavedGamesClass, "KvSavedGamesGPGSSetCallbacks", [&](const NativeArgs& args) {
        saveAnswer = std::get<NativeProxy>(args[0]);
        loadAnswer = std::get<NativeProxy>(args[1]);
        return NativeValue{};
    });
    std::vector<std::string> sent;
    bool refuse = true;
    Device().Define(GamesServiceStandIn::kSavedGamesClass, "KvSavedGamesGPGSSaveGameProgress",
                    [&](const NativeArgs& args) {
                        sent.push_back(std::get<std::string>(args[0]));
                        // Answers inside the native call, so a save has been refused or taken by
                        // the time SetInt() or Save() returns.
                        saveAnswer->OnCallback(!refuse);
                        return NativeValue{};
                    });
    int loadsAsked = 0;
    Device().Define(GamesServiceStandIn::kSavedGamesClass, "KvSavedGamesGPGSLoadGameProgress", [&](const NativeArgs&) {
        ++loadsAsked;
        return NativeValue{};
    });
    auto& saved = dynamic_cast<SavedGamesGpgs&>(*manager.savedGamesGpgs);
    saved.Initialize();
    std::vector<bool> saves;
    const auto connection = saved.onProgressSaved().Connect([&](bool success) { saves.push_back(success); });
    saved.LoadGameProgress();
    loadAnswer->OnCallback(std::string(R"({"coins":10})"));
    ASSERT_TRUE(saved.isLoaded());

    saved.SetInt("coins", 40, true);
    EXPECT_THAT(saves, testing::ElementsAre(false));
    // One load from LoadGameProgress() above and one from the refused save; Initialize() asks for
    // none.
    EXPECT_EQ(loadsAsked, 2) << "the refused save asks for the stored copy";
    EXPECT_FALSE(saved.isLoaded());
    EXPECT_EQ(saved.GetInt("coins", 0), 40) << "until the load answers";

    loadAnswer->OnCallback(std::string(R"({"coins":10})"));
    EXPECT_TRUE(saved.isLoaded());
    // The 40 that was refused is gone. The next save therefore sends 10, as the second entry of
    // the sent texts shows.
    EXPECT_EQ(saved.GetInt("coins", 0), 10);
    refuse = false;
    saved.Save();
    EXPECT_THAT(saves, testing::ElementsAre(false, true));
    EXPECT_EQ(loadsAsked, 2) << "a save taken asks for nothing";
    EXPECT_THAT(sent, testing::ElementsAre(R"({"coins":40})", R"({"coins":10})"));
}

TEST_F(GamesServiceTest, InitialisingWhileSignedOutSignsInFirstAndSetsTheCallbacksOnce) {
    Start();
    bool signedIn = false;
    int callbackSets = 0;
    Device().Define(GamesServiceStandIn::kLocalUserClass, "KvLocalUserGPGSIsAuthenticated",
                    [&](const NativeArgs&) { return NativeValue{signedIn}; });
    Device().Define(GamesServiceStandIn::kLocalUserClass, "KvLocalUserGPGSAuthenticate", [&](const NativeArgs& args) {
        // Set before the callback runs, so that a store asking again from within it already finds
        // the player signed in.
        signedIn = true;
        std::get<NativeProxy>(args[0])->OnCallback(true);
        return NativeValue{};
    });
    Device().Define(GamesServiceStandIn::kSavedGamesClass, "KvSavedGamesGPGSSetCallbacks", [&](const NativeArgs&) {
        ++callbackSets;
        return NativeValue{};
    });
    auto& saved = *manager.savedGamesGpgs;
    saved.Initialize();
    saved.Initialize();
    EXPECT_TRUE(signedIn);
    // The second Initialize() finds the callbacks in place and does not register them again.
    EXPECT_EQ(callbackSets, 1);
    EXPECT_TRUE(saved.isAuthenticated());
}

// A games_service.json that does not parse (cut short by a crash of another program, or edited by hand) is set aside,
// named in the log, and its backup serves; the next write keeps the backup's progress and never turns the damaged
// file into the backup.
struct DamagedProgressCase {
    const char* name;
    // With nullopt no backup file is written at all.
    std::optional<std::string> backup;
    // Compared in order, so the ids stand as the service lists them.
    std::vector<std::string> unlockedAfterTheNextWrite;
};

class DamagedProgressFileTest : public GamesServiceTest, public testing::WithParamInterface<DamagedProgressCase> {
protected:
    // A null list, the way the service says there are none, gives an empty vector.
    std::vector<std::string> Unlocked() {
        std::vector<std::string> ids;
        social().LoadAchievements([&](const std::vector<std::shared_ptr<gpgs::IAchievement>>* achievements) {
            if (achievements) {
                for (const auto& achievement : *achievements) ids.push_back(achievement->id());
            }
        });
        return ids;
    }
};

TEST_P(DamagedProgressFileTest, IsSetAsideAndTheBackupServes) {
    // Cut off in the middle of a number, with its braces left open, so it cannot parse.
    const std::string damaged = R"({"achievements": {"first_win": 17986)";
    // The temporary stream closes at the end of the statement, so the text is on the disk before
    // Start() reads it.
    std::ofstream(folder.path() / "games_service.json") << damaged;
    if (GetParam().backup) std::ofstream(folder.path() / "games_service_bak.json") << *GetParam().backup;

    Start();
    // The first write after the damage. The Start() that follows reads the file this write left,
    // which shows whether the backup's first_win was carried over beside second_win.
    social().ReportProgress("second_win", 100, [](bool) {});
    Start();
    EXPECT_THAT(Unlocked(), testing::ElementsAreArray(GetParam().unlockedAfterTheNextWrite));

    std::vector<std::filesystem::path> setAside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("games_service.json.damaged-")) {
            setAside.push_back(entry.path());
        }
    }
    // Exactly one, although the game started twice: the second start finds a sound file and sets
    // nothing aside.
    ASSERT_EQ(setAside.size(), 1u);
    std::ifstream kept(setAside.front());
    // The damaged text is kept unchanged, so progress could still be recovered from it by hand.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    bool named = false;
    for (const auto& line : testsupport::LoggedLines()) {
        named |= line.message ==
                 "games_service.json was damaged and has been kept as " + setAside.front().filename().string();
    }
    EXPECT_TRUE(named);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProgressFileTest,
                         testing::Values(DamagedProgressCase{"WithASoundBackup",
                                                             R"({"achievements": {"first_win": 1798000000000}})",
                                                             {"first_win", "second_win"}},
                                         DamagedProgressCase{"WithNoBackup", std::nullopt, {"second_win"}}),
                         [](const testing::TestParamInfo<DamagedProgressCase>& info) {
                             // Becomes part of the test's name, for which GoogleTest takes
                             // letters, digits and underscores, so the names of the cases have no
                             // spaces.
                             return std::string(info.param.name);
                         });

TEST(GpgsManagerTest, ABuildForAnotherStoreGetsTheDummies) {
    const GpgsManager other = GpgsManager::BuildFor(AndroidTarget::Amazon);
    EXPECT_NE(std::dynamic_pointer_cast<SocialGpgsDummy>(other.socialGpgs), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SavedGamesGpgsDummy>(other.savedGamesGpgs), nullptr);
    EXPECT_FALSE(other.localUserGpgs->authenticated());
    // Optional, so that an answer of false can be told from no answer.
    std::optional<bool> answer;
    other.socialGpgs->ReportScore(10, "board", [&](bool sent) { answer = sent; });
    EXPECT_EQ(answer, false);
    other.savedGamesGpgs->SetInt("coins", 5, true);
    // The dummy keeps nothing and ignores the default as well: neither the 5 just set nor the 9
    // offered comes back, but 0.
    EXPECT_EQ(other.savedGamesGpgs->GetInt("coins", 9), 0);
}

}  // namespace
}  // namespace modules::platform::games
