/*
 * Keeps the list of won chests as one text in the settings store and mirrors additions and
 * launches into chest entities. The slot queries and hasChestRemainingTime parse that text afresh
 * on each call, so the saved list, not the entities, decides which slot is free. SaveChest and
 * RemoveChest read the whole list, change it and write it back, and reading also repairs damage. A
 * chest won outside the tutorial is saved with a plain duration, which LaunchChest later turns
 * into an end time. The choice of a chest for a race place works apart from this, on the shared
 * ChestsGiveInfo object.
 */
#include "game/progression/chests/chests_service.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/content_value.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/progression/chests/chest_serialized_extensions.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/types/game_mode.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"

namespace game {

namespace {

// Drops the fraction, so 59.9 becomes 59.
std::int64_t WholeSeconds(float seconds) { return static_cast<std::int64_t>(seconds); }

}  // namespace

// The group follows chests that have both a slot and a hangar state. Unlike the group in
// OpeningChestsTimeHackAdjuster, it does not leave out those marked Destroyed.
ChestsService::ChestsService(Contexts& contexts, PrefsService& prefsService, ITimeService& timeService,
                             AnalyticsService& analyticsService, RankService& rankService)
    : Service(contexts),
      prefsService_(prefsService),
      timeService_(timeService),
      analyticsService_(analyticsService),
      rankService_(rankService),
      chests_(contexts.chest->GetGroup(
          engine::ecs::Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::ChestHangarState()}))),
      random_(GameRandom::Get()) {}

ChestsService::~ChestsService() = default;

// Though const, this may write to the store: a damaged list is replaced there before the call
// returns. Callers can rely on slots that are in range and used once, but not on slot order, since
// moved chests come last.
std::optional<std::vector<ChestSerialized>> ChestsService::GetSerializedChests() const {
    const std::optional<std::string> text = prefsService_.GetString(OpeningChestsKey, std::nullopt);
    if (!text) return std::nullopt;
    std::vector<ChestSerialized> chests;
    std::set<std::size_t> broken;
    bool unreadable = false;
    std::string problems;
    // Sorts each problem by reach: one tied to a record index marks that record alone, and one
    // without an index condemns the whole text. The messages are gathered for the single log entry
    // below.
    const auto report = [&](const engine::ContentProblem& problem) {
        problems += (problems.empty() ? "" : "; ") + problem.ToString();
        // A record's problem names its place in the list, "[2].chestType"; any other is the whole text's.
        std::size_t index = 0;
        // Parsing starts after the opening bracket, so "[2].chestType" gives 2. The min keeps the
        // start inside the name when the field is empty.
        const auto [end, error] = std::from_chars(problem.field.data() + std::min<std::size_t>(1, problem.field.size()),
                                                  problem.field.data() + problem.field.size(), index);
        if (problem.field.starts_with('[') && error == std::errc{} && *end == ']') {
            broken.insert(index);
        } else {
            unreadable = true;
        }
    };
    engine::ReadContentText(*text, chests, nullptr, report, OpeningChestsKey);
    // A fault in the text as a whole discards even the records that were read. The flag stays set,
    // so the text goes aside below.
    if (unreadable) chests.clear();
    std::vector<ChestSerialized> sound;
    std::vector<ChestSerialized> unplaced;
    // Slots claimed so far. The first record in list order keeps a contested slot.
    std::set<int> taken;
    for (std::size_t i = 0; i < chests.size(); ++i) {
        ChestSerialized& chest = chests[i];
        const ChestsData* data = Data::Chests();
        // A giver that the chest data does not know makes the record unreadable. While no chest
        // data is loaded that test is skipped, so records are not dropped just because the data is
        // absent.
        if (broken.contains(i) || !engine::Guid::Parse(chest.idString) ||
            (data != nullptr && data->FindChestGiverData(chest.idChestGiver) == nullptr)) {
            unreadable = true;
            continue;
        }
        // The insert comes last so that an index out of range never enters the taken set.
        if (chest.slotIdx < 0 || chest.slotIdx >= ChestsData::MaxChestSlots || !taken.insert(chest.slotIdx).second) {
            unplaced.push_back(chest);
            continue;
        }
        sound.push_back(chest);
    }
    // An undamaged list returns here without a write.
    if (!unreadable && unplaced.empty()) return chests;
    // A chest out of the places, or on one already taken, moves to a free one; what has none, or cannot be read, is
    // kept aside with the whole text as it was, so that nothing of a damaged save is written over.
    for (ChestSerialized& chest : unplaced) {
        // This runs after all records have claimed their slots, so a moved chest cannot take a
        // slot that a later record holds. With saved slots 1, 1, 0 the second chest goes to 2, not
        // 0.
        int free = 0;
        while (free < ChestsData::MaxChestSlots && taken.contains(free)) ++free;
        // With no slot left the chest drops out of the list, and the flag makes sure its text is
        // kept aside.
        if (free == ChestsData::MaxChestSlots) {
            unreadable = true;
            continue;
        }
        chest.slotIdx = free;
        taken.insert(free);
        sound.push_back(chest);
    }
    if (unreadable) {
        // Earlier damaged texts stay: the new one is added after a line break. It is the full
        // text, sound records included.
        const std::string aside = prefsService_.GetString(OpeningChestsAsideKey, "");
        prefsService_.SetString(OpeningChestsAsideKey, aside.empty() ? *text : aside + "\n" + *text);
    }
    const std::string takenInstead = engine::WriteContentText(sound);
    engine::log::Error(
        "chests", std::string("The saved hangar chests (") + OpeningChestsKey + ") were damaged: " + *text +
                      (problems.empty() ? "" : " (" + problems + ")") + "; taken instead: " + takenInstead +
                      (unreadable ? ", the rest kept aside under " : "") + (unreadable ? OpeningChestsAsideKey : ""));
    // Stored corrected at once, so that the damage is told once and the next chest saved keeps the sound ones.
    prefsService_.SetString(OpeningChestsKey, takenInstead);
    // When no record is sound this is an empty list, not nullopt, because the key now holds a
    // written list.
    return sound;
}

void ChestsService::Write(const std::vector<ChestSerialized>& chests) {
    prefsService_.SetString(OpeningChestsKey, engine::WriteContentText(chests));
}

// The meaning of the seconds depends on the state: a duration while the chest waits for
// validation, the timestamp of its end once it counts down.
void ChestsService::SaveChest(const engine::Guid& id, ChestType chestType, int slotIdx, std::int64_t seconds,
                              const std::string& idChestGiver, bool isChestBoostPopupForced,
                              ChestSerialized::State state, bool isTimeValidationRequired) {
    std::vector<ChestSerialized> chests = GetSerializedChests().value_or(std::vector<ChestSerialized>{});
    const std::string idString = id.ToString();
    const auto found = std::find_if(chests.begin(), chests.end(),
                                    [&](const ChestSerialized& chest) { return chest.idString == idString; });
    if (found != chests.end()) {
        // The throw comes before any field is changed, so the saved record keeps its values.
        if (found->chestType != chestType) {
            throw std::invalid_argument("Can't change type for existing chest! (Parameter 'chestType')");
        }
        found->slotIdx = slotIdx;
        found->seconds = seconds;
        found->state = state;
    } else {
        chests.push_back({idString, chestType, slotIdx, seconds, idChestGiver, isChestBoostPopupForced, state,
                          isTimeValidationRequired});
    }
    Write(chests);
}

// An unknown id leaves the list as it was. Removing the last chest deletes the key, so the next
// read finds nothing saved.
void ChestsService::RemoveChest(const engine::Guid& guid) {
    std::optional<std::vector<ChestSerialized>> chests = GetSerializedChests();
    if (!chests) return;
    const std::string idString = guid.ToString();
    std::erase_if(*chests, [&](const ChestSerialized& chest) { return chest.idString == idString; });
    if (chests->empty()) {
        prefsService_.DeleteKey(OpeningChestsKey);
    } else {
        Write(*chests);
    }
}

// The first gap in the slots in use, or the slot after the last one.
int ChestsService::GetEmptySlotIdx() const {
    // Relies on the unique, non-negative slots that GetSerializedChests returns. Slots 0, 1 and 3
    // give 2, since the third record does not sit at its own index.
    std::vector<ChestSerialized> chests = GetSerializedChests().value_or(std::vector<ChestSerialized>{});
    std::stable_sort(chests.begin(), chests.end(), ChestSerializedSlotComparer{});
    for (std::size_t i = 0; i < chests.size(); ++i) {
        if (chests[i].slotIdx != static_cast<int>(i)) return static_cast<int>(i);
    }
    return static_cast<int>(chests.size());
}

// True when every slot is taken.
bool ChestsService::isNotEmptySlots() const { return GetEmptySlotIdx() >= ChestsData::MaxChestSlots; }

bool ChestsService::hasChestRemainingTime() const {
    const std::optional<std::vector<ChestSerialized>> chests = GetSerializedChests();
    return chests && std::any_of(chests->begin(), chests->end(), [](const ChestSerialized& chest) {
               return chest.state == ChestSerialized::State::TimeRemaining;
           });
}

void ChestsService::AddChestToPlayer(const std::string& chestGiverId, bool shouldAddView, GameMode gameMode) {
    // With all slots taken the call ends before the random source is used, and nothing is created,
    // saved or reported.
    const int slot = GetEmptySlotIdx();
    if (slot >= ChestsData::MaxChestSlots) return;
    // The content is drawn again when the chest is opened; only its kind, time and popup count now.
    const PlayerCollection collection(prefsService_);
    const ChestGiverResult result = Data::Chests()
                                        ->GetChestGiverData(chestGiverId)
                                        .GenerateResult({rankService_.GetCurrentLeague(), collection, random_});

    ChestEntity& chest = contexts_.chest->CreateEntity();
    chest.AddOpeningChest(random_.NewGuid(), result.chestType(), slot, chestGiverId);
    chest.AddTimeRemaining(result.openingTime());
    // A tutorial chest counts down at once on the device clock, so that the tutorial never waits for the network.
    const bool inTutorial = contexts_.game->hasTutorial();
    const ChestSerialized::State state =
        inTutorial ? ChestSerialized::State::TimeRemaining : ChestSerialized::State::ValidationRequired;
    // A chest of 3600 seconds is saved as 3600 while it waits. In the tutorial, at device time
    // 1000, it is saved as 4600, the moment it ends.
    const std::int64_t seconds = WholeSeconds(result.openingTime()) + (inTutorial ? timeService_.Timestamp() : 0);
    chest.AddChestHangarState(state);
    if (!inTutorial) chest.isTimeValidationRequested(true);
    if (result.isChestBoostPopupForced()) chest.isChestBoostPopupForced(true);
    // The entity and the record share this id, which is how the time adjuster later finds the
    // record for an entity.
    const OpeningChestComponent& opening = chest.openingChest();
    SaveChest(opening.id, opening.type, slot, seconds, chestGiverId, result.isChestBoostPopupForced(), state,
              !inTutorial);
    if (shouldAddView) {
        chest.AddAsset(AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::Chest));
    }
    analyticsService_.CreateFirebaseEvent(
        "chest_get", {{"chest_id", opening.id.ToString()},
                      {"placement", std::string(gameMode == GameMode::Online ? "multiplayer" : "singleplayer")},
                      {"type", std::string(ToString(opening.type))},
                      {"skipped", 1}});
}

// Turns the remaining duration into an end time: 3600 seconds left at server time 10000 is saved
// as 13600. A chest without a remaining time ends at the given timestamp. The entity's own
// remaining time is not touched here.
void ChestsService::LaunchChest(ChestEntity& chest, std::int64_t serverTimestamp) {
    const OpeningChestComponent& opening = chest.openingChest();
    const float remaining = chest.hasTimeRemaining() ? chest.timeRemaining().value : 0.0f;
    // For a chest already saved, the last argument has no effect: SaveChest keeps the clock kind
    // stored when the chest was added.
    SaveChest(opening.id, opening.type, opening.slotIdx, serverTimestamp + WholeSeconds(remaining), opening.idGiver,
              chest.isChestBoostPopupForced(), ChestSerialized::State::TimeRemaining, false);
    chest.ReplaceChestHangarState(ChestSerialized::State::TimeRemaining);
    // The planned time is sent in minutes, so 5400 seconds becomes 90.
    analyticsService_.CreateFirebaseEvent("chest_open_start", {{"chest_id", opening.id.ToString()},
                                                               {"open_time_plan", remaining / 60.0f},
                                                               {"type", std::string(ToString(opening.type))}});
}

// Without shouldGoToNextChest this is a peek that changes nothing. A peek at the queue gives the
// same chest again, but one at the cycle draws anew each time, so it does not settle what a later
// taking call returns.
std::optional<std::string> ChestsService::GetChestGiverForOnlineResult(int racePlace, bool shouldGoToNextChest) {
    ChestEntity* holder = contexts_.chest->chestsGiveInfoEntity();
    if (holder == nullptr || !holder->chestsGiveInfo().value) return std::nullopt;
    const std::shared_ptr<ChestsGiveInfo> info = holder->chestsGiveInfo().value;
    const ChestsData& chests = *Data::Chests();
    const auto giverOf = [&](ChestType type) { return chests.baseChestGivers.at(type).value; };

    // A used-up queue does not match, so the place falls through to its cycle. A queue of two
    // chests serves the first two takings, and the third draws from the cycle.
    const auto queue = std::ranges::find_if(info->chestsGivePlaces, [&](const ChestsGivePlace& place) {
        return place.place == racePlace && !place.giveChests.empty();
    });
    std::string giver;
    if (queue != info->chestsGivePlaces.end()) {
        giver = giverOf(queue->giveChests.front());
        if (!shouldGoToNextChest) return giver;
        queue->giveChests.erase(queue->giveChests.begin());
    } else {
        const auto cycle = std::ranges::find_if(info->chestsGivePlaceCycles, [&](const ChestsGivePlaceCycle& place) {
            return place.placeCycle == racePlace && !place.giveChestsCycle.empty();
        });
        if (cycle == info->chestsGivePlaceCycles.end()) return std::nullopt;
        // Each kind with chests left is as likely as the next, however many it has left.
        std::vector<std::size_t> left;
        // Counts of 3, 0 and 1 leave the indices 0 and 2, each picked half the time.
        for (std::size_t i = 0; i < cycle->giveChestsCycle.size(); ++i) {
            if (cycle->giveChestsCycle[i].count >= 1) left.push_back(i);
        }
        if (left.empty()) return std::nullopt;
        CountChestPlace& picked = cycle->giveChestsCycle[left[random_.Below(left.size())]];
        giver = giverOf(picked.chestType);
        if (!shouldGoToNextChest) return giver;
        // The reference points into the shared info, so this lowers the stored count itself.
        --picked.count;
        // Taking the last chest refills the cycle at once: counts of 0 and 1 become 0 and 0 and
        // are replaced by a fresh copy. The giver has been read by then, and the picked reference
        // must not be used after the assignment.
        if (std::ranges::all_of(cycle->giveChestsCycle,
                                [](const CountChestPlace& entry) { return entry.count == 0; })) {
            *cycle = {racePlace, chests.GetCopyChestsGivePlaceCycles(racePlace)};
        }
    }
    // The same object again, so that the change is seen and saved.
    contexts_.chest->ReplaceChestsGiveInfo(info);
    return giver;
}

// Reads the entities, not the saved records. A chest needs both the running state and a remaining
// time to count, the first match in group order wins, and null means there is none.
ChestEntity* ChestsService::GetChestWithTimeRemaining() const {
    ChestEntity* found = nullptr;
    chests_.ForEach([&](ChestEntity& chest) {
        if (found == nullptr && chest.chestHangarState().state == ChestSerialized::State::TimeRemaining &&
            chest.hasTimeRemaining()) {
            found = &chest;
        }
    });
    return found;
}

}  // namespace game
