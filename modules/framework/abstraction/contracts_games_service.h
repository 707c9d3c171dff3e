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

class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
};
class IUserProfile {
public:
    virtual ~IUserProfile() = default;
};
class ILocalUser : public virtual IUserProfile {};
class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;
};
class IAchievement {
public:
    virtual ~IAchievement() = default;
};
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
};
class IScore {
public:
    virtual ~IScore() = default;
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
    virtual bool HasPermission(GooglePermission permission) = 0;
    virtual void RequestPermission(GooglePermission permission, std::function<void(bool)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType,
                            LeaderboardTimeSpan timeScope, std::int32_t rowCount,
                            std::function<void(const std::vector<std::shared_ptr<IScore>>&)> callback) = 0;
};

class ISavedGamesGpgs {
public:
    virtual ~ISavedGamesGpgs() = default;
    virtual engine::Signal<bool>& onProgressLoad() = 0;
    virtual engine::Signal<bool>& onProgressSaved() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool isLoaded() const = 0;
    virtual void Initialize() = 0;
    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value, bool shouldSaveImmediately) = 0;
    virtual void SetDateTime(const std::string& key, DateTime value, bool shouldSaveImmediately) = 0;
    virtual void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) = 0;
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

class IAchievementGpgs : public virtual IAchievementDescription, public virtual IAchievement {
public:
    virtual bool isIncremental() const = 0;
};

class ILeaderboardGpgs : public virtual ILeaderboard {
public:
    virtual LeaderboardType leaderboardType() const = 0;
    virtual void SetLeaderboardType(LeaderboardType value) = 0;
    virtual void LoadLocalUserScore(std::function<void(bool)> callback) = 0;
};

class IScoreGpgs : public virtual IScore {};
class IUserProfileGpgs : public virtual IUserProfile {};
class ILocalUserGpgs : public virtual IUserProfileGpgs, public virtual ILocalUser {};

}  // namespace modules::general::abstraction::google_play_game_services
