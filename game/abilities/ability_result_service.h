#pragma once

#include "game/core/service.h"
#include "game/types/ability_result_type.h"
#include "game/types/card_type.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class CarEntity;

// Where the abilities report what they did to a car: each report is an ability entity that lives for one frame, read
// by the shields' flashes, the perks, the announcer, the camera, the trophies and the vibration as it comes; and the
// question of whether the player's abilities brought a destroyed car down.
class AbilityResultService final : public Service {
public:
    explicit AbilityResultService(Contexts& contexts);

    // A new report every call, so that two hits in one frame are two reports.
    AbilityEntity& CreateAbilityResult(AbilityResultType type, CarEntity& handler, CarEntity& target, CardType cardType,
                                       bool isAbilityDealDamage);
    // Whether a damaging report of this frame or the last names the car as target and the player's car as its source.
    bool IsCarDestroyedByPlayer(const CarEntity& destroyedCar) const;

private:
    engine::ecs::Group<AbilityEntity>& damagingResults_;
};

}  // namespace game
