#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/data/rewards/race_reward_generator.h"
#include "game/types/game_mode.h"
#include "game/types/location_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MapEntity;
class PursuitContext;
class RaceFinishStorage;

// Anything that tells in which location its race is held.
class ILocationTypeProvider {
public:
    virtual ~ILocationTypeProvider() = default;
    virtual LocationType GetLocationType() const = 0;
};

// A race that puts what its map marker shows onto the marker.
class IMarkerConfigurator {
public:
    virtual ~IMarkerConfigurator() = default;
    virtual void ConfigureMarker(MapEntity& marker) const = 0;
};

// A plain race against bots drawn from a shell generator, their summed difficulty within a range.
class RaceDefaultData final : public ILocationTypeProvider {
public:
    LocationType GetLocationType() const override { return locationType; }
    static constexpr const char* BoxName = "Default Race";

    static void Describe(engine::TypeBuilder<RaceDefaultData>& type);

    LocationType locationType = LocationType::Suburb;
    // The bot shell generator that makes the rivals.
    std::string shellGeneratorPath;
    // The least and most difficulty that the bots share between them.
    engine::Vec2 cumulativeDifficultyRange{0, 0};
    bool shouldUseCustomBotsCount = false;
    int customBotsCount = 0;
};

// One rival, tougher than a bot of a plain race, over a race whose length the duel sets itself.
class RaceDuelData final : public ILocationTypeProvider {
public:
    LocationType GetLocationType() const override { return locationType; }
    static constexpr const char* BoxName = "Duel";

    float FirstPlaceDistanceWinRatio() const { return firstPlaceDistanceWinRatio; }

    static void Describe(engine::TypeBuilder<RaceDuelData>& type);

    LocationType locationType = LocationType::Suburb;
    std::string shellGeneratorPath;
    int botDifficulty = 0;
    float enemyHealthMultiplier = 2.0f;
    float boostSpeedEnergy = 0;
    engine::Vec2 sessionTime{0, 0};
    engine::Vec2 straightToFinishDistance{0, 0};
    float firstPlaceDistanceWinRatio = 0;
};

// How hard the player and the boss hit each other at one difference of their levels.
struct RaceBossDamageMultiplierWithLevel {
    // The boss's level minus the player's car level.
    int level = 0;
    float onPlayerMultiplier = 1;
    float onBossMultiplier = 1;

    // The entry's label in the editor.
    std::string GetLevelString() const { return std::to_string(level); }

    static void Describe(engine::TypeBuilder<RaceBossDamageMultiplierWithLevel>& type);
};

// A duel against one fixed boss car, whose damage both ways follows how far the player's level lies from its own.
class RaceBossData final : public ILocationTypeProvider {
public:
    LocationType GetLocationType() const override { return locationType; }
    static constexpr const char* BoxName = "Boss";

    // The multipliers for a player car of a level against a boss car of a level, the difference held within the
    // table.
    const RaceBossDamageMultiplierWithLevel& GetDamageResistance(int bossLevel, int playerCarLevel) const;
    float GetPlayerDamageResistance(int bossLevel, int playerCarLevel) const {
        return GetDamageResistance(bossLevel, playerCarLevel).onPlayerMultiplier;
    }

    static void Describe(engine::TypeBuilder<RaceBossData>& type);

    LocationType locationType = LocationType::Suburb;
    // The boss's shell asset.
    std::string shellPath;
    float boostSpeedEnergy = 0;
    engine::Vec2 sessionTime{0, 0};
    engine::Vec2 straightToFinishDistance{0, 0};
    int lowLevelDifference = 0;
    int highLevelDifference = 0;
    // One entry for each difference from -lowLevelDifference to +highLevelDifference, in rising order.
    std::vector<RaceBossDamageMultiplierWithLevel> damageMultipliers;
    // The boss's number, shown as the race's level.
    int groupNumber = 0;
};

// Where the police cars of a wave come from: a fixed shell or a shell generator.
struct PursuitDataShellGenerator {
    enum class Mode : int { None = 0, Shell = 1, Generator = 2 };

    static void Describe(engine::TypeBuilder<PursuitDataShellGenerator>& type);

    Mode mode = Mode::None;
    std::string assetPath;
};

// A race against waves of police cars; the player wins by outlasting every wave.
class RacePursuitData final : public ILocationTypeProvider {
public:
    static constexpr const char* BoxName = "Pursuit";

    LocationType GetLocationType() const override { return locationType; }

    struct WaveDef {
        float duration = 0;
        // Seconds between two police cars of the wave.
        float carsInterval = 0;
        int carsCount = 0;
        float onPlayerDamageMultiplier = 1.0f;
        float onCopDamageMultiplier = 1.0f;
        PursuitDataShellGenerator shellGenerator;

        static void Describe(engine::TypeBuilder<WaveDef>& type);
    };

    // Waves and places count from 1; one outside the tables is an error.
    int WavesCount() const { return static_cast<int>(waveDefs.size()); }
    float DelayBetweenWaves() const { return delayBetweenWaves; }
    float GetWaveDuration(int waveNumber) const { return Wave(waveNumber).duration; }
    int GetWaveCarsCount(int waveNumber) const { return Wave(waveNumber).carsCount; }
    float GetCarsTimeInterval(int waveNumber) const { return Wave(waveNumber).carsInterval; }
    float GetPlayerDamageResistance(int waveNumber) const { return Wave(waveNumber).onPlayerDamageMultiplier; }
    float GetEnergyBoostByPlace(int place) const;
    const WaveDef& Wave(int waveNumber) const;
    // The running wave's number: that of the pursuit's wave entity, 0 before the first wave.
    static int GetWaveNumber(PursuitContext& pursuit);

    static void Describe(engine::TypeBuilder<RacePursuitData>& type);

    LocationType locationType = LocationType::Suburb;
    std::vector<WaveDef> waveDefs;
    float delayBetweenWaves = 0;
    // The energy given by place at the start of a wave; entry p - 1 for place p.
    std::vector<float> energyBoostByPlace;
};

// The online race: rivals presented as players joining one after another.
class RaceOnlineData {
public:
    static void Describe(engine::TypeBuilder<RaceOnlineData>& type);

    // Seconds that each rival takes to join.
    float loadingTimePerCar = 0;
};

// One race the player can start: its mode, what it costs and gives, and the record of its mode.
class RaceData final : public ILocationTypeProvider, public IMarkerConfigurator {
public:
    // How far below a marker the map scrolls, for a boss race and for the others.
    static constexpr float OtherOffsetY = 150.0f;
    static constexpr float BossOffsetY = 202.0f;

    game::GameMode GameMode() const { return gameMode; }
    // An online race costs no fuel.
    int FuelCost() const { return gameMode == game::GameMode::Online ? 0 : fuelCost; }
    int RecommendedMinLevel() const { return recommendedMinLevel; }
    const RaceRewardGenerator& RewardGenerator() const { return rewardGenerator; }
    bool IsChampionRace() const { return isChampionRace; }
    // The race's 1-based place in its group; set by the group that hands the race out.
    int OrderInGroup() const { return orderInGroup_; }
    void SetOrderInGroup(int value) const { orderInGroup_ = value; }

    // The map position to scroll to for this race's marker.
    engine::Vec2 ScrollPosition() const;
    // The race's name: "online", or the chapter, the place in the group and the mode ("3_2_duel"), with "champion_"
    // before it in a champion chapter.
    std::string RaceName(int chapter, bool isChampionChapter) const;
    // Throws std::logic_error for an online race or one without a mode.
    LocationType GetLocationType() const override;
    // A boss race's marker carries the boss; other markers carry nothing of the race.
    void ConfigureMarker(MapEntity& marker) const override;

    static void Describe(engine::TypeBuilder<RaceData>& type);

    game::GameMode gameMode = game::GameMode::None;
    int fuelCost = 0;
    int recommendedMinLevel = 0;
    RaceRewardGenerator rewardGenerator;
    RaceDefaultData raceDefaultData;
    RaceDuelData raceDuelData;
    RacePursuitData racePursuitData;
    RaceBossData raceBossData;
    RaceOnlineData raceOnlineData;
    // The race's place on the map; its group sets it when it loads the race.
    mutable engine::Vec2 worldPosition{0, 0};
    bool isChampionRace = false;

private:
    mutable int orderInGroup_ = 0;
};

// The races of one map marker, played in order: the marker offers the first one not yet finished.
class RaceGroupData {
public:
    // Loads the group's races in play order and places each at the group's marker.
    std::vector<const game::RaceData*> LoadRaceDatas() const;
    // The first race not yet finished, its place in the group set; the last race once all are finished. Null for a
    // group without races.
    const game::RaceData* RaceData(const RaceFinishStorage& finished) const;
    // How many races of the group are behind the player: the current race's place, less one while it is unfinished.
    int NumberRacesCompletedNow(const RaceFinishStorage& finished) const;
    int GroupRaceCount() const { return static_cast<int>(raceDataPaths.size()); }

    static void Describe(engine::TypeBuilder<RaceGroupData>& type);

    engine::Vec2 worldPosition{0, 0};
    std::vector<std::string> raceDataPaths;
};

void Describe(engine::TypeBuilder<PursuitDataShellGenerator::Mode>& type);

}  // namespace game
