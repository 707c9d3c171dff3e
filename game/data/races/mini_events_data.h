#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"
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

    // The wind of a Sorrelwind race: gusts that blow at every car along the track, one after another with a pause
    // drawn between them. A gust's push follows `gustCurve` (drawn over 0..1) stretched to `gustSeconds` and scaled
    // to `gustSpeed` (m/s; below 0 it blows from ahead) for a car of `referenceCarMass`; a lighter car is pushed the
    // more, a heavier one the less, in inverse proportion to its mass.
    struct Wind {
        engine::AnimationCurve gustCurve;
        float gustSpeed = 0;
        float gustSeconds = 0;
        // Seconds between the end of one gust and the start of the next, drawn between x and y.
        engine::Vec2 gustPause{0, 0};
        float referenceCarMass = 1;
        // The template of what the player sees of a gust, hung on the race's camera.
        std::string gustEffect;

        // The push a car of the given mass takes at a gust's peak.
        float GustSpeedFor(float carMass) const;

        static void Describe(engine::TypeBuilder<Wind>& type);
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
    Wind sorrelwind;
};

}  // namespace game
