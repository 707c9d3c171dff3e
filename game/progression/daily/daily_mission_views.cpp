/*
 * Shows the daily missions in the achievements panel: the list of cells, the chest for completing
 * them, and each cell's words, progress, reward, timer and buttons. The scripts share no state of
 * their own but meet on the mission entity: each one binds to it, listens for one component and
 * redraws its part when that changes. Most also call their listener method once on binding, so
 * that the current value shows without waiting for a change. Claiming runs from a tap through a
 * time check to the reward, and ends by making the mission inactive, which turns the cell to its
 * timer. When the timer's component is removed, the panel is laid out anew; paying for a refresh
 * sets the waiting times to zero.
 */
#include "game/progression/daily/daily_mission_views.h"

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/ecs/group.h"
#include "engine/particles/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/missions/missions_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/daily/achievements_panel.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"
#include "game/types/chest_placement_type.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/daily_mission_reward.h"
#include "game/types/game_mode.h"
#include "game/types/mission_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/time_validation_status.h"
#include "game/ui/chest_idle_animation.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/scheduler_task.h"

namespace game {
namespace {

using engine::ecs::Ref;

// GetEnding answers with one character, or '\0' for no ending. The latter becomes an empty string
// here, so that no zero character gets into the label.
std::string Ending(int count) {
    const char ending = MissionsService::GetEnding(count);
    return ending == '\0' ? std::string() : std::string(1, ending);
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The instance can be null, so callers test the result before they use it.
std::shared_ptr<modules::general::IScheduler> Scheduler() { return modules::general::Scheduler::Instance(); }

// Accepts an empty task. The reference is dropped even when the scheduler is gone, so the owner
// never keeps a stale task.
void Unschedule(std::shared_ptr<modules::general::SchedulerTask>& task) {
    if (task && Scheduler()) Scheduler()->UnscheduleTask(task);
    task.reset();
}

}  // namespace

// ---- The progress bar's looks ----

engine::ui::Text* MissionVisualDef::ProgressText() const { return progressText.get(); }

void MissionVisualDef::SetState(MissionState state) const {
    // Other states leave the bar as it was; an inactive mission's cell hides its mission part
    // anyway.
    if (state != MissionState::Completed && state != MissionState::Active) return;
    const bool completed = state == MissionState::Completed;
    if (engine::ui::Image* bar = progressBar.get()) {
        const std::string& sprite = completed ? progressBarForCompletedMission : progressBarForActiveMission;
        if (!sprite.empty()) bar->SetSprite(sprite);
    }
    if (engine::ui::Text* text = progressText.get()) {
        // The fields are called materials, but they hold the colour given to the text.
        text->SetColor(completed ? materialProgressTextForCompletedMission : materialProgressTextForActiveMission);
    }
}

void MissionVisualDef::Describe(engine::TypeBuilder<MissionVisualDef>& type) {
    type.Name("MissionVisualDef")
        .Constructor<>()
        .Field("progressBarForCompletedMission", &MissionVisualDef::progressBarForCompletedMission)
        .Field("progressBarForActiveMission", &MissionVisualDef::progressBarForActiveMission)
        .Field("materialProgressTextForCompletedMission", &MissionVisualDef::materialProgressTextForCompletedMission)
        .Field("materialProgressTextForActiveMission", &MissionVisualDef::materialProgressTextForActiveMission)
        .Field("progressBar", &MissionVisualDef::progressBar)
        .Field("progressText", &MissionVisualDef::progressText);
}

// ---- The list ----

void DailyMissionsHandlerBehaviour::Describe(engine::TypeBuilder<DailyMissionsHandlerBehaviour>& type) {
    type.Name("DailyMissionsHandlerBehaviour").Base<engine::Script>();
    type.Field("parentTransform", &DailyMissionsHandlerBehaviour::parentTransform).Required();
}

void DailyMissionsHandlerBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The panel is remembered before listening starts, because OnAnyUiHandler tells its own
    // missions from others by comparing with it.
    panel_ = Ref<UiEntity>(dynamic_cast<UiEntity*>(&entity));
    // The listener sits on an entity of its own in the mission context, so it hears of a handler
    // set on any mission, including ones that did not exist when the list was bound.
    holder_.Create(*game.contexts.mission)
        .AddMissionAnyUiHandlerListener(engine::Handle<DailyMissionsHandlerBehaviour>(this));
}

void DailyMissionsHandlerBehaviour::DestroyListeners() {
    holder_.Destroy();
    panel_.Reset();
    // Rows belong to one showing of the panel; kept over, they would give the next one wrong
    // places.
    rows_.clear();
}

// The rows above the first one left are all shown, so that row's index is its place among the list's cells.
void DailyMissionsHandlerBehaviour::OnAnyUiHandler(MissionEntity& entity, Ref<UiEntity> handler) {
    // Missions handed to another panel are passed over, as are those whose view is not made yet,
    // since there is nothing to place.
    if (handler.get() != panel_.get() || !entity.hasView() || !parentTransform) return;
    IView* view = entity.view().value.get();
    if (view == nullptr) return;
    view->SetParent(&parentTransform->node(), /*worldPositionStays=*/false);
    // A row is free when its reference is empty, its mission has no handler, or the handler is now
    // another panel. With rows A, B and C where B has left, the search stops at index 1, and a new
    // mission D takes that place between A and C.
    const auto left = std::ranges::find_if(rows_, [this](const Ref<MissionEntity>& row) {
        return !row || !row->hasUiHandler() || row->uiHandler().handler.get() != panel_.get();
    });
    // With no row free the list grows by one, and the cell stays where its parenting put it.
    if (left == rows_.end()) {
        rows_.emplace_back(&entity);
        return;
    }
    *left = Ref<MissionEntity>(&entity);
    view->SetSiblingIndex(static_cast<int>(left - rows_.begin()));
}

// ---- The daily chest ----

void DailyMissionCellVisualBehaviour::Describe(engine::TypeBuilder<DailyMissionCellVisualBehaviour>& type) {
    type.Name("DailyMissionCellVisualBehaviour").Base<engine::Script>();
    type.Field("infoText", &DailyMissionCellVisualBehaviour::infoText).Required();
    type.Field("rewardImage", &DailyMissionCellVisualBehaviour::rewardImage).Required();
    type.Field("claimButton", &DailyMissionCellVisualBehaviour::claimButton).Required();
}

void DailyMissionCellVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    reward_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    if (engine::ui::Button* button = claimButton.get()) {
        // The lambda holds a plain pointer to this script, so DestroyListeners must cut the
        // connection before the script goes.
        clicks_ = button->clicked().Connect([this] { ClaimDailyReward_OnClick(); });
    }
    ReloadVisual();
}

void DailyMissionCellVisualBehaviour::DestroyListeners() {
    clicks_.Disconnect();
    reward_.Reset();
}

// Runs on binding and again after a claim, when the entity carries the next chest's reward.
void DailyMissionCellVisualBehaviour::ReloadVisual() {
    if (!reward_ || !reward_->hasDailyMissionReward()) return;
    const DailyMissionReward& reward = *reward_->dailyMissionReward().value;
    const int count = reward.missionsCount;
    // The ending is joined to the word by the second piece: with a count of 3 and the ending "s",
    // the line reads "Complete 3 daily missions to get a chest".
    SetText(infoText,
            engine::Format("Complete {0} daily mission", count) + engine::Format("{0} to get a chest", Ending(count)));
    engine::ui::Image* image = rewardImage.get();
    // The chests' data is looked up only when there is an image to fill. A chest type without an
    // icon keeps the picture already shown.
    if (const ChestsData* chests = image ? Data::Chests() : nullptr) {
        const auto icon = chests->chestIcons.find(reward.chestType);
        if (icon != chests->chestIcons.end()) image->SetSprite(icon->second);
    }
}

// The chest opens on the rewards screen; the next daily chest is set and the panel closes behind it.
void DailyMissionCellVisualBehaviour::ClaimDailyReward_OnClick() {
    if (!reward_ || !services_) return;
    Services& services = *services_;
    // A copy, so that this chest's data stays as it was whatever the renewal below does to the
    // entity's own reward.
    const DailyMissionReward reward = *reward_->dailyMissionReward().value;
    const Ref<UiEntity> panel = reward_->hasUiHandler() ? reward_->uiHandler().handler : Ref<UiEntity>();
    services.rewardService()->AddRewardsFromChest(ChestPlacementType::Mission, /*isAllowReplaceShells=*/true, "",
                                                  {reward.chestGiverID});
    // The renewal comes after the chest has been given and before ReloadVisual, which reads the
    // new reward from the entity.
    services.missionsService()->RenewDailyMissionReward(*reward_);
    ReloadVisual();
    // The panel may have gone already, so it is marked for destruction only while its entity still
    // lives.
    if (panel && panel->entityEnabled()) panel->isDestroyed(true);
    PrefsService& prefs = *services.prefsService();
    const int claimed = IncrementSavedCount(prefs, ClaimedChestsCountKey, "Missions");
    services.analyticsService()->CreateFirebaseUserProperty("daily_missions_chests_got", std::to_string(claimed));
}

void DailyRewardProgressImageBehaviour::Describe(engine::TypeBuilder<DailyRewardProgressImageBehaviour>& type) {
    type.Name("DailyRewardProgressImageBehaviour").Base<engine::Script>();
    type.Field("missionVisualDef", &DailyRewardProgressImageBehaviour::missionVisualDef);
    type.Field("buttonCompletedMission", &DailyRewardProgressImageBehaviour::buttonCompletedMission).Required();
    type.Field("buttonActiveMission", &DailyRewardProgressImageBehaviour::buttonActiveMission).Required();
    type.Field("vfxRoot", &DailyRewardProgressImageBehaviour::vfxRoot);
    type.Field("particle", &DailyRewardProgressImageBehaviour::particle);
    type.Field("imageRoot", &DailyRewardProgressImageBehaviour::imageRoot);
    type.Field("animationRoot", &DailyRewardProgressImageBehaviour::animationRoot);
}

void DailyRewardProgressImageBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    reward_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    // The entity must be a mission with a quantity, since both are used here without a test.
    reward_->AddMissionQuantityListener(engine::Handle<DailyRewardProgressImageBehaviour>(this));
    holder_.Create(*game.contexts.mission)
        .AddMissionAnyIntegerListener(engine::Handle<DailyRewardProgressImageBehaviour>(this));
    const auto& progress = reward_->quantity();
    // A reward already complete when the cell is bound gets its burst at once, just as one
    // completed while shown.
    OnQuantity(*reward_, progress.value, progress.maxValue);
    const MissionEntity* counter = game.contexts.mission->completedMissionsCountEntity();
    // The number shown comes from the counter of completed missions when there is one, and from
    // the reward's own quantity otherwise. The bar's look always follows the quantity.
    SetNewCount(counter && counter->hasInteger() ? counter->integer().value : progress.value, progress.maxValue);
}

void DailyRewardProgressImageBehaviour::DestroyListeners() {
    // A listener is taken off only an entity that is still enabled; the holder is this script's
    // own and is destroyed in either case.
    if (reward_ && reward_->entityEnabled()) {
        reward_->RemoveMissionQuantityListener(engine::Handle<DailyRewardProgressImageBehaviour>(this));
    }
    holder_.Destroy();
    reward_.Reset();
    DestroyBursts();
}

void DailyRewardProgressImageBehaviour::OnQuantity(MissionEntity&, std::int32_t value, std::int32_t maxValue) {
    // Reaching the target is enough: 3 of 3 is complete and 2 of 3 is not. The image with the
    // active button and the animation with the completed button are switched as opposites, so the
    // two looks never show together.
    const bool complete = value >= maxValue;
    SetActive(imageRoot, !complete);
    SetActive(buttonActiveMission, !complete);
    SetActive(animationRoot, complete);
    SetActive(buttonCompletedMission, complete);
    missionVisualDef.SetState(complete ? MissionState::Completed : MissionState::Active);
    if (complete) Burst();
}

// Each report bursts anew, over those still playing; the bursts that have played out go as the next one comes.
void DailyRewardProgressImageBehaviour::Burst() {
    // Clears the list before adding to it: handles whose node is gone are dropped, bursts with a
    // particle system still playing are kept, and the rest are destroyed. Destroying inside the
    // test works because it is applied once to each element.
    std::erase_if(bursts_, [](const engine::Handle<engine::Node>& burst) {
        engine::Node* shown = burst.get();
        if (shown == nullptr) return true;
        const auto systems = shown->GetScriptsInChildren<engine::ParticleSystem>();
        if (std::ranges::any_of(systems, &engine::ParticleSystem::isPlaying)) return false;
        shown->Destroy();
        return true;
    });
    engine::Resources* resources = engine::Resources::Current();
    // The effect is optional: with no path, no loaded template or no root, the cell completes
    // without a burst.
    const auto* effect = resources && !particle.empty() ? resources->Load<engine::Template>(particle) : nullptr;
    if (effect == nullptr || !vfxRoot) return;
    if (engine::Node* shown = effect->Instantiate(world(), vfxRoot.get())) bursts_.push_back(shown->handle());
}

// Bursts still playing are cut short, as their script will no longer be there to clear them.
void DailyRewardProgressImageBehaviour::DestroyBursts() {
    for (const engine::Handle<engine::Node>& burst : bursts_) {
        if (engine::Node* shown = burst.get()) shown->Destroy();
    }
    bursts_.clear();
}

void DailyMissionRewardAnimationBehaviour::Describe(engine::TypeBuilder<DailyMissionRewardAnimationBehaviour>& type) {
    type.Name("DailyMissionRewardAnimationBehaviour").Base<engine::Script>();
    type.Field("animation", &DailyMissionRewardAnimationBehaviour::animation).Required();
    type.Field("idleMenuAnimations", &DailyMissionRewardAnimationBehaviour::idleMenuAnimations);
    type.Field("animations", &DailyMissionRewardAnimationBehaviour::animations);
}

void DailyMissionRewardAnimationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const auto* reward = dynamic_cast<const MissionEntity*>(&entity);
    if (reward == nullptr || !reward->hasDailyMissionReward() || !animation) return;
    // The idle animation is picked by the chest's type once, on binding; this script listens for
    // nothing afterwards.
    PlayChestIdle(*animation, animations, idleMenuAnimations, reward->dailyMissionReward().value->chestType);
}

void DailyRewardProgressImageBehaviour::OnAnyInteger(MissionEntity& entity, std::int32_t value) {
    // The listener hears every integer in the mission context, so the flag picks out the counter
    // of completed missions. The target still comes from the reward.
    if (entity.isCompletedMissionsCount() && reward_) SetNewCount(value, reward_->quantity().maxValue);
}

void DailyRewardProgressImageBehaviour::SetNewCount(int value, int maxValue) {
    if (engine::ui::Text* text = missionVisualDef.ProgressText())
        text->SetText(engine::Format("{0}/{1}", value, maxValue));
}

void DailyMissionsSliderBehaviour::Describe(engine::TypeBuilder<DailyMissionsSliderBehaviour>& type) {
    type.Name("DailyMissionsSliderBehaviour").Base<engine::Script>();
    type.Field("slider", &DailyMissionsSliderBehaviour::slider).Required();
    type.Field("progressText", &DailyMissionsSliderBehaviour::progressText);
}

void DailyMissionsSliderBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    mission_->AddMissionQuantityListener(engine::Handle<DailyMissionsSliderBehaviour>(this));
    // Adding the listener covers only later changes; this call draws the progress the mission
    // already has.
    OnQuantity(*mission_, mission_->quantity().value, mission_->quantity().maxValue);
}

void DailyMissionsSliderBehaviour::DestroyListeners() {
    if (mission_ && mission_->entityEnabled()) {
        mission_->RemoveMissionQuantityListener(engine::Handle<DailyMissionsSliderBehaviour>(this));
    }
    mission_.Reset();
}

// The bar takes the target with every change: a slot given its next mission while its cell is shown has another.
void DailyMissionsSliderBehaviour::OnQuantity(MissionEntity&, std::int32_t value, std::int32_t maxValue) {
    engine::ui::Slider* bar = slider.get();
    if (bar == nullptr) return;
    // The range is set before the value, so that the value is placed on the new scale: going from
    // 3 of 3 to 7 of 10, the 7 would not fit the old range.
    bar->SetRange(0, static_cast<float>(maxValue));
    bar->SetValueWithoutNotify(static_cast<float>(value));
    // The fill is switched off at zero, so an empty bar shows no sliver of it.
    if (engine::ui::RectTransform* fill = bar->fillRect()) fill->node().SetActive(value > 0);
    // The numbers are read back from the bar and cut to whole ones, so the text agrees with what
    // the bar holds, such as "7/10".
    SetText(progressText, engine::Format("{0}/{1}", static_cast<std::int64_t>(bar->value()),
                                         static_cast<std::int64_t>(bar->maxValue())));
}

// ---- A mission's cell ----

void MissionCellInfoBehaviour::Describe(engine::TypeBuilder<MissionCellInfoBehaviour>& type) {
    type.Name("MissionCellInfoBehaviour").Base<engine::Script>();
    type.Field("infoText", &MissionCellInfoBehaviour::infoText)
        .Required()
        .Field("countsText", &MissionCellInfoBehaviour::countsText);
}

void MissionCellInfoBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The preferences come first because OnMissionType, called below, may need them to name the
    // player's cards.
    prefs_ = game.services.prefsService();
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    mission_->AddMissionTypeListener(engine::Handle<MissionCellInfoBehaviour>(this));
    OnMissionType(*mission_, mission_->missionType().value);
}

void MissionCellInfoBehaviour::DestroyListeners() {
    if (mission_ && mission_->entityEnabled()) {
        mission_->RemoveMissionTypeListener(engine::Handle<MissionCellInfoBehaviour>(this));
    }
    mission_.Reset();
}

// The skills of a class that a mission of that class's skills counts, with the player's own of them by name. The
// mission's words name skills, and every other screen names the same things cards, with their class as the card's
// popup gives it ("A Speed card"): the line says that the two are one, so the player knows which of his cards count.
std::string MissionCellInfoBehaviour::ClassSkillsLine(CarClassType carClass) const {
    if (prefs_ == nullptr) return {};
    const std::string className(ToString(carClass));
    const std::vector<CardType> cards = CardsProgress::GetCollectedCardsByClassCar(carClass, *prefs_);
    // For a class named Speed, a player without such cards reads "Speed skills are Speed cards;
    // you have none yet".
    if (cards.empty()) return engine::Format("{0} skills are {0} cards; you have none yet", className);
    std::string names;
    // At most kNamedCards are looked up, to keep the line short. A card without display data is
    // left out of the names but still counts in the size tested below.
    for (const CardType card : cards | std::views::take(kNamedCards)) {
        if (const CardUiData* ui = Data::Cards()->GetUiData(card)) names += (names.empty() ? "" : ", ") + ui->title;
    }
    // The dots mean that more cards count than are named. Were the limit 3, a player with 5 cards
    // would read three titles and then ", ...".
    if (cards.size() > kNamedCards) names += ", ...";
    return engine::Format("{0} skills are your {0} cards: ", className) + names;
}

// What counts where the mission's words leave it open: which cards its skills are, what a skill must cost, that
// chests count from the end of the mechanic's lessons on, so not the one he opens with a new player, and that
// "Play 2 races" counts the map's plain races only, though a pursuit or a boss is a race to the player too.
std::string MissionCellInfoBehaviour::CountsLine(const MissionEntity& mission, MissionType value) const {
    const double energy = mission.hasCarEnergy() ? mission.carEnergy().amount : 0.0;
    switch (value) {
        case MissionType::OpenChest: return "Every chest opened after the mechanic's lessons counts";
        case MissionType::GameModePlay:
            // The note is for the default mode alone; a mission for another mode, or with none
            // set, gets an empty line.
            if (mission.hasGameMode() && mission.gameMode().value == GameMode::Default) {
                return "Only map races count, not duels, pursuits or bosses";
            }
            return {};
        // A mission of this type must carry its car class, which is read here without a test.
        case MissionType::AbilityClassUse: return ClassSkillsLine(mission.carClass().type);
        case MissionType::AbilityMoreEnergyUse:
            return engine::Format("Skills are cards: each played for more than {0} energy counts", energy);
        case MissionType::AbilityLessEnergyUse:
            return engine::Format("Skills are cards: each played for less than {0} energy counts", energy);
        default: return {};
    }
}

void MissionCellInfoBehaviour::OnMissionType(MissionEntity& mission, MissionType value) {
    // None means the entity has no mission to describe, so the words already shown are left alone.
    if (value == MissionType::None) return;
    // The words state the target, not the progress; that is the slider's part.
    const int n = mission.quantity().maxValue;
    const std::string e = Ending(n);
    const std::string carClass = mission.hasCarClass() ? std::string(ToString(mission.carClass().type)) : "";
    const double energy = mission.hasCarEnergy() ? mission.carEnergy().amount : 0.0;
    std::string text;
    switch (value) {
        case MissionType::OpenChest: text = engine::Format("Open {0} chest{1}", n, e); break;
        case MissionType::AbilityClassUse:
            // For Speed, a target of 3 and the ending "s" this gives "Use Speed skills 3 times".
            // The ending is appended last, since it belongs to "time" and not to the number.
            text = engine::Format("Use {0} skills {1} ", carClass, n) + "time" + e;
            break;
        case MissionType::EnemyDestroy: text = engine::Format("Destroy {0} car{1}", n, e); break;
        case MissionType::FirstPlace: text = engine::Format("Take first place in {0} race{1}", n, e); break;
        case MissionType::EnemyClassDestroy:
            text = engine::Format("Destroy {0} car{1} of ", n, e) + carClass + " type";
            break;
        case MissionType::AbilityMoreEnergyUse:
            // With an energy of 4 and a target of 2 this reads "Use skills for more than 4 energy
            // 2 times". A mission without the energy component would read 0.
            text = engine::Format("Use skills for more than {0} energy ", energy) + engine::Format("{0} time{1}", n, e);
            break;
        case MissionType::AbilityLessEnergyUse:
            text = engine::Format("Use skills for less than {0} energy ", energy) + engine::Format("{0} time{1}", n, e);
            break;
        case MissionType::GameModePlay: {
            const GameMode mode = mission.hasGameMode() ? mission.gameMode().value : GameMode::None;
            // The mode's name is lowered to stand inside the sentence, and the ending goes
            // straight after it, so the name has to be a singular that can take one.
            text = engine::Format("Play {0} ", n) + Lower(GameService::GetModeString(mode)) + e;
            break;
        }
        case MissionType::StayingAlive: text = engine::Format("Survive {0} race{1}", n, e); break;
        // A type without words here gives an empty text, so a new mission type needs a case above.
        default: break;
    }
    SetText(infoText, text);
    // Set along with the words every time, so that a mission with nothing to add replaces the line
    // of the one before it.
    SetText(countsText, CountsLine(mission, value));
}

void MissionCellLayoutBehaviour::Describe(engine::TypeBuilder<MissionCellLayoutBehaviour>& type) {
    type.Name("MissionCellLayoutBehaviour").Base<engine::Script>();
    type.Field("missionVisualDef", &MissionCellLayoutBehaviour::missionVisualDef);
    type.Field("completedMissionLayout", &MissionCellLayoutBehaviour::completedMissionLayout).Required();
    type.Field("activeMissionLayout", &MissionCellLayoutBehaviour::activeMissionLayout).Required();
    type.Field("missionRoot", &MissionCellLayoutBehaviour::missionRoot).Required();
    type.Field("timerLayout", &MissionCellLayoutBehaviour::timerLayout).Required();
}

void MissionCellLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    mission_->AddMissionStateListener(engine::Handle<MissionCellLayoutBehaviour>(this));
    OnMissionState(*mission_, mission_->missionState().value);
}

void MissionCellLayoutBehaviour::DestroyListeners() {
    if (mission_ && mission_->entityEnabled()) {
        mission_->RemoveMissionStateListener(engine::Handle<MissionCellLayoutBehaviour>(this));
    }
    mission_.Reset();
}

// Completed and Active each show their own layout inside the mission's root, while Inactive hides
// the root and shows the timer. Any other state hides all four.
void MissionCellLayoutBehaviour::OnMissionState(MissionEntity&, MissionState value) {
    SetActive(completedMissionLayout, value == MissionState::Completed);
    SetActive(activeMissionLayout, value == MissionState::Active);
    SetActive(missionRoot, value == MissionState::Completed || value == MissionState::Active);
    SetActive(timerLayout, value == MissionState::Inactive);
    missionVisualDef.SetState(value);
}

// Pairs a currency with its picture. The template fills a list of these, and OnMissionReward
// searches it; the pairs below do the same for card rarities.
void MissionCellRewardBehaviour::MissionCurrencyRewardVisual::Describe(
    engine::TypeBuilder<MissionCurrencyRewardVisual>& type) {
    type.Name("MissionCellRewardBehaviour.MissionCurrencyRewardVisual")
        .Constructor<>()
        .Field("rewardType", &MissionCurrencyRewardVisual::rewardType)
        .Field("rewardSprite", &MissionCurrencyRewardVisual::rewardSprite);
}

void MissionCellRewardBehaviour::MissionRarityRewardVisual::Describe(
    engine::TypeBuilder<MissionRarityRewardVisual>& type) {
    type.Name("MissionCellRewardBehaviour.MissionRarityRewardVisual")
        .Constructor<>()
        .Field("rewardType", &MissionRarityRewardVisual::rewardType)
        .Field("rewardSprite", &MissionRarityRewardVisual::rewardSprite);
}

void MissionCellRewardBehaviour::Describe(engine::TypeBuilder<MissionCellRewardBehaviour>& type) {
    type.Name("MissionCellRewardBehaviour").Base<engine::Script>();
    type.Field("rewardCountTexts", &MissionCellRewardBehaviour::rewardCountTexts);
    type.Field("rewardImages", &MissionCellRewardBehaviour::rewardImages);
    type.Field("missionCurrencyRewardsVisual", &MissionCellRewardBehaviour::missionCurrencyRewardsVisual);
    type.Field("missionCardRewardsVisual", &MissionCellRewardBehaviour::missionCardRewardsVisual);
}

void MissionCellRewardBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    mission_->AddMissionRewardListener(engine::Handle<MissionCellRewardBehaviour>(this));
    // Unlike the type and the state, the reward may be missing on binding; the cell then keeps the
    // template's look until one is set.
    if (mission_->hasMissionReward()) OnMissionReward(*mission_, mission_->missionReward().value);
}

void MissionCellRewardBehaviour::DestroyListeners() {
    if (mission_ && mission_->entityEnabled()) {
        mission_->RemoveMissionRewardListener(engine::Handle<MissionCellRewardBehaviour>(this));
    }
    mission_.Reset();
}

void MissionCellRewardBehaviour::OnMissionReward(MissionEntity&, const MissionRewardWeight* value) {
    // Null means no reward is set, and the last look stays.
    if (value == nullptr) return;
    std::string sprite;
    if (value->type == MissionRewardWeightType::Card) {
        for (const auto& visual : missionCardRewardsVisual) {
            // The search runs to the end, so if a rarity is listed twice, the later picture is
            // used. The currencies below behave alike.
            if (visual.rewardType == value->rarityType) sprite = visual.rewardSprite;
        }
    } else if (value->type == MissionRewardWeightType::Currency) {
        for (const auto& visual : missionCurrencyRewardsVisual) {
            if (visual.rewardType == value->currencyType) sprite = visual.rewardSprite;
        }
    }
    for (const auto& image : rewardImages) {
        // A reward without a picture in the lists keeps the old image, though its count is still
        // written below.
        if (engine::ui::Image* shown = image.get(); shown && !sprite.empty()) shown->SetSprite(sprite);
    }
    for (const auto& text : rewardCountTexts) SetText(text, "x" + Int64Extension::ToAbbreviatedString(value->count, 5));
}

void MissionCellTimerBehaviour::Describe(engine::TypeBuilder<MissionCellTimerBehaviour>& type) {
    type.Name("MissionCellTimerBehaviour").Base<engine::Script>();
    type.Field("timeText", &MissionCellTimerBehaviour::timeText).Required();
}

void MissionCellTimerBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    // Two events matter: a new remaining time redraws the text, and the removal of the component
    // means the wait is over.
    mission_->AddMissionTimeRemainingListener(engine::Handle<MissionCellTimerBehaviour>(this));
    mission_->AddMissionTimeRemainingRemovedListener(engine::Handle<MissionCellTimerBehaviour>(this));
    if (mission_->hasTimeRemaining()) OnTimeRemaining(*mission_, mission_->timeRemaining().value);
}

void MissionCellTimerBehaviour::DestroyListeners() {
    // Both listeners come off together, matching the pair added on binding.
    if (mission_ && mission_->entityEnabled()) {
        mission_->RemoveMissionTimeRemainingListener(engine::Handle<MissionCellTimerBehaviour>(this));
        mission_->RemoveMissionTimeRemainingRemovedListener(engine::Handle<MissionCellTimerBehaviour>(this));
    }
    mission_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

void MissionCellTimerBehaviour::OnTimeRemaining(MissionEntity&, float value) {
    SetText(timeText, FormatHoursMinutesSeconds(TimeFormat, value));
}

// The panel is laid out anew, so that the next mission comes into this place.
void MissionCellTimerBehaviour::OnTimeRemainingRemoved(MissionEntity&) {
    // An empty pointer means that the cell is no longer bound, so the panel is not reopened on its
    // behalf.
    if (!services_) return;
    // The panel is fetched first because the missions service needs it to know whose cells to
    // clear.
    UiEntity& panel = ShowAchievementsPanel(*contexts_, AchievementType::Daily, AchievementsPanelState::Open);
    services_->missionsService()->ClearViewCellsMissionsPopup(panel);
}

// ---- Claiming ----

void MissionCellClaimBehaviour::Describe(engine::TypeBuilder<MissionCellClaimBehaviour>& type) {
    type.Name("MissionCellClaimBehaviour").Base<engine::Script>();
    type.Field("claimVfxPrefab", &MissionCellClaimBehaviour::claimVfxPrefab);
    type.Field("claimVfxRoot", &MissionCellClaimBehaviour::claimVfxRoot);
    type.Field("claimButton", &MissionCellClaimBehaviour::claimButton).Required();
}

void MissionCellClaimBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    if (engine::ui::Button* button = claimButton.get()) {
        clicks_ = button->clicked().Connect([this] { ClaimMissionReward_OnClick(); });
    }
    // A check that ended while no cell was bound is answered now.
    if (mission_->hasTimeValidationStatus()) OnTimeValidationStatus(*mission_, mission_->timeValidationStatus().value);
}

void MissionCellClaimBehaviour::DestroyListeners() {
    // This has to come before mission_ is reset: Listen does nothing without a mission, so the
    // listeners would stay on the entity and listening_ would stay true.
    Listen(false);
    clicks_.Disconnect();
    // A reward still waiting for the effect is called off here. The mission's state changes only
    // in ClaimMissionReward, so nothing is lost: the mission is still completed and can be claimed
    // later.
    Unschedule(rewardTask_);
    DestroyClaimVfx();
    // The tap switched the button off; it is restored so that the next binding of this view starts
    // with a working one.
    if (engine::ui::Button* button = claimButton.get()) button->SetInteractable(true);
    mission_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

void MissionCellClaimBehaviour::Listen(bool on) {
    // The flag makes repeated calls harmless, so adding and removing stay paired however a check
    // ends.
    if (!mission_ || listening_ == on) return;
    listening_ = on;
    if (on) {
        mission_->AddMissionTimeValidationStatusListener(engine::Handle<MissionCellClaimBehaviour>(this));
        mission_->AddMissionTimeValidationRequestedRemovedListener(engine::Handle<MissionCellClaimBehaviour>(this));
    } else if (mission_->entityEnabled()) {
        mission_->RemoveMissionTimeValidationStatusListener(engine::Handle<MissionCellClaimBehaviour>(this));
        mission_->RemoveMissionTimeValidationRequestedRemovedListener(engine::Handle<MissionCellClaimBehaviour>(this));
    }
}

// A claim asks the server's clock first; without the internet, or while any mission's check has failed or this one's
// is pending, the player is told that the internet is needed.
void MissionCellClaimBehaviour::ClaimMissionReward_OnClick() {
    if (!mission_ || !services_) return;
    Services& services = *services_;
    InternetService& internet = *services.internetService();
    if (!internet.IsInternetAvailable() || !services.missionsService()->isAllMissionsTimeVerified() ||
        mission_->isTimeValidationRequested()) {
        internet.ShowNoInternetPopup();
        return;
    }
    // Blocks a second tap during the check. The button comes back when the check fails or the cell
    // is unbound.
    if (engine::ui::Button* button = claimButton.get()) button->SetInteractable(false);
    engine::Resources* resources = engine::Resources::Current();
    const auto* effect =
        resources && !claimVfxPrefab.empty() ? resources->Load<engine::Template>(claimVfxPrefab) : nullptr;
    if (effect && claimVfxRoot) {
        if (engine::Node* shown = effect->Instantiate(world(), claimVfxRoot.get())) claimVfx_ = shown->handle();
    }
    if (Scheduler()) {
        // The effect is removed after its set time even if no answer to the check ever comes.
        vfxTask_ = Scheduler()->CallMethodWithDelay(
            this, modules::general::SchedulerAction(this, &MissionCellClaimBehaviour::DestroyClaimVfx),
            ClaimVfxDuration, false);
    }
    // Kept so that the answer can tell how much of the effect has already played.
    tapTime_ = services.timeService()->RealtimeSinceStartup();
    // Listening starts before the request is made, so that even an immediate answer is heard.
    Listen(true);
    mission_->isTimeValidationRequested(true);
}

void MissionCellClaimBehaviour::OnTimeValidationStatus(MissionEntity& mission, TimeValidationStatus value) {
    // Done first, because withdrawing the request and removing the status below would otherwise
    // call this script's own listeners.
    Listen(false);
    if (value == TimeValidationStatus::Success && mission.isTimeValidationRequested()) {
        mission.isTimeValidationRequested(false);
    }
    // The status is used up here; left on the entity, it would be answered again at the next
    // binding.
    mission.RemoveTimeValidationStatus();
    if (value != TimeValidationStatus::Success) {
        if (services_) services_->internetService()->ShowNoInternetPopup();
        // Nothing was given: the player may claim again once the network is back, without reopening the panel.
        if (engine::ui::Button* button = claimButton.get()) button->SetInteractable(true);
        return;
    }
    const MissionRewardWeight* reward = mission.hasMissionReward() ? mission.missionReward().value : nullptr;
    // A good answer is not enough by itself: a mission that is waiting out its time, still active
    // or without a real reward gives nothing.
    if (mission.hasTimeRemaining() || mission.missionState().value == MissionState::Active || reward == nullptr ||
        reward->type == MissionRewardWeightType::None) {
        return;
    }
    // With no effect showing there is nothing to wait for. This also covers an answer slower than
    // the effect, since DestroyClaimVfx has emptied the handle by then.
    if (!claimVfx_ || !services_) {
        ClaimMissionReward(mission);
        return;
    }
    // The reward waits only for the rest of the effect. Were the effect 2 seconds long, an answer
    // after 0.5 would leave 1.5 to wait; a time already past is held at 0 and not allowed below
    // it.
    const float elapsed = services_->timeService()->RealtimeSinceStartup() - tapTime_;
    if (Scheduler()) {
        rewardTask_ = Scheduler()->CallMethodWithDelay(
            this, modules::general::SchedulerAction(this, &MissionCellClaimBehaviour::GiveDelayedReward),
            std::max(0.0f, ClaimVfxDuration - elapsed), false);
    }
}

void MissionCellClaimBehaviour::OnTimeValidationRequestedRemoved(MissionEntity& mission) {
    // The request was withdrawn without an answer, so listening ends. If a status is present,
    // OnTimeValidationStatus does this itself.
    if (!mission.hasTimeValidationStatus()) Listen(false);
}

// Called both by the timer and on unbinding. Either way the task and the handle are emptied, so a
// second call does nothing.
void MissionCellClaimBehaviour::DestroyClaimVfx() {
    Unschedule(vfxTask_);
    if (engine::Node* effect = claimVfx_.get()) effect->Destroy();
    claimVfx_ = {};
}

void MissionCellClaimBehaviour::GiveDelayedReward() {
    // The task has just run, so only the reference is dropped and there is nothing to unschedule.
    rewardTask_.reset();
    if (mission_) ClaimMissionReward(*mission_);
}

void MissionCellClaimBehaviour::ClaimMissionReward(MissionEntity& mission) {
    if (!services_) return;
    Services& services = *services_;
    // The reward must exist by now; OnTimeValidationStatus has turned away missions without one.
    const MissionRewardWeight& reward = *mission.missionReward().value;
    // The panel is taken before the mission is changed, so that it can still be closed at the end.
    const Ref<UiEntity> panel = mission.hasUiHandler() ? mission.uiHandler().handler : Ref<UiEntity>();
    const bool isCard = reward.type == MissionRewardWeightType::Card;
    if (isCard) {
        const std::vector<CardType> collected =
            PlayerCollection(*services.prefsService()).UsableCollectedCardsByRarity(reward.rarityType);
        // The prize's rarity was drawn among those of the collected cards that the player's cars can take, so a card
        // is found; should none be, the mission is claimed with nothing to give.
        if (!collected.empty()) {
            // The index is drawn below the list's size, which is why the list must not be empty
            // here.
            const CardType card = collected[GameRandom::Get().Below(static_cast<int>(collected.size()))];
            RewardService::RewardInfo info;
            info.rewardType = RewardService::RewardType::Mission;
            auto prize = std::make_shared<AbilityRewardCardResult>();
            prize->abilityType = card;
            prize->quantity = reward.count;
            services.rewardService()->AddRewards({prize}, info, AchievementType::Daily);
        }
    } else {
        // Everything that is not a card is paid as currency; a reward of type None has been turned
        // away before this point.
        EarnCurrency(*contexts_->meta, reward.currencyType, CurrencyEarnActivityType::DailyMission, reward.count);
    }
    services.analyticsService()->CreateFirebaseEvent(
        "challenge_reward", {{"mission_name", std::string(ToString(mission.missionType().value))}});
    // Comes after the giving, and the layout script answers it by hiding the mission and showing
    // the timer.
    mission.ReplaceMissionState(MissionState::Inactive);
    mission.isReplaced(true);
    // Only a card closes the panel. After currency it stays open, so the player can go on
    // claiming.
    if (isCard && panel && panel->entityEnabled()) panel->isDestroyed(true);
}

// ---- Refreshing ----

void RefreshDailyMissionsBehaviour::Describe(engine::TypeBuilder<RefreshDailyMissionsBehaviour>& type) {
    type.Name("RefreshDailyMissionsBehaviour").Base<engine::Script>();
    type.Field("button", &RefreshDailyMissionsBehaviour::button).Required();
    type.Field("countPrice", &RefreshDailyMissionsBehaviour::countPrice);
}

void RefreshDailyMissionsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    mission_ = Ref<MissionEntity>(dynamic_cast<MissionEntity*>(&entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    // Read once and kept, so the price on the button and the gems charged on a press are the same
    // number.
    price_ = Data::Missions()->priceRefresh;
    SetText(countPrice, std::to_string(price_));
    if (engine::ui::Button* control = button.get()) clicks_ = control->clicked().Connect([this] { RefreshMissions(); });
}

void RefreshDailyMissionsBehaviour::DestroyListeners() {
    clicks_.Disconnect();
    mission_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

void RefreshDailyMissionsBehaviour::RefreshMissions() {
    // Only a mission that is waiting has anything to shorten; for others no gems are spent.
    if (!mission_ || !services_ || !mission_->hasTimeRemaining()) return;
    Contexts& contexts = *contexts_;
    Services& services = *services_;
    // Paying comes first, and when it fails no mission is changed. With a price of 50 and 20 gems
    // owned, the small bank opens for the missing 30.
    if (!SpendCurrency(*contexts.meta, CurrencyType::Gem, CurrencySpendActivityType::None, price_, "daily_missions")) {
        const std::int64_t owned = Balance(contexts.meta->gemsEntity());
        services.bankService()->CreateMiniBank(CurrencyType::Gem, price_ - owned, "daily_missions");
        return;
    }
    std::vector<Ref<MissionEntity>> cooling;
    // One payment ends the wait of every mission that has one, not just of the cell pressed. The
    // entities are first copied into a list, so changing their times does not disturb the group
    // being read.
    contexts.mission->GetGroup(MissionMatcher::TimeRemaining()).GetEntities(cooling);
    std::vector<MissionEntity*> refreshed;
    for (const Ref<MissionEntity>& mission : cooling) {
        // The time is set to zero and the component stays, so timers hear a change here; the panel
        // is laid out anew only when the component is removed.
        mission->ReplaceTimeRemaining(0);
        refreshed.push_back(mission.get());
    }
    // All are saved in one call. The plain pointers stay good for it because the list of
    // references above still holds the entities.
    services.missionsService()->SaveMissions(refreshed);
}

}  // namespace game
