/*
 * Gives access to the table of template paths, describes it to the type system and makes pooled
 * objects from such paths. Data::Assets() returns the table through a cache slot, and
 * CreatePooledGameObject turns a path into an object placed under a given root. Describe ties the
 * content's field names to the members, marks fields that hold template paths, and adds a rule
 * that checks the ability and reward tables and requests the ability elements' templates.
 */
#include "game/core/views/asset_paths_data.h"

#include "engine/resources/content_requests.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/data/league/league_link.h"
#include "game/model/enumerations.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

namespace {

// Lives as long as the program, since every call of Data::Assets() passes this same slot to
// Cached.
Data::CacheSlot assetPaths;

}  // namespace

const AssetPaths* Data::Assets() { return Cached<AssetPaths>(&Data::assets, assetPaths); }

// Returns null when the template cannot be loaded, so callers must check before they use the
// object.
engine::Node* AssetPaths::CreatePooledGameObject(std::string_view resourcesPath, engine::Node& root) {
    const auto* prefab = Data::Load<engine::Template>(resourcesPath);
    if (prefab == nullptr) return nullptr;
    using modules::general::obsolete::PoolManager;
    // The pool belongs to the root's world and is chosen by the template, so the object may have
    // been used before and still carry its last user's transform.
    engine::Node* object = PoolManager::Instance(root.world()).PoolForObject(*prefab).Pop();
    // The parent is set first, so that the position, rotation and scale below are relative to the
    // new root. They overwrite whatever the template or an earlier use left there.
    object->SetParent(&root, /*worldPositionStays=*/false);
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    object->SetLocalScale({1, 1, 1});
    return object;
}

void VfxPathWithRoot::Describe(engine::TypeBuilder<VfxPathWithRoot>& type) {
    // The strings are the names under which the fields are described, separate from the C++
    // members: renaming a member need not change them, while changing a string also means changing
    // content that uses it.
    type.Name("VfxPathWithRoot")
        .Constructor<>()
        .Field("path", &VfxPathWithRoot::path)
        .Field("root", &VfxPathWithRoot::root);
}

// An Attribute belongs to the Field just before it, so the two must be moved together. Some
// tables, abilityElements among them, carry no HoldsTemplatePath mark; the rule at the end
// requests that table's templates itself.
void AssetPaths::Describe(engine::TypeBuilder<AssetPaths>& type) {
    type.Name("AssetPaths")
        .Constructor<>()
        .Field("winLeaderboardPanel", &AssetPaths::winLeaderboardPanel)
        .Attribute(HoldsTemplatePath)
        .Field("loseLeaderboardPanel", &AssetPaths::loseLeaderboardPanel)
        .Attribute(HoldsTemplatePath)
        .Field("winPursuitPanel", &AssetPaths::winPursuitPanel)
        .Attribute(HoldsTemplatePath)
        .Field("losePursuitPanel", &AssetPaths::losePursuitPanel)
        .Attribute(HoldsTemplatePath)
        .Field("currencyPanels", &AssetPaths::currencyPanels)
        .Field("claimChestPanel", &AssetPaths::claimChestPanel)
        .Attribute(HoldsTemplatePath)
        .Field("openChestPanel", &AssetPaths::openChestPanel)
        .Attribute(HoldsTemplatePath)
        .Field("adsChestPanel", &AssetPaths::adsChestPanel)
        .Attribute(HoldsTemplatePath)
        .Field("bossChestPanel", &AssetPaths::bossChestPanel)
        .Attribute(HoldsTemplatePath)
        .Field("playerRow", &AssetPaths::playerRow)
        .Attribute(HoldsTemplatePath)
        .Field("enemyRow", &AssetPaths::enemyRow)
        .Attribute(HoldsTemplatePath)
        .Field("blockInputView", &AssetPaths::blockInputView)
        .Attribute(HoldsTemplatePath)
        .Field("loadingView", &AssetPaths::loadingView)
        .Attribute(HoldsTemplatePath)
        .Field("carNicknames", &AssetPaths::carNicknames)
        .Field("abilityElements", &AssetPaths::abilityElements)
        .Field("announcerDefaultPath", &AssetPaths::announcerDefaultPath)
        .Attribute(HoldsTemplatePath)
        .Field("announcerWantedPath", &AssetPaths::announcerWantedPath)
        .Attribute(HoldsTemplatePath)
        .Field("announcerPlacePath", &AssetPaths::announcerPlacePath)
        .Attribute(HoldsTemplatePath)
        .Field("announcerVictoryPath", &AssetPaths::announcerVictoryPath)
        .Attribute(HoldsTemplatePath)
        .Field("announcerDefeatPath", &AssetPaths::announcerDefeatPath)
        .Attribute(HoldsTemplatePath)
        .Field("chests", &AssetPaths::chests)
        .Attribute(HoldsTemplatePath)
        .Field("tutorialScenarios", &AssetPaths::tutorialScenarios)
        .Field("tutorialAnnouncers", &AssetPaths::tutorialAnnouncers)
        .Field("tutorialHand", &AssetPaths::tutorialHand)
        .Attribute(HoldsTemplatePath)
        .Field("soundPrefabPath", &AssetPaths::soundPrefabPath)
        .Attribute(HoldsTemplatePath)
        .Field("leagueRewards", &AssetPaths::leagueRewards)
        .Field("shopCarShellShines", &AssetPaths::shopCarShellShines);
    // The rule looks at the filled table as a whole, because a missing entry cannot be seen from a
    // single field's description. Each gap is reported under the name of its field.
    type.Rule([](const AssetPaths& paths, engine::RuleSink& sink) {
        // The race loads an ability's elements by these paths, ahead of the first use of its card; an element that
        // has none cannot be made.
        for (const AbilityElementType element : EnumMembers<AbilityElementType>()) {
            // This loop follows the enum, so a new ability element is checked without a change
            // here. Just the presence of the key is tested, not the path stored under it.
            if (!paths.abilityElements.contains(element)) {
                sink.Fail("abilityElements",
                          "no template for the element " + engine::TypeOf<AbilityElementType>().EnumName(int(element)));
            }
        }
        // The ladder makes a reward's view by its kind and leaves out a reward whose kind has none, which the player
        // then could never claim.
        for (const LeagueRewardType reward : {LeagueRewardType::Currency, LeagueRewardType::Chest}) {
            // The reward kinds are listed by hand, unlike the elements above: a new kind that
            // needs a view must be added to the list to be checked.
            if (!paths.leagueRewards.contains(reward)) {
                sink.Fail("leagueRewards",
                          "no template for the reward " + engine::TypeOf<LeagueRewardType>().EnumName(int(reward)));
            }
        }
        // The stored paths leave out the templates folder, so it is put in front to form the full
        // address. The last argument names the entry that asks for the template, as
        // "AssetPaths.abilityElements." and the element's name.
        for (const auto& [element, path] : paths.abilityElements) {
            engine::ContentRequests::Address(
                std::string(kTemplatesFolder) + path, engine::TypeOf<engine::Template>(),
                "AssetPaths.abilityElements." + engine::TypeOf<AbilityElementType>().EnumName(int(element)));
        }
    });
}

}  // namespace game
