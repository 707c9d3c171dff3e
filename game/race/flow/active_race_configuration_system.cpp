/*
 * Prepares the active race once, when the race's systems are initialised. Initialize decides
 * whether there is anything to do and catches what goes wrong; Configure gathers the player's
 * shell, the bot providers and the chapter numbers into one set-up and hands it to whichever
 * source describes the race. The providers and rewards live as long as the system, while the
 * set-up itself lasts for a single call. A tutorial's bot preset goes in last, over whatever the
 * source chose.
 */
#include "game/race/flow/active_race_configuration_system.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/chance/game_random.h"
#include "game/core/game/game_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/services.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/data.h"
#include "game/data/other/auto_battle_data.h"
#include "game/data/races/active_race_setup.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/scenario.h"
#include "game/progression/map/map_service.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/race/bots/bot_service.h"
#include "game/race/flow/online_bot_providers.h"
#include "game/race/flow/required_service.h"
#include "game/race/scenario/scenario_def.h"
#include "game/storage/shells_storage.h"
#include "game/types/game_state.h"

namespace game {

namespace {

// Where a broken race is found in the content, for the message that names it.
std::string AddressOf(const RaceData* race) {
    // Null stands for a race with no data of its own, which Configure sets up from a default
    // RaceOnlineData.
    if (race == nullptr) return "the default online race";
    const engine::Resources* resources = engine::Resources::Current();
    return resources ? resources->AddressOf(race).value_or("a race") : "a race";
}

}  // namespace

// Missing auto battle data or a missing controller simply means no. The null checks come first
// because the later conditions dereference both pointers.
bool CanAutoBattle(Contexts& contexts) {
    const AutoBattleData* autoBattle = Data::AutoBattle();
    const GameController* controller = GameController::InstanceIfExist();
    return autoBattle && controller && controller->inGameAbTestData().autoBattleEnabled() &&
           autoBattle->HasRacedEnough(contexts);
}

ActiveRaceConfigurationSystem::ActiveRaceConfigurationSystem(Contexts& contexts, Services& services)
    : ActiveRaceConfigurationSystem(
          contexts, RequiredService(services.gameService(), "The race's set-up", "game service"),
          RequiredService(services.mapService(), "The race's set-up", "map service"),
          RequiredService(services.miniEventsService(), "The race's set-up", "mini events service"),
          RequiredService(services.botService(), "The race's set-up", "bot service"),
          RaceRewardServices{contexts, RequiredService(services.chestsService(), "The race's set-up", "chests service"),
                             RequiredService(services.prefsService(), "The race's set-up", "prefs service"),
                             RequiredService(services.timeService(), "The race's set-up", "time service"),
                             RequiredService(services.rankService(), "The race's set-up", "rank service")}) {}

// The rewards are built from the member rewardServices_, not from the parameter, so that member
// must stay declared before rewards_: members are initialised in the order of their declaration.
ActiveRaceConfigurationSystem::ActiveRaceConfigurationSystem(Contexts& contexts, GameService& gameService,
                                                             MapService& mapService,
                                                             MiniEventsService& miniEventsService,
                                                             BotService& botService,
                                                             const RaceRewardServices& rewardServices)
    : contexts_(contexts),
      gameService_(gameService),
      mapService_(mapService),
      miniEventsService_(miniEventsService),
      rewardServices_(rewardServices),
      rewards_(std::make_unique<RaceRewards>(rewardServices_)),
      onlineShells_(std::make_unique<OnlineBotShellProviderGenerator>(*contexts.meta, GameRandom::Get())),
      onlinePresets_(std::make_unique<OnlineBotPresetProviderGenerator>(*contexts.meta, botService)) {}

ActiveRaceConfigurationSystem::~ActiveRaceConfigurationSystem() = default;

void ActiveRaceConfigurationSystem::Initialize() {
    GameContext& game = *contexts_.game;
    // The flag is only ever cleared here, never raised, so a player who may use the auto battle
    // keeps the earlier choice. This happens before the early return and so applies to races that
    // were set up beforehand too.
    if (!CanAutoBattle(contexts_)) game.isAutoBattle(false);
    GameEntity* race = game.activeRaceEntity();
    // A race that already has its mode was set up before its states began and keeps what it was given.
    if (race == nullptr || race->hasGameMode()) return;
    // Read before Configure runs, so that the catch block can name the race's content whatever
    // state the failed set-up leaves behind.
    const RaceData* raceData = race->hasRaceData() ? race->raceData().value : nullptr;
    // Placed after the early return, so a race that was already set up does not begin again, and
    // before Configure, which passes this random source on.
    GameRandom::BeginRace();
    try {
        Configure(*race);
    } catch (const std::exception& error) {
        engine::log::Error(
            "ActiveRaceConfiguration",
            AddressOf(raceData) + " cannot be set up, so the game goes back to the garage: " + error.what());
        gameService_.SetGameStateWithSwitchPlane(GameState::HangarMain);
    }
}

void ActiveRaceConfigurationSystem::Configure(GameEntity& race) {
    const int actualChampion = mapService_.ActualChapterChampionNumber();
    // The actual champion number decides two fields at once: 0 gives the ordinary chapter number
    // and false, while 1 or more gives the champion chapter number and true.
    ActiveRaceSetup setup{
        rewardServices_,     *rewards_,
        GameRandom::Get(),   actualChampion >= 1 ? mapService_.ChapterChampionNumber() : mapService_.ChapterNumber(),
        actualChampion >= 1, mapService_.ActualChapterNumber()};
    // Without storage data or an active slot, playerShell keeps the value the set-up starts with.
    if (Data::ShellsStorage()) {
        if (const Slot* slot = ShellsStorage::Player(rewardServices_.prefsService).ActiveSlot()) {
            setup.playerShell = slot->shell;
        }
    }
    // The set-up only borrows these two generators; the system owns them and outlives this call.
    setup.onlineShells = onlineShells_.get();
    setup.onlinePresets = onlinePresets_.get();
    // Mini event shells are made on request, because the event type is known only to the race that
    // asks. Each call builds a new generator, and the lambda captures this, so it must not be kept
    // beyond the system's life.
    setup.miniEventShells = [this](MiniEventType type) {
        return std::make_unique<MiniEventBotShellProviderGenerator>(miniEventsService_, type, GameRandom::Get());
    };
    // The order is a priority: a scenario wins even when the race has data of its own, and the
    // default online race is used only when neither is there.
    if (contexts_.scenario->hasScenarioDef()) {
        contexts_.scenario->scenarioDef().value->ConfigureActiveRace(race, setup);
    } else if (race.hasRaceData()) {
        race.raceData().value->ConfigureActiveRace(race, setup);
    } else {
        RaceOnlineData{}.ConfigureActiveRace(race, setup);
    }
    // Any race run while a tutorial is on plays its bots by the tutorial's gentle preset.
    if (contexts_.game->hasTutorial()) {
        // Has to follow the set-up above, which would otherwise have the last word on the preset.
        // The throw for an unset preset ends in Initialize's catch block, like any other failed
        // set-up.
        const BotPreset* tutorial = Data::Bot()->botPresetTutorial;
        if (tutorial == nullptr) throw std::logic_error("Data/Bot: botPresetTutorial is not set");
        race.ReplaceBotPresetProvider(std::make_shared<CyclicObjectProvider<BotPreset>>(*tutorial));
    }
}

}  // namespace game
