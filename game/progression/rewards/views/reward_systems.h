#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class Matcher;
}

namespace game {

class CardEntity;
class Contexts;
class Services;
struct BaseRewardCardResult;

// The batches of rewards that the screen has yet to play or is playing: Ui entities with rewards, not destroyed.
const engine::ecs::Matcher& RewardEntries();

// The rewards screen's flow: each batch of rewards granted since the screen was asked for is played in turn; a
// chest's batch waits for a tap on the chest, then every tap throws the next card, and after its last card all of its
// cards lie together in a grid; the other batches throw their cards by themselves and then tap by tap. After the last
// batch the game goes back to where the rewards came from.
class RewardFeature final : public Feature {
public:
    RewardFeature(Contexts& contexts, Services& services);
};

// The shines of the rewards screen: the light inside the chest once it is open, gone again when all its cards lie
// in the grid; a card's shines go with the card; none outlives the screen.
class RewardsVfxSystems final : public Feature {
public:
    RewardsVfxSystems(Contexts& contexts, Services& services);
};

// A card of the rewards screen for one reward, big (the one flying out and on show) or small (in the grid at
// `order`); a car's cards come with it as cards of its own.
CardEntity& CreateRewardCard(Contexts& contexts, Services& services, std::shared_ptr<BaseRewardCardResult> reward,
                             bool isBig, int order);

}  // namespace game
