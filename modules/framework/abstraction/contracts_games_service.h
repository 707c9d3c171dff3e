/*
 * Describes a social platform in general terms first, then extends it for the games service with
 * permissions, leaderboard types and saved games. Work that may take time reports through a
 * callback or a signal, while the plain getters answer at once with what the object holds. Objects
 * such as a leaderboard or the local user both hold data and start their own loading, and the
 * platform has matching calls that take the object as an argument. Saved games form a separate key
 * and value store with its own loading and saving signals.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/module_records.h"

// The contracts of the games service: sign-in, saved games, achievements and leaderboards. The social bases are the
// platform's own notions of a social platform, a user, an achievement, a leaderboard and a score.
namespace modules::general::abstraction::google_play_game_services {

// A user's presence, as the platform names it.
enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };

class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
};

class ILocalUser : public virtual IUserProfile {
public:
    // The overload follows from the callback: a lambda taking one bool fits only this form, and
    // one taking a bool and a string only the next. A bare nullptr or a lambda that accepts any
    // arguments fits both and does not compile.
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void Authenticate(std::function<void(bool, const std::string&)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
    // Has no callback of its own, so read it after LoadFriends has called back with true.
    virtual std::vector<std::shared_ptr<IUserProfile>> friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;
    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual std::int32_t points() const = 0;
};

class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual std::string id() const = 0;
    virtual double percentCompleted() const = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual DateTime lastReportedDate() const = 0;
    // Takes no amount, so the report concerns the state of this object.
    // ISocialPlatform::ReportProgress is the form for a caller that has only an id and a number.
    virtual void ReportProgress(std::function<void(bool)> callback) = 0;
};

class IScore {
public:
    virtual ~IScore() = default;
    virtual std::string leaderboardID() const = 0;
    // The plain 64-bit number, for comparing and calculating; formattedValue is the text for
    // display and should not be parsed back.
    virtual std::int64_t value() const = 0;
    virtual DateTime date() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    virtual std::int32_t rank() const = 0;
    virtual void ReportScore(std::function<void(bool)> callback) = 0;
};

// Which players a leaderboard ranks.
enum class UserScope { Global = 0, FriendsOnly = 1 };

// A run of a leaderboard's ranks: the first one and how many.
struct Range {
    // The run covers from up to from + count - 1: with from 1 and count 10 it is ranks 1 to 10.
    // The defaults give a count of 0, which is an empty run.
    std::int32_t from = 0;
    std::int32_t count = 0;
};

// The scopes and the range can be read but not set here; the user filter is the only setting that
// this contract lets a caller change. Set the filter before LoadScores, and read scores() and
// localUserScore() once its callback has reported true.
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual bool loading() const = 0;
    virtual TimeScope timeScope() const = 0;
    virtual UserScope userScope() const = 0;
    virtual Range range() const = 0;
    virtual std::int32_t maxRange() const = 0;
    virtual std::vector<std::shared_ptr<IScore>> scores() const = 0;
    virtual std::shared_ptr<IScore> localUserScore() const = 0;
    virtual void LoadScores(std::function<void(bool)> callback) = 0;
    // Limits the board to some players.
    virtual void SetUserFilter(const std::vector<std::string>& userIDs) = 0;
};

using AchievementsCallback = std::function<void(const std::vector<std::shared_ptr<IAchievement>>*)>;
using AchievementDescriptionsCallback =
    std::function<void(const std::vector<std::shared_ptr<IAchievementDescription>>*)>;
// None when nothing was loaded.
using ScoresCallback = std::function<void(const std::vector<std::shared_ptr<IScore>>*)>;

// The platform's social services: the local user, achievements and leaderboards.
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual std::shared_ptr<ILocalUser> localUser() const = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress,
                                std::function<void(bool)> callback) = 0;
    // The list arrives as a pointer, here and in the other list callbacks, so test it for null
    // before the loop: null and an empty list are different answers. Copy the shared_ptr elements
    // to keep them, since the callback type promises nothing about the list after it returns.
    virtual void LoadAchievementDescriptions(AchievementDescriptionsCallback callback) = 0;
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardID, ScoresCallback callback) = 0;
    virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // Fills in the board passed by reference and reports only success, so the scores are read from
    // the board itself. The board must stay alive until the callback has run; the user in the
    // calls below is borrowed in the same way.
    virtual void LoadScores(ILeaderboard& board, std::function<void(bool)> callback) = 0;
    virtual bool GetLoading(const ILeaderboard& board) const = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIDs,
                           std::function<void(const std::vector<std::shared_ptr<IUserProfile>>*)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool, const std::string&)> callback) = 0;
    virtual void LoadFriends(ILocalUser& user, std::function<void(bool)> callback) = 0;
};

// The social platform the game's social calls reach, once one is activated.
class Social {
public:
    // A raw pointer carries no ownership, so whoever calls SetActive keeps the platform alive
    // while it is active. Callers allow for null, as there may be no active platform yet.
    static ISocialPlatform* Active();
    static void SetActive(ISocialPlatform* platform);
};

class IGpgsSettings {
public:
    virtual ~IGpgsSettings() = default;
    virtual bool isGpgsEnabled() const = 0;
    virtual std::string appId() const = 0;
    virtual std::string webClientId() const = 0;
};

class ISocialGpgs : public virtual ISocialPlatform {
public:
    virtual bool isRequestedAuthCode() const = 0;
    virtual LeaderboardConfiguration leaderboardConfiguration() const = 0;
    virtual void SetLeaderboardConfiguration(LeaderboardConfiguration value) = 0;
    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    virtual std::string GetServerAuthCode() = 0;
    // Answers at once, whereas RequestPermission gives its answer through a callback. Check here
    // first and request only what is lacking.
    virtual bool HasPermission(GooglePermission permission) = 0;
    virtual void RequestPermission(GooglePermission permission, std::function<void(bool)> callback) = 0;
    using ISocialPlatform::LoadScores;
    // Declaring another LoadScores would hide the two inherited ones from callers of this
    // interface; the using line above keeps all three in one overload set.
    virtual void LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType, TimeScope timeScope,
                            std::int32_t rowCount, ScoresCallback callback) = 0;
};

class ISavedGamesGpgs {
public:
    virtual ~ISavedGamesGpgs() = default;
    // LoadGameProgress and Save return nothing, so a caller learns their outcome from this signal
    // and the next. Connect before starting either one.
    virtual engine::Signal<bool>& onProgressLoad() = 0;
    virtual engine::Signal<bool>& onProgressSaved() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool isLoaded() const = 0;
    virtual void Initialize() = 0;
    // With several values to store, pass false for each and call Save once at the end; passing
    // true every time asks for a save per value.
    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) = 0;
    virtual void SetDateTime(const std::string& key, DateTime value, bool shouldSaveImmediately) = 0;
    virtual void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) = 0;
    // A result equal to defaultValue does not show whether the key exists: false with a default of
    // false may be stored or missing. HasKey tells the two apart.
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual DateTime GetDateTime(const std::string& key, DateTime defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    virtual void LoadGameProgress() = 0;
    virtual void DeleteGameProgress() = 0;
};

// Both bases declare id() and hidden() with the same signature, so a single override in the
// implementing class serves both. Through a reference to this interface those two names are
// ambiguous, so convert it to one of the bases before calling them.
class IAchievementGpgs : public virtual IAchievementDescription, public virtual IAchievement {
public:
    virtual bool isIncremental() const = 0;
};

class ILeaderboardGpgs : public virtual ILeaderboard {
public:
    virtual LeaderboardType leaderboardType() const = 0;
    virtual void SetLeaderboardType(LeaderboardType value) = 0;
    // The callback carries only success or failure; the score itself is read from the inherited
    // localUserScore().
    virtual void LoadLocalUserScore(std::function<void(bool)> callback) = 0;
};

class IScoreGpgs : public virtual IScore {};
class IUserProfileGpgs : public virtual IUserProfile {};
// Both bases lead to IUserProfile, and virtual inheritance merges them into one, so userName() and
// the other profile getters stay unambiguous. Dropping virtual on any of these links would give
// the user two separate profiles.
class ILocalUserGpgs : public virtual IUserProfileGpgs, public virtual ILocalUser {};

}  // namespace modules::general::abstraction::google_play_game_services
