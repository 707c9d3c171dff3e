#include "game/race/result/result_screen.h"

#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/other/camera_data.h"
#include "game/data/rewards/race_reward.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/game_context_extension.h"
#include "game/model/pursuit.h"
#include "game/progression/map/map_service.h"
#include "game/race/flow/announcer_service.h"
#include "game/storage/card_storage.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"
#include "game/types/race_result_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Where an interstitial may come: before the leaderboard panel shows the race's outcome.
constexpr const char* kBeforeResultShowPlace = "BeforeResult";

// A panel of the result screen. It goes with the screen, as the side panel does, rather than outliving the race.
UiEntity& ShowPanel(UiContext& ui, const std::string& asset, const engine::Handle<engine::Node>& root,
                    UiEntity& screen) {
    UiEntity& panel = ui.CreateEntity();
    panel.AddAsset(asset);
    panel.AddParent(root, false);
    panel.AddUiHandler(Ref<UiEntity>(&screen));
    panel.isPoolView(true);
    return panel;
}

const IRaceReward* RaceRewardOf(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race && race->hasRaceReward() ? race->raceReward().value.get() : nullptr;
}

GameMode ActiveRaceMode(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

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
    bool Filter(UiEntity& entity) override { return IsResultScreen(entity); }
    void Execute(std::span<const Ref<UiEntity>> screens) override {
        const CameraData* camera = Data::Camera();
        const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_.game);
        const bool destroyed = record && record->raceResult().type == RaceResultType::PlayerDestroyed;
        const float delay = camera ? (destroyed ? camera->onPlayerTargetKilledAnnouncerDelay
                                                : camera->onPlayerTargetAliveAnnouncerDelay)
                                   : 0;
        const GameMode mode = ActiveRaceMode(*contexts_.game);
        for (const auto& screen : screens) {
            screen->ReplaceDelayTime(delay);
            const bool bossWon = mode == GameMode::Boss && record && record->place().value == 1;
            if (mode == GameMode::Online || mode == GameMode::Duel || mode == GameMode::Default ||
                (mode == GameMode::Boss && !bossWon)) {
                screen->isAllRewardReceived(true);
            }
        }
    }

private:
    Contexts& contexts_;
};

// A won boss race whose chapter closes an act opens the act's cards, and the screen stands still while a popup shows
// those that are new to the player; any other boss win goes on to its call-out, and so does one whose act opens only
// cards that the player holds already (a bought offer's card may come before its act).
class UnlockedNewContentPopupShowSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UnlockedNewContentPopupShowSystem(Contexts& contexts, MapService& map, PrefsService& prefs, SoundService& sound,
                                      std::shared_ptr<Ref<UiEntity>> shownPopup)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::DelayTime().Removed()})),
          contexts_(contexts),
          map_(map),
          prefs_(prefs),
          sound_(sound),
          shownPopup_(std::move(shownPopup)) {}

protected:
    bool Filter(UiEntity& entity) override {
        if (!entity.hasScreen() || entity.screen().type != ScreenType::Result || entity.hasDelayTime() ||
            entity.isAllRewardReceived() || ActiveRaceMode(*contexts_.game) != GameMode::Boss) {
            return false;
        }
        const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_.game);
        return record && record->place().value == 1;
    }
    void Execute(std::span<const Ref<UiEntity>> screens) override {
        const std::vector<CardType> newCards = OpenClosedActCards();
        if (!newCards.empty()) ShowCards(newCards);
        for (const auto& screen : screens) {
            if (!newCards.empty()) {
                screen->ReplaceDelayTime(std::numeric_limits<float>::infinity());
                screen->ReplaceTimeScale(0);
            } else {
                screen->isAllRewardReceived(true);
            }
        }
    }

private:
    // The cards new to the player that the act this win closes opens; none when the win closes no act.
    std::vector<CardType> OpenClosedActCards() {
        const int chapter = map_.ActualChapterNumber();
        const ActData* act = map_.DataStorage().LoadActDataByChapterNumber(chapter - 1);
        if (!act || chapter != act->EndChapter() + 1) return {};
        return CardsProgress::UnlockCards(act->UnlockAbilities(), prefs_);
    }
    // The popup, with a cell for each card in the act's order; the cells go with it.
    void ShowCards(const std::vector<CardType>& cards) {
        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddPopup(PopupType::UnlockedNewContent);
        const std::string& cellAsset = AssetsPathPopups::Popups()
                                           .at(PopupType::UnlockedNewContent)
                                           .elements.at(ScreenElementType::UnlockedNewContentCellAbility);
        for (const CardType type : cards) {
            CardEntity& cell = contexts_.card->CreateEntity();
            cell.AddUiHandler(Ref<UiEntity>(popup));
            cell.AddCard(type);
            cell.AddAsset(cellAsset);
        }
        *shownPopup_ = Ref<UiEntity>(&popup);
        sound_.PlaySound(AudioKeys::Ui::Screens::Result::BOSS_UNLOCK_CONTENT);
    }

    Contexts& contexts_;
    MapService& map_;
    PrefsService& prefs_;
    SoundService& sound_;
    std::shared_ptr<Ref<UiEntity>> shownPopup_;
};

// The popup of the act's cards closed: the screen goes on to the boss race's call-out. The popup is known by the
// entity the show made, since behind a race the views' pass after each step has taken a closed popup's components
// before this runs.
class ResultContinueAfterUnlockedNewContentPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    ResultContinueAfterUnlockedNewContentPopupSystem(Contexts& contexts, std::shared_ptr<Ref<UiEntity>> shownPopup)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
          ui_(*contexts.ui),
          shownPopup_(std::move(shownPopup)) {}

protected:
    bool Filter(UiEntity& entity) override { return *shownPopup_ && shownPopup_->get() == &entity; }
    void Execute(std::span<const Ref<UiEntity>>) override {
        shownPopup_->Reset();
        UiEntity* screen = ui_.screenEntity();
        if (screen == nullptr) return;
        if (screen->hasTimeScale()) screen->RemoveTimeScale();
        if (screen->hasDelayTime()) screen->RemoveDelayTime();
        screen->isAllRewardReceived(true);
    }

private:
    UiContext& ui_;
    std::shared_ptr<Ref<UiEntity>> shownPopup_;
};

// The player's place called out once the first wait is over (a boss race's verdict instead), and the second wait
// before the panels.
class ResultAnnouncerCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    ResultAnnouncerCreateSystem(Contexts& contexts, AnnouncerService& announcers)
        : ReactiveSystem(
              contexts.ui->CreateCollector({UiMatcher::AllRewardReceived().Added(), UiMatcher::DelayTime().Removed()})),
          contexts_(contexts),
          announcers_(announcers) {}

protected:
    bool Filter(UiEntity& entity) override {
        return IsResultScreen(entity) && entity.isAllRewardReceived() && !entity.hasDelayTime() && !entity.isFinished();
    }
    void Execute(std::span<const Ref<UiEntity>> screens) override {
        const GameMode mode = ActiveRaceMode(*contexts_.game);
        const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_.game);
        const int place = record ? record->place().value : 0;
        AnnouncerType type = AnnouncerType::None;
        if (mode == GameMode::Online || mode == GameMode::Duel || mode == GameMode::Default) {
            type = AnnouncerService::GetAnnouncerByRacePlace(place);
        } else if (mode == GameMode::Boss) {
            type = place == 1 ? AnnouncerType::Victory : AnnouncerType::Defeat;
        }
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

ResultScreenDelaySystems::ResultScreenDelaySystems(Contexts& contexts, Services& services)
    : Feature("ResultScreenDelaySystems") {
    // The popup of the act's cards, while it shows.
    auto shownPopup = std::make_shared<Ref<UiEntity>>();
    Add<UnlockedNewContentPopupShowSystem>(contexts, *services.mapService(), *services.prefsService(),
                                           *services.soundService(), shownPopup);
    Add<ResultContinueAfterUnlockedNewContentPopupSystem>(contexts, shownPopup);
    Add<ResultAnnouncerCreateSystem>(contexts, *services.announcerService());
}

ResultScreenSystems::ResultScreenSystems(Contexts& contexts, Services&) : Feature("ResultScreenSystems") {
    Add<ResultPlayerFinishDelaySystem>(contexts);
}

void ResultScreenPanelsBehaviour::Describe(engine::TypeBuilder<ResultScreenPanelsBehaviour>& type) {
    type.Name("ResultScreenPanelsBehaviour").Base<engine::Script>();
    type.Field("panelsRoot", &ResultScreenPanelsBehaviour::panelsRoot).Required();
    type.Field("confettiRoot", &ResultScreenPanelsBehaviour::confettiRoot).Required();
    type.Field("mainConfettiRoot", &ResultScreenPanelsBehaviour::mainConfettiRoot).Required();
}

void ResultScreenPanelsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    shown_ = false;
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<ResultScreenPanelsBehaviour> self(this);
    screen_->AddDelayTimeListener(self);
    screen_->AddDelayTimeRemovedListener(self);
    if (const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_->game)) {
        if (engine::Node* confetti = confettiRoot.get()) confetti->SetActive(record->place().value == 1);
    }
    if (engine::Node* burst = mainConfettiRoot.get()) burst->SetActive(false);
}

void ResultScreenPanelsBehaviour::DestroyListeners() {
    StopWatchingRecords();
    engine::Handle<ResultScreenPanelsBehaviour> self(this);
    if (screen_ && screen_->hasDelayTimeListener()) screen_->RemoveDelayTimeListener(self);
    if (screen_ && screen_->hasDelayTimeRemovedListener()) screen_->RemoveDelayTimeRemovedListener(self);
    screen_.Reset();
}

void ResultScreenPanelsBehaviour::OnDelayTime(UiEntity& entity, float) { entity.isBlur(false); }

void ResultScreenPanelsBehaviour::OnDelayTimeRemoved(UiEntity& entity) {
    entity.isBlur(true);
    if (shown_ || watchedRecords_ || !contexts_) return;
    if (const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_->game)) {
        ShowPanels(*record);
        return;
    }
    watchedRecords_ = &GameContextExtension::GetPlayerFinishDataGroup(*contexts_->game);
    watchedRecords_->AddObserver(*this);
}

// The watch stays until the view is unbound, since a group's observer may not leave while the group calls it; only
// the first record shows the panels.
void ResultScreenPanelsBehaviour::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    if (shown_ || !screen_) return;
    if (const auto* record = dynamic_cast<const GameEntity*>(&entity)) ShowPanels(*record);
}

void ResultScreenPanelsBehaviour::StopWatchingRecords() {
    if (watchedRecords_) watchedRecords_->RemoveObserver(*this);
    watchedRecords_ = nullptr;
}

void ResultScreenPanelsBehaviour::ShowPanels(const GameEntity& record) {
    const AssetPaths* assets = Data::Assets();
    if (!assets) return;
    shown_ = true;
    const bool won = record.place().value == 1;
    ShowPanel(*contexts_->ui, won ? assets->winLeaderboardPanel : assets->loseLeaderboardPanel, panelsRoot, *screen_)
        .AddAdsInterstitialRequested(kBeforeResultShowPlace);
    if (won) {
        if (engine::Node* burst = mainConfettiRoot.get()) burst->SetActive(true);
    }
    // Beside it, what the race gave, when it was earned.
    const IRaceReward* reward = RaceRewardOf(*contexts_->game);
    if (reward == nullptr || !reward->IsRewardAvailable()) return;
    ShowPanel(*contexts_->ui, reward->Asset(), panelsRoot, *screen_);
}

void ResultScreenPursuitPanelsBehaviour::Describe(engine::TypeBuilder<ResultScreenPursuitPanelsBehaviour>& type) {
    type.Name("ResultScreenPursuitPanelsBehaviour").Base<engine::Script>();
    type.Field("panelsRoot", &ResultScreenPursuitPanelsBehaviour::panelsRoot).Required();
}

void ResultScreenPursuitPanelsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    shown_ = false;
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    engine::Handle<ResultScreenPursuitPanelsBehaviour> self(this);
    screen_->AddDelayTimeListener(self);
    screen_->AddDelayTimeRemovedListener(self);
}

void ResultScreenPursuitPanelsBehaviour::DestroyListeners() {
    engine::Handle<ResultScreenPursuitPanelsBehaviour> self(this);
    if (screen_ && screen_->hasDelayTimeListener()) screen_->RemoveDelayTimeListener(self);
    if (screen_ && screen_->hasDelayTimeRemovedListener()) screen_->RemoveDelayTimeRemovedListener(self);
    screen_.Reset();
}

void ResultScreenPursuitPanelsBehaviour::OnDelayTime(UiEntity& entity, float) { entity.isBlur(false); }

void ResultScreenPursuitPanelsBehaviour::OnDelayTimeRemoved(UiEntity& entity) {
    entity.isBlur(true);
    ShowPanels();
}

// An escape shows what the race pays beside its panel, whether or not it was earned; a pursuit ends either way
// before this screen, so a wave neither caught nor outrun shows nothing.
void ResultScreenPursuitPanelsBehaviour::ShowPanels() {
    if (shown_ || !contexts_) return;
    const PursuitEntity* wave = contexts_->pursuit->waveEntity();
    const AssetPaths* assets = Data::Assets();
    if (wave == nullptr || assets == nullptr) return;
    shown_ = true;
    if (wave->isFailed()) ShowPanel(*contexts_->ui, assets->losePursuitPanel, panelsRoot, *screen_);
    if (!wave->isFinished()) return;
    ShowPanel(*contexts_->ui, assets->winPursuitPanel, panelsRoot, *screen_);
    if (const IRaceReward* reward = RaceRewardOf(*contexts_->game)) {
        ShowPanel(*contexts_->ui, reward->Asset(), panelsRoot, *screen_);
    }
}

void ResultScreenContinueBehaviour::Describe(engine::TypeBuilder<ResultScreenContinueBehaviour>& type) {
    type.Name("ResultScreenContinueBehaviour").Base<engine::Script>();
    type.Handler("SetHangarStateWithSwitchPlane", &ResultScreenContinueBehaviour::SetHangarStateWithSwitchPlane);
}

void ResultScreenContinueBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    gameService_ = game.services.gameService();
    left_ = false;
}

// A second tap while the curtain closes changes nothing.
void ResultScreenContinueBehaviour::SetHangarStateWithSwitchPlane() {
    if (!gameService_ || left_) return;
    left_ = true;
    gameService_->SetGameStateWithSwitchPlane(GameState::HangarMain);
}

}  // namespace game
