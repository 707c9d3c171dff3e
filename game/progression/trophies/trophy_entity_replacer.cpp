/*
 * Puts one stage asset of a trophy line onto its entity. Replace turns the group string into the
 * asset type, names the entity, and lets the StageFiller overload for that type set the group's
 * marks and the stored progress toward the stage's target. The name has to be set first, since
 * most of the storages are read by it. The same entity is filled again when its line moves on, so
 * the overloads also take off what an earlier stage may have left and the new one does not ask
 * for.
 */
#include "game/progression/trophies/trophy_entity_replacer.h"

#include <algorithm>
#include <memory>

#include "engine/resources/address.h"
#include "game/data/data.h"
#include "game/model/trophy.h"
#include "game/progression/trophies/trophy_service.h"

namespace game {
namespace {

template <class T>
T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

// What each group's stage puts on its trophy: the group's own marks and the progress toward the stage's target.
class StageFiller {
public:
    StageFiller(TrophyEntity& trophy, TrophyStorage& storage) : trophy_(trophy), storage_(storage) {}

    void Fill(const AbilitySuccessTrophyData& data) {
        const auto& stage = data.stage;
        // The entity gets a copy of the card list behind a shared pointer, so it does not point
        // into the stage asset.
        trophy_.ReplaceAbilitySuccess(std::make_shared<std::vector<CardType>>(stage.abilities));
        Count(storage_.abilitySuccessTrophyStorage().GetSuccessCount(Name()), stage.successCount);
    }
    void Fill(const AbilityUseTrophyData& data) {
        const auto& stage = data.stage;
        trophy_.ReplaceAbilityUse(std::make_shared<std::vector<CardType>>(stage.GetAbilities(*Data::Cards())));
        Count(storage_.abilityUseTrophyStorage().GetUsage(Name()), stage.useCount);
    }
    void Fill(const AbsorbDamageTrophyData& data) {
        trophy_.isAbsorbDamage(true);
        Amount(storage_.absorbDamageTrophyStorage().GetAbsorbedDamage(Name()), data.stage.absorbedDamage);
    }
    void Fill(const BossWinTrophyData& data) {
        const int level = data.stage.bossLevel;
        trophy_.ReplaceBossWin(level);
        // A boss is beaten or not, so the target is 1 and the progress 0 or 1; the record is kept
        // by level and not by the trophy's name.
        trophy_.ReplaceQuantity(storage_.bossWinTrophyStorage().IsBossDefeated(level) ? 1 : 0, 1);
    }
    void Fill(const EnergyUseTrophyData& data) {
        trophy_.isEnergyUse(true);
        Amount(storage_.energyUseTrophyStorage().GetEnergyUsed(Name()), static_cast<float>(data.stage.energyUsed));
    }
    void Fill(const FinishAsLastTrophyData& data) {
        trophy_.isFinishAsLast(true);
        Count(storage_.finishAsLastTrophyStorage().GetFinishes(Name()), data.stage.finishesCount);
    }
    void Fill(const GetDamageTrophyData& data) {
        trophy_.isGetDamage(true);
        Amount(storage_.getDamageTrophyStorage().GetTakenDamage(Name()), data.stage.damage);
    }
    void Fill(const HealingTrophyData& data) {
        trophy_.isHealing(true);
        Amount(storage_.healingTrophyStorage().GetHealedHp(Name()), data.stage.healedHp);
    }
    void Fill(const KillTrophyData& data) {
        const auto& stage = data.stage;
        trophy_.isKill(true);
        // KillTrophyStorage::AddKill demands whichever of card and place the trophy has, so one
        // left from the previous stage would keep narrowing the kills that count.
        if (trophy_.hasCard()) trophy_.RemoveCard();
        if (trophy_.hasPlace()) trophy_.RemovePlace();
        if (stage.mode == KillTrophyStageData::Mode::SpecificPlace) trophy_.AddPlace(stage.specificPlace);
        if (stage.mode == KillTrophyStageData::Mode::SpecificAbility) trophy_.AddCard(stage.specificAbility);
        Count(storage_.killTrophyStorage().GetKills(Name()), stage.killCount);
    }
    // The first league counts as reached from the start.
    void Fill(const LeagueReachTrophyData& data) {
        const int league = data.stage.league;
        trophy_.ReplaceLeague(league);
        // With a target of 5, a reached league of 0 shows 1 of 5, 3 shows 3 of 5 and 7 shows 5 of
        // 5; a target of 1 is met as soon as it is filled in.
        trophy_.ReplaceQuantity(Clamp(storage_.leagueReachTrophyStorage().GetReachedLeague(), 1, league), league);
    }
    void Fill(const PursuitWavesPassedTrophyData& data) {
        trophy_.isPursuitWavesPassed(true);
        Count(storage_.pursuitWavesPassedTrophyStorage().GetWavesPassed(Name()), data.stage.wavesPassed);
    }
    void Fill(const RaceWinTrophyData& data) {
        const auto& stage = data.stage;
        trophy_.ReplaceRaceWin(stage.modeFlags);
        // A car type left in place would make RaceWinTrophyStorage refuse wins with other cars.
        if (stage.usingSpecificCar) {
            trophy_.ReplaceCarType(stage.specificCar);
        } else if (trophy_.hasCarType()) {
            trophy_.RemoveCarType();
        }
        Count(storage_.raceWinTrophyStorage().GetRaceWinCount(Name()), stage.winCount);
    }
    void Fill(const RaceWinStreakTrophyData& data) {
        trophy_.isRaceWinStreak(true);
        Count(storage_.raceWinStreakTrophyStorage().GetStreak(Name()), data.stage.streakCount);
    }
    void Fill(const RocketUseTrophyData& data) {
        trophy_.isRocketUse(true);
        Count(storage_.rocketUseTrophyStorage().GetRocketsCount(Name()), data.stage.rocketsCount);
    }

private:
    const std::string& Name() const { return trophy_.name().value; }
    // Only the shown value is capped: 12 stored against a target of 10 shows 10 of 10, while the
    // storage keeps 12.
    void Count(int stored, int target) { trophy_.ReplaceQuantity(Clamp(stored, 0, target), target); }
    void Amount(float stored, float target) { trophy_.ReplaceQuantityFloat(Clamp(stored, 0.0f, target), target); }

    TrophyEntity& trophy_;
    TrophyStorage& storage_;
};

}  // namespace

void TrophyEntityReplacer::Replace(const std::string& group, TrophyEntity& trophy, const BaseTrophyData& trophyData) {
    VisitTrophyDataType(group, [&]<class T>() {
        // An asset of another group's kind gives null here, before anything on the entity has
        // changed.
        const auto* data = dynamic_cast<const T*>(&trophyData);
        if (data == nullptr) return;
        const std::string address = TrophyDataLoader::StagePath(group, data->subGroupName, data->stageNumber);
        // The storages make their saved keys from this name, so building it in another way would
        // start the counts from nothing.
        trophy.ReplaceName(group + "_" + std::string(engine::AssetName(address)));
        StageFiller(trophy, trophyService_.trophyStorage()).Fill(*data);
        // Claimed is for a line with nothing left: on an earlier stage the flag is cleared and the
        // claim storage is not asked.
        const bool lastStage = data->stageNumber == data->maxStage;
        trophy.isClaimed(lastStage && trophyService_.trophyStorage().claimStorage().IsClaimed(group, data->subGroupName,
                                                                                              data->maxStage));
        trophy.ReplaceTrophyNumber(data->maxStage, data->stageNumber);
        trophy.ReplaceTrophyGroup(group, data->subGroupName);
        data->stage.FillBaseData(trophy);
    });
}

}  // namespace game
