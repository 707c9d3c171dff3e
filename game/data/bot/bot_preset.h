/*
 * Holds the settings that steer racing bots in playing their cards: timings, plus integer weights
 * for situations on the track, many paired with a distance, time or other limit. A BotPreset owns
 * one BotGeneralData and a list of BotBehaviourData, and abilityType in a behaviour record selects
 * which nested per-card struct applies to it. Situations common to several cards sit in small base
 * structs, so a card's full set of fields includes what it inherits. Nothing is calculated here.
 * Numbers start at zero, flags at false and containers empty, and each struct has a static
 * Describe taking a builder typed on that same struct.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/math/math.h"
#include "game/types/card_type.h"

namespace engine {
// A forward declaration is enough because the builder appears below only as a reference parameter.
// Code that defines a Describe body and calls the builder needs the full template definition.
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A bot's timing: how long it holds a chosen card before using it, and how long it waits after a use before it
// chooses again (x the least, y the most seconds), and how often it chooses badly on purpose.
struct BotGeneralData {
    // x must not exceed y, and nothing in this type enforces that. With {0.5, 1.5} the bot holds a
    // chosen card for between half a second and one and a half seconds; the default {0, 0} means
    // no hold.
    engine::Vec2 solveToUseDelay{0, 0};
    // Kept apart from solveToUseDelay because the two waits follow one another: choose, hold, use,
    // then this pause before the next choice. Raising either one slows the whole cycle.
    engine::Vec2 useToSolveDelay{0, 0};
    // The default of 0 leaves deliberate mistakes out, so a preset has to set this for its bot to
    // play badly on purpose.
    float incorrectActionRatio = 0;

    // Static, so it receives no instance: it works on the type through the builder, not on one
    // bot's values.
    static void Describe(engine::TypeBuilder<BotGeneralData>& type);
};

// How a bot weighs one card: the weights that every card shares, and the record of that card's own situations. Only
// the member named after `abilityType` is read; the others stay empty. A weight may be negative, to argue against
// the card.
struct BotBehaviourData {
    // Situations that several cards weigh alike, each with the same fields wherever it counts.
    // A grenade within closestGrenadeMaxDistance adds closestGrenadePlusWeight.
    struct CloseGrenadeTerm {
        // Weights are whole numbers while limits are floats. With a weight of 20 and a distance of
        // 8, a grenade 5 away adds 20 and one 12 away adds nothing.
        int closestGrenadePlusWeight = 0;
        float closestGrenadeMaxDistance = 0;

        static void Describe(engine::TypeBuilder<CloseGrenadeTerm>& type);
    };
    // An atomic rocket within criticalDistanceAtomicRocketValue adds criticalDistanceAtomicRocketWeight.
    struct AtomicRocketTerm {
        // A separate base from CloseGrenadeTerm so that a card can take one without the other:
        // GhostData has just the grenade pair, SelfDestructionData just this one.
        int criticalDistanceAtomicRocketWeight = 0;
        float criticalDistanceAtomicRocketValue = 0;

        static void Describe(engine::TypeBuilder<AtomicRocketTerm>& type);
    };

    // The threats that every shield card answers.
    struct ShieldThreatData : CloseGrenadeTerm, AtomicRocketTerm {
        // No distance goes with this weight, unlike the critical-distance group below, so rockets
        // that target the car and rockets that have come close can be weighed separately.
        int targetingRocketGroupWeight = 0;
        // Starts false, and filling in the weight and value below does not switch it on; a preset
        // has to set all three.
        bool watchesForCriticalDistanceRocketGroup = false;
        int criticalDistanceRocketGroupWeight = 0;
        float criticalDistanceRocketGroupValue = 0;
        int targetingSmartRocketsWeight = 0;
        int frontMinePlusWeight = 0;
        float frontMineMaxDistance = 0;
        int backFlamethrowerWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int targetingDroneWeight = 0;
        int canUsedWithSelfDestructionWeight = 0;

        // Needed even though both bases have a Describe: without this one, looking up the name
        // through ShieldThreatData would be ambiguous between the two.
        static void Describe(engine::TypeBuilder<ShieldThreatData>& type);
    };
    // A shield's threats, and its weight while another shield is already up.
    struct ExclusiveShieldThreatData : ShieldThreatData {
        // Usually a candidate for a negative value, since stacking shields can waste a card. For
        // example, -40 here would cancel a grenade weight of 40 while another shield is up.
        int usedOtherShieldsAbilityWeight = 0;

        static void Describe(engine::TypeBuilder<ExclusiveShieldThreatData>& type);
    };
    // Reaches the grenade and atomic rocket terms through ShieldThreatData. Listing either one
    // again as a direct base would put two copies of its fields in the struct and make their names
    // ambiguous.
    struct AbsorbingShieldData : ExclusiveShieldThreatData {
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;

        static void Describe(engine::TypeBuilder<AbsorbingShieldData>& type);
    };
    // Adds no fields, but is still a type of its own so that it has its own builder type. Without
    // this Describe, the inherited one would be found, and it takes a builder for
    // ExclusiveShieldThreatData instead.
    struct AbsorbingTurboData : ExclusiveShieldThreatData {
        static void Describe(engine::TypeBuilder<AbsorbingTurboData>& type);
    };
    struct AirStrikeData {
        int backEnemyStackableWeight = 0;
        float backEnemyMaxDistance = 0;
        // Has no distance of its own here; backEnemyMaxDistance is named for the enemy behind.
        // ClusterBombData, by contrast, gives its kill weight a separate limit.
        int closeEnemiesKillStackableWeight = 0;
        int onFirstPlaceWeight = 0;

        static void Describe(engine::TypeBuilder<AirStrikeData>& type);
    };
    struct AtomicRocketData {
        // Independent of onTheFirstPlaceWeight, not its opposite by rule: setting one leaves the
        // other at 0. Values of 20 here and -30 there would put 50 points between trailing and
        // leading.
        int notOnTheFirstPlaceWeight = 0;
        int targeWillKillWeight = 0;
        int onTheFirstPlaceWeight = 0;

        static void Describe(engine::TypeBuilder<AtomicRocketData>& type);
    };
    struct BeaconData {
        int lowHealthTargetWeight = 0;
        float lowHealthTargetPercentageTriggerValue = 0;
        int noFirstPlaceWeight = 0;
        int aliveOneEnemyWeight = 0;

        static void Describe(engine::TypeBuilder<BeaconData>& type);
    };
    struct BoomJumpData : CloseGrenadeTerm, AtomicRocketTerm {
        // Mines and spikes share one weight and one distance, so this card cannot rate the two
        // hazards differently.
        int frontMineOrSpikesWeight = 0;
        float frontMineOrSpikesMaxDistance = 0;
        int criticalDistanceFlamethrowerWeight = 0;
        float criticalDistanceFlamethrowertValue = 0;
        int targetingDroneWeight = 0;
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int notOnTheFirstPlaceWeight = 0;
        int willDieWeight = 0;

        static void Describe(engine::TypeBuilder<BoomJumpData>& type);
    };
    struct ChainStrikeData {
        int closeEnemyStackableWeight = 0;
        float closeEnemyMaxDistance = 0;
        // ChainStrikeData holds this pair directly and has no watch flag, unlike the cards built
        // on EnemyShieldWatchData. A change to that base does not reach this struct.
        int enemyElapsingShieldWeight = 0;
        float enemyElapsingShieldTimeRemaining = 0;
        int targetKilledChainStrikeWeight = 0;
        int onFirstPlaceWeight = 0;
        int targetUsesShieldsWeight = 0;

        static void Describe(engine::TypeBuilder<ChainStrikeData>& type);
    };
    struct ClusterBombData {
        // The four weights here have separate limits, three distances and one time. With
        // closeEnemyMaxDistance 12 and closeEnemiesKillMaxDistance 6, an enemy 9 away is inside
        // the first and outside the second.
        int closeEnemyStackableWeight = 0;
        float closeEnemyMaxDistance = 0;
        int enemyElapsingShieldStackableWeight = 0;
        float enemyElapsingShieldTimeRemaining = 0;
        int closeEnemiesKillStackableWeight = 0;
        float closeEnemiesKillMaxDistance = 0;
        int closeEnemyUsesShieldsStackableWeight = 0;
        float closeEnemyUsesShieldsMaxDistance = 0;

        static void Describe(engine::TypeBuilder<ClusterBombData>& type);
    };
    struct DroneData {
        int closeEnemyStackableWeight = 0;
        float closeEnemyMaxDistance = 0;
        int targetingHarpoonHookWeight = 0;
        int closeEnemyUsesGhostWeight = 0;
        float closeEnemyUsesGhostMaxDistance = 0;
        int closeCarsHasShieldsWeight = 0;
        float closeCarsHasShieldsMaxDistance = 0;

        static void Describe(engine::TypeBuilder<DroneData>& type);
    };
    struct EmpData {
        int targetingDronePlusWeight = 0;
        int criticalDistanceRocketPlusWeight = 0;
        float criticalDistanceRocketValue = 0;
        int selfDestructionInRadiusPlusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int backFlamethrowerPlusWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int distanceAtomicRocketPlusWeight = 0;
        float distanceAtomicRocketValue = 0;
        int closeCarHasShieldsWeight = 0;
        float closeCarHasShieldsMaxDistance = 0;
        int closeCarHasGhostWeight = 0;
        float closeCarHasGhostMaxDistance = 0;
        // Keyed by card, with float weights where the other weights in this struct are int, so
        // adding one to an integer total may drop its fraction. A card without an entry is simply
        // absent; look it up with find, because operator[] would insert a zero and cannot be used
        // on a const preset.
        std::map<CardType, float> surroundingAbilitiesPlusWeight;

        static void Describe(engine::TypeBuilder<EmpData>& type);
    };
    struct EnergySpeedUpData {
        // The low and high energy limits are set independently, and nothing here keeps
        // lessEnergyValue below moreEnergyValue. A preset that wants a neutral band between them
        // has to leave the gap itself.
        int lessEnergyWeight = 0;
        float lessEnergyValue = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int moreEnergyWeight = 0;
        float moreEnergyValue = 0;

        static void Describe(engine::TypeBuilder<EnergySpeedUpData>& type);
    };
    struct FlamethrowerData {
        int frontEnemyStackableWeight = 0;
        float frontEnemyMaxDistance = 0;
        int hasTargetHarpoonHookWeight = 0;
        int frontEnemyHasFrozenEffectWeight = 0;
        int onFirstPlaceWeight = 0;
        int onFrontCarsHasShieldsStackableWeight = 0;

        static void Describe(engine::TypeBuilder<FlamethrowerData>& type);
    };
    struct FlashData : CloseGrenadeTerm, AtomicRocketTerm {
        int onFirstPlaceWeight = 0;
        int frontMineOrSpikesWeight = 0;
        float frontMineOrSpikesMaxDistance = 0;
        int notOnTheFirstPlaceWeight = 0;
        int targetingHarpoonHookWeight = 0;
        int backFlamethrowerWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int frontRargetUsesDroneWeight = 0;
        int frontTargetUsesSelfDestructionWeight = 0;

        static void Describe(engine::TypeBuilder<FlashData>& type);
    };
    // A weapon that may hold its fire until a target's shield is about to run out.
    struct EnemyShieldWatchData {
        // Separates holding fire from the weight itself. It is false by default, so a preset has
        // to set it as well as the weight and the remaining time.
        bool watchesForEnemyElapsingShield = false;
        int enemyElapsingShieldWeight = 0;
        float enemyElapsingShieldTimeRemaining = 0;

        static void Describe(engine::TypeBuilder<EnemyShieldWatchData>& type);
    };
    // Takes the shield-timing fields from EnemyShieldWatchData, as GrenadeData, RocketData and
    // SmartRocketData do. A field added to that base therefore appears in all four.
    struct FrozenRocketData : EnemyShieldWatchData {
        int otherCarNotUsesShieldsOrRollOrGhostWeight = 0;

        static void Describe(engine::TypeBuilder<FrozenRocketData>& type);
    };
    struct GhostData : CloseGrenadeTerm {
        int lowHealthWeight = 0;
        float lowHealthPercentageTriggerValue = 0;
        int targetingDronePlusWeight = 0;

        static void Describe(engine::TypeBuilder<GhostData>& type);
    };
    struct GrenadeData : EnemyShieldWatchData {
        int grenadesKillTargetWeight = 0;

        static void Describe(engine::TypeBuilder<GrenadeData>& type);
    };
    struct HarpoonData : CloseGrenadeTerm, AtomicRocketTerm {
        int frontSpikesWeight = 0;
        float frontSpikesMaxDistance = 0;
        int backFlamethrowerWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int targetingDroneWeight = 0;
        int targetingHarpoonHookWeight = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int lengthRopeShorterTargeWeight = 0;
        int onFirstPlaceWeight = 0;
        // Concerns enemies ahead and is separate from the inherited
        // criticalDistanceAtomicRocketWeight, which has its own limit. Changing one pair leaves
        // the other alone.
        int frontEnemiesOnRadiusAtomicRocketWeight = 0;
        float frontEnemiesOnRadiusAtomicRocketMaxDistance = 0;
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;

        static void Describe(engine::TypeBuilder<HarpoonData>& type);
    };
    struct HealingShieldData : ExclusiveShieldThreatData {
        static void Describe(engine::TypeBuilder<HealingShieldData>& type);
    };
    struct MineData {
        int backEnemyWeight = 0;
        int backEnemyNotShieldedWeight = 0;
        int onFirstPlaceWeight = 0;
        int targetingHarpoonHookWeight = 0;
        int targetKillWeight = 0;
        int onLostPlaceWeight = 0;

        static void Describe(engine::TypeBuilder<MineData>& type);
    };
    // Builds on ShieldThreatData rather than ExclusiveShieldThreatData because its penalty or
    // bonus for overlapping protection also covers ghost, in
    // usedOtherShieldsOrGhostAbilitiesWeight.
    struct OverchargedShieldData : ShieldThreatData {
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int closeEnemyStackableWeight = 0;
        float closeEnemyMaxDistance = 0;
        int usedOtherShieldsOrGhostAbilitiesWeight = 0;
        // An int with a zero default like the weights around it, not a flag. Its range is
        // closestEnemiesCheckMaxDistance, so it can differ from closeEnemyMaxDistance above.
        int noClosestEnemies = 0;
        float closestEnemiesCheckMaxDistance = 0;

        static void Describe(engine::TypeBuilder<OverchargedShieldData>& type);
    };
    struct OverdriveData {
        int forwardCarWeight = 0;
        int usedOtherShieldsAbilityWeight = 0;
        int onFirstPlaceWeight = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int lowHealthWeight = 0;
        float lowHealthPercentageTriggerValue = 0;

        static void Describe(engine::TypeBuilder<OverdriveData>& type);
    };
    struct QuickRepairData {
        int lowHealthWeight = 0;
        float lowHealthPercentageTriggerValue = 0;
        int frontMinePlusWeight = 0;
        float frontMineMaxDistance = 0;
        int hasTargetingKillerRocketWeight = 0;
        // Lets a preset argue against repairing a healthy car, for instance with -50, while
        // lowHealthWeight argues for it. The two health limits are independent, so their order is
        // up to the preset.
        int highHealthWeight = 0;
        float highHealthPercentageTriggerValue = 0;

        static void Describe(engine::TypeBuilder<QuickRepairData>& type);
    };
    struct RegenerationData {
        int lowHealthWeight = 0;
        float lowHealthPercentageTriggerValue = 0;
        int frontMineKillWeight = 0;
        float frontMineKillMaxDistance = 0;
        int hasTargetingKillerWeight = 0;

        static void Describe(engine::TypeBuilder<RegenerationData>& type);
    };
    struct RocketData : EnemyShieldWatchData {
        int targetKilledRocketWeight = 0;
        int targetUsesShieldsWeight = 0;
        int targetUsesRollOrGhostWeight = 0;

        static void Describe(engine::TypeBuilder<RocketData>& type);
    };
    struct RocketSwarmData {
        int targetsUnderBeaconWeight = 0;
        int targetWillBeKillWeight = 0;

        static void Describe(engine::TypeBuilder<RocketSwarmData>& type);
    };
    struct RollData {
        // The rocket-group fields repeat those in ShieldThreatData by name, but RollData does not
        // inherit from it. A change to the shared shield threats has to be made here too if Roll
        // should follow.
        int targetingRocketGroupWeight = 0;
        bool watchesForCriticalDistanceRocketGroup = false;
        int criticalDistanceRocketGroupWeight = 0;
        float criticalDistanceRocketGroupValue = 0;
        int hasTargetingBeaconWeight = 0;
        int hasTargetHarpoonHookWeight = 0;
        int frontMineOrSpikesWeight = 0;
        float frontMineOrSpikesMaxDistance = 0;
        int usedOtherShieldsAbilityWeight = 0;

        static void Describe(engine::TypeBuilder<RollData>& type);
    };
    struct SelfDestructionData : AtomicRocketTerm {
        int closeEnemyStackableWeight = 0;
        float closeEnemyMaxDistance = 0;
        int isTankWeight = 0;
        int closeEnemiesKillStackableWeight = 0;
        float closeEnemiesKillMaxDistance = 0;
        int usesShieldsWeight = 0;
        int willDieWeight = 0;
        int closeEnemyUsuesShieldsStackableWeight = 0;
        float closeEnemyUsuesShieldsMaxDistance = 0;
        int criticalDistanceFlamethrowerWeight = 0;
        float criticalDistanceFlamethrowertValue = 0;
        int targetingDroneWeight = 0;
        int noCloseEnemyWeight = 0;
        float noCloseEnemyMaxDistance = 0;

        static void Describe(engine::TypeBuilder<SelfDestructionData>& type);
    };
    // Does not derive from ShieldThreatData, although many names match. It keeps its own copies
    // and has a criticalDistanceGrenade pair in place of CloseGrenadeTerm, so code written against
    // the shared shield base will not accept this struct.
    struct ShieldData : AtomicRocketTerm {
        int targetingRocketGroupWeight = 0;
        bool watchesForCriticalDistanceRocketGroup = false;
        int criticalDistanceRocketGroupWeight = 0;
        float criticalDistanceRocketGroupValue = 0;
        int targetingSmartRocketsWeight = 0;
        int criticalDistanceGrenadeWeight = 0;
        float criticalDistanceGrenadeValue = 0;
        int frontMinePlusWeight = 0;
        float frontMineMaxDistance = 0;
        int targetingDroneWeight = 0;
        int backFlamethrowerWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int canUsedWithSelfDestructionWeight = 0;
        int usedOtherShieldsAbilityWeight = 0;

        static void Describe(engine::TypeBuilder<ShieldData>& type);
    };
    struct ShockData {
        int frontEnemyWeight = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int targetUnderFrozenEffectWeight = 0;
        int targetUsesSelfDestructiontWeight = 0;
        int targetUsesDroneWeight = 0;
        int targetUsesRollOrGhostWeight = 0;

        static void Describe(engine::TypeBuilder<ShockData>& type);
    };
    struct SlowdownData : CloseGrenadeTerm, AtomicRocketTerm {
        int isEnoughEnergyForTurboSlamWeight = 0;
        // One weight for a combined situation, a hazard ahead together with an enemy behind. The
        // distance below is named for the hazard alone.
        int frontMineOrSpikesAndBackEnemyPlusWeight = 0;
        float frontMineOrSpikesMaxDistance = 0;
        int targetingDroneWeight = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int onLastPlaceWeight = 0;

        static void Describe(engine::TypeBuilder<SlowdownData>& type);
    };
    struct SmartRocketData : EnemyShieldWatchData {
        int noFirstPlaceWeight = 0;

        static void Describe(engine::TypeBuilder<SmartRocketData>& type);
    };
    struct SpikesData {
        int backEnemyWeight = 0;
        int onFirstPlaceWeight = 0;
        int targetingHarpoonHookWeight = 0;
        int onLastPlaceWeight = 0;
        int backEnemyUsesShieldedWeight = 0;

        static void Describe(engine::TypeBuilder<SpikesData>& type);
    };
    struct TurboData : CloseGrenadeTerm, AtomicRocketTerm {
        int isCarClassTypeSpeedWeight = 0;
        int onFirstPlaceWeight = 0;
        int forwardCarWeight = 0;
        int freeForwardCellPlusWeight = 0;
        // The same pair appears in several cards and is stored separately in each, so Turbo and
        // TurboSlam can change their rating at different points of the race.
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int targetingHarpoonHookWeight = 0;
        int targetingDroneWeight = 0;
        int backFlamethrowerWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int frontMinePlusWeight = 0;
        float frontMineMaxDistance = 0;

        static void Describe(engine::TypeBuilder<TurboData>& type);
    };
    struct TurboSlamData : AtomicRocketTerm {
        int frontEnemyStackableWeight = 0;
        float frontEnemyMaxDistance = 0;
        int onLastPlaceWeight = 0;
        int backFlamethrowerWeight = 0;
        float backFlamethrowerMaxDistance = 0;
        int selfDestructionInRadiusWeight = 0;
        float selfDestructionMaxDistance = 0;
        int targetingHarpoonHookWeight = 0;
        int percentagePassedPathWeight = 0;
        float percentagePassedPathValue = 0;
        int frontMinePlusWeight = 0;
        float frontMineMaxDistance = 0;

        static void Describe(engine::TypeBuilder<TurboSlamData>& type);
    };

    // These are held by value, so each record carries the data of all the cards whatever its
    // abilityType, and copying a record copies everything, including Emp's map. Pass records by
    // reference where no copy is wanted. A new card needs a struct and a member here whose name
    // matches its card type.
    AbsorbingShieldData AbsorbingShield;
    AbsorbingTurboData AbsorbingTurbo;
    AirStrikeData AirStrike;
    AtomicRocketData AtomicRocket;
    BeaconData Beacon;
    BoomJumpData BoomJump;
    ChainStrikeData ChainStrike;
    ClusterBombData ClusterBomb;
    DroneData Drone;
    EmpData Emp;
    EnergySpeedUpData EnergySpeedUp;
    FlamethrowerData Flamethrower;
    FlashData Flash;
    FrozenRocketData FrozenRocket;
    GhostData Ghost;
    GrenadeData Grenade;
    HarpoonData Harpoon;
    HealingShieldData HealingShield;
    MineData Mine;
    OverchargedShieldData OverchargedShield;
    OverdriveData Overdrive;
    QuickRepairData QuickRepair;
    RegenerationData Regeneration;
    RocketData Rocket;
    RocketSwarmData RocketSwarm;
    RollData Roll;
    SelfDestructionData SelfDestruction;
    ShieldData Shield;
    ShockData Shock;
    SlowdownData Slowdown;
    SmartRocketData SmartRocket;
    SpikesData Spikes;
    TurboData Turbo;
    TurboSlamData TurboSlam;
    // None until set, so a default record belongs to no card and its per-card weights do not come
    // into play.
    CardType abilityType = CardType::None;
    // On the same scale as the situational weights. With 10 here and 5 in maxEnergyPlusWeight, a
    // car with full energy reaches 15 before its situations count.
    int baseWeight = 0;
    // Added while the car's energy is full.
    int maxEnergyPlusWeight = 0;
    // The card is not considered below this energy.
    int energyMinimum = 0;
    int duelWeight = 0;

    static void Describe(engine::TypeBuilder<BotBehaviourData>& type);
};

// One bot personality: its timing and a behaviour record for each card it may use. Presets are shared by every bot
// that uses them, so nothing writes to them while racing.
class BotPreset {
public:
    static void Describe(engine::TypeBuilder<BotPreset>& type);

    // Held by value, so a preset without explicit timing has no delays and no deliberate mistakes.
    BotGeneralData generalData;
    // Nothing in the vector stops two records from naming the same card. An empty list leaves the
    // bot no card to use. Adding records while loading can move the existing ones, so keep
    // pointers into it only once it is complete.
    std::vector<BotBehaviourData> behaviours;
};

}  // namespace game
