/*
 * Feeds the type registry with what race content is built from, and files the content requests
 * that go with it. The reward and bot registrars run first, then the race's own types, with nested
 * types such as `MiniEvent`, `Mode` and `WaveDef` added ahead of the classes that hold them. The
 * requests cover one sub-asset of `Data`, three folders and one single address.
 */
#include "game/data/races/races_data_types.h"

#include <string>

#include "engine/resources/content_requests.h"
#include "engine/types/type_registry.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/races/mini_events_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/rewards/race_reward_generator.h"

namespace game {

void RegisterRacesDataTypes(engine::TypeRegistry& types) {
    RegisterRewardsDataTypes(types);
    RegisterBotDataTypes(types);  // the shells and presets that races name
    types.Add<MiniEventsData::MiniEvent>();
    types.Add<MiniEventsData::Wind>();
    types.Add<MiniEventsData>();
    // Ties the name "miniEvents" to the `Data` member that holds it, once its type has been added
    // above.
    Data::RequestSubAsset<MiniEventsData>("miniEvents", &Data::miniEvents);
    types.Add<RaceDefaultData>();
    types.Add<RaceDuelData>();
    types.Add<RaceBossDamageMultiplierWithLevel>();
    types.Add<RaceBossData>();
    types.Add<PursuitDataShellGenerator::Mode>();
    types.Add<PursuitDataShellGenerator>();
    types.Add<RacePursuitData::WaveDef>();
    types.Add<RacePursuitData>();
    types.Add<RaceOnlineData>();
    types.Add<RaceData>();
    types.Add<RaceGroupData>();
    using engine::ContentRequests;
    ContentRequests::Folder(RaceDataStorage::ActsResourcesRoot, engine::TypeOf<ActData>(), "the map's acts");
    // The suffix narrows the request to the folder of chapter 1; chapters with other numbers are
    // not requested here.
    ContentRequests::Folder(std::string(RaceDataStorage::ChaptersResourcesRoot) + "1", engine::TypeOf<RaceGroupData>(),
                            "the first chapter's race groups");
    ContentRequests::Folder(std::string(RaceDataStorage::ChapterChampionResourcesRoot) + "1",
                            engine::TypeOf<RaceGroupData>(), "the first champion group");
    ContentRequests::Address(RaceDataStorage::OnlineRacePath, engine::TypeOf<RaceData>(), "the online race");
}

}  // namespace game
