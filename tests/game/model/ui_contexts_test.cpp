/*
 * Checks the contexts behind interface, sound, vibration, analytics and remote switches: which
 * shared components their entities offer, how components are numbered, in what order event systems
 * run, and how entities are looked up by a component's value. The order checks read a feature's
 * children without executing them, while the last test drives real listeners through
 * UaEventSystems. There a change is made on an entity, Execute delivers it, and the views write
 * what they heard into one shared list, whose order is then compared. Each test builds its own
 * Contexts.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/error.h"
#include "game/model/analytics.h"
#include "game/model/analytics_events.h"
#include "game/model/contexts.h"
#include "game/model/entity_capabilities.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/sound.h"
#include "game/model/sound_events.h"
#include "game/model/ua.h"
#include "game/model/ua_events.h"
#include "game/model/ui.h"
#include "game/model/ui_events.h"
#include "game/model/vibration.h"
#include "game/model/vibration_events.h"
#include "game/types/popup_type.h"
#include "game/types/screen_type.h"

namespace game {
namespace {

// The systems that serve several contexts reach these entities through their shared components.
static_assert(IBlurrableEntity<UiEntity> && IBlurrableEntity<GameEntity>);
static_assert(IAdsRewardedVideoRequester<UiEntity> && IAdsInterstitialRequester<UiEntity>);
static_assert(IHeadlineEntity<UiEntity> && ITextableEntity<UiEntity> && ITimeValidationRequester<UiEntity>);
static_assert(IDestroyableViewEntity<UiEntity> && IParentableEntity<UiEntity> && IPositionableEntity<UiEntity>);
// A sound has a view but no parent, so a template constrained on IParentableEntity does not accept
// it.
static_assert(IViewableEntity<UiEntity> && IViewableEntity<SoundEntity> && !IParentableEntity<SoundEntity>);
static_assert(IDestroyableViewEntity<SoundEntity> && IPositionableEntity<SoundEntity>);
static_assert(IDestroyableEntity<AnalyticsEntity> && ITimeRemainingEntity<AnalyticsEntity>);
static_assert(ITimeRemainingEntity<VibrationEntity> && IIntegerEntity<UaEntity>);

// Names that share a prefix sort by the whole class name: "SoundChangeVolumeDurationComponent" before
// "SoundComponent", "SoundPlayingComponent" before "SoundPlayListenerComponent".
TEST(FeedbackContexts, NumberTheirComponentsByClassName) {
    // Letters compare without regard to case: SoundPlaying (32) precedes SoundPlayListener (33)
    // because i comes before l, and AllowReplaceShells (6) precedes AllRewardReceived (7) because
    // o comes before r. The Component suffix takes part as well, which puts ChestBoostInfo (42)
    // ahead of Chest (43): B comes before the C of Component.
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {SoundComponentsLookup::SoundChangeVolumeDuration, 13},
        {SoundComponentsLookup::Sound, 14},
        {SoundComponentsLookup::SoundMusic, 21},
        {SoundComponentsLookup::SoundPlaying, 32},
        {SoundComponentsLookup::SoundPlayListener, 33},
        {SoundComponentsLookup::SoundVolumeChanger, 41},
        {SoundComponentsLookup::SoundVolume, 42},
        {UaComponentsLookup::AnnouncersDisabled, 2},
        {UaComponentsLookup::Integer, 15},
        {UaComponentsLookup::UaAnyIntegerListener, 16},
        {UaComponentsLookup::UaTimeOffset, 20},
        {VibrationComponentsLookup::VibrationTimeRemainingRemovedListener, 2},
        {VibrationComponentsLookup::VibrationType, 3},
        {AnalyticsComponentsLookup::AnalyticsTimeRemainingListener, 2},
        {AnalyticsComponentsLookup::LeagueTypeEnter, 13},
        {AnalyticsComponentsLookup::TimeRemaining, 14},
        {UiComponentsLookup::AllowReplaceShells, 6},
        {UiComponentsLookup::AllRewardReceived, 7},
        {UiComponentsLookup::AnnouncerBounceDelayTime, 8},
        {UiComponentsLookup::Announcer, 9},
        {UiComponentsLookup::ChestBoostInfo, 42},
        {UiComponentsLookup::Chest, 43},
        {UiComponentsLookup::DestroyOnTimeRemainingRemove, 52},
        {UiComponentsLookup::UiHandler, 127},
        {UiComponentsLookup::UiHandlerRemovedListener, 128},
        {UiComponentsLookup::UiVfxAssetDelay, 154},
        {UiComponentsLookup::UiVfx, 155},
        {UiComponentsLookup::View, 159},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    // The name and type tables are indexed by the same number as the lookup, so slot 21 must agree
    // with SoundMusic above. Names are stored without the Component suffix, while types are those
    // of the full classes.
    EXPECT_EQ(SoundComponentsLookup::componentNames[21], "SoundMusic");
    EXPECT_EQ(SoundComponentsLookup::componentTypes[21], &typeid(SoundMusicComponent));
}

// A component's self events come before its any event, and a shared component's events carry the context's name.
TEST(FeedbackContexts, RunTheirEventSystemsInTheOrderOfTheirComponentsNames) {
    Contexts contexts;
    // The place follows the component's class, not the system's name. SoundParent and
    // SoundPosition run before SoundLooping because their components are shared ones sorted under
    // P, while SoundLooping's own sorts under S; SoundTimeRemaining comes last, under T. The
    // feature is a temporary that lives until the call returns.
    ExpectSystemOrder(
        SoundEventSystems(contexts),
        {&typeid(SoundAbilityHandlerRemovedEventSystem), &typeid(GroupSoundUpdateEventSystem),
         &typeid(SoundHandlerRemovedEventSystem), &typeid(SoundParentEventSystem), &typeid(SoundPositionEventSystem),
         &typeid(SoundLoopingEventSystem), &typeid(SoundLoopingRemovedEventSystem), &typeid(SoundMutedEventSystem),
         &typeid(SoundMutedRemovedEventSystem), &typeid(SoundPauseEventSystem), &typeid(SoundPauseRemovedEventSystem),
         &typeid(SoundPitchEventSystem), &typeid(SoundPlayEventSystem), &typeid(SoundStopEventSystem),
         &typeid(SoundVolumeEventSystem), &typeid(SoundTimeRemainingEventSystem),
         &typeid(SoundTimeRemainingRemovedEventSystem)});
    // For Integer both self events, set and removed, run before the any event; the last test
    // relies on this.
    ExpectSystemOrder(UaEventSystems(contexts),
                      {&typeid(ActualIntegerEventSystem), &typeid(AnnouncersDisabledEventSystem),
                       &typeid(AnnouncersDisabledRemovedEventSystem), &typeid(CarUiDisabledEventSystem),
                       &typeid(CarUiDisabledRemovedEventSystem), &typeid(HangarLeftUiDisabledEventSystem),
                       &typeid(HangarLeftUiDisabledRemovedEventSystem), &typeid(IngameUiDisabledEventSystem),
                       &typeid(IngameUiDisabledRemovedEventSystem), &typeid(UaIntegerEventSystem),
                       &typeid(UaIntegerRemovedEventSystem), &typeid(UaAnyIntegerEventSystem)});
    // The list must be complete as well as ordered, so an event added to this context fails the
    // size check until it is listed here.
    ExpectSystemOrder(VibrationEventSystems(contexts),
                      {&typeid(VibrationTimeRemainingEventSystem), &typeid(VibrationTimeRemainingRemovedEventSystem)});
    ExpectSystemOrder(AnalyticsEventSystems(contexts),
                      {&typeid(AnalyticsTimeRemainingEventSystem), &typeid(AnalyticsTimeRemainingRemovedEventSystem)});
}

// The interface hears its rewarded-video answers after everything else, and a few components order their any and
// self events their own way.
TEST(FeedbackContexts, TheInterfaceHearsItsAdsResultLast) {
    Contexts contexts;
    UiEventSystems events(contexts);
    // Has to be an ASSERT: the indexes below reach 72, and with fewer children they would read
    // past the end.
    ASSERT_EQ(events.children().size(), 73u);
    // Dereferencing the child makes typeid name the system's actual class rather than its base.
    // The reference may be returned because type_info objects live until the program ends.
    const auto at = [&](std::size_t i) -> const std::type_info& { return typeid(*events.children()[i]); };
    EXPECT_EQ(at(0), typeid(UiActiveEventSystem));
    EXPECT_EQ(at(9), typeid(UiAnyBodyPositionEventSystem));
    // Card tells the entity itself before any listener; Place at 41 and 42 and UiHandler at 68 and
    // 69 go the other way round. These are fixed positions, so a system inserted early moves every
    // later index.
    EXPECT_EQ(at(11), typeid(UiCardEventSystem));
    EXPECT_EQ(at(12), typeid(UiAnyCardEventSystem));
    EXPECT_EQ(at(25), typeid(UiHandlerRemovedEventSystem));
    EXPECT_EQ(at(41), typeid(UiAnyPlaceEventSystem));
    EXPECT_EQ(at(42), typeid(UiPlaceEventSystem));
    EXPECT_EQ(at(51), typeid(UiAnySelectedEventSystem));
    EXPECT_EQ(at(54), typeid(UiSelectedRemovedEventSystem));
    EXPECT_EQ(at(68), typeid(UiAnyUiHandlerEventSystem));
    EXPECT_EQ(at(69), typeid(UiUiHandlerEventSystem));
    EXPECT_EQ(at(71), typeid(AnyVfxChestTypeEventSystem));
    EXPECT_EQ(at(72), typeid(UiAdsResultEventSystem));
}

TEST(FeedbackContexts, OnlyOneScreenCanBeSet) {
    Contexts contexts;
    auto& ui = *contexts.ui;
    // With no screen set yet, Replace creates the entity, so it serves for the first screen as
    // well as for a change.
    ui.ReplaceScreen(ScreenType{});
    ASSERT_TRUE(ui.hasScreen());
    try {
        // The value is the same as the one already held and is still refused: Set objects to the
        // component being there, not to a difference.
        ui.SetScreen(ScreenType{});
        FAIL() << "a second screen was set";
    } catch (const engine::ecs::EntityError& error) {
        EXPECT_EQ(error.message(), "Could not set Screen!\nUi already has an entity with ScreenComponent!");
        EXPECT_EQ(error.hint(),
                  "You should check if the context already has a screenEntity before setting it or use "
                  "context.ReplaceScreen().");
    }
    // The refused call must not leave behind an entity it had made for the second screen.
    EXPECT_EQ(ui.entityCount(), 1u);
}

// Popups are found by their kind, and an animated counter's popups by the counter entity they show.
TEST(FeedbackContexts, PopupsAreFoundByKindAndByTheirCounter) {
    Contexts contexts;
    auto& ui = *contexts.ui;
    // The counters belong to the meta context and the popup to the ui context. The target is
    // therefore held as a Ref to the common Entity base, and the lookup must be given the same
    // kind of Ref.
    MetaEntity& coins = contexts.meta->CreateEntity();
    MetaEntity& gems = contexts.meta->CreateEntity();

    UiEntity& popup = ui.CreateEntity();
    popup.AddPopup(PopupType::Settings);
    popup.AddIntegerDynamicTarget(Ref<engine::ecs::Entity>(coins));
    ASSERT_EQ(ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::Settings).size(), 1u);
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::Card).empty());
    ASSERT_EQ(ContextsExtensions::GetEntitiesWithIntegerDynamicTarget(ui, Ref<engine::ecs::Entity>(coins)).size(), 1u);

    // Replacing must move the popup from one key to the other: found under coins before, it has to
    // be gone there and be found under gems.
    popup.ReplaceIntegerDynamicTarget(Ref<engine::ecs::Entity>(gems));
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithIntegerDynamicTarget(ui, Ref<engine::ecs::Entity>(coins)).empty());
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithIntegerDynamicTarget(ui, Ref<engine::ecs::Entity>(gems))[0], &popup);
    // Destroying the entity must take it out of the lookup too, or the next search would return a
    // dead popup. The popup reference is not used after this.
    popup.Destroy();
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::Settings).empty());
}

// A capture view that, like the real ones, swaps its set listener for its cleared one inside the call.
class CaptureView final : public engine::Trackable,
                          public ICarUiDisabledListener,
                          public ICarUiDisabledRemovedListener,
                          public IUaIntegerListener,
                          public IUaAnyIntegerListener {
public:
    // Views of one test write to the same list, which shows the order between them as well as the
    // calls. Only a reference is kept, so the list must outlive the view.
    CaptureView(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

    void OnCarUiDisabled(UaEntity& entity) override {
        calls_.push_back(name_ + " hidden");
        // This changes the listener list while the system is still telling it. The second view
        // must nevertheless be told, and the listener added here must not hear a removal until the
        // switch is really cleared. Once both views have removed themselves the listener component
        // is gone, as the test checks.
        entity.RemoveCarUiDisabledListener(engine::Handle<CaptureView>(this), true);
        entity.AddCarUiDisabledRemovedListener(engine::Handle<CaptureView>(this));
    }
    void OnCarUiDisabledRemoved(UaEntity& entity) override { calls_.push_back(name_ + " shown"); }
    void OnInteger(UaEntity& entity, std::int32_t value) override {
        calls_.push_back(name_ + " own " + std::to_string(value));
    }
    void OnAnyInteger(UaEntity& entity, std::int32_t value) override {
        calls_.push_back(name_ + " any " + std::to_string(value));
    }

private:
    std::vector<std::string>& calls_;
    std::string name_;
};

TEST(FeedbackContexts, CaptureViewsHearTheSwitchesOfTheSettingsEntity) {
    Contexts contexts;
    UaEventSystems events(contexts);
    std::vector<std::string> calls;
    CaptureView first(calls, "first"), second(calls, "second");

    EXPECT_FALSE(contexts.ua->isUaSettings());
    // Setting the flag creates the settings entity, so it must come before uaSettingsEntity() is
    // dereferenced.
    contexts.ua->isUaSettings(true);
    UaEntity& settings = *contexts.ua->uaSettingsEntity();
    // Views are told in the order they were added, which the expected lists depend on.
    settings.AddCarUiDisabledListener(engine::Handle<CaptureView>(&first));
    settings.AddCarUiDisabledListener(engine::Handle<CaptureView>(&second));

    // Cleared and set again before the systems run: only the set event is heard, by both views.
    settings.isCarUiDisabled(true);
    settings.isCarUiDisabled(false);
    settings.isCarUiDisabled(true);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"first hidden", "second hidden"}));
    EXPECT_FALSE(settings.hasCarUiDisabledListener());

    calls.clear();
    // Only now do the listeners added inside the first callbacks come into play. Clearing the list
    // beforehand leaves just this run's calls to compare.
    settings.isCarUiDisabled(false);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"first shown", "second shown"}));

    // The entity's own listeners hear its integer before any listener does.
    calls.clear();
    UaEntity& offset = contexts.ua->CreateEntity();
    // The any listener is added first on purpose: it is still told second, so the order comes from
    // the systems and not from when a listener was added.
    offset.AddUaAnyIntegerListener(engine::Handle<CaptureView>(&second));
    offset.AddUaIntegerListener(engine::Handle<CaptureView>(&first));
    offset.AddInteger(3600);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"first own 3600", "second any 3600"}));
}

}  // namespace
}  // namespace game
