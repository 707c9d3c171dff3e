/*
 * Gives each sound a compile-time name, so that a mistyped constant fails to compile where a
 * mistyped string would not. The nested structs act only as namespaces: they hold static constants
 * and need no instance. Code passes a constant's text to the sound service, and the arrays gather
 * constants that are handled or checked as a set. The text, not the path of structs, is what the
 * sound table is matched on, so changing a string means changing the table with it, while renaming
 * a constant affects only code and the listing with paths.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The names of every sound of the game, grouped by where it is heard. Code asks the sound service for a sound by one
// of these keys; the sound table maps each key to a clip and its playback settings.
struct AudioKeys {
    // One struct for each kind of ability, its keys beginning with the struct's name in snake
    // case. The remainder of a key doesn't always follow the constant's name, so use the constant
    // and never build the text from it. STARTS comes last because its initialiser can name only
    // constants already declared above it.
    struct Ability {
        // ACTIVATED is the start sound listed in STARTS. There is no key for a hit being absorbed,
        // unlike in HealingShield and AbsorbingTurbo, which have ABSORBS.
        struct AbsorbingShield {
            static constexpr std::string_view ACTIVATED = "absorbing_shield_activated";
            static constexpr std::string_view DEACTIVATED = "absorbing_shield_deactivated";
        };
        // Has the same three constant names as HealingShield, but the structs are unrelated types
        // with different texts, so the two can be given different clips and settings.
        struct AbsorbingTurbo {
            static constexpr std::string_view ABSORBS = "absorbing_turbo_absorbs";
            static constexpr std::string_view ACTIVATED = "absorbing_turbo_activated";
            static constexpr std::string_view DEACTIVATED = "absorbing_turbo_deactivated";
        };
        // CALL is the start sound in STARTS, though it is declared last; FALL and EXPLOSION belong
        // to the strike itself and aren't part of the set that must differ from kind to kind.
        struct AirStrike {
            static constexpr std::string_view EXPLOSION = "air_strike_explosion";
            static constexpr std::string_view FALL = "air_strike_fall";
            static constexpr std::string_view CALL = "air_strike_call";
        };
        // Unlike the other rocket groups this one has no SHOOT. ASCEND takes its place in STARTS,
        // and DESCEND and SIREN have no counterpart in those groups, so code written for the
        // common four rocket names doesn't fit here.
        struct AtomicRocket {
            static constexpr std::string_view ASCEND = "atomic_rocket_ascend";
            static constexpr std::string_view DESCEND = "atomic_rocket_descend";
            static constexpr std::string_view EXPLOSION = "atomic_rocket_explosion";
            static constexpr std::string_view FLIGHT = "atomic_rocket_flight";
            static constexpr std::string_view SET_TARGET = "atomic_rocket_set_target";
            static constexpr std::string_view SIREN = "atomic_rocket_siren";
        };
        // SHOOTED is the start sound in STARTS. The constant is spelled differently from SHOOT in
        // other groups, which matters to code that picks a member by name.
        struct Beacon {
            static constexpr std::string_view ALIVE = "beacon_alive";
            static constexpr std::string_view ATTACH = "beacon_attach";
            static constexpr std::string_view EXPLOSION = "beacon_explosion";
            static constexpr std::string_view SHOOTED = "beacon_shooted";
        };
        struct BoomJump {
            static constexpr std::string_view ACTIVATED = "boom_jump_avtivated";
            static constexpr std::string_view EXPLOSION = "boom_jump_explosion";
        };
        // FLY doubles as the start sound in STARTS, since the group has no separate key for the
        // shot. A change of its clip therefore has to keep it distinct from the other kinds' start
        // sounds.
        struct ChainStrike {
            static constexpr std::string_view FLY = "chain_strike_fly";
            static constexpr std::string_view HIT = "chain_strike_hit";
        };
        // The text for SHOOT contains "grenade", yet it is a different key from Grenade::SHOOT:
        // "cluster_bomb_grenade_shoot" against "grenade_shoot". Both are in STARTS, so their clips
        // must differ.
        struct ClusterBomb {
            static constexpr std::string_view EXPLOSION = "cluster_bomb_explosion";
            static constexpr std::string_view SHOOT = "cluster_bomb_grenade_shoot";
        };
        // ACTIVATED, not SHOOT, stands for the drone in STARTS. The shot is a separate key, so it
        // falls outside the rule that start sounds may not share a clip.
        struct Drone {
            static constexpr std::string_view ACTIVATED = "drone_activated";
            static constexpr std::string_view DEACTIVATED = "drone_deactivated";
            static constexpr std::string_view SET_TARGET = "drone_set_target";
            static constexpr std::string_view SHOOT = "drone_shoot";
        };
        // CHARGE_ACTIVATED is the start sound here, as in Mine, SelfDestruction and TurboSlam.
        // Those groups have no plain ACTIVATED, so asking for one fails to compile.
        struct Emp {
            static constexpr std::string_view CHARGE_ACTIVATED = "emp_charge_activated";
            static constexpr std::string_view EXPLOSION = "emp_explosion";
        };
        struct EnergySpeedUp {
            static constexpr std::string_view ACTIVATED = "energy_speed_up_activated";
        };
        // FIRE is separate from ACTIVATED and DEACTIVATED, so the flame can have playback settings
        // of its own. Only ACTIVATED is in STARTS.
        struct Flamethrower {
            static constexpr std::string_view ACTIVATED = "flamethrower_activated";
            static constexpr std::string_view DEACTIVATED = "flamethrower_deactivated";
            static constexpr std::string_view FIRE = "flamethrower_fire";
        };
        struct Flash {
            static constexpr std::string_view ACTIVATED = "flash_activated";
        };
        // Shares its four constant names with Rocket, RocketSwarm and SmartRocket, so a template
        // taking one of these structs can read the same members from each. The texts differ by
        // prefix, which keeps the table entries apart.
        struct FrozenRocket {
            static constexpr std::string_view EXPLOSION = "frozen_rocket_explosion";
            static constexpr std::string_view FLIGHT = "frozen_rocket_flight";
            static constexpr std::string_view SET_TARGET = "frozen_rocket_set_target";
            static constexpr std::string_view SHOOT = "frozen_rocket_shoot";
        };
        // A pair for entering and leaving the state; only ACTIVATED is in STARTS.
        struct Ghost {
            static constexpr std::string_view ACTIVATED = "ghost_activated";
            static constexpr std::string_view DEACTIVATED = "ghost_deactivated";
        };
        // LAUNCH and SHOOT are two keys with two table entries. STARTS uses SHOOT, so that is the
        // one whose clip must be unlike every other kind's.
        struct Grenade {
            static constexpr std::string_view EXPLOSION = "grenade_explosion";
            static constexpr std::string_view LAUNCH = "grenade_launch";
            static constexpr std::string_view SHOOT = "grenade_shoot";
        };
        // The start sound in STARTS is SHOT, not SHOOT as in the rocket groups. FLY, HIT and
        // DETACH are keys for other moments and are not held to the rule on start sounds.
        struct Harpoon {
            static constexpr std::string_view DETACH = "harpoon_detach";
            static constexpr std::string_view FLY = "harpoon_fly";
            static constexpr std::string_view HIT = "harpoon_hit";
            static constexpr std::string_view SHOT = "harpoon_shot";
        };
        // ABSORBS is a key of its own beside the ACTIVATED and DEACTIVATED pair, so a sound for
        // absorbing can be set up without touching the other two.
        struct HealingShield {
            static constexpr std::string_view ABSORBS = "healing_shield_absorbs";
            static constexpr std::string_view ACTIVATED = "healing_shield_activated";
            static constexpr std::string_view DEACTIVATED = "healing_shield_deactivated";
        };
        // PUT and CHARGE_ACTIVATED are distinct: STARTS takes the charge, so a clip for PUT may
        // match another kind's start without breaking the rule there.
        struct Mine {
            static constexpr std::string_view CHARGE_ACTIVATED = "mine_charge_activated";
            static constexpr std::string_view EXPLOSION = "mine_explosion";
            static constexpr std::string_view PUT = "mine_put";
        };
        // Differs from the other shields in its members: it has RECEIVE_DAMAGE and EXPLOSION but
        // neither ABSORBS nor DEACTIVATED. Code that handles shields alike needs a case for this
        // one.
        struct OverchargedShield {
            static constexpr std::string_view ACTIVATED = "overcharged_shield_activated";
            static constexpr std::string_view RECEIVE_DAMAGE = "overcharged_shield_receive_damage";
            static constexpr std::string_view EXPLOSION = "overcharged_shield_explosion";
        };
        struct Overdrive {
            static constexpr std::string_view ACTIVATED = "overdrive_activated";
        };
        struct QuickRepair {
            static constexpr std::string_view ACTIVATED = "quick_repair_activated";
        };
        struct Regeneration {
            static constexpr std::string_view ACTIVATED = "regeneration_activated";
        };
        // By the listing format described at GetAudioKeys, this group's chain is
        // "AudioKeys/Ability/Rocket/", and with paths included SHOOT is listed as
        // "AudioKeys/Ability/Rocket/SHOOT:rocket_shoot".
        struct Rocket {
            static constexpr std::string_view EXPLOSION = "rocket_explosion";
            static constexpr std::string_view FLIGHT = "rocket_flight";
            static constexpr std::string_view SET_TARGET = "rocket_set_target";
            static constexpr std::string_view SHOOT = "rocket_shoot";
        };
        // The keys name the swarm, not a rocket in it: "rocket_swarm_flight" and "rocket_flight"
        // are separate entries, and changing the clip of one leaves the other as it was.
        struct RocketSwarm {
            static constexpr std::string_view EXPLOSION = "rocket_swarm_explosion";
            static constexpr std::string_view FLIGHT = "rocket_swarm_flight";
            static constexpr std::string_view SET_TARGET = "rocket_swarm_set_target";
            static constexpr std::string_view SHOOT = "rocket_swarm_shoot";
        };
        // JUMP is the only key, so it is also the start sound in STARTS.
        struct Roll {
            static constexpr std::string_view JUMP = "roll_jump";
        };
        // CONSEQUENCE_ELECTRIC also exists in Shock under a different text, so the two effects are
        // set up separately in the table even if they are meant to sound alike.
        struct SelfDestruction {
            static constexpr std::string_view CHARGE_ACTIVATED = "self_destruction_charge_activated";
            static constexpr std::string_view CONSEQUENCE_ELECTRIC = "self_destruction_consequence_electric";
            static constexpr std::string_view EXPLOSION = "self_destruction_explosion";
        };
        // The plain shield's texts begin with "shield_", which also occurs inside those of the
        // other shields, as in "healing_shield_activated". Compare whole keys, since a substring
        // search would mix them up.
        struct Shield {
            static constexpr std::string_view ACTIVATED = "shield_activated";
            static constexpr std::string_view DEACTIVATED = "shield_deactivated";
        };
        // ACTIVATED holds "shock_charge_activated", so a search of the table for "shock_activated"
        // finds nothing of this constant's. It is the start sound in STARTS, while SHOOT is a
        // separate key.
        struct Shock {
            static constexpr std::string_view ACTIVATED = "shock_charge_activated";
            static constexpr std::string_view CONSEQUENCE_ELECTRIC = "shock_consequence_electric";
            static constexpr std::string_view SET_TARGET = "shock_set_target";
            static constexpr std::string_view SHOOT = "shock_shoot";
        };
        struct Slowdown {
            static constexpr std::string_view ACTIVATED = "slowdown_actiavted";
        };
        // The target sound has its own key in each rocket group that shares these four names, so a
        // player can be given a different cue for each rocket without any change to code that
        // reads SET_TARGET.
        struct SmartRocket {
            static constexpr std::string_view EXPLOSION = "smart_rocket_explosion";
            static constexpr std::string_view FLIGHT = "smart_rocket_flight";
            static constexpr std::string_view SET_TARGET = "smart_rocket_set_target";
            static constexpr std::string_view SHOOT = "smart_rocket_shoot";
        };
        struct Spikes {
            static constexpr std::string_view DROP = "spikes_drop";
        };
        // Not the same sound as Car::START_TURBO, whose key is "car_start_turbo". This one is the
        // ability's start sound and is bound by the STARTS rule.
        struct Turbo {
            static constexpr std::string_view ACTIVATED = "turbo_activated";
        };
        // CHARGE_ACTIVATED is what STARTS lists; ACCELERATION is a separate key and may share a
        // clip without breaking that rule.
        struct TurboSlam {
            static constexpr std::string_view ACCELERATION = "turbo_slam_acceleration";
            static constexpr std::string_view CHARGE_ACTIVATED = "turbo_slam_charge_activated";
        };
        // The sound each kind of card fires or starts with, one a kind: a player tells the kinds apart by them, so no
        // two may share a clip.
        static constexpr std::array<std::string_view, 34> STARTS = {AbsorbingShield::ACTIVATED,
                                                                    AbsorbingTurbo::ACTIVATED,
                                                                    AirStrike::CALL,
                                                                    AtomicRocket::ASCEND,
                                                                    Beacon::SHOOTED,
                                                                    BoomJump::ACTIVATED,
                                                                    ChainStrike::FLY,
                                                                    ClusterBomb::SHOOT,
                                                                    Drone::ACTIVATED,
                                                                    Emp::CHARGE_ACTIVATED,
                                                                    EnergySpeedUp::ACTIVATED,
                                                                    Flamethrower::ACTIVATED,
                                                                    Flash::ACTIVATED,
                                                                    FrozenRocket::SHOOT,
                                                                    Ghost::ACTIVATED,
                                                                    Grenade::SHOOT,
                                                                    Harpoon::SHOT,
                                                                    HealingShield::ACTIVATED,
                                                                    Mine::CHARGE_ACTIVATED,
                                                                    OverchargedShield::ACTIVATED,
                                                                    Overdrive::ACTIVATED,
                                                                    QuickRepair::ACTIVATED,
                                                                    Regeneration::ACTIVATED,
                                                                    Rocket::SHOOT,
                                                                    RocketSwarm::SHOOT,
                                                                    Roll::JUMP,
                                                                    SelfDestruction::CHARGE_ACTIVATED,
                                                                    Shield::ACTIVATED,
                                                                    Shock::ACTIVATED,
                                                                    Slowdown::ACTIVATED,
                                                                    SmartRocket::SHOOT,
                                                                    Turbo::ACTIVATED,
                                                                    TurboSlam::CHARGE_ACTIVATED};
    };
    // One key for the hangar and one for play. They are ordinary keys like the rest, so looping or
    // volume is a matter for the sound table, not for anything declared here.
    struct BackgroundMusic {
        static constexpr std::string_view HANGAR = "background_music_hangar";
        static constexpr std::string_view INGAME = "background_music_ingame";
    };
    // Sounds of the car itself. Hangar has its own CAR_START, "ui_screens_hangar_car_start", which
    // is a different key from START here, "car_start"; picking the wrong one still compiles.
    struct Car {
        static constexpr std::string_view DRIVE = "car_drive";
        // The three explosions are variants with no array to gather them, so code that wants to
        // vary them has to name each one.
        static constexpr std::string_view EXPLOSION_1 = "car_explosion_1";
        static constexpr std::string_view EXPLOSION_2 = "car_explosion_2";
        static constexpr std::string_view EXPLOSION_3 = "car_explosion_3";
        static constexpr std::string_view IDLE_1 = "car_idle_1";
        static constexpr std::string_view IDLE_2 = "car_idle_2";
        static constexpr std::string_view IDLE_3 = "car_idle_3";
        static constexpr std::string_view IDLE_4 = "car_idle_4";
        static constexpr std::string_view IDLE_5 = "car_idle_5";
        static constexpr std::string_view IDLE_6 = "car_idle_6";
        // Left out of ARRAY_IDLES, so code that picks from the array never gets this key and has
        // to ask for it by name.
        static constexpr std::string_view IDLE_MAIN = "car_idle_main";
        static constexpr std::string_view START = "car_start";
        static constexpr std::string_view SIREN_DESTROYED_SCREECHING = "car_siren_destroyed_screeching";
        static constexpr std::string_view START_SMOKING = "car_start_smoking";
        static constexpr std::string_view START_TURBO = "car_start_turbo";
        // Index 0 is IDLE_1 and index 5 is IDLE_6, so a position is one less than the number in
        // the name. A seventh variant needs both an entry here and a larger count, since an array
        // of six refuses a seventh initialiser.
        static constexpr std::array<std::string_view, 6> ARRAY_IDLES = {IDLE_1, IDLE_2, IDLE_3, IDLE_4, IDLE_5, IDLE_6};
    };
    // Voices, with numbered variants that no array gathers, so a caller that picks one at random
    // has to know how many there are: two for OOO, three for AAA.
    struct Character {
        // The capitals are part of the key: string comparison is case-sensitive, so
        // "character_aaa_1" would not match. The OOO keys, by contrast, are in lower case.
        static constexpr std::string_view AAA_1 = "character_AAA_1";
        static constexpr std::string_view AAA_2 = "character_AAA_2";
        static constexpr std::string_view AAA_3 = "character_AAA_3";
        static constexpr std::string_view KHEE = "character_khee";
        static constexpr std::string_view OOO_1 = "character_ooo_1";
        static constexpr std::string_view OOO_2 = "character_ooo_2";
        static constexpr std::string_view OUCH = "character_ouch";
        static constexpr std::string_view PHHOUCH = "character_phhouch";
        static constexpr std::string_view UUU = "character_uuu";
        static constexpr std::string_view WOW = "character_wow";
        static constexpr std::string_view TUTORIAL_BLABLA_1 = "character_tutorial_blabla_1";
        static constexpr std::string_view TUTORIAL_BLABLA_2 = "character_tutorial_blabla_2";
        static constexpr std::string_view TUTORIAL_BLABLA_3 = "character_tutorial_blabla_3";
        // The man's and the woman's radio lines have three variants each, numbered alike, so one
        // choice from 1 to 3 is valid for either voice.
        static constexpr std::string_view POLICE_RADIO_MAN_1 = "character_police_radio_man_1";
        static constexpr std::string_view POLICE_RADIO_MAN_2 = "character_police_radio_man_2";
        static constexpr std::string_view POLICE_RADIO_MAN_3 = "character_police_radio_man_3";
        static constexpr std::string_view POLICE_RADIO_WOMAN_1 = "character_police_radio_woman_1";
        static constexpr std::string_view POLICE_RADIO_WOMAN_2 = "character_police_radio_woman_2";
        static constexpr std::string_view POLICE_RADIO_WOMAN_3 = "character_police_radio_woman_3";
    };
    // Interface sounds: general ones first, then groups for popups and for each screen. Listing
    // this group gives its eight own keys before the popup key and the screens' keys.
    struct Ui {
        static constexpr std::string_view BUTTON_CLICK_BACK = "ui_button_click_back";
        static constexpr std::string_view BUTTON_CLICK_BUY_SLOT = "ui_button_click_buy_slot";
        static constexpr std::string_view BUTTON_CLICK_DEFAULT = "ui_button_click_default";
        static constexpr std::string_view BUTTON_CLICK_DUST_OFF = "ui_button_click_dust_off";
        static constexpr std::string_view BUTTON_CLICK_DUST_ON = "ui_button_click_dust_on";
        static constexpr std::string_view DAILY_MISSION_COMPLETED = "ui_daily_mission_completed";
        static constexpr std::string_view PRIZE_CHEST = "ui_prize_chest";
        static constexpr std::string_view TAB_CLICK_DEFAULT = "ui_tab_click_default";
        // The card popup's upgrade button has its own key, separate from
        // Hangar::ABILITY_BUTTON_UPGRADE, so the two buttons can sound different.
        struct Popups {
            struct Card {
                static constexpr std::string_view BUTTON_CLICK_UPGRADE = "ui_popups_card_button_click_upgrade";
            };
        };
        // The text prefixes vary from screen to screen: Hangar and Pursuit keys begin with
        // "ui_screens_", while Chest, Game, League, Result and Shop keys go straight from "ui_" to
        // the screen. A key can't be worked out from its place here.
        struct Screens {
            static constexpr std::string_view FLAGS_BACKWARDS = "ui_screens_flags_backwards";
            static constexpr std::string_view FLAGS_FORWARDS = "ui_screens_flags_forwards";
            // CAR_ and CARD_ differ by one letter, and the car texts don't mention cars: CAR_RARE
            // is "ui_chest_rare", CARD_RARE is "ui_chest_card_rare". Only common, rare and epic
            // have keys, while the shop's rarity list also has Uncommon and Legendary, so code
            // choosing by rarity has to decide which key those two use.
            struct Chest {
                static constexpr std::string_view CAR_COMMON = "ui_chest_common";
                static constexpr std::string_view CAR_COMMON_SHOW = "ui_chest_common_show";
                static constexpr std::string_view CAR_EPIC = "ui_chest_epic";
                static constexpr std::string_view CAR_EPIC_SHOW = "ui_chest_epic_show";
                static constexpr std::string_view CAR_RARE = "ui_chest_rare";
                static constexpr std::string_view CAR_RARE_SHOW = "ui_chest_rare_show";
                static constexpr std::string_view CARD_COMMON = "ui_chest_card_common";
                static constexpr std::string_view CARD_COMMON_SHOW = "ui_chest_card_common_show";
                static constexpr std::string_view CARD_EPIC = "ui_chest_card_epic";
                static constexpr std::string_view CARD_EPIC_SHOW = "ui_chest_card_epic_show";
                static constexpr std::string_view CARD_RARE = "ui_chest_card_rare";
                static constexpr std::string_view CARD_RARE_SHOW = "ui_chest_card_rare_show";
                // Gear, gem and gold have no _SHOW partner: they are in APPEARANCES but not in
                // SETTLES. Code that pairs the two sounds must allow for that.
                static constexpr std::string_view GEAR = "ui_chest_gear";
                static constexpr std::string_view GEM = "ui_chest_gem";
                static constexpr std::string_view GOLD = "ui_chest_gold";
                static constexpr std::string_view OPEN = "ui_chest_open";
                // What a card rings as it leaves the chest, and then by its kind and rarity as it flies: the player
                // hears what comes before reading it, so no two may share a clip.
                static constexpr std::array<std::string_view, 10> APPEARANCES = {
                    OPEN, GOLD, GEM, GEAR, CARD_COMMON, CARD_RARE, CARD_EPIC, CAR_COMMON, CAR_RARE, CAR_EPIC};
                // What a card or a car rings as it settles face up, by its rarity.
                static constexpr std::array<std::string_view, 6> SETTLES = {
                    CARD_COMMON_SHOW, CARD_RARE_SHOW, CARD_EPIC_SHOW, CAR_COMMON_SHOW, CAR_RARE_SHOW, CAR_EPIC_SHOW};
            };
            // COUNTDOWN and COUNTDOWN_GO are separate keys, so the final signal can have a clip of
            // its own.
            struct Game {
                static constexpr std::string_view COUNTDOWN = "ui_game_countdown";
                static constexpr std::string_view COUNTDOWN_GO = "ui_game_countdown_go";
                static constexpr std::string_view FINISH_SLOWMOTION = "ui_game_finish_slowmotion";
                static constexpr std::string_view FLAG_TRIGGER_UP = "ui_game_flag_trigger_up";
            };
            // Word order matters here: ABILITY_BUTTON_ names are for the info, upgrade and use
            // actions, while BUTTON_ABILITY is a different key beside the chest, league and shell
            // buttons.
            struct Hangar {
                static constexpr std::string_view ABILITY_BUTTON_INFO = "ui_screens_hangar_ability_button_info";
                static constexpr std::string_view ABILITY_BUTTON_UPGRADE = "ui_screens_hangar_ability_button_upgrade";
                static constexpr std::string_view ABILITY_BUTTON_USE = "ui_screens_hangar_ability_button_use";
                static constexpr std::string_view ABILITY_REMOVE_FROM_SLOT =
                    "ui_screens_hangar_ability_remove_from_slot";
                static constexpr std::string_view BUTTON_ABILITY = "ui_screens_hangar_button_ability";
                static constexpr std::string_view BUTTON_CHEST = "ui_screens_hangar_button_chest";
                static constexpr std::string_view BUTTON_LEAGUE = "ui_screens_hangar_button_league";
                static constexpr std::string_view BUTTON_SHELL = "ui_screens_hangar_button_shell";
                static constexpr std::string_view CAR_JUMP = "ui_screens_hangar_car_jump";
                static constexpr std::string_view CAR_START = "ui_screens_hangar_car_start";
                static constexpr std::string_view CARD_DESTROY = "ui_screens_hangar_card_destroy";
                // COUNTER_RISES below takes these three as coins, gems, cups, not in the order
                // they are declared, so an index into it must follow the array. It stands after
                // them because its initialiser needs them declared.
                static constexpr std::string_view COINS_ADDING = "ui_screens_hangar_coins_adding";
                static constexpr std::string_view CUPS_ADDING = "ui_screens_hangar_cups_adding";
                static constexpr std::string_view GEMS_ADDING = "ui_screens_hangar_gems_adding";
                // What a counter rings as each particle of a rise lands in it, one a currency.
                static constexpr std::array<std::string_view, 3> COUNTER_RISES = {COINS_ADDING, GEMS_ADDING,
                                                                                  CUPS_ADDING};
                static constexpr std::string_view REPLACE_ABILITY = "ui_screens_hangar_replace_ability";
                static constexpr std::string_view REPLACE_SHELL = "ui_screens_hangar_replace_ability";
                static constexpr std::string_view UNLOCKED_CELL_ABILITY = "ui_screens_hangar_unlocked_cell_ability";
            };
            struct League {
                static constexpr std::string_view BUTTON_CLAIM = "ui_league_button_claim";
                static constexpr std::string_view NEW_UNLOCK = "ui_league_new_unlock";
            };
            // SIREN is not AtomicRocket::SIREN; the texts are "ui_screens_pursuit_siren" and
            // "atomic_rocket_siren". The star likewise has two keys, one of them for use during
            // play.
            struct Pursuit {
                static constexpr std::string_view APPEAR_STAR = "ui_screens_pursuit_appear_star";
                static constexpr std::string_view APPEAR_STAR_IN_GAME = "ui_screens_pursuit_appear_star_in_game";
                static constexpr std::string_view SIREN = "ui_screens_pursuit_siren";
            };
            // Boss results have their own win and lose keys beside FIRST_PLACE and
            // NOT_FIRST_PLACE, so the caller has to know the kind of race before it picks one. The
            // pipe fire has a start key apart from the fire itself.
            struct Result {
                static constexpr std::string_view BOSS_LOSE = "ui_result_boss_lose";
                static constexpr std::string_view BOSS_UNLOCK_CONTENT = "ui_result_boss_unlock_content";
                static constexpr std::string_view BOSS_WIN = "ui_result_boss_win";
                static constexpr std::string_view FIRE_FROM_PIPES = "ui_result_fire_from_pipes";
                static constexpr std::string_view FIRE_FROM_PIPES_START = "ui_result_fire_from_pipes_start";
                static constexpr std::string_view FIRST_PLACE = "ui_result_first_place";
                static constexpr std::string_view NOT_FIRST_PLACE = "ui_result_not_first_place";
            };
            // The purchase button's key is separate from Ui::BUTTON_CLICK_BUY_SLOT, so changing
            // one leaves the other as it is.
            struct Shop {
                static constexpr std::string_view BUTTON_BUY = "ui_shop_button_buy";
            };
        };
    };

    // Every key, in declaration order: a group's own keys first, then those of its nested groups. `group` is a
    // chain such as "AudioKeys/Ui/Screens/" (the whole set when "AudioKeys/"). With `includePath` an entry is the
    // group chain, the constant's name, ":" and the key; without it the key alone.
    static std::vector<std::string> GetAudioKeys(std::string_view group = "AudioKeys/", bool includePath = false);
    // Whether a key is one of the constants above.
    static bool IsAudioKey(std::string_view key);
};

}  // namespace game
