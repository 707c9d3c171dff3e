/*
 * Turns a race's content record into components of the active race entity, and checks that content
 * through rules. RaceData::ConfigureActiveRace lets the record of the race's mode add its own
 * components, then adds the reward and the name. Bots come as two supplies, one of shells and one
 * of presets; a pursuit's supplies depend on the current wave and are not added during setup.
 * RaceGroupData loads the races of a map group, picks the current one and gives it its order in
 * the group, which belongs in the race's name, so the pick comes before the setup.
 */
#include "game/data/races/race_data.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/random.h"
#include "engine/resources/holds_content_path.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/chance/game_random.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_providers.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/map/locations_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/active_race_setup.h"
#include "game/data/races/mini_events_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/types/location_type_extension.h"
#include "game/types/mini_event_type_extension.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

namespace {

// The word a race's name ends in, for the modes that are named by chapter.
const char* NameSuffix(GameMode mode) {
    // RaceName answers for an online race before it asks for a suffix, so the throw meets a race
    // without a mode.
    switch (mode) {
        case GameMode::Default: return "race";
        case GameMode::Duel: return "duel";
        case GameMode::Boss: return "boss";
        case GameMode::Pursuit: return "pursuit";
        default: throw std::logic_error("Can't name a " + std::string(ToString(mode)) + " race by its chapter");
    }
}

// Turns a null from Data::Load into an exception that quotes the path, so callers can work with a
// reference. `what` opens the message and should read as its subject.
template <class T>
const T& LoadRequired(const std::string& path, const char* what) {
    const T* asset = Data::Load<T>(path);
    if (!asset) throw std::logic_error(std::string(what) + " \"" + path + "\" does not load");
    return *asset;
}

// Copies the presets by value, so the pointers need to hold just for this call. One null among
// them fails the whole supply instead of leaving the race a bot short.
BotPresetSupply PresetSupply(const std::vector<const BotPreset*>& presets) {
    std::vector<BotPreset> copies;
    for (const BotPreset* preset : presets) {
        if (!preset) throw std::logic_error("A bot preset of the race does not load");
        copies.push_back(*preset);
    }
    return std::make_shared<CyclicObjectProvider<BotPreset>>(copies);
}

const BotData& Bots() {
    const BotData* bots = Data::Bot();
    if (!bots) throw std::logic_error("The content has no bot data");
    return *bots;
}

// The pointer to member lets callers share the null check and still choose their count: a default
// race passes &CarsData::carsCount, an online race &CarsData::carsOnlineCount.
int CarsCountOf(int CarsData::*count) {
    const CarsData* cars = Data::Cars();
    if (!cars) throw std::logic_error("The content has no cars data");
    return cars->*count;
}

// Shells are made before presets. A default race hands setup.random to the shell factories and
// then draws the preset difficulty from it, so swapping the two lines could change which bots a
// given seed produces.
void AddBots(GameEntity& activeRace, const IRaceBotsGenerator& bots, int providerSize, const ActiveRaceSetup& setup) {
    activeRace.AddBotShellProvider(bots.GenerateShells(providerSize, setup));
    activeRace.AddBotPresetProvider(bots.GeneratePresets(providerSize, setup));
}

// Equal ends pass, so {30, 30} is a valid way to write a fixed value.
void RequireRange(engine::Vec2 range, std::string_view field, engine::RuleSink& sink) {
    if (range.x > range.y) sink.Fail(field, "the minimum lies above the maximum");
}

}  // namespace

// Default and online races take their length and boost energy from here, from values common to all
// locations. Duel and boss records carry their own, and a pursuit adds neither.
void AddLocationsRaceLength(GameEntity& activeRace) {
    const LocationsData* locations = Data::Locations();
    if (!locations) throw std::logic_error("The content has no locations data");
    activeRace.AddRaceLength(locations->sessionTime, locations->straightToFinishDistance);
    activeRace.AddRaceBoostSpeedEnergy(locations->boostSpeedEnergy);
}

// One generator serves the whole process. It is seeded from GameRandom on the first call and then
// runs on by itself, so later rolls take no draws from GameRandom.
engine::Random& RaceDefaultData::PlayerCarGenerationRandom() {
    static engine::Random random(GameRandom::Get().NextBits());
    return random;
}

const BotShellGeneratorData& RaceDefaultData::ShellGeneratorData() const {
    return LoadRequired<BotShellGeneratorData>(shellGeneratorPath, "The race's shell generator");
}

BotShellSupply RaceDefaultData::GenerateShells(int providerSize, const ActiveRaceSetup& setup) const {
    // Range leaves out its upper end, as the location draw of the online race relies on too. The
    // roll is therefore 1, 2, 3 or 4, and a bot may drive the player's type of car in one race out
    // of four on average.
    const bool playerCarAllowed = PlayerCarGenerationRandom().Range(1, 5) == 1;
    std::vector<CarType> rejected;
    if (!playerCarAllowed) {
        // Before the player has a car there is no type to keep away from, and the list starts
        // empty.
        if (setup.playerShell) rejected.push_back(setup.playerShell->carType);
    }
    const BotShellGeneratorData& generator = ShellGeneratorData();
    std::vector<BotShell> shells;
    // Each pass builds a new factory whose filter reads `rejected` by reference, so it sees the
    // cars already made. If the player's car A is rejected and the first bot gets B, the second
    // bot is filtered against both A and B. The push after Create is what keeps the bots' car
    // types apart.
    for (int i = 0; i < providerSize; ++i) {
        BotShellGeneratorFactory factory(
            generator, [&rejected](CarType car) { return std::ranges::find(rejected, car) == rejected.end(); }, {},
            setup.random);
        shells.push_back(factory.Create());
        rejected.push_back(shells.back().carType);
    }
    return std::make_shared<CyclicObjectProvider<BotShell>>(shells);
}

// One difficulty is drawn for the whole field and handed to the helper along with the bot count.
// The cast drops the fraction, so a draw of 11.9 from {10, 12} becomes 11.
BotPresetSupply RaceDefaultData::GeneratePresets(int providerSize, const ActiveRaceSetup& setup) const {
    const auto difficulty =
        static_cast<int>(setup.random.RangeInclusive(cumulativeDifficultyRange.x, cumulativeDifficultyRange.y));
    return PresetSupply(Bots().GeneratePresetsHelper(providerSize, difficulty));
}

void RaceDefaultData::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const {
    // customBotsCount leaves the player out, while carsCount includes the player. A custom count
    // of 3 gives 4 cars and 3 bots; a count of 6 from the cars data gives 6 cars and 5 bots.
    const int carsCount = shouldUseCustomBotsCount ? customBotsCount + 1 : CarsCountOf(&CarsData::carsCount);
    activeRace.AddGameMode(GameMode::Default);
    activeRace.AddCarsCount(carsCount);
    AddBots(activeRace, *this, carsCount - 1, setup);
    AddLocationsRaceLength(activeRace);
    activeRace.AddLocation(locationType);
}

const BotShellGeneratorData& RaceDuelData::ShellGeneratorData() const {
    return LoadRequired<BotShellGeneratorData>(shellGeneratorPath, "The duel's shell generator");
}

// The requested count is ignored, since a duel has a single rival. No filter is passed, so nothing
// here keeps the rival from driving the player's type of car.
BotShellSupply RaceDuelData::GenerateShells(int, const ActiveRaceSetup& setup) const {
    BotShell rival = BotShellGeneratorFactory(ShellGeneratorData(), {}, {}, setup.random).Create();
    // The multiplier changes this one shell and not the generator's content: a rival made with 200
    // health and a multiplier of 1.5 starts with 300.
    rival.health *= enemyHealthMultiplier;
    return std::make_shared<CyclicObjectProvider<BotShell>>(std::move(rival));
}

BotPresetSupply RaceDuelData::GeneratePresets(int, const ActiveRaceSetup&) const {
    return PresetSupply(Bots().GeneratePresetsHelper(1, botDifficulty));
}

void RaceDuelData::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const {
    activeRace.AddGameMode(GameMode::Duel);
    activeRace.AddCarsCount(2);
    AddBots(activeRace, *this, 1, setup);
    // The entity receives the address of this record, not a copy, so the record has to stay loaded
    // for as long as the entity uses it. The same goes for the boss and pursuit records.
    activeRace.AddDuelData(this);
    activeRace.AddRaceLength(sessionTime, straightToFinishDistance);
    activeRace.AddRaceBoostSpeedEnergy(boostSpeedEnergy);
    activeRace.AddLocation(locationType);
}

const BossShellData& RaceBossData::ShellData() const {
    return LoadRequired<BossShellData>(shellPath, "The boss shell");
}

// The table is indexed by the boss's level minus the player's, shifted so that the lowest
// difference lands on 0. With lowLevelDifference 2 and highLevelDifference 3 it holds six entries,
// for -2 to 3. A boss of level 10 against a car of level 8 gives 2 and entry 4; against a car of
// level 15 it gives -5, clamped to -2, and entry 0. The boss rule in RaceData::Describe demands
// this layout, and at() throws if the table is too short.
const RaceBossDamageMultiplierWithLevel& RaceBossData::GetDamageResistance(int playerCarLevel) const {
    const int difference = std::clamp(ShellData().level - playerCarLevel, -lowLevelDifference, highLevelDifference);
    return damageMultipliers.at(static_cast<std::size_t>(difference + lowLevelDifference));
}

// A player without a car counts as level 0. Against a boss of level 10 the difference is then 10,
// which GetDamageResistance clamps to highLevelDifference.
int RaceBossData::GetPlayerCarLevel(const std::optional<Shell>& playerShell) {
    return playerShell ? playerShell->level : 0;
}

BotShellSupply RaceBossData::GenerateShells(int, const ActiveRaceSetup& setup) const {
    const int playerCarLevel = GetPlayerCarLevel(setup.playerShell);
    BotShell boss = BossShellFactory(ShellData(), playerCarLevel).Create();
    // Set after Create, so the value from the table replaces whatever resistance the factory gave
    // the boss.
    boss.damageResistance = GetDamageResistance(playerCarLevel).onBossMultiplier;
    return std::make_shared<CyclicObjectProvider<BotShell>>(std::move(boss));
}

// A null preset ends in the exception of PresetSupply while the race is being set up.
BotPresetSupply RaceBossData::GeneratePresets(int, const ActiveRaceSetup&) const { return PresetSupply({preset}); }

void RaceBossData::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const {
    activeRace.AddGameMode(GameMode::Boss);
    activeRace.AddCarsCount(2);
    AddBots(activeRace, *this, 1, setup);
    activeRace.AddBossData(this);
    // The level put on the entity is this record's groupNumber, not the level of the boss's shell.
    activeRace.AddLevel(groupNumber);
    activeRace.AddRaceLength(sessionTime, straightToFinishDistance);
    activeRace.AddRaceBoostSpeedEnergy(boostSpeedEnergy);
    activeRace.AddLocation(locationType);
}

// The mode decides which type of asset assetPath is loaded as. A generator asset makes a car with
// the help of `random`, while a shell asset is turned into a car without it. An asset that does
// not load and the mode None both give an empty result, which RacePursuitData::GenerateShells
// turns into an exception.
std::optional<BotShell> PursuitDataShellGenerator::Yield(engine::Random& random) const {
    switch (mode) {
        case Mode::Generator:
            if (const auto* generator = Data::Load<BotShellGeneratorData>(assetPath)) {
                return BotShellGeneratorFactory(*generator, {}, {}, random).Create();
            }
            return std::nullopt;
        case Mode::Shell:
            if (const auto* shell = Data::Load<BotShellData>(assetPath)) return BotShellDefaultFactory(*shell).Create();
            return std::nullopt;
        default: return std::nullopt;
    }
}

// Makes the police for the wave that the pursuit context holds at the time of the call, so the
// wave entity must already carry its number. Without one GetWaveNumber gives 0, and Wave throws
// for it.
BotShellSupply RacePursuitData::GenerateShells(int providerSize, const ActiveRaceSetup& setup) const {
    const WaveDef& wave = Wave(GetWaveNumber(*setup.services.contexts.pursuit));
    std::vector<BotShell> shells;
    for (int i = 0; i < providerSize; ++i) {
        std::optional<BotShell> shell = wave.shellGenerator.Yield(setup.random);
        if (!shell) {
            throw std::logic_error("The pursuit wave's police car \"" + wave.shellGenerator.assetPath +
                                   "\" does not load");
        }
        // A multiplier of 1 means no change and leaves the shell's own resistance alone. Another
        // value replaces that resistance and does not scale it: a shell with 0.8 in a wave with
        // 0.5 ends up with 0.5.
        if (!modules::general::NumericExtension::Approximately(wave.onCopDamageMultiplier, 1.0f)) {
            shell->damageResistance = wave.onCopDamageMultiplier;
        }
        shells.push_back(std::move(*shell));
    }
    return std::make_shared<CyclicObjectProvider<BotShell>>(shells);
}

// All police of a wave share one preset, so the supply holds a single entry whatever count is
// asked for.
BotPresetSupply RacePursuitData::GeneratePresets(int, const ActiveRaceSetup& setup) const {
    return PresetSupply({Wave(GetWaveNumber(*setup.services.contexts.pursuit)).botPreset});
}

void RacePursuitData::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup&) const {
    activeRace.AddGameMode(GameMode::Pursuit);
    // The count covers the player alone. The police depend on the wave number, which is read when
    // their shells and presets are generated, so no bot supplies are added here.
    activeRace.AddCarsCount(1);
    activeRace.AddPursuitData(this);
    activeRace.AddLocation(locationType);
}

void RaceOnlineData::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const {
    const int carsCount = CarsCountOf(&CarsData::carsOnlineCount);
    activeRace.AddGameMode(GameMode::Online);
    activeRace.AddCarsCount(carsCount);
    activeRace.AddLoadingTimePerCar(loadingTimePerCar);

    const game::MiniEventsData* miniEvents = Data::MiniEventsData();
    // The event type must be on the entity before this method runs, and its presence is tested
    // before its value is read. If one of the four conditions fails, the race takes the ordinary
    // online bots, as it does for an event whose cars are not generated.
    if (activeRace.hasMiniEventType() && miniEvents && setup.miniEventShells &&
        miniEvents->IsGeneratedBotShell(activeRace.miniEventType().value)) {
        const MiniEventType event = activeRace.miniEventType().value;
        // The count includes the player here, unlike in the other branch. With 6 cars, 6 shells
        // are asked for: one for the player and five for the bots. An event with mirrored cars
        // asks for a single shell, and the player and the bots draw on that same supply.
        BotShellSupply shells = setup.miniEventShells(event)->GenerateShells(
            MiniEventTypeExtension::AreCarsMirrored(event) ? 1 : carsCount);
        // The entity and `shells` share one supply, so the Yield for the player below also moves
        // on what the bots will read. It has to happen here, before a bot takes a shell.
        activeRace.AddBotShellProvider(shells);
        // The player races a car of the event too; the bots take the shells after it.
        activeRace.AddPlayerShell(std::make_shared<BotShell>(shells->Yield()));
    } else {
        // Checked in this branch because an event with generated cars can do without the online
        // shells. Presets are needed in both cases, so their check stands after the branches.
        if (!setup.onlineShells) throw std::logic_error("An online race needs the online bots' shells");
        activeRace.AddBotShellProvider(setup.onlineShells->GenerateShells(carsCount - 1));
    }
    if (!setup.onlinePresets) throw std::logic_error("An online race needs the online bots' presets");
    activeRace.AddBotPresetProvider(setup.onlinePresets->GeneratePresets(carsCount - 1));
    AddLocationsRaceLength(activeRace);

    std::vector<LocationType> unlocked;
    // The locations open by the chapter the player has reached, not by setup.chapter, which names
    // the race. Without map data none counts as unlocked.
    const MapData* map = Data::Map();
    for (LocationType location : LocationTypeExtension::InGameLocations) {
        if (map && map->IsLocationUnlockedAtChapter(location, setup.actualChapter)) unlocked.push_back(location);
    }
    // With three unlocked locations the index is 0, 1 or 2. With none the race goes to the Suburb,
    // and no draw is taken from setup.random.
    activeRace.AddLocation(
        unlocked.empty()
            ? LocationType::Suburb
            : unlocked[static_cast<std::size_t>(setup.random.Range(0, static_cast<int>(unlocked.size())))]);
    // A missing rank entity, or one without a value, starts the race at rank 0.
    const MetaEntity* rank = setup.services.contexts.meta->rankEntity();
    activeRace.AddStartRank(rank && rank->hasLong() ? rank->longValue().value : 0);
}

// Waves are numbered from 1 while the vector starts at 0, so wave 1 is waveDefs[0]. With three
// waves 1 to 3 pass, and 0 and 4 throw.
const RacePursuitData::WaveDef& RacePursuitData::Wave(int waveNumber) const {
    if (waveNumber < 1 || waveNumber > WavesCount()) {
        throw std::out_of_range("RacePursuitData: no wave " + std::to_string(waveNumber));
    }
    return waveDefs[static_cast<std::size_t>(waveNumber - 1)];
}

// The result 0 stands for no current wave. It lies below the first wave's number, so it cannot be
// mistaken for a real one.
int RacePursuitData::GetWaveNumber(PursuitContext& pursuit) {
    const PursuitEntity* wave = pursuit.waveEntity();
    return wave && wave->hasWaveNumber() ? wave->waveNumber().value : 0;
}

float RacePursuitData::GetEnergyBoostByPlace(int place) const {
    // The content check holds the list to every place a player can take; a race never ends for a list that falls
    // short all the same: a place past its end takes its last boost.
    if (energyBoostByPlace.empty()) return 1.0f;
    // Places count from 1. With boosts {1.5, 1.2, 1.0} place 2 gives 1.2, place 5 the last boost
    // 1.0 and place 0 the first, 1.5. The empty list has to be dealt with earlier, because
    // std::clamp needs a lower bound that is not above the upper one.
    const int last = static_cast<int>(energyBoostByPlace.size());
    return energyBoostByPlace[static_cast<std::size_t>(std::clamp(place, 1, last) - 1)];
}

// Starts from worldPosition, which LoadRaceDatas overwrites with the group's position, so races
// loaded through a group scroll to the group's place, shifted by mode.
engine::Vec2 RaceData::ScrollPosition() const {
    switch (gameMode) {
        case game::GameMode::None: return worldPosition;
        case game::GameMode::Boss: return {worldPosition.x, worldPosition.y + BossOffsetY};
        default: return {worldPosition.x, worldPosition.y + OtherOffsetY};
    }
}

// A duel with order 2 in chapter 3 is named "3_2_duel", and "champion_3_2_duel" in a champion
// chapter. The order is part of the name, so RaceGroupData::RaceData should have picked the race
// before this is called.
std::string RaceData::RaceName(int chapter, bool isChampionChapter) const {
    if (gameMode == game::GameMode::Online) return "online";
    return std::string(isChampionChapter ? "champion_" : "") + std::to_string(chapter) + "_" +
           std::to_string(orderInGroup_) + "_" + NameSuffix(gameMode);
}

// The result refers to a member of this race and is valid for as long as the race is.
const IActiveRaceConfigurator& RaceData::GetSpecificModeData() const {
    switch (gameMode) {
        case game::GameMode::Default: return raceDefaultData;
        case game::GameMode::Duel: return raceDuelData;
        case game::GameMode::Boss: return raceBossData;
        case game::GameMode::Pursuit: return racePursuitData;
        case game::GameMode::Online: return raceOnlineData;
        default: throw std::logic_error("Can't get specific mode out of " + std::string(ToString(gameMode)) + " race");
    }
}

// An online race throws here because its record names no location: the location is drawn when the
// race is set up and can be read from the active race alone.
LocationType RaceData::GetLocationType() const {
    switch (gameMode) {
        case game::GameMode::Default: return raceDefaultData.locationType;
        case game::GameMode::Duel: return raceDuelData.locationType;
        case game::GameMode::Boss: return raceBossData.locationType;
        case game::GameMode::Pursuit: return racePursuitData.locationType;
        default:
            throw std::logic_error("Can't get location type from " + std::string(ToString(gameMode)) + " game mode");
    }
}

void RaceData::ConfigureMarker(MapEntity& marker) const {
    // The marker gets a pointer into this race, so the race must stay loaded while the marker uses
    // it.
    if (gameMode == game::GameMode::Boss) marker.AddBossData(&raceBossData);
}

void RaceData::ConfigureActiveRace(GameEntity& activeRace, const ActiveRaceSetup& setup) const {
    // Built first, so a race without a mode throws before the entity has received any component.
    const std::string name = RaceName(setup.chapter, setup.isChampionChapter);
    GetSpecificModeData().ConfigureActiveRace(activeRace, setup);
    activeRace.AddRaceReward(setup.rewards.CreateRaceReward(rewardGenerator));
    activeRace.AddName(name);
}

// A race that does not load keeps its slot empty rather than closing the gap: a race's place in the group names it in
// the analytics and counts the marker's progress, and broken content must not renumber the races after it.
std::vector<const RaceData*> RaceGroupData::LoadRaceDatas() const {
    // Starts with a null for each path, which keeps an index equal to the place in raceDataPaths.
    // Without current resources the list stays all null, and the method returns before the
    // reported flag is set, so a later call can still report broken races.
    std::vector<const game::RaceData*> races(raceDataPaths.size(), nullptr);
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return races;
    for (std::size_t index = 0; index < races.size(); ++index) {
        std::string reason;
        const void* race =
            resources->Find(Data::WithoutExtension(raceDataPaths[index]), engine::TypeOf<game::RaceData>(), reason);
        if (!race) {
            if (!unloadedRacesReported_) ReportUnloadedRace(*resources, index, reason);
            continue;
        }
        races[index] = static_cast<const game::RaceData*>(race);
        // The group's position replaces the one from the race's own content, on every load.
        races[index]->worldPosition = worldPosition;
    }
    // Set after the loop so that the first pass reports each broken race. RaceData and
    // NumberRacesCompletedNow load the list again on each call, and the flag keeps them from
    // repeating those reports.
    unloadedRacesReported_ = true;
    return races;
}

// The index in the message counts from 0 while the order in the group counts from 1:
// "raceDataPaths[2]" is the race with order 3.
void RaceGroupData::ReportUnloadedRace(const engine::Resources& resources, std::size_t index,
                                       const std::string& reason) const {
    // The group's address names its file and, for a file of many groups, its entry.
    resources.Report({resources.AddressOf(this).value_or(""), "raceDataPaths[" + std::to_string(index) + "]",
                      "the race does not load: " + reason});
}

// A race that does not load cannot be played, so it does not hold the group back.
const RaceData* RaceGroupData::RaceData(const IFinishedRaces& finished) const {
    // Gives the first unfinished race, or the last one that loads when all of those are finished,
    // and null when none loads. With {finished, broken, unfinished} it returns the third race.
    const std::vector<const game::RaceData*> races = LoadRaceDatas();
    const game::RaceData* lastRace = nullptr;
    for (std::size_t index = 0; index < races.size(); ++index) {
        if (!races[index]) continue;
        if (!finished.IsRaceFinished(*races[index])) {
            // The order is the place in the full list, empty slots included, so in {finished,
            // broken, unfinished} the picked race gets 3, not 2. It is set just on an unfinished
            // pick; the fallback to the last race leaves the order as it is.
            races[index]->SetOrderInGroup(static_cast<int>(index) + 1);
            return races[index];
        }
        lastRace = races[index];
    }
    return lastRace;
}

int RaceGroupData::NumberRacesCompletedNow(const IFinishedRaces& finished) const {
    const std::vector<const game::RaceData*> races = LoadRaceDatas();
    const game::RaceData* current = RaceData(finished);
    if (!current) return 0;
    // RaceData has loaded its own list, and the search compares addresses, so both loads must
    // yield the same object for a race. With {finished, broken, unfinished} the position and the
    // result are 2; once the third race is finished too, the extra 1 makes it 3.
    const auto position = static_cast<int>(std::find(races.begin(), races.end(), current) - races.begin());
    return position + (finished.IsRaceFinished(*current) ? 1 : 0);
}

// An Attribute belongs to the Field just before it, so HoldsContentPath marks shellGeneratorPath
// here. Keep such pairs together when adding fields.
void RaceDefaultData::Describe(engine::TypeBuilder<RaceDefaultData>& type) {
    type.Name("RaceDefaultData")
        .Constructor<>()
        .Field("locationType", &RaceDefaultData::locationType)
        .Field("shellGeneratorPath", &RaceDefaultData::shellGeneratorPath)
        .Attribute(engine::HoldsContentPath{})
        .Field("cumulativeDifficultyRange", &RaceDefaultData::cumulativeDifficultyRange)
        .Field("shouldUseCustomBotsCount", &RaceDefaultData::shouldUseCustomBotsCount)
        .Field("customBotsCount", &RaceDefaultData::customBotsCount);
}

void RaceDuelData::Describe(engine::TypeBuilder<RaceDuelData>& type) {
    type.Name("RaceDuelData")
        .Constructor<>()
        .Field("locationType", &RaceDuelData::locationType)
        .Field("shellGeneratorPath", &RaceDuelData::shellGeneratorPath)
        .Attribute(engine::HoldsContentPath{})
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
        .Attribute(engine::HoldsContentPath{})
        .Field("preset", &RaceBossData::preset)
        .Field("boostSpeedEnergy", &RaceBossData::boostSpeedEnergy)
        .Field("sessionTime", &RaceBossData::sessionTime)
        .Field("straightToFinishDistance", &RaceBossData::straightToFinishDistance)
        .Field("lowLevelDifference", &RaceBossData::lowLevelDifference)
        .Field("highLevelDifference", &RaceBossData::highLevelDifference)
        .Field("damageMultipliers", &RaceBossData::damageMultipliers)
        .Field("groupNumber", &RaceBossData::groupNumber);
}

// An enumeration cannot hold a static Describe as the classes here do, so this one is a free
// function.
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
        .Field("assetPath", &PursuitDataShellGenerator::assetPath)
        .Attribute(engine::HoldsContentPath{});
}

void RacePursuitData::WaveDef::Describe(engine::TypeBuilder<WaveDef>& type) {
    type.Name("RacePursuitData.WaveDef")
        .Constructor<>()
        .Field("duration", &WaveDef::duration)
        .Field("carsInterval", &WaveDef::carsInterval)
        .Field("carsCount", &WaveDef::carsCount)
        .Field("onPlayerDamageMultiplier", &WaveDef::onPlayerDamageMultiplier)
        .Field("onCopDamageMultiplier", &WaveDef::onCopDamageMultiplier)
        .Field("shellGenerator", &WaveDef::shellGenerator)
        .Field("botPreset", &WaveDef::botPreset);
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
        // Looks at the record of the race's own mode alone; the other records may keep their
        // defaults.
        switch (race.gameMode) {
            case game::GameMode::None: sink.Fail("gameMode", "a race needs a mode"); break;
            case game::GameMode::Default: {
                const RaceDefaultData& data = race.raceDefaultData;
                if (data.shellGeneratorPath.empty()) sink.Fail("raceDefaultData", "names no bot shell generator");
                RequireRange(data.cumulativeDifficultyRange, "raceDefaultData", sink);
                // The count is checked just when the switch for it is on, since otherwise it is
                // not read. One bot is the least, which makes a race of two cars.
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
                // The size is compared before the loop runs, so the loop never indexes past the
                // table. With lowLevelDifference 2 and highLevelDifference 3 the size must be 6
                // and the levels -2, -1, 0, 1, 2, 3, the order GetDamageResistance counts on. A
                // gap, a duplicate or a swapped pair fails.
                bool ordered = data.lowLevelDifference >= 0 && data.highLevelDifference >= 0 &&
                               static_cast<int>(data.damageMultipliers.size()) == size;
                for (int index = 0; ordered && index < size; ++index) {
                    ordered = data.damageMultipliers[static_cast<std::size_t>(index)].level ==
                              index - data.lowLevelDifference;
                }
                if (!ordered) {
                    sink.Fail("raceBossData",
                              "damageMultipliers must run from -lowLevelDifference to "
                              "+highLevelDifference, one entry per level");
                }
                break;
            }
            case game::GameMode::Pursuit: {
                const RacePursuitData& data = race.racePursuitData;
                if (data.waveDefs.empty()) sink.Fail("racePursuitData", "a pursuit needs at least one wave");
                // The largest wave decides how long the boost list must be. Waves of 3, 5 and 4
                // cars need 6 boosts, because the player can come in behind all five.
                int largestWave = 0;
                for (const RacePursuitData::WaveDef& wave : data.waveDefs) {
                    // Tests that a car is named, not that it loads; an asset that does not load
                    // shows when the wave's shells are generated.
                    if (wave.shellGenerator.mode == PursuitDataShellGenerator::Mode::None ||
                        wave.shellGenerator.assetPath.empty()) {
                        sink.Fail("racePursuitData", "a wave names no police car");
                    }
                    largestWave = std::max(largestWave, wave.carsCount);
                }
                // The player's place among the police of a wave picks its energy boost.
                if (static_cast<int>(data.energyBoostByPlace.size()) < largestWave + 1) {
                    sink.Fail("racePursuitData.energyBoostByPlace",
                              "needs a boost for each place a player can take: " + std::to_string(largestWave + 1) +
                                  ", the player and the largest wave");
                }
                break;
            }
            // An online race takes its bots from the setup and its length from the locations data,
            // so its record needs no check here.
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
        // A path that is listed but does not load passes this rule and is reported by
        // LoadRaceDatas.
        if (group.raceDataPaths.empty()) sink.Fail("raceDataPaths", "a race group needs at least one race");
    });
}

}  // namespace game
