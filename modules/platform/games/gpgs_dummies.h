/*
 * Stands in for the player, the social platform and the saved game with objects that reach no
 * native code. Requests with a callback are answered with a refusal in the source file, while the
 * rest return fixed values inline. The only state is the leaderboard configuration, which reads
 * back as set, and two signals that nothing here raises. Code that uses these objects must accept
 * null pointers and must not wait for a signal.
 */
#pragma once

#include "modules/platform/games/gpgs_social.h"

// What a build for another store hands out in place of the games service: objects that do nothing and answer every
// question with no, nothing or empty.
namespace modules::platform::games {

// This player stays signed out whatever is called. LocalUserGpgs throws for friends and for the
// sign-in with an error text, whereas these answer quietly.
class LocalUserGpgsDummy final : public gpgs::ILocalUserGpgs {
public:
    std::string userName() const override { return {}; }
    std::string id() const override { return {}; }
    bool isFriend() const override { return false; }
    gpgs::UserState state() const override { return gpgs::UserState::Offline; }
    bool authenticated() const override { return false; }
    bool underage() const override { return false; }
    void Authenticate(std::function<void(bool)> callback) override;
    void Authenticate(std::function<void(bool, const std::string&)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;
    std::vector<std::shared_ptr<gpgs::IUserProfile>> friends() const override { return {}; }
};

class SocialGpgsDummy final : public gpgs::ISocialGpgs {
public:
    // Null rather than a LocalUserGpgsDummy, so callers must test it; GpgsManager hands out the
    // dummy player separately.
    std::shared_ptr<gpgs::ILocalUser> localUser() const override { return nullptr; }
    bool isRequestedAuthCode() const override { return false; }
    LeaderboardConfiguration leaderboardConfiguration() const override { return leaderboardConfiguration_; }
    void SetLeaderboardConfiguration(LeaderboardConfiguration value) override { leaderboardConfiguration_ = value; }
    // Unlike SocialGpgs, this does not make itself the active platform, so whatever was active
    // before stays so.
    void Activate() override {}
    void SignOut() override {}
    std::string GetServerAuthCode() override { return {}; }
    bool HasPermission(GooglePermission) override { return false; }
    void RequestPermission(GooglePermission, std::function<void(bool)> callback) override;
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override;
    void LoadAchievementDescriptions(gpgs::AchievementDescriptionsCallback callback) override;
    void LoadAchievements(gpgs::AchievementsCallback callback) override;
    // SocialGpgs returns a fresh object here, so code shared between stores has to check for null
    // before filling one in.
    std::shared_ptr<gpgs::IAchievement> CreateAchievement() override { return nullptr; }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> callback) override;
    void LoadScores(const std::string&, gpgs::ScoresCallback callback) override;
    void LoadScores(const std::string&, LeaderboardType, TimeScope, std::int32_t,
                    gpgs::ScoresCallback callback) override;
    std::shared_ptr<gpgs::ILeaderboard> CreateLeaderboard() override { return nullptr; }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    void LoadScores(gpgs::ILeaderboard&, std::function<void(bool)> callback) override;
    // Loads here finish before they return, so no leaderboard is ever in the middle of one.
    bool GetLoading(const gpgs::ILeaderboard&) const override { return false; }
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(const std::vector<std::shared_ptr<gpgs::IUserProfile>>*)> callback) override;
    void Authenticate(gpgs::ILocalUser&, std::function<void(bool)> callback) override;
    void Authenticate(gpgs::ILocalUser&, std::function<void(bool, const std::string&)> callback) override;
    void LoadFriends(gpgs::ILocalUser&, std::function<void(bool)> callback) override;

private:
    // Kept so that a caller reads back what it set; no load in this class looks at it. The braces
    // give a defined starting value before the first set.
    LeaderboardConfiguration leaderboardConfiguration_{};
};

// A store that forgets: writes are dropped, so a value set a moment ago is not found by HasKey or
// the getters. Progress that must survive has to be kept elsewhere.
class SavedGamesGpgsDummy final : public gpgs::ISavedGamesGpgs {
public:
    // Subscribing works as usual, but neither signal fires, not even after LoadGameProgress or
    // Save. Code that continues only on a signal would wait forever, so it should check isLoaded
    // or isAuthenticated first.
    engine::Signal<bool>& onProgressLoad() override { return onProgressLoad_; }
    engine::Signal<bool>& onProgressSaved() override { return onProgressSaved_; }
    bool isAuthenticated() const override { return false; }
    bool isLoaded() const override { return false; }
    void Initialize() override {}
    void SetBool(const std::string&, bool, bool) override {}
    void SetFloat(const std::string&, float, bool) override {}
    void SetDouble(const std::string&, double, bool) override {}
    void SetInt(const std::string&, std::int32_t, bool) override {}
    void SetDateTime(const std::string&, general::abstraction::DateTime, bool) override {}
    void SetString(const std::string&, const std::string&, bool) override {}
    // The getters ignore the caller's default and return the type's zero or empty value: GetInt
    // with a default of 5 gives 0, not 5. A caller that needs its own default must test HasKey
    // first.
    bool GetBool(const std::string&, bool) override { return false; }
    float GetFloat(const std::string&, float) override { return 0; }
    double GetDouble(const std::string&, double) override { return 0; }
    std::int32_t GetInt(const std::string&, std::int32_t) override { return 0; }
    // The value is a default-built DateTime, again not the one passed in.
    general::abstraction::DateTime GetDateTime(const std::string&, general::abstraction::DateTime) override {
        return {};
    }
    std::string GetString(const std::string&, const std::string&) override { return {}; }
    bool HasKey(const std::string&) override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    void Save() override {}
    void LoadGameProgress() override {}
    void DeleteGameProgress() override {}

private:
    // The accessors return references to these, so a reference is valid only as long as this
    // object lives.
    engine::Signal<bool> onProgressLoad_;
    engine::Signal<bool> onProgressSaved_;
};

}  // namespace modules::platform::games
