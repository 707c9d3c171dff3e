#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// The proposals that stand outside the shop, of which the garage's offer button is the one kind: the button's
// countdown runs in every game state.
class ProposalSystems final : public Feature {
public:
    ProposalSystems(Contexts& contexts, Services& services);
};

// The garage's offer button: it follows the first offer that has an end, with the time left until then, moves on to
// the next when that one leaves, and lets its view go when the garage closes.
class ProposalViewSystems final : public Feature {
public:
    ProposalViewSystems(Contexts& contexts, Services& services);
};

// The garage's buttons take the offer button away once its countdown has run out, and ask the server's clock whether
// the offer has really gone.
std::unique_ptr<engine::ecs::System> CreateDestroyOfferButtonByTimeSystem(Contexts& contexts, Services& services);

}  // namespace game
