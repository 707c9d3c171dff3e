#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/ecs/ref.h"
#include "engine/ecs/systems.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CameraEntity;
class CarEntity;
class CarsMotionService;
class Contexts;
class ITimeService;

// The wind of a Sorrelwind race. While the race runs it blows in gusts with pauses between them, drawn from the race's
// own draws: each gust pushes every racing car along the track, bots and the player alike, a light car further than a
// heavy one, and hangs its streaks on the race's camera for the player to see it coming. It counts on the race's steps,
// so a race is the same at any frame rate.
class WindGustSystem final : public engine::ecs::System {
public:
    WindGustSystem(Contexts& contexts, CarsMotionService& motion, const ITimeService& time);
    void Execute() override;
    void TearDown() override;

private:
    bool IsWindyRace() const;
    void ShowGust(const std::string& effect);
    void HideGust();

    Contexts& contexts_;
    CarsMotionService& motion_;
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& racingCars_;
    // Seeded at the race's first windy step, so that the gusts of a race follow from the race alone.
    std::optional<engine::Random> random_;
    float secondsToNextGust_ = 0;
    engine::ecs::Ref<CameraEntity> gustView_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game
