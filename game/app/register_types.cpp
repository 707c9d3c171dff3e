/*
 * Makes the engine's, the modules' and the game's types known to one registry, by calling the
 * registration function of one group after another. The calls climb the layers: engine first, then
 * modules, then the game's core, data and views. Groups that need a running part of the engine,
 * such as the graphics or the interface, are handed it along with the registry. The one step that
 * registers nothing sets up a material, right after the render types.
 */
#include "game/app/register_types.h"

#include "engine/animation/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/particles/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/resources/script_types.h"
#include "engine/ui/register_types.h"
#include "game/abilities/ability_views.h"
#include "game/abilities/body/ghost_fade_behaviour.h"
#include "game/abilities/gadgets/drone_views.h"
#include "game/abilities/gadgets/harpoon_views.h"
#include "game/abilities/missiles/missile_views.h"
#include "game/abilities/moves/slam_views.h"
#include "game/abilities/strikes/shock_views.h"
#include "game/abilities/traps/trap_views.h"
#include "game/app/application_state_behaviour.h"
#include "game/core/blur/blur_types.h"
#include "game/core/core_types.h"
#include "game/core/custom_modules_sampling_ab_test_data.h"
#include "game/core/lifecycle/lifecycle_types.h"
#include "game/core/sound/sound_types.h"
#include "game/core/utilities/utilities_types.h"
#include "game/core/views/view_types.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/data/data_types.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/map/map_data.h"
#include "game/data/missions/missions_data.h"
#include "game/data/names/number_postfix_names_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/perks/perks_data.h"
#include "game/data/races/races_data_types.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/data/sound/sounds_data.h"
#include "game/data/trophies/trophy_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/devcontent/register_types.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/rate/rate_us_popup_behaviour.h"
#include "game/economy/shop/views/register_types.h"
#include "game/economy/subscription/views/register_types.h"
#include "game/garage/popups/card_popup_behaviours.h"
#include "game/garage/popups/collection_popup_behaviours.h"
#include "game/garage/popups/settings_popup_behaviours.h"
#include "game/garage/popups/shell_popup_behaviours.h"
#include "game/garage/views/card_lock_views.h"
#include "game/garage/views/card_vfx_views.h"
#include "game/garage/views/collection_views.h"
#include "game/garage/views/game_state_views.h"
#include "game/garage/views/hangar_buttons_views.h"
#include "game/garage/views/hangar_card_views.h"
#include "game/garage/views/hangar_slot_views.h"
#include "game/garage/views/notification_badge_views.h"
#include "game/garage/views/opening_chest_views.h"
#include "game/garage/views/shell_button_views.h"
#include "game/progression/chests/chest_boost_popup_behaviours.h"
#include "game/progression/chests/chests_types.h"
#include "game/progression/daily/daily_gifts_popup_behaviours.h"
#include "game/progression/daily/register_types.h"
#include "game/progression/map/views/map_side_panel_views.h"
#include "game/progression/map/views/map_views.h"
#include "game/progression/mini_events/mini_event_popup_behaviours.h"
#include "game/progression/race_start/change_name_popup_behaviours.h"
#include "game/progression/race_start/fuel_popup_behaviours.h"
#include "game/progression/race_start/race_start_views.h"
#include "game/progression/rank/views/league_views.h"
#include "game/progression/rank/views/rank_ribbon_views.h"
#include "game/progression/rewards/views/reward_card_views.h"
#include "game/progression/rewards/views/reward_screen_views.h"
#include "game/progression/trophies/views/register_types.h"
#include "game/race/hud/register_types.h"
#include "game/race/result/register_types.h"
#include "game/race/scenario/scenario_def.h"
#include "game/race/views/register_types.h"
#include "game/tutorial/tutorial_types.h"
#include "game/ui/popups/integer_dynamic_popup_behaviour.h"
#include "game/ui/register_types.h"
#include "modules/advertising/ads/advertising_types.h"
#include "modules/advertising/privacy/privacy_types.h"
#include "modules/advertising/store/store_types.h"
#include "modules/analytics/abtest/abtest_types.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/devmenu/colorschemes/register_types.h"
#include "modules/devmenu/legacy/register_types.h"
#include "modules/devmenu/widgets/register_types.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/startup/startup_types.h"
#include "modules/framework/utilities/utilities_types.h"
#include "modules/platform/games/gpgs_manager.h"
#include "modules/platform/platform_types.h"

namespace game {

// The registry goes to every group, the engine objects only where they are needed: audio,
// animation and particles each to a single engine group, graphics and the interface also to groups
// of the modules and the game. A new group has to be called from here by hand, and if its
// registration needs an engine object that is not among these parameters, the caller has to supply
// it.
void RegisterContentTypes(engine::TypeRegistry& types, engine::Graphics& graphics, engine::ui::UiSystem& ui,
                          engine::AudioSystem& audio, engine::AnimationRunner& animation,
                          engine::ParticleRunner& particles) {
    engine::RegisterResourceTypes(types);
    engine::RegisterRenderTypes(types, graphics);
    // Works on the graphics' material library and not on the registry, so it adds no type.
    DefineContentMaterials(graphics.materials());
    engine::RegisterAudioTypes(types, audio);
    engine::RegisterPhysicsTypes(types);
    engine::ui::RegisterUiTypes(types, ui);
    engine::RegisterAnimationTypes(types, animation);
    // Takes the interface as well as its own runner, unlike the audio and animation groups, which
    // take one engine object each.
    engine::RegisterParticleTypes(types, particles, ui);
    // The modules start here. They get the registry alone, up to the developer menu's groups,
    // which also need the graphics for the colour schemes and the interface for the widgets and
    // the legacy menu.
    modules::general::ioc::RegisterIocTypes(types);
    modules::general::abstraction::RegisterAbstractionTypes(types);
    modules::general::RegisterStartupTypes(types);
    modules::general::RegisterRuntimeTypes(types);
    modules::general::RegisterUtilitiesTypes(types);
    modules::platform::RegisterPlatformTypes(types);
    modules::platform::games::RegisterGamesTypes(types);
    modules::analytics::RegisterAnalyticsBackendsTypes(types);
    modules::abtest::RegisterAbTestTypes(types);
    modules::advertising::RegisterAdvertisingTypes(types);
    modules::advertising::RegisterPrivacyTypes(types);
    modules::store::RegisterStoreTypes(types);
    modules::devmenu::RegisterColorSchemeTypes(types, graphics);
    modules::devmenu::RegisterDevMenuTypes(types, ui);
    modules::devmenu::legacy::RegisterLegacyDevMenuTypes(types, ui);
    // The game's own types start here, with the core ones, which need the graphics too.
    RegisterCoreTypes(types, graphics);
    RegisterDevContentTypes(types);
    RegisterSoundScripts(types);
    // The only type added directly: it is a single script that lives beside this code, with no
    // registration function of its own to call.
    engine::AddScriptType<ApplicationStateBehaviour>(types);
    RegisterCoreUtilitiesTypes(types);
    // The data groups from here on take the registry alone, as they describe tuning and content
    // rather than anything on screen. A new kind of data needs its group called here as well as
    // its header included above.
    RegisterDataTypes(types);
    RegisterPerksDataTypes(types);
    RegisterNamesDataTypes(types);
    RegisterLeagueDataTypes(types);
    RegisterOtherDataTypes(types);
    RegisterBotDataTypes(types);
    RegisterRacesDataTypes(types);
    RegisterTrophiesDataTypes(types);
    RegisterTutorialDataTypes(types);
    RegisterScenarioTypes(types);
    RegisterMapDataTypes(types);
    RegisterGarageDataTypes(types);
    RegisterCardsDataTypes(types);
    RegisterShellsDataTypes(types);
    RegisterChestsDataTypes(types);
    RegisterShopDataTypes(types);
    RegisterOffersDataTypes(types);
    RegisterMissionsDataTypes(types);
    RegisterDailyGiftsDataTypes(types);
    // Not a repeat of the chests' data group above: that one covers the tuning under game/data,
    // this one the types of the chests' own feature. The offers' pair below is split in the same
    // way.
    RegisterChestsTypes(types);
    RegisterOffersTypes(types);
    RegisterSoundDataTypes(types);
    RegisterGameAnalyticsTypes(types);
    // From here on come mostly the scripts of screens, popups and race views. A group is given the
    // interface only if its registration asks for it, so neighbours differ: the card locks take
    // it, the card effects do not.
    RegisterUiScripts(types, ui);
    RegisterSubscriptionPopupScripts(types, ui);
    RegisterDailyMissionScripts(types, ui);
    RegisterTrophyScripts(types, ui);
    RegisterShopViewScripts(types, ui);
    RegisterRaceHudScripts(types, ui);
    RegisterHangarCardScripts(types, ui);
    RegisterCardLockScripts(types, ui);
    RegisterCardVfxScripts(types);
    RegisterHangarSlotScripts(types, ui);
    RegisterHangarButtonScripts(types, ui);
    RegisterCollectionScripts(types);
    RegisterGameStateViewScripts(types, ui);
    RegisterNotificationBadgeScripts(types, ui);
    RegisterRankRibbonScripts(types, ui);
    RegisterOpeningChestScripts(types);
    RegisterShellButtonScripts(types, ui);
    // The popups are registered by feature rather than through one shared group, so a popup of a
    // new feature needs a call of its own. Of these, the card popup and the integer popup take the
    // interface, while the shell and collection popups do with the registry.
    RegisterCardPopupScripts(types, ui);
    RegisterShellPopupScripts(types);
    RegisterCollectionPopupScripts(types);
    RegisterIntegerDynamicPopupScripts(types, ui);
    RegisterChestBoostPopupScripts(types);
    RegisterRewardCardScripts(types, ui);
    RegisterRewardScreenScripts(types, ui);
    RegisterLeagueScripts(types, ui);
    RegisterFuelPopupScripts(types);
    RegisterDailyGiftsPopupScripts(types);
    RegisterSettingsPopupScripts(types);
    RegisterRateUsPopupScripts(types);
    RegisterMiniEventScripts(types);
    RegisterChangeNamePopupScripts(types);
    RegisterResultScreenScripts(types, ui);
    RegisterMapScripts(types, ui);
    RegisterMapSidePanelScripts(types, ui);
    RegisterRaceStartScripts(types);
    RegisterTutorialScripts(types, ui);
    RegisterRaceViewTypes(types, ui);
    // The ability views are split by kind in the same way as their folders, such as gadgets,
    // missiles, moves and traps. Only the body and shock groups among them take the interface.
    RegisterAbilityViewTypes(types);
    RegisterBodyAbilityViewTypes(types, ui);
    RegisterDroneViewTypes(types);
    RegisterHarpoonViewTypes(types);
    RegisterMissileViewTypes(types);
    RegisterMoveViewTypes(types);
    RegisterShockViewTypes(types, ui);
    RegisterTrapViewTypes(types);
    RegisterLifecycleScripts(types, ui);
    // Blur is the one group of game scripts this far down that needs the graphics instead of the
    // interface.
    RegisterBlurScripts(types, graphics);
    RegisterViewTypes(types);
}

// Gives materials that are looked up by name the parameters they need, in code. It depends on
// nothing but the library, so it can run without a registry. The library has to yield a material
// for the name, because the result is used at once.
void DefineContentMaterials(engine::MaterialLibrary& materials) {
    materials.Get("Greyscale")->SetFloat(engine::material_param::kGrey, 1);
}

}  // namespace game
