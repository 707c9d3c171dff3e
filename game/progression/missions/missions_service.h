#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/service.h"
#include "game/types/daily_mission_reward.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

enum class CurrencyType : int;
class MissionEntity;
class PrefsService;
class UiEntity;

// The daily missions: a fixed set of slots, a few of them in play at once, each with a goal, its progress and a
// reward; finished missions count towards a chest, the daily-missions reward. The service keeps their progress in
// the settings store and answers what the panel and the progress systems ask.
class MissionsService : public Service {
public:
    static constexpr std::string_view SavedMissionsKey = "saved_missions";
    static constexpr std::string_view SavedMissionIndexKey = "saved_mission_index";
    static constexpr std::string_view IsMissionsLoopedKey = "is_missions_looped";
    static constexpr std::string_view SavedDailyRewardKey = "saved_daily_reward";
    static constexpr std::string_view CurrentDailyRewardIndexKey = "current_daily_reward_index";
    static constexpr std::string_view IsDailyRewardsLoopedKey = "is_daily_rewards_looped";
    static constexpr std::string_view CompletedMissionsCounterKey = "completed_missions_counter";
    static constexpr std::string_view DailyMissionsButtonAsset =
        "GUI/Screens/Hangar/Buttons/GUI_Screens_Hangar_Buttons_DailyMissions";

    MissionsService(Contexts& contexts, PrefsService& prefsService);
    ~MissionsService() override;

    // Kept in the settings store, read and written straight through.
    int savedMissionIndex() const;
    void SetSavedMissionIndex(int value);
    bool isMissionsLooped() const;
    void SetIsMissionsLooped(bool value);
    bool isDailyRewardsLooped() const;
    void SetIsDailyRewardsLooped(bool value);
    int completedMissionsCounter() const;
    void SetCompletedMissionsCounter(int value);
    int currentDailyRewardIndex() const;
    void SetCurrentDailyRewardIndex(int value);

    int activeMissionsCount() const;
    int completedMissionsCount() const;
    // Whether enough missions are finished to claim the daily-missions reward.
    bool isDailyRewardFullfilled() const;
    // Whether every slot that asked for a server-time check has passed it; a reward is claimed only then.
    bool isAllMissionsTimeVerified() const;

    // The slot that fills a freed place of the panel: the first one waiting for a place, else the one whose
    // cooldown ends first.
    MissionEntity* GetNewMission() const;
    // The slot among the group whose cooldown ends first; a slot that waits for a place counts as ready.
    static MissionEntity* GetLeastTimedMission(const engine::ecs::Group<MissionEntity>& group);

    void SaveDailyMissionReward(const MissionEntity& entity);
    std::optional<DailyMissionReward> GetDailyMissionReward() const;

    // The hangar's daily-missions button.
    MissionEntity& CreateDailyMissionsButton();
    // Takes the cell views of the panel that the given UI entity handles away from their missions.
    void ClearViewCellsMissionsPopup(const UiEntity& uiHandler);

    // "Coins", "Gems", "Gears"; empty for any other value.
    static std::string_view GetCurrencyName(CurrencyType currencyType);
    // The plural ending of a counted noun: 's' from two on, the zero character below.
    static char GetEnding(int value);

private:
    PrefsService& prefsService_;
    engine::ecs::Group<MissionEntity>& missions_;
};

}  // namespace game
