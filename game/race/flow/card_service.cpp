#include "game/race/flow/card_service.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/render/camera_view.h"
#include "game/core/window_shapes.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/other/camera_data.h"
#include "game/model/ability.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/cars/car_selector.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state_extension.h"
#include "game/types/tutorial_step_parameters.h"

namespace game {
namespace {

// A second card in the same step adds its cost to the first one's, so that both are paid, and keeps its own beside
// it, so that each card counts by what it cost.
void ChargeForCard(CarEntity& car, float cost) {
    auto costs = std::make_shared<std::vector<float>>();
    float pending = 0;
    if (car.hasEnergyConsumption()) {
        *costs = *car.energyConsumption().costs;
        pending = car.energyConsumption().amount;
    }
    costs->push_back(cost);
    car.ReplaceEnergyConsumption(pending + cost, std::move(costs));
}

}  // namespace

CardService::CardService(Contexts& contexts)
    : Service(contexts),
      silence_(*contexts.ability),
      players_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}).NoneOf({CarMatcher::Destroyed()}))) {}

bool CardService::CanUseCard(const CardEntity& card) const {
    if (!card.hasHandler() || !card.hasEnergy()) return false;
    const CarEntity& car = *card.handler().value;
    if (!car.hasCarEnergy()) return false;
    // Energy that a card played earlier in this step will take is no longer there to spend.
    const float pending = car.hasEnergyConsumption() ? car.energyConsumption().amount : 0.0f;
    if (car.carEnergy().amount - pending < card.energy().value) return false;
    if (silence_.IsSilenced(car) || card.hasCardCooldown()) return false;
    GameContext& game = *contexts_.game;
    if (game.hasGameState() && !GameStateExtension::IsGameActive(game.gameState().state)) return false;
    return IsAllowedByTutorial(card, car);
}

bool CardService::TryUseCard(CardEntity& card) {
    if (!CanUseCard(card)) return false;
    const CardType type = card.card().type;
    const Ref<CarEntity> car = card.handler().value;
    const bool isAttack = std::ranges::find(AttackedAbilities, type) != AttackedAbilities.end();
    if (isAttack && (!HasTarget(*car) || !InSight(*car))) return false;
    const CardsData& cards = *Data::Cards();
    const CardData& data = *cards.GetCardData(type);

    card.ReplaceCardCooldown(card.cardCooldownMax().value);
    ChargeForCard(*car, card.energy().value);
    car->isReplaced(true);

    AbilityEntity& preparation = contexts_.ability->CreateEntity();
    preparation.isCardUse(true);
    preparation.AddAbilityPreparation(type);
    preparation.AddEmitter(data.emitterType);
    preparation.AddLevel(card.level().value);
    preparation.AddHandler(car);
    // A card without in-race settings has no delay before its ability, as the content check reads it.
    const CardInGameData* inGame = cards.GetInGameData(type);
    preparation.AddTimeRemaining(inGame ? inGame->delay : 0.0f);
    return true;
}

// Any other live car that is not on the attacker's side and is on screen or staying in the race; the ability itself
// chooses which.
bool CardService::HasTarget(const CarEntity& attacker) const {
    CarSelectorFiltered selector(*contexts_.car);
    selector.AddLast(std::make_unique<SelfExcludeCarSelectorFilter>(attacker))
        .AddLast(std::make_unique<SameGroupExcludeCarSelectorFilter>(attacker))
        .AddLast(std::make_unique<OffscreenExcludeCarSelectorFilter>());
    return !selector.GetCars().empty();
}

// A boss aims only from where the narrowest window shows its middle, so that the player sees who shoots him: the
// camera stands no farther than its farthest, and a boss that an idle player let run far ahead hit him from out of the
// picture. The narrowest window either holds the whole field that the rules' picture frames, or stands as far back as
// the camera goes and shows its own picture's width of it from the player's side: the camera keeps the player's car
// and lets the far side of the field go. Every other car aims from anywhere.
bool CardService::InSight(const CarEntity& attacker) const {
    const GameEntity* race = contexts_.game->activeRaceEntity();
    if (!race || !race->hasGameMode() || race->gameMode().value != GameMode::Boss || attacker.isPlayer()) return true;
    const CameraEntity* rules = contexts_.camera->rulesCameraEntity();
    const auto edges = CameraService::GetRulesEdgesOnRoad(contexts_);
    const CameraData* camera = Data::Camera();
    const CarEntity* player = nullptr;
    players_.ForEach([&](const CarEntity& car) { player = &car; });
    if (!edges || !camera || !player) return true;
    const float left = edges->leftEdge.x, right = edges->rightEdge.x;
    const engine::CameraView& lens = *rules->camera().value;
    const float narrowest =
        CameraService::GetSizePlaneByZDepth(lens, camera->distanceToRoad.y).x * NarrowestWindowAspect / lens.aspect();
    const float shown = std::min(right - left, narrowest);
    const float x = CarEntityExtension::ShownPosition(attacker).x;
    return x >= CarEntityExtension::ShownPosition(*player).x ? x <= left + shown : x >= right - shown;
}

bool CardService::TryUsePlayerCard(CardEntity& card, TutorialService* tutorialService) {
    if (!TryUseCard(card)) return false;
    GameContext& game = *contexts_.game;
    if (tutorialService && game.hasTutorial() && game.tutorial().step.type == TutorialStepType::UseCard) {
        tutorialService->NextTutorialStep();
    }
    return true;
}

// The player's cards follow the tutorial's step: none outside a card step, and only the named card in a step that
// names one. Bots are never held back.
bool CardService::IsAllowedByTutorial(const CardEntity& card, const CarEntity& car) const {
    GameContext& game = *contexts_.game;
    if (!game.hasTutorial() || !car.isPlayer()) return true;
    const TutorialStepInfo& step = game.tutorial().step;
    if (step.type != TutorialStepType::UseCard && step.type != TutorialStepType::EmptyStep) return false;
    const auto* useCard = dynamic_cast<const TutorialUseCardStepParameter*>(step.parameter.get());
    return useCard == nullptr || useCard->cardType == card.card().type;
}

}  // namespace game
