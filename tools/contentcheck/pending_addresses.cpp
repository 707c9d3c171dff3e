#include "tools/contentcheck/content_check.h"

namespace tools {

// Kept in the order of the issues, each issue's lines by address. An issue takes its lines out as it adds what they
// name; the check fails on a line whose address the content holds.
const std::vector<PendingAddress>& PendingAddresses() {
    static const std::vector<PendingAddress> pending = {
        {"race", "Prefabs/GUI/Screens/Game/GUI_Screens_Game"},
        {"campaign", "Prefabs/GUI/Popups/LeagueReward/Card/GUI_Popups_LeagueReward_Card"},
        {"campaign", "Prefabs/GUI/Popups/LeagueReward/GUI_Popups_LeagueReward"},
        {"campaign", "Prefabs/GUI/Screens/League/Link/GUI_Screens_League_Link_final"},
        {"campaign", "Prefabs/VFX/GUI/VFX_GUI_Race_shine_claim_reward"},
    };
    return pending;
}

}  // namespace tools
