#pragma once

#include <string>

#include "engine/ecs/group.h"
#include "game/core/service.h"
#include "game/types/announcer_type.h"
#include "game/types/card_type.h"

namespace game {

class UiEntity;

// Puts the race's big call-outs on screen (the countdown, praise for a hit, a kill streak, the place at the end):
// each is an entity of the interface whose view comes in, stays and goes. One shows at a time: a new call-out ends
// those on screen, and after each one a short block holds back the call-outs that do not insist on being seen.
class AnnouncerService final : public Service {
public:
    explicit AnnouncerService(Contexts& contexts);

    // No call-out is made over the result screen, but for the delayed ones.
    bool IsRaceResult() const;
    // The call-out, or null when the block or the result screen refuses it.
    UiEntity* CreateAnnouncer(AnnouncerType type, bool isIgnoreBlock, bool isDestroyExistAnnouncers);
    // A call-out that comes once its delay has run out, whatever the block and the result screen say.
    void CreateDelayedAnnouncer(AnnouncerType type, float delay);
    // FirstPlace to FourthPlace for places 1 to 4, None for any other.
    static AnnouncerType GetAnnouncerByRacePlace(int place);
    // The call-out that a drone's or a flamethrower's hits keep alive, if one is on screen.
    UiEntity* GetAbilityAnnouncer(CardType abilityType) const;
    // Ends at once the call-outs on screen that are not already going.
    void DestroyAllExistAnnouncers();
    static std::string GetAssetPath(AnnouncerType type);

private:
    engine::ecs::Group<UiEntity>& announcers_;
    engine::ecs::Group<UiEntity>& cardAnnouncers_;
};

}  // namespace game
