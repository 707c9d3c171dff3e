#pragma once

#include <memory>
#include <span>

#include "engine/ecs/ref.h"
#include "engine/ecs/systems.h"
#include "game/model/feature.h"

namespace game {

class CardEntity;
class Contexts;
class Services;

// The cards of the hangar: the scroll of the player's cards, the deck places and built-in cards of each slot, the
// cards under the garage's shells, what each costs in the selected car, which scroll cards the selected slot may
// take, and the two deck moves that run through the card flags (a scroll card into the deck, an empty place filled
// from the scroll).
class HangarCardsSystems final : public Feature {
public:
    HangarCardsSystems(Contexts& contexts, Services& services);
};

// The built-in cards under each listed shell (one not in a slot), at the levels that the shell's level gives them:
// the garage's list of cars and the shop's car offers show them.
std::unique_ptr<engine::ecs::System> MakeInitScrollShellCardsSystem(Contexts& contexts);

// Gives a card the kind, level, copies and costs of another: what a deck place shows once a card is put into it.
void CopyHangarCard(const CardEntity& from, CardEntity& to);

// The player has seen these spare cards: none of them is new in the garage any more, and the badges that count new
// cards count again when one was.
void SeeSpareCards(std::span<const engine::ecs::Ref<CardEntity>> cards, Services& services);

}  // namespace game
