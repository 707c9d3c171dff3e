/*
 * Registers handlers with a NativeLibraryStandIn for the social, local user and saved games
 * classes, and so answers the game's calls from local data. A typical handler checks its
 * arguments, reads or changes State under its lock, and gives the outcome to a callback after
 * releasing the lock but before it returns. The constructor loads the progress and the saved game;
 * from then on reads come from memory and changes are also written to disk, if there is a data
 * folder. Handlers that need State share its ownership, so it lives as long as they do.
 */
#include "desktop/standins/platform/games_service_stand_in.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "desktop/standins/platform/dialog_layer.h"
#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/base/log.h"
#include "engine/resources/json_reader.h"
#include "engine/storage/file_store.h"
#include "modules/platform/kv_android_java_callback.h"

namespace desktop::standins {
namespace {

using modules::platform::NativeArgs;
using modules::platform::NativeCallError;
using modules::platform::NativeProxy;
using modules::platform::NativeValue;
using Json = nlohmann::ordered_json;

constexpr std::string_view kLogSource = "Games service";

// The kind must match exactly: a 32-bit integer is refused where a 64-bit one is asked for.
// Indexes count from 0 but the error counts from 1, so a bad args[0] is reported as argument 1.
// The reference leads into `args` and holds only as long as they do.
template <class T>
const T& Argument(const NativeArgs& args, std::size_t index, std::string_view method) {
    if (index < args.size()) {
        if (const T* value = std::get_if<T>(&args[index])) return *value;
    }
    throw NativeCallError(fmt::format("{}: argument {} is missing or of another kind", method, index + 1));
}

// The count must be exact, so surplus arguments are refused too. Handlers that ignore some of
// their arguments still check it, so that a call of the wrong shape fails loudly.
void Check(const NativeArgs& args, std::size_t count, std::string_view method) {
    if (args.size() != count)
        throw NativeCallError(fmt::format("{} takes {} arguments, not {}", method, count, args.size()));
}

// The progress a text holds; none for a text that is no JSON object, which the service never writes.
std::optional<Json> ParseProgress(const std::string& text) {
    try {
        // Text that parses to something else, such as [1,2], falls through to the empty answer
        // without a warning; only a parse error is logged.
        if (auto progress = engine::ParseContent(text); progress.is_object()) return progress;
    } catch (const std::exception& error) {
        engine::log::Warning(kLogSource, std::string("the games service's file does not parse: ") + error.what());
    }
    return std::nullopt;
}

// The progress of the file, or of its backup when the file is damaged: a damaged file is set aside, never written
// over, so that the next write keeps the backup's progress and the backup stays the version before.
Json ReadProgress(engine::storage::FileStore& file) {
    // Tells a missing file from a damaged one. No file gives an empty object, which counts as
    // read, so a first start sets nothing aside; a text that does not hold an object gives no
    // value.
    const auto read = [&file] {
        const auto text = file.Read();
        return text ? ParseProgress(*text) : std::optional<Json>(Json::object());
    };
    if (auto progress = read()) return *progress;
    file.SetAsideDamaged();
    // The second read comes after the damaged file is out of the way. If that gives nothing usable
    // either, the progress starts empty.
    return read().value_or(Json::object());
}

// Wall-clock time since the Unix epoch, and not a steady clock, because the values are stored and
// must still mean something in a later run.
std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The player's progress with the service and the saved game, each a file of its own, read once.
struct GamesServiceStandIn::State {
    // Guards the members below once handlers are registered. It is not recursive, so callbacks to
    // the game run outside it: one that calls the service again would otherwise block on it.
    std::mutex lock;
    // Both files stay unset without a data folder. Everything then lives in memory only, and
    // writes count as successful.
    std::optional<engine::storage::FileStore> progressFile;
    std::optional<engine::storage::FileStore> savedGameFile;
    Json progress = Json::object();
    std::string savedGame;
    // Both callbacks are null until KvSavedGamesGPGSSetCallbacks, so users check them first.
    NativeProxy saveAnswer;
    NativeProxy loadAnswer;

    // Whether the disk took the change.
    bool WriteProgress() { return !progressFile || progressFile->Write(progress.dump()); }

    // Makes the section when it is absent or no object, so callers can index it straight away.
    // Call it with the lock held, and do not keep the reference while asking for another section:
    // ordered_json stores its members in a vector, so adding one can move the others.
    Json& Section(const char* name) {
        if (!progress.contains(name) || !progress[name].is_object()) progress[name] = Json::object();
        return progress[name];
    }
};

GamesServiceStandIn::GamesServiceStandIn(NativeLibraryStandIn& device, DialogLayer* dialogs,
                                         std::filesystem::path dataFolder)
    : state_(std::make_shared<State>()), dialogs_(dialogs) {
    // An empty path means that nothing is read from or written to disk.
    if (!dataFolder.empty()) {
        state_->progressFile.emplace(dataFolder, "games_service.json");
        state_->savedGameFile.emplace(dataFolder, "saved_game.json");
        state_->progress = ReadProgress(*state_->progressFile);
        state_->savedGame = state_->savedGameFile->Read().value_or("");
    }
    // The handlers come after the loading, so that the first call already finds the stored
    // progress. That is also why the loading needs no lock.
    DefineSocial(device);
    DefineLocalUser(device);
    DefineSavedGames(device);
}

GamesServiceStandIn::~GamesServiceStandIn() = default;

void GamesServiceStandIn::DefineSocial(NativeLibraryStandIn& device) {
    // The handlers capture this copy of the shared pointer, which keeps State alive for them even
    // after this object is gone.
    const auto state = state_;
    device.Define(kSocialClass, "KvSocialGPGSInit", [](const NativeArgs& args) {
        Check(args, 1, "KvSocialGPGSInit");
        engine::log::Info(kLogSource, "ready for the local player");
        return NativeValue{};
    });
    device.Define(kSocialClass, "KvSocialGPGSUnlockAchievement", [state](const NativeArgs& args) {
        Check(args, 2, "KvSocialGPGSUnlockAchievement");
        const std::string& id = Argument<std::string>(args, 0, "KvSocialGPGSUnlockAchievement");
        bool written = false;
        {
            std::lock_guard guard(state->lock);
            Json& achievements = state->Section("achievements");
            // The time of the first unlock is kept. Unlocking again changes nothing but still
            // writes the file, so the callback reports whether that write succeeded.
            if (!achievements.contains(id)) achievements[id] = NowMilliseconds();
            written = state->WriteProgress();
        }
        engine::log::Info(kLogSource, "achievement " + id + " unlocked");
        // The answer is given outside the block above, with the lock free, so the callback may
        // call the service again.
        Argument<NativeProxy>(args, 1, "KvSocialGPGSUnlockAchievement")->OnCallback(written);
        return NativeValue{};
    });
    device.Define(kSocialClass, "KvSocialGPGSSubmitScore", [state](const NativeArgs& args) {
        Check(args, 3, "KvSocialGPGSSubmitScore");
        const std::int64_t score = Argument<std::int64_t>(args, 0, "KvSocialGPGSSubmitScore");
        const std::string& board = Argument<std::string>(args, 1, "KvSocialGPGSSubmitScore");
        bool written = false;
        {
            std::lock_guard guard(state->lock);
            Json& scores = state->Section("scores");
            // The board keeps the player's best score.
            if (!scores.contains(board) || scores[board].value("score", std::int64_t{0}) < score) {
                // Reached by a board's first score, whatever its value, and by a higher one. With
                // a best of 500, both 400 and 500 leave the score and its time alone, and 501
                // replaces them.
                scores[board] = Json{{"score", score}, {"timestampMillis", NowMilliseconds()}};
            }
            // Written even when the best score stands, so the callback tells whether the disk took
            // the progress, not whether a record was set.
            written = state->WriteProgress();
        }
        Argument<NativeProxy>(args, 2, "KvSocialGPGSSubmitScore")->OnCallback(written);
        return NativeValue{};
    });
    device.Define(kSocialClass, "KvSocialGPGSLoadScores", [state](const NativeArgs& args) {
        // Of the five arguments the board, the choice of player and the callback are used; those
        // at indexes 2 and 3 are only counted.
        Check(args, 5, "KvSocialGPGSLoadScores");
        const std::string& board = Argument<std::string>(args, 0, "KvSocialGPGSLoadScores");
        // Zero asks for the player's own record, any other number for the list of the board.
        const bool currentPlayer = Argument<std::int32_t>(args, 1, "KvSocialGPGSLoadScores") == 0;
        std::string answer;
        {
            std::lock_guard guard(state->lock);
            const Json& scores = state->Section("scores");
            // The check must come first: `scores` is const, and reading an absent key of a const
            // JSON object is undefined. A board without a score leaves the answer the empty text.
            if (scores.contains(board)) {
                const std::int64_t score = scores[board].value("score", std::int64_t{0});
                // The player is the only one with scores here, so the rank is 1.
                const Json record{{"score", score},
                                  {"timestampMillis", scores[board].value("timestampMillis", std::int64_t{0})},
                                  {"displayScore", std::to_string(score)},
                                  {"playerId", kPlayerId},
                                  {"rank", 1}};
                // The player's own record goes out as a bare object, the board's list as an array
                // holding that one record.
                answer = currentPlayer ? record.dump() : Json::array({record}).dump();
            }
        }
        Argument<NativeProxy>(args, 4, "KvSocialGPGSLoadScores")->OnCallback(answer);
        return NativeValue{};
    });
    device.Define(kSocialClass, "KvSocialGPGSLoadAchievements", [state](const NativeArgs& args) {
        Check(args, 1, "KvSocialGPGSLoadAchievements");
        std::string answer;
        {
            std::lock_guard guard(state->lock);
            Json list = Json::array();
            // An ordered_json keeps the order of insertion, so the achievements are listed as they
            // were unlocked. No other name is stored for them, so the id serves as the name as
            // well.
            for (const auto& [id, unlocked] : state->Section("achievements").items()) {
                list.push_back(
                    Json{{"id", id}, {"name", id}, {"state", 0}, {"type", 0}, {"lastUpdatedTimestamp", unlocked}});
            }
            // With nothing unlocked the answer is the empty text and not "[]", in line with the
            // scores.
            if (!list.empty()) answer = list.dump();
        }
        Argument<NativeProxy>(args, 0, "KvSocialGPGSLoadAchievements")->OnCallback(answer);
        return NativeValue{};
    });
    // Captures `this` for Show besides the state, so this object must still exist when the handler
    // runs. The lines are gathered under the lock and shown after it is released.
    device.Define(kSocialClass, "KvSocialGPGSShowAchievementsUI", [this, state](const NativeArgs& args) {
        Check(args, 0, "KvSocialGPGSShowAchievementsUI");
        std::string lines;
        {
            std::lock_guard guard(state->lock);
            for (const auto& [id, unlocked] : state->Section("achievements").items()) lines += "Unlocked: " + id + "\n";
        }
        Show("Achievements", lines.empty() ? "No achievement unlocked yet." : lines);
        return NativeValue{};
    });
    device.Define(kSocialClass, "KvSocialGPGSShowLeaderboardUI", [this, state](const NativeArgs& args) {
        Check(args, 0, "KvSocialGPGSShowLeaderboardUI");
        std::string lines;
        {
            std::lock_guard guard(state->lock);
            // One line for each board, as in "weekly: 1200" for a best score of 1200 on a board
            // named weekly.
            for (const auto& [board, best] : state->Section("scores").items()) {
                lines += board + ": " + std::to_string(best.value("score", std::int64_t{0})) + "\n";
            }
        }
        Show("Leaderboards", lines.empty() ? "No score yet." : lines);
        return NativeValue{};
    });
    // Server auth codes need a real service: answered empty.
    device.Define(kSocialClass, "KvSocialGPGSGetServerAuthCode", [](const NativeArgs& args) {
        Check(args, 0, "KvSocialGPGSGetServerAuthCode");
        return NativeValue{std::string()};
    });
    device.Define(kSocialClass, "KvSocialGPGSHasPermission", [](const NativeArgs& args) {
        Check(args, 1, "KvSocialGPGSHasPermission");
        // Every permission counts as granted, whichever is asked about; the request below agrees
        // by answering true at once.
        return NativeValue{true};
    });
    device.Define(kSocialClass, "KvSocialGPGSRequestPermission", [](const NativeArgs& args) {
        Check(args, 2, "KvSocialGPGSRequestPermission");
        Argument<NativeProxy>(args, 1, "KvSocialGPGSRequestPermission")->OnCallback(true);
        return NativeValue{};
    });
    device.Define(kSocialClass, "KvSocialGPGSSignOut", [](const NativeArgs& args) {
        Check(args, 0, "KvSocialGPGSSignOut");
        // Nothing changes on a sign-out: KvLocalUserGPGSIsAuthenticated goes on answering true.
        engine::log::Info(kLogSource, "the local player stays signed in: there is no other");
        return NativeValue{};
    });
}

// These answers are constants, so the handlers capture nothing and need no lock.
void GamesServiceStandIn::DefineLocalUser(NativeLibraryStandIn& device) {
    device.Define(kLocalUserClass, "KvLocalUserGPGSIsAuthenticated", [](const NativeArgs& args) {
        Check(args, 0, "KvLocalUserGPGSIsAuthenticated");
        return NativeValue{true};
    });
    device.Define(kLocalUserClass, "KvLocalUserGPGSIsUnderage", [](const NativeArgs& args) {
        Check(args, 0, "KvLocalUserGPGSIsUnderage");
        return NativeValue{false};
    });
    device.Define(kLocalUserClass, "KvLocalUserGPGSAuthenticate", [](const NativeArgs& args) {
        Check(args, 1, "KvLocalUserGPGSAuthenticate");
        // Signing in succeeds at once, and the callback has already run when the call returns.
        Argument<NativeProxy>(args, 0, "KvLocalUserGPGSAuthenticate")->OnCallback(true);
        return NativeValue{};
    });
    device.Define(kLocalUserClass, "KvLocalUserGPGSGetCurrentPlayerJSON", [](const NativeArgs& args) {
        Check(args, 0, "KvLocalUserGPGSGetCurrentPlayerJSON");
        // The id is the one that the score records carry as playerId, so that the game can match a
        // record with its player.
        return NativeValue{Json{
            {"id", kPlayerId},
            {"name", "Player"},
            {"displayName", "Player"},
            {"title", ""},
            {"iconImageUri", ""},
            {"hiResImageUri",
             ""}}.dump()};
    });
}

void GamesServiceStandIn::DefineSavedGames(NativeLibraryStandIn& device) {
    const auto state = state_;
    device.Define(kSavedGamesClass, "KvSavedGamesGPGSInit", [](const NativeArgs& args) {
        Check(args, 0, "KvSavedGamesGPGSInit");
        return NativeValue{};
    });
    device.Define(kSavedGamesClass, "KvSavedGamesGPGSSetCallbacks", [state](const NativeArgs& args) {
        Check(args, 2, "KvSavedGamesGPGSSetCallbacks");
        std::lock_guard guard(state->lock);
        // A later call replaces both callbacks. They are kept for any number of saves and loads,
        // not used up by the first.
        state->saveAnswer = Argument<NativeProxy>(args, 0, "KvSavedGamesGPGSSetCallbacks");
        state->loadAnswer = Argument<NativeProxy>(args, 1, "KvSavedGamesGPGSSetCallbacks");
        return NativeValue{};
    });
    // Shared by saving and deleting. The copy in memory changes only when the disk took the text,
    // so after a failed write a load still gives the game that was stored before. The callback is
    // handed back as a copy, for the caller to run once the lock is released.
    const auto store = [state](std::string text) {
        std::lock_guard guard(state->lock);
        const bool written = !state->savedGameFile || state->savedGameFile->Write(text);
        if (written) state->savedGame = std::move(text);
        return std::pair{written, state->saveAnswer};
    };
    device.Define(kSavedGamesClass, "KvSavedGamesGPGSSaveGameProgress", [store](const NativeArgs& args) {
        Check(args, 1, "KvSavedGamesGPGSSaveGameProgress");
        const auto [written, answer] = store(Argument<std::string>(args, 0, "KvSavedGamesGPGSSaveGameProgress"));
        // A save made before the callbacks are set is still stored; only its answer is left out.
        if (answer) answer->OnCallback(written);
        return NativeValue{};
    });
    device.Define(kSavedGamesClass, "KvSavedGamesGPGSLoadGameProgress", [state](const NativeArgs& args) {
        Check(args, 0, "KvSavedGamesGPGSLoadGameProgress");
        NativeProxy answer;
        std::string text;
        {
            std::lock_guard guard(state->lock);
            // The callback and the text are copied under the lock, so they belong together and a
            // save on another thread cannot change the text while it is handed over. With no saved
            // game the text is empty.
            answer = state->loadAnswer;
            text = state->savedGame;
        }
        if (answer) answer->OnCallback(text);
        return NativeValue{};
    });
    device.Define(kSavedGamesClass, "KvSavedGamesGPGSDeleteGameProgress", [store](const NativeArgs& args) {
        Check(args, 0, "KvSavedGamesGPGSDeleteGameProgress");
        // Deleting stores an empty text in place of the game, so a later load answers as if
        // nothing had been saved. The save callback is not run for it.
        store(std::string());
        return NativeValue{};
    });
}

// Without a dialog layer the text goes to the log, so the two screens that use this also work
// where nothing can be drawn.
void GamesServiceStandIn::Show(const std::string& title, const std::string& message) const {
    if (!dialogs_) {
        engine::log::Info(kLogSource, title + ": " + message);
        return;
    }
    // The button needs no action, since a press closes the dialog by itself; a tap beside the card
    // does the same.
    dialogs_->Show(DialogRequest{.title = title,
                                 .message = message,
                                 .buttons = {DialogButton{.label = "OK", .onClick = {}}},
                                 .cancelable = true});
}

}  // namespace desktop::standins
