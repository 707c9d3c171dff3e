#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The garage's buttons that come and go, in every garage state: the daily missions' button, made as the garage opens
// outside a tutorial or when the tutorial step that introduces it ends, and every such button gone with the garage.
class HangarButtonsSystems final : public Feature {
public:
    HangarButtonsSystems(Contexts& contexts, Services& services);
};

}  // namespace game
