/*
 * Answers each request here at once, on the caller's thread and before the method returns: false
 * for a yes-or-no result, a null list for a load, and false with an empty text where an error text
 * is expected. Callers must therefore be ready for their callback to run inside the call itself.
 */
#include "modules/platform/games/gpgs_dummies.h"

namespace modules::platform::games {
namespace {

// Calling an empty std::function throws, so a caller that passes no callback is let through here.
void No(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
}

}  // namespace

void LocalUserGpgsDummy::Authenticate(std::function<void(bool)> callback) { No(callback); }

void LocalUserGpgsDummy::Authenticate(std::function<void(bool, const std::string&)> callback) {
    // The text is a temporary that lives only until the callback returns, so a receiver that wants
    // it later must copy it.
    if (callback) callback(false, {});
}

void LocalUserGpgsDummy::LoadFriends(std::function<void(bool)> callback) { No(callback); }

void SocialGpgsDummy::RequestPermission(GooglePermission, std::function<void(bool)> callback) { No(callback); }

void SocialGpgsDummy::ReportProgress(const std::string&, double, std::function<void(bool)> callback) { No(callback); }

void SocialGpgsDummy::LoadAchievementDescriptions(gpgs::AchievementDescriptionsCallback callback) {
    // Null, not a pointer to an empty list, so receivers have to test the pointer before reading
    // it.
    if (callback) callback(nullptr);
}

void SocialGpgsDummy::LoadAchievements(gpgs::AchievementsCallback callback) {
    if (callback) callback(nullptr);
}

void SocialGpgsDummy::ReportScore(std::int64_t, const std::string&, std::function<void(bool)> callback) {
    No(callback);
}

void SocialGpgsDummy::LoadScores(const std::string&, gpgs::ScoresCallback callback) {
    if (callback) callback(nullptr);
}

void SocialGpgsDummy::LoadScores(const std::string&, LeaderboardType, TimeScope, std::int32_t,
                                 gpgs::ScoresCallback callback) {
    if (callback) callback(nullptr);
}

// The leaderboard is left untouched, so whatever scores it held before stay in it.
void SocialGpgsDummy::LoadScores(gpgs::ILeaderboard&, std::function<void(bool)> callback) { No(callback); }

void SocialGpgsDummy::LoadUsers(const std::vector<std::string>&,
                                std::function<void(const std::vector<std::shared_ptr<gpgs::IUserProfile>>*)> callback) {
    if (callback) callback(nullptr);
}

void SocialGpgsDummy::Authenticate(gpgs::ILocalUser&, std::function<void(bool)> callback) { No(callback); }

void SocialGpgsDummy::Authenticate(gpgs::ILocalUser&, std::function<void(bool, const std::string&)> callback) {
    if (callback) callback(false, {});
}

void SocialGpgsDummy::LoadFriends(gpgs::ILocalUser&, std::function<void(bool)> callback) { No(callback); }

}  // namespace modules::platform::games
