#include "game/data/races/active_race_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_providers.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "tests/game/support/chest_services.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

// Stands for the race flow's generators of online bots: plain shells and the first preset, as many as asked.
class FixedOnlineBots final : public IBotShellProviderGenerator, public IBotPresetProviderGenerator {
public:
    // Each request is recorded, so a test can tell whether the flow's generator was used and for
    // how many bots. The size must not be negative, since the cast would turn it into a huge
    // count.
    std::shared_ptr<CyclicObjectProvider<BotShell>> GenerateShells(int providerSize) override {
        sizes.push_back(providerSize);
        BotShell shell;
        shell.carType = CarType::Taxi;
        return std::make_shared<CyclicObjectProvider<BotShell>>(
            std::vector<BotShell>(static_cast<std::size_t>(providerSize), shell));
    }
    // Needs the bot data to be loaded, with a preset at difficulty 0, because the result is
    // dereferenced unchecked. Requests for presets are not recorded, so sizes counts shell
    // requests alone.
    std::shared_ptr<CyclicObjectProvider<BotPreset>> GeneratePresets(int providerSize) override {
        return std::make_shared<CyclicObjectProvider<BotPreset>>(
            std::vector<BotPreset>(static_cast<std::size_t>(providerSize), *Data::Bot()->GetPresetByDifficulty(0)));
    }

    std::vector<int> sizes;
};

class ActiveRaceSetupTest : public testsupport::ChestServicesTest {
protected:
    ActiveRaceSetupTest() {
        testsupport::RegisterRaceContentTypes();
        // Both generator roles are played by the same object, which is declared before setup_ and
        // so outlives it.
        setup_.onlineShells = &online_;
        setup_.onlinePresets = &online_;
        setup_.playerShell = PlayerShell();
        // Notes which event asked and hands out a fresh generator, so online_.sizes stays
        // unchanged when an event brings its own cars.
        setup_.miniEventShells = [this](MiniEventType event) {
            events_.push_back(event);
            return std::make_unique<FixedOnlineBots>();
        };
    }

    // The entity belongs to the game context and stays there until it is destroyed, so a test that
    // configures many races gathers many entities.
    GameEntity& Configure(const RaceData& race) {
        GameEntity& entity = contexts_.game->CreateEntity();
        race.ConfigureActiveRace(entity, setup_);
        return entity;
    }
    // Relies on the player having an active slot, which is dereferenced unchecked.
    const Shell& PlayerShell() { return ShellsStorage::Player(prefs_).ActiveSlot()->shell; }

    // The storage is a temporary that dies on return, so the races must be owned elsewhere for
    // these pointers to be of use.
    std::vector<const RaceData*> ChapterRaces(int chapter) { return RaceDataStorage().LoadRaceDatas(chapter); }

    engine::Random random_{11};
    FixedOnlineBots online_;
    std::vector<MiniEventType> events_;
    RaceRewards rewards_{{contexts_, chests_, prefs_, time_, rank_}};
    // Declared last because its initialiser uses rewards_ and random_, which must already be
    // built.
    ActiveRaceSetup setup_{{contexts_, chests_, prefs_, time_, rank_}, rewards_, random_, 3, false, 3};
};

// Every race of the campaign sets up its mode: the cars, their bots, the length, the place, the reward and the name.
TEST_F(ActiveRaceSetupTest, EveryMapRaceSetsUpItsMode) {
    std::set<GameMode> modes;
    for (int chapter = 1; chapter <= Data::Map()->ChaptersCount(); ++chapter) {
        // Must be set before Configure(), because the entity's name is compared below with the
        // race's name in this chapter.
        setup_.chapter = chapter;
        for (const RaceData* race : ChapterRaces(chapter)) {
            GameEntity& entity = Configure(*race);
            modes.insert(race->GameMode());
            EXPECT_EQ(entity.gameMode().value, race->GameMode());
            EXPECT_EQ(entity.name().value, race->RaceName(chapter, false));
            EXPECT_EQ(entity.location().type, race->GetLocationType());
            EXPECT_TRUE(entity.hasRaceReward());
            // The count includes the player's car, so a duel has 2 cars and 1 bot, and a pursuit 1
            // car and none.
            const int bots = entity.carsCount().value - 1;
            switch (race->GameMode()) {
                case GameMode::Default: {
                    ASSERT_GE(bots, 1);
                    std::set<CarType> cars;
                    // A repeated model would not grow the set, so three bots with two models would
                    // leave 2 against 3.
                    for (int i = 0; i < bots; ++i) cars.insert(entity.botShellProvider().value->Yield().carType);
                    EXPECT_EQ(static_cast<int>(cars.size()), bots) << "each bot drives its own model";
                    EXPECT_TRUE(entity.hasRaceLength());
                    break;
                }
                case GameMode::Duel: {
                    EXPECT_EQ(bots, 1);
                    // Compares addresses: the entity points at the race's own record, so the race
                    // data must outlive the entity.
                    EXPECT_EQ(entity.duelData().value, &race->raceDuelData);
                    // Kept in a local because the health must be checked against the car, rarity
                    // and level of the same shell.
                    const BotShell rival = entity.botShellProvider().value->Yield();
                    // A model with 200 health and a multiplier of 1.5 must give a rival with 300.
                    EXPECT_FLOAT_EQ(rival.health, CarModelHealth(rival.carType, rival.rarityType, rival.level) *
                                                      race->raceDuelData.enemyHealthMultiplier);
                    break;
                }
                case GameMode::Boss: {
                    EXPECT_EQ(bots, 1);
                    // For a boss race the level component holds the group number, not the level of
                    // a car.
                    EXPECT_EQ(entity.level().value, race->raceBossData.groupNumber);
                    const BotShell boss = entity.botShellProvider().value->Yield();
                    EXPECT_EQ(boss.viewScale, engine::Vec3(BossShellData::BossViewScale));
                    // The resistance follows from the player's level, so the expected value is
                    // worked out from the same shell that the constructor gave to setup_.
                    EXPECT_FLOAT_EQ(boss.damageResistance,
                                    race->raceBossData.GetDamageResistance(PlayerShell().level).onBossMultiplier);
                    EXPECT_FALSE(entity.botPresetProvider().value->Yield().behaviours.empty());
                    break;
                }
                case GameMode::Pursuit:
                    EXPECT_EQ(bots, 0);
                    EXPECT_FALSE(entity.hasBotShellProvider()) << "the police come with the waves";
                    EXPECT_EQ(entity.pursuitData().value, &race->racePursuitData);
                    break;
                default: ADD_FAILURE() << "a map race of mode " << static_cast<int>(race->GameMode());
            }
            if (race->GameMode() != GameMode::Pursuit) {
                EXPECT_TRUE(entity.hasBotPresetProvider());
            }
        }
    }
    // Each race was checked only against its own mode; comparing the whole set also fails if the
    // campaign has lost one of the four.
    EXPECT_EQ(modes, (std::set{GameMode::Default, GameMode::Duel, GameMode::Boss, GameMode::Pursuit}));
}

TEST_F(ActiveRaceSetupTest, PursuitWavesBringTheirOwnPoliceAndArmour) {
    const RaceData* pursuit = nullptr;
    for (const RaceData* race : ChapterRaces(4)) {
        if (race->GameMode() == GameMode::Pursuit) pursuit = race;
    }
    ASSERT_NE(pursuit, nullptr);
    // A copy, since the multipliers and the generator mode are changed below and the loaded race
    // must keep its own.
    RacePursuitData waves = pursuit->racePursuitData;
    // The current wave is looked up in the pursuit context, so this entity must exist before
    // shells are generated. Waves count from one: number 1 uses waveDefs[0].
    PursuitEntity& wave = contexts_.pursuit->CreateEntity();
    wave.isWave(true);
    wave.AddWaveNumber(1);
    for (const float multiplier : {1.0f, 0.6f}) {
        // Set before GenerateShells(), which works it into the shells: 0.6 here gives a cop with a
        // resistance of 0.6.
        waves.waveDefs[0].onCopDamageMultiplier = multiplier;
        auto shells = waves.GenerateShells(3, setup_);
        const BotShell cop = shells->Yield();
        EXPECT_EQ(cop.carType, CarType::Police);
        EXPECT_FLOAT_EQ(cop.damageResistance, multiplier) << "1 leaves the shell's own armour";
    }
    EXPECT_EQ(waves.GeneratePresets(3, setup_)->Yield().generalData.solveToUseDelay,
              waves.waveDefs[0].botPreset->generalData.solveToUseDelay);
    waves.waveDefs[0].shellGenerator.mode = PursuitDataShellGenerator::Mode::None;
    // A wave without a shell source yields an empty optional, so a caller must check before using
    // the result.
    EXPECT_FALSE(waves.waveDefs[0].shellGenerator.Yield(random_).has_value());
}

TEST_F(ActiveRaceSetupTest, ACustomBotCountMakesThatManyBotsOfDifferentModels) {
    RaceData race = *ChapterRaces(1).front();
    ASSERT_EQ(race.GameMode(), GameMode::Default);
    race.raceDefaultData.shouldUseCustomBotsCount = true;
    race.raceDefaultData.customBotsCount = 2;
    // With one seed two bots could differ by luck; twenty seeds make a repeated model likely to
    // show.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        random_.Seed(seed);
        GameEntity& entity = Configure(race);
        // Two custom bots and the player make three cars.
        EXPECT_EQ(entity.carsCount().value, 3);
        // Two draws from one provider give the two bots; which is drawn first does not matter to
        // an inequality.
        EXPECT_NE(entity.botShellProvider().value->Yield().carType, entity.botShellProvider().value->Yield().carType);
        // Removes the entity so that twenty races do not pile up in the context; the reference
        // must not be used after this.
        entity.Destroy();
    }
}

TEST_F(ActiveRaceSetupTest, OnlineRaceTakesTheFlowsBotsOrTheMiniEventsCars) {
    const RaceData* online = Data::Load<RaceData>(RaceDataStorage::OnlineRacePath);
    ASSERT_NE(online, nullptr);
    // Creates the rank entity that the next line fetches, so the two cannot be swapped.
    contexts_.meta->isRank(true);
    contexts_.meta->rankEntity()->ReplaceLong(640);
    GameEntity& plain = Configure(*online);
    const int cars = Data::Cars()->carsOnlineCount;
    EXPECT_EQ(plain.carsCount().value, cars);
    // One request, for all cars but the player's: a race of 6 cars would ask for 5 shells.
    EXPECT_EQ(online_.sizes, std::vector<int>{cars - 1});
    EXPECT_EQ(plain.name().value, "online");
    EXPECT_EQ(plain.startRank().value, 640);
    // The test does not fix the location, so it checks only that the player's actual chapter has
    // unlocked it.
    EXPECT_TRUE(Data::Map()->IsLocationUnlockedAtChapter(plain.location().type, setup_.actualChapter));
    EXPECT_FALSE(plain.hasPlayerShell());

    GameEntity& mirrored = contexts_.game->CreateEntity();
    // The event must be on the entity before the race is configured, since it decides where the
    // cars come from; that is why Configure(), which starts from a bare entity, is not used.
    mirrored.AddMiniEventType(MiniEventType::Doppelgangers);
    online->ConfigureActiveRace(mirrored, setup_);
    EXPECT_EQ(events_, std::vector{MiniEventType::Doppelgangers});
    EXPECT_TRUE(mirrored.hasPlayerShell()) << "the player drives the event's car too";
    // The single entry is still the one left by the plain race above.
    EXPECT_EQ(online_.sizes.size(), 1u) << "the event's own generator made the shells";

    RaceData none = *online;
    none.gameMode = GameMode::None;
    GameEntity& broken = contexts_.game->CreateEntity();
    EXPECT_THROW(none.ConfigureActiveRace(broken, setup_), std::logic_error);
}

TEST_F(ActiveRaceSetupTest, BossDamageHoldsTheLevelDifferenceWithinTheTable) {
    RaceBossData boss;
    boss.shellPath = "Data/Bot/Shells/Boss/Boss_14";
    boss.lowLevelDifference = 2;
    boss.highLevelDifference = 3;
    // Builds six rows, from -2 to 3, whose first multiplier tells them apart: row -2 has 0.8, row
    // 0 has 1.0 and row 3 has 1.3.
    for (int level = -2; level <= 3; ++level) {
        boss.damageMultipliers.push_back({level, 1.0f + 0.1f * static_cast<float>(level), 1.0f});
    }
    // Read from the boss's shell so that the cases are relative to it and survive a change of its
    // level.
    const int bossLevel = boss.ShellData().level;
    // The row is the boss's level minus the player's, held between -2 and 3. A player 5 levels
    // below gives 5, held to 3; one 10 above gives -10, held to -2; one a single level above gives
    // -1 and stays.
    const struct {
        int playerLevel;
        int tableLevel;
    } cases[] = {{bossLevel, 0}, {bossLevel - 5, 3}, {bossLevel - 2, 2}, {bossLevel + 10, -2}, {bossLevel + 1, -1}};
    for (const auto& c : cases) EXPECT_EQ(boss.GetDamageResistance(c.playerLevel).level, c.tableLevel) << c.playerLevel;
    // A difference of 5 is held to row 3, whose multiplier is 1 + 0.1 * 3.
    EXPECT_FLOAT_EQ(boss.GetPlayerDamageResistance(bossLevel - 5), 1.3f);
    boss.shellPath = "Data/Bot/Shells/Boss/Nobody";
    // Must be in place before the call below, which logs an error naming the shell it cannot find,
    // besides throwing.
    testsupport::ExpectedError missing("Nobody");
    EXPECT_THROW(boss.GetDamageResistance(1), std::logic_error);
}

}  // namespace
}  // namespace game
