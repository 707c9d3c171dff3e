/*
 * Connects the social interfaces to native static methods: a request goes out by method name with
 * a proxy, and the answer comes back as a flag or as JSON that is read into achievement and score
 * objects. Those objects hold a raw pointer to the SocialGpgs that made them and send their
 * reports back through it, so it has to outlive them and the pending callbacks. Lists reach
 * callbacks as pointers to local vectors, valid only during the call. A leaderboard is filled by
 * one or two such loads in a row.
 */
#include "modules/platform/games/gpgs_social.h"

#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/kv_android_java_callback.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform::games {
namespace {

using general::CustomDebug;

// The native classes, each named by a marker: the social calls attach the calling thread when they need to.
struct KvSocialGPGS {};
using Social = KvAndroidJavaSingletone<KvSocialGPGS>;

// The method is found by its text at run time, so a misspelled name compiles and shows up only
// when called.
NativeValue LocalUserCall(const char* method, NativeArgs args = {}) {
    return NativeLibrary::CallStatic(LocalUserGpgs::kNativeClassName, method, args);
}

// A proxy that answers on the thread the native side calls back on; an empty function skips the answer.
template <class... Args>
NativeProxy Proxy(std::function<void(Args...)> callback) {
    // Code reached from a callback must not assume the main thread, and that includes the lambdas
    // below that write members.
    return KvAndroidJavaCallback::ProxyCallback(std::move(callback), -1);
}

void Answer(const std::function<void(bool)>& callback, bool result) {
    if (callback) callback(result);
}

}  // namespace

// Asked from the native side on each call, unlike the name and id, which are stored by
// Authenticate.
bool LocalUserGpgs::authenticated() const {
    return NativeResultAs<bool>(LocalUserCall("KvLocalUserGPGSIsAuthenticated"), "KvLocalUserGPGSIsAuthenticated");
}

bool LocalUserGpgs::underage() const {
    return NativeResultAs<bool>(LocalUserCall("KvLocalUserGPGSIsUnderage"), "KvLocalUserGPGSIsUnderage");
}

// On success a second native call fetches the player, and name and id are stored before the
// callback runs, so the callback can already read them. The lambda holds a plain this, so the
// object must live until the native side answers.
void LocalUserGpgs::Authenticate(std::function<void(bool)> callback) {
    LocalUserCall("KvLocalUserGPGSAuthenticate",
                  {Proxy(std::function<void(bool)>([this, callback = std::move(callback)](bool success) {
                      // A failed sign-in leaves the name and id of an earlier one in place.
                      if (success) {
                          const std::string json =
                              NativeResultAs<std::string>(LocalUserCall("KvLocalUserGPGSGetCurrentPlayerJSON"),
                                                          "KvLocalUserGPGSGetCurrentPlayerJSON");
                          // With empty player text nothing is stored, yet the callback still gets
                          // true, so success does not promise a name.
                          if (const auto profile = ReadNativeRecord<NativeUserProfile>(json)) {
                              userName_ = profile->displayName;
                              id_ = profile->id;
                          }
                      }
                      Answer(callback, success);
                  }))});
}

// Throws at once without running the callback, so callers have to use the overload with a plain
// flag.
void LocalUserGpgs::Authenticate(std::function<void(bool, const std::string&)>) {
    throw vessa::NotImplementedError("LocalUserGpgs.Authenticate with an error text");
}

void LocalUserGpgs::LoadFriends(std::function<void(bool)>) {
    throw vessa::NotImplementedError("LocalUserGpgs.LoadFriends");
}

std::vector<std::shared_ptr<gpgs::IUserProfile>> LocalUserGpgs::friends() const {
    throw vessa::NotImplementedError("LocalUserGpgs.friends");
}

// The native side gives one description, which serves both before and after the unlock. The points
// are narrowed from 64 to 32 bits. A null platform is accepted here and matters only when progress
// is reported.
AchievementGpgs::AchievementGpgs(const NativeAchievement& achievement, SocialGpgs* platform)
    : id_(achievement.id),
      title_(achievement.name),
      achievedDescription_(achievement.description),
      unachievedDescription_(achievement.description),
      points_(static_cast<std::int32_t>(achievement.xpValue)),
      hidden_(achievement.state == AchievementState::Hidden),
      completed_(achievement.state == AchievementState::Unlocked),
      lastReportedDate_(achievement.LastReportedDate()),
      isIncremental_(achievement.type == AchievementType::Incremental),
      platform_(platform) {
    if (isIncremental_) {
        // The cast comes before the division, since whole-number division would give 0 for 3 of 4
        // steps instead of 75. A total below 1 gives 0 and avoids dividing by zero. The result is
        // not capped: 5 of 4 steps give 125.
        percentCompleted_ = achievement.totalSteps < 1
                                ? 0.0
                                : static_cast<double>(achievement.currentSteps) / achievement.totalSteps * 100.0;
    } else {
        // Without steps there are only two values, and the exact 100.0 is what
        // SocialGpgs::ReportProgress compares with.
        percentCompleted_ = completed_ ? 100.0 : 0.0;
    }
}

void AchievementGpgs::ReportProgress(std::function<void(bool)> callback) {
    // This test comes first, so an incremental achievement throws even without a platform, and its
    // callback is not run.
    if (isIncremental_) throw vessa::NotImplementedError("Reporting the steps of an incremental achievement");
    if (!platform_) {
        CustomDebug::LogError("Can't report progress for achievement!");
        Answer(callback, false);
        return;
    }
    // The platform unlocks only at exactly 100; with any other value the callback gets false.
    platform_->ReportProgress(id_, percentCompleted_, std::move(callback));
}

// The board's id comes from the request, because the native record does not carry it. The rank is
// narrowed from 64 to 32 bits.
ScoreGpgs::ScoreGpgs(std::string leaderboardID, const NativeScore& score, SocialGpgs* platform)
    : leaderboardID_(std::move(leaderboardID)),
      value_(score.score),
      date_(score.Date()),
      formattedValue_(score.displayScore),
      userID_(score.playerId),
      rank_(static_cast<std::int32_t>(score.rank)),
      platform_(platform) {}

void ScoreGpgs::ReportScore(std::function<void(bool)> callback) {
    if (!platform_) {
        CustomDebug::LogError("Can't report score!!!");
        Answer(callback, false);
        return;
    }
    platform_->ReportScore(value_, leaderboardID_, std::move(callback));
}

// Loads the board's scores, then, unless the board is already of the CurrentPlayer type, the
// player's own score in a second request. The callback runs once, after the last step that was
// needed.
void LeaderboardGpgs::LoadScores(std::function<void(bool)> callback) {
    if (!platform_) {
        CustomDebug::LogError("Error: can't load scores!");
        Answer(callback, false);
        return;
    }
    // Set before the request, because an answer arriving before LoadScores returns would otherwise
    // have its reset overwritten.
    loading_ = true;
    // The lambda's shared pointer keeps the board alive until the answer. It requires a board
    // owned by a shared_ptr, as CreateLeaderboard makes it; shared_from_this throws for one on the
    // stack.
    platform_->LoadScores(
        id_, leaderboardType_, timeScope_, -1,
        [self = shared_from_this(), callback](const std::vector<std::shared_ptr<gpgs::IScore>>* scores) {
            // No list and an empty list both count as failure, and the scores from an earlier load
            // are kept.
            if (!scores || scores->empty()) {
                self->loading_ = false;
                Answer(callback, false);
                return;
            }
            // The list has to be copied, since the pointer refers to a local vector in
            // SocialGpgs::LoadScores.
            self->scores_ = *scores;
            // The loading flag stays true across the second request, so observers see one
            // continuous load.
            if (self->leaderboardType_ != LeaderboardType::CurrentPlayer) {
                self->LoadLocalUserScore(callback);
                return;
            }
            self->loading_ = false;
            Answer(callback, true);
        });
}

// A failure here gives the callback false even though the board's scores from the first request
// are already stored.
void LeaderboardGpgs::LoadLocalUserScore(std::function<void(bool)> callback) {
    if (!platform_) {
        CustomDebug::LogError("Error: can't load local user scores!");
        Answer(callback, false);
        return;
    }
    loading_ = true;
    platform_->LoadScores(
        id_, LeaderboardType::CurrentPlayer, timeScope_, -1,
        [self = shared_from_this(), callback](const std::vector<std::shared_ptr<gpgs::IScore>>* scores) {
            // Cleared before the callback runs, so the callback sees a finished board and may
            // start another load.
            self->loading_ = false;
            if (!scores || scores->empty()) {
                Answer(callback, false);
                return;
            }
            // A request for the CurrentPlayer type yields at most one record, so the first is the
            // player's own.
            self->localUserScore_ = scores->front();
            Answer(callback, true);
        });
}

gpgs::UserScope LeaderboardGpgs::userScope() const { throw vessa::NotImplementedError("LeaderboardGpgs.userScope"); }

gpgs::Range LeaderboardGpgs::range() const { throw vessa::NotImplementedError("LeaderboardGpgs.range"); }

void LeaderboardGpgs::SetUserFilter(const std::vector<std::string>&) {
    throw vessa::NotImplementedError("LeaderboardGpgs.SetUserFilter");
}

// The settings are read only here and the pointer is not kept. Null settings and an empty client
// id both leave webClientId_ unset, which later switches off the server auth code.
SocialGpgs::SocialGpgs(std::shared_ptr<LocalUserGpgs> localUser, const gpgs::IGpgsSettings* settings)
    : localUser_(std::move(localUser)) {
    if (settings && !settings->webClientId().empty()) webClientId_ = settings->webClientId();
}

void SocialGpgs::Activate() {
    CustomDebug::Log("Activate social for Android");
    // The active platform is given a plain pointer, so this object must stay alive while it is the
    // active one.
    gpgs::Social::SetActive(this);
    // Without a client id an empty NativeValue still fills the argument, so the native method is
    // called with the same number of arguments either way.
    Social::CallStatic("KvSocialGPGSInit", webClientId_ ? NativeValue(*webClientId_) : NativeValue());
}

void SocialGpgs::SignOut() { Social::CallStatic("KvSocialGPGSSignOut"); }

std::string SocialGpgs::GetServerAuthCode() {
    // The native side is not asked without a client id; callers see the empty text as no code.
    if (!webClientId_) return {};
    return Social::CallStatic<std::string>("KvSocialGPGSGetServerAuthCode");
}

bool SocialGpgs::HasPermission(GooglePermission permission) {
    return Social::CallStatic<bool>("KvSocialGPGSHasPermission", static_cast<std::int32_t>(permission));
}

void SocialGpgs::RequestPermission(GooglePermission permission, std::function<void(bool)> callback) {
    Social::CallStatic("KvSocialGPGSRequestPermission", static_cast<std::int32_t>(permission),
                       Proxy(std::move(callback)));
}

void SocialGpgs::ReportProgress(const std::string& achievementID, double progress, std::function<void(bool)> callback) {
    // The comparison is exact, so 99.9 is refused without a native call. Partial progress has no
    // path through this method.
    if (progress != 100.0) {
        Answer(callback, false);
        return;
    }
    Social::CallStatic("KvSocialGPGSUnlockAchievement", achievementID, Proxy(std::move(callback)));
}

void SocialGpgs::LoadAchievements(gpgs::AchievementsCallback callback) {
    // With nobody to receive the list, no request is sent at all.
    if (!callback) return;
    Social::CallStatic("KvSocialGPGSLoadAchievements",
                       Proxy(std::function<void(std::string)>([this, callback](const std::string& json) {
                           std::vector<std::shared_ptr<gpgs::IAchievement>> achievements;
                           for (const auto& achievement : ReadNativeRecords<NativeAchievement>(json)) {
                               achievements.push_back(std::make_shared<AchievementGpgs>(achievement, this));
                           }
                           // An empty result is passed as null, so a receiver that gets a list can
                           // count on at least one entry. The vector dies after this call; the
                           // shared pointers in it may be kept.
                           callback(achievements.empty() ? nullptr : &achievements);
                       })));
}

// Reuses the achievements request and passes the same objects on under their other interface, so
// the null for an empty result carries over.
void SocialGpgs::LoadAchievementDescriptions(gpgs::AchievementDescriptionsCallback callback) {
    if (!callback) return;
    LoadAchievements([callback](const std::vector<std::shared_ptr<gpgs::IAchievement>>* achievements) {
        if (!achievements) {
            callback(nullptr);
            return;
        }
        std::vector<std::shared_ptr<gpgs::IAchievementDescription>> descriptions;
        for (const auto& achievement : *achievements) {
            // The cast shares ownership with the achievement. It gives null for an object without
            // the description interface, and that null would enter the list.
            descriptions.push_back(std::dynamic_pointer_cast<gpgs::IAchievementDescription>(achievement));
        }
        callback(&descriptions);
    });
}

std::shared_ptr<gpgs::IAchievement> SocialGpgs::CreateAchievement() { return std::make_shared<AchievementGpgs>(this); }

void SocialGpgs::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) {
    Social::CallStatic("KvSocialGPGSSubmitScore", score, board, Proxy(std::move(callback)));
}

// The configuration is read at the time of the call, so a later change does not affect a request
// under way.
void SocialGpgs::LoadScores(const std::string& leaderboardID, gpgs::ScoresCallback callback) {
    LoadScores(leaderboardID, leaderboardConfiguration_.leaderboardType, leaderboardConfiguration_.timeScope,
               leaderboardConfiguration_.rowCount, std::move(callback));
}

void SocialGpgs::LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType, TimeScope timeScope,
                            std::int32_t rowCount, gpgs::ScoresCallback callback) {
    if (!callback) return;
    const auto scope = static_cast<std::int32_t>(timeScope);
    // Scopes 0 and 1 pass unchanged and any other value becomes 2: a scope of 3 or -1 is sent as
    // 2.
    const std::int32_t timeSpan = scope == 0 || scope == 1 ? scope : 2;
    Social::CallStatic(
        "KvSocialGPGSLoadScores", leaderboardID, static_cast<std::int32_t>(leaderboardType), timeSpan, rowCount,
        Proxy(
            std::function<void(std::string)>([this, leaderboardID, leaderboardType, callback](const std::string& json) {
                // Empty text gives a null list, while an empty JSON list gives a list with no
                // entries. Receivers must handle both, as LeaderboardGpgs does.
                if (json.empty()) {
                    callback(nullptr);
                    return;
                }
                std::vector<NativeScore> records;
                // The answer's shape follows the requested type: one object for the current
                // player, an array otherwise. Reading the single object as a list would throw.
                if (leaderboardType == LeaderboardType::CurrentPlayer) {
                    if (auto record = ReadNativeRecord<NativeScore>(json)) records.push_back(*record);
                } else {
                    records = ReadNativeRecords<NativeScore>(json);
                }
                std::vector<std::shared_ptr<gpgs::IScore>> scores;
                for (const auto& record : records)
                    scores.push_back(std::make_shared<ScoreGpgs>(leaderboardID, record, this));
                callback(&scores);
            })));
}

// The board starts with the type and time scope configured at this moment. The configured row
// count is not passed on; the board's own loads send -1 instead.
std::shared_ptr<gpgs::ILeaderboard> SocialGpgs::CreateLeaderboard() {
    return std::make_shared<LeaderboardGpgs>(this, leaderboardConfiguration_.leaderboardType,
                                             leaderboardConfiguration_.timeScope);
}

void SocialGpgs::ShowAchievementsUI() { Social::CallStatic("KvSocialGPGSShowAchievementsUI"); }

void SocialGpgs::ShowLeaderboardUI() { Social::CallStatic("KvSocialGPGSShowLeaderboardUI"); }

}  // namespace modules::platform::games
