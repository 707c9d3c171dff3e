#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The garage's shells in the hangar: the scroll of those kept in no slot, closed by a tile that counts the free
// places and a tile that buys one more, and the shell inside each filled slot. Positions close up as shells leave,
// a shell past the garage's capacity is marked until room is made for it, and a car popup's cards go as it closes.
class HangarShellsSystems final : public Feature {
public:
    HangarShellsSystems(Contexts& contexts, Services& services);
};

}  // namespace game
