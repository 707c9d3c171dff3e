#pragma once

#include <cstdint>
#include <memory>

#include "game/core/service.h"
#include "game/types/mini_event_type.h"

namespace game {

class IBotShellFactory;
class PrefsService;
class RankService;

// The limited-time race variants of the hangar. Every player sees the same event at the same moment: time since a
// fixed start is cut into equal slots, each given to the next event of a configured sequence. The player opens
// (claims) the running event once; only the last claimed event is remembered.
class MiniEventsService final : public Service {
public:
    // 1992-01-28 00:00 UTC, where the schedule's first slot begins.
    static constexpr std::int64_t EventsStartTimestamp = 696556800;
    static constexpr const char* CurrentClaimedMiniEvent = "current_claimed_mini_event";

    MiniEventsService(Contexts& contexts, RankService& rankService, PrefsService& prefsService);

    // The event running at a Unix time for the player's league: the slot's event, or the next one in the sequence
    // that is not disabled and not above the league; None when none qualifies.
    MiniEventType GetMiniEventFromTime(std::int64_t now) const;
    // Seconds until the slot running at a Unix time ends.
    float GetTimeRemaining(std::int64_t now) const;

    void ClaimEvent(MiniEventType type);
    bool IsEventClaimed(MiniEventType type) const;

    // The bots of an event race: a generator of the player's league whose name carries the event's, as many cards
    // as the player's car holds, and only cars and cards the player has unlocked (in Danger Space, Self
    // Destruction too). Throws std::logic_error when the league has no generator for the event.
    std::unique_ptr<IBotShellFactory> GetEventBotShellFactory(MiniEventType type) const;

private:
    RankService& rankService_;
    PrefsService& prefsService_;
};

}  // namespace game
