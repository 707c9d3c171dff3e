/*
 * Takes a race start through its checks, popups and fuel payment, one element at a time. A start
 * is an entity in the map context that holds the list of elements, the race and an order, the
 * index of the current element. An element's Run advances the order, marks the start as failed, or
 * opens a popup and leaves the order alone, so that the start waits until the popup's side
 * advances or stops it. StartMapRace and StartOnlineRace differ in the elements they list, and
 * just the first of them takes fuel.
 */
#include "game/progression/race_start/race_start_sequence.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/core/game/game_service.h"
#include "game/core/game_controller.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/races/mini_events_data.h"
#include "game/data/races/race_data.h"
#include "game/economy/account/account_service.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/storage/shells_storage.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"

namespace game {

namespace {

// A popup of the start over the game's interface; `blur` dims what lies below it.
UiEntity& OpenPopup(UiContext& ui, PopupType type, bool blur, bool pooled) {
    UiEntity& popup = ui.CreateEntity();
    popup.AddPopup(type);
    popup.AddAsset(AssetsPathPopups::Popups().at(type).popup);
    popup.AddParent(GameController::UiRootNode(), false);
    popup.isBlur(blur);
    popup.isPoolView(pooled);
    return popup;
}

MetaEntity& FuelEntity(MetaContext& meta) {
    MetaEntity* fuel = meta.fuelWholeEntity();
    // A missing amount is an error here and not 0, because the consume step writes the amount
    // back: a cost of 5 taken from an assumed 0 would store -5.
    if (!fuel || !fuel->hasInteger()) throw std::logic_error("a race is started before the fuel is known");
    return *fuel;
}

using Elements = std::vector<std::shared_ptr<IRaceStartSequenceElement>>;

// A start begins only while none runs, no race is under way and the game waits for no change of state: a second tap
// on a start button in the moment between a start's end and the curtain's fall would take the fuel again.
bool MayBeginStart(const Contexts& contexts, Services& services) {
    const GameService& game = RequiredService(services.gameService(), "The race start", "game service");
    return !contexts.map->hasStartSequence() && game.CanStartRace();
}

MapEntity& StartSequence(MapContext& map, Elements elements, const RaceData& race) {
    MapEntity& sequence = map.SetStartSequence(std::make_shared<Elements>(std::move(elements)));
    sequence.AddOrder(0);
    // The address of the race is handed over, not a copy, so the race must outlive the sequence.
    sequence.AddRaceData(&race);
    return sequence;
}

}  // namespace

// Does nothing when no start runs, so a popup that can also be opened outside a start may call it
// freely. A missing order counts as 0. After the last element the order equals the list's size, so
// whoever uses it as an index must check the range first.
void AdvanceStartSequence(MapContext& map) {
    if (MapEntity* sequence = map.startSequenceEntity()) {
        sequence->ReplaceOrder((sequence->hasOrder() ? sequence->order().value : 0) + 1);
    }
}

// Only marks the sequence; the entity is not removed here, and an advance that follows still finds
// it.
void StopStartSequence(MapContext& map) {
    if (MapEntity* sequence = map.startSequenceEntity()) sequence->isFailed(true);
}

RaceStartSequenceElementPopupEmptySlots::RaceStartSequenceElementPopupEmptySlots(Contexts& contexts)
    : ui_(*contexts.ui) {}

void RaceStartSequenceElementPopupEmptySlots::Run(const RaceData&) {
    // The entity gets just its type. PopupShellEmptySlotsCreateSystem then either gives it a car
    // and a view or destroys it and advances the start, so this step never advances by itself.
    ui_.CreateEntity().AddPopup(PopupType::ShellEmptySlots);
}

RaceStartSequenceElementLevelWarning::RaceStartSequenceElementLevelWarning(Contexts& contexts, PrefsService& prefs)
    : map_(*contexts.map), ui_(*contexts.ui), prefs_(prefs) {}

void RaceStartSequenceElementLevelWarning::Run(const RaceData& raceData) {
    const Slot* active = ShellsStorage::Player(prefs_).ActiveSlot();
    // The warning needs a level strictly below the recommended one: with 5 recommended, level 4 is
    // warned and level 5 goes on. Without an active slot there is nothing to compare and the start
    // goes on.
    if (active && active->shell.level < raceData.RecommendedMinLevel()) {
        OpenPopup(ui_, PopupType::ShellLevelWarning, true, false);
        return;
    }
    AdvanceStartSequence(map_);
}

RaceStartSequenceElementCheckInternet::RaceStartSequenceElementCheckInternet(Contexts& contexts,
                                                                             InternetService& internet)
    : map_(*contexts.map), internet_(internet) {}

void RaceStartSequenceElementCheckInternet::Run(const RaceData& raceData) {
    if (GameService::IsSimulatedMultiplayerMode(raceData.GameMode()) && !internet_.IsInternetAvailable()) {
        StopStartSequence(map_);
        internet_.ShowNoInternetPopup();
    }
    // A stopped start runs nothing more, so the advance only moves the count.
    AdvanceStartSequence(map_);
}

RaceStartSequenceElementPopupFuelRefill::RaceStartSequenceElementPopupFuelRefill(Contexts& contexts)
    : ui_(*contexts.ui), map_(*contexts.map), meta_(*contexts.meta) {}

void RaceStartSequenceElementPopupFuelRefill::Run(const RaceData& raceData) {
    // Fuel equal to the cost is enough. Otherwise the start waits on the offer: a gem refill
    // advances it, and closing the offer while this is still the current element stops it.
    if (FuelEntity(meta_).integer().value >= raceData.FuelCost()) {
        AdvanceStartSequence(map_);
        return;
    }
    OpenPopup(ui_, PopupType::Fuel, true, true);
}

RaceStartSequenceElementFuelConsume::RaceStartSequenceElementFuelConsume(Contexts& contexts, FuelService& fuel,
                                                                         ITimeService& time)
    : map_(*contexts.map), meta_(*contexts.meta), fuel_(fuel), time_(time) {}

void RaceStartSequenceElementFuelConsume::Run(const RaceData& raceData) {
    MetaEntity& fuel = FuelEntity(meta_);
    const int cost = raceData.FuelCost();
    // The amount is not checked again, so this step relies on the refill step placed before it in
    // StartMapRace. The entity and the service are charged the same cost to keep them in step: 7
    // with a cost of 5 leaves 2.
    fuel.ReplaceInteger(fuel.integer().value - cost);
    fuel_.ConsumeFuelValidated(static_cast<float>(cost), time_.Timestamp());
    AdvanceStartSequence(map_);
}

RaceStartSequenceElementPopupName::RaceStartSequenceElementPopupName(Contexts& contexts, PrefsService& prefs,
                                                                     const IAccountService& account)
    : ui_(*contexts.ui), map_(*contexts.map), prefs_(prefs), account_(account) {}

void RaceStartSequenceElementPopupName::Run(const RaceData&) {
    // The flag reads as true until it is first saved, and it is cleared when the popup opens, not
    // when a name is given. A player who closes the popup without a name is therefore not asked
    // again.
    if (!account_.IsNameVerified() && ReadSavedFlag(prefs_, FirstShowKey, true, "RaceStart")) {
        OpenPopup(ui_, PopupType::ChangeName, false, true);
        prefs_.SetBool(FirstShowKey, false);
        return;
    }
    AdvanceStartSequence(map_);
}

RaceStartSequenceElementRedundantShells::RaceStartSequenceElementRedundantShells(Contexts& contexts,
                                                                                 PrefsService& prefs)
    : map_(*contexts.map), ui_(*contexts.ui), prefs_(prefs) {}

void RaceStartSequenceElementRedundantShells::Run(const RaceData&) {
    ShellsStorage& storage = ShellsStorage::Player(prefs_);
    // A full garage still passes: with a capacity of 10, 10 cars go on and 11 stop the start. The
    // popup opens after the stop, so nothing waits on it.
    if (static_cast<int>(storage.SavedShells().size()) > storage.ShellsCapacity()) {
        StopStartSequence(map_);
        OpenPopup(ui_, PopupType::ModeSelectLocked, true, false);
        return;
    }
    AdvanceStartSequence(map_);
}

void StartMapRace(Contexts& contexts, Services& services, const RaceData& race) {
    if (!MayBeginStart(contexts, services)) return;
    PrefsService& prefs = *services.prefsService();
    // The order matters: fuel is taken last, so a start that stops at an earlier step costs
    // nothing, and the refill step must come right before the consume step.
    StartSequence(*contexts.map,
                  {std::make_shared<RaceStartSequenceElementPopupEmptySlots>(contexts),
                   std::make_shared<RaceStartSequenceElementLevelWarning>(contexts, prefs),
                   std::make_shared<RaceStartSequenceElementCheckInternet>(contexts, *services.internetService()),
                   std::make_shared<RaceStartSequenceElementPopupFuelRefill>(contexts),
                   std::make_shared<RaceStartSequenceElementFuelConsume>(contexts, *services.fuelService(),
                                                                         *services.timeService())},
                  race);
}

// Returns true once the sequence has begun; a later step may still stop it.
bool StartOnlineRace(Contexts& contexts, Services& services, const RaceData& race, MiniEventType miniEvent) {
    if (!MayBeginStart(contexts, services)) return false;
    PrefsService& prefs = *services.prefsService();
    const IAccountService& account = RequiredService(services.accountService(), "The online race", "account service");
    Elements elements{std::make_shared<RaceStartSequenceElementCheckInternet>(contexts, *services.internetService()),
                      std::make_shared<RaceStartSequenceElementRedundantShells>(contexts, prefs),
                      std::make_shared<RaceStartSequenceElementPopupName>(contexts, prefs, account)};
    const MiniEventsData* events = Data::MiniEventsData();
    // When the events data is missing, the empty slots warning is kept.
    if (events == nullptr || !events->IsGeneratedBotShell(miniEvent)) {
        elements.push_back(std::make_shared<RaceStartSequenceElementPopupEmptySlots>(contexts));
    }
    MapEntity& sequence = StartSequence(*contexts.map, std::move(elements), race);
    // The component is added for a real mini event only, so its absence marks an ordinary online
    // race.
    if (miniEvent != MiniEventType::None) sequence.AddMiniEventType(miniEvent);
    return true;
}

}  // namespace game
