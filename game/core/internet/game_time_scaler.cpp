/*
 * Sets, moves or removes one TimeScale across the race entities of six contexts. The groups are
 * looked up once, at construction, and their members are read anew on each call, so an entity that
 * joins later is reached by the next call only. The public methods differ just in the action they
 * pass to Targets::ForEach. Who set a scale is not recorded; the selective methods tell by its
 * value alone.
 */
#include "game/core/internet/game_time_scaler.h"

#include <tuple>
#include <vector>

#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/bot.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"

namespace game {

using engine::ecs::Group;
using engine::ecs::Matcher;

namespace {

// The group is held by reference and must outlive the scaler.
template <class E>
struct TargetGroup {
    Group<E>& group;
    std::vector<Ref<E>> buffer;
};

template <class E, class Context>
TargetGroup<E> TargetsOf(Context& context, const Matcher& matcher) {
    return TargetGroup<E>{context.GetGroup(matcher), {}};
}

}  // namespace

struct GameTimeScaler::Targets {
    explicit Targets(Contexts& contexts)
        : all(TargetsOf<CarEntity>(*contexts.car, CarMatcher::Name()),
              TargetsOf<CardEntity>(*contexts.card, CardMatcher::Card()),
              TargetsOf<GameEntity>(*contexts.game,
                                    Matcher::AnyOf({GameMatcher::TimeToStartGame(), GameMatcher::Session()})),
              TargetsOf<AbilityEntity>(
                  *contexts.ability, Matcher::AnyOf({AbilityMatcher::Card(), AbilityFamily::Rockets(),
                                                     AbilityMatcher::GrenadeElement(), AbilityMatcher::ShockShot(),
                                                     AbilityMatcher::Regeneration(), AbilityMatcher::Flamethrower(),
                                                     AbilityMatcher::ElementBlink(), AbilityMatcher::DroneElement(),
                                                     AbilityMatcher::DroneBullet(), AbilityMatcher::HarpoonElement()})),
              TargetsOf<MotionEntity>(
                  *contexts.motion, Matcher::AnyOf({MotionMatcher::SpeedEffector(), MotionMatcher::CarsMotionWorld()})),
              TargetsOf<BotEntity>(*contexts.bot, BotMatcher::BotAction())) {}

    // Calls the action on a snapshot of every target, context by context.
    template <class Action>
    void ForEach(const Action& action) {
        std::apply(
            [&](auto&... kind) {
                (
                    [&] {
                        // The loop walks the buffer, not the group itself, so an action that
                        // changes the group's membership does not disturb it.
                        for (const auto& entity : kind.group.GetEntities(kind.buffer)) action(*entity);
                        // Drops the entity references between calls but keeps the vector's
                        // capacity for the next one.
                        kind.buffer.clear();
                    }(),
                    ...);
            },
            all);
    }

    std::tuple<TargetGroup<CarEntity>, TargetGroup<CardEntity>, TargetGroup<GameEntity>, TargetGroup<AbilityEntity>,
               TargetGroup<MotionEntity>, TargetGroup<BotEntity>>
        all;
};

GameTimeScaler::GameTimeScaler(Contexts& contexts) : targets_(std::make_unique<Targets>(contexts)) {}

GameTimeScaler::GameTimeScaler(Contexts& contexts, Services&) : GameTimeScaler(contexts) {}

// Defined here, where Targets is complete, because unique_ptr needs the full type to delete it.
GameTimeScaler::~GameTimeScaler() = default;

// Overwrites whatever scale a target has, including one that another caller set.
void GameTimeScaler::Execute(float timeScale) {
    targets_->ForEach([timeScale](auto& entity) { entity.ReplaceTimeScale(timeScale); });
}

// With held 0.5 and timeScale 0.25, targets with no scale or at 0.5 go to 0.25, and one at 0 stays
// at 0. An empty held equals no float, so then only targets without a scale change.
void GameTimeScaler::MoveTimeScale(std::optional<float> held, float timeScale) {
    targets_->ForEach([held, timeScale](auto& entity) {
        if (!entity.hasTimeScale() || entity.timeScale().value == held) entity.ReplaceTimeScale(timeScale);
    });
}

void GameTimeScaler::RemoveTimeScale() {
    targets_->ForEach([](auto& entity) {
        if (entity.hasTimeScale()) entity.RemoveTimeScale();
    });
}

// The comparison is exact, with no tolerance, so pass the very value that was set. For 0, a target
// at 0 loses its scale and one at 0.5 keeps it.
void GameTimeScaler::RemoveTimeScale(float timeScale) {
    targets_->ForEach([timeScale](auto& entity) {
        if (entity.hasTimeScale() && entity.timeScale().value == timeScale) entity.RemoveTimeScale();
    });
}

}  // namespace game
