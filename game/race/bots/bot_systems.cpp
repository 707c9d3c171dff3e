/*
 * Runs a bot from getting its preset to playing its cards. A car receives a bot component, either
 * when it appears or when auto battle is switched on. The solve system then picks a card and
 * records it as an action entity with a delay; the execute system counts the delay down, tries the
 * card and puts the car on cooldown if it was played. A pending action or a cooldown keeps the
 * solve system from choosing again, so each must be cleared for the bot to go on.
 */
#include "game/race/bots/bot_systems.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/chance/game_random.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/data.h"
#include "game/data/other/auto_battle_data.h"
#include "game/garage/cards/card_systems.h"
#include "game/model/bot.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/scenario.h"
#include "game/race/bots/bot_behaviour.h"
#include "game/race/bots/bot_service.h"
#include "game/race/bots/destroy_bot_system.h"
#include "game/race/flow/active_race_configuration_system.h"
#include "game/race/flow/card_service.h"
#include "game/types/game_state.h"
#include "game/types/game_state_extension.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// Matches by the identity of the car entity, not by its contents.
bool HasPendingAction(const engine::ecs::Group<BotEntity>& actions, const CarEntity& car) {
    bool pending = false;
    actions.ForEach([&](const BotEntity& action) { pending = pending || action.handler().value.get() == &car; });
    return pending;
}

// Gives a car the bot of a preset: one behaviour per card of the preset, in its order. A preset naming a card that no
// behaviour plays is broken content: it is named and the game goes back to the garage, and the car gets no bot.
bool AddBot(Contexts& contexts, Services& services, GameService& gameService, CarEntity& car, const BotPreset& preset) {
    // The whole list is built before the car is touched, so a failure halfway leaves no partly
    // equipped bot. Only std::out_of_range is taken as broken content; other exceptions pass
    // through to the caller.
    auto behaviours = std::make_shared<std::vector<std::shared_ptr<BotBaseBehaviour>>>();
    try {
        for (const BotBehaviourData& data : preset.behaviours) {
            behaviours->push_back(BotBehaviourFactory::CreateBehaviour(contexts, services, car, data));
        }
    } catch (const std::out_of_range& error) {
        const engine::Resources* resources = engine::Resources::Current();
        const std::string address = resources ? resources->AddressOf(&preset).value_or("a bot preset") : "a bot preset";
        engine::log::Error("BotBehaviourCreate",
                           address + " behaviours: " + error.what() + ", so the game goes back to the garage");
        gameService.SetGameStateWithSwitchPlane(GameState::HangarMain);
        return false;
    }
    // The bot gets the address of the preset's general data, so the preset must outlive the bot
    // component.
    car.AddBot(&preset.generalData, std::move(behaviours));
    return true;
}

}  // namespace

BotSystems::BotSystems(Contexts& contexts, Services& services) : Feature("BotSystems") {
    Add<ActiveRaceConfigurationSystem>(contexts, services);
    Add<BotBehaviourCreateSystem>(contexts, services);
    Add<AutoBattleCarPlayerSystem>(contexts, services);
    Add<BotBehaviourSolveSystem>(contexts, services);
    Add<BotBehaviourActionsDestroySystem>(contexts);
    Add<BotBehaviourExecuteSystem>(contexts, services);
    Add<BotReduceCooldownSystem>(contexts, *services.timeService());
}

BotBehaviourCreateSystem::BotBehaviourCreateSystem(Contexts& contexts, Services& services)
    : BotBehaviourCreateSystem(contexts, services, *services.gameService()) {}

BotBehaviourCreateSystem::BotBehaviourCreateSystem(Contexts& contexts, Services& services, GameService& gameService)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Car(), GroupEvent::Added}})),
      contexts_(contexts),
      services_(services),
      gameService_(gameService) {}

// Checked again when the batch is handled, because since the car was collected it may have lost
// its car component or been given a bot by another system.
bool BotBehaviourCreateSystem::Filter(CarEntity& car) { return car.hasCar() && !car.hasBot(); }

void BotBehaviourCreateSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    GameContext& game = *contexts_.game;
    for (const Ref<CarEntity>& car : cars) {
        const BotPreset* preset = nullptr;
        if (car->isPlayer()) {
            // A player's car that already exists when auto battle starts is not collected here
            // again; AutoBattleCarPlayerSystem gives it its bot.
            if (!game.isAutoBattle()) continue;
            const AutoBattleData* autoBattle = Data::AutoBattle();
            if (!autoBattle) continue;
            preset = autoBattle->botPreset;
        } else if (const GameEntity* race = game.activeRaceEntity(); race && race->hasBotPresetProvider()) {
            // Yield is called once for each opponent and never for the player, so the player's car
            // does not use up one of the race's presets.
            preset = &race->botPresetProvider().value->Yield();
        }
        if (!preset) continue;
        // Stops the whole batch, since the game is already on its way to the garage; going on
        // could report the same broken preset and ask for the switch once per car.
        if (!AddBot(contexts_, services_, gameService_, *car, *preset)) return;
    }
}

AutoBattleCarPlayerSystem::AutoBattleCarPlayerSystem(Contexts& contexts, Services& services)
    : AutoBattleCarPlayerSystem(contexts, services, *services.gameService()) {}

AutoBattleCarPlayerSystem::AutoBattleCarPlayerSystem(Contexts& contexts, Services& services, GameService& gameService)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::AutoBattle(), GroupEvent::AddedOrRemoved}})),
      contexts_(contexts),
      services_(services),
      gameService_(gameService),
      players_(contexts.car->GetGroup(
          Matcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}).NoneOf({CarMatcher::Destroyed()}))) {}

// The entity that carried the flag does not matter, and after a removal it no longer has it.
// Execute reads the current flag from the context instead, so several switches in one batch settle
// on the last state.
bool AutoBattleCarPlayerSystem::Filter(GameEntity&) { return true; }

void AutoBattleCarPlayerSystem::Execute(std::span<const Ref<GameEntity>>) {
    CarEntity* player = players_.GetSingleEntity();
    if (player == nullptr) return;
    if (contexts_.game->isAutoBattle()) {
        const AutoBattleData* autoBattle = Data::AutoBattle();
        // A player that already has a bot keeps it, along with its pending action and cooldown.
        if (player->hasBot() || autoBattle == nullptr || autoBattle->botPreset == nullptr) return;
        AddBot(contexts_, services_, gameService_, *player, *autoBattle->botPreset);
    } else if (player->hasBot()) {
        // Removing the component also sets off BotBehaviourActionsDestroySystem, which drops the
        // card the bot was about to play.
        player->RemoveBot();
    }
}

BotBehaviourSolveSystem::BotBehaviourSolveSystem(Contexts& contexts, Services& services)
    : BotBehaviourSolveSystem(contexts, *services.botService()) {}

BotBehaviourSolveSystem::BotBehaviourSolveSystem(Contexts& contexts, BotService& botService)
    : contexts_(contexts),
      botService_(botService),
      bots_(contexts.car->GetGroup(
          Matcher::AllOf({CarMatcher::Car(), CarMatcher::CarEnergy(), CarMatcher::Bot()})
              .NoneOf({CarMatcher::BotCooldown(), CarMatcher::Appearing(), CarMatcher::Disappearing()}))),
      actions_(BotContextExtension::GetActionsWithHandler(*contexts.bot)),
      cards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()}))) {}

void BotBehaviourSolveSystem::Execute() {
    // Bots make no new choice while the scenario context holds any entity. Actions already pending
    // are not stopped by this check.
    if (contexts_.scenario->entityCount() > 0) return;
    GameContext& game = *contexts_.game;
    if (!game.hasGameState() || !GameStateExtension::IsGameActive(game.gameState().state)) return;
    for (const Ref<CarEntity>& car : bots_.GetEntities(botsBuffer_)) {
        // Keeps each car to one pending action. Without it the bot would add another on every pass
        // while the first one's delay is still running.
        if (HasPendingAction(actions_, *car)) continue;
        cardsBuffer_.clear();
        cards_.ForEach([&](CardEntity& card) {
            if (card.handler().value == car) cardsBuffer_.emplace_back(card);
        });
        float actionDelay = 0;
        // With no choice nothing is stored and the delay is dropped, so the bot is asked again on
        // the next pass.
        if (const std::optional<CardType> card = botService_.EvaluateBehaviours(*car, cardsBuffer_, actionDelay)) {
            BotEntity& action = contexts_.bot->CreateEntity();
            // The action keeps the card's type rather than the card itself, which is why the
            // execute system looks the card up again once the delay is over.
            action.AddBotAction(*card, actionDelay);
            action.AddHandler(*car);
        }
    }
}

BotBehaviourActionsDestroySystem::BotBehaviourActionsDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Bot(), GroupEvent::Removed}})),
      actions_(BotContextExtension::GetActionsWithHandler(*contexts.bot)) {}

// A car that has been given a new bot in the meantime is passed over, and its pending action
// stays.
bool BotBehaviourActionsDestroySystem::Filter(CarEntity& car) { return car.hasCar() && !car.hasBot(); }

void BotBehaviourActionsDestroySystem::Execute(std::span<const Ref<CarEntity>> cars) {
    // Works on a copied list, because destroying an action takes it out of the group that would
    // otherwise be walked.
    for (const Ref<BotEntity>& action : actions_.GetEntities(buffer_)) {
        if (std::ranges::find(cars, action->handler().value) != cars.end()) action->Destroy();
    }
}

BotBehaviourExecuteSystem::BotBehaviourExecuteSystem(Contexts& contexts, Services& services)
    : BotBehaviourExecuteSystem(contexts, *services.timeService(), *services.cardService(), GameRandom::Get()) {}

BotBehaviourExecuteSystem::BotBehaviourExecuteSystem(Contexts& contexts, ITimeService& time, CardService& cardService,
                                                     engine::Random& random)
    : time_(time),
      cardService_(cardService),
      random_(random),
      actions_(BotContextExtension::GetActionsWithHandler(*contexts.bot)),
      cards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()}))) {}

void BotBehaviourExecuteSystem::Execute() {
    const float delta = time_.DeltaTime();
    for (const Ref<BotEntity>& action : actions_.GetEntities(buffer_)) {
        const float scale = action->hasTimeScale() ? action->timeScale().value : 1.0f;
        // The action's own time scale stretches or shortens the wait: with 0.5 seconds left, a
        // delta of 0.2 and a scale of 0.5, 0.4 remain. Exactly 0 counts as due.
        const float timeBefore = action->botAction().timeBefore - delta * scale;
        const CardType type = action->botAction().abilityType;
        if (timeBefore > 0) {
            action->ReplaceBotAction(type, timeBefore);
            continue;
        }
        const Ref<CarEntity> car = action->handler().value;
        CardEntity* card = nullptr;
        // The first card of the type that the car holds now is taken. If the car has none any
        // more, nothing is played and the action simply ends.
        cards_.ForEach([&](CardEntity& held) {
            if (!card && held.handler().value == car && held.card().type == type) card = &held;
        });
        // Only a card that was really played starts a cooldown; after a refused one the bot is
        // free to choose again. The bot component is tested after the attempt, just before its
        // data is read, because playing the card may have changed the car.
        if (card && cardService_.TryUseCard(*card) && car->hasBot()) {
            const BotGeneralData& general = *car->bot().generalData;
            car->ReplaceBotCooldown(random_.RangeInclusive(general.useToSolveDelay.x, general.useToSolveDelay.y));
        }
        // Done whether or not the card was played, since an action left behind would block the car
        // in HasPendingAction.
        action->Destroy();
    }
}

BotReduceCooldownSystem::BotReduceCooldownSystem(Contexts& contexts, ITimeService& time)
    : time_(time),
      resting_(
          contexts.car->GetGroup(Matcher::AllOf({CarMatcher::Car(), CarMatcher::Bot(), CarMatcher::BotCooldown()}))) {}

void BotReduceCooldownSystem::Execute() {
    const float delta = time_.DeltaTime();
    // The cooldown runs on the plain delta, without an action's time scale. It may drop to 0 or
    // below here and still keep the car out of the solve system's group until Cleanup removes it.
    for (const Ref<CarEntity>& car : resting_.GetEntities(buffer_))
        car->ReplaceBotCooldown(car->botCooldown().value - delta);
}

// Ends the cooldowns that have run out: 0.05 with a delta of 0.02 goes to 0.03, 0.01 and -0.01,
// and is removed after the third step. The copied list is needed because each removal takes a car
// out of the group.
void BotReduceCooldownSystem::Cleanup() {
    for (const Ref<CarEntity>& car : resting_.GetEntities(buffer_)) {
        if (car->botCooldown().value <= 0) car->RemoveBotCooldown();
    }
}

}  // namespace game
