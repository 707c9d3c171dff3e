#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "game/core/service.h"
#include "game/data/missions/missions_data.h"
#include "game/types/daily_mission_reward.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

enum class CurrencyType : int;
class ITimeService;
class ITimeValidationService;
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

    MissionsService(Contexts& contexts, PrefsService& prefsService, ITimeService& timeService);
    ~MissionsService() override;

    // The server's clock, by which saved cooldowns end. It is made after the missions, since it corrects their
    // cooldowns, and handed over once made; until then a cooldown ends counted from 0.
    void UseServerClock(const ITimeValidationService& validation) { serverClock_ = &validation; }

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

    // Makes the mission slots, the daily-missions reward and the counter of finished missions from what is saved;
    // a first start fills the slots from the start of the mission sequence and saves them. A slot whose mission
    // pays nothing, or that the player's cards cannot do, takes a new one.
    void InitializeMissions();
    // Writes the records of these slots; the other slots keep what they saved.
    void SaveMissions(std::span<MissionEntity* const> missionEntities);
    // None before the first start.
    std::optional<std::vector<BaseMission>> GetSavedMissions() const;
    // Gives a slot whose cooldown is over the next mission of the sequence (then of the looped list) whose goal no
    // slot holds, with a fresh reward; while there is one, a mission that pays the player and that their cards can
    // do. Its state is left as it is.
    void GenerateNewMission(MissionEntity& missionEntity);
    // The car class, energy bound or mode that the mission's goal needs; a random class is drawn once and kept.
    void AddSpecialComponents(MissionEntity& missionEntity, const BaseMission& mission);
    // Starts the device-clock estimate of a cooling-down slot's time and asks for server time to correct it.
    void CheckMissionTime(MissionEntity& missionEntity, const BaseMission& mission);

    void SaveDailyMissionReward(const MissionEntity& entity);
    std::optional<DailyMissionReward> GetDailyMissionReward() const;
    // After a claim: the completions it needed are spent, and the next reward of the sequence (then of the looped
    // list) takes its place with what is left over.
    void RenewDailyMissionReward(MissionEntity& entity);

    // The hangar's daily-missions button.
    MissionEntity& CreateDailyMissionsButton();
    // Takes the cell views of the panel that the given UI entity handles away from their missions.
    void ClearViewCellsMissionsPopup(const UiEntity& uiHandler);

    // "Coins", "Gems", "Gears"; empty for any other value.
    static std::string_view GetCurrencyName(CurrencyType currencyType);
    // The plural ending of a counted noun: 's' from two on, the zero character below.
    static char GetEnding(int value);

private:
    static bool IsStuck(const MissionEntity& slot, const BaseMission& record, const IPlayerCollection& collection);
    void RenewStuckMissions(std::span<MissionEntity* const> slots);
    std::vector<MissionEntity*> Slots() const;
    // The server's clock once it is known, else 0, as the saved cooldown ends count.
    std::int64_t ServerTimestamp() const;

    PrefsService& prefsService_;
    ITimeService& timeService_;
    const ITimeValidationService* serverClock_ = nullptr;
    engine::ecs::Group<MissionEntity>& missions_;
    // The rewards read back from the settings; slots point at them for the process.
    std::deque<MissionRewardWeight> savedRewards_;
    engine::Random& random_;
};

}  // namespace game
