/*
 * Shows the achievements panel on a chosen tab and slides it in and out. A tab button calls
 * ShowAchievementsPanel, which sets the tab and state on the panel entity, and the reactive system
 * then rebuilds that entity's view from the tab's template. Once the view's listeners are created,
 * AchievementPanelMoveBehaviour slides the panel in. Its hide buttons slide it out and mark the
 * entity destroyed when the slide ends.
 */
#include "game/progression/daily/achievements_panel.h"

#include <utility>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/ui.h"
#include "game/model/ui_context_extension.h"
#include "game/progression/missions/missions_service.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"

namespace game {
namespace {

using engine::ecs::Ref;

// A tab other than Daily or Quest falls back to the DailyMission template.
std::string PanelTemplate(AchievementType tab) {
    const auto& elements = AssetsPathScreens::Screens().at(ScreenType::Hangar).elements;
    switch (tab) {
        case AchievementType::Daily: return elements.at(ScreenElementType::DailyMissionsPanel);
        case AchievementType::Quest: return elements.at(ScreenElementType::QuestPanel);
        default: return elements.at(ScreenElementType::DailyMission);
    }
}

// Each naming of a tab makes the panel's view again, from that tab's template, under the interface's root.
class AchievementsCreatePanelSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    AchievementsCreatePanelSystem(Contexts& contexts, IViewService& views)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::AchievementsPanel().Added()})),
          contexts_(contexts),
          views_(views) {}

protected:
    // The component may be gone by the time the collected entity is handled, and Execute reads it.
    bool Filter(UiEntity& entity) override { return entity.hasAchievementsPanel(); }
    // Handles just the first collected entity, which fits ShowAchievementsPanel reusing an open
    // panel.
    void Execute(std::span<const Ref<UiEntity>> panels) override {
        UiEntity& panel = *panels.front();
        // The old view goes first and the loaded flag is cleared with it. The asset and the parent
        // are set before CreateView, which comes last.
        views_.DestroyView(panel);
        panel.isAssetLoaded(false);
        panel.ReplaceAsset(PanelTemplate(panel.achievementsPanel().value));
        panel.ReplaceParent(GameController::UiRootNode(), /*worldPositionStays=*/false);
        views_.CreateView(*contexts_.ui, panel);
    }

private:
    Contexts& contexts_;
    IViewService& views_;
};

}  // namespace

// The view service is dereferenced here, so it must exist before these systems are built.
AchievementSystems::AchievementSystems(Contexts& contexts, Services& services) : Feature("AchievementSystems") {
    Add<AchievementsCreatePanelSystem>(contexts, *services.viewService());
}

// An open panel is reused, so switching tabs replaces its component instead of stacking a second
// panel. A new entity is made only when none is open.
UiEntity& ShowAchievementsPanel(Contexts& contexts, AchievementType tab, AchievementsPanelState state) {
    UiEntity* panel = UiContextExtension::GetOpenAchievementsPanels(*contexts.ui).GetSingleEntity();
    if (panel == nullptr) panel = &contexts.ui->CreateEntity();
    panel->ReplaceAchievementsPanel(tab, state);
    return *panel;
}

// ---- Tab buttons ----

void SwitchAchievementSystemBehaviour::Initialize() {
    // Without a running game both pointers are null.
    const ViewServices* game = GameController::RunningGame();
    contexts_ = game ? &game->contexts : nullptr;
    services_ = game ? &game->services : nullptr;
}

// The game is looked up again at each enabling, so the pointers follow the game running at that
// moment.
void SwitchAchievementSystemBehaviour::OnEnabled() {
    Initialize();
    if (engine::ui::Button* control = button.get()) {
        clicks_ = control->clicked().Connect([this] {
            // The tab switches dereference the contexts without a check of their own, so this test
            // is what makes a click without a game do nothing.
            if (contexts_) SwitchToSpecificType();
        });
    }
}

void SwithToDailyBehaviour::Describe(engine::TypeBuilder<SwithToDailyBehaviour>& type) {
    type.Name("SwithToDailyBehaviour").Base<engine::Script>();
    type.Field("button", &SwithToDailyBehaviour::button).Required();
    type.Field("achievementsPanelState", &SwithToDailyBehaviour::achievementsPanelState);
}

void SwithToDailyBehaviour::SwitchToSpecificType() {
    ShowAchievementsPanel(*contexts_, AchievementType::Daily, achievementsPanelState);
}

void SwitchToQuestBehaviour::Describe(engine::TypeBuilder<SwitchToQuestBehaviour>& type) {
    type.Name("SwitchToQuestBehaviour").Base<engine::Script>();
    type.Field("button", &SwitchToQuestBehaviour::button).Required();
    type.Field("achievementsPanelState", &SwitchToQuestBehaviour::achievementsPanelState);
}

void SwitchToQuestBehaviour::SwitchToSpecificType() {
    UiEntity& panel = ShowAchievementsPanel(*contexts_, AchievementType::Quest, achievementsPanelState);
    MissionsService* missions = services_ ? services_->missionsService() : nullptr;
    // The popup cells are cleared on the panel entity just named, and skipped when there is no
    // missions service.
    if (missions) missions->ClearViewCellsMissionsPopup(panel);
}

// ---- The slide ----

void AchievementPanelTween::GoToEnd(AchievementsPanelElementMoveMode mode) {
    // Jumps to the end position without a tween. The mode None leaves the anchors alone.
    engine::ui::RectTransform* root = moveRoot_.get();
    if (root == nullptr) return;
    if (mode == AchievementsPanelElementMoveMode::In) {
        root->SetAnchorMin(InAnchorMin);
        root->SetAnchorMax(InAnchorMax);
    } else if (mode == AchievementsPanelElementMoveMode::Out) {
        root->SetAnchorMin(OutAnchorMin);
        root->SetAnchorMax(OutAnchorMax);
    }
}

// Both anchors travel together, so one number carries them: where the panel's left edge stands, in screen widths.
engine::SequenceHandle AchievementPanelTween::Move(AchievementsPanelElementMoveMode mode, float timeScale) {
    engine::ui::RectTransform* root = moveRoot_.get();
    // Without a panel the caller still gets a sequence, an empty one, so it can join or append to
    // it as usual.
    if (root == nullptr) return tweens_.Sequence(engine::Owner());
    engine::SequenceHandle sequence = tweens_.Sequence(root->node());
    const float target = mode == AchievementsPanelElementMoveMode::In ? InAnchorMin.x : OutAnchorMin.x;
    // The tween callbacks hold a copy of the handle, not this object, and test it on each step
    // because the panel may be gone before the tween ends.
    engine::Handle<engine::ui::RectTransform> moved = moveRoot_;
    if (mode == AchievementsPanelElementMoveMode::None) {
        // Both corners to the lower left: the panel shrinks to nothing there.
        sequence.Append(tweens_.Virtual(root->node(), 1, 0, kMoveSeconds * timeScale, [moved](float corner) {
            // Halfway, at 0.5, the panel covers the lower left quarter of its parent.
            if (!moved) return;
            moved->SetAnchorMax({corner, corner});
            moved->SetAnchorMin({0, 0});
        }));
        return sequence;
    }
    // Starts from the present left edge, so an interrupted slide goes on without a jump. A left
    // edge of 0.25 puts the anchors at 0.25 and 1.25, which keeps the width at one screen. The
    // easing overshoots a little at both ends.
    sequence.Append(tweens_
                        .Virtual(root->node(), root->anchorMin().x, target, kMoveSeconds * timeScale,
                                 [moved](float left) {
                                     if (!moved) return;
                                     moved->SetAnchorMin({left, 0});
                                     moved->SetAnchorMax({left + 1, 1});
                                 })
                        .SetEase(engine::Ease::InOutBack));
    return sequence;
}

void AchievementPanelMoveBehaviour::Describe(engine::TypeBuilder<AchievementPanelMoveBehaviour>& type) {
    type.Name("AchievementPanelMoveBehaviour").Base<engine::Script>();
    type.Field("achievementPanel", &AchievementPanelMoveBehaviour::achievementPanel).Required();
    type.Field("touchBlocker", &AchievementPanelMoveBehaviour::touchBlocker).Required();
    // Not required: with no buttons listed, CreateListeners has nothing to connect.
    type.Field("hideAchievementPanelButtons", &AchievementPanelMoveBehaviour::hideAchievementPanelButtons);
}

void AchievementPanelMoveBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // The cast gives null for an entity of another kind, which is why later uses test the
    // reference first.
    uiEntity_ = Ref<UiEntity>(dynamic_cast<UiEntity*>(&entity));
    elementTween_ = std::make_unique<AchievementPanelTween>(tweens_, achievementPanel);
    hideClicks_.clear();
    for (const auto& hide : hideAchievementPanelButtons) {
        if (engine::ui::Button* control = hide.get()) {
            hideClicks_.push_back(control->clicked().Connect([this] {
                // The entity is captured by value because DestroyListeners resets the member. It
                // is marked destroyed only after the slide out, so the panel stays alive while it
                // moves.
                Move(AchievementsPanelElementMoveMode::Out).AppendCallback([entity = uiEntity_] {
                    if (entity && entity->entityEnabled()) entity->isDestroyed(true);
                });
            }));
        }
    }
    // A panel that was closed is first put at its Out anchors, so the slide in has a distance to
    // cover. In any other state it starts from the anchors its view already has.
    if (uiEntity_ && uiEntity_->achievementsPanel().state == AchievementsPanelState::Close) {
        elementTween_->GoToEnd(AchievementsPanelElementMoveMode::Out);
    }
    Move(AchievementsPanelElementMoveMode::In);
}

void AchievementPanelMoveBehaviour::DestroyListeners() {
    hideClicks_.clear();
    // The blocker is switched off by hand below, since the callback that would do it belongs to
    // the sequence killed here.
    moveSequence_.Kill();
    if (engine::Node* blocker = touchBlocker.get()) blocker->SetActive(false);
    uiEntity_.Reset();
}

// A move begun while another runs reverses it from where it stands, in the time the other had taken.
engine::SequenceHandle AchievementPanelMoveBehaviour::Move(AchievementsPanelElementMoveMode mode) {
    // Blocks touches from the start of the move until the callback at its end.
    if (engine::Node* blocker = touchBlocker.get()) blocker->SetActive(true);
    float timeScale = 1;
    if (moveSequence_.active()) {
        // Must be read before the kill. A full-length move stopped after a quarter of its time
        // gives 0.25, so the next one lasts a quarter of kMoveSeconds.
        timeScale = moveSequence_.elapsed() / moveSequence_.fullDuration();
        moveSequence_.Kill();
    }
    engine::SequenceHandle sequence = tweens_.Sequence(node());
    sequence.Join(elementTween_->Move(mode, timeScale));
    // Placed before anything the caller appends to the returned sequence, so a hide releases the
    // blocker first and marks the entity destroyed after that.
    sequence.AppendCallback([blocker = touchBlocker] {
        if (blocker) blocker->SetActive(false);
    });
    // Kept so that the next move or DestroyListeners can stop this one.
    moveSequence_ = sequence;
    return sequence;
}

}  // namespace game
