/*
 * Models trophy content as one index plus one asset for each stage, with a loader that finds both.
 * The index gives the lines of a group and their number of stages; group, line and stage number
 * together then give the address of a stage asset. Such an asset is a GroupTrophyData, which joins
 * the stage's place in its line with a stage struct that has the group's own goal fields. Code
 * that knows the group reads the goal from that struct, while code that doesn't can use BaseStage
 * for the texts and the reward.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/types/car_class_type.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/currency_type.h"
#include "game/types/race_win_mode_flags.h"

#include "engine/types/type_builder.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Both are used here only through references, so a declaration is enough and their headers need
// not be included.
class CardsData;
class TrophyEntity;

// The fourteen trophy groups; each name is also how content and saved keys spell the group.
struct TrophyGroups {
    // Changing one of these strings also changes type names and addresses built from it: "Kill" is
    // part of KillTrophyData, KillTrophyStageData and the file names of its stages.
    static constexpr const char* AbilityUse = "AbilityUse";
    static constexpr const char* BossWin = "BossWin";
    static constexpr const char* RaceWinStreak = "RaceWinStreak";
    // This is also the beginning of "RaceWinStreak", so a group has to be compared by its whole
    // name and not by a prefix.
    static constexpr const char* RaceWin = "RaceWin";
    static constexpr const char* Healing = "Healing";
    static constexpr const char* EnergyUse = "EnergyUse";
    static constexpr const char* GetDamage = "GetDamage";
    static constexpr const char* LeagueReach = "LeagueReach";
    static constexpr const char* AbilitySuccess = "AbilitySuccess";
    static constexpr const char* AbsorbDamage = "AbsorbDamage";
    static constexpr const char* PursuitWavesPassed = "PursuitWavesPassed";
    static constexpr const char* FinishAsLast = "FinishAsLast";
    static constexpr const char* Kill = "Kill";
    static constexpr const char* RocketUse = "RocketUse";

    static const std::vector<std::string>& All();
};

// The index of the trophies: each group's lines (sub-groups) and how many stages each line has.
class TrophyData {
public:
    struct SubGroupTrophy {
        // The middle part of a stage's address, such as "Total" in "Kill_Total_2".
        std::string name;
        // The index rule demands at least 1, so the default of 0 stands for a line that was not
        // filled in.
        int maxStage = 0;

        static void Describe(engine::TypeBuilder<SubGroupTrophy>& type);
    };

    static void Describe(engine::TypeBuilder<TrophyData>& type);

    // Keyed by the group names of TrophyGroups; the rule in Describe reports each group that has
    // no key here.
    std::map<std::string, std::vector<SubGroupTrophy>> listSubGroup;
};

// What one stage of a trophy shows and pays.
struct BaseTrophyStageData {
    static constexpr const char* DescriptionGroupName = "Description";
    static constexpr const char* RewardGroupName = "Reward";

    // Puts the stage's texts, place in the list and reward on a trophy.
    void FillBaseData(TrophyEntity& trophy) const;

    static void Describe(engine::TypeBuilder<BaseTrophyStageData>& type);

    std::string heading;
    std::string text;
    int order = 0;
    // None is only a starting value: the rule in Describe accepts coins, gems and gears and
    // nothing else.
    CurrencyType currencyType = CurrencyType::None;
    int quantity = 0;
    // The template of the reward's icon.
    std::string pathIcon;
};

// The stage structs share one pattern: a Group constant that names the type, the goal fields with
// defaults, and a Describe that hides the base's. The inherited fields are not repeated there,
// because StageBase links the description to BaseTrophyStageData.
struct AbilitySuccessTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::AbilitySuccess;
    std::vector<CardType> abilities;
    int successCount = 0;
    static void Describe(engine::TypeBuilder<AbilitySuccessTrophyStageData>& type);
};

struct AbilityUseTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::AbilityUse;
    enum class Mode : int { SpecificAbilities = 0, AbilityClass = 1 };

    // The cards whose uses count: the listed pool, or every card of the class.
    std::vector<CardType> GetAbilities(const CardsData& cards) const;

    // A stage left at this default with an empty pool gets an empty list from GetAbilities, so no
    // card counts for it.
    Mode mode = Mode::SpecificAbilities;
    std::vector<CardType> abilitiesPool;
    // Value-initialised, so it holds a value even when no class was chosen; GetAbilities reads it
    // in AbilityClass mode only.
    CarClassType abilityClass{};
    int useCount = 0;
    static void Describe(engine::TypeBuilder<AbilityUseTrophyStageData>& type);
};

struct AbsorbDamageTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::AbsorbDamage;
    // A float, like the goals for damage taken and for healing, so it can hold fractions;
    // energyUsed is a whole number.
    float absorbedDamage = 0;
    static void Describe(engine::TypeBuilder<AbsorbDamageTrophyStageData>& type);
};

struct BossWinTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::BossWin;
    int bossLevel = 0;
    static void Describe(engine::TypeBuilder<BossWinTrophyStageData>& type);
};

struct EnergyUseTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::EnergyUse;
    int energyUsed = 0;
    static void Describe(engine::TypeBuilder<EnergyUseTrophyStageData>& type);
};

struct FinishAsLastTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::FinishAsLast;
    int finishesCount = 0;
    static void Describe(engine::TypeBuilder<FinishAsLastTrophyStageData>& type);
};

struct GetDamageTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::GetDamage;
    float damage = 0;
    static void Describe(engine::TypeBuilder<GetDamageTrophyStageData>& type);
};

struct HealingTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::Healing;
    float healedHp = 0;
    static void Describe(engine::TypeBuilder<HealingTrophyStageData>& type);
};

struct KillTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::Kill;
    enum class Mode : int { Total = 0, SpecificPlace = 1, SpecificAbility = 2 };
    int killCount = 0;
    // With the default Total, specificPlace and specificAbility stay at 0 and None unless content
    // sets them.
    Mode mode = Mode::Total;
    int specificPlace = 0;
    CardType specificAbility = CardType::None;
    static void Describe(engine::TypeBuilder<KillTrophyStageData>& type);
};

struct LeagueReachTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::LeagueReach;
    int league = 0;
    static void Describe(engine::TypeBuilder<LeagueReachTrophyStageData>& type);
};

struct PursuitWavesPassedTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::PursuitWavesPassed;
    int wavesPassed = 0;
    static void Describe(engine::TypeBuilder<PursuitWavesPassedTrophyStageData>& type);
};

struct RaceWinTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::RaceWin;
    int winCount = 0;
    RaceWinModeFlags modeFlags = RaceWinModeFlags::None;
    // specificCar holds some value even when no car was chosen, so this flag is needed to tell a
    // chosen car from the default one.
    bool usingSpecificCar = false;
    CarType specificCar{};
    static void Describe(engine::TypeBuilder<RaceWinTrophyStageData>& type);
};

struct RaceWinStreakTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::RaceWinStreak;
    int streakCount = 0;
    static void Describe(engine::TypeBuilder<RaceWinStreakTrophyStageData>& type);
};

struct RocketUseTrophyStageData : BaseTrophyStageData {
    static constexpr const char* Group = TrophyGroups::RocketUse;
    int rocketsCount = 0;
    static void Describe(engine::TypeBuilder<RocketUseTrophyStageData>& type);
};

// One stage of one trophy line: where it stands in its line, and (in the group's own form) its goal and reward.
class BaseTrophyData {
public:
    // Virtual so that deleting a stage asset through this base also destroys the group's stage
    // with its strings and lists.
    virtual ~BaseTrophyData() = default;

    // Lets code handle a stage without knowing its group, for example to call FillBaseData on the
    // result. The reference points into the asset, so it must not outlive it.
    virtual const BaseTrophyStageData& BaseStage() const = 0;

    static void Describe(engine::TypeBuilder<BaseTrophyData>& type);

    // The index stores this count for the line as well, in SubGroupTrophy, so a change to the
    // length of a line concerns both places.
    int maxStage = 0;
    int stageNumber = 0;
    // The line and the group are kept in the asset too, so a loaded stage can be placed without
    // taking its address apart.
    std::string subGroupName;
    std::string groupType;
};

// The stage asset of a group, named after it: KillTrophyData holds a KillTrophyStageData, and so on.
template <class Stage>
class GroupTrophyData final : public BaseTrophyData {
public:
    const BaseTrophyStageData& BaseStage() const override { return stage; }

    static void Describe(engine::TypeBuilder<GroupTrophyData>& type);

    // Held by value, so one asset contains both the place in the line and the goal, and BaseStage
    // only has to return this member as its base.
    Stage stage;
};

using AbilitySuccessTrophyData = GroupTrophyData<AbilitySuccessTrophyStageData>;
using AbilityUseTrophyData = GroupTrophyData<AbilityUseTrophyStageData>;
using AbsorbDamageTrophyData = GroupTrophyData<AbsorbDamageTrophyStageData>;
using BossWinTrophyData = GroupTrophyData<BossWinTrophyStageData>;
using EnergyUseTrophyData = GroupTrophyData<EnergyUseTrophyStageData>;
using FinishAsLastTrophyData = GroupTrophyData<FinishAsLastTrophyStageData>;
using GetDamageTrophyData = GroupTrophyData<GetDamageTrophyStageData>;
using HealingTrophyData = GroupTrophyData<HealingTrophyStageData>;
using KillTrophyData = GroupTrophyData<KillTrophyStageData>;
using LeagueReachTrophyData = GroupTrophyData<LeagueReachTrophyStageData>;
using PursuitWavesPassedTrophyData = GroupTrophyData<PursuitWavesPassedTrophyStageData>;
using RaceWinTrophyData = GroupTrophyData<RaceWinTrophyStageData>;
using RaceWinStreakTrophyData = GroupTrophyData<RaceWinStreakTrophyStageData>;
using RocketUseTrophyData = GroupTrophyData<RocketUseTrophyStageData>;

// Finds the trophy index and the stage assets, which lie in one folder named by group, line and stage.
class TrophyDataLoader {
public:
    // Has no slash at the end; LoadTrophyData and StagePath add it when they append a name.
    static constexpr const char* CustomSetupDataFolder = "Data/Trophy/CustomSetup";
    // The same folder with "Assets/Resources/" in front, so moving the folder means changing both
    // constants.
    static constexpr const char* CustomSetupDataFolderFullPath = "Assets/Resources/Data/Trophy/CustomSetup";
    static constexpr const char* ResourcesPath = "Data/Trophy/Groups/";

    static const TrophyData* LoadTrophyData();
    // The stage's address: "Data/Trophy/CustomSetup/Kill_Total_2".
    static std::string StagePath(const std::string& group, const std::string& subGroup, int stage);
    // The stage asset as the group's type; null when there is none.
    template <class T>
    static const T* LoadData(const std::string& group, const std::string& subGroup, int stage) {
        // T is the asset type and not the stage struct:
        // LoadData<KillTrophyData>(TrophyGroups::Kill, "Total", 2). The cast from void checks
        // nothing and is right only because the type asked for is T's own.
        return static_cast<const T*>(LoadData(group, subGroup, stage, engine::TypeOf<T>()));
    }
    // For callers that know the type only at run time. Cast the result to exactly the type that
    // was passed; a cast from void straight to BaseTrophyData would skip the pointer adjustment
    // that a base class may need.
    static const void* LoadData(const std::string& group, const std::string& subGroup, int stage,
                                const engine::TypeInfo& type);
};

// The builder's type argument tells these two overloads apart. They are in the namespace of the
// enums, so argument-dependent lookup can find them.
void Describe(engine::TypeBuilder<AbilityUseTrophyStageData::Mode>& type);
void Describe(engine::TypeBuilder<KillTrophyStageData::Mode>& type);

// Registers the trophy types that content names.
void RegisterTrophiesDataTypes(engine::TypeRegistry& types);

}  // namespace game
