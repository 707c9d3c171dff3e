#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// What the garage's tutorials ask of the map, which stands above them: how many of its races the player has finished,
// and the chapter that the map opens on.
class TutorialMap {
public:
    virtual ~TutorialMap() = default;
    virtual int FinishedRaces() const = 0;
    virtual int ActualChapterNumber() const = 0;
};

// The tutorial's part of a controller: the pending step of the main chain starts as the controller starts; the map
// leads a newcomer by the hand to the first race; the garage's own tutorials start once the player can do what they
// teach; the steps in which the mechanic speaks are reported; and what a finished tutorial leaves (its entity, its
// hand, the one-frame highlight candidates) is cleared each frame. The race, the garage and the map each build one.
class TutorialSystems final : public Feature {
public:
    // The map's answers, and the league's check that marks the rank while a new league is still to be shown, come
    // from the folders above this one; the check runs first.
    TutorialSystems(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map,
                    std::unique_ptr<engine::ecs::System> leagueCheck);
};

}  // namespace game
