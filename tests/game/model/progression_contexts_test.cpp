/*
 * Pins down the chest, map, stats, mission, trophy, league and daily gift contexts. The first
 * checks run at compile time and cover the capabilities that the entity types offer; the next ones
 * fix component indexes and the system order that builds on them. The remaining tests drive live
 * contexts through unique components, flags and listeners. Indexes and run order are linked:
 * adding or renaming a component can shift the indexes after it and move its systems, so both sets
 * of expectations then have to be updated together.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/error.h"
#include "game/model/chest.h"
#include "game/model/chest_events.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/daily_gift_events.h"
#include "game/model/entity_capabilities.h"
#include "game/model/league.h"
#include "game/model/league_events.h"
#include "game/model/map.h"
#include "game/model/map_events.h"
#include "game/model/mission.h"
#include "game/model/mission_events.h"
#include "game/model/stats.h"
#include "game/model/stats_events.h"
#include "game/model/trophy.h"
#include "game/model/trophy_events.h"

namespace game {
namespace {

// These conditions are evaluated by the compiler, so an entity that loses a capability stops the
// build instead of failing a test at run time.
static_assert(IAdsRewardedVideoRequester<ChestEntity> && IAdsInterstitialRequester<ChestEntity>);
static_assert(ITimeValidationRequester<ChestEntity> && ITimeValidationRequester<MissionEntity> &&
              ITimeValidationRequester<DailyGiftEntity>);
static_assert(IViewOverridableEntity<MapEntity> && IViewOverridableEntity<TrophyEntity>);
static_assert(IDestroyableViewEntity<LeagueEntity> && IParentableEntity<LeagueEntity>);
// Stats entities carry plain numbers, and both kinds named here have matching systems in the stats
// order below: the integer ones and StatsLongEventSystem.
static_assert(IDestroyableEntity<StatsEntity> && IIntegerEntity<StatsEntity> && ILongEntity<StatsEntity>);
static_assert(IDestroyableViewEntity<ChestEntity> && IParentableEntity<ChestEntity> && IViewableEntity<ChestEntity>);
// The negated condition matters as much as the others: missions have no parent, and their event
// order below accordingly has no parent system, while the chest, map, trophy, league and daily
// gift orders do.
static_assert(IDestroyableViewEntity<MissionEntity> && IViewableEntity<MissionEntity> &&
              !IParentableEntity<MissionEntity>);
static_assert(IDestroyableViewEntity<MapEntity> && IParentableEntity<MapEntity> && IPositionableEntity<MapEntity>);
static_assert(IHeadlineEntity<TrophyEntity> && ITextableEntity<TrophyEntity> && IParentableEntity<TrophyEntity>);
static_assert(IDestroyableViewEntity<DailyGiftEntity> && IParentableEntity<DailyGiftEntity> &&
              IViewableEntity<DailyGiftEntity>);

// Where a name is a prefix of another, "Component" takes part in the order: these are the places that show it.
TEST(ProgressionContexts, NumberTheirComponentsByClassName) {
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {ChestComponentsLookup::ChestBoostPopupForced, 8},
        {ChestComponentsLookup::Chest, 9},
        {ChestComponentsLookup::ChestsGiveInfo, 13},
        {ChestComponentsLookup::ChestSiblingIndexListener, 14},
        {ChestComponentsLookup::ChestState, 15},
        {ChestComponentsLookup::View, 32},
        {MapComponentsLookup::MarkerActive, 38},
        {MapComponentsLookup::MarkerActiveRemovedListener, 40},
        {MapComponentsLookup::Marker, 41},
        {MapComponentsLookup::MarkerIdle, 42},
        {MapComponentsLookup::ViewOverride, 63},
        {StatsComponentsLookup::CarJumpCount, 2},
        {StatsComponentsLookup::MiniBank, 14},
        {StatsComponentsLookup::VideoWatched, 23},
        {MissionComponentsLookup::CompletedMissionsCount, 5},
        {MissionComponentsLookup::DailyMissionReward, 6},
        {MissionComponentsLookup::View, 35},
        {TrophyComponentsLookup::Card, 6},
        {TrophyComponentsLookup::CarType, 7},
        {TrophyComponentsLookup::TrophyAnyCardRemovedListener, 39},
        {TrophyComponentsLookup::TrophyAnyCarTypeListener, 40},
        {TrophyComponentsLookup::TrophyCardListener, 43},
        {TrophyComponentsLookup::TrophyCarTypeListener, 44},
        {LeagueComponentsLookup::LatestClaimedLeagueLink, 11},
        {LeagueComponentsLookup::LeagueLinkRank, 14},
        {LeagueComponentsLookup::View, 22},
        {DailyGiftComponentsLookup::DailyGiftHandler, 3},
        {DailyGiftComponentsLookup::DailyRewardAction, 7},
        {DailyGiftComponentsLookup::View, 17},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    // The name and type tables are read with the same index as the lookup constants, so slot 41
    // has to describe Marker in both. The name is stored without its "Component" ending, and the
    // type is compared by the address of its type_info.
    EXPECT_EQ(MapComponentsLookup::componentNames[41], "Marker");
    EXPECT_EQ(MapComponentsLookup::componentTypes[41], &typeid(MarkerComponent));
    EXPECT_EQ(ChestComponentsLookup::componentNames[13], "ChestsGiveInfo");
}

// The features run their systems by priority, then by the index of the watched component, then in the order that
// the component states its events; the ads result comes last of the chests.
TEST(ProgressionContexts, TheirEventSystemsRunInTheOrderOfTheirComponents) {
    // One Contexts serves the seven order checks; each feature is a temporary that is gone before
    // the next is built.
    Contexts contexts;
    // A system's place comes from the component it watches, not from its own name:
    // AnyChestStateEventSystem runs second, after the hangar state system, although its name would
    // sort first.
    ExpectSystemOrder(
        ChestEventSystems(contexts),
        {&typeid(ChestHangarStateEventSystem), &typeid(AnyChestStateEventSystem), &typeid(ChestParentEventSystem),
         &typeid(AnyRewardChestEventSystem), &typeid(ChestSiblingIndexEventSystem),
         &typeid(ChestTimeRemainingEventSystem), &typeid(ChestTimeRemainingRemovedEventSystem),
         &typeid(ChestTimeValidationRequestedRemovedEventSystem), &typeid(ChestTimeValidationStatusEventSystem),
         &typeid(ChestAdsResultEventSystem)});
    // Whether the "any" system or the entity's own one goes first differs by component: for
    // Finished the own system leads, for Launched and Selected the "any" system does. That follows
    // from how the component states its events and can't be derived from the names. A removed
    // system comes directly after its counterpart.
    ExpectSystemOrder(MapEventSystems(contexts), {&typeid(MapAnyBodyPositionEventSystem),
                                                  &typeid(MapAnyFailedEventSystem),
                                                  &typeid(MapFinishedEventSystem),
                                                  &typeid(MapAnyFinishedEventSystem),
                                                  &typeid(MapIntegerEventSystem),
                                                  &typeid(MapIntegerRemovedEventSystem),
                                                  &typeid(MapAnyIntegerEventSystem),
                                                  &typeid(MapAnyLaunchedEventSystem),
                                                  &typeid(MapLaunchedEventSystem),
                                                  &typeid(MapScrolledEventSystem),
                                                  &typeid(MapScrolledRemovedEventSystem),
                                                  &typeid(MarkerActiveEventSystem),
                                                  &typeid(MarkerActiveRemovedEventSystem),
                                                  &typeid(MarkerIdleEventSystem),
                                                  &typeid(MarkerIdleRemovedEventSystem),
                                                  &typeid(MarkerInactiveEventSystem),
                                                  &typeid(MarkerInactiveRemovedEventSystem),
                                                  &typeid(MapMiniEventTypeEventSystem),
                                                  &typeid(MapAnyMiniEventTypeEventSystem),
                                                  &typeid(MapParentEventSystem),
                                                  &typeid(MapPositionEventSystem),
                                                  &typeid(MapQuantityEventSystem),
                                                  &typeid(MapRaceDataEventSystem),
                                                  &typeid(MapScaleEventSystem),
                                                  &typeid(ScaleStateEventSystem),
                                                  &typeid(MapAnySelectedEventSystem),
                                                  &typeid(MapAnySelectedRemovedEventSystem),
                                                  &typeid(MapSelectedEventSystem),
                                                  &typeid(MapSelectedRemovedEventSystem),
                                                  &typeid(MapAnyUnavailableEventSystem),
                                                  &typeid(MapAnyUnavailableRemovedEventSystem)});
    ExpectSystemOrder(StatsEventSystems(contexts),
                      {&typeid(StatsIntegerEventSystem), &typeid(StatsIntegerRemovedEventSystem),
                       &typeid(StatsAnyIntegerEventSystem), &typeid(StatsLongEventSystem)});
    // Integer runs its own system before the "any" one, while UiHandler does the reverse. The time
    // validation request appears here solely through its removed system, as it does for chests and
    // daily gifts, so there is a notification for the request being cleared but none for it being
    // set.
    ExpectSystemOrder(
        MissionEventSystems(contexts),
        {&typeid(MissionAnyButtonEventSystem), &typeid(MissionAnyCarEnergyEventSystem),
         &typeid(MissionIntegerEventSystem), &typeid(MissionIntegerRemovedEventSystem),
         &typeid(MissionAnyIntegerEventSystem), &typeid(MissionRewardEventSystem), &typeid(MissionStateEventSystem),
         &typeid(MissionTypeEventSystem), &typeid(MissionQuantityEventSystem), &typeid(MissionTimeRemainingEventSystem),
         &typeid(MissionTimeRemainingRemovedEventSystem), &typeid(MissionTimeValidationRequestedRemovedEventSystem),
         &typeid(MissionTimeValidationStatusEventSystem), &typeid(MissionAnyUiHandlerEventSystem),
         &typeid(MissionUiHandlerEventSystem)});
    // The card systems precede the car type ones, in line with indexes 6 and 7 above. Place puts
    // its "any" system first, unlike Card, CarType and Finished.
    ExpectSystemOrder(
        TrophyEventSystems(contexts),
        {&typeid(TrophyCardEventSystem), &typeid(TrophyAnyCardEventSystem), &typeid(TrophyAnyCardRemovedEventSystem),
         &typeid(TrophyCarTypeEventSystem), &typeid(TrophyAnyCarTypeEventSystem), &typeid(ClaimedEventSystem),
         &typeid(CurrencyRewardEventSystem), &typeid(TrophyFinishedEventSystem), &typeid(TrophyAnyFinishedEventSystem),
         &typeid(TrophyHeadingEventSystem), &typeid(TrophyNameEventSystem), &typeid(TrophyParentEventSystem),
         &typeid(TrophyAnyPlaceEventSystem), &typeid(TrophyPlaceEventSystem), &typeid(TrophyQuantityEventSystem),
         &typeid(QuantityFloatEventSystem), &typeid(RewardIconEventSystem), &typeid(TrophyTextEventSystem)});
    // The link system comes before the link rank one, because the C of "Component" sorts before
    // the R of "Rank".
    ExpectSystemOrder(
        LeagueEventSystems(contexts),
        {&typeid(BorderLevelEventSystem), &typeid(BorderValueEventSystem), &typeid(AnyLeagueBorderMedalEventSystem),
         &typeid(AnyLeagueLinkEventSystem), &typeid(AnyLeagueLinkRankEventSystem), &typeid(AnyLeagueRewardEventSystem),
         &typeid(LeagueValueEventSystem), &typeid(LeagueParentEventSystem)});
    ExpectSystemOrder(DailyGiftEventSystems(contexts),
                      {&typeid(DailyGiftParentEventSystem), &typeid(DailyGiftTimeValidationRequestedRemovedEventSystem),
                       &typeid(DailyGiftTimeValidationStatusEventSystem)});
}

// A unique component may sit on one entity at most. Set insists that none exists yet and throws
// otherwise, while Replace accepts an existing one and updates it in place.
TEST(ProgressionContexts, ASecondResultChestIsRefusedAndReplaceKeepsTheFirstEntity) {
    Contexts contexts;
    auto& chest = *contexts.chest;
    // The reference is kept so that its address can be compared after the replace.
    ChestEntity& first = chest.SetResultClaimedChest("giver-a");
    // Caught by hand because the message and the hint are both checked; FAIL covers the case where
    // nothing is thrown.
    try {
        chest.SetResultClaimedChest("giver-b");
        FAIL() << "a second result chest was set";
    } catch (const engine::ecs::EntityError& error) {
        EXPECT_EQ(error.message(),
                  "Could not set ResultClaimedChest!\nChest already has an entity with ResultClaimedChestComponent!");
        EXPECT_EQ(error.hint(),
                  "You should check if the context already has a resultClaimedChestEntity before setting it or use "
                  "context.ReplaceResultClaimedChest().");
    }
    // The refused call must leave no extra entity behind, so the count is still the one from the
    // first set.
    EXPECT_EQ(chest.entityCount(), 1u);
    // The value goes from giver-a to giver-c on the same entity, so pointers to that entity stay
    // valid across a replace.
    chest.ReplaceResultClaimedChest("giver-c");
    EXPECT_EQ(chest.resultClaimedChestEntity(), &first);
    EXPECT_EQ(chest.resultClaimedChest().chestGiverId, "giver-c");
}

// Hears the selection of a chapter both as the chapter's own view and as a view that follows every selection.
class SelectionWatcher final : public engine::Trackable,
                               public IMapAnySelectedListener,
                               public IMapSelectedListener,
                               public IMapSelectedRemovedListener {
public:
    // The callbacks append a fixed word to one shared list and ignore the entity, which makes the
    // order across the three interfaces visible.
    void OnAnySelected(MapEntity& entity) override { calls.push_back("any"); }
    void OnSelected(MapEntity& entity) override { calls.push_back("self"); }
    void OnSelectedRemoved(MapEntity& entity) override { calls.push_back("removed"); }
    std::vector<std::string> calls;
};

TEST(ProgressionContexts, AMapSelectionReachesTheFollowersBeforeTheChapterItself) {
    Contexts contexts;
    auto& map = *contexts.map;
    MapEventSystems events(contexts);
    SelectionWatcher watcher;
    engine::Handle<SelectionWatcher> handle(&watcher);
    // The follower listens on an entity that is never selected itself, so "any" can only come from
    // the broadcast and not from the chapter's own listeners.
    map.CreateEntity().AddMapAnySelectedListener(handle);
    MapEntity& chapter = map.CreateEntity();
    chapter.AddMapSelectedListener(handle);
    chapter.AddMapSelectedRemovedListener(handle);
    // Setting the flag notifies nobody yet; listeners are called when the event systems execute.
    chapter.isSelected(true);
    events.Execute();
    // MapAnySelectedEventSystem stands before MapSelectedEventSystem in the order above, hence
    // "any" first. No "removed" is expected, since the flag is set when the removed system looks.
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"any", "self"}));

    // Cleared and set again before the run: the removed systems find the flag set and stay silent.
    watcher.calls.clear();
    chapter.isSelected(false);
    chapter.isSelected(true);
    events.Execute();
    // Two changes to the flag before one run still give a single call per listener: the systems
    // act on the state they find, not on the number of changes.
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"any", "self"}));
}

// Stats counters share the general integer component, and a flag tells which counter an entity is.
// The mini bank instead is a unique component with data of its own.
TEST(ProgressionContexts, ACounterIsFoundByItsFlagAndTheMiniBankIsMadeByReplace) {
    Contexts contexts;
    auto& stats = *contexts.stats;
    StatsEntity& races = stats.CreateEntity();
    races.isRaceCount(true);
    races.AddInteger(7);
    // An assertion that ends the test on failure, because the next line dereferences the pointer.
    ASSERT_EQ(stats.raceCountEntity(), &races);
    EXPECT_EQ(stats.raceCountEntity()->integer().value, 7);
    // Looking up a flag that no entity carries gives null and doesn't create an entity, so callers
    // have to check the result.
    EXPECT_EQ(stats.copsDestroyedEntity(), nullptr);

    // No mini bank exists yet, so this replace creates its entity; the second one below finds it
    // and swaps both fields while the entity stays the same.
    stats.ReplaceMiniBank(MiniBankComponent::State::Skip, "");
    StatsEntity* bank = stats.miniBankEntity();
    stats.ReplaceMiniBank(MiniBankComponent::State::Done, "coins_small");
    EXPECT_EQ(stats.miniBankEntity(), bank);
    EXPECT_EQ(stats.miniBank().state, MiniBankComponent::State::Done);
    EXPECT_EQ(stats.miniBank().inappId, "coins_small");
}

// A unique flag set through the context stands for a whole entity: turning it off destroys the
// entity along with whatever other components it holds.
TEST(ProgressionContexts, ClearingTheRankMarkerDestroysItsEntity) {
    Contexts contexts;
    auto& league = *contexts.league;
    LeagueEntity& marker = league.CreateEntity();
    marker.isLeagueLinkRank(true);
    marker.AddAsset("Prefabs/League/RankMarker");
    // Holds a reference across the destruction, so that the entity can still be examined at the
    // end of the test.
    Ref<LeagueEntity> held(&marker);
    // The marker already carries the flag, so the context recognises it and adds no second entity;
    // the count stays at 1.
    league.isLeagueLinkRank(true);
    EXPECT_EQ(league.entityCount(), 1u);
    league.isLeagueLinkRank(false);
    EXPECT_EQ(league.entityCount(), 0u);
    // The asset was never removed by hand. Its absence shows that destroying the entity strips its
    // components even while a reference is still held.
    EXPECT_FALSE(held->hasAsset());
}

}  // namespace
}  // namespace game
