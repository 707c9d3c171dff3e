#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "game/model/analytics.h"
#include "game/model/analytics_events.h"
#include "game/model/contexts.h"
#include "game/model/sound.h"
#include "game/model/sound_events.h"
#include "game/model/ua.h"
#include "game/model/ua_events.h"
#include "game/model/vibration.h"
#include "game/model/vibration_events.h"

namespace game {
namespace {

// Names that share a prefix sort by the whole class name: "SoundChangeVolumeDurationComponent" before
// "SoundComponent", "SoundPlayingComponent" before "SoundPlayListenerComponent".
TEST(FeedbackContexts, NumberTheirComponentsByClassName) {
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
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    EXPECT_EQ(SoundComponentsLookup::componentNames[21], "SoundMusic");
    EXPECT_EQ(SoundComponentsLookup::componentTypes[21], &typeid(SoundMusicComponent));
}

template <typename Feature>
void ExpectOrder(const Feature& feature, const std::vector<const std::type_info*>& expected) {
    ASSERT_EQ(feature.children().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& child = *feature.children()[i];
        EXPECT_EQ(typeid(child), *expected[i]) << "system " << i;
    }
}

// A component's self events come before its any event, and a shared component's events carry the context's name.
TEST(FeedbackContexts, RunTheirEventSystemsInTheOrderOfTheirComponentsNames) {
    Contexts contexts;
    ExpectOrder(SoundEventSystems(contexts),
                {&typeid(SoundAbilityHandlerRemovedEventSystem), &typeid(GroupSoundUpdateEventSystem),
                 &typeid(SoundHandlerRemovedEventSystem), &typeid(SoundParentEventSystem),
                 &typeid(SoundPositionEventSystem), &typeid(SoundLoopingEventSystem),
                 &typeid(SoundLoopingRemovedEventSystem), &typeid(SoundMutedEventSystem),
                 &typeid(SoundMutedRemovedEventSystem), &typeid(SoundPauseEventSystem),
                 &typeid(SoundPauseRemovedEventSystem), &typeid(SoundPitchEventSystem),
                 &typeid(SoundPlayEventSystem), &typeid(SoundStopEventSystem), &typeid(SoundVolumeEventSystem),
                 &typeid(SoundTimeRemainingEventSystem), &typeid(SoundTimeRemainingRemovedEventSystem)});
    ExpectOrder(UaEventSystems(contexts),
                {&typeid(ActualIntegerEventSystem), &typeid(AnnouncersDisabledEventSystem),
                 &typeid(AnnouncersDisabledRemovedEventSystem), &typeid(CarUiDisabledEventSystem),
                 &typeid(CarUiDisabledRemovedEventSystem), &typeid(HangarLeftUiDisabledEventSystem),
                 &typeid(HangarLeftUiDisabledRemovedEventSystem), &typeid(IngameUiDisabledEventSystem),
                 &typeid(IngameUiDisabledRemovedEventSystem), &typeid(UaIntegerEventSystem),
                 &typeid(UaIntegerRemovedEventSystem), &typeid(UaAnyIntegerEventSystem)});
    ExpectOrder(VibrationEventSystems(contexts), {&typeid(VibrationTimeRemainingEventSystem),
                                                  &typeid(VibrationTimeRemainingRemovedEventSystem)});
    ExpectOrder(AnalyticsEventSystems(contexts), {&typeid(AnalyticsTimeRemainingEventSystem),
                                                  &typeid(AnalyticsTimeRemainingRemovedEventSystem)});
}

// A capture view that, like the real ones, swaps its set listener for its cleared one inside the call.
class CaptureView final : public engine::Trackable,
                          public ICarUiDisabledListener,
                          public ICarUiDisabledRemovedListener,
                          public IUaIntegerListener,
                          public IUaAnyIntegerListener {
public:
    CaptureView(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

    void OnCarUiDisabled(UaEntity& entity) override {
        calls_.push_back(name_ + " hidden");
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
    contexts.ua->isUaSettings(true);
    UaEntity& settings = *contexts.ua->uaSettingsEntity();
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
    settings.isCarUiDisabled(false);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"first shown", "second shown"}));

    // The entity's own listeners hear its integer before any listener does.
    calls.clear();
    UaEntity& offset = contexts.ua->CreateEntity();
    offset.AddUaAnyIntegerListener(engine::Handle<CaptureView>(&second));
    offset.AddUaIntegerListener(engine::Handle<CaptureView>(&first));
    offset.AddInteger(3600);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"first own 3600", "second any 3600"}));
}

}  // namespace
}  // namespace game
