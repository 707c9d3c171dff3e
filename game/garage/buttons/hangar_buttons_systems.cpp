/*
 * Puts the systems behind the garage's buttons into one feature and, when that feature is torn
 * down, marks the mission and proposal button entities destroyed. The buttons are found through
 * their groups, so a button goes whichever system made it.
 */
#include "game/garage/buttons/hangar_buttons_systems.h"

#include <vector>

#include "engine/ecs/group.h"
#include "game/economy/proposals/proposal_systems.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/progression/missions/missions_panel_systems.h"

namespace game {
namespace {

// Leaving the garage takes its buttons away; the next garage makes its own.
class TearDownButtonsSystem final : public engine::ecs::System {
public:
    explicit TearDownButtonsSystem(Contexts& contexts)
        : missionButtons_(contexts.mission->GetGroup(MissionMatcher::Button())),
          proposalButtons_(contexts.proposal->GetGroup(ProposalMatcher::Button())) {}

    void TearDown() override {
        // The loop walks the list filled from the group, so marking a button cannot disturb the
        // walk even if it changes the group.
        for (const auto& button : missionButtons_.GetEntities(missions_)) button->isDestroyed(true);
        for (const auto& button : proposalButtons_.GetEntities(proposals_)) button->isDestroyed(true);
        // Both lists are members, so without clearing they would hold their refs to the marked
        // buttons for as long as this system lives.
        missions_.clear();
        proposals_.clear();
    }

private:
    engine::ecs::Group<MissionEntity>& missionButtons_;
    engine::ecs::Group<ProposalEntity>& proposalButtons_;
    std::vector<engine::ecs::Ref<MissionEntity>> missions_;
    std::vector<engine::ecs::Ref<ProposalEntity>> proposals_;
};

}  // namespace

HangarButtonsSystems::HangarButtonsSystems(Contexts& contexts, Services& services) : Feature("HangarButtonsSystems") {
    Add(CreateInitDailyMissionsButtonSystem(services));
    Add(CreateShowDailyMissionsButtonOnTutorialRemovedSystem(contexts, services));
    Add(CreateDestroyOfferButtonByTimeSystem(contexts, services));
    Add<TearDownButtonsSystem>(contexts);
}

}  // namespace game
