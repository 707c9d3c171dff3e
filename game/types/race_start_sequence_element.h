#pragma once

namespace game {

class RaceData;

// One of the checks and questions that stand between the start button and a race: unfilled card places, a car below
// the race's level, the network, fuel, a name. Each ends by letting the start go on, by leaving that to the popup it
// opens, or by stopping the start.
class IRaceStartSequenceElement {
public:
    virtual ~IRaceStartSequenceElement() = default;

    virtual void Run(const RaceData& raceData) = 0;
};

}  // namespace game
