#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class ITimeService;
class Services;
class SoundService;

// The sound systems of the common controller: the category groups and what they pass on to their sounds, delays,
// the audio objects that play the sounds, the player's switches, music by game state, the police radio of a
// pursuit, volume fades and the silence of the result screen.
class SoundSystems final : public Feature {
public:
    SoundSystems(Contexts& contexts, Services& services);
    SoundSystems(Contexts& contexts, SoundService& soundService, ITimeService& timeService);
};

}  // namespace game
