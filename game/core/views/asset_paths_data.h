#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "game/types/ability_element_type.h"
#include "game/types/chest_type.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"
#include "game/types/template_folder.h"
#include "game/types/tutorial_announcer_type.h"
#include "game/types/tutorial_type.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

enum class LeagueRewardType : int;

// The designer's choice of template for the views that are not named by the fixed tables: result panels and rows,
// the loading view and the input blocker, ability elements, announcers, chests, tutorial pieces, the sound source,
// league rewards and shop shines. Every path is under "Prefabs/", which the view loader adds; `carNicknames` and
// `tutorialScenarios` name other resources by their whole path.
// An effect that a scene script places: the template at a whole resource path (its extension dropped) and the node
// of the script's object that it goes under.
struct VfxPathWithRoot {
    std::string path;
    engine::Handle<engine::Node> root;

    static void Describe(engine::TypeBuilder<VfxPathWithRoot>& type);
};

class AssetPaths {
public:
    static constexpr std::string_view ResourcesPath = kTemplatesFolder;
    static constexpr std::string_view ResourcesSoundsPath = "Audio/";

    // A pooled copy of the template at a whole resource path (its extension dropped), placed at the origin of
    // `root` with no rotation and unit scale; null, reported as broken content, when there is no such template.
    static engine::Node* CreatePooledGameObject(std::string_view resourcesPath, engine::Node& root);

    static void Describe(engine::TypeBuilder<AssetPaths>& type);

    std::string winLeaderboardPanel;
    std::string loseLeaderboardPanel;
    std::string winPursuitPanel;
    std::string losePursuitPanel;
    std::map<CurrencyType, std::string> currencyPanels;
    std::string claimChestPanel;
    std::string openChestPanel;
    std::string adsChestPanel;
    std::string bossChestPanel;
    std::string playerRow;
    std::string enemyRow;

    std::string blockInputView;
    std::string loadingView;

    // Text resources, each a list of bot names.
    std::vector<std::string> carNicknames;
    std::map<AbilityElementType, std::string> abilityElements;

    std::string announcerDefaultPath;
    std::string announcerWantedPath;
    std::string announcerPlacePath;
    std::string announcerVictoryPath;
    std::string announcerDefeatPath;

    std::map<ChestType, std::string> chests;

    // The scenario that each tutorial plays in a race, by its whole resource path.
    std::map<TutorialType, std::string> tutorialScenarios;
    std::map<TutorialAnnouncerType, std::string> tutorialAnnouncers;
    std::string tutorialHand;

    std::string soundPrefabPath;
    std::map<LeagueRewardType, std::string> leagueRewards;
    std::map<RarityType, std::string> shopCarShellShines;
};

}  // namespace game
