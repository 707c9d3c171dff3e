/*
 * Fills the type registry for everything the bots' content is made of, in one pass from small
 * types to the ones composed of them. Enumerations and the shells' types come first, then BotData,
 * the behaviour records, the preset that gathers them, and finally the shells and their
 * generators. A new record needs a line here besides its Describe.
 */
#include "game/data/bot/bot_data_types.h"

#include "engine/types/type_registry.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/model/enumerations.h"

namespace game {

void RegisterBotDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    RegisterShellsDataTypes(types);  // the rarity weights that generators list
    types.Add<BotData::BotDifficultyLevel>();
    types.Add<BotData>();
    // Requested under the name "bot" into the same Data member that Data::Bot() reads through its
    // cache.
    Data::RequestSubAsset<BotData>("bot", &Data::bot);
    types.Add<BotGeneralData>();
    // The two shared terms stand ahead of the records that name them as bases, such as
    // ShieldThreatData, which uses both.
    types.Add<BotBehaviourData::CloseGrenadeTerm>();
    types.Add<BotBehaviourData::AtomicRocketTerm>();
    types.Add<BotBehaviourData::ShieldThreatData>();
    // Keeps the chain in order: it builds on ShieldThreatData above and is itself the base of the
    // absorbing shield, absorbing turbo and healing shield records.
    types.Add<BotBehaviourData::ExclusiveShieldThreatData>();
    types.Add<BotBehaviourData::AbsorbingShieldData>();
    types.Add<BotBehaviourData::AbsorbingTurboData>();
    types.Add<BotBehaviourData::AirStrikeData>();
    types.Add<BotBehaviourData::AtomicRocketData>();
    types.Add<BotBehaviourData::BeaconData>();
    types.Add<BotBehaviourData::BoomJumpData>();
    types.Add<BotBehaviourData::ChainStrikeData>();
    types.Add<BotBehaviourData::ClusterBombData>();
    types.Add<BotBehaviourData::DroneData>();
    types.Add<BotBehaviourData::EmpData>();
    types.Add<BotBehaviourData::EnergySpeedUpData>();
    types.Add<BotBehaviourData::FlamethrowerData>();
    types.Add<BotBehaviourData::FlashData>();
    // Stands ahead of the frozen rocket, grenade, rocket and smart rocket records, which all name
    // it as their base.
    types.Add<BotBehaviourData::EnemyShieldWatchData>();
    types.Add<BotBehaviourData::FrozenRocketData>();
    types.Add<BotBehaviourData::GhostData>();
    types.Add<BotBehaviourData::GrenadeData>();
    types.Add<BotBehaviourData::HarpoonData>();
    types.Add<BotBehaviourData::HealingShieldData>();
    types.Add<BotBehaviourData::MineData>();
    types.Add<BotBehaviourData::OverchargedShieldData>();
    types.Add<BotBehaviourData::OverdriveData>();
    types.Add<BotBehaviourData::QuickRepairData>();
    types.Add<BotBehaviourData::RegenerationData>();
    types.Add<BotBehaviourData::RocketData>();
    types.Add<BotBehaviourData::RocketSwarmData>();
    types.Add<BotBehaviourData::RollData>();
    types.Add<BotBehaviourData::SelfDestructionData>();
    types.Add<BotBehaviourData::ShieldData>();
    types.Add<BotBehaviourData::ShockData>();
    types.Add<BotBehaviourData::SlowdownData>();
    types.Add<BotBehaviourData::SmartRocketData>();
    types.Add<BotBehaviourData::SpikesData>();
    types.Add<BotBehaviourData::TurboData>();
    types.Add<BotBehaviourData::TurboSlamData>();
    // Comes after the ability records that its own fields hold, and before BotPreset, whose
    // behaviours are made of it.
    types.Add<BotBehaviourData>();
    types.Add<BotPreset>();
    types.Add<BotShellData>();
    types.Add<BossShellData>();
    // Each instantiation of a template is a separate type, so the int and the CarType versions
    // need a line each.
    types.Add<WeightedValue<int>>();
    types.Add<WeightedValue<CarType>>();
    types.Add<BotShellGeneratorAbilities::CategorySetup>();
    types.Add<BotShellGeneratorAbilities>();
    types.Add<BotShellGeneratorData>();
}

}  // namespace game
