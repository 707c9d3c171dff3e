#include "game/progression/mini_events/mini_events_service.h"

#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/races/mini_events_data.h"
#include "game/model/enumerations.h"
#include "game/progression/rank/rank_service.h"

namespace game {
namespace {

// The A/B list of switched-off events: names or numbers separated by commas; pieces that name no event are ignored.
std::set<MiniEventType> DisabledEvents() {
    const auto* controller = GameController::InstanceIfExist();
    const std::string list = controller != nullptr ? controller->inGameAbTestData().disabledMiniEvents()
                                                   : InGameAbTestData().disabledMiniEvents();
    std::set<MiniEventType> disabled;
    std::string_view rest = list;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (const auto named = EnumFromName<MiniEventType>(piece)) {
            disabled.insert(*named);
        } else {
            int number = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
            if (error == std::errc() && end == piece.data() + piece.size() && !piece.empty()) {
                disabled.insert(static_cast<MiniEventType>(number));
            }
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return disabled;
}

// The configuration, when it can drive a schedule at all: slots of positive length and at least one event.
const MiniEventsData* Schedule() {
    const MiniEventsData* data = Data::MiniEventsData();
    if (data == nullptr || data->reloadTime <= 0 || data->miniEvents.empty()) return nullptr;
    return data;
}

// Counted from the schedule's start; a time before it still falls into a slot of its own rather than before the
// first, so the remainder is never negative.
std::int64_t PositiveRemainder(std::int64_t value, std::int64_t divisor) {
    const std::int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace

MiniEventsService::MiniEventsService(Contexts& contexts, RankService& rankService, PrefsService& prefsService)
    : Service(contexts), rankService_(rankService), prefsService_(prefsService) {}

MiniEventType MiniEventsService::GetMiniEventFromTime(std::int64_t now) const {
    const MiniEventsData* data = Schedule();
    if (data == nullptr) return MiniEventType::None;
    const std::set<MiniEventType> disabled = DisabledEvents();
    const std::int64_t slot = (now - EventsStartTimestamp) / data->reloadTime;
    const auto count = static_cast<std::int64_t>(data->miniEvents.size());
    const std::int64_t start = PositiveRemainder(slot, count);
    const int league = rankService_.GetCurrentLeague();
    for (std::int64_t step = 0; step < count; ++step) {
        const MiniEventType type = data->miniEvents[static_cast<std::size_t>((start + step) % count)];
        const auto description = data->miniEventsDescription.find(type);
        const int minLeague = description != data->miniEventsDescription.end() ? description->second.minLeague : 0;
        if (league >= minLeague && !disabled.contains(type)) return type;
    }
    return MiniEventType::None;
}

float MiniEventsService::GetTimeRemaining(std::int64_t now) const {
    const MiniEventsData* data = Schedule();
    if (data == nullptr) return 0.0f;
    return static_cast<float>(data->reloadTime - PositiveRemainder(now - EventsStartTimestamp, data->reloadTime));
}

void MiniEventsService::ClaimEvent(MiniEventType type) {
    if (IsEventClaimed(type)) return;
    prefsService_.SetString(CurrentClaimedMiniEvent, ToString(type));
}

bool MiniEventsService::IsEventClaimed(MiniEventType type) const {
    const auto claimed = prefsService_.GetString(CurrentClaimedMiniEvent, std::nullopt);
    return claimed && *claimed == ToString(type);
}

}  // namespace game
