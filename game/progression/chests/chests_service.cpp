#include "game/progression/chests/chests_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/content_value.h"
#include "game/core/prefs/prefs_service.h"
#include "game/progression/chests/chest_serialized_extensions.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"

namespace game {

ChestsService::ChestsService(Contexts& contexts, PrefsService& prefsService, ITimeService& timeService)
    : Service(contexts),
      prefsService_(prefsService),
      timeService_(timeService),
      chests_(contexts.chest->GetGroup(
          engine::ecs::Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::ChestHangarState()}))) {}

ChestsService::~ChestsService() = default;

std::optional<std::vector<ChestSerialized>> ChestsService::GetSerializedChests() const {
    const std::optional<std::string> text = prefsService_.GetString(OpeningChestsKey, std::nullopt);
    if (!text) return std::nullopt;
    std::vector<ChestSerialized> chests;
    const auto report = [](const engine::ContentProblem& problem) {
        engine::log::Error("chests", "The saved hangar chests cannot be read: " + problem.ToString());
    };
    if (!engine::ReadContentText(*text, chests, nullptr, report, OpeningChestsKey)) return std::nullopt;
    return chests;
}

void ChestsService::Write(const std::vector<ChestSerialized>& chests) {
    prefsService_.SetString(OpeningChestsKey, engine::WriteContentText(chests));
}

void ChestsService::SaveChest(const engine::Guid& id, ChestType chestType, int slotIdx, std::int64_t seconds,
                              const std::string& idChestGiver, bool isChestBoostPopupForced,
                              ChestSerialized::State state, bool isTimeValidationRequired) {
    std::vector<ChestSerialized> chests = GetSerializedChests().value_or(std::vector<ChestSerialized>{});
    const std::string idString = id.ToString();
    const auto found = std::find_if(chests.begin(), chests.end(),
                                    [&](const ChestSerialized& chest) { return chest.idString == idString; });
    if (found != chests.end()) {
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
    std::vector<ChestSerialized> chests = GetSerializedChests().value_or(std::vector<ChestSerialized>{});
    std::stable_sort(chests.begin(), chests.end(), ChestSerializedSlotComparer{});
    for (std::size_t i = 0; i < chests.size(); ++i) {
        if (chests[i].slotIdx != static_cast<int>(i)) return static_cast<int>(i);
    }
    return static_cast<int>(chests.size());
}

bool ChestsService::hasChestRemainingTime() const {
    const std::optional<std::vector<ChestSerialized>> chests = GetSerializedChests();
    return chests && std::any_of(chests->begin(), chests->end(), [](const ChestSerialized& chest) {
               return chest.state == ChestSerialized::State::TimeRemaining;
           });
}

void ChestsService::LaunchChest(ChestEntity& chest, std::int64_t serverTimestamp) {
    const OpeningChestComponent& opening = chest.openingChest();
    const auto seconds = static_cast<std::int64_t>(chest.hasTimeRemaining() ? chest.timeRemaining().value : 0.0f);
    SaveChest(opening.id, opening.type, opening.slotIdx, serverTimestamp + seconds, opening.idGiver,
              chest.isChestBoostPopupForced(), ChestSerialized::State::TimeRemaining, false);
    chest.ReplaceChestHangarState(ChestSerialized::State::TimeRemaining);
}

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
