/*
 * Builds the ordered feature lists that drive the game: one set for what runs in common and one
 * for each of the screens and the race. A specialised constructor per group creates its features
 * and passes them to the base controller's update, late update or fixed update list, and within a
 * list the order of those calls is the order of execution. Features are constructed on the spot,
 * so the contexts and services they take must be ready before a controller is made. The tutorial's
 * systems go through a shared builder, as hangar, race and map each need their own set.
 */
#include "game/app/features_controllers.h"

#include <memory>
#include <stdexcept>

#include "game/abilities/car_abilities_systems.h"
#include "game/abilities/perks/game_perks_systems.h"
#include "game/analytics/analytics_systems.h"
#include "game/app/background_timers.h"
#include "game/app/game_car_systems.h"
#include "game/app/game_state_systems.h"
#include "game/app/meta_systems.h"
#include "game/app/time_validation_requests.h"
#include "game/chance/game_random.h"
#include "game/core/destruction/hangar_tear_down_systems.h"
#include "game/core/event_systems.h"
#include "game/core/lifecycle/game_mode_systems.h"
#include "game/core/lifecycle/pause_game_time_systems.h"
#include "game/core/services.h"
#include "game/core/sound/sound_systems.h"
#include "game/core/sound/vibration_systems.h"
#include "game/core/time/time_remaining_entities_adjuster.h"
#include "game/core/views/create_screen_feature.h"
#include "game/core/views/ui_systems.h"
#include "game/core/views/view_systems.h"
#include "game/devcontent/ua_custom_gui_systems.h"
#include "game/economy/ads/ads_interstitial_systems.h"
#include "game/economy/bank/bank_systems.h"
#include "game/economy/bank/shop_state_systems.h"
#include "game/economy/offers/offer_purchase_feedback_system.h"
#include "game/economy/offers/offer_systems.h"
#include "game/economy/proposals/proposal_systems.h"
#include "game/economy/shop/late_systems.h"
#include "game/economy/shop/shop_systems.h"
#include "game/economy/subscription/active_subscription_control_system.h"
#include "game/economy/subscription/subscription_shell_systems.h"
#include "game/economy/subscription/subscription_systems.h"
#include "game/garage/buttons/hangar_buttons_systems.h"
#include "game/garage/cards/card_systems.h"
#include "game/garage/cards/hangar_cards_systems.h"
#include "game/garage/collection/collection_systems.h"
#include "game/garage/perks/hangar_perks_systems.h"
#include "game/garage/popups/hangar_auto_popups.h"
#include "game/garage/shells/hangar_shells_systems.h"
#include "game/garage/shells/shell_cards_ui_systems.h"
#include "game/garage/slots/hangar_slot_systems.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/progression/chests/chest_systems.h"
#include "game/progression/daily/achievements_panel.h"
#include "game/progression/daily_gifts/daily_gifts_systems.h"
#include "game/progression/local_notifications/local_notification_systems.h"
#include "game/progression/map/map_popup_systems.h"
#include "game/progression/map/map_service.h"
#include "game/progression/map/map_systems.h"
#include "game/progression/map/start_sequence_systems.h"
#include "game/progression/mini_events/mini_events_systems.h"
#include "game/progression/missions/missions_panel_systems.h"
#include "game/progression/missions/missions_systems.h"
#include "game/progression/notifications/game_notification_systems.h"
#include "game/progression/race_start/race_start_popup_systems.h"
#include "game/progression/rank/league_animation_launched_check_system.h"
#include "game/progression/rank/league_systems.h"
#include "game/progression/rewards/views/reward_systems.h"
#include "game/progression/stats/stats_systems.h"
#include "game/progression/trophies/trophy_systems.h"
#include "game/progression/trophies/trophy_toast_systems.h"
#include "game/race/bots/bot_systems.h"
#include "game/race/camera/camera_systems.h"
#include "game/race/cars/car_creation_systems.h"
#include "game/race/flow/announcer_systems.h"
#include "game/race/flow/game_systems.h"
#include "game/race/location/location_systems.h"
#include "game/race/location/pursuit_systems.h"
#include "game/race/motion/motion_systems.h"
#include "game/race/result/result_screen.h"
#include "game/race/scenario/scenario_systems.h"
#include "game/storage/race_finish_storage.h"
#include "game/tutorial/tutorial_systems.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace game {
namespace {

// Every controller keeps room for this many features per list.
constexpr std::size_t kCapacity = 8;

// Answers the tutorial's questions about progress straight from the map service. Nothing is cached
// here, so the service is asked again at each call and later progress is seen.
class MapAnswers final : public TutorialMap {
public:
    explicit MapAnswers(const MapService& map) : map_(map) {}
    int FinishedRaces() const override { return map_.FinishStorage().TotalFinishedRaces(); }
    int ActualChapterNumber() const override { return map_.ActualChapterNumber(); }

private:
    // Not owned: the map service must outlive the tutorial systems that hold this object.
    const MapService& map_;
};

}  // namespace

// Makes a fresh set of systems on each call, with its own map answers and its own league check.
// What one set keeps in its members is therefore not seen by the set of another state; that has to
// go through the contexts or services.
std::unique_ptr<TutorialSystems> CreateTutorialSystems(Contexts& contexts, Services& services) {
    MapService* map = services.mapService();
    RankService* rank = services.rankService();
    // Both pointers are dereferenced below, so a missing service stops here with a message. The
    // throw leaves the calling controller's constructor: the race and the map fail before adding
    // anything, while the hangar has ten features in its list by then, which go down with its base
    // class.
    if (map == nullptr || rank == nullptr)
        throw std::logic_error("The tutorial's systems need the map and rank services");
    return std::make_unique<TutorialSystems>(contexts, services, std::make_shared<MapAnswers>(*map),
                                             std::make_unique<LeagueAnimationLaunchedCheckSystem>(contexts, *rank));
}

// A group whose features come with the screens of their own subsystems.
template <FeaturesOf Group>
FeaturesController<Group>::FeaturesController(Contexts&, Services&) : GameStateFeaturesController(kCapacity) {}

// Later features slot in at their place in the update list; the events run after every feature that raises them. The
// views and the events follow each fixed step too, so that a race, which runs in those steps, sees its cars' views
// and hears its events at the same step at any frame rate.
template <>
CommonFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    // The pause feature receives the adjuster for the background timers. Being first in the list,
    // it executes ahead of the chests, proposals and other features below that work with such
    // timers.
    AddUpdateFeature(std::make_unique<PauseGameTimeSystems>(contexts, services, BackgroundTimersAdjuster(contexts)));
    AddUpdateFeature(std::make_unique<GameStateSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<ShopSystems>(contexts, services,
                                                   std::make_unique<OfferPurchaseFeedbackSystem>(contexts, services)));
    AddUpdateFeature(std::make_unique<SubscriptionCommonSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<MetaSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<ChestSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<ProposalSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<GameModeSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<InternetSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<StatsSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<MissionsSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<TrophySystems>(contexts, services));
    AddUpdateFeature(std::make_unique<AchievementSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<OfferSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<AnalyticsSystems>(contexts, services));
    // These parts come from other subsystems and are moved into the UI feature, so they have no
    // entries of their own here. Designated initialisers must follow the order in which
    // UiSystemsParts declares its members, and the parts are also constructed in that order, the
    // bank's first.
    AddUpdateFeature(std::make_unique<UiSystems>(
        contexts, services,
        UiSystemsParts{.bankSystems = std::make_unique<BankSystems>(contexts, services),
                       .panelSystems = std::make_unique<MissionsPanelSystems>(contexts, services),
                       .afterDelays = std::make_unique<ResultScreenDelaySystems>(contexts, services),
                       .shellCards = std::make_unique<ShellCardsUiSystems>(contexts, services),
                       .reports = CreateMatchLeaveSystem(contexts, services)}));
    AddUpdateFeature(std::make_unique<MapPopupSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<RaceStartPopupSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<VibrationSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<LocalNotificationSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<GameNotificationSystems>(contexts, services));
    // The feature goes into the update list, and the result of that call marks it to run after
    // fixed steps as well. At 30 frames a second, with steps of 1/60 s, a frame holds two steps,
    // so the views run after each of them and once more in the update: three times. Their work
    // must bear being repeated within a frame.
    AlsoRunAfterFixedSteps(AddUpdateFeature(std::make_unique<ViewSystems>(contexts, services)));
    AddUpdateFeature(std::make_unique<TimeValidationSystems>(contexts, services, TimeValidationRequesters(contexts)));
    AddUpdateFeature(std::make_unique<SoundSystems>(contexts, services));
    // The place matters: a feature added below this line executes after the events of the update,
    // so what it raises would wait for their next run. One that raises events belongs above.
    AlsoRunAfterFixedSteps(AddUpdateFeature(std::make_unique<EventSystems>(contexts)));
    AddUpdateFeature(std::make_unique<LateSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<StartSequenceSystem>(contexts, services));
    // The capture panel, for a game started with the debug switch.
    if (modules::general::CustomDebug::Enable()) {
        // The switch is read once, while the controller is being built; turning it on later does
        // not bring the panel in.
        AddUpdateFeature(std::make_unique<UaCustomGuiSystems>(contexts, services));
    }
    // This goes into the late update list, so its position among the calls above has no bearing on
    // when it runs.
    AddLateUpdateFeature(std::make_unique<CreateScreenFeature>(contexts, services));
}

// The hangar's features in their order: DailyGiftsSystem, SubscriptionControlSystems, HangarSubscriptionShellSystems,
// HangarShellsSystems, SubscriptionShellAvailabilitySystems, HangarSlotSystems, HangarCarSystems, HangarPerksSystems,
// HangarCardsSystems, HangarLocationSystems, TutorialSystems, HangarAutoPopupSystems,
// TrophyToastSystems, OpeningChestsViewSystems, HangarMainVfxSystems, ProposalViewSystems, HangarButtonsSystems,
// InterstitialHangarMapSystems, HangarTearDownSystems, LeagueEntitiesDestroyHangarSystems, MiniEventsSystems. The
// ladder's own LeagueSystems run in the league state. The cards come after the shells and the perks: a slot's shell,
// made by the shells' feature, gets its perks and then its built-in cards in the frame it is made (the cards' system
// marks it done, after which the perks' would pass it by), so that the garage's first frame shows the car's row of
// built-in cards and not an empty one.
template <>
HangarFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    AddUpdateFeature(std::make_unique<DailyGiftsSystem>(contexts, services));
    AddUpdateFeature(std::make_unique<SubscriptionControlSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarSubscriptionShellSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarShellsSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<SubscriptionShellAvailabilitySystems>(contexts));
    AddUpdateFeature(std::make_unique<HangarSlotSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarCarSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarPerksSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarCardsSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarLocationSystems>(contexts, services));
    // Here the tutorial comes after the garage's own features, unlike the race and the map, where
    // it is first: it works on the slots, cars, perks and cards as this frame has left them.
    AddUpdateFeature(CreateTutorialSystems(contexts, services));
    AddUpdateFeature(std::make_unique<HangarAutoPopupSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<TrophyToastSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<OpeningChestsViewSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarMainVfxSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<ProposalViewSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarButtonsSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<InterstitialHangarMapSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<HangarTearDownSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<LeagueEntitiesDestroyHangarSystems>(contexts));
    AddUpdateFeature(std::make_unique<MiniEventsSystems>(contexts, services));
}

// The race's features run in the fixed step only, in this order, each step's cleanup right after its execution: so a
// race moves by whole steps of 1/60 s and is the same race at any frame rate. Their order: TutorialSystems,
// HangarAutoPopupSystems, ScenarioSystems, BotSystems, PursuitSystems, MotionSystems, AbilitySystems, GameCarSystems,
// CardSystems, GamePerksSystems, GameLocationSystems, CameraSystems, GameSystems, AnnouncerSystems.
template <>
GameFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    // AddFixedUpdateFeature is what ties a feature to the race's steps. Put in the update list
    // instead, it would run once a frame: once for two steps at 30 frames a second, and twice per
    // step at 120. The tutorial is first, so that what it changes is seen by the scenario, bots
    // and motion in the same step.
    AddFixedUpdateFeature(CreateTutorialSystems(contexts, services));
    // In the hangar this runs once a frame, here once a fixed step, so its systems cannot take one
    // execution to mean one frame.
    AddFixedUpdateFeature(std::make_unique<HangarAutoPopupSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<ScenarioSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<BotSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<PursuitSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<MotionSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<AbilitySystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<GameCarSystems>(contexts, services));
    // The two race parts are built here and moved into the card feature, so they take its place in
    // the step, after motion and the cars. The random source for the start types is passed in from
    // GameRandom and not made by the system.
    AddFixedUpdateFeature(std::make_unique<CardSystems>(
        contexts, services,
        RaceCardSystems{.emitters = std::make_unique<SetTypeEmitterSystem>(contexts),
                        .startTypes = std::make_unique<RandomCarStartTypeSystem>(contexts, GameRandom::Get())}));
    AddFixedUpdateFeature(std::make_unique<GamePerksSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<GameLocationSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<CameraSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<GameSystems>(contexts, services));
    // Right after GameSystems, so a race that those end can be picked up by the results in the
    // same step, not the next one.
    AddFixedUpdateFeature(std::make_unique<ResultScreenSystems>(contexts, services));
    AddFixedUpdateFeature(std::make_unique<AnnouncerSystems>(contexts, services));
}

// The map's features: the tutorial's first, then its area, chapters, markers, side panel and moves.
template <>
MapFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    AddUpdateFeature(CreateTutorialSystems(contexts, services));
    AddUpdateFeature(std::make_unique<MapSystems>(contexts, services));
    AddUpdateFeature(std::make_unique<InterstitialHangarMapSystems>(contexts, services));
}

// The collection screen's one feature.
template <>
CollectionFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    AddUpdateFeature(std::make_unique<CollectionSystems>(contexts, services));
}

// The rewards screen: its flow, then its shines.
template <>
RewardFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    // The effects execute after the flow and so meet the state it set in the same frame.
    AddUpdateFeature(std::make_unique<RewardFeature>(contexts, services));
    AddUpdateFeature(std::make_unique<RewardsVfxSystems>(contexts, services));
}

// The league ladder.
template <>
LeagueFeaturesController::FeaturesController(Contexts& contexts, Services&) : GameStateFeaturesController(kCapacity) {
    // LeagueSystems works on the contexts alone. The services parameter stays, unnamed, because a
    // specialisation must have the same signature as the constructor it specialises.
    AddUpdateFeature(std::make_unique<LeagueSystems>(contexts));
}

template <>
ShopFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    // The system that sets up the scroll of shell cards is made by its own factory and handed in,
    // so the shop state's code need not create it.
    AddUpdateFeature(std::make_unique<ShopStateSystems>(contexts, services, MakeInitScrollShellCardsSystem(contexts)));
}

template <>
SubscriptionWeekFeaturesController::FeaturesController(Contexts& contexts, Services& services)
    : GameStateFeaturesController(kCapacity) {
    AddUpdateFeature(std::make_unique<SubscriptionWeekPopupSystems>(contexts, services));
}

// Each line emits the members of one group's controller, so that other sources can link against
// templates defined here. They stand after the specialisations, since the language wants a
// specialisation declared before anything instantiates it. A group with a line here but no
// constructor of its own would get the generic one above and start with empty lists.
template class FeaturesController<FeaturesOf::Common>;
template class FeaturesController<FeaturesOf::Hangar>;
template class FeaturesController<FeaturesOf::Game>;
template class FeaturesController<FeaturesOf::Map>;
template class FeaturesController<FeaturesOf::Reward>;
template class FeaturesController<FeaturesOf::League>;
template class FeaturesController<FeaturesOf::Shop>;
template class FeaturesController<FeaturesOf::Collection>;
template class FeaturesController<FeaturesOf::SubscriptionWeek>;

}  // namespace game
