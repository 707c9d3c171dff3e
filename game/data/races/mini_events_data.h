#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/types/mini_event_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The mini events that change online races for a while, one after another in a fixed rotation. Each has its texts
// and icons, the lowest league it may reach, and whether its opponents come from a generator of its own.
class MiniEventsData {
public:
    struct MiniEvent {
        std::string name;
        std::string inGameDescription;
        std::string description;
        // Image addresses of the event's button while it runs and when its reward waits.
        std::string activeIcon;
        std::string claimIcon;
        int minLeague = 0;
        bool isCarGenerated = false;
        // The part of the bot shell generators' asset names that serve this event.
        std::string leagueGeneratorName;

        static void Describe(engine::TypeBuilder<MiniEvent>& type);
    };

    // The event at a place of the rotation; throws std::out_of_range past its end.
    MiniEventType GetType(int index) const;
    int GetLength() const { return static_cast<int>(miniEvents.size()); }
    // Whether the event's opponents come from its own generator; false for an event without a description.
    bool IsGeneratedBotShell(MiniEventType type) const;

    static void Describe(engine::TypeBuilder<MiniEventsData>& type);

    std::vector<MiniEventType> miniEvents;
    std::map<MiniEventType, MiniEvent> miniEventsDescription;
    // Seconds that one event of the rotation lasts.
    std::int64_t reloadTime = 0;
    // The league from which the mini-events button shows.
    int startLeague = 0;
};

}  // namespace game
