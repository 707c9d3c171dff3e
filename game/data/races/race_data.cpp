#include "game/data/races/race_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/data/races/race_storages.h"
#include "game/model/enumerations.h"
#include "game/model/map.h"
#include "game/model/pursuit.h"

namespace game {

namespace {

std::string ModeName(GameMode mode) { return engine::TypeOf<GameMode>().EnumName(static_cast<std::int64_t>(mode)); }

// The word a race's name ends in, for the modes that are named by chapter.
const char* NameSuffix(GameMode mode) {
    switch (mode) {
        case GameMode::Default: return "race";
        case GameMode::Duel: return "duel";
        case GameMode::Boss: return "boss";
        case GameMode::Pursuit: return "pursuit";
        default: throw std::logic_error("Can't name a " + ModeName(mode) + " race by its chapter");
    }
}

void RequireRange(engine::Vec2 range, std::string_view field, engine::RuleSink& sink) {
    if (range.x > range.y) sink.Fail(field, "the minimum lies above the maximum");
}

}  // namespace

const RaceBossDamageMultiplierWithLevel& RaceBossData::GetDamageResistance(int bossLevel, int playerCarLevel) const {
    const int difference = std::clamp(bossLevel - playerCarLevel, -lowLevelDifference, highLevelDifference);
    return damageMultipliers.at(static_cast<std::size_t>(difference + lowLevelDifference));
}

const RacePursuitData::WaveDef& RacePursuitData::Wave(int waveNumber) const {
    if (waveNumber < 1 || waveNumber > WavesCount()) {
        throw std::out_of_range("RacePursuitData: no wave " + std::to_string(waveNumber));
    }
    return waveDefs[static_cast<std::size_t>(waveNumber - 1)];
}

int RacePursuitData::GetWaveNumber(PursuitContext& pursuit) {
    const PursuitEntity* wave = pursuit.waveEntity();
    return wave && wave->hasWaveNumber() ? wave->waveNumber().value : 0;
}

float RacePursuitData::GetEnergyBoostByPlace(int place) const {
    if (place < 1 || place > static_cast<int>(energyBoostByPlace.size())) {
        throw std::out_of_range("RacePursuitData: no energy boost for place " + std::to_string(place));
    }
    return energyBoostByPlace[static_cast<std::size_t>(place - 1)];
}

engine::Vec2 RaceData::ScrollPosition() const {
    switch (gameMode) {
        case game::GameMode::None: return worldPosition;
        case game::GameMode::Boss: return {worldPosition.x, worldPosition.y + BossOffsetY};
        default: return {worldPosition.x, worldPosition.y + OtherOffsetY};
    }
}

std::string RaceData::RaceName(int chapter, bool isChampionChapter) const {
    if (gameMode == game::GameMode::Online) return "online";
    return std::string(isChampionChapter ? "champion_" : "") + std::to_string(chapter) + "_" +
           std::to_string(orderInGroup_) + "_" + NameSuffix(gameMode);
}

LocationType RaceData::GetLocationType() const {
    switch (gameMode) {
        case game::GameMode::Default: return raceDefaultData.locationType;
        case game::GameMode::Duel: return raceDuelData.locationType;
        case game::GameMode::Boss: return raceBossData.locationType;
        case game::GameMode::Pursuit: return racePursuitData.locationType;
        default: throw std::logic_error("Can't get location type from " + ModeName(gameMode) + " game mode");
    }
}

void RaceData::ConfigureMarker(MapEntity& marker) const {
    if (gameMode == game::GameMode::Boss) marker.AddBossData(&raceBossData);
}

std::vector<const RaceData*> RaceGroupData::LoadRaceDatas() const {
    std::vector<const game::RaceData*> races;
    for (const std::string& path : raceDataPaths) {
        const game::RaceData* race = Data::Load<game::RaceData>(path);
        if (!race) continue;
        race->worldPosition = worldPosition;
        races.push_back(race);
    }
    return races;
}

const RaceData* RaceGroupData::RaceData(const RaceFinishStorage& finished) const {
    const std::vector<const game::RaceData*> races = LoadRaceDatas();
    for (std::size_t index = 0; index < races.size(); ++index) {
        if (!finished.IsRaceFinished(*races[index])) {
            races[index]->SetOrderInGroup(static_cast<int>(index) + 1);
            return races[index];
        }
    }
    return races.empty() ? nullptr : races.back();
}

int RaceGroupData::NumberRacesCompletedNow(const RaceFinishStorage& finished) const {
    const std::vector<const game::RaceData*> races = LoadRaceDatas();
    const game::RaceData* current = RaceData(finished);
    if (!current) return 0;
    const auto position = static_cast<int>(std::find(races.begin(), races.end(), current) - races.begin());
    return position + (finished.IsRaceFinished(*current) ? 1 : 0);
}

void RaceDefaultData::Describe(engine::TypeBuilder<RaceDefaultData>& type) {
    type.Name("RaceDefaultData")
        .Constructor<>()
        .Field("locationType", &RaceDefaultData::locationType)
        .Field("shellGeneratorPath", &RaceDefaultData::shellGeneratorPath)
        .Field("cumulativeDifficultyRange", &RaceDefaultData::cumulativeDifficultyRange)
        .Field("shouldUseCustomBotsCount", &RaceDefaultData::shouldUseCustomBotsCount)
        .Field("customBotsCount", &RaceDefaultData::customBotsCount);
}

void RaceDuelData::Describe(engine::TypeBuilder<RaceDuelData>& type) {
    type.Name("RaceDuelData")
        .Constructor<>()
        .Field("locationType", &RaceDuelData::locationType)
        .Field("shellGeneratorPath", &RaceDuelData::shellGeneratorPath)
        .Field("botDifficulty", &RaceDuelData::botDifficulty)
        .Field("enemyHealthMultiplier", &RaceDuelData::enemyHealthMultiplier)
        .Field("boostSpeedEnergy", &RaceDuelData::boostSpeedEnergy)
        .Field("sessionTime", &RaceDuelData::sessionTime)
        .Field("straightToFinishDistance", &RaceDuelData::straightToFinishDistance)
        .Field("firstPlaceDistanceWinRatio", &RaceDuelData::firstPlaceDistanceWinRatio);
}

void RaceBossDamageMultiplierWithLevel::Describe(engine::TypeBuilder<RaceBossDamageMultiplierWithLevel>& type) {
    type.Name("RaceBossDamageMultiplierWithLevel")
        .Constructor<>()
        .Field("level", &RaceBossDamageMultiplierWithLevel::level)
        .Field("onPlayerMultiplier", &RaceBossDamageMultiplierWithLevel::onPlayerMultiplier)
        .Field("onBossMultiplier", &RaceBossDamageMultiplierWithLevel::onBossMultiplier);
}

void RaceBossData::Describe(engine::TypeBuilder<RaceBossData>& type) {
    type.Name("RaceBossData")
        .Constructor<>()
        .Field("locationType", &RaceBossData::locationType)
        .Field("shellPath", &RaceBossData::shellPath)
        .Field("boostSpeedEnergy", &RaceBossData::boostSpeedEnergy)
        .Field("sessionTime", &RaceBossData::sessionTime)
        .Field("straightToFinishDistance", &RaceBossData::straightToFinishDistance)
        .Field("lowLevelDifference", &RaceBossData::lowLevelDifference)
        .Field("highLevelDifference", &RaceBossData::highLevelDifference)
        .Field("damageMultipliers", &RaceBossData::damageMultipliers)
        .Field("groupNumber", &RaceBossData::groupNumber);
}

void Describe(engine::TypeBuilder<PursuitDataShellGenerator::Mode>& type) {
    using Mode = PursuitDataShellGenerator::Mode;
    type.Name("PursuitDataShellGenerator.Mode")
        .Value("None", Mode::None)
        .Value("Shell", Mode::Shell)
        .Value("Generator", Mode::Generator);
}

void PursuitDataShellGenerator::Describe(engine::TypeBuilder<PursuitDataShellGenerator>& type) {
    type.Name("PursuitDataShellGenerator")
        .Constructor<>()
        .Field("mode", &PursuitDataShellGenerator::mode)
        .Field("assetPath", &PursuitDataShellGenerator::assetPath);
}

void RacePursuitData::WaveDef::Describe(engine::TypeBuilder<WaveDef>& type) {
    type.Name("RacePursuitData.WaveDef")
        .Constructor<>()
        .Field("duration", &WaveDef::duration)
        .Field("carsInterval", &WaveDef::carsInterval)
        .Field("carsCount", &WaveDef::carsCount)
        .Field("onPlayerDamageMultiplier", &WaveDef::onPlayerDamageMultiplier)
        .Field("onCopDamageMultiplier", &WaveDef::onCopDamageMultiplier)
        .Field("shellGenerator", &WaveDef::shellGenerator);
}

void RacePursuitData::Describe(engine::TypeBuilder<RacePursuitData>& type) {
    type.Name("RacePursuitData")
        .Constructor<>()
        .Field("locationType", &RacePursuitData::locationType)
        .Field("waveDefs", &RacePursuitData::waveDefs)
        .Field("delayBetweenWaves", &RacePursuitData::delayBetweenWaves)
        .Field("energyBoostByPlace", &RacePursuitData::energyBoostByPlace);
}

void RaceOnlineData::Describe(engine::TypeBuilder<RaceOnlineData>& type) {
    type.Name("RaceOnlineData").Constructor<>().Field("loadingTimePerCar", &RaceOnlineData::loadingTimePerCar);
}

void RaceData::Describe(engine::TypeBuilder<RaceData>& type) {
    type.Name("RaceData")
        .Constructor<>()
        .Field("gameMode", &RaceData::gameMode)
        .Field("fuelCost", &RaceData::fuelCost)
        .Field("recommendedMinLevel", &RaceData::recommendedMinLevel)
        .Field("rewardGenerator", &RaceData::rewardGenerator)
        .Field("raceDefaultData", &RaceData::raceDefaultData)
        .Field("raceDuelData", &RaceData::raceDuelData)
        .Field("racePursuitData", &RaceData::racePursuitData)
        .Field("raceBossData", &RaceData::raceBossData)
        .Field("raceOnlineData", &RaceData::raceOnlineData)
        .Field("worldPosition", &RaceData::worldPosition)
        .Field("isChampionRace", &RaceData::isChampionRace);
    // The record of the race's mode is read on trust when the race is set up.
    type.Rule([](const RaceData& race, engine::RuleSink& sink) {
        switch (race.gameMode) {
            case game::GameMode::None: sink.Fail("gameMode", "a race needs a mode"); break;
            case game::GameMode::Default: {
                const RaceDefaultData& data = race.raceDefaultData;
                if (data.shellGeneratorPath.empty()) sink.Fail("raceDefaultData", "names no bot shell generator");
                RequireRange(data.cumulativeDifficultyRange, "raceDefaultData", sink);
                if (data.shouldUseCustomBotsCount && data.customBotsCount < 1) {
                    sink.Fail("raceDefaultData", "a custom bot count must be at least 1");
                }
                break;
            }
            case game::GameMode::Duel: {
                const RaceDuelData& data = race.raceDuelData;
                if (data.shellGeneratorPath.empty()) sink.Fail("raceDuelData", "names no bot shell generator");
                RequireRange(data.sessionTime, "raceDuelData", sink);
                RequireRange(data.straightToFinishDistance, "raceDuelData", sink);
                break;
            }
            case game::GameMode::Boss: {
                const RaceBossData& data = race.raceBossData;
                if (data.shellPath.empty()) sink.Fail("raceBossData", "names no boss shell");
                RequireRange(data.sessionTime, "raceBossData", sink);
                RequireRange(data.straightToFinishDistance, "raceBossData", sink);
                // The level difference is clamped into the table, so the table must hold each difference once.
                const int size = data.lowLevelDifference + data.highLevelDifference + 1;
                bool ordered = data.lowLevelDifference >= 0 && data.highLevelDifference >= 0 &&
                               static_cast<int>(data.damageMultipliers.size()) == size;
                for (int index = 0; ordered && index < size; ++index) {
                    ordered = data.damageMultipliers[static_cast<std::size_t>(index)].level ==
                              index - data.lowLevelDifference;
                }
                if (!ordered) {
                    sink.Fail("raceBossData", "damageMultipliers must run from -lowLevelDifference to "
                                              "+highLevelDifference, one entry per level");
                }
                break;
            }
            case game::GameMode::Pursuit: {
                const RacePursuitData& data = race.racePursuitData;
                if (data.waveDefs.empty()) sink.Fail("racePursuitData", "a pursuit needs at least one wave");
                for (const RacePursuitData::WaveDef& wave : data.waveDefs) {
                    if (wave.shellGenerator.mode == PursuitDataShellGenerator::Mode::None ||
                        wave.shellGenerator.assetPath.empty()) {
                        sink.Fail("racePursuitData", "a wave names no police car");
                    }
                }
                break;
            }
            case game::GameMode::Online: break;
        }
        if (race.fuelCost < 0) sink.Fail("fuelCost", "must not be negative");
    });
}

void RaceGroupData::Describe(engine::TypeBuilder<RaceGroupData>& type) {
    type.Name("RaceGroupData")
        .Constructor<>()
        .Field("worldPosition", &RaceGroupData::worldPosition)
        .Field("raceDataPaths", &RaceGroupData::raceDataPaths);
    type.Rule([](const RaceGroupData& group, engine::RuleSink& sink) {
        if (group.raceDataPaths.empty()) sink.Fail("raceDataPaths", "a race group needs at least one race");
    });
}

}  // namespace game
