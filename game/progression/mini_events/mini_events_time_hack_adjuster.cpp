/*
 * Brings every live entity that shows a mini event into line with a given server timestamp, taking
 * both event and remaining time from the service's schedule.
 */
#include "game/progression/mini_events/mini_events_time_hack_adjuster.h"

#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/types/mini_event_type.h"

namespace game {

using engine::ecs::Matcher;

MiniEventsTimeHackAdjuster::MiniEventsTimeHackAdjuster(Contexts& contexts, MiniEventsService& miniEventsService)
    : openingMiniEvents_(
          contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::MiniEventType()}).NoneOf({UiMatcher::Destroyed()}))),
      miniEventsService_(miniEventsService) {}

void MiniEventsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : openingMiniEvents_.GetEntities(buffer_)) {
        const MiniEventType current = miniEventsService_.GetMiniEventFromTime(serverTimestamp);
        if (current == MiniEventType::None) {
            // A zero timer, where there is one, lets the button's countdown system handle the
            // ending; the event type stays as it was.
            if (entity->hasTimeRemaining()) entity->ReplaceTimeRemaining(0);
            continue;
        }
        const float remaining = miniEventsService_.GetTimeRemaining(serverTimestamp);
        if (current != entity->miniEventType().value) {
            // Claimed before the type is replaced, so whatever reacts to the new type already
            // finds it claimed.
            miniEventsService_.ClaimEvent(current);
            entity->ReplaceMiniEventType(current);
        }
        if (remaining > 0) {
            entity->ReplaceTimeRemaining(remaining);
        } else if (entity->hasTimeRemaining()) {
            entity->ReplaceTimeRemaining(0);
        }
    }
    // Drops the entity references instead of holding them until the next adjustment.
    buffer_.clear();
}

}  // namespace game
