#pragma once

#include "game/types/mini_event_type.h"
#include "game/types/race_start_sequence_element.h"

namespace game {

class Contexts;
class FuelService;
class GameService;
class IAccountService;
class ITimeService;
class InternetService;
class MapContext;
class MetaContext;
class PrefsService;
class Services;
class UiContext;

// The running start sequence moves on to its next step; nothing happens while none runs.
void AdvanceStartSequence(MapContext& map);
// The running start sequence stops, and is cleared at the frame's end; nothing happens while none runs.
void StopStartSequence(MapContext& map);

// Warns that the active car still has free card places. The warning's own systems skip it (and let the start go on)
// when there is nothing to warn about; its buttons let the start go on or stop it.
class RaceStartSequenceElementPopupEmptySlots final : public IRaceStartSequenceElement {
public:
    explicit RaceStartSequenceElementPopupEmptySlots(Contexts& contexts);

    void Run(const RaceData& raceData) override;

private:
    UiContext& ui_;
};

// Warns that the active car is below the race's recommended level; the player may race anyway or stop.
class RaceStartSequenceElementLevelWarning final : public IRaceStartSequenceElement {
public:
    RaceStartSequenceElementLevelWarning(Contexts& contexts, PrefsService& prefs);

    void Run(const RaceData& raceData) override;

private:
    MapContext& map_;
    UiContext& ui_;
    PrefsService& prefs_;
};

// An online race needs the network: without it the start stops and the player is told so.
class RaceStartSequenceElementCheckInternet final : public IRaceStartSequenceElement {
public:
    RaceStartSequenceElementCheckInternet(Contexts& contexts, InternetService& internet);

    void Run(const RaceData& raceData) override;

private:
    MapContext& map_;
    InternetService& internet_;
};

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

// Takes the race's fuel: the last step of a map race, once every check has passed.
class RaceStartSequenceElementFuelConsume final : public IRaceStartSequenceElement {
public:
    RaceStartSequenceElementFuelConsume(Contexts& contexts, FuelService& fuel, ITimeService& time);

    void Run(const RaceData& raceData) override;

private:
    MapContext& map_;
    MetaContext& meta_;
    FuelService& fuel_;
    ITimeService& time_;
};

// Asks for the player's name before the first online race, once: the question is marked asked as it opens, so that
// closing it without a name does not bring it back. A name that the player has already set (in the settings) is not
// asked for again.
class RaceStartSequenceElementPopupName final : public IRaceStartSequenceElement {
public:
    static constexpr const char* FirstShowKey = "first_show_change_name_key";

    RaceStartSequenceElementPopupName(Contexts& contexts, PrefsService& prefs, const IAccountService& account);

    void Run(const RaceData& raceData) override;

private:
    UiContext& ui_;
    MapContext& map_;
    PrefsService& prefs_;
    const IAccountService& account_;
};

// A garage that holds more cars than it has places for races no more until the player lets some go.
class RaceStartSequenceElementRedundantShells final : public IRaceStartSequenceElement {
public:
    RaceStartSequenceElementRedundantShells(Contexts& contexts, PrefsService& prefs);

    void Run(const RaceData& raceData) override;

private:
    MapContext& map_;
    UiContext& ui_;
    PrefsService& prefs_;
};

// Starts a race through its checks: nothing happens while another start runs. The map's start button runs the
// empty-places and level warnings, the network check, the fuel offer and the fuel's taking; the garage's online race
// the network check, the garage's size, the name and the empty-places warning, which a mini event that brings its own
// cars leaves out; the race then knows its event. An online start answers whether it began.
void StartMapRace(Contexts& contexts, Services& services, const RaceData& race);
bool StartOnlineRace(Contexts& contexts, Services& services, const RaceData& race,
                     MiniEventType miniEvent = MiniEventType::None);

}  // namespace game
