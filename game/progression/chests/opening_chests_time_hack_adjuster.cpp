/*
 * Recomputes the countdown of the hangar chests from their saved end times whenever Adjust is
 * given a server timestamp. Waiting chests are launched through ChestsService, while running and
 * open ones are matched to their records by id and may switch between the two states in either
 * direction. The saved records of those matched chests are only read.
 */
#include "game/progression/chests/opening_chests_time_hack_adjuster.h"

#include <algorithm>

#include "game/core/time/time_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/progression/chests/chests_service.h"
#include "game/types/chest_serialized.h"

namespace game {

using engine::ecs::Matcher;
using State = ChestSerialized::State;

OpeningChestsTimeHackAdjuster::OpeningChestsTimeHackAdjuster(Contexts& contexts, ChestsService& chestsService,
                                                             ITimeService& timeService)
    : openingChests_(
          contexts.chest->GetGroup(Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::ChestHangarState()})
                                       .NoneOf({ChestMatcher::Destroyed()}))),
      chestsService_(chestsService),
      timeService_(timeService) {}

void OpeningChestsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    // Read once before the loop. Launches inside it change the store, but a launched chest does
    // not need its record here.
    const std::vector<ChestSerialized> records =
        chestsService_.GetSerializedChests().value_or(std::vector<ChestSerialized>{});
    for (const auto& chest : openingChests_.GetEntities(buffer_)) {
        const State state = chest->chestHangarState().state;
        if (state == State::ValidationRequired) {
            chestsService_.LaunchChest(*chest, serverTimestamp);
            continue;
        }
        if (state != State::TimeRemaining && state != State::Open) continue;
        const std::string id = chest->openingChest().id.ToString();
        const auto record = std::find_if(records.begin(), records.end(),
                                         [&](const ChestSerialized& saved) { return saved.idString == id; });
        if (record == records.end()) continue;
        const std::int64_t reference = record->isTimeValidationRequired ? serverTimestamp : timeService_.Timestamp();
        const std::int64_t left = record->seconds - reference;
        // An end at 5000 against a clock at 4400 leaves 600 seconds, and a chest already open goes
        // back to counting down. At 5000 or later nothing is left, so the countdown is removed and
        // the chest opens. An open chest without a countdown stays as it is.
        if (left >= 1) {
            chest->ReplaceTimeRemaining(static_cast<float>(left));
            if (state == State::Open) chest->ReplaceChestHangarState(State::TimeRemaining);
        } else if (chest->hasTimeRemaining()) {
            chest->RemoveTimeRemaining();
            chest->ReplaceChestHangarState(State::Open);
        }
    }
    // Lets go of the entity references, so none is held between calls.
    buffer_.clear();
}

}  // namespace game
