/*
 * Reads and writes the player's lasting figures through the settings store and makes the counters
 * of a match as entities in the stats context. Minutes and purchase figures are read from the
 * store at each call, while the recent places and the clock mark are kept in memory once read. The
 * clock check runs in two steps: a request is sent when the internet is available, and its answer
 * comes back later through a callback that compares the two clocks. Play time needs the focus
 * events, since losing focus is what moves the running stretch into the saved total.
 */
#include "game/analytics/stats_service.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/data/bot/bot_data.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/stats.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/json/json.h"
#include "modules/platform/check_server_time_service.h"

namespace game {
namespace {

constexpr const char* SavedMinutesKey = "saved_minutes_in_game";
constexpr const char* RecentPlacesKey = "recent_places_key";
constexpr const char* PurchaseCountKey = "purchase_count";
constexpr const char* BucksSpentKey = "bucks_spent";
constexpr const char* UserCheaterKey = "is_user_cheater";

using modules::general::compact_json::JsonConvert;

}  // namespace

StatsService::StatsService(Contexts& contexts, PrefsService& prefsService, AnalyticsService& analyticsService,
                           InternetService& internetService, ITimeService& timeService)
    : StatsService(contexts, prefsService, analyticsService, internetService, timeService,
                   modules::platform::CheckServerTimeService::ServerUrl()) {}

StatsService::StatsService(Contexts& contexts, PrefsService& prefsService, AnalyticsService& analyticsService,
                           InternetService& internetService, ITimeService& timeService, std::string timeUri)
    : Service(contexts),
      prefsService_(prefsService),
      analyticsService_(analyticsService),
      internetService_(internetService),
      timeService_(timeService),
      timeUri_(std::move(timeUri)),
      startApplicationFocusTime_(timeService.RealtimeSinceStartup()),
      isUserCheater_(ReadSavedFlag(prefsService, UserCheaterKey, false, "Stats")) {}

// Adds the running stretch to the banked minutes: with 12 saved, a stretch begun at 100 s and a
// clock now at 190 s, the result is 12 + 90 / 60 = 13.5.
float StatsService::TotalGameMinutes() const {
    return SavedGameMinutes() + (timeService_.RealtimeSinceStartup() - startApplicationFocusTime_) / 60.0f;
}

float StatsService::SavedGameMinutes() const {
    return ReadSavedFloat(prefsService_, SavedMinutesKey, 0.0f, 0.0f, std::numeric_limits<float>::max(), "Stats");
}
void StatsService::SetSavedGameMinutes(float value) { prefsService_.SetFloat(SavedMinutesKey, value); }
int StatsService::PurchasesCount() const { return ReadSavedCount(prefsService_, PurchaseCountKey, "Stats"); }
void StatsService::SetPurchasesCount(int value) { prefsService_.SetInt(PurchaseCountKey, value); }
float StatsService::TotalBucksSpent() const {
    return ReadSavedFloat(prefsService_, BucksSpentKey, 0.0f, 0.0f, std::numeric_limits<float>::max(), "Stats");
}
void StatsService::SetTotalBucksSpent(float value) { prefsService_.SetFloat(BucksSpentKey, value); }

const std::vector<int>& StatsService::RecentPlaces() {
    if (!recentPlaces_) {
        // The list is made before the store is read, so missing or damaged text leaves an empty
        // list in place and is not parsed again at the next call.
        recentPlaces_.emplace();
        const auto text = prefsService_.GetString(RecentPlacesKey, std::nullopt);
        if (text) {
            std::optional<std::vector<int>> places;
            try {
                places = JsonConvert::DeserializeObject<std::vector<int>>(*text);
            } catch (const std::exception&) {
            }
            // A damaged history only costs the bots their tuning until the next race stores one again.
            if (places) {
                *recentPlaces_ = std::move(*places);
            } else {
                engine::log::Error("StatsService", "the saved \"" + std::string(RecentPlacesKey) + "\" holds \"" +
                                                       *text + "\", no list of places; none is taken instead");
            }
        }
    }
    return *recentPlaces_;
}

// Store and memory are replaced together, so a reference obtained earlier from RecentPlaces shows
// the new list.
void StatsService::SetRecentPlaces(std::vector<int> places) {
    prefsService_.SetString(RecentPlacesKey, JsonConvert::SerializeObject(places));
    recentPlaces_ = std::move(places);
}

void StatsService::AddRecentPlace(int place) {
    const BotData* bots = Data::Bot();
    // Without bot data the length is 0, and the history is stored empty.
    const std::size_t historyLength = bots ? bots->raceHistoryModifier.size() : 0;
    std::vector<int> places = RecentPlaces();
    places.insert(places.begin(), place);
    // With a table of 3 entries, places {2, 5, 1} and a new 4, the list grows to {4, 2, 5, 1} and
    // is cut to {4, 2, 5}. Taking the smaller size matters for a short history, which resize would
    // otherwise pad with zeros as if they were places.
    places.resize(std::min(places.size(), historyLength));
    SetRecentPlaces(std::move(places));
}

void StatsService::OnApplicationFocus(bool isFocused) {
    if (isFocused) return;
    SetSavedGameMinutes(TotalGameMinutes());
    // The stretch restarts only after its minutes are saved. Without this, the next total would
    // count the same minutes twice, once in the saved figure and once in the running stretch.
    startApplicationFocusTime_ = timeService_.RealtimeSinceStartup();
}

void StatsService::CheckUserCheating() {
    if (isUserCheater_ || !internetService_.IsInternetAvailable()) return;
    engine::net::HttpRequest request;
    request.url = timeUri_;
    request.connectTimeout = RequestTimeoutSeconds;
    request.totalTimeout = RequestTimeoutSeconds;
    // The callback captures this service, so the request names it as its owner.
    modules::http::HttpEnvironment::client().Send(std::move(request), engine::Owner(*this),
                                                  [this](const engine::net::HttpResponse& response) {
                                                      // A request that got no answer changes nothing, so a
                                                      // later call can try again.
                                                      if (response.answered())
                                                          OnServerTime(response.status, response.body);
                                                  });
}

void StatsService::OnServerTime(int status, const std::string& body) {
    // The mark is tested again because several requests may be under way before the first answer
    // arrives; once one has marked the player, the others do nothing.
    if (status < 200 || status >= 300 || isUserCheater_) return;
    std::optional<std::string> text;
    try {
        // The body is expected to be a JSON text, quotes included, with the time inside it.
        text = JsonConvert::DeserializeObject<std::string>(body);
    } catch (const std::exception&) {
        return;
    }
    if (!text) return;
    const auto serverTime = modules::platform::CheckServerTimeService::ParseServerTime(*text);
    if (!serverTime) return;
    const auto deviceMilliseconds = timeService_.Timestamp() * 1000;
    // A device clock 45 minutes ahead differs by 2,700,000 ms, which divided by 60,000 gives 45
    // and exceeds the limit of 30. The absolute value treats a clock that is behind in the same
    // way, and a difference of exactly 30 still passes.
    const float minutes = static_cast<float>(deviceMilliseconds - serverTime->ToUnixMilliseconds()) / 60000.0f;
    if (std::abs(minutes) <= MinutesOffset) return;
    isUserCheater_ = true;
    // Saved so that the constructor finds the mark at the next start; the memory copy alone would
    // last only for this run.
    prefsService_.SetBool(UserCheaterKey, true);
    analyticsService_.CreateFirebaseUserProperty("cheaters", "1");
}

StatsEntity& StatsService::CreateInMatchStatsEntity() {
    // The flag set here is common to the match counters; the callers below add what tells one
    // counter from another.
    StatsEntity& entity = contexts_.stats->CreateEntity();
    entity.isInMatchStats(true);
    return entity;
}

// This counter has a component of its own, unlike the two below, which share the integer component
// and differ by their flag.
void StatsService::CreateCardsUsedEntity() { CreateInMatchStatsEntity().AddCardsInMatchUsed(0); }

void StatsService::CreateBotsDestroyedEntity() {
    StatsEntity& entity = CreateInMatchStatsEntity();
    entity.isBotsDestroyed(true);
    entity.AddInteger(0);
}

void StatsService::CreateCopsDestroyedEntity() {
    StatsEntity& entity = CreateInMatchStatsEntity();
    entity.isCopsDestroyed(true);
    entity.AddInteger(0);
}

}  // namespace game
