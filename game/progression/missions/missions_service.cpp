#include "game/progression/missions/missions_service.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/resources/content_value.h"
#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/ui.h"
#include "game/types/currency_type.h"
#include "game/types/mission_state.h"
#include "game/types/time_validation_status.h"

namespace game {

MissionsService::MissionsService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts),
      prefsService_(prefsService),
      missions_(contexts.mission->GetGroup(MissionMatcher::MissionState())) {}

MissionsService::~MissionsService() = default;

int MissionsService::savedMissionIndex() const { return prefsService_.GetInt(SavedMissionIndexKey, 0); }
void MissionsService::SetSavedMissionIndex(int value) { prefsService_.SetInt(SavedMissionIndexKey, value); }
bool MissionsService::isMissionsLooped() const { return prefsService_.GetBool(IsMissionsLoopedKey, false); }
void MissionsService::SetIsMissionsLooped(bool value) { prefsService_.SetBool(IsMissionsLoopedKey, value); }
bool MissionsService::isDailyRewardsLooped() const { return prefsService_.GetBool(IsDailyRewardsLoopedKey, false); }
void MissionsService::SetIsDailyRewardsLooped(bool value) { prefsService_.SetBool(IsDailyRewardsLoopedKey, value); }
int MissionsService::completedMissionsCounter() const {
    return prefsService_.GetInt(CompletedMissionsCounterKey, 0);
}
void MissionsService::SetCompletedMissionsCounter(int value) {
    prefsService_.SetInt(CompletedMissionsCounterKey, value);
}
int MissionsService::currentDailyRewardIndex() const { return prefsService_.GetInt(CurrentDailyRewardIndexKey, 0); }
void MissionsService::SetCurrentDailyRewardIndex(int value) {
    prefsService_.SetInt(CurrentDailyRewardIndexKey, value);
}

namespace {

int CountInState(const engine::ecs::Group<MissionEntity>& missions, MissionState state) {
    int count = 0;
    missions.ForEach([&](MissionEntity& mission) { count += mission.missionState().value == state ? 1 : 0; });
    return count;
}

}  // namespace

int MissionsService::activeMissionsCount() const { return CountInState(missions_, MissionState::Active); }

int MissionsService::completedMissionsCount() const { return CountInState(missions_, MissionState::Completed); }

bool MissionsService::isDailyRewardFullfilled() const {
    const MissionEntity* reward = contexts_.mission->dailyMissionRewardEntity();
    return reward != nullptr && reward->hasQuantity() && reward->quantity().value >= reward->quantity().maxValue;
}

bool MissionsService::isAllMissionsTimeVerified() const {
    bool verified = true;
    missions_.ForEach([&](MissionEntity& mission) {
        if (mission.hasTimeValidationStatus() && mission.isTimeValidationRequested() &&
            mission.timeValidationStatus().value != TimeValidationStatus::Success) {
            verified = false;
        }
    });
    return verified;
}

MissionEntity* MissionsService::GetNewMission() const {
    MissionEntity* waiting = nullptr;
    missions_.ForEach([&](MissionEntity& mission) {
        const MissionState state = mission.missionState().value;
        if (waiting == nullptr && state != MissionState::Active && state != MissionState::Completed &&
            !mission.hasTimeRemaining()) {
            waiting = &mission;
        }
    });
    return waiting != nullptr ? waiting : GetLeastTimedMission(missions_);
}

MissionEntity* MissionsService::GetLeastTimedMission(const engine::ecs::Group<MissionEntity>& group) {
    MissionEntity* least = nullptr;
    float leastTime = std::numeric_limits<float>::max();
    group.ForEach([&](MissionEntity& mission) {
        if (!mission.hasTimeRemaining() &&
            (!mission.hasMissionState() || mission.missionState().value != MissionState::Inactive)) {
            return;
        }
        const float time = mission.hasTimeRemaining() ? mission.timeRemaining().value : 0.0f;
        if (least == nullptr || time < leastTime) {
            least = &mission;
            leastTime = time;
        }
    });
    return least;
}

void MissionsService::SaveDailyMissionReward(const MissionEntity& entity) {
    const DailyMissionReward& current = *entity.dailyMissionReward().value;
    DailyMissionReward record;
    record.chestType = current.chestType;
    record.chestGiverID = current.chestGiverID;
    record.missionsCount = entity.quantity().maxValue;
    record.fullfilledMissions = entity.quantity().value;
    prefsService_.SetString(SavedDailyRewardKey, engine::WriteContentText(record));
}

std::optional<DailyMissionReward> MissionsService::GetDailyMissionReward() const {
    const std::optional<std::string> text = prefsService_.GetString(SavedDailyRewardKey, std::nullopt);
    if (!text) return std::nullopt;
    DailyMissionReward reward;
    const auto report = [](const engine::ContentProblem& problem) {
        engine::log::Error("missions", "The saved daily-missions reward cannot be read: " + problem.ToString());
    };
    if (!engine::ReadContentText(*text, reward, nullptr, report, SavedDailyRewardKey)) return std::nullopt;
    return reward;
}

MissionEntity& MissionsService::CreateDailyMissionsButton() {
    MissionEntity& button = contexts_.mission->CreateEntity();
    button.AddAsset(std::string(DailyMissionsButtonAsset));
    button.isButton(true);
    button.isPoolView(true);
    return button;
}

void MissionsService::ClearViewCellsMissionsPopup(const UiEntity& uiHandler) {
    std::vector<engine::ecs::Ref<MissionEntity>> handled;
    contexts_.mission->GetGroup(MissionMatcher::UiHandler()).GetEntities(handled);
    for (const auto& mission : handled) {
        if (mission->uiHandler().handler.get() != &uiHandler) continue;
        mission->RemoveUiHandler();
        if (mission->hasAsset()) mission->RemoveAsset();
    }
}

std::string_view MissionsService::GetCurrencyName(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Coin: return "Coins";
        case CurrencyType::Gem: return "Gems";
        case CurrencyType::Gear: return "Gears";
        default: return "";
    }
}

char MissionsService::GetEnding(int value) { return value >= 2 ? 's' : '\0'; }

}  // namespace game
