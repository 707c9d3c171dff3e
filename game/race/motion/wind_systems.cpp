/*
 * Blows wind gusts through an active Sorrelwind race. Execute seeds its own random draws on the
 * first windy step, counts down to the next gust, then gives the racing cars a speed curve through
 * the motion service and hangs a streak effect on the main camera. TearDown removes that effect
 * and clears the generator and the countdown, so that the next windy race starts with fresh draws.
 */
#include "game/race/motion/wind_systems.h"

#include "engine/ecs/group.h"
#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "game/chance/game_random.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/races/mini_events_data.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/game_state_extension.h"
#include "game/types/mini_event_type.h"

namespace game {
namespace {

float Pause(const MiniEventsData::Wind& wind, engine::Random& random) {
    return random.RangeInclusive(wind.gustPause.x, wind.gustPause.y);
}

}  // namespace

WindGustSystem::WindGustSystem(Contexts& contexts, CarsMotionService& motion, const ITimeService& time)
    : contexts_(contexts),
      motion_(motion),
      time_(time),
      // The cars that race on: not yet at the finish, not wrecked, and no police car passing through.
      racingCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::RelativePosition()})
                                             .NoneOf({CarMatcher::Finished(), CarMatcher::Destroyed(),
                                                      CarMatcher::Appearing(), CarMatcher::Disappearing()}))) {}

// The race entity may be missing and the data not loaded; Execute reads the wind settings only
// after this has said yes.
bool WindGustSystem::IsWindyRace() const {
    GameContext& game = *contexts_.game;
    if (!game.hasGameState() || !GameStateExtension::IsGameActive(game.gameState().state)) return false;
    const GameEntity* race = game.activeRaceEntity();
    return race != nullptr && race->hasMiniEventType() && race->miniEventType().value == MiniEventType::Sorrelwind &&
           Data::MiniEventsData() != nullptr;
}

void WindGustSystem::Execute() {
    if (!IsWindyRace()) return;
    const MiniEventsData::Wind& wind = Data::MiniEventsData()->sorrelwind;
    if (!random_) {
        // One number taken from the shared game draws seeds a generator of its own; later pauses
        // no longer touch the shared sequence.
        random_.emplace(GameRandom::Get().NextBits());
        secondsToNextGust_ = Pause(wind, *random_);
    }
    if (const auto left = CountDown(secondsToNextGust_, time_.DeltaTime())) {
        secondsToNextGust_ = *left;
        return;
    }
    for (const auto& car : racingCars_.GetEntities(buffer_)) {
        const CarData* data = car->car().data;
        // A car without data is given the speed for mass 0.
        const float speed = wind.GustSpeedFor(data ? data->Physics.carMass : 0);
        motion_.ApplyNormalizedSpeedCurve(*car, wind.gustCurve, speed, wind.gustSeconds);
    }
    ShowGust(wind.gustEffect);
    // The gust's own length is added so that the pause runs from its end: a 2 second gust and a
    // drawn pause of 5 set 7 seconds.
    secondsToNextGust_ = wind.gustSeconds + Pause(wind, *random_);
}

void WindGustSystem::TearDown() {
    HideGust();
    random_.reset();
    secondsToNextGust_ = 0;
}

void WindGustSystem::ShowGust(const std::string& effect) {
    HideGust();
    CameraEntity* camera = contexts_.camera->mainEntity();
    // Without an effect name or a camera the cars are still pushed; only the streaks are left out.
    if (effect.empty() || camera == nullptr || !camera->hasCamera() || !camera->camera().value) return;
    CameraEntity& view = contexts_.camera->CreateEntity();
    view.AddParent(engine::Handle<engine::Node>(&camera->camera().value->node()), false);
    view.AddAsset(effect);
    gustView_ = engine::ecs::Ref<CameraEntity>(view);
}

void WindGustSystem::HideGust() {
    // The last gust's streaks have blown by; a view that the race took down with the camera is gone already.
    if (gustView_ && gustView_->entityEnabled()) gustView_->isDestroyed(true);
    gustView_ = {};
}

}  // namespace game
