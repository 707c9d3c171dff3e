/*
 * Runs the result screen from its opening to the return to the garage, using the screen entity's
 * DelayTime as the shared clock. The first system sets a delay and, for most outcomes, marks the
 * rewards as received. When the delay is gone and the mark is set, the second system calls the
 * result, sets another delay and marks the screen finished. The panels script listens to the same
 * DelayTime to switch the blur and create the panels, and the continue script asks the game
 * service for the hangar state.
 */
#include "game/ui/result/result_screen.h"

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/data/other/camera_data.h"
#include "game/data/rewards/race_reward.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/game_context_extension.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/game/game_service.h"
#include "game/types/game_mode.h"
#include "game/types/race_result_type.h"
#include "game/types/screen_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Result and Pursuit screens share the same waits. The type is read after hasScreen, because the
// component may be gone by the time a collected entity is filtered.
bool IsResultScreen(const UiEntity& entity) {
    return entity.hasScreen() &&
           (entity.screen().type == ScreenType::Result || entity.screen().type == ScreenType::Pursuit);
}

// The first pause of the result screen: long enough for the camera to show the finish, or the wreck.
class ResultPlayerFinishDelaySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit ResultPlayerFinishDelaySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Screen().Added()})), contexts_(contexts) {}

protected:
    // The collector gathers a screen of any type, so the other types are dropped here.
    bool Filter(UiEntity& entity) override { return IsResultScreen(entity); }
    void Execute(std::span<const Ref<UiEntity>> screens) override {
        const CameraData* camera = Data::Camera();
        const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_.game);
        const bool destroyed = record && record->raceResult().type == RaceResultType::PlayerDestroyed;
        // No finish record counts as not destroyed and takes the alive delay. Without camera data
        // the delay is 0, but the component is still set.
        const float delay = camera ? (destroyed ? camera->onPlayerTargetKilledAnnouncerDelay
                                                : camera->onPlayerTargetAliveAnnouncerDelay)
                                   : 0;
        const GameEntity* race = contexts_.game->activeRaceEntity();
        const GameMode mode = race && race->hasGameMode() ? race->gameMode().value : GameMode::None;
        for (const auto& screen : screens) {
            screen->ReplaceDelayTime(delay);
            // A boss race is won with a record in place 1; place 2, or no record, counts as not
            // won.
            const bool bossWon = mode == GameMode::Boss && record && record->place().value == 1;
            // A won boss race stays unmarked, as does a mode not listed here, None included.
            // ResultAnnouncerCreateSystem then holds back until AllRewardReceived is set from
            // elsewhere.
            if (mode == GameMode::Online || mode == GameMode::Duel || mode == GameMode::Default ||
                (mode == GameMode::Boss && !bossWon)) {
                screen->isAllRewardReceived(true);
            }
        }
    }

private:
    Contexts& contexts_;
};

// The player's place called out once the first wait is over (a boss race's verdict instead), and the second wait
// before the panels.
class ResultAnnouncerCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    // The mark and the end of the delay can come in either order. Each of them wakes the system,
    // and the filter lets the screen through on whichever comes last.
    ResultAnnouncerCreateSystem(Contexts& contexts, AnnouncerService& announcers)
        : ReactiveSystem(
              contexts.ui->CreateCollector({UiMatcher::AllRewardReceived().Added(), UiMatcher::DelayTime().Removed()})),
          contexts_(contexts),
          announcers_(announcers) {}

protected:
    // Execute sets a new delay, whose removal wakes this system again. The isFinished check stops
    // that second pass, which would otherwise repeat the announcement and start yet another wait.
    bool Filter(UiEntity& entity) override {
        return IsResultScreen(entity) && entity.isAllRewardReceived() && !entity.hasDelayTime() && !entity.isFinished();
    }
    void Execute(std::span<const Ref<UiEntity>> screens) override {
        const GameEntity* race = contexts_.game->activeRaceEntity();
        const GameMode mode = race && race->hasGameMode() ? race->gameMode().value : GameMode::None;
        const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_.game);
        // Place 0 stands for no finish record. In a boss race it leads to Defeat, since just place
        // 1 gives Victory.
        const int place = record ? record->place().value : 0;
        AnnouncerType type = AnnouncerType::None;
        if (mode == GameMode::Online || mode == GameMode::Duel || mode == GameMode::Default) {
            type = AnnouncerService::GetAnnouncerByRacePlace(place);
        } else if (mode == GameMode::Boss) {
            type = place == 1 ? AnnouncerType::Victory : AnnouncerType::Defeat;
        }
        // The wait has already passed on the screen entity, so the announcer gets a delay of 0.
        // With type None nothing is called out, but the screens below still move on.
        if (type != AnnouncerType::None) announcers_.CreateDelayedAnnouncer(type, 0);
        const CameraData* camera = Data::Camera();
        for (const auto& screen : screens) {
            screen->ReplaceDelayTime(camera ? camera->onPlayerTargetResultScreenDelay : 0);
            screen->isFinished(true);
        }
    }

private:
    Contexts& contexts_;
    AnnouncerService& announcers_;
};

}  // namespace

// The second stage sits in a feature of its own, apart from ResultScreenSystems, which holds the
// first. Both have to run for a screen to reach its announcement. The announcer service is
// dereferenced here, so it must exist before this feature is built.
ResultScreenDelaySystems::ResultScreenDelaySystems(Contexts& contexts, Services& services)
    : Feature("ResultScreenDelaySystems") {
    Add<ResultAnnouncerCreateSystem>(contexts, *services.announcerService());
}

ResultScreenSystems::ResultScreenSystems(Contexts& contexts, Services&) : Feature("ResultScreenSystems") {
    Add<ResultPlayerFinishDelaySystem>(contexts);
}

void ResultScreenPanelsBehaviour::Describe(engine::TypeBuilder<ResultScreenPanelsBehaviour>& type) {
    type.Name("ResultScreenPanelsBehaviour").Base<engine::Script>();
    // ShowPanels hangs both panels on this node without checking it, so the field is marked
    // Required.
    type.Field("panelsRoot", &ResultScreenPanelsBehaviour::panelsRoot).Required();
}

void ResultScreenPanelsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    // The cast to a reference throws std::bad_cast if the view is bound to anything but a
    // UiEntity.
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<ResultScreenPanelsBehaviour> self(this);
    screen_->AddDelayTimeListener(self);
    screen_->AddDelayTimeRemovedListener(self);
}

void ResultScreenPanelsBehaviour::DestroyListeners() {
    engine::Handle<ResultScreenPanelsBehaviour> self(this);
    // The listener components are checked before removal, so a call with nothing subscribed does
    // nothing. The reference is reset last because both removals go through it.
    if (screen_ && screen_->hasDelayTimeListener()) screen_->RemoveDelayTimeListener(self);
    if (screen_ && screen_->hasDelayTimeRemovedListener()) screen_->RemoveDelayTimeRemovedListener(self);
    screen_.Reset();
}

// While a delay is set the blur is off, which keeps the finish of the race in view.
void ResultScreenPanelsBehaviour::OnDelayTime(UiEntity& entity, float) { entity.isBlur(false); }

void ResultScreenPanelsBehaviour::OnDelayTimeRemoved(UiEntity& entity) {
    entity.isBlur(true);
    ShowPanels();
}

void ResultScreenPanelsBehaviour::ShowPanels() {
    // The screen goes through more than one delay, so this can be called again; shown_ keeps the
    // panels from being created twice.
    if (shown_ || !contexts_) return;
    const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_->game);
    const AssetPaths* assets = Data::Assets();
    if (!record || !assets) return;
    // Set once the record and the assets are found, so a call that came too early leaves the next
    // removal of a delay free to try again.
    shown_ = true;
    UiEntity& panel = contexts_->ui->CreateEntity();
    panel.AddAsset(record->place().value == 1 ? assets->winLeaderboardPanel : assets->loseLeaderboardPanel);
    panel.AddParent(panelsRoot, false);
    // It goes with the screen, as the side panel does, rather than outliving the race.
    panel.AddUiHandler(Ref<UiEntity>(screen_.get()));
    panel.isPoolView(true);
    // Beside it, what the race gave, when it was earned.
    const GameEntity* race = contexts_->game->activeRaceEntity();
    const IRaceReward* reward = race && race->hasRaceReward() ? race->raceReward().value.get() : nullptr;
    // A race without an available reward shows the leaderboard panel alone.
    if (reward == nullptr || !reward->IsRewardAvailable()) return;
    UiEntity& side = contexts_->ui->CreateEntity();
    side.AddAsset(reward->Asset());
    side.AddParent(panelsRoot, false);
    side.AddUiHandler(Ref<UiEntity>(screen_.get()));
    side.isPoolView(true);
}

void ResultScreenContinueBehaviour::Describe(engine::TypeBuilder<ResultScreenContinueBehaviour>& type) {
    type.Name("ResultScreenContinueBehaviour").Base<engine::Script>();
    // The handler is registered under this text, so renaming the method alone does not change the
    // name it is found by.
    type.Handler("SetHangarStateWithSwitchPlane", &ResultScreenContinueBehaviour::SetHangarStateWithSwitchPlane);
}

void ResultScreenContinueBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    gameService_ = game.services.gameService();
    // Cleared each time the view is bound, so a view that is used again accepts a tap.
    left_ = false;
}

// A second tap while the curtain closes changes nothing.
void ResultScreenContinueBehaviour::SetHangarStateWithSwitchPlane() {
    // Without a game service the method returns before left_ is set.
    if (!gameService_ || left_) return;
    left_ = true;
    gameService_->SetGameStateWithSwitchPlane(GameState::HangarMain);
}

}  // namespace game
