/*
 * Builds the shared ad, session and progress events and hands them to the analytics manager by way
 * of one small helper, while impression revenue calls the manager directly. Two kinds of state lie
 * behind the static methods: a session id held in memory under a mutex, and running counters kept
 * in the data state service. SendSessionStart sets the id that later events read, so events sent
 * before it carry an empty one. Counters are stored before their event is sent, so they advance
 * even when there is no manager to take it.
 */
#include "modules/analytics/core/common_events.h"

#include <fmt/format.h>
#include <algorithm>
#include <mutex>

#include "modules/analytics/core/analytics_clock.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/data_state_service.h"

namespace modules::analytics {
namespace {

using general::abstraction::AdActionResultType;
using general::abstraction::ConversionParameters;
using general::abstraction::EventParameters;

// Pairs the id with its lock; code that reads or writes the id must hold the lock for that access.
struct Session {
    std::mutex lock;
    std::string id;
};

// The function-local static is created on first use, and the language makes that creation safe
// when several threads arrive together.
Session& CurrentSession() {
    static Session session;
    return session;
}

std::string_view ToString(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Error: return "Error";
        case AdActionResultType::Success: return "Success";
        case AdActionResultType::Skip: return "Skip";
        case AdActionResultType::NoInternet: return "NoInternet";
        case AdActionResultType::NotAvailable: return "NotAvailable";
    }
    // Reached for a value that has no case above, such as a number cast to the enum; the event
    // then goes out with an empty status.
    return "";
}

// The capitalised words are what receivers of the availability event see; std::to_string on a bool
// would give "1" or "0" instead.
std::string BoolText(bool value) { return value ? "True" : "False"; }

// Without a manager the event is dropped silently: nothing is queued here and the caller is not
// told.
void Send(const std::string& eventName, const EventParameters& parameters) {
    if (const auto manager = AnalyticsManager::Instance()) manager->SendEvent(eventName, parameters);
}

std::string AdEventName(const std::string& serviceName, const std::string& adModule, std::string_view what) {
    return fmt::format("{0}_{1}_{2}", serviceName, adModule, what);
}

// The send time of ad events: the present UTC date and time in the general date-time form.
std::string SendTime() { return FormatGeneralDateTime(AnalyticsClock::UtcNow()); }

// Reads the number under the path, taking 0 when none is stored, adds the amount, writes the sum
// back and returns it. The data state service must exist by then, since its pointer is used
// directly, unlike the manager in Send.
std::int32_t Step(std::string_view path, std::int32_t amount) {
    const auto state = general::DataStateService::Instance();
    const std::int32_t value = state->Get<std::int32_t>(path, 0) + amount;
    state->Set<std::int32_t>(path, value, true);
    return value;
}

// Counts one more ad shown and reports the first and then every fifth.
void CounterStep(std::string_view path, const std::string& eventName) {
    const std::int32_t count = Step(path, 1);
    // Counts 1, 5, 10, 15 are sent, so the second report comes after four more ads and the later
    // ones after five. The test for 1 is separate because 1 is not a multiple of the chunk size.
    if (count == 1 || count % CommonEvents::AdsChunkSize == 0) Send(eventName, {{"count", std::to_string(count)}});
}

// Reports the newest whole thousand once the running total has passed it.
void CurrencyStep(std::string_view totalPath, std::string_view chunksPath, const std::string& eventName,
                  std::int32_t amount) {
    const std::int32_t total = Step(totalPath, amount);
    // Integer division drops the remainder. From a total of 950, an amount of 1200 gives 2150, so
    // chunks is 2 and one event with amount 2000 goes out; the skipped 1000 gets no event of its
    // own. A total of exactly 1000 already counts as one chunk.
    const std::int32_t chunks = total / CommonEvents::SoftCurrencyChunkSize;
    const auto state = general::DataStateService::Instance();
    // The stored value is the highest chunk reported so far. A negative amount can lower the
    // total, but nothing is sent again until the total climbs past that mark.
    if (chunks <= state->Get<std::int32_t>(chunksPath, 0)) return;
    // The mark is moved before sending, so the same thousand is not reported twice; an event that
    // Send drops is therefore not repeated later.
    state->Set<std::int32_t>(chunksPath, chunks, true);
    Send(eventName, {{"amount", std::to_string(chunks * CommonEvents::SoftCurrencyChunkSize)}});
}

// Appends the caller's extra parameters behind the fixed ones and refuses a repeated name.
void AddOptional(EventParameters& parameters, const EventParameters& optional) {
    for (const auto& [name, value] : optional) {
        // The search covers the items appended in earlier rounds too, so a name given twice within
        // the optional list also throws, not just one that clashes with a fixed parameter.
        const bool present =
            std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
        if (present) throw general::ArgumentError("An item with the same key has already been added. Key: " + name);
        parameters.emplace_back(name, value);
    }
}

}  // namespace

std::string_view ToString(CommonEvents::LevelResult result) {
    switch (result) {
        case CommonEvents::LevelResult::Complete: return "Complete";
        case CommonEvents::LevelResult::Fail: return "Fail";
        case CommonEvents::LevelResult::Exit: return "Exit";
        case CommonEvents::LevelResult::Reload: return "Reload";
        case CommonEvents::LevelResult::Skip: return "Skip";
    }
    // All five enumerators return above, so this serves only a number cast to the enum from
    // outside their range.
    return "";
}

std::string_view ToString(CommonEvents::UnlockType type) {
    switch (type) {
        case CommonEvents::UnlockType::Free: return "Free";
        case CommonEvents::UnlockType::InApp: return "InApp";
        case CommonEvents::UnlockType::Ads: return "Ads";
        case CommonEvents::UnlockType::Progress: return "Progress";
        case CommonEvents::UnlockType::Roulette: return "Roulette";
        case CommonEvents::UnlockType::DailyGift: return "DailyGift";
        case CommonEvents::UnlockType::Other: return "Other";
    }
    return "";
}

// Returns a copy that is made while the lock is still held, so the caller can use it freely while
// another thread starts a new session.
std::string CommonEvents::sessionId() {
    auto& session = CurrentSession();
    std::lock_guard lock(session.lock);
    return session.id;
}

void CommonEvents::ResetSession() {
    auto& session = CurrentSession();
    std::lock_guard lock(session.lock);
    session.id.clear();
}

// The text runs from "0" to "999" without leading zeros, so values repeat often and cannot
// identify an event by themselves.
std::string CommonEvents::GetEventIdParam() { return std::to_string(AnalyticsClock::Now().millisecond()); }

// With "max" and "video" the event is named "max_video_request"; the names are joined as given,
// with no change of case or check for empty parts.
void CommonEvents::SendAdRequest(const std::string& serviceName, const std::string& adModule,
                                 const std::string& adIdentifier, std::int32_t adCounter) {
    Send(AdEventName(serviceName, adModule, "request"), {{"unit_id", adIdentifier},
                                                         {"session_id", sessionId()},
                                                         {"ad_counter", std::to_string(adCounter)},
                                                         {"eventId", GetEventIdParam()}});
}

// The delay is passed on as the caller measured it, with no conversion of unit, and the error
// description is sent even when it is empty.
void CommonEvents::SendAdRespond(const std::string& serviceName, const std::string& adModule, std::int32_t delay,
                                 AdActionResultType responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier, std::int32_t adCounter) {
    Send(AdEventName(serviceName, adModule, "answer"), {{"delay", std::to_string(delay)},
                                                        {"unit_id", adIdentifier},
                                                        {"status", std::string(ToString(responseResultType))},
                                                        {"error_description", errorDescription},
                                                        {"session_id", sessionId()},
                                                        {"ad_counter", std::to_string(adCounter)},
                                                        {"eventId", GetEventIdParam()}});
}

// The send time and the event id come from separate clock readings, one UTC and one local, so the
// id need not be the millisecond of the send time.
void CommonEvents::SendAdShow(const std::string& serviceName, const std::string& adModule,
                              AdActionResultType responseResultType, std::int32_t delay,
                              const std::string& errorDescription, const std::string& adIdentifier,
                              const std::string& placement, std::int32_t adCounter) {
    Send(AdEventName(serviceName, adModule, "show"), {{"delay", std::to_string(delay)},
                                                      {"placement", placement},
                                                      {"unit_id", adIdentifier},
                                                      {"status", std::string(ToString(responseResultType))},
                                                      {"error_description", errorDescription},
                                                      {"send_time", SendTime()},
                                                      {"session_id", sessionId()},
                                                      {"ad_counter", std::to_string(adCounter)},
                                                      {"eventId", GetEventIdParam()}});
}

// Unlike the request, answer and show events, a click carries neither the ad counter nor an event
// id, so it can be matched to a show by unit, placement and session only.
void CommonEvents::SendAdClick(const std::string& serviceName, const std::string& adModule,
                               const std::string& adIdentifier, const std::string& placement) {
    Send(AdEventName(serviceName, adModule, "click"),
         {{"placement", placement}, {"unit_id", adIdentifier}, {"session_id", sessionId()}});
}

void CommonEvents::SendAdExpire(const std::string& serviceName, const std::string& adModule, std::int32_t delay,
                                const std::string& adIdentifier) {
    Send(AdEventName(serviceName, adModule, "expire"),
         {{"unit_id", adIdentifier}, {"delay", std::to_string(delay)}, {"session_id", sessionId()}});
}

void CommonEvents::SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                           bool adAvailabilityStatus, const std::string& adPlacement,
                                           const std::string& errorDescription, std::int32_t adCounter) {
    Send(AdEventName(serviceName, adModule, "availability_check"),
         {{"ad_availability_status", BoolText(adAvailabilityStatus)},
          {"session_id", sessionId()},
          {"placement", adPlacement},
          {"error_description", errorDescription},
          {"send_time", SendTime()},
          {"ad_counter", std::to_string(adCounter)},
          {"eventId", GetEventIdParam()}});
}

void CommonEvents::SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                      const std::string& adIdentifier, float revenue) {
    const auto manager = AnalyticsManager::Instance();
    // The manager is fetched once and checked here, because both calls below use it directly
    // instead of going through Send.
    if (!manager) return;
    manager->SendImpressionEvent("af_" + serviceName + "_ilrd_revenue", impressionJsonData, adIdentifier, revenue,
                                 sessionId());
    // The impression above is already sent at this point, so a revenue of 1.2 or -0.1 is still
    // reported there and only the conversion is left out. Both bounds, 0 and 1, let the conversion
    // through.
    if (revenue < 0 || revenue > 1) return;
    // Fields that the impression text does not give as text stay empty; the conversion goes out all the same.
    std::map<std::string, std::string> impression;
    // The map is filled only after a successful read, so text that cannot be parsed leaves it
    // empty and each looked-up field becomes an empty string. The exception is swallowed so that
    // bad impression text does not cost the conversion with its revenue.
    try {
        if (auto read =
                general::compact_json::Json::Deserialize<std::map<std::string, std::string>>(impressionJsonData)) {
            impression = std::move(*read);
        }
    } catch (const std::exception&) {
    }
    // Uses find rather than the map's index operator, which would insert an entry for each missing
    // name.
    const auto field = [&](const char* name) {
        const auto found = impression.find(name);
        return found == impression.end() ? std::string() : found->second;
    };
    // The revenue goes in as a double, not as text like the other values, and the currency is
    // fixed, so callers must pass the revenue in US dollars.
    manager->SendConversionEvent("ad_impression", ConversionParameters{
                                                      {"ad_platform", serviceName},
                                                      {"ad_source", field("network_name")},
                                                      {"ad_unit_name", field("max_ad_unit_id")},
                                                      {"ad_format", field("ad_format")},
                                                      {"value", static_cast<double>(revenue)},
                                                      {"currency", std::string("USD")},
                                                      {"placement", field("placement")},
                                                      {"network_placement", field("network_placement")},
                                                      {"waterfall_info_name", field("waterfall_info_name")},
                                                      {"waterfall_info_test_name", field("waterfall_info_test_name")},
                                                  });
}

// Ad modules other than rewarded video and interstitial fall through both tests and are not
// counted.
void CommonEvents::SendAdShowOptimizationEvent(general::abstraction::AdModule adModule) {
    if (adModule == general::abstraction::AdModule::RewardedVideo) {
        SendRewardedVideoShow();
    } else if (adModule == general::abstraction::AdModule::Interstitial) {
        SendInterstitialShow();
    }
}

// Advances two counters, its own and the combined one. After three interstitials and two rewarded
// videos from zero, the combined counter reports at 1 and 5, while each separate counter has
// reported only its 1.
void CommonEvents::SendInterstitialShow() {
    CounterStep(ShownInterstitials, "interstitials_shown");
    SendInterstitialAndRewardedVideoShow();
}

void CommonEvents::SendRewardedVideoShow() {
    CounterStep(ShownRewardedVideos, "rewarded_shown");
    SendInterstitialAndRewardedVideoShow();
}

// Both methods above already call this, so calling it as well for the same ad would count that ad
// twice in the combined total.
void CommonEvents::SendInterstitialAndRewardedVideoShow() {
    CounterStep(ShownInterstitialsAndRewardedVideos, "interstitials_and_rewarded_shown");
}

// Makes the id from the present local time in milliseconds, written in fixed notation with 17
// decimals. A further call replaces the id, and later events carry the new one.
void CommonEvents::SendSessionStart() {
    const auto now = AnalyticsClock::Now();
    const double milliseconds = static_cast<double>(now.ticks()) / general::DateTime::kTicksPerMillisecond;
    std::string id = fmt::format("{:.17f}", milliseconds);
    {
        // The inner block releases the lock before Send runs. The mutex is not recursive, so a
        // receiver that called sessionId() on this thread during the send would otherwise block
        // for good.
        auto& session = CurrentSession();
        std::lock_guard lock(session.lock);
        session.id = id;
    }
    Send("session_start", {{"session_id", id}});
}

// The id is left in place, so events sent after the finish and before the next start still belong
// to the finished session.
void CommonEvents::SendSessionFinish(std::int64_t sessionLengthInSeconds) {
    Send("session_finish", {{"time", std::to_string(sessionLengthInSeconds)}, {"session_id", sessionId()}});
}

void CommonEvents::SendLevelStart(std::int32_t levelNumber, const std::string& levelId,
                                  const EventParameters& optionalParameters) {
    EventParameters parameters{{"level_number", std::to_string(levelNumber)}, {"session_id", sessionId()}};
    // The level id is added before the optional parameters are checked. With a non-empty id, an
    // optional "level_id" is therefore a duplicate and throws; with an empty one it is accepted.
    if (!levelId.empty()) parameters.emplace_back("level_id", levelId);
    AddOptional(parameters, optionalParameters);
    Send("level_start", parameters);
}

// Works as the level start does, so the optional list here must also avoid "time" and "status".
void CommonEvents::SendLevelFinish(std::int32_t levelNumber, std::int32_t levelTimeInSeconds, LevelResult levelResult,
                                   const std::string& levelId, const EventParameters& optionalParameters) {
    EventParameters parameters{{"level_number", std::to_string(levelNumber)},
                               {"time", std::to_string(levelTimeInSeconds)},
                               {"status", std::string(ToString(levelResult))},
                               {"session_id", sessionId()}};
    if (!levelId.empty()) parameters.emplace_back("level_id", levelId);
    AddOptional(parameters, optionalParameters);
    Send("level_finish", parameters);
}

void CommonEvents::SendMatchesCount(std::int32_t levelNumber) {
    const bool listed = std::find(levelsToSend.begin(), levelsToSend.end(), levelNumber) != levelsToSend.end();
    // Takes the last listed level as the point from which the steps begin, so the list must stay
    // in ascending order and must not be empty.
    const std::int32_t last = levelsToSend.back();
    // With the list ending at 20, the levels 30, 40 and so on up to 200 match. Level 25 fails the
    // step test and 210 is beyond the limit; level 20 itself is sent because it is listed.
    const bool stepped = levelNumber > last && levelNumber <= MaxLevelToSend && (levelNumber - last) % LevelsStep == 0;
    if (listed || stepped) Send("matches_count", {{"count", std::to_string(levelNumber)}});
}

// Takes no optional parameters, so there are no names to clash, and an empty level id simply
// leaves "level_id" out.
void CommonEvents::SendSubLevelStart(std::int32_t levelNumber, std::int32_t subLevelNumber,
                                     const std::string& levelId) {
    EventParameters parameters{{"sublevel_number", std::to_string(subLevelNumber)},
                               {"level_number", std::to_string(levelNumber)},
                               {"session_id", sessionId()}};
    if (!levelId.empty()) parameters.emplace_back("level_id", levelId);
    Send("sublevel_start", parameters);
}

// The time and result are those of the sublevel, sent under the same "time" and "status" names
// that the level finish uses.
void CommonEvents::SendSubLevelFinish(std::int32_t levelNumber, std::int32_t subLevelNumber,
                                      std::int32_t matchTimeInSeconds, LevelResult matchResult,
                                      const std::string& levelId) {
    EventParameters parameters{{"sublevel_number", std::to_string(subLevelNumber)},
                               {"time", std::to_string(matchTimeInSeconds)},
                               {"status", std::string(ToString(matchResult))},
                               {"level_number", std::to_string(levelNumber)},
                               {"session_id", sessionId()}};
    if (!levelId.empty()) parameters.emplace_back("level_id", levelId);
    Send("sublevel_finish", parameters);
}

void CommonEvents::SendUnlockContent(std::int32_t levelNumber, UnlockType unlockType,
                                     const std::string& contentCategory, const std::string& contentName) {
    Send("unlock_content", {{"level_number", std::to_string(levelNumber)},
                            {"unlock_type", std::string(ToString(unlockType))},
                            {"category", contentCategory},
                            {"name", contentName},
                            {"session_id", sessionId()}});
}

// Earned and spent currency have separate totals and chunk marks, so spending never lowers the
// earned total.
void CommonEvents::SendEarnedSoftCurrency(std::int32_t amount) {
    CurrencyStep(EarnedSoftCurrency, EarnedSoftCurrencyChunks, "earned_soft_currency", amount);
}

// Pass the spent amount as a positive number: a negative one would pull the total down and hold
// back the next report.
void CommonEvents::SendSpentSoftCurrency(std::int32_t amount) {
    CurrencyStep(SpentSoftCurrency, SpentSoftCurrencyChunks, "spent_soft_currency", amount);
}

// Each unlock is sent with its running count, without the thinning used for ads. The count is
// worked out as an argument, so it is stored before Send looks for a manager.
void CommonEvents::SendSkinUnlocking() { Send("skins_unlocked", {{"count", std::to_string(Step(UnlockedSkins, 1))}}); }

void CommonEvents::SendMiniGameUnlock() {
    Send("mini_games_unlocked", {{"count", std::to_string(Step(UnlockedMiniGames, 1))}});
}

// Keeps no total of its own: the caller decides when to report and supplies the number of minutes,
// which goes out under "count".
void CommonEvents::SendPlaytime(std::int32_t minutes) { Send("playtime", {{"count", std::to_string(minutes)}}); }

}  // namespace modules::analytics
