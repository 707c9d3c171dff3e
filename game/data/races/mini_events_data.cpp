/*
 * Answers lookups on the rotation of mini events, scales a gust to a car's mass and checks the
 * event content. The rotation list and the description map are separate fields joined by
 * MiniEventType, and the rule in MiniEventsData::Describe reports a listed event that has no
 * description. The lookups still deal with bad input themselves: a wrong index throws, while an
 * undescribed event counts as one without generated cars.
 */
#include "game/data/races/mini_events_data.h"

#include <stdexcept>

#include "engine/resources/holds_content_path.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot miniEventsData;

}  // namespace

// Inside Data the plain name MiniEventsData means this method, so the template argument needs
// game:: to reach the class.
const MiniEventsData* Data::MiniEventsData() { return Cached<game::MiniEventsData>(&Data::miniEvents, miniEventsData); }

MiniEventType MiniEventsData::GetType(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge position. With three
    // events 0 to 2 pass and 3 throws.
    if (index < 0 || index >= GetLength()) {
        throw std::out_of_range("MiniEventsData: miniEvents: no event at " + std::to_string(index));
    }
    return miniEvents[static_cast<std::size_t>(index)];
}

bool MiniEventsData::IsGeneratedBotShell(MiniEventType type) const {
    const auto found = miniEventsDescription.find(type);
    return found != miniEventsDescription.end() && found->second.isCarGenerated;
}

// With gustSpeed 10 and referenceCarMass 1000, a car of 2000 is pushed at 5 and one of 500 at 20.
// The sign of gustSpeed carries over, and the test on carMass keeps the division away from zero.
float MiniEventsData::Wind::GustSpeedFor(float carMass) const {
    // A car without a mass of its own is pushed as the reference car.
    return carMass > 0 ? gustSpeed * referenceCarMass / carMass : gustSpeed;
}

void MiniEventsData::Wind::Describe(engine::TypeBuilder<Wind>& type) {
    type.Name("MiniEventsData.Wind")
        .Constructor<>()
        .Field("gustCurve", &Wind::gustCurve)
        .Field("gustSpeed", &Wind::gustSpeed)
        .Field("gustSeconds", &Wind::gustSeconds)
        .Field("gustPause", &Wind::gustPause)
        .Field("referenceCarMass", &Wind::referenceCarMass)
        .Field("gustEffect", &Wind::gustEffect)
        .Attribute(engine::HoldsContentPath{.folder = "Prefabs/"});
    // A gust is stretched to its seconds and the next waits for its pause: neither may be empty, or gusts would
    // follow each other in every step.
    type.Rule([](const Wind& wind, engine::RuleSink& sink) {
        if (wind.gustSeconds <= 0) sink.Fail("gustSeconds", "must be a positive number of seconds");
        // Equal ends pass and make the pause fixed: {4, 4} is accepted, {4, 3} and {0, 3} are not.
        if (wind.gustPause.x <= 0 || wind.gustPause.y < wind.gustPause.x) {
            sink.Fail("gustPause", "must be a range of positive seconds, its end not below its start");
        }
        // A zero reference mass would cancel the push on a car with a mass of its own, and a
        // negative one would turn it round.
        if (wind.referenceCarMass <= 0) sink.Fail("referenceCarMass", "must be a positive mass");
    });
}

void MiniEventsData::MiniEvent::Describe(engine::TypeBuilder<MiniEvent>& type) {
    type.Name("MiniEventsData.MiniEvent")
        .Constructor<>()
        .Field("name", &MiniEvent::name)
        .Field("inGameDescription", &MiniEvent::inGameDescription)
        .Field("description", &MiniEvent::description)
        .Field("activeIcon", &MiniEvent::activeIcon)
        .Attribute(engine::HoldsContentPath{})
        .Field("claimIcon", &MiniEvent::claimIcon)
        .Attribute(engine::HoldsContentPath{})
        .Field("minLeague", &MiniEvent::minLeague)
        .Field("isCarGenerated", &MiniEvent::isCarGenerated)
        .Field("leagueGeneratorName", &MiniEvent::leagueGeneratorName);
}

void MiniEventsData::Describe(engine::TypeBuilder<MiniEventsData>& type) {
    type.Name("MiniEventsData")
        .Constructor<>()
        .Field("miniEvents", &MiniEventsData::miniEvents)
        .Field("miniEventsDescription", &MiniEventsData::miniEventsDescription)
        .Field("reloadTime", &MiniEventsData::reloadTime)
        .Field("startLeague", &MiniEventsData::startLeague)
        .Field("sorrelwind", &MiniEventsData::sorrelwind);
    // The rotation divides time by reloadTime and shows each event's texts, so both must be there.
    type.Rule([](const MiniEventsData& data, engine::RuleSink& sink) {
        if (data.reloadTime <= 0) sink.Fail("reloadTime", "must be a positive number of seconds");
        if (data.miniEvents.empty()) sink.Fail("miniEvents", "the rotation holds no event");
        // The check runs from the list to the map, so a description for an event outside the
        // rotation is accepted.
        for (const MiniEventType event : data.miniEvents) {
            if (!data.miniEventsDescription.contains(event)) {
                sink.Fail("miniEventsDescription", "no description for " + engine::TypeOf<MiniEventType>().EnumName(
                                                                               static_cast<std::int64_t>(event)));
            }
        }
    });
}

}  // namespace game
