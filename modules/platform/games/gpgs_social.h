/*
 * Holds the player, achievement, score and leaderboard objects that game code sees, and
 * SocialGpgs, the entry point that ties them together. SocialGpgs is given the local user at
 * construction and hands that same object out through localUser(), where sign-in takes place.
 * Achievements, scores and boards keep a raw pointer back to SocialGpgs and answer their inline
 * getters from fields, so reading those asks nothing of the device. A board loads its own scores,
 * and SocialGpgs passes a load request for a board object on to it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/framework/abstraction/contracts_games_service.h"
#include "modules/platform/games/gpgs_records.h"

// The games service's social objects: the player, achievements, leaderboards and scores, over the native library's
// games-service classes. Their answers come through callback proxies that run on the thread the native side calls
// back on.
namespace modules::platform::games {

namespace gpgs = general::abstraction::google_play_game_services;
using general::abstraction::GooglePermission;
using general::abstraction::LeaderboardConfiguration;
using general::abstraction::LeaderboardType;
using general::abstraction::TimeScope;

// Declared ahead because the classes below point to SocialGpgs, which is defined last. They can
// hold the pointer here but cannot call through it in an inline body.
class SocialGpgs;

// A copy of a player's display name and id. Virtual inheritance lets a class that reaches the
// interface by several virtual paths hold one copy of it, which matters to LocalUserGpgs with its
// two bases.
class UserProfileGpgs : public virtual gpgs::IUserProfileGpgs {
public:
    UserProfileGpgs() = default;
    explicit UserProfileGpgs(const NativeUserProfile& profile) : userName_(profile.displayName), id_(profile.id) {}

    std::string userName() const override { return userName_; }
    std::string id() const override { return id_; }
    // Friendship and state are constants, not looked up: a profile reads as no friend and as
    // Online, whoever it describes.
    bool isFriend() const override { return false; }
    gpgs::UserState state() const override { return gpgs::UserState::Online; }

protected:
    // Protected so that LocalUserGpgs can fill them after construction; with the default
    // constructor they start empty.
    std::string userName_;
    std::string id_;
};

// The player signed in on this device. The name and id come with the first successful sign-in.
class LocalUserGpgs final : public UserProfileGpgs, public gpgs::ILocalUserGpgs {
public:
    // The Java class is named by this text, so it must match the package and class on the Java
    // side letter for letter. The C++ compiler cannot notice a mismatch.
    static constexpr const char* kNativeClassName = "com.orvanite.KvSocialGPGS.KvLocalUserGPGS";

    bool authenticated() const override;
    bool underage() const override;
    // SavedGamesGpgs::Initialize calls this when authenticated() is false, and starts over from
    // the callback when that receives true.
    void Authenticate(std::function<void(bool)> callback) override;
    // NotImplementedError, as friends are.
    void Authenticate(std::function<void(bool, const std::string&)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;
    std::vector<std::shared_ptr<gpgs::IUserProfile>> friends() const override;

    // Restated here so that a call through either base ends at the name and id stored in
    // UserProfileGpgs.
    std::string userName() const override { return UserProfileGpgs::userName(); }
    std::string id() const override { return UserProfileGpgs::id(); }
    bool isFriend() const override { return false; }
    gpgs::UserState state() const override { return UserProfileGpgs::state(); }
};

// An achievement built from a native record, or a blank one that the caller fills through the two
// setters. A blank one has an empty id and 0 percent, and is neither hidden, completed nor
// incremental.
class AchievementGpgs final : public gpgs::IAchievementGpgs {
public:
    explicit AchievementGpgs(SocialGpgs* platform) : platform_(platform) {}
    AchievementGpgs(const NativeAchievement& achievement, SocialGpgs* platform);

    std::string id() const override { return id_; }
    std::string title() const override { return title_; }
    std::string achievedDescription() const override { return achievedDescription_; }
    std::string unachievedDescription() const override { return unachievedDescription_; }
    bool hidden() const override { return hidden_; }
    std::int32_t points() const override { return points_; }
    double percentCompleted() const override { return percentCompleted_; }
    bool completed() const override { return completed_; }
    general::abstraction::DateTime lastReportedDate() const override { return lastReportedDate_; }
    bool isIncremental() const override { return isIncremental_; }
    // Stores the figure as given, without a range check, and touches nothing else: after
    // SetPercentCompleted(100) on a blank achievement, completed() still answers false.
    void SetPercentCompleted(double percent) { percentCompleted_ = percent; }
    void SetId(std::string id) { id_ = std::move(id); }
    // Only a whole achievement is reported: NotImplementedError for an incremental one.
    void ReportProgress(std::function<void(bool)> callback) override;

private:
    std::string id_;
    std::string title_;
    std::string achievedDescription_;
    std::string unachievedDescription_;
    std::int32_t points_ = 0;
    bool hidden_ = false;
    bool completed_ = false;
    double percentCompleted_ = 0;
    // Starts at the clock's epoch, so a blank achievement gives that moment as its date; there is
    // no separate mark for one never reported.
    general::abstraction::DateTime lastReportedDate_{};
    bool isIncremental_ = false;
    // Not owned: nothing here keeps the SocialGpgs alive, so it must outlive the achievements that
    // point to it.
    SocialGpgs* platform_;
};

// One player's result on a board, fixed once built, as no setter changes it. The board's id is
// passed in beside the native record.
class ScoreGpgs final : public gpgs::IScoreGpgs {
public:
    ScoreGpgs(std::string leaderboardID, const NativeScore& score, SocialGpgs* platform);

    std::string leaderboardID() const override { return leaderboardID_; }
    std::int64_t value() const override { return value_; }
    general::abstraction::DateTime date() const override { return date_; }
    std::string formattedValue() const override { return formattedValue_; }
    std::string userID() const override { return userID_; }
    std::int32_t rank() const override { return rank_; }
    void ReportScore(std::function<void(bool)> callback) override;

private:
    std::string leaderboardID_;
    // This field, rank_ and platform_ have no default value, so the constructor has to set them;
    // left out, they would be indeterminate.
    std::int64_t value_;
    general::abstraction::DateTime date_;
    std::string formattedValue_;
    std::string userID_;
    std::int32_t rank_;
    SocialGpgs* platform_;
};

// A board and the scores it holds. Because of enable_shared_from_this it has to be owned by a
// shared_ptr before shared_from_this() is used; on a board made on the stack that call throws
// std::bad_weak_ptr.
class LeaderboardGpgs final : public gpgs::ILeaderboardGpgs, public std::enable_shared_from_this<LeaderboardGpgs> {
public:
    explicit LeaderboardGpgs(SocialGpgs* platform) : platform_(platform) {}
    // The time scope is chosen here, as there is no setter for it, while the type can still change
    // through SetLeaderboardType. A board made without these arguments starts as AllTime and
    // CurrentPlayer.
    LeaderboardGpgs(SocialGpgs* platform, LeaderboardType type, TimeScope timeScope)
        : timeScope_(timeScope), leaderboardType_(type), platform_(platform) {}

    std::string id() const override { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    std::string title() const override { return title_; }
    bool loading() const override { return loading_; }
    TimeScope timeScope() const override { return timeScope_; }
    // NotImplementedError: the service ranks all players and loads by row count.
    gpgs::UserScope userScope() const override;
    gpgs::Range range() const override;
    std::int32_t maxRange() const override { return maxRange_; }
    // Copies the list but shares the scores in it, so a caller's copy keeps its rows when the
    // board's own list is replaced.
    std::vector<std::shared_ptr<gpgs::IScore>> scores() const override { return scores_; }
    std::shared_ptr<gpgs::IScore> localUserScore() const override { return localUserScore_; }
    LeaderboardType leaderboardType() const override { return leaderboardType_; }
    void SetLeaderboardType(LeaderboardType value) override { leaderboardType_ = value; }
    // The board's scores, then for a board of several players the local player's own.
    void LoadScores(std::function<void(bool)> callback) override;
    void LoadLocalUserScore(std::function<void(bool)> callback) override;
    // NotImplementedError: the service filters no players.
    void SetUserFilter(const std::vector<std::string>& userIDs) override;

private:
    // Empty until SetId names the board; neither constructor takes an id.
    std::string id_;
    std::string title_ = "Default";
    std::int32_t maxRange_ = 25;
    TimeScope timeScope_ = TimeScope::AllTime;
    LeaderboardType leaderboardType_ = LeaderboardType::CurrentPlayer;
    bool loading_ = false;
    std::vector<std::shared_ptr<gpgs::IScore>> scores_;
    std::shared_ptr<gpgs::IScore> localUserScore_;
    SocialGpgs* platform_;
};

class SocialGpgs final : public gpgs::ISocialGpgs {
public:
    static constexpr const char* kNativeClassName = "com.orvanite.KvSocialGPGS.KvSocialGPGS";

    // The settings' web client id, none when empty or without settings.
    SocialGpgs(std::shared_ptr<LocalUserGpgs> localUser, const gpgs::IGpgsSettings* settings);

    std::shared_ptr<gpgs::ILocalUser> localUser() const override { return localUser_; }
    // Read off the web client id alone. This is why an empty id is kept as no value: an optional
    // holding an empty text would answer true here.
    bool isRequestedAuthCode() const override { return webClientId_.has_value(); }
    LeaderboardConfiguration leaderboardConfiguration() const override { return leaderboardConfiguration_; }
    void SetLeaderboardConfiguration(LeaderboardConfiguration value) override { leaderboardConfiguration_ = value; }
    void Activate() override;
    void SignOut() override;
    // The empty text without a web client id.
    std::string GetServerAuthCode() override;
    // SavedGamesGpgs asks this for DriveAppFolder and then GamesLite before it saves, loads or
    // deletes, so the answer at that moment counts, not one remembered from sign-in.
    bool HasPermission(GooglePermission permission) override;
    void RequestPermission(GooglePermission permission, std::function<void(bool)> callback) override;
    // Only 100 per cent unlocks; anything less answers false without asking the native side.
    void ReportProgress(const std::string& achievementID, double progress, std::function<void(bool)> callback) override;
    void LoadAchievementDescriptions(gpgs::AchievementDescriptionsCallback callback) override;
    void LoadAchievements(gpgs::AchievementsCallback callback) override;
    std::shared_ptr<gpgs::IAchievement> CreateAchievement() override;
    void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) override;
    void LoadScores(const std::string& leaderboardID, gpgs::ScoresCallback callback) override;
    void LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType, TimeScope timeScope,
                    std::int32_t rowCount, gpgs::ScoresCallback callback) override;
    std::shared_ptr<gpgs::ILeaderboard> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    // The board object does the loading and keeps the result, and the callback gets just a flag.
    // The overloads above take a board's id instead and answer through a ScoresCallback.
    void LoadScores(gpgs::ILeaderboard& board, std::function<void(bool)> callback) override {
        board.LoadScores(callback);
    }
    bool GetLoading(const gpgs::ILeaderboard& board) const override { return board.loading(); }
    // The player signs in through the local user; these do nothing and call nothing back.
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(const std::vector<std::shared_ptr<gpgs::IUserProfile>>*)>) override {}
    void Authenticate(gpgs::ILocalUser&, std::function<void(bool)>) override {}
    void Authenticate(gpgs::ILocalUser&, std::function<void(bool, const std::string&)>) override {}
    void LoadFriends(gpgs::ILocalUser&, std::function<void(bool)>) override {}

private:
    // Shared with callers of localUser(), who may hold the player beyond the life of this object.
    std::shared_ptr<LocalUserGpgs> localUser_;
    std::optional<std::string> webClientId_;
    LeaderboardConfiguration leaderboardConfiguration_{};
};

}  // namespace modules::platform::games
