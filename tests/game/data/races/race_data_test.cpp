#include "game/data/races/race_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/chance/probability_calculator.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/races/races_data_types.h"
#include "game/data/rewards/race_reward_generator.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/pursuit.h"
#include "game/types/shell.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

RaceBossData BossTable(int low, int high) {
    RaceBossData boss;
    boss.lowLevelDifference = low;
    boss.highLevelDifference = high;
    for (int level = -low; level <= high; ++level) {
        boss.damageMultipliers.push_back({level, 1.0f + 0.1f * static_cast<float>(level), 1.0f});
    }
    return boss;
}

struct FieldsSink : engine::RuleSink {
    std::vector<std::string> fields;
    void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
};

// The level difference is clamped into the boss table and used as an index, so the content check must hold the table
// to one entry per difference, in order.
TEST(RaceDataTest, TheContentCheckHoldsTheBossTableToItsLevels) {
    RegisterModelEnumerations(engine::Types());
    RegisterRacesDataTypes(engine::Types());
    RaceData race;
    race.gameMode = GameMode::Boss;
    race.raceBossData = BossTable(2, 3);
    race.raceBossData.shellPath = "Data/Bot/Shells/Boss/Boss_1";
    FieldsSink good;
    engine::TypeOf<RaceData>().CheckRules(&race, good);
    EXPECT_TRUE(good.fields.empty());

    RaceBossData shorter = race.raceBossData;
    shorter.damageMultipliers.pop_back();
    RaceBossData unordered = race.raceBossData;
    std::swap(unordered.damageMultipliers[0], unordered.damageMultipliers[1]);
    RaceBossData wider = race.raceBossData;
    wider.highLevelDifference = 4;
    for (const RaceBossData& broken : {shorter, unordered, wider}) {
        race.raceBossData = broken;
        FieldsSink sink;
        engine::TypeOf<RaceData>().CheckRules(&race, sink);
        EXPECT_EQ(sink.fields, std::vector<std::string>{"raceBossData"});
    }
}

// A pursuit's boosts by place must reach every place a player can take among the largest wave's police.
TEST(RaceDataTest, TheContentCheckHoldsThePursuitBoostsToEveryPlace) {
    RegisterModelEnumerations(engine::Types());
    RegisterRacesDataTypes(engine::Types());
    RaceData race;
    race.gameMode = GameMode::Pursuit;
    race.racePursuitData.waveDefs.resize(2);
    for (auto& wave : race.racePursuitData.waveDefs) {
        wave.shellGenerator.mode = PursuitDataShellGenerator::Mode::Shell;
        wave.shellGenerator.assetPath = "Data/Bot/Shells/Police";
    }
    race.racePursuitData.waveDefs[1].carsCount = 3;
    for (const auto& [boosts, fields] : {std::pair{std::vector<float>{1, 1.25f, 1.5f, 2}, std::vector<std::string>{}},
                                         std::pair{std::vector<float>{1, 1.25f, 1.5f},
                                                   std::vector<std::string>{"racePursuitData.energyBoostByPlace"}}}) {
        race.racePursuitData.energyBoostByPlace = boosts;
        FieldsSink sink;
        engine::TypeOf<RaceData>().CheckRules(&race, sink);
        EXPECT_EQ(sink.fields, fields) << boosts.size() << " boosts";
    }
}

// Each mode's record names the assets its bots are made from; the content check finds an address with nothing there.
TEST(RaceDataTest, TheContentCheckFindsTheAssetsThatTheBotsAreMadeFrom) {
    RegisterModelEnumerations(engine::Types());
    RegisterRacesDataTypes(engine::Types());
    testsupport::TemporaryFolder content;
    std::filesystem::create_directories(content.path() / "Data");
    std::ofstream(content.path() / "Data/Race.json") << R"({"$type": "RaceData", "gameMode": "Default",
        "raceDefaultData": {"shellGeneratorPath": "Data/Lost/Plain"},
        "raceDuelData": {"shellGeneratorPath": "Data/Lost/Rival"},
        "raceBossData": {"shellPath": "Data/Lost/Boss"},
        "racePursuitData": {"waveDefs": [{"shellGenerator": {"mode": "Shell", "assetPath": "Data/Lost/Police"}}]}})";
    engine::Resources resources(content.path());
    resources.SetChecksHeldPaths(true);
    testsupport::ExpectedError plain("raceDefaultData.shellGeneratorPath: no resource at \"Data/Lost/Plain\"");
    testsupport::ExpectedError rival("raceDuelData.shellGeneratorPath: no resource at \"Data/Lost/Rival\"");
    testsupport::ExpectedError boss("raceBossData.shellPath: no resource at \"Data/Lost/Boss\"");
    testsupport::ExpectedError police("no resource at \"Data/Lost/Police\"");
    EXPECT_NE(resources.Load<RaceData>("Data/Race"), nullptr) << "the race itself still loads";
}

TEST(RaceDataTest, NameScrollAndLocationFollowTheMode) {
    RaceData race;
    race.gameMode = GameMode::Duel;
    race.raceDuelData.locationType = LocationType::China;
    race.worldPosition = {100, 200};
    race.SetOrderInGroup(2);
    EXPECT_EQ(race.RaceName(3, false), "3_2_duel");
    EXPECT_EQ(race.RaceName(2, true), "champion_2_2_duel");
    EXPECT_EQ(race.ScrollPosition(), engine::Vec2(100, 350));
    EXPECT_EQ(race.GetLocationType(), LocationType::China);
    EXPECT_EQ(&race.GetSpecificModeData(), &race.raceDuelData);

    race.gameMode = GameMode::Boss;
    EXPECT_EQ(&race.GetSpecificModeData(), &race.raceBossData);
    EXPECT_EQ(race.ScrollPosition(), engine::Vec2(100, 402));
    EXPECT_EQ(race.RaceName(1, false), "1_2_boss");

    race.gameMode = GameMode::Online;
    race.fuelCost = 4;
    EXPECT_EQ(race.RaceName(5, true), "online");
    EXPECT_EQ(race.FuelCost(), 0);
    EXPECT_THROW(race.GetLocationType(), std::logic_error);
    EXPECT_EQ(&race.GetSpecificModeData(), &race.raceOnlineData);
    race.gameMode = GameMode::None;
    EXPECT_EQ(race.ScrollPosition(), engine::Vec2(100, 200));
    EXPECT_THROW(race.GetSpecificModeData(), std::logic_error);
}

TEST(RaceDataTest, PursuitWavesAndPlacesCountFromOne) {
    RacePursuitData pursuit;
    pursuit.waveDefs.resize(2);
    pursuit.waveDefs[1].carsCount = 5;
    pursuit.energyBoostByPlace = {0.5f};
    EXPECT_EQ(pursuit.GetWaveCarsCount(2), 5);
    EXPECT_FLOAT_EQ(pursuit.GetEnergyBoostByPlace(1), 0.5f);
    EXPECT_THROW(pursuit.Wave(0), std::out_of_range);
    EXPECT_THROW(pursuit.Wave(3), std::out_of_range);
    EXPECT_FLOAT_EQ(pursuit.GetEnergyBoostByPlace(2), 0.5f) << "a place past a short list takes its last boost";
    pursuit.energyBoostByPlace.clear();
    EXPECT_FLOAT_EQ(pursuit.GetEnergyBoostByPlace(1), 1.0f);

    Contexts contexts;
    EXPECT_EQ(RacePursuitData::GetWaveNumber(*contexts.pursuit), 0);
    PursuitEntity& wave = contexts.pursuit->CreateEntity();
    wave.isWave(true);
    wave.AddWaveNumber(2);
    EXPECT_EQ(RacePursuitData::GetWaveNumber(*contexts.pursuit), 2);
}

// A group of three races whose middle one names a race that the content lacks.
// The races that a test has the player win.
struct WonRaces final : IFinishedRaces {
    bool IsRaceFinished(const RaceData& raceData) const override { return won.contains(&raceData); }
    std::set<const RaceData*> won;
};

class BrokenRaceGroupTest : public testsupport::ServiceTest {
protected:
    BrokenRaceGroupTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        Write("Data/Map/RaceGroups/1/Races.json", R"({"$type": "RaceData", "gameMode": "Duel",
            "raceDuelData": {"shellGeneratorPath": "Data/Bot/Duel"},
            "$entries": {"first": {}, "third": {}}})");
        Write("Data/Map/RaceGroups/1/Groups.json", R"({"$type": "RaceGroupData", "$entries": {"marker": {
            "worldPosition": [10, 20],
            "raceDataPaths": ["Data/Map/RaceGroups/1/Races#first", "Data/Map/RaceGroups/1/Races#second",
                              "Data/Map/RaceGroups/1/Races#third"]}}})");
        resources_.emplace(folder_.path());
        engine::Resources::SetCurrent(&*resources_);
    }
    ~BrokenRaceGroupTest() override { engine::Resources::SetCurrent(nullptr); }

    void Write(const std::string& path, const std::string& text) {
        const auto file = folder_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    testsupport::TemporaryFolder folder_;
    std::optional<engine::Resources> resources_;
    WonRaces finished_;
};

// The missing race is named once by the group and its field, keeps its place, and does not hold the group back.
TEST_F(BrokenRaceGroupTest, AMissingRaceKeepsItsPlaceSoTheRacesAfterItKeepTheirNumbers) {
    testsupport::ExpectedError missing("Data/Map/RaceGroups/1/Groups#marker: raceDataPaths[1]: the race does not load");
    const RaceGroupData* group = resources_->Load<RaceGroupData>("Data/Map/RaceGroups/1/Groups#marker");
    ASSERT_NE(group, nullptr);
    const std::vector<const RaceData*> races = group->LoadRaceDatas();
    ASSERT_EQ(races.size(), 3u);
    ASSERT_NE(races[0], nullptr);
    EXPECT_EQ(races[1], nullptr);
    ASSERT_NE(races[2], nullptr);
    EXPECT_EQ(races[2]->worldPosition, engine::Vec2(10, 20));

    finished_.won.insert(races[0]);
    EXPECT_EQ(group->RaceData(finished_), races[2]);
    EXPECT_EQ(races[2]->RaceName(1, false), "1_3_duel");
    EXPECT_EQ(group->NumberRacesCompletedNow(finished_), 2);
    finished_.won.insert(races[2]);
    EXPECT_EQ(group->RaceData(finished_), races[2]);
    EXPECT_EQ(group->NumberRacesCompletedNow(finished_), group->GroupRaceCount());

    const std::vector<engine::LogRecord> lines = testsupport::LoggedLines();
    const auto reports = std::ranges::count(lines, engine::LogLevel::Error, &engine::LogRecord::level);
    EXPECT_EQ(reports, 1) << "told once, however often the map asks";
}

class ShippedRacesTest : public testsupport::ShippedContentTest {
protected:
    ShippedRacesTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
    }

    RaceDataStorage storage_;
};

// Every chapter has its marker and its races, and between them the campaign plays every map mode.
TEST_F(ShippedRacesTest, EveryChapterHasRacesAndTheCampaignPlaysEveryMode) {
    const int chapters = storage_.GetMaxChapterNumber();
    ASSERT_NE(Data::Map(), nullptr);
    EXPECT_EQ(chapters, Data::Map()->ChaptersCount());
    std::set<GameMode> modes;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        EXPECT_NE(storage_.LoadChapterData(chapter), nullptr) << chapter;
        ASSERT_FALSE(storage_.LoadRaceGroupDatas(chapter).empty()) << chapter;
        for (const RaceData* race : storage_.LoadRaceDatas(chapter)) {
            modes.insert(race->GameMode());
            EXPECT_TRUE(Data::Map()->IsLocationUnlockedAtChapter(race->GetLocationType(), chapter)) << chapter;
        }
    }
    EXPECT_EQ(modes, (std::set{GameMode::Default, GameMode::Duel, GameMode::Boss, GameMode::Pursuit}));
    for (int group = 1; group <= Data::Map()->ChampionRaceGroupsCount(); ++group) {
        for (const RaceData* race : storage_.LoadChampionRaceDatas(group)) EXPECT_TRUE(race->IsChampionRace());
    }
    EXPECT_NE(storage_.LoadChapterChampionData(), nullptr);
    const RaceData* online = Data::Load<RaceData>(RaceDataStorage::OnlineRacePath);
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->GameMode(), GameMode::Online);
}

// A new player who wins every race of the campaign raises his common car with the gears that its races pay, as soon
// as they buy a level; chests pay no gears, and missions and daily gifts only now and then, so the climb counts on the
// races alone. No race asks for a level that those gears cannot have bought by then: a chapter's boss counts on the
// pay of the chapter's other races, and those, which the map lets him race in any order, only on the chapters before.
// Each chapter's pay lifts the car one level, to the chapter's number plus one before its boss.
TEST_F(ShippedRacesTest, NoChapterAsksALevelThatTheGearsBeforeItCannotBuy) {
    RegisterGarageDataTypes(engine::Types());
    const ShellsUpgradeData* upgrades = Data::ShellsUpgrade();
    ASSERT_NE(upgrades, nullptr);
    Shell car;
    car.rarityType = RarityType::Common;
    car.level = 1;
    std::int64_t gears = 0;
    const auto upgrade = [&] {
        while (upgrades->CanUpgrade(car, gears)) gears -= *upgrades->UpgradePrice(car.rarityType, car.level++);
    };
    const auto gearsPaid = [](const RaceData& race) {
        const RaceRewardGenerator& reward = race.RewardGenerator();
        const bool paysGears =
            reward.mode == RaceRewardGenerator::Mode::Currency && reward.currencyType == CurrencyType::Gear;
        return paysGears ? reward.currencyQuantity : 0;
    };
    for (int chapter = 1; chapter <= storage_.GetMaxChapterNumber(); ++chapter) {
        const std::vector<const RaceData*> races = storage_.LoadRaceDatas(chapter);
        ASSERT_FALSE(races.empty()) << chapter;
        upgrade();
        for (const RaceData* race : races) {
            if (race->GameMode() == GameMode::Boss) continue;
            EXPECT_LE(race->RecommendedMinLevel(), car.level) << "a race of chapter " << chapter;
            gears += gearsPaid(*race);
        }
        upgrade();
        EXPECT_EQ(car.level, chapter + 1) << chapter;
        for (const RaceData* race : races) {
            if (race->GameMode() != GameMode::Boss) continue;
            EXPECT_LE(race->RecommendedMinLevel(), car.level) << "the boss of chapter " << chapter;
            gears += gearsPaid(*race);
        }
    }
}

// The collection puts each locked card in the chapter that brings it, and a player who comes from an older version is
// given the cards of every chapter he has reached; so a player who plays holds them on reaching the chapter as well:
// the boss of the chapter before opens each, through the act that its chapter closes, and every act's card is one
// that the collection places in the chapter after the act. The act's popup calls its cards new: none is a card that
// every player holds from the start, and no act opens a card that another has opened. Chests, the shop and the offers
// give only open cards, so a card that no act opens and that no player holds from the start could never be had.
TEST_F(ShippedRacesTest, EveryCardIsThePlayersOnReachingItsChapter) {
    RegisterCardsDataTypes(engine::Types());
    const CardsData* cards = Data::Cards();
    const MapData* map = Data::Map();
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(map, nullptr);
    const auto name = [](CardType card) {
        return engine::TypeOf<CardType>().EnumName(static_cast<std::int64_t>(card));
    };
    std::set<CardType> held(cards->unlockedByDefaultTypes.begin(), cards->unlockedByDefaultTypes.end());
    held.insert(cards->unlockedAfterTutorialTypes.begin(), cards->unlockedAfterTutorialTypes.end());
    std::set<CardType> opened;
    const ActData* previous = nullptr;
    for (int chapter = 1; chapter <= storage_.GetMaxChapterNumber(); ++chapter) {
        const ActData* act = storage_.LoadActDataByChapterNumber(chapter);
        ASSERT_NE(act, nullptr) << chapter;
        if (act == previous) continue;
        previous = act;
        for (const CardType card : act->UnlockAbilities()) {
            EXPECT_FALSE(held.contains(card))
                << "the act of chapter " << chapter << " opens " << name(card) << ", held from the start";
            EXPECT_TRUE(opened.insert(card).second) << name(card) << " is opened twice";
            EXPECT_EQ(map->GetCardUnlockChapter(card), act->EndChapter() + 1)
                << "the collection places " << name(card) << " elsewhere than the chapter after its act";
        }
    }
    for (const CardType card : CardsDataExtension::AllCardTypes()) {
        EXPECT_TRUE(held.contains(card) || opened.contains(card))
            << name(card) << " of chapter " << map->GetCardUnlockChapter(card) << " is opened by no act";
    }
}

// The same holds for the cars that the collection places in a chapter: a won boss race opens the boss's car to the shop
// and the chests, so each such car is the car of the boss of the chapter before, and every boss's car that a player
// does not have from the start stands in the chapter after its boss. The last boss's car has no chapter to stand in.
TEST_F(ShippedRacesTest, EveryCarIsOpenOnReachingItsChapter) {
    RegisterGarageDataTypes(engine::Types());
    const CarsData* cars = Data::Cars();
    const MapData* map = Data::Map();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(map, nullptr);
    const auto name = [](CarType car) { return engine::TypeOf<CarType>().EnumName(static_cast<std::int64_t>(car)); };
    const std::set<CarType> held(cars->unlockedByDefaultCars.begin(), cars->unlockedByDefaultCars.end());
    std::map<CarType, int> bossChapters;
    for (int chapter = 1; chapter <= storage_.GetMaxChapterNumber(); ++chapter) {
        for (const RaceData* race : storage_.LoadRaceDatas(chapter)) {
            if (race->GameMode() != GameMode::Boss) continue;
            const CarType car = race->raceBossData.ShellData().carType;
            bossChapters.emplace(car, chapter);
            if (held.contains(car)) continue;
            const int expected = chapter < storage_.GetMaxChapterNumber() ? chapter + 1 : -1;
            EXPECT_EQ(map->GetCarUnlockChapter(car), expected)
                << "the boss of chapter " << chapter << " drives " << name(car);
        }
    }
    for (const auto& [car, chapter] : map->unlockCarsChapters) {
        const auto boss = bossChapters.find(car);
        EXPECT_TRUE(boss != bossChapters.end() && boss->second == chapter - 1)
            << name(car) << " of chapter " << chapter << " is driven by no boss of chapter " << chapter - 1;
    }
}

// So each chapter after the first brings a car: the boss of every chapter before the last drives a car that a player
// does not have from the start. (Chapter 6's boss drove the Hummer, every player's from the start, and chapter 7
// brought no car.)
TEST_F(ShippedRacesTest, EveryChapterAfterTheFirstBringsACar) {
    RegisterGarageDataTypes(engine::Types());
    const CarsData* cars = Data::Cars();
    ASSERT_NE(cars, nullptr);
    const std::set<CarType> held(cars->unlockedByDefaultCars.begin(), cars->unlockedByDefaultCars.end());
    for (int chapter = 1; chapter < storage_.GetMaxChapterNumber(); ++chapter) {
        for (const RaceData* race : storage_.LoadRaceDatas(chapter)) {
            if (race->GameMode() != GameMode::Boss) continue;
            EXPECT_FALSE(held.contains(race->raceBossData.ShellData().carType))
                << "the boss of chapter " << chapter << " drives a car that every player has";
        }
    }
}

// How strong the rivals of a chapter's plain races come: the mean of their levels and of their rarities, by the
// weights their generator draws them with, and the highest level it deals a card at.
struct RivalsStrength {
    float level = 0;
    float rarity = 0;
    int cardLevel = 0;
};

template <class T>
float WeightedMean(const std::vector<WeightedValue<T>>& table) {
    float sum = 0;
    float weights = 0;
    for (const WeightedValue<T>& entry : table) {
        sum += static_cast<float>(static_cast<int>(entry.value) * entry.weight);
        weights += static_cast<float>(entry.weight);
    }
    return sum / weights;
}

RivalsStrength PlainRivalsStrength(const std::vector<const RaceData*>& races) {
    RivalsStrength strength;
    for (const RaceData* race : races) {
        if (race->GameMode() != GameMode::Default) continue;
        const BotShellGeneratorData& rivals = race->raceDefaultData.ShellGeneratorData();
        strength.level = std::max(strength.level, WeightedMean(rivals.levels));
        strength.rarity = std::max(strength.rarity, WeightedMean(rivals.rarityTypes));
        for (const auto& entry : rivals.abilities.setup)
            strength.cardLevel = std::max(strength.cardLevel, entry.abilityLevelHi);
    }
    return strength;
}

// Each card that the plain races among these deal their rivals, with the highest level they deal it at.
std::map<CardType, int> TopLevelOfEachRivalsCard(const std::vector<const RaceData*>& races) {
    std::map<CardType, int> topLevel;
    for (const RaceData* race : races) {
        if (race->GameMode() != GameMode::Default) continue;
        const BotShellGeneratorAbilities& abilities = race->raceDefaultData.ShellGeneratorData().abilities;
        for (const BotShellGeneratorAbilities::CategorySetup& entry : abilities.setup) {
            for (CardType card : abilities.categories.at(entry.category)) {
                topLevel[card] = std::max(topLevel[card], entry.abilityLevelHi);
            }
        }
    }
    return topLevel;
}

// A player comes to each chapter a level higher, with the cards the boss before opened: so each chapter's plain races
// deal rivals a step above the chapter before's, in their levels, their rarities or their cards' levels, and below
// them in none. (Chapter 6's rivals were chapter 5's, and a player with the Smart Rocket won every race.)
TEST_F(ShippedRacesTest, EachChaptersRivalsAreAStepAboveTheChapterBefore) {
    RivalsStrength before = PlainRivalsStrength(storage_.LoadRaceDatas(1));
    for (int chapter = 2; chapter <= storage_.GetMaxChapterNumber(); ++chapter) {
        const RivalsStrength now = PlainRivalsStrength(storage_.LoadRaceDatas(chapter));
        EXPECT_GE(now.level, before.level) << chapter;
        EXPECT_GE(now.rarity, before.rarity) << chapter;
        EXPECT_GE(now.cardLevel, before.cardLevel) << chapter;
        EXPECT_TRUE(now.level > before.level || now.rarity > before.rarity || now.cardLevel > before.cardLevel)
            << "the rivals of chapter " << chapter << " are the chapter before's";
        before = now;
    }
}

// A boss's level sets only which row of its race's damage table a car meets: the further under the car, the more damage
// the boss takes and the less it deals. So no boss stands more than a level under the car its race asks for. (Those of
// chapters 6 to 8 stood two under, and chapter 7's was beaten in 18 of 20 races where, a level higher, it is in 10.)
TEST_F(ShippedRacesTest, NoBossStandsMoreThanALevelUnderTheCarItsRaceAsks) {
    RegisterGarageDataTypes(engine::Types());  // a boss shell's car
    for (int chapter = 1; chapter <= storage_.GetMaxChapterNumber(); ++chapter) {
        for (const RaceData* race : storage_.LoadRaceDatas(chapter)) {
            if (race->GameMode() != GameMode::Boss) continue;
            EXPECT_GE(race->raceBossData.ShellData().level, race->RecommendedMinLevel() - 1)
                << "the boss of chapter " << chapter;
        }
    }
}

// What wrecks a car in a pursuit is the police's cards, their kinds and levels, far more than the police cars' own
// level: so from chapter 2 on, where the rivals of the map's races begin to fire at the car ahead, a pursuit's police
// play only cards that the chapter's plain races deal their rivals, each at no higher level than they deal it. (The
// police of chapters 4 to 8 once carried the Smart Rocket, the Harpoon and the Shield a level or two above their
// chapters' rivals, and wrecked a car at the chapter's level in nearly every try.)
TEST_F(ShippedRacesTest, PursuitPoliceCarryNoCardAboveTheChaptersRivals) {
    RegisterGarageDataTypes(engine::Types());  // a police shell's car
    engine::Random random(1);
    for (int chapter = 2; chapter <= storage_.GetMaxChapterNumber(); ++chapter) {
        std::map<CardType, int> rivalsTopLevel = TopLevelOfEachRivalsCard(storage_.LoadRaceDatas(chapter));
        ASSERT_FALSE(rivalsTopLevel.empty()) << "chapter " << chapter << " has no plain race";
        for (const RaceData* race : storage_.LoadRaceDatas(chapter)) {
            if (race->GameMode() != GameMode::Pursuit) continue;
            for (const RacePursuitData::WaveDef& wave : race->racePursuitData.waveDefs) {
                const std::optional<BotShell> cop = wave.shellGenerator.Yield(random);
                ASSERT_TRUE(cop.has_value()) << wave.shellGenerator.assetPath;
                for (const auto& [card, level] : cop->abilitiesWithLevel) {
                    EXPECT_LE(level, rivalsTopLevel[card])
                        << "chapter " << chapter << ": " << wave.shellGenerator.assetPath << " plays "
                        << engine::TypeOf<CardType>().EnumName(static_cast<int>(card));
                }
            }
        }
    }
}

TEST_F(ShippedRacesTest, ChampionChaptersCycleThroughTheGroups) {
    const int count = Data::Map()->ChampionRaceGroupsCount();
    EXPECT_EQ(storage_.GetChampionRaceGroup(1), 1);
    EXPECT_EQ(storage_.GetChampionRaceGroup(count), count);
    EXPECT_EQ(storage_.GetChampionRaceGroup(count + 1), 1);
    EXPECT_EQ(storage_.GetChampionRaceGroup(2 * count), count);
}

}  // namespace
}  // namespace game
