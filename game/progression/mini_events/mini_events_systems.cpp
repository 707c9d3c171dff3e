/*
 * Carries the garage button through its life as one UI entity holding an event type and a time
 * remaining. It is created with both values from a single clock reading, then counted down by
 * frame time, and when it reaches zero the event and time are asked of the service again. The
 * countdown thus runs locally between slots and is set right by the clock at each turn. Teardown
 * finds its entities by the event type alone.
 */
#include "game/progression/mini_events/mini_events_systems.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/systems.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/races/mini_events_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/storage/rank_service.h"
#include "game/types/popup_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// The mini events' clock: the server's time once it is known, the device's until then.
struct MiniEventsClock {
    // Held by reference, so both services must outlive each copy of the clock. Every Now() asks
    // again, which lets a later reading use the server's time even if an earlier one used the
    // device's.
    const ITimeValidationService& server;
    const ITimeService& device;
    std::int64_t Now() const { return ServerOrDeviceTimestamp(server, device); }
};

// From the league the events start at, and while no tutorial runs, the garage opens with the running event's button.
class InitializeMiniEventsButtonSystem final : public engine::ecs::System {
public:
    InitializeMiniEventsButtonSystem(Contexts& contexts, MiniEventsService& events, RankService& rank,
                                     MiniEventsClock clock)
        : contexts_(contexts), events_(events), rank_(rank), clock_(clock) {}

    void Initialize() override {
        const MiniEventsData* data = Data::MiniEventsData();
        // The null test has to stay first, as the last condition reads the configuration.
        if (data == nullptr || contexts_.game->hasTutorial() || rank_.GetCurrentLeague() < data->startLeague) return;
        // Read once, so that the event and its remaining time belong to the same slot even if a
        // boundary is near.
        const std::int64_t now = clock_.Now();
        const MiniEventType type = events_.GetMiniEventFromTime(now);
        if (type == MiniEventType::None) return;
        UiEntity& button = contexts_.ui->CreateEntity();
        button.AddAsset(
            AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::MiniEventsButton));
        button.AddMiniEventType(type);
        button.isButton(true);
        // This component, together with the event type, is what brings the button into the
        // countdown's group.
        button.AddTimeRemaining(events_.GetTimeRemaining(now));
        button.isPoolView(true);
    }

private:
    Contexts& contexts_;
    MiniEventsService& events_;
    RankService& rank_;
    MiniEventsClock clock_;
};

// The button counts its event's slot down on real time; at its end an open event popup closes and the button shows
// the next event, or goes when none is open to the player.
class ReduceMiniEventsTimeSystem final : public engine::ecs::System {
public:
    ReduceMiniEventsTimeSystem(Contexts& contexts, MiniEventsService& events, ITimeService& time, MiniEventsClock clock)
        : contexts_(contexts),
          events_(events),
          time_(time),
          clock_(clock),
          buttons_(contexts.ui->GetGroup(
              engine::ecs::Matcher::AllOf({UiMatcher::MiniEventType(), UiMatcher::TimeRemaining()}))),
          popups_(contexts.ui->GetGroup(UiMatcher::Popup().NoneOf({UiMatcher::Destroyed()}))) {}

    void Execute() override {
        // Unscaled time keeps the countdown going at real speed when the game's time is slowed or
        // stopped.
        const float step = time_.UnscaledDeltaTime();
        for (const auto& button : buttons_.GetEntities(buffer_)) {
            // Held at zero: with 0.3 seconds left and a step of 0.5 the timer becomes 0, not -0.2.
            button->ReplaceTimeRemaining(std::max(0.0f, button->timeRemaining().value - step));
        }
    }
    void Cleanup() override {
        for (const auto& button : buttons_.GetEntities(buffer_)) {
            // The end of a slot is recognised by the timer's value alone, so a timer set to zero
            // from outside, as the time adjuster does, causes the same turnover as one that ran
            // out.
            if (button->timeRemaining().value > 0) continue;
            for (const auto& popup : popups_.GetEntities(popupBuffer_)) {
                // Popups of other types stay open.
                if (popup->popup().type == PopupType::MiniEvent) popup->isDestroyed(true);
            }
            // The clock is read afresh because summed frame steps drift from it. If it still
            // stands one second before the boundary, the same event returns with one second left,
            // and the turnover happens again after that.
            const std::int64_t now = clock_.Now();
            const MiniEventType type = events_.GetMiniEventFromTime(now);
            if (type == MiniEventType::None) {
                button->isDestroyed(true);
                // Skips the replacements below, which would otherwise give the departing button
                // the type None and a new timer.
                continue;
            }
            button->ReplaceMiniEventType(type);
            button->ReplaceTimeRemaining(events_.GetTimeRemaining(now));
        }
    }

private:
    Contexts& contexts_;
    MiniEventsService& events_;
    ITimeService& time_;
    MiniEventsClock clock_;
    engine::ecs::Group<UiEntity>& buttons_;
    engine::ecs::Group<UiEntity>& popups_;
    std::vector<Ref<UiEntity>> buffer_;
    // Kept apart from the button buffer because the popup loop runs inside the button loop;
    // sharing one would overwrite the list being walked.
    std::vector<Ref<UiEntity>> popupBuffer_;
};

// Leaving the garage takes the button and an open event popup with it.
class TearDownMiniEventsButtonSystem final : public engine::ecs::System {
public:
    explicit TearDownMiniEventsButtonSystem(Contexts& contexts)
        : events_(contexts.ui->GetGroup(UiMatcher::MiniEventType())) {}
    void TearDown() override {
        // No timer is required here, unlike in the countdown's group, so entities that carry just
        // an event type are destroyed too.
        for (const auto& entity : events_.GetEntities(buffer_)) entity->isDestroyed(true);
    }

private:
    engine::ecs::Group<UiEntity>& events_;
    std::vector<Ref<UiEntity>> buffer_;
};

}  // namespace

MiniEventsSystems::MiniEventsSystems(Contexts& contexts, Services& services) : Feature("MiniEventsSystems") {
    MiniEventsService& events =
        RequiredService(services.miniEventsService(), "the mini events' systems", "mini events service");
    ITimeService& time = RequiredService(services.timeService(), "the mini events' systems", "time service");
    // Both systems receive copies of this pair of references, so they read the same two services
    // and agree on the time.
    const MiniEventsClock clock{
        RequiredService(services.timeValidationService(), "the mini events' systems", "time validation service"), time};
    Add<InitializeMiniEventsButtonSystem>(
        contexts, events, RequiredService(services.rankService(), "the mini events' systems", "rank service"), clock);
    Add<ReduceMiniEventsTimeSystem>(contexts, events, time, clock);
    Add<TearDownMiniEventsButtonSystem>(contexts);
}

}  // namespace game
