/*
 * Describes the trophy index and the stage assets for content, and builds the paths they are
 * loaded from. A group's name ties the parts together: it is the key in the index, the start of
 * the two type names made for the group and the first part of a stage's file name.
 * RegisterTrophiesDataTypes adds the shared types, then lets ForEachStageType add a stage type and
 * its GroupTrophyData for each group. The rules check that the index has every group, that each
 * line has a stage and that a reward uses an accepted currency.
 */
#include "game/data/trophies/trophy_data.h"

#include "engine/resources/content_requests.h"
#include "engine/resources/holds_content_path.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"
#include "game/model/trophy.h"

namespace game {

namespace {

// The stage types by group, in the order the groups are listed.
template <class F>
void ForEachStageType(F&& visit) {
    // The visitor takes no arguments, so the type is passed as an explicit template argument,
    // which needs this spelling of the call. A stage type left out of this list is not registered
    // by RegisterTrophiesDataTypes.
    visit.template operator()<AbilitySuccessTrophyStageData>();
    visit.template operator()<AbilityUseTrophyStageData>();
    visit.template operator()<AbsorbDamageTrophyStageData>();
    visit.template operator()<BossWinTrophyStageData>();
    visit.template operator()<EnergyUseTrophyStageData>();
    visit.template operator()<FinishAsLastTrophyStageData>();
    visit.template operator()<GetDamageTrophyStageData>();
    visit.template operator()<HealingTrophyStageData>();
    visit.template operator()<KillTrophyStageData>();
    visit.template operator()<LeagueReachTrophyStageData>();
    visit.template operator()<PursuitWavesPassedTrophyStageData>();
    visit.template operator()<RaceWinTrophyStageData>();
    visit.template operator()<RaceWinStreakTrophyStageData>();
    visit.template operator()<RocketUseTrophyStageData>();
}

// Does the part that all stage descriptions share, then returns the same builder so that the
// caller can chain its own fields. The name comes from the Group constant: "Kill" gives
// "KillTrophyStageData". Group is a C string, so it is turned into a std::string before the suffix
// can be added.
template <class Stage>
engine::TypeBuilder<Stage>& StageBase(engine::TypeBuilder<Stage>& type) {
    type.Name(std::string(Stage::Group) + "TrophyStageData")
        .template Base<BaseTrophyStageData>()
        .template Constructor<>();
    return type;
}

}  // namespace

const std::vector<std::string>& TrophyGroups::All() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. A new group belongs both here, where the index rule picks it up, and in
    // ForEachStageType, which gets its types registered.
    static const std::vector<std::string> groups = {
        AbilityUse,     BossWin,      RaceWinStreak,      RaceWin,      Healing, EnergyUse, GetDamage, LeagueReach,
        AbilitySuccess, AbsorbDamage, PursuitWavesPassed, FinishAsLast, Kill,    RocketUse};
    return groups;
}

// Copies only what all groups have in common. A goal such as killCount or wavesPassed stays in the
// derived stage and has to be read from there.
void BaseTrophyStageData::FillBaseData(TrophyEntity& trophy) const {
    trophy.ReplaceHeading(heading);
    trophy.ReplaceText(text);
    trophy.ReplaceOrder(order);
    trophy.ReplaceCurrencyReward(currencyType, quantity);
    trophy.ReplaceRewardIcon(pathIcon);
}

// Returns a list of its own, so the caller may change it. In SpecificAbilities mode that is a copy
// of the pool with its order and any duplicates kept, and the cards argument is not used.
std::vector<CardType> AbilityUseTrophyStageData::GetAbilities(const CardsData& cards) const {
    switch (mode) {
        case Mode::SpecificAbilities: return abilitiesPool;
        case Mode::AbilityClass: {
            std::vector<CardType> abilities;
            for (const CardType card : CardsDataExtension::AllCardTypes()) {
                // None is ruled out first, so GetCardClass is not asked for the class of no card.
                if (card != CardType::None && cards.GetCardClass(card) == abilityClass) abilities.push_back(card);
            }
            return abilities;
        }
    }
    // Reached only when mode holds a number that is neither of the two enumerators; the stage then
    // counts no card at all.
    return {};
}

const TrophyData* TrophyDataLoader::LoadTrophyData() {
    // The same address is requested in RegisterTrophiesDataTypes, so the two have to change
    // together.
    return Data::Load<TrophyData>(std::string(CustomSetupDataFolder) + "/TrophyData");
}

std::string TrophyDataLoader::StagePath(const std::string& group, const std::string& subGroup, int stage) {
    // The number is written without padding, so stages 2 and 10 end in "_2" and "_10". None of the
    // TrophyGroups names has an underscore, so for them the first one after the folder ends the
    // group even if the line's name contains more.
    return std::string(CustomSetupDataFolder) + "/" + group + "_" + subGroup + "_" + std::to_string(stage);
}

// The stage number is not compared with the line's maxStage here; it simply becomes part of the
// path.
const void* TrophyDataLoader::LoadData(const std::string& group, const std::string& subGroup, int stage,
                                       const engine::TypeInfo& type) {
    return Data::Load(StagePath(group, subGroup, stage), type);
}

void TrophyData::SubGroupTrophy::Describe(engine::TypeBuilder<SubGroupTrophy>& type) {
    type.Name("TrophyData.SubGroupTrophy")
        .Constructor<>()
        .Field("name", &SubGroupTrophy::name)
        .Field("maxStage", &SubGroupTrophy::maxStage);
}

void TrophyData::Describe(engine::TypeBuilder<TrophyData>& type) {
    type.Name("TrophyData").Constructor<>().Field("listSubGroup", &TrophyData::listSubGroup);
    // Every group's progress systems walk its lines, so none may be left out.
    type.Rule([](const TrophyData& data, engine::RuleSink& sink) {
        // This asks only that the key exists. A group that is present with an empty list of lines
        // passes this loop and the next.
        for (const std::string& group : TrophyGroups::All()) {
            if (!data.listSubGroup.contains(group)) sink.Fail("listSubGroup", "the group " + group + " is missing");
        }
        for (const auto& [group, lines] : data.listSubGroup) {
            for (const SubGroupTrophy& line : lines) {
                // maxStage starts at 0, so a line whose content leaves it out is reported as well,
                // for example as "Kill_Total has no stage".
                if (line.maxStage < 1) sink.Fail("listSubGroup", group + "_" + line.name + " has no stage");
            }
        }
    });
}

// No constructor is described here; each group's stage type adds its own through StageBase. The
// path attribute directly follows pathIcon, the field that holds a content path, so a new field
// should not be put between them.
void BaseTrophyStageData::Describe(engine::TypeBuilder<BaseTrophyStageData>& type) {
    type.Name("BaseTrophyStageData")
        .Field("heading", &BaseTrophyStageData::heading)
        .Field("text", &BaseTrophyStageData::text)
        .Field("order", &BaseTrophyStageData::order)
        .Field("currencyType", &BaseTrophyStageData::currencyType)
        .Field("quantity", &BaseTrophyStageData::quantity)
        .Field("pathIcon", &BaseTrophyStageData::pathIcon)
        .Attribute(engine::HoldsContentPath{});
    // A claimed stage pays its quantity into this currency's balance.
    type.Rule([](const BaseTrophyStageData& stage, engine::RuleSink& sink) {
        // The default currency is None, which fails too, so a stage has to name its currency. The
        // quantity is not looked at.
        if (stage.currencyType != CurrencyType::Coin && stage.currencyType != CurrencyType::Gem &&
            stage.currencyType != CurrencyType::Gear) {
            sink.Fail("currencyType", "a trophy pays coins, gems or gears");
        }
    });
}

void AbilitySuccessTrophyStageData::Describe(engine::TypeBuilder<AbilitySuccessTrophyStageData>& type) {
    StageBase(type)
        .Field("abilities", &AbilitySuccessTrophyStageData::abilities)
        .Field("successCount", &AbilitySuccessTrophyStageData::successCount);
}

// An enum cannot have a static Describe member as the structs do, so its description is a free
// function.
void Describe(engine::TypeBuilder<AbilityUseTrophyStageData::Mode>& type) {
    using Mode = AbilityUseTrophyStageData::Mode;
    type.Name("AbilityUseTrophyStageData.Mode")
        .Value("SpecificAbilities", Mode::SpecificAbilities)
        .Value("AbilityClass", Mode::AbilityClass);
}

// The pool and the class are both described whatever the mode is; GetAbilities reads only the one
// that the mode selects.
void AbilityUseTrophyStageData::Describe(engine::TypeBuilder<AbilityUseTrophyStageData>& type) {
    StageBase(type)
        .Field("mode", &AbilityUseTrophyStageData::mode)
        .Field("abilitiesPool", &AbilityUseTrophyStageData::abilitiesPool)
        .Field("abilityClass", &AbilityUseTrophyStageData::abilityClass)
        .Field("useCount", &AbilityUseTrophyStageData::useCount);
}

void AbsorbDamageTrophyStageData::Describe(engine::TypeBuilder<AbsorbDamageTrophyStageData>& type) {
    StageBase(type).Field("absorbedDamage", &AbsorbDamageTrophyStageData::absorbedDamage);
}

void BossWinTrophyStageData::Describe(engine::TypeBuilder<BossWinTrophyStageData>& type) {
    StageBase(type).Field("bossLevel", &BossWinTrophyStageData::bossLevel);
}

void EnergyUseTrophyStageData::Describe(engine::TypeBuilder<EnergyUseTrophyStageData>& type) {
    StageBase(type).Field("energyUsed", &EnergyUseTrophyStageData::energyUsed);
}

void FinishAsLastTrophyStageData::Describe(engine::TypeBuilder<FinishAsLastTrophyStageData>& type) {
    StageBase(type).Field("finishesCount", &FinishAsLastTrophyStageData::finishesCount);
}

void GetDamageTrophyStageData::Describe(engine::TypeBuilder<GetDamageTrophyStageData>& type) {
    StageBase(type).Field("damage", &GetDamageTrophyStageData::damage);
}

void HealingTrophyStageData::Describe(engine::TypeBuilder<HealingTrophyStageData>& type) {
    StageBase(type).Field("healedHp", &HealingTrophyStageData::healedHp);
}

void Describe(engine::TypeBuilder<KillTrophyStageData::Mode>& type) {
    using Mode = KillTrophyStageData::Mode;
    type.Name("KillTrophyStageData.Mode")
        .Value("Total", Mode::Total)
        .Value("SpecificPlace", Mode::SpecificPlace)
        .Value("SpecificAbility", Mode::SpecificAbility);
}

void KillTrophyStageData::Describe(engine::TypeBuilder<KillTrophyStageData>& type) {
    StageBase(type)
        .Field("killCount", &KillTrophyStageData::killCount)
        .Field("mode", &KillTrophyStageData::mode)
        .Field("specificPlace", &KillTrophyStageData::specificPlace)
        .Field("specificAbility", &KillTrophyStageData::specificAbility);
}

void LeagueReachTrophyStageData::Describe(engine::TypeBuilder<LeagueReachTrophyStageData>& type) {
    StageBase(type).Field("league", &LeagueReachTrophyStageData::league);
}

void PursuitWavesPassedTrophyStageData::Describe(engine::TypeBuilder<PursuitWavesPassedTrophyStageData>& type) {
    StageBase(type).Field("wavesPassed", &PursuitWavesPassedTrophyStageData::wavesPassed);
}

void RaceWinTrophyStageData::Describe(engine::TypeBuilder<RaceWinTrophyStageData>& type) {
    StageBase(type)
        .Field("winCount", &RaceWinTrophyStageData::winCount)
        .Field("modeFlags", &RaceWinTrophyStageData::modeFlags)
        .Field("usingSpecificCar", &RaceWinTrophyStageData::usingSpecificCar)
        .Field("specificCar", &RaceWinTrophyStageData::specificCar);
}

void RaceWinStreakTrophyStageData::Describe(engine::TypeBuilder<RaceWinStreakTrophyStageData>& type) {
    StageBase(type).Field("streakCount", &RaceWinStreakTrophyStageData::streakCount);
}

void RocketUseTrophyStageData::Describe(engine::TypeBuilder<RocketUseTrophyStageData>& type) {
    StageBase(type).Field("rocketsCount", &RocketUseTrophyStageData::rocketsCount);
}

// There is no constructor to describe, since BaseStage is pure virtual and only the group forms
// can be created.
void BaseTrophyData::Describe(engine::TypeBuilder<BaseTrophyData>& type) {
    type.Name("BaseTrophyData")
        .Field("maxStage", &BaseTrophyData::maxStage)
        .Field("stageNumber", &BaseTrophyData::stageNumber)
        .Field("subGroupName", &BaseTrophyData::subGroupName)
        .Field("groupType", &BaseTrophyData::groupType);
}

// This template's body is in a source file, so other sources cannot instantiate it for a new stage
// type. The Add calls in RegisterTrophiesDataTypes instantiate it here for the types that
// ForEachStageType lists.
template <class Stage>
void GroupTrophyData<Stage>::Describe(engine::TypeBuilder<GroupTrophyData>& type) {
    type.Name(std::string(Stage::Group) + "TrophyData")
        .template Base<BaseTrophyData>()
        .template Constructor<>()
        .Field("stage", &GroupTrophyData::stage);
}

void RegisterTrophiesDataTypes(engine::TypeRegistry& types) {
    // Parts are added ahead of what is built from them: the modes before their stages,
    // SubGroupTrophy before TrophyData, and the two bases before the group types.
    types.Add<AbilityUseTrophyStageData::Mode>();
    types.Add<KillTrophyStageData::Mode>();
    types.Add<TrophyData::SubGroupTrophy>();
    types.Add<TrophyData>();
    types.Add<BaseTrophyStageData>();
    types.Add<BaseTrophyData>();
    // For the Kill group this adds KillTrophyStageData, the goal and reward, and KillTrophyData,
    // the asset that wraps it.
    ForEachStageType([&types]<class Stage>() {
        types.Add<Stage>();
        types.Add<GroupTrophyData<Stage>>();
    });
    // The index is the one trophy asset with a fixed address; a stage's address depends on a
    // group, a line and a number.
    engine::ContentRequests::Address(std::string(TrophyDataLoader::CustomSetupDataFolder) + "/TrophyData",
                                     engine::TypeOf<TrophyData>(), "the trophy index");
}

}  // namespace game
