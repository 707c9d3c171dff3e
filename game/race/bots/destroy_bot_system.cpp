/*
 * Takes the bot off a car that is out of the race, together with the decisions that name the car
 * as their handler. Three car flags wake the system, and the filter tests them again on the car as
 * it stands by then.
 */
#include "game/race/bots/destroy_bot_system.h"

#include "engine/ecs/group.h"
#include "game/model/bot.h"
#include "game/model/car.h"
#include "game/model/contexts.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

}  // namespace

engine::ecs::Group<BotEntity>& BotContextExtension::GetActionsWithHandler(BotContext& botContext) {
    return botContext.GetGroup(Matcher::AllOf({BotMatcher::BotAction(), BotMatcher::Handler()}));
}

DestroyBotSystem::DestroyBotSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Finished(), GroupEvent::Added},
                                                    {&CarMatcher::Destroyed(), GroupEvent::Added},
                                                    {&CarMatcher::Disappearing(), GroupEvent::Added}})),
      actions_(BotContextExtension::GetActionsWithHandler(*contexts.bot)) {}

bool DestroyBotSystem::Filter(CarEntity& car) {
    // A wave number excuses disappearing alone: a car with one still loses its bot once it is
    // finished or destroyed.
    return car.hasBot() && (car.isFinished() || car.isDestroyed() || (car.isDisappearing() && !car.hasWaveNumber()));
}

void DestroyBotSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const Ref<CarEntity>& car : cars) {
        car->RemoveBot();
        // Collected first: destroying a decision changes the group.
        for (const Ref<BotEntity>& action : actions_.GetEntities(buffer_)) {
            // The group holds every car's decisions, so the handler picks out this car's.
            if (action->handler().value == car) action->Destroy();
        }
    }
}

void DestroyBotSystem::TearDown() {
    // No handler is compared here, so decisions go even for cars that keep their bot.
    for (const Ref<BotEntity>& action : actions_.GetEntities(buffer_)) action->Destroy();
}

}  // namespace game
