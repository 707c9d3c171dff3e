/*
 * Fills the three path tables (AssetsPathScreens, AssetsPathPopups, AssetsPathVfx) with the
 * template of each screen, popup and effect, keyed by enum value. Screens and popups carry a main
 * template and a map of element templates, while an effect has a single path. RegisterViewPaths is
 * the one entry point and runs six section functions, two helpers shortening the lists whose paths
 * follow a regular folder pattern. The paths are plain strings with no file extension, so the
 * compiler checks the enum names but not whether a template exists. Nothing is kept here: the
 * tables hold the result.
 */
#include "game/app/view_paths.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "game/core/views/asset_paths.h"

namespace game {

namespace {

using Elements = std::map<ScreenElementType, std::string>;
using E = ScreenElementType;

// Elements that share one folder: the folder, the file stem and one suffix per element.
Elements InFolder(const std::string& folder, const std::string& stem,
                  std::initializer_list<std::pair<ScreenElementType, const char*>> suffixes) {
    // A map holds one path per element type, and emplace leaves an existing entry alone, so if a
    // type were listed twice the first suffix would win without any error.
    Elements elements;
    // The three parts are joined as they are, with no separator added: the folder must end in a
    // slash and the stem in an underscore. "GUI/Screens/Collection/Cells/",
    // "GUI_Screens_Collection_Cells_" and "car_locked" give
    // "GUI/Screens/Collection/Cells/GUI_Screens_Collection_Cells_car_locked".
    for (const auto& [type, suffix] : suffixes) elements.emplace(type, folder + stem + suffix);
    return elements;
}

// Effects that share one folder under "VFX/": each file is named for the folder and one suffix.
template <class T>
void RegisterVfxFolder(const std::string& folder, std::initializer_list<std::pair<T, const char*>> suffixes) {
    // Callers must spell out T, as in RegisterVfxFolder<AbilityVfxType>, because it cannot be
    // deduced from nested braces. One list therefore holds effects of one enum.
    for (const auto& [type, suffix] : suffixes) {
        // The folder is written twice, once as the directory and once inside the file name, and
        // the slashes and underscores are added here, unlike in InFolder. "Shields" with "idle"
        // gives "VFX/Shields/VFX_Shields_idle". A nested folder does not fit, since its slashes
        // would end up in the file name too.
        AssetsPathVfx::Register(type, "VFX/" + folder + "/VFX_" + folder + "_" + suffix);
    }
}

// The race: its screen and its result screens, the cars' effects, the call-outs, and what the start of a race
// may ask on the way (fuel, a shell with empty slots, another car).
void RegisterRaceViewPaths() {
    // An element type has a meaning within its own screen or popup: E::Card here is the card of
    // the race screen, and the hangar, the shop and several popups each give E::Card another
    // template.
    AssetsPathScreens::Register(ScreenType::Game, {"GUI/Screens/Game/GUI_Screens_Game",
                                                   {{E::Card, "GUI/Screens/Game/GUI_Screens_Game_card"},
                                                    {E::CardEmpty, "GUI/Screens/Game/GUI_Screens_Game_card_empty"}}});
    // The result and pursuit screens are two templates in one folder, told apart by the endings
    // "_default" and "_pursuit". The empty braces mean that the screen has no element templates of
    // its own.
    AssetsPathScreens::Register(ScreenType::Result, {"GUI/Screens/Result/GUI_Screens_Result_default", {}});
    AssetsPathScreens::Register(ScreenType::Pursuit, {"GUI/Screens/Result/GUI_Screens_Result_pursuit", {}});
    AssetsPathScreens::Register(ScreenType::Start, {"GUI/Screens/Start/GUI_Screens_Start", {}});
    AssetsPathPopups::Register(PopupType::SwitchPlane, {"GUI/Popups/SwitchPlane/GUI_Popups_SwitchPlane", {}});
    AssetsPathPopups::Register(PopupType::Fuel, {"GUI/Popups/Fuel/GUI_Popups_Fuel", {}});
    // ShellCard and Card share one template in this popup, whereas the Shell popup gives them two
    // different ones. Both keys are needed, as each is a separate entry in the map. The files lie
    // in the Shell popup's folders, so moving those folders affects both popups.
    AssetsPathPopups::Register(PopupType::ShellEmptySlots,
                               {"GUI/Popups/Shell/GUI_Popups_Shell_Empty_Slots",
                                {{E::ShellCard, "GUI/Popups/Shell/Card/GUI_Popups_Shell_Card_Empty_Slots"},
                                 {E::Card, "GUI/Popups/Shell/Card/GUI_Popups_Shell_Card_Empty_Slots"},
                                 {E::SlotCard, "GUI/Popups/Shell/Card/GUI_Popups_Shell_Card_Empty_Slots_empty"}}});
    AssetsPathPopups::Register(PopupType::ModeSelectLocked,
                               {"GUI/Popups/ModeSelectLocked/GUI_Popups_ModeSelectLocked", {}});
    AssetsPathVfx::Register(CarVfxType::PoliceFlasher, "VFX/Cars/VFX_Cars_Police_flasher");
    AssetsPathVfx::Register(CarVfxType::HangarWheelDust, "VFX/Cars/VFX_Cars_Common_hangar_dust");
    // This car effect lives in the explosions' folder, not in "VFX/Cars/": the enum tells what
    // kind of effect it is, and the path alone tells where the file is.
    AssetsPathVfx::Register(CarVfxType::ExplosionPartsCamera,
                            "VFX/Explosions/VFX_Explosions_Car_destruction_parts_in_camera");
    // The path is written in full because the folder is nested. RegisterVfxFolder with
    // "GUI/Screens/BossResult" would name the file "VFX_GUI/Screens/BossResult_victory_result",
    // while the real name has underscores in place of those slashes.
    AssetsPathVfx::Register(AnnouncerType::Victory,
                            "VFX/GUI/Screens/BossResult/VFX_GUI_Screens_BossResult_victory_result");
}

// The garage: the hangar and its slots, shells, cards, chests and buttons, and the popups of cards and shells.
void RegisterGarageViewPaths() {
    // Elements of the equipped slots come from "Slot/" and those of the list from "Scroll/", so
    // SlotShellCard and ShellCard are different templates. Long paths are split into two adjacent
    // literals that the compiler joins, so no comma may stand between them. QuestPathToRewards is
    // the exception among the elements: it is a folder, with a trailing slash and a leading
    // "Prefabs/", and not the path of one template.
    AssetsPathScreens::Register(
        ScreenType::Hangar,
        {"GUI/Screens/Hangar/GUI_Screens_Hangar",
         {{E::Slot, "GUI/Screens/Hangar/Slot/GUI_Screens_Hangar_Slot"},
          {E::SlotShell, "GUI/Screens/Hangar/Slot/Shell/GUI_Screens_Hangar_Slot_Shell"},
          {E::SlotShellCard, "GUI/Screens/Hangar/Slot/Shell/GUI_Screens_Hangar_Slot_Shell_card"},
          {E::ShellPerk, "GUI/Screens/Hangar/Slot/Shell/GUI_Screens_Hangar_Slot_Shell_perk"},
          {E::SlotCard, "GUI/Screens/Hangar/Slot/Card/GUI_Screens_Hangar_Slot_Card"},
          {E::Card, "GUI/Screens/Hangar/Scroll/Card/GUI_Screens_Hangar_Scroll_Card"},
          {E::Shell, "GUI/Screens/Hangar/Scroll/Shell/GUI_Screens_Hangar_Scroll_Shell"},
          {E::ShellCard, "GUI/Screens/Hangar/Scroll/Shell/GUI_Screens_Hangar_Scroll_Shell_card"},
          {E::EmptyShells, "GUI/Screens/Hangar/Scroll/Shell/GUI_Screens_Hangar_Scroll_Shell_empty_slots"},
          {E::AddShell, "GUI/Screens/Hangar/Scroll/Shell/GUI_Screens_Hangar_Scroll_Shell_add_slot"},
          {E::Chest, "GUI/Screens/Hangar/Chest/GUI_Screens_Hangar_Chest"},
          {E::EmptyChest, "GUI/Screens/Hangar/Chest/GUI_Screens_Hangar_Chest_empty"},
          {E::DailyMissionsButton, "GUI/Screens/Hangar/Buttons/GUI_Screens_Hangar_Buttons_DailyMissions"},
          {E::OfferProposalButton, "GUI/Screens/Hangar/Buttons/GUI_Screens_Hangar_Buttons_Offer"},
          {E::MiniEventsButton, "GUI/Screens/Hangar/Buttons/GUI_Screens_Hangar_Buttons_MiniEvents"},
          {E::DailyMissionsPanel,
           "GUI/Screens/Hangar/AchievementSystem/Daily/GUI_Screens_Hangar_AchievementSystem_Daily_panel"},
          {E::DailyMission,
           "GUI/Screens/Hangar/AchievementSystem/Daily/Cells/"
           "GUI_Screens_Hangar_AchievementSystem_Daily_Cells_mission"},
          {E::DailyMissionReward,
           "GUI/Screens/Hangar/AchievementSystem/Daily/Cells/"
           "GUI_Screens_Hangar_AchievementSystem_Daily_Cells_reward"},
          {E::QuestPanel,
           "GUI/Screens/Hangar/AchievementSystem/Quest/GUI_Screens_Hangar_AchievementSystem_Quest_panel"},
          {E::QuestCellClaimed,
           "GUI/Screens/Hangar/AchievementSystem/Quest/Cells/"
           "GUI_Screens_Hangar_AchievementSystem_Quest_Cells_claimed"},
          {E::QuestCellFinished,
           "GUI/Screens/Hangar/AchievementSystem/Quest/Cells/"
           "GUI_Screens_Hangar_AchievementSystem_Quest_Cells_finished"},
          {E::QuestCellInProgress,
           "GUI/Screens/Hangar/AchievementSystem/Quest/Cells/"
           "GUI_Screens_Hangar_AchievementSystem_Quest_Cells_in_progress"},
          {E::QuestPathToRewards, "Prefabs/GUI/Screens/Hangar/AchievementSystem/Quest/Reward/"}}});
    // CardFeature appears again under the ShellCard popup with a template from that popup's own
    // folder, so a change to the feature row here leaves the other popup as it is.
    AssetsPathPopups::Register(
        PopupType::Card,
        {"GUI/Popups/Card/GUI_Popups_Card", {{E::CardFeature, "GUI/Popups/Card/Feature/GUI_Popups_Card_Feature"}}});
    // Card takes the "_deck" template here and ShellCard the plain one, and SlotCard is the empty
    // place. The ShellEmptySlots popup uses the same three keys with its own "Empty_Slots"
    // templates, so a new look for shell cards may have to be made in both.
    AssetsPathPopups::Register(PopupType::Shell,
                               {"GUI/Popups/Shell/GUI_Popups_Shell",
                                {{E::ShellCard, "GUI/Popups/Shell/Card/GUI_Popups_Shell_Card"},
                                 {E::Card, "GUI/Popups/Shell/Card/GUI_Popups_Shell_Card_deck"},
                                 {E::ShellPerk, "GUI/Popups/Shell/Perk/GUI_Popups_Shell_Perk"},
                                 {E::SlotCard, "GUI/Popups/Shell/Card/GUI_Popups_Shell_Card_empty"}}});
    AssetsPathPopups::Register(PopupType::ShellCard,
                               {"GUI/Popups/ShellCard/GUI_Popups_ShellCard",
                                {{E::CardFeature, "GUI/Popups/ShellCard/Feature/GUI_Popups_ShellCard_Feature"}}});
    // The element stored under E::Shell is the file ending in "_card", and it lies beside the
    // popup's main template, without a subfolder of its own.
    AssetsPathPopups::Register(PopupType::ShellDust, {"GUI/Popups/ShellDust/GUI_Popups_ShellDust",
                                                      {{E::Shell, "GUI/Popups/ShellDust/GUI_Popups_ShellDust_card"}}});
    AssetsPathPopups::Register(PopupType::ShellLevelWarning,
                               {"GUI/Popups/ShellLevelWarning/GUI_Popups_ShellLevelWarning", {}});
}

// What the abilities and the cars' perks show in a race.
void RegisterAbilityViewPaths() {
    using A = AbilityVfxType;
    // The plain shield has bare suffixes ("idle", "damage", "destruction"), and the variants put
    // their name in front: AbsorbingShield_idle becomes
    // "VFX/Shields/VFX_Shields_AbsorbingShield_idle". The AbsorbingTurbo effects are kept in this
    // folder too, not with the turbo's trails.
    RegisterVfxFolder<AbilityVfxType>("Shields", {{A::Shield, "idle"},
                                                  {A::ShieldDamage, "damage"},
                                                  {A::ShieldDestroy, "destruction"},
                                                  {A::AbsorbingShield, "AbsorbingShield_idle"},
                                                  {A::AbsorbingShieldDestroy, "AbsorbingShield_destruction"},
                                                  {A::AbsorbingTurbo, "AbsorbingTurbo_idle"},
                                                  {A::AbsorbingTurboDestroy, "AbsorbingTurbo_destruction"},
                                                  {A::HealingShieldIdle, "HealingShield_idle"},
                                                  {A::HealingShieldDamage, "HealingShield_damage"},
                                                  {A::HealingShieldDestroy, "HealingShield_destruction"},
                                                  {A::OverchargedShieldIdle, "OverchargedShield_idle"},
                                                  {A::OverchargedShieldIdleExtenstion, "OverchargedShield_extension"},
                                                  {A::OverchargedShieldDestroy, "OverchargedShield_destruction"}});
    // The suffix is the file's name and need not resemble the enum: RollRotation is
    // "Roll_swirl_wind" and RollGroundHit is "Roll_fall_dust". The aim marks come in pairs, one
    // for the player and one for the enemy, and for the rocket the two files also differ in
    // colour, green and red.
    RegisterVfxFolder<AbilityVfxType>("Abilities", {{A::ShockTarget, "Shock_target"},
                                                    {A::RocketAimPlayer, "Rocket_aim_hold_green"},
                                                    {A::RocketAimEnemy, "Rocket_aim_scaled_red"},
                                                    {A::Regeneration, "Regeneration_idle"},
                                                    {A::AtomicRocketAreaDamage, "AtomicRocket_area_damage_shadow"},
                                                    {A::FrozenRocketIce, "FrozenRocket_ice_idle"},
                                                    {A::EnergySpeedUp, "EnergySpeedUp_idle"},
                                                    {A::BoomJump, "BoomJump"},
                                                    {A::HarpoonSparkles, "Harpoon_sparkles"},
                                                    {A::RollRotation, "Roll_swirl_wind"},
                                                    {A::RollGroundHit, "Roll_fall_dust"},
                                                    {A::BeaconExplosion, "Beacon_explosion"},
                                                    {A::GhostStart, "Ghost_start"},
                                                    {A::GhostIdle, "Ghost_idle"},
                                                    {A::GhostDestruction, "Ghost_destruction"},
                                                    {A::QuickRepair, "QuickRepair_idle"},
                                                    {A::OverdriveIdle, "Overdrive_idle"},
                                                    {A::ChainStrikeHit, "ChainStrike_hit"},
                                                    {A::ChainStrikeCore, "ChainStrike_lightning_core"},
                                                    {A::AirStrikeAimPlayer, "AirStrike_aim_player"},
                                                    {A::AirStrikeAimEnemy, "AirStrike_aim_enemy"},
                                                    {A::AirStrikeCall, "AirStrike_call"}});
    // The Emp effects use files named "Electric", and two of them are easy to mix up:
    // EmpPreparation is "VFX_Explosions_Electric_start", while EmpPreparationExplosion is
    // "VFX_Explosions_EMP_Electric_start". RocketBang is the bare "Rocket" here, and the same
    // suffix in the trails' list names another file, since the folder is part of the name.
    RegisterVfxFolder<AbilityVfxType>("Explosions", {{A::RocketBang, "Rocket"},
                                                     {A::MineBang, "Mine"},
                                                     {A::RocketSwarmBang, "RocketSwarm"},
                                                     {A::SelfDestructionExplosion, "SelfDestruction"},
                                                     {A::SelfDestructionPreparationExplosion, "SelfDestruction_start"},
                                                     {A::DroneHit, "Drone_hit"},
                                                     {A::Emp, "Electric"},
                                                     {A::EmpPreparation, "Electric_start"},
                                                     {A::EmpPreparationExplosion, "EMP_Electric_start"},
                                                     {A::FrozenRocketBang, "FrozenRocket"},
                                                     {A::GrenadeBang, "Grenade"},
                                                     {A::AtomicRocketExplosion, "AtomicRocket"},
                                                     {A::AirStrikeBang, "AirStrike"},
                                                     {A::ClusterBombExplosion, "ClusterBomb"}});
    // The smart rocket and the atomic rocket share the trail "VFX/Trails/VFX_Trails_Smart_Rocket",
    // so an edit to that file changes both abilities. To give one its own trail, change its suffix
    // here and leave its enum value as it is.
    RegisterVfxFolder<AbilityVfxType>("Trails", {{A::TurboFlame, "Turbo_fire"},
                                                 {A::TurboTrail, "Turbo"},
                                                 {A::RocketFlame, "Rocket"},
                                                 {A::RocketSwarmFlame, "RocketSwarm"},
                                                 {A::TurboSlam, "TurboSlam_fire_idle"},
                                                 {A::TurboSlamTrail, "TurboSlam_car"},
                                                 {A::FlashTrail, "Flash"},
                                                 {A::SmartRocketTrail, "Smart_Rocket"},
                                                 {A::AtomicRocketTrail, "Smart_Rocket"},
                                                 {A::FrozenRocketTrail, "FrozenRocket"},
                                                 {A::BoomJumpTrail, "BoomJump"},
                                                 {A::OverdriveFlame, "Overdrive_fire"},
                                                 {A::AirStrikeTrail, "AirStrike"}});
    // The beacon and the harpoon share one shot file, written in lower case as "beacon", which
    // makes "VFX/Shots/VFX_Shots_beacon". Suffixes are used exactly as typed, so their case has to
    // match the file's name where paths are case-sensitive.
    RegisterVfxFolder<AbilityVfxType>("Shots", {{A::FlamethrowerFire, "Flamethrower"},
                                                {A::DamageEmitter, "default"},
                                                {A::DroneShot, "Drone_shot"},
                                                {A::AtomicRocketShot, "AtomicRocket"},
                                                {A::BeaconShot, "beacon"},
                                                {A::HarpoonShot, "beacon"}});
    // Even a single effect needs both pairs of braces: the outer ones make the list, the inner
    // ones the pair of type and suffix. The result is "VFX/Shadows/VFX_Shadows_car".
    RegisterVfxFolder<AbilityVfxType>("Shadows", {{A::CarShadow, "car"}});
    RegisterVfxFolder<AbilityVfxType>("Common", {{A::ShockHit, "Electric_damage_car"}, {A::SpikesDust, "Spikes_dust"}});
    // The perks' effects have an enum of their own and so cannot join the AbilityVfxType lists
    // above, though their files lie in the same folders. With few entries in several folders, each
    // is registered by its full path.
    AssetsPathVfx::Register(PerkVfxType::ForceCooldownPerkVfx, "VFX/Common/VFX_Common_Debuff");
    // The extension files are named after the idle effect of the matching shield:
    // "VFX_Shields_idle" plus "_extension". The absorbing shield and turbo below follow the same
    // pattern, but the overcharged shield does not: its extension is an ability effect, and its
    // file name has no "idle".
    AssetsPathVfx::Register(PerkVfxType::ShieldAbsorbDuration, "VFX/Shields/VFX_Shields_idle_extension");
    AssetsPathVfx::Register(PerkVfxType::AbsorbingShieldAbsorbDuration,
                            "VFX/Shields/VFX_Shields_AbsorbingShield_idle_extension");
    AssetsPathVfx::Register(PerkVfxType::AbsorbingTurboAbsorbDuration,
                            "VFX/Shields/VFX_Shields_AbsorbingTurbo_idle_extension");
    // The two upgrade perks take the base effect's file name with "_upgraded" added, here that of
    // A::BoomJump and below that of A::Emp ("Electric"). They are separate files, so a change to
    // the base effect does not reach them by itself.
    AssetsPathVfx::Register(PerkVfxType::BoomJumpExplosionPerk, "VFX/Abilities/VFX_Abilities_BoomJump_upgraded");
    AssetsPathVfx::Register(PerkVfxType::EmpUpgradePerk, "VFX/Explosions/VFX_Explosions_Electric_upgraded");
}

// The player's way through the game: rewards, the league, the map, the collection, chests, trophies, daily gifts
// and mini events.
void RegisterProgressionViewPaths() {
    AssetsPathScreens::Register(ScreenType::Reward, {"GUI/Screens/Reward/GUI_Screens_Reward", {}});
    // The link's parts sit in nested folders, and the file name repeats each level: "Link/Medal/"
    // holds "GUI_Screens_League_Link_Medal". The medal has three templates, plain, active and
    // empty, and the link another three, for its first, middle and last pieces.
    AssetsPathScreens::Register(
        ScreenType::League,
        {"GUI/Screens/League/GUI_Screens_League",
         {{E::LeagueLinkInitial, "GUI/Screens/League/Link/GUI_Screens_League_Link_initial"},
          {E::LeagueLink, "GUI/Screens/League/Link/GUI_Screens_League_Link"},
          {E::LeagueLinkFinal, "GUI/Screens/League/Link/GUI_Screens_League_Link_final"},
          {E::LeagueRank, "GUI/Screens/League/Link/Rank/GUI_Screens_League_Link_Rank"},
          {E::LeagueMedal, "GUI/Screens/League/Link/Medal/GUI_Screens_League_Link_Medal"},
          {E::LeagueMedalActive, "GUI/Screens/League/Link/Medal/GUI_Screens_League_Link_Medal_active"},
          {E::LeagueMedalEmpty, "GUI/Screens/League/Link/Medal/GUI_Screens_League_Link_Medal_empty"}}});
    AssetsPathScreens::Register(
        ScreenType::Map,
        {"GUI/Screens/Map/GUI_Screens_Map", {{E::Slot, "GUI/Screens/Map/SidePanel/GUI_Screens_Map_SidePanel_slot"}}});
    // Kept in a variable that can still change, because eight cells share a folder and fit
    // InFolder but the node comes from another one. The map starts with the eight cells and has
    // nine elements once the node is added.
    ScreenPath collection{"GUI/Screens/Collection/GUI_Screens_Collection",
                          InFolder("GUI/Screens/Collection/Cells/", "GUI_Screens_Collection_Cells_",
                                   {{E::CollectionCardCollectedCell, "card_collected"},
                                    {E::CollectionCardUnlockedCell, "card_unlocked"},
                                    {E::CollectionCardLockedCell, "card_locked"},
                                    {E::CollectionCarCollectedCell, "car_collected"},
                                    {E::CollectionCarUnlockedCell, "car_unlocked"},
                                    {E::CollectionCarLockedCell, "car_locked"},
                                    {E::CollectionCarStarterPackCell, "car_starter_pack"},
                                    {E::CollectionCarPremiumCell, "car_premium"}})};
    // This has to come before the path is handed over below, or the registered screen would lack
    // its node. The key is not among the cells above; if it were, emplace would keep the cell's
    // path and drop this one.
    collection.elements.emplace(E::CollectionNode,
                                "GUI/Screens/Collection/ScrollElements/GUI_Screens_Collection_ScrollElements_Node");
    // The move lets the strings and the map be passed on without a copy. Do not read or extend the
    // variable after this line, as its contents may be gone.
    AssetsPathScreens::Register(ScreenType::Collection, std::move(collection));
    AssetsPathPopups::Register(PopupType::LeagueReward,
                               {"GUI/Popups/LeagueReward/GUI_Popups_LeagueReward",
                                {{E::Card, "GUI/Popups/LeagueReward/Card/GUI_Popups_LeagueReward_Card"}}});
    // The folder is "Chests" but the file name goes on with "Chest_Boost", so this path cannot be
    // worked out from the popup's name.
    AssetsPathPopups::Register(PopupType::ChestBoost, {"GUI/Popups/Chests/GUI_Popups_Chests_Chest_Boost", {}});
    // The templates for a car and for a card differ by one letter, "_Car" and "_Card", here and in
    // the enum. A slip between them still compiles and names an existing entry's template, so
    // check both lines together.
    AssetsPathPopups::Register(PopupType::CollectionCar, {"GUI/Popups/Collection/GUI_Popups_Collection_Car", {}});
    AssetsPathPopups::Register(PopupType::CollectionCard, {"GUI/Popups/Collection/GUI_Popups_Collection_Card", {}});
    // TrophyRewardCar and TrophyRewardAbility have no template: nothing opens them, since a trophy pays only coins,
    // gems or gears (the content check holds it to that).
    // The continue form of the daily gifts is the same popup.
    const PopupPath dailyGifts{"GUI/Popups/DailyGifts/GUI_Popups_Daily_Gifts",
                               {{E::DailyGiftCell, "GUI/Popups/DailyGifts/Cell/GUI_Popups_Daily_Gifts_Cell"}}};
    // Both forms are registered from the same constant, so their template and cell stay alike when
    // the path is edited. It is passed without a move because the next line needs it again.
    AssetsPathPopups::Register(PopupType::DailyGifts, dailyGifts);
    AssetsPathPopups::Register(PopupType::DailyGiftsContinue, dailyGifts);
    // The cell's key names abilities alone, so another kind of unlocked content with its own look
    // would need a new element type and a further entry in this map.
    AssetsPathPopups::Register(PopupType::UnlockedNewContent,
                               {"GUI/Popups/UnlockedNewContent/GUI_Popups_UnlockedNewContent",
                                {{E::UnlockedNewContentCellAbility,
                                  "GUI/Popups/UnlockedNewContent/Cell/GUI_Popups_UnlockedNewContent_Cell_Ability"}}});
    AssetsPathPopups::Register(PopupType::MiniEvent, {"GUI/Popups/MiniEvent/GUI_Popups_MiniEvent", {}});
}

// The shop, the banks, the offers and the subscriptions.
void RegisterEconomyViewPaths() {
    // Suffixes tell the cell from what it holds: ShopCard is "Cells_Card" and E::Card, the card
    // inside, is "Cells_Card_card"; likewise ShopCar is "Cells_Car" and E::Shell is
    // "Cells_Car_shell". The cells for ads and the free chest have templates of their own, and the
    // offers lie one folder deeper.
    AssetsPathScreens::Register(
        ScreenType::Shop,
        {"GUI/Screens/Shop/GUI_Screens_Shop",
         {{E::Card, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Card_card"},
          {E::Shell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Car_shell"},
          {E::ShopButton, "GUI/Screens/Shop/Buttons/GUI_Screens_Shop_Buttons_button"},
          {E::ShopCard, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Card"},
          {E::ShopCardForAds, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Ads_card"},
          {E::ShopCardHeader, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Card_header"},
          {E::ShopCar, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Car"},
          {E::ShopCarHeader, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Car_header"},
          {E::ShopChestCell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Chest"},
          {E::ShopChestForFreeCell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Free_chest"},
          {E::ShopCurrencyCell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Currency"},
          {E::ShopCurrencyForAdsCell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Ads_currency"},
          {E::ShopOfferStarterPack, "GUI/Screens/Shop/Cells/Offers/GUI_Screens_Shop_Cells_Offers_starterpack"},
          {E::ShopOfferGears, "GUI/Screens/Shop/Cells/Offers/GUI_Screens_Shop_Cells_Offers_gears"},
          {E::ShopOfferSubscriptionFull,
           "GUI/Screens/Shop/Cells/Offers/GUI_Screens_Shop_Cells_Offers_subscription_full"},
          {E::ShopOfferNoAds, "GUI/Screens/Shop/Cells/Offers/GUI_Screens_Shop_Cells_Offers_no_ads"},
          {E::ShopOfferLegendaryChest,
           "GUI/Screens/Shop/Cells/Offers/GUI_Screens_Shop_Cells_Offers_legendary_chest"}}});
    // Both mini banks offer their packs in the shop's own currency cell.
    AssetsPathPopups::Register(PopupType::MiniBankCoins,
                               {"GUI/Popups/Bank/GUI_Popups_Bank_Mini_Bank_Coins",
                                {{E::BankCell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Currency"}}});
    // The currency cell's path is written out three times, in the shop's ShopCurrencyCell and in
    // the BankCell of each bank. If the template is moved or renamed, all three must change
    // together.
    AssetsPathPopups::Register(PopupType::MiniBankGems,
                               {"GUI/Popups/Bank/GUI_Popups_Bank_Mini_Bank_Gems",
                                {{E::BankCell, "GUI/Screens/Shop/Cells/GUI_Screens_Shop_Cells_Currency"}}});
    AssetsPathPopups::Register(PopupType::StarterPack, {"GUI/Popups/StarterPack/GUI_Popups_StarterPack", {}});
    // The three purchase popups share one folder and differ in the last word of the file name,
    // while the reward popup below has its own folder. Each is a separate PopupType, so a new
    // subscription form needs its own line.
    AssetsPathPopups::Register(PopupType::SubscriptionFull,
                               {"GUI/Popups/SubscriptionBuy/GUI_Popups_SubscriptionBuy_Full", {}});
    AssetsPathPopups::Register(PopupType::SubscriptionWeek,
                               {"GUI/Popups/SubscriptionBuy/GUI_Popups_SubscriptionBuy_Week", {}});
    AssetsPathPopups::Register(PopupType::SubscriptionUnlimited,
                               {"GUI/Popups/SubscriptionBuy/GUI_Popups_SubscriptionBuy_Unlimited", {}});
    AssetsPathPopups::Register(PopupType::SubscriptionReward,
                               {"GUI/Popups/SubscriptionReward/GUI_Popups_SubscriptionReward", {}});
}

// What every state shares: messages, settings, counters, the player's name and the claim effects.
void RegisterInterfaceViewPaths() {
    AssetsPathPopups::Register(PopupType::Message, {"GUI/Popups/Message/GUI_Popups_Message", {}});
    AssetsPathPopups::Register(PopupType::Settings, {"GUI/Popups/Settings/GUI_Popups_Settings", {}});
    AssetsPathPopups::Register(PopupType::RateUs, {"GUI/Popups/RateUs/GUI_Popups_RateUs", {}});
    AssetsPathPopups::Register(PopupType::IntegerDynamic, {"GUI/Popups/IntegerDynamic/GUI_Popups_IntegerDynamic", {}});
    // The folder runs the words together and the file name splits them: "AllowNotifications/"
    // holds "GUI_Popups_Allow_Notifications". The notification settings below do the same, so copy
    // such names from the template and do not derive them from the folder.
    AssetsPathPopups::Register(PopupType::AllowNotifications,
                               {"GUI/Popups/AllowNotifications/GUI_Popups_Allow_Notifications", {}});
    AssetsPathPopups::Register(PopupType::NotificationSettings,
                               {"GUI/Popups/NotificationSettings/GUI_Popups_Notification_Settings", {}});
    AssetsPathPopups::Register(PopupType::ChangeName, {"GUI/Popups/ChangeName/GUI_Popups_ChangeName", {}});
    // The claim effects are not named alike: the coin's and the star's files are singular, the
    // others plural, and RankNew shows the "Cups" file.
    AssetsPathVfx::Register(UiVfxType::CoinNew, "VFX/GUI/VFX_GUI_Claim_Coin");
    AssetsPathVfx::Register(UiVfxType::GemNew, "VFX/GUI/VFX_GUI_Claim_Gems");
    AssetsPathVfx::Register(UiVfxType::RankNew, "VFX/GUI/VFX_GUI_Claim_Cups");
    AssetsPathVfx::Register(UiVfxType::PursuitStarNew, "VFX/GUI/VFX_GUI_Claim_Star");
    AssetsPathVfx::Register(UiVfxType::GearNew, "VFX/GUI/VFX_GUI_Claim_Gears");
    // These two lie in a nested folder, with its levels repeated in the file name, which is why
    // they are written in full. RedundantRemoved uses the hangar's "cars_unlock_alert" file, so
    // look it up by path and not by its enum name.
    AssetsPathVfx::Register(UiVfxType::NewEmptySlot,
                            "VFX/GUI/Screens/Hangar/VFX_GUI_Screens_Hangar_cars_add_empty_slot");
    AssetsPathVfx::Register(UiVfxType::RedundantRemoved,
                            "VFX/GUI/Screens/Hangar/VFX_GUI_Screens_Hangar_cars_unlock_alert");
    // The remaining effects are keyed by their use, not by what the file is called: DropGlow plays
    // "Card_mana_shine" and LeagueShine plays "Race_shine_claim_reward". Replacing such a file
    // changes what that use shows, without a change here.
    AssetsPathVfx::Register(UiVfxType::DropGlow, "VFX/GUI/VFX_GUI_Card_mana_shine");
    AssetsPathVfx::Register(UiVfxType::LeagueUpgrade, "VFX/GUI/VFX_GUI_League_Upgrade");
    AssetsPathVfx::Register(UiVfxType::LeagueShine, "VFX/GUI/VFX_GUI_Race_shine_claim_reward");
    AssetsPathVfx::Register(UiVfxType::CardLockDestroyed, "VFX/GUI/VFX_GUI_Card_destroy_lock");
    AssetsPathVfx::Register(UiVfxType::DustButton, "VFX/GUI/VFX_GUI_Dust_button_shine_idle");
}

}  // namespace

// The sections may run in any order: none reads what another registered, and no screen, popup or
// effect type is registered twice across them. Keep it so when adding a line, so that the result
// does not come to depend on which section runs last.
void RegisterViewPaths() {
    RegisterRaceViewPaths();
    RegisterGarageViewPaths();
    RegisterAbilityViewPaths();
    RegisterProgressionViewPaths();
    RegisterEconomyViewPaths();
    RegisterInterfaceViewPaths();
}

}  // namespace game
