/*
 * Keeps the daily mission slots and the daily reward as mission entities and mirrors them in the
 * player's prefs. InitializeMissions builds the slots from the save or from the content, and must
 * run before the methods that read the reward or counter entities. GenerateNewMission later
 * refills a slot in place, and SaveMissions writes slots back by index. Position in the mission
 * and reward sequences, and whether the looped lists are in use, live in the prefs, so progress
 * carries over a restart. The slot queries walk one group of entities that have a mission state.
 */
#include "game/progression/missions/missions_service.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/resources/content_value.h"
#include "game/chance/game_random.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_value.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/ui.h"
#include "game/storage/player_collection.h"
#include "game/types/currency_type.h"
#include "game/types/mission_state.h"
#include "game/types/time_validation_status.h"

namespace game {

MissionsService::MissionsService(Contexts& contexts, PrefsService& prefsService, ITimeService& timeService)
    : Service(contexts),
      prefsService_(prefsService),
      timeService_(timeService),
      missions_(contexts.mission->GetGroup(MissionMatcher::MissionState())),
      random_(GameRandom::Get()) {}

MissionsService::~MissionsService() = default;

// This and the accessors below keep no copy in the service: they go through the prefs, so a value
// just set is what the next read sees. The index is a position in the candidates that
// GenerateNewMission has filtered, not in the full content list.
int MissionsService::savedMissionIndex() const {
    return ReadSavedCount(prefsService_, SavedMissionIndexKey, "Missions");
}
void MissionsService::SetSavedMissionIndex(int value) { prefsService_.SetInt(SavedMissionIndexKey, value); }
// False makes GenerateNewMission draw from missionsSequence, true from loopedMissions.
bool MissionsService::isMissionsLooped() const {
    return ReadSavedFlag(prefsService_, IsMissionsLoopedKey, false, "Missions");
}
void MissionsService::SetIsMissionsLooped(bool value) { prefsService_.SetBool(IsMissionsLoopedKey, value); }
bool MissionsService::isDailyRewardsLooped() const {
    return ReadSavedFlag(prefsService_, IsDailyRewardsLoopedKey, false, "Missions");
}
void MissionsService::SetIsDailyRewardsLooped(bool value) { prefsService_.SetBool(IsDailyRewardsLoopedKey, value); }
// Not a lifetime total: RenewDailyMissionReward lowers it by the target of the reward just used
// up, and what is left counts towards the next one.
int MissionsService::completedMissionsCounter() const {
    return ReadSavedCount(prefsService_, CompletedMissionsCounterKey, "Missions");
}
void MissionsService::SetCompletedMissionsCounter(int value) {
    prefsService_.SetInt(CompletedMissionsCounterKey, value);
}
// A position in dailyRewardsSequence or in loopedDailyRewards, whichever the looped flag selects,
// so the flag and the index have to change together.
int MissionsService::currentDailyRewardIndex() const {
    return ReadSavedCount(prefsService_, CurrentDailyRewardIndexKey, "Missions");
}
void MissionsService::SetCurrentDailyRewardIndex(int value) { prefsService_.SetInt(CurrentDailyRewardIndexKey, value); }

namespace {

int CountInState(const engine::ecs::Group<MissionEntity>& missions, MissionState state) {
    int count = 0;
    missions.ForEach([&](MissionEntity& mission) { count += mission.missionState().value == state ? 1 : 0; });
    return count;
}

}  // namespace

int MissionsService::activeMissionsCount() const { return CountInState(missions_, MissionState::Active); }

int MissionsService::completedMissionsCount() const { return CountInState(missions_, MissionState::Completed); }

// Compares with at least, not equal, because InitializeMissions puts the completed counter into
// the quantity uncapped: 7 of 5 counts as fulfilled. Without a reward entity or a quantity the
// answer is false.
bool MissionsService::isDailyRewardFullfilled() const {
    const MissionEntity* reward = contexts_.mission->dailyMissionRewardEntity();
    return reward != nullptr && reward->hasQuantity() && reward->quantity().value >= reward->quantity().maxValue;
}

// Only a slot that has a validation status and still requests validation can hold this back.
// Clearing the request, as MissionCooldownTimeHackAdjuster does for a running cooldown, is
// therefore enough to stop a slot counting; with no slots the result is true.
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

// Prefers the first slot that is neither in play nor on a timer, and falls back to the shortest
// cooldown, so the result may still have a timer and callers must check for it. Null is possible
// when neither kind exists. A slot just claimed must get its timer before this call, or it could
// be returned as its own successor.
MissionEntity* MissionsService::GetNewMission() const {
    MissionEntity* waiting = nullptr;
    missions_.ForEach([&](MissionEntity& mission) {
        const MissionState state = mission.missionState().value;
        // ForEach goes on after a match, so the null test is what keeps the first waiting slot.
        if (waiting == nullptr && state != MissionState::Active && state != MissionState::Completed &&
            !mission.hasTimeRemaining()) {
            waiting = &mission;
        }
    });
    return waiting != nullptr ? waiting : GetLeastTimedMission(missions_);
}

// Picks the smallest timer in the group, and the first one met on a tie. An inactive slot without
// a timer counts as 0, so with timers of 120 and 45 beside such a slot, that slot wins. Other
// slots without a timer are passed over, and null means none qualified.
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

namespace {

// These two tell GenerateNewMission which component the outgoing goal carries, so that it can be
// taken off before the new goal's is added.
bool HasCarClass(MissionType type) {
    return type == MissionType::AbilityClassUse || type == MissionType::EnemyClassDestroy;
}
bool HasEnergy(MissionType type) {
    return type == MissionType::AbilityMoreEnergyUse || type == MissionType::AbilityLessEnergyUse;
}

}  // namespace

// Gives 0 while no server clock is set or its time has not been fetched.
std::int64_t MissionsService::ServerTimestamp() const {
    return serverClock_ != nullptr && serverClock_->IsServerTimestampFetched() ? serverClock_->ServerTimestamp() : 0;
}

// The slots in the order they were made, which is the order of their indexes.
std::vector<MissionEntity*> MissionsService::Slots() const {
    std::vector<MissionEntity*> slots;
    missions_.ForEach([&](MissionEntity& mission) { slots.push_back(&mission); });
    std::ranges::stable_sort(slots, {}, [](const MissionEntity* mission) { return mission->integer().value; });
    return slots;
}

// Without the missions' content there are no slots, and nothing else of the missions runs.
void MissionsService::InitializeMissions() {
    const MissionsData* missionsData = Data::Missions();
    if (missionsData == nullptr) return;
    const MissionsData& data = *missionsData;
    const std::optional<std::vector<BaseMission>> saved = GetSavedMissions();
    const PlayerCollection collection(prefsService_);
    const ContentDraw draw{1, collection, random_};
    std::vector<MissionEntity*> created;
    std::vector<MissionEntity*> stuck;
    for (int i = 0; i < data.dailyMissionsCount; ++i) {
        // A save with fewer records than there are slots is topped up from the sequence at the
        // same position: with three records and four slots, slot 3 comes from missionsSequence[3].
        const bool fromSave = saved && i < static_cast<int>(saved->size());
        const BaseMission& record =
            fromSave ? (*saved)[static_cast<std::size_t>(i)] : data.missionsSequence.at(static_cast<std::size_t>(i));
        MissionEntity& slot = contexts_.mission->CreateEntity();
        if (fromSave) {
            slot.AddMissionState(record.missionState);
            slot.AddMissionType(record.missionType);
            slot.AddInteger(record.index);
            // The component holds a pointer, and the saved list is local to this call, so the
            // reward is copied into savedRewards_ to outlive it. A reward from the content is
            // pointed to directly.
            slot.AddMissionReward(&savedRewards_.emplace_back(record.reward));
        } else {
            // With activeMissionsCount at 3, slots 0 to 2 start in play and slot 3 onwards wait as
            // unavailable.
            slot.AddMissionState(i < data.activeMissionsCount ? MissionState::Active : MissionState::Unavailable);
            slot.AddMissionType(record.missionType);
            slot.AddInteger(i);
            slot.AddMissionReward(&record.GetReward(draw));
        }
        slot.AddQuantity(record.fullfilledCount, record.count);
        // Reads the slot's state, so it has to follow AddMissionState.
        CheckMissionTime(slot, record);
        AddSpecialComponents(slot, record);
        created.push_back(&slot);
        if (IsStuck(slot, record, collection)) stuck.push_back(&slot);
    }
    if (!saved) {
        SaveMissions(created);
        SetSavedMissionIndex(data.dailyMissionsCount);
    }
    // Runs after the loop because a new goal is checked against those of the existing slots, and
    // after the first save because GenerateNewMission reads and advances the saved index that is
    // set there.
    RenewStuckMissions(stuck);

    std::optional<DailyMissionReward> reward = GetDailyMissionReward();
    if (!reward) {
        reward = data.dailyRewardsSequence.at(0);
        SetCurrentDailyRewardIndex(0);
    }
    MissionEntity& rewardEntity =
        contexts_.mission->SetDailyMissionReward(std::make_shared<DailyMissionReward>(*reward));
    rewardEntity.AddQuantity(completedMissionsCounter(), reward->missionsCount);
    SaveDailyMissionReward(rewardEntity);

    // Setting the flag comes first, as the next line dereferences the entity that carries it.
    contexts_.mission->isCompletedMissionsCount(true);
    contexts_.mission->completedMissionsCountEntity()->AddInteger(completedMissionsCounter());
}

// A mission drawn when the player held no card of its rewards' rarity pays nothing, so even done it could never be
// claimed. A goal of skill costs that no card the player holds reaches past, drawn before new missions had to be
// doable, holds its place until the player collects a card that does, as only a claim renews a slot.
bool MissionsService::IsStuck(const MissionEntity& slot, const BaseMission& record,
                              const IPlayerCollection& collection) {
    // Tested before the state, so a mission that pays nothing is renewed even when it is completed
    // or cooling down. The skill check below is limited to missions still to be done.
    if (slot.missionReward().value->type == MissionRewardWeightType::None) return true;
    const MissionState state = slot.missionState().value;
    return (state == MissionState::Active || state == MissionState::Unavailable) && !record.CanBeDone(collection);
}

// Each stuck slot takes a new mission in its place, as a cooled-down slot does. A finished one is in play again, as
// its completion has been counted already.
void MissionsService::RenewStuckMissions(std::span<MissionEntity* const> slots) {
    for (MissionEntity* slot : slots) {
        GenerateNewMission(*slot);
        // GenerateNewMission resets the progress but leaves the state and any timer alone, so a
        // completed slot would otherwise stay completed at zero progress. An inactive slot keeps
        // cooling down.
        if (slot->missionState().value == MissionState::Completed) slot->ReplaceMissionState(MissionState::Active);
    }
    // GenerateNewMission stores only the sequence position and loop flag, so the slots themselves
    // are saved here.
    if (!slots.empty()) SaveMissions(slots);
}

// Reads the whole saved list, changes the records of the given slots and writes the list back, so
// other slots keep theirs. Pass new slots in ascending index order: on an empty save, 0, 1 and 2
// are appended in turn, but 2 given first would be dropped, as the list is still empty.
void MissionsService::SaveMissions(std::span<MissionEntity* const> missionEntities) {
    std::vector<BaseMission> records = GetSavedMissions().value_or(std::vector<BaseMission>{});
    for (MissionEntity* entity : missionEntities) {
        const int index = entity->integer().value;
        auto found = std::ranges::find(records, index, &BaseMission::index);
        BaseMission fresh;
        fresh.index = index;
        BaseMission& record = found != records.end() ? *found : fresh;
        record.missionState = entity->missionState().value;
        record.missionType = entity->missionType().value;
        record.reward = entity->hasMissionReward() && entity->missionReward().value ? *entity->missionReward().value
                                                                                    : MissionRewardWeight::Empty();
        // The reward has been drawn and the random class picked by now. Saving the outcome without
        // the weights, and with isRandomClass off, makes a restart restore the same mission
        // instead of rolling again.
        record.rewardWeights.clear();
        record.fullfilledCount = entity->quantity().value;
        record.count = entity->quantity().maxValue;
        record.gameMode = entity->hasGameMode() ? entity->gameMode().value : GameMode::None;
        record.energy = entity->hasCarEnergy() ? entity->carEnergy().amount : 0.0f;
        record.classType = entity->hasCarClass() ? entity->carClass().type : CarClassType::None;
        record.isRandomClass = false;
        // The save holds a moment, not a duration: at server time 1000 with 600.5 left it stores
        // 1600, the fraction being cut. Without a timer the record keeps its earlier reload time.
        if (entity->hasTimeRemaining()) {
            record.reloadTime = ServerTimestamp() + static_cast<std::int64_t>(entity->timeRemaining().value);
        }
        // A slot's record lies at the place of its index; a record past the end is appended only there.
        if (found == records.end() && index == static_cast<int>(records.size())) records.push_back(std::move(fresh));
    }
    WriteSavedValue(prefsService_, SavedMissionsKey, records);
}

std::optional<std::vector<BaseMission>> MissionsService::GetSavedMissions() const {
    return ReadSavedValue<std::vector<BaseMission>>(prefsService_, SavedMissionsKey);
}

// Replaces the goal, reward and progress of an existing slot, which must already have a mission
// type. State and timer are left to the caller, and so is saving the slot.
void MissionsService::GenerateNewMission(MissionEntity& missionEntity) {
    const MissionsData& data = *Data::Missions();
    std::vector<const BaseMission*> candidates;
    for (const BaseMission& mission : isMissionsLooped() ? data.loopedMissions : data.missionsSequence) {
        candidates.push_back(&mission);
    }
    // A new mission never repeats a goal that a slot holds, the renewed slot's own included.
    for (const MissionEntity* slot : Slots()) {
        std::erase_if(candidates,
                      [&](const BaseMission* mission) { return mission->missionType == slot->missionType().value; });
    }
    // Nor is it one that would pay this player nothing, or that their cards cannot do, while another one is left.
    const PlayerCollection collection(prefsService_);
    // Filtered on a copy, so that when the player's cards rule out every candidate the unfiltered
    // list is still there to choose from.
    std::vector<const BaseMission*> offerable = candidates;
    std::erase_if(offerable, [&](const BaseMission* mission) {
        return !mission->CanPay(collection) || !mission->CanBeDone(collection);
    });
    if (!offerable.empty()) candidates = std::move(offerable);
    const int taken = savedMissionIndex();
    const BaseMission* next = nullptr;
    // The index counts within the filtered candidates. With 7 of them and 4 taken, candidate 5 is
    // used and 5 is saved; with 6 taken, 7 is past the end and the loop starts or begins again.
    if (taken + 1 < static_cast<int>(candidates.size())) {
        next = candidates[static_cast<std::size_t>(taken + 1)];
        SetSavedMissionIndex(taken + 1);
    } else {
        // The first looped mission starts the loop whatever goal it has; later loops keep to free goals.
        next = isMissionsLooped() ? candidates.at(0) : &data.loopedMissions.at(0);
        SetIsMissionsLooped(true);
        SetSavedMissionIndex(0);
    }
    missionEntity.ReplaceMissionReward(&next->GetReward({1, collection, random_}));
    missionEntity.ReplaceQuantity(0, next->count);
    // The old type decides which component to remove, so it is read before ReplaceMissionType at
    // the end. The removal has to come before AddSpecialComponents, which adds without checking
    // for one already there.
    const MissionType current = missionEntity.missionType().value;
    if (HasCarClass(current) && missionEntity.hasCarClass()) missionEntity.RemoveCarClass();
    if (HasEnergy(current) && missionEntity.hasCarEnergy()) missionEntity.RemoveCarEnergy();
    if (current == MissionType::GameModePlay && missionEntity.hasGameMode()) missionEntity.RemoveGameMode();
    AddSpecialComponents(missionEntity, *next);
    missionEntity.ReplaceMissionType(next->missionType);
}

// Adds at most one component, the one the goal needs. A random class is settled here, once, and
// from then on the slot's component is the record of it.
void MissionsService::AddSpecialComponents(MissionEntity& missionEntity, const BaseMission& mission) {
    if (mission.HasClassType()) {
        constexpr CarClassType classes[] = {CarClassType::Damage, CarClassType::Speed, CarClassType::Defense};
        // The bound must stay equal to the number of classes in the array.
        missionEntity.AddCarClass(mission.isRandomClass ? classes[random_.Below(3)] : mission.classType);
    } else if (mission.HasEnergy()) {
        missionEntity.AddCarEnergy(mission.energy);
    } else if (mission.HasGameMode()) {
        missionEntity.AddGameMode(mission.gameMode);
    }
}

// Gives an inactive slot its countdown and asks for the time to be validated; slots in other
// states are untouched. A timer already present is kept.
void MissionsService::CheckMissionTime(MissionEntity& missionEntity, const BaseMission& mission) {
    if (missionEntity.missionState().value != MissionState::Inactive) return;
    if (!missionEntity.hasTimeRemaining()) {
        // A reload time of 5000 at 4400 gives 600. Past the reload time the value is zero or
        // negative, and it is not clamped.
        missionEntity.AddTimeRemaining(static_cast<float>(mission.reloadTime - timeService_.Timestamp()));
    }
    missionEntity.isTimeValidationRequested(true);
}

// Spends the finished reward's target from the counter and moves on to the next reward. The
// subtraction must precede ReplaceQuantity, which overwrites the old target. With 7 completed and
// a target of 5, 2 are left, so a next reward of 3 starts at 2 of 3.
void MissionsService::RenewDailyMissionReward(MissionEntity& entity) {
    const MissionsData& data = *Data::Missions();
    MissionEntity& counter = *contexts_.mission->completedMissionsCountEntity();
    // Changed in place: the counter's views follow the reward, not this change.
    counter.integer().value -= entity.quantity().maxValue;

    const int index = currentDailyRewardIndex();
    const auto& rewards = isDailyRewardsLooped() ? data.loopedDailyRewards : data.dailyRewardsSequence;
    DailyMissionReward next;
    // At the end of either list the first looped reward follows: index 2 of 3 rewards leads to
    // looped reward 0, and the flag keeps later renewals in that list.
    if (index + 1 < static_cast<int>(rewards.size())) {
        next = rewards[static_cast<std::size_t>(index + 1)];
        SetCurrentDailyRewardIndex(index + 1);
    } else {
        next = data.loopedDailyRewards.at(0);
        if (!isDailyRewardsLooped()) SetIsDailyRewardsLooped(true);
        SetCurrentDailyRewardIndex(0);
    }
    const int left = counter.integer().value;
    entity.ReplaceDailyMissionReward(std::make_shared<DailyMissionReward>(next));
    // Progress shown is capped at the new target, while the full remainder is saved below: 7 left
    // against a target of 3 shows 3 of 3 and keeps 7.
    entity.ReplaceQuantity(std::min(left, next.missionsCount), next.missionsCount);
    SaveDailyMissionReward(entity);
    SetCompletedMissionsCounter(left);
}

// Target and progress come from the entity's quantity, not from the reward component. On the next
// start InitializeMissions takes the target from this record but the progress from the completed
// counter.
void MissionsService::SaveDailyMissionReward(const MissionEntity& entity) {
    const DailyMissionReward& current = *entity.dailyMissionReward().value;
    DailyMissionReward record;
    record.chestType = current.chestType;
    record.chestGiverID = current.chestGiverID;
    record.missionsCount = entity.quantity().maxValue;
    record.fullfilledMissions = entity.quantity().value;
    WriteSavedValue(prefsService_, SavedDailyRewardKey, record);
}

// When this is empty, InitializeMissions falls back to the first reward of the sequence.
std::optional<DailyMissionReward> MissionsService::GetDailyMissionReward() const {
    return ReadSavedValue<DailyMissionReward>(prefsService_, SavedDailyRewardKey);
}

// Makes another entity on every call; keeping to one button is up to the caller, as the system
// that reacts to a finished tutorial does by counting buttons first.
MissionEntity& MissionsService::CreateDailyMissionsButton() {
    MissionEntity& button = contexts_.mission->CreateEntity();
    button.AddAsset(std::string(DailyMissionsButtonAsset));
    button.isButton(true);
    button.isPoolView(true);
    return button;
}

// Takes down only the cells whose handler is this very panel. Without a handler a mission no
// longer counts as shown, so it can be placed again when a panel opens.
void MissionsService::ClearViewCellsMissionsPopup(const UiEntity& uiHandler) {
    std::vector<engine::ecs::Ref<MissionEntity>> handled;
    // The entities are copied out first because removing the handler takes a mission out of this
    // group.
    contexts_.mission->GetGroup(MissionMatcher::UiHandler()).GetEntities(handled);
    for (const auto& mission : handled) {
        if (mission->uiHandler().handler.get() != &uiHandler) continue;
        mission->RemoveUiHandler();
        if (mission->hasAsset()) mission->RemoveAsset();
    }
}

// The views point at string literals, so they stay valid; a currency not listed gives an empty
// name.
std::string_view MissionsService::GetCurrencyName(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Coin: return "Coins";
        case CurrencyType::Gem: return "Gems";
        case CurrencyType::Gear: return "Gears";
        default: return "";
    }
}

// Gives an s from 2 upwards and a null character for 1, 0 and negative values, which the caller
// has to treat as no ending.
char MissionsService::GetEnding(int value) { return value >= 2 ? 's' : '\0'; }

}  // namespace game
