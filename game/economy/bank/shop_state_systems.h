#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class CardContext;
class CardEntity;
class Contexts;
class PrefsService;
class Services;
class ShopEntity;
enum class CardType : int;

// The shop screen's systems, run while the shop is open: its row of tabs, and the cells of the tab shown, made anew
// each time the screen is given a tab (offers, cars, cards, chests, coins or gems). Opening a tab marks the badge of
// its free items as seen; leaving the shop takes the pictures of its cards and cars along.
class ShopStateSystems final : public Feature {
public:
    // The shop's cards are shown by the garage's card entities: the garage, above the economy, hands over the system
    // that fills the cars' cards, which runs after the badges are cleared.
    ShopStateSystems(Contexts& contexts, Services& services, std::unique_ptr<engine::ecs::System> shellCards);
};

// The picture of the card that a cell offers, at the player's level and copies of that card.
CardEntity& CreateShopCardPicture(CardContext& cards, PrefsService& prefs, ShopEntity& cell, CardType type);

}  // namespace game
