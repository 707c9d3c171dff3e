#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/data/rewards/race_reward_generator.h"
#include "game/types/game_mode.h"
#include "game/types/location_type.h"
#include "game/types/shell.h"

namespace engine {
class Random;
class Resources;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class BossShellData;
class BotPreset;
class BotShell;
class BotShellGeneratorData;
class GameEntity;
class MapEntity;
class PursuitContext;
class IFinishedRaces;
struct ActiveRaceSetup;
template <class T>
class CyclicObjectProvider;

using BotShellSupply = std::shared_ptr<CyclicObjectProvider<BotShell>>;
using BotPresetSupply = std::shared_ptr<CyclicObjectProvider<BotPreset>>;

// Regular, online and tutorial races take their length and closing boost from the locations asset.
void AddLocationsRaceLength(GameEntity& activeRace);

// Anything that puts what its race needs onto the active race entity.
class IActiveRaceConfigurator {
public:
    virtual ~IActiveRaceConfigurator() = default;
    virtual void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const = 0;
};

// A race record that makes its own bots: their shells and their behaviour presets, each in a supply of the size
// asked for (a record with one bot ignores the size).
class IRaceBotsGenerator {
public:
    virtual ~IRaceBotsGenerator() = default;
    virtual BotShellSupply GenerateShells(int providerSize, const ActiveRaceSetup& setup) const = 0;
    virtual BotPresetSupply GeneratePresets(int providerSize, const ActiveRaceSetup& setup) const = 0;
};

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
class RaceDefaultData final : public ILocationTypeProvider, public IActiveRaceConfigurator, public IRaceBotsGenerator {
public:
    LocationType GetLocationType() const override { return locationType; }
    static constexpr const char* BoxName = "Default Race";

    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;
    // Bots of different models; the player's own model among them one race in four.
    BotShellSupply GenerateShells(int providerSize, const ActiveRaceSetup& setup) const override;
    // The bots share a difficulty drawn from cumulativeDifficultyRange.
    BotPresetSupply GeneratePresets(int providerSize, const ActiveRaceSetup& setup) const override;
    const BotShellGeneratorData& ShellGeneratorData() const;
    // Decides whether the player's model may race among the bots; seeded from the game's dice on first use.
    static engine::Random& PlayerCarGenerationRandom();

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
class RaceDuelData final : public ILocationTypeProvider, public IActiveRaceConfigurator, public IRaceBotsGenerator {
public:
    LocationType GetLocationType() const override { return locationType; }
    static constexpr const char* BoxName = "Duel";

    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;
    // One rival, its health raised by enemyHealthMultiplier.
    BotShellSupply GenerateShells(int providerSize, const ActiveRaceSetup& setup) const override;
    BotPresetSupply GeneratePresets(int providerSize, const ActiveRaceSetup& setup) const override;
    const BotShellGeneratorData& ShellGeneratorData() const;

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
class RaceBossData final : public ILocationTypeProvider, public IActiveRaceConfigurator, public IRaceBotsGenerator {
public:
    LocationType GetLocationType() const override { return locationType; }
    static constexpr const char* BoxName = "Boss";

    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;
    // The boss, its armour set by how far the player's car level lies from its own.
    BotShellSupply GenerateShells(int providerSize, const ActiveRaceSetup& setup) const override;
    BotPresetSupply GeneratePresets(int providerSize, const ActiveRaceSetup& setup) const override;
    // Throws std::logic_error when shellPath names no boss shell.
    const BossShellData& ShellData() const;
    // The multipliers for a player car of a level against the boss, the difference held within the table.
    const RaceBossDamageMultiplierWithLevel& GetDamageResistance(int playerCarLevel) const;
    float GetPlayerDamageResistance(int playerCarLevel) const {
        return GetDamageResistance(playerCarLevel).onPlayerMultiplier;
    }
    // The level of the shell in the player's active slot.
    static int GetPlayerCarLevel(const std::optional<Shell>& playerShell);

    static void Describe(engine::TypeBuilder<RaceBossData>& type);

    LocationType locationType = LocationType::Suburb;
    // The boss's shell asset.
    std::string shellPath;
    // How the boss plays its cards.
    const BotPreset* preset = nullptr;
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

    // One police car from the fixed shell or the generator, the asset loaded anew each time; none for mode None or
    // a path that does not load.
    std::optional<BotShell> Yield(engine::Random& random) const;

    static void Describe(engine::TypeBuilder<PursuitDataShellGenerator>& type);

    Mode mode = Mode::None;
    std::string assetPath;
};

// A race against waves of police cars; the player wins by outlasting every wave.
class RacePursuitData final : public ILocationTypeProvider, public IActiveRaceConfigurator, public IRaceBotsGenerator {
public:
    static constexpr const char* BoxName = "Pursuit";

    LocationType GetLocationType() const override { return locationType; }
    // A pursuit starts with the player alone; its waves bring the police.
    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;
    // The police of the running wave, their armour the wave's unless that is 1.
    BotShellSupply GenerateShells(int providerSize, const ActiveRaceSetup& setup) const override;
    BotPresetSupply GeneratePresets(int providerSize, const ActiveRaceSetup& setup) const override;

    struct WaveDef {
        float duration = 0;
        // Seconds between two police cars of the wave.
        float carsInterval = 0;
        int carsCount = 0;
        float onPlayerDamageMultiplier = 1.0f;
        float onCopDamageMultiplier = 1.0f;
        PursuitDataShellGenerator shellGenerator;
        const BotPreset* botPreset = nullptr;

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
class RaceOnlineData final : public IActiveRaceConfigurator {
public:
    // Online rivals by the player's league, or a mini event's own cars; the location drawn among those the map has
    // opened.
    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;

    static void Describe(engine::TypeBuilder<RaceOnlineData>& type);

    // Seconds that each rival takes to join.
    float loadingTimePerCar = 0;
};

// One race the player can start: its mode, what it costs and gives, and the record of its mode.
class RaceData final : public ILocationTypeProvider, public IMarkerConfigurator, public IActiveRaceConfigurator {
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
    // The record of the race's mode, the one that sets the race up. Throws std::logic_error for a race without a mode.
    const IActiveRaceConfigurator& GetSpecificModeData() const;
    // Throws std::logic_error for an online race or one without a mode.
    LocationType GetLocationType() const override;
    // A boss race's marker carries the boss; other markers carry nothing of the race.
    void ConfigureMarker(MapEntity& marker) const override;
    // The mode's record sets up the race, then its reward and name are added. Throws std::logic_error for a race
    // without a mode.
    void ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const override;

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
    // Loads the group's races in play order and places each at the group's marker: one slot per path, null where the
    // race does not load (reported once, by the group's file and field).
    std::vector<const game::RaceData*> LoadRaceDatas() const;
    // The first race not yet finished, its place in the group set; the last race once all are finished. Null for a
    // group without races.
    const game::RaceData* RaceData(const IFinishedRaces& finished) const;
    // How many races of the group are behind the player: the current race's place, less one while it is unfinished.
    int NumberRacesCompletedNow(const IFinishedRaces& finished) const;
    int GroupRaceCount() const { return static_cast<int>(raceDataPaths.size()); }

    static void Describe(engine::TypeBuilder<RaceGroupData>& type);

    engine::Vec2 worldPosition{0, 0};
    std::vector<std::string> raceDataPaths;

private:
    void ReportUnloadedRace(const engine::Resources& resources, std::size_t index, const std::string& reason) const;

    mutable bool unloadedRacesReported_ = false;
};

void Describe(engine::TypeBuilder<PursuitDataShellGenerator::Mode>& type);

}  // namespace game
