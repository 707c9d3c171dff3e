#include "game/progression/missions/missions_panel_systems.h"

#include <algorithm>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/missions/missions_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/mission.h"
#include "game/model/ui.h"
#include "game/model/ui_context_extension.h"
#include "game/progression/local_notifications/notification_local_service.h"
#include "game/progression/missions/missions_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"
#include "game/types/game_state.h"
#include "game/types/mission_state.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

const std::string& CellTemplate(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(element);
}

bool IsShown(const MissionEntity& mission) { return mission.hasUiHandler(); }

// Puts a mission's cell in the panel. A mission already shown keeps its one cell.
bool Show(MissionEntity& mission, const Ref<UiEntity>& panel, ScreenElementType element) {
    if (IsShown(mission)) return false;
    mission.ReplaceAsset(CellTemplate(element));
    mission.AddUiHandler(panel);
    return true;
}

int Places() { return Data::Missions()->activeMissionsCount; }

GameState CurrentState(const Contexts& contexts) {
    const GameEntity* state = contexts.game->gameStateEntity();
    return state ? state->gameState().state : GameState::None;
}

// The daily tab set in the main garage: the chest's cell first, the missions in play in slot order, and one more
// mission when places are left: one that waits for a place, or else the cooldown that ends first, with its timer.
class MissionsHandlerSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    MissionsHandlerSystem(Contexts& contexts, MissionsService& missions)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::AchievementsPanel().Added()})),
          contexts_(contexts),
          missions_(missions),
          slots_(contexts.mission->GetGroup(MissionMatcher::MissionState())) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasAchievementsPanel() && entity.achievementsPanel().value == AchievementType::Daily &&
               CurrentState(contexts_) == GameState::HangarMain;
    }
    void Execute(std::span<const Ref<UiEntity>> panels) override {
        for (const Ref<UiEntity>& panel : panels) {
            if (MissionEntity* reward = contexts_.mission->dailyMissionRewardEntity()) {
                Show(*reward, panel, ScreenElementType::DailyMissionReward);
            }
            std::vector<MissionEntity*> inPlay;
            slots_.ForEach([&](MissionEntity& slot) {
                const MissionState state = slot.missionState().value;
                if (state == MissionState::Active || state == MissionState::Completed) inPlay.push_back(&slot);
            });
            std::ranges::stable_sort(inPlay, {}, [](const MissionEntity* slot) { return slot->integer().value; });
            for (MissionEntity* slot : inPlay) Show(*slot, panel, ScreenElementType::DailyMission);
            if (static_cast<int>(inPlay.size()) < Places()) {
                if (MissionEntity* next = missions_.GetNewMission())
                    Show(*next, panel, ScreenElementType::DailyMission);
            }
        }
    }

private:
    Contexts& contexts_;
    MissionsService& missions_;
    engine::ecs::Group<MissionEntity>& slots_;
};

// A claimed mission leaves the panel and begins its cooldown; the next mission takes its place unless a cooldown is
// already on show, in which case the panel has one cell fewer until it is laid out again. The reminder of missions
// waiting is planned anew with the cooldowns.
class MissionInactiveStateSystem final : public engine::ecs::ReactiveSystem<MissionEntity> {
public:
    MissionInactiveStateSystem(Contexts& contexts, MissionsService& missions, IViewService& views,
                               NotificationLocalService& notifications)
        : ReactiveSystem(contexts.mission->CreateCollector(
              {Matcher::AllOf({MissionMatcher::MissionState(), MissionMatcher::Replaced(), MissionMatcher::UiHandler()})
                   .NoneOf({MissionMatcher::TimeRemaining()})
                   .Added()})),
          missions_(missions),
          views_(views),
          notifications_(notifications),
          shownCooldowns_(contexts.mission->GetGroup(
              Matcher::AllOf({MissionMatcher::UiHandler(), MissionMatcher::TimeRemaining()}))) {}

protected:
    bool Filter(MissionEntity& entity) override {
        return entity.hasMissionState() && entity.missionState().value == MissionState::Inactive &&
               !entity.hasTimeRemaining() && entity.isReplaced() && IsShown(entity);
    }
    void Execute(std::span<const Ref<MissionEntity>> claimed) override {
        handled_.clear();
        for (const Ref<MissionEntity>& mission : claimed) {
            const Ref<UiEntity> panel = mission->uiHandler().handler;
            mission->AddTimeRemaining(Data::Missions()->missionReloadTime);
            mission->isReplaced(false);
            if (shownCooldowns_.count() == 1) {  // this mission's own
                MissionEntity* next = missions_.GetNewMission();
                if (next != nullptr && next != mission.get() && !IsShown(*next)) {
                    if (!next->hasTimeRemaining()) {
                        next->ReplaceMissionState(MissionState::Active);
                        MissionEntity* const saved[] = {next};
                        missions_.SaveMissions(saved);
                    }
                    Show(*next, panel, ScreenElementType::DailyMission);
                }
            }
            mission->RemoveUiHandler();
            mission->RemoveAsset();
            views_.DestroyView(*mission);
            handled_.push_back(mission.get());
        }
        missions_.SaveMissions(handled_);
        notifications_.UpdateNotification(LocalNotificationType::DailyMissions);
    }

private:
    MissionsService& missions_;
    IViewService& views_;
    NotificationLocalService& notifications_;
    engine::ecs::Group<MissionEntity>& shownCooldowns_;
    std::vector<MissionEntity*> handled_;
};

// The panel's cells go with it.
class RemoveMissionAssetsSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    RemoveMissionAssetsSystem(Contexts& contexts, MissionsService& missions)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {Matcher::AllOf({UiMatcher::AchievementsPanel(), UiMatcher::Destroyed()}).Added()})),
          missions_(missions) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.isDestroyed() && entity.hasAchievementsPanel() &&
               entity.achievementsPanel().value == AchievementType::Daily;
    }
    void Execute(std::span<const Ref<UiEntity>> panels) override {
        for (const Ref<UiEntity>& panel : panels) missions_.ClearViewCellsMissionsPopup(*panel);
    }

private:
    MissionsService& missions_;
};

// A cooldown that ended with a place free while the panel is open shows the next cooldown to end in that place.
class AddMissionOnAchievementsPanelSystem final : public engine::ecs::ReactiveSystem<MissionEntity> {
public:
    AddMissionOnAchievementsPanelSystem(Contexts& contexts, MissionsService& missions)
        : ReactiveSystem(contexts.mission->CreateCollector(
              {Matcher::AllOf({MissionMatcher::Replaced(), MissionMatcher::MissionState()}).Added()})),
          missions_(missions),
          slots_(contexts.mission->GetGroup(MissionMatcher::MissionState())),
          panels_(UiContextExtension::GetOpenAchievementsPanels(*contexts.ui)) {}

protected:
    bool Filter(MissionEntity& entity) override {
        return entity.hasMissionState() && entity.missionState().value == MissionState::Active;
    }
    void Execute(std::span<const Ref<MissionEntity>> missions) override {
        for (std::size_t i = 0; i < missions.size(); ++i) {
            for (const Ref<UiEntity>& panel : panels_.GetEntities(buffer_)) {
                if (panel->achievementsPanel().value != AchievementType::Daily) continue;
                if (missions_.activeMissionsCount() + missions_.completedMissionsCount() >= Places()) continue;
                if (MissionEntity* next = MissionsService::GetLeastTimedMission(slots_)) {
                    Show(*next, panel, ScreenElementType::DailyMission);
                }
            }
        }
        buffer_.clear();
    }

private:
    MissionsService& missions_;
    engine::ecs::Group<MissionEntity>& slots_;
    engine::ecs::Group<UiEntity>& panels_;
    std::vector<Ref<UiEntity>> buffer_;
};

// The garage leaves the missions button out while a tutorial runs, and while the main chain's lesson that it holds
// waits for the popups of the return to close.
class InitDailyMissionsButtonSystem final : public engine::ecs::System {
public:
    InitDailyMissionsButtonSystem(MissionsService& missions, TutorialService& tutorial)
        : missions_(missions), tutorial_(tutorial) {}
    void Initialize() override {
        if (!tutorial_.IsTutorialRunningOrDue()) missions_.CreateDailyMissionsButton();
    }

private:
    MissionsService& missions_;
    TutorialService& tutorial_;
};

// A tutorial that ends in the garage gives the garage back to the player, and with it the missions button that the
// garage leaves out while a tutorial runs, unless one is already there. The garage's own tutorials and the main
// chain's last word end in its front, so the button cannot wait for one particular step.
class ShowDailyMissionsButtonOnTutorialRemovedSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ShowDailyMissionsButtonOnTutorialRemovedSystem(Contexts& contexts, MissionsService& missions)
        : ReactiveSystem(
              contexts.game->CreateCollector({GameMatcher::Tutorial().Added(), GameMatcher::Finished().Added()})),
          buttons_(contexts.mission->GetGroup(
              Matcher::AllOf({MissionMatcher::Button()}).NoneOf({MissionMatcher::Destroyed()}))),
          missions_(missions) {}

protected:
    bool Filter(GameEntity& entity) override { return entity.hasTutorial() && entity.isFinished(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        if (buttons_.count() == 0) missions_.CreateDailyMissionsButton();
    }

private:
    engine::ecs::Group<MissionEntity>& buttons_;
    MissionsService& missions_;
};

}  // namespace

MissionsPanelSystems::MissionsPanelSystems(Contexts& contexts, Services& services) : Feature("MissionsPanelSystems") {
    MissionsService& missions = *services.missionsService();
    Add<MissionsHandlerSystem>(contexts, missions);
    Add<MissionInactiveStateSystem>(contexts, missions, *services.viewService(), *services.notificationLocalService());
    Add<RemoveMissionAssetsSystem>(contexts, missions);
    Add<AddMissionOnAchievementsPanelSystem>(contexts, missions);
}

std::unique_ptr<engine::ecs::System> CreateInitDailyMissionsButtonSystem(Services& services) {
    return std::make_unique<InitDailyMissionsButtonSystem>(*services.missionsService(), *services.tutorialService());
}

std::unique_ptr<engine::ecs::System> CreateShowDailyMissionsButtonOnTutorialRemovedSystem(Contexts& contexts,
                                                                                          Services& services) {
    return std::make_unique<ShowDailyMissionsButtonOnTutorialRemovedSystem>(contexts, *services.missionsService());
}

}  // namespace game
