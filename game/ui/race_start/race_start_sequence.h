#pragma once

#include "game/types/race_start_sequence_element.h"

namespace game {

class Contexts;
class MapContext;
class MetaContext;
class UiContext;

// The running start sequence moves on to its next step; nothing happens while none runs.
void AdvanceStartSequence(MapContext& map);
// The running start sequence stops, and is cleared at the frame's end; nothing happens while none runs.
void StopStartSequence(MapContext& map);

// Offers fuel when the tank holds less than the race costs. A refill bought with gems or earned with a video lets the
// start go on; closing the offer while this step waits stops it.
class RaceStartSequenceElementPopupFuelRefill final : public IRaceStartSequenceElement {
public:
    explicit RaceStartSequenceElementPopupFuelRefill(Contexts& contexts);

    void Run(const RaceData& raceData) override;

private:
    UiContext& ui_;
    MapContext& map_;
    MetaContext& meta_;
};

}  // namespace game
