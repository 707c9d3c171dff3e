/*
 * Runs the tutorials: one game entity carries the current step in its Tutorial component, and this
 * code starts it, moves it from step to step and ends it. RunTutorial refuses a lesson whose game
 * state is not the current one, NextTutorialStep advances it, and past the last step EndTutorial
 * completes it and tries the main chain's next lesson. The place in memory, tutorialStateTemp_,
 * moves with the running step, while the place in the preferences changes at checkpoints and when
 * the chain moves on, so a restart resumes from the latter. The tapping hand, the announcer, the
 * highlight candidates and the step conditions are kept here too.
 */
#include "game/tutorial/tutorial_service.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/ui/hangar_auto_popup_lock.h"
#include "modules/framework/json/json.h"

namespace game {
namespace {

// A race's tutorial starts with its own race, the one started without a map race, already in Start, where the race
// is set up from the tutorial's scenario; a map race or a mode's race that starts while it is pending stays that race.
bool BelongsToState(GameState tutorialState, GameState current, GameContext& game) {
    if (tutorialState == current) return true;
    // Start without a race entity does not count, so the lesson stays pending until the race
    // exists.
    const GameEntity* race = game.activeRaceEntity();
    return tutorialState == GameState::Game && current == GameState::Start && race && !race->hasRaceData();
}

namespace json = modules::general::compact_json;

// Upper bound of the loop that creates the storages; a tutorial type numbered above it would have
// none, and GetTutorialStorage would throw for it.
constexpr TutorialType LastTutorialType = TutorialType::TutorialMainChainEnded;
constexpr float InverseHandDegrees = 168.0f;

}  // namespace

// The hand's group leaves out entities with a highlight candidate, because
// CreateHighlightCandidate sets the same TutorialHand flag on those; without the exclusion
// ShowTutorialHand could take a candidate for the hand and move it about.
TutorialService::TutorialService(Contexts& contexts, PrefsService& prefsService, IViewService& viewService)
    : Service(contexts),
      prefsService_(prefsService),
      viewService_(viewService),
      tutorials_(contexts.game->GetGroup(GameMatcher::Tutorial())),
      tutorialAnnouncers_(contexts.game->GetGroup(GameMatcher::TutorialAnnouncer())),
      tutorialHands_(
          contexts.game->GetGroup(GameMatcher::TutorialHand().NoneOf({GameMatcher::TutorialHighlightCandidate()}))) {
    // A step type that is not registered here has no condition, and TryGetStepCondition returns
    // null for it.
    stepConditions_.emplace(TutorialStepType::UseCard, std::make_unique<TutorialUseCardCondition>());
    stepConditions_.emplace(TutorialStepType::HighlightUpgradeCards,
                            std::make_unique<TutorialHighlightUpgradeCardCondition>(*contexts.meta, prefsService));
    stepConditions_.emplace(TutorialStepType::HighlightScrollCards,
                            std::make_unique<TutorialHighlightScrollCardCondition>());
    stepConditions_.emplace(TutorialStepType::HighlightFirstRaceModeAndFuel,
                            std::make_unique<TutorialHighlightRaceModeCondition>());
    stepConditions_.emplace(TutorialStepType::HighlightChest,
                            std::make_unique<TutorialHighlightLessonChestCondition>(*contexts.chest));
    stepConditions_.emplace(TutorialStepType::HighlightSlot,
                            std::make_unique<TutorialHighlightUnselectedSlotCondition>());
    stepConditions_.emplace(TutorialStepType::HighlightUpgradeButton,
                            std::make_unique<TutorialHighlightSelectUpgradeButtonCardCondition>());
    // Every card of the list has a Use button, shown only on the chosen one: the hand goes there.
    stepConditions_.emplace(TutorialStepType::HighlightUseButton,
                            std::make_unique<TutorialHighlightSelectUpgradeButtonCardCondition>());
    stepConditions_.emplace(TutorialStepType::ReplaceSlotCard,
                            std::make_unique<TutorialHighlightRemoveCandidateCondition>());
    stepConditions_.emplace(TutorialStepType::HighlightUpgradeCarButton,
                            std::make_unique<TutorialHighlightSelectUpgradeButtonCarCondition>());
    // A mechanic's step lights what his words speak of, not whatever a screen can light as he speaks.
    stepConditions_.emplace(TutorialStepType::Announcer, std::make_unique<TutorialAnnouncerSpokenOfCondition>());
    // Counts the enum's numeric values from 1, so value 0 gets no storage.
    for (int value = 1; value <= static_cast<int>(LastTutorialType); ++value) {
        const auto type = static_cast<TutorialType>(value);
        tutorialStorages_.emplace(type, TutorialPrefsStorage(type, prefsService));
    }
}

TutorialService::~TutorialService() = default;

// Throws rather than returning null, so callers use the result unchecked; the methods that start,
// advance or end a lesson all depend on the asset.
const TutorialData& TutorialService::TutorialAsset() {
    const TutorialData* data = Data::Tutorial();
    if (data == nullptr) throw std::runtime_error("The tutorial asset Data/Tutorial/TutorialData does not load");
    return *data;
}

// Fits a saved place to the main chain. Once the chain is complete the state passes through
// unchanged; before that, a type outside the chain is replaced by the chain's first. It also sets
// mainTutorialChainIndexTemp_, even when called from a query such as IsChainTutorialDue, and
// EndTutorial later counts on from that index. With a chain of A, B, C and a saved B, the index
// becomes 1.
TutorialStateSave TutorialService::SetStateMainChainTutorial(TutorialStateSave state) {
    const TutorialData& data = TutorialAsset();
    if (MainTutorialChainPrefs::IsCompleteMainChainsTutorial(prefsService_)) return state;
    const auto& chain = data.MainTutorialChains();
    const auto found = std::find(chain.begin(), chain.end(), state.tutorialType);
    if (found != chain.end()) {
        mainTutorialChainIndexTemp_ = static_cast<int>(found - chain.begin());
    } else {
        mainTutorialChainIndexTemp_ = 0;
        if (!chain.empty()) state.tutorialType = chain.front();
    }
    return state;
}

// Answers which state the game has to be in for the saved lesson to run, without starting it; with
// no lesson left that is the main hangar.
GameState TutorialService::RunGameState() {
    const TutorialStateSave state = SetStateMainChainTutorial(TutorialState());
    if (state.tutorialType == TutorialType::None) return GameState::HangarMain;
    return TutorialAsset().GetTutorialGameState(state.tutorialType);
}

// Reads the place from the preferences, not from memory, so whoever moves the chain on must save
// first. If the game is in another state RunTutorial does nothing, and the saved place waits for a
// later call.
void TutorialService::RunChainTutorial() {
    const TutorialStateSave state = SetStateMainChainTutorial(TutorialState());
    if (state.tutorialType != TutorialType::None) RunTutorial(state.tutorialType, state.stepIndex);
}

// Makes the same state check as RunTutorial, so a lesson counts as due only where that check would
// let it start.
bool TutorialService::IsChainTutorialDue() {
    const TutorialStateSave state = SetStateMainChainTutorial(TutorialState());
    GameContext& game = *contexts_.game;
    return state.tutorialType != TutorialType::None && game.hasGameState() &&
           BelongsToState(TutorialAsset().GetTutorialGameState(state.tutorialType), game.gameState().state, game);
}

bool TutorialService::IsTutorialRunningOrDue() { return contexts_.game->hasTutorial() || IsChainTutorialDue(); }

// Starts or restarts a lesson at the given step. It returns null when the game has no state or the
// wrong one, or when the step is outside the list, and those checks come before any change, so a
// refused call leaves a running lesson as it was.
GameEntity* TutorialService::RunTutorial(TutorialType tutorialType, int indexTutorialStep) {
    const TutorialData& data = TutorialAsset();
    GameContext& game = *contexts_.game;
    if (!game.hasGameState() ||
        !BelongsToState(data.GetTutorialGameState(tutorialType), game.gameState().state, game)) {
        return nullptr;
    }
    const auto& steps = data.GetStepsInfo(tutorialType);
    // The negative test has to come first, since a negative index cast to size_t would turn into a
    // huge number.
    if (indexTutorialStep < 0 || static_cast<std::size_t>(indexTutorialStep) >= steps.size()) return nullptr;
    HangarAutoPopupLock::isLocked = true;
    tutorialStateTemp_ = {tutorialType, indexTutorialStep};
    GameEntity* entity = tutorials_.GetSingleEntity();
    if (entity == nullptr) {
        entity = &game.CreateEntity();
    } else {
        // The entity may be one that EndTutorial marked finished a moment ago, when the chain goes
        // straight on to its next lesson; the mark has to go or the new lesson would count as
        // ended.
        entity->isFinished(false);
    }
    entity->ReplaceTutorial(tutorialType, steps[static_cast<std::size_t>(indexTutorialStep)]);
    return entity;
}

// Moves on by one step and ends the lesson when there is none left. With three steps, index 1
// becomes 2 and shows the last step; the next call makes it 3, which is past the list, and goes to
// EndTutorial. Calling it without a tutorial entity throws.
void TutorialService::NextTutorialStep() {
    GameEntity* entity = tutorials_.GetSingleEntity();
    if (entity == nullptr) throw std::logic_error("Tutorial is not running!");
    const TutorialData& data = TutorialAsset();
    const TutorialType type = tutorialStateTemp_.tutorialType;
    const auto& steps = data.GetStepsInfo(type);
    ++tutorialStateTemp_.stepIndex;
    if (static_cast<std::size_t>(tutorialStateTemp_.stepIndex) < steps.size()) {
        const TutorialStepInfo& step = steps[static_cast<std::size_t>(tutorialStateTemp_.stepIndex)];
        // A checkpoint saves the number named by the step, not the step's own index, so a restart
        // resumes where the step says.
        if (step.isCheckpoint) SetTutorialState({type, step.nextStepNumber});
        // The hand is hidden before the new step is announced, so that a listener answering that
        // step can still bring it back through ShowTutorialHand.
        if (!step.isUseTutorialHand) HideTutorialHand();
        entity->ReplaceTutorial(type, step);
        return;
    }
    EndTutorial(*entity, type);
}

// Does nothing when the lesson has already finished, so a second call cannot push the chain index
// on twice.
void TutorialService::EndRunningTutorial() {
    GameEntity* entity = tutorials_.GetSingleEntity();
    if (entity == nullptr || entity->isFinished()) return;
    EndTutorial(*entity, tutorialStateTemp_.tutorialType);
}

// A lesson outside the main chain that ends while the chain is still to be gone through leaves the chain's saved place
// as it stands: forgotten, it would send a restart back to the chain's first lesson.
void TutorialService::EndTutorial(GameEntity& entity, TutorialType type) {
    // The type is passed by value because EndRunningTutorial hands over this very field; a
    // reference would be cleared here before the storage is marked complete.
    tutorialStateTemp_ = {};
    GetTutorialStorage(type).SetComplete();
    entity.isFinished(true);
    const auto& chain = TutorialAsset().MainTutorialChains();
    const bool inChain = std::find(chain.begin(), chain.end(), type) != chain.end();
    if (inChain) {
        // In a chain of three, ending the lesson at index 0 gives 1 and moves on to the second;
        // ending the one at index 2 gives 3, which is past the end, and the whole chain is marked
        // complete.
        ++mainTutorialChainIndexTemp_;
        if (static_cast<std::size_t>(mainTutorialChainIndexTemp_) < chain.size()) {
            // Saved before RunChainTutorial, which reads the place back from the preferences; in
            // the other order it would start the old lesson again.
            SetTutorialState({chain[static_cast<std::size_t>(mainTutorialChainIndexTemp_)], 0});
            RunChainTutorial();
            HideTutorialHand();
            HangarAutoPopupLock::isLocked = false;
            return;
        }
        MainTutorialChainPrefs::CompleteTutorial(prefsService_);
    }
    if (inChain || MainTutorialChainPrefs::IsCompleteMainChainsTutorial(prefsService_)) {
        prefsService_.DeleteKey(TutorialStateSaveKey);
    }
    HideTutorialHand();
    HangarAutoPopupLock::isLocked = false;
}

// True when the chain's next lesson is played in a race. A lesson outside the chain and the
// chain's last one both give false, and the test for the last one also keeps the iterator from
// being read past the end.
bool TutorialService::LeadsToRace() const {
    const TutorialData& data = TutorialAsset();
    const auto& chain = data.MainTutorialChains();
    const auto running = std::find(chain.begin(), chain.end(), tutorialStateTemp_.tutorialType);
    if (running == chain.end() || running + 1 == chain.end()) return false;
    return data.GetTutorialGameState(*(running + 1)) == GameState::Game;
}

// Drops a lesson that belongs to a race without marking it complete or touching the saved place,
// so it can be started again from there. Lessons of other states go on running.
void TutorialService::StopRaceTutorial() {
    GameContext& game = *contexts_.game;
    if (!game.hasTutorial() || game.tutorialEntity()->isFinished()) return;
    if (TutorialAsset().GetTutorialGameState(game.tutorial().tutorialType) != GameState::Game) return;
    DropRunningTutorial();
}

void TutorialService::SkipTutorials() {
    // The running lesson may be outside the main chain, which the loop below would miss. It has to
    // be read here, before DropRunningTutorial clears it.
    if (tutorialStateTemp_.tutorialType != TutorialType::None)
        GetTutorialStorage(tutorialStateTemp_.tutorialType).SetComplete();
    for (const TutorialType type : TutorialAsset().MainTutorialChains()) GetTutorialStorage(type).SetComplete();
    MainTutorialChainPrefs::CompleteTutorial(prefsService_);
    prefsService_.DeleteKey(TutorialStateSaveKey);
    if (contexts_.game->hasTutorial()) DropRunningTutorial();
    HangarAutoPopupLock::isLocked = false;
}

// Takes the Tutorial component away at once instead of marking the entity finished, and records no
// completion. Callers check beforehand that a tutorial exists.
void TutorialService::DropRunningTutorial() {
    tutorialStateTemp_ = {};
    contexts_.game->RemoveTutorial();
    HideTutorialHand();
}

// A damaged save, or one that names no tutorial of the game, reads as a new player's, so that the main chain starts
// again from its first tutorial rather than the game stopping; one that names a step past its tutorial's list starts
// that tutorial again from its first step, so that a player far along the chain does not go back to its start. Either
// stays stored until a step saves over it.
TutorialStateSave TutorialService::TutorialState() const {
    const auto text = prefsService_.GetString(TutorialStateSaveKey, std::nullopt);
    if (!text) return {};
    TutorialStateSave state;
    try {
        const json::Value value = json::Json::Deserialize(*text);
        const json::Value* type = value.Find("tutorialType");
        const json::Value* step = value.Find("stepIndex");
        // A field that is missing or is not an integer keeps its default instead of failing the
        // whole save.
        if (type != nullptr && type->isInteger()) state.tutorialType = static_cast<TutorialType>(type->AsInt64());
        if (step != nullptr && step->isInteger()) state.stepIndex = static_cast<int>(step->AsInt64());
    } catch (const std::exception& error) {
        engine::log::Warning("TutorialService", std::string("Unreadable tutorial state: ") + error.what());
        return {};
    }
    const TutorialData& data = TutorialAsset();
    // Tested before the step index, because the step list can only be looked up for a type that
    // the asset knows.
    if (!data.tutorialsDictionary.contains(state.tutorialType)) {
        engine::log::Warning("TutorialService", "The tutorial state names no tutorial of the game: " + *text);
        return {};
    }
    if (state.stepIndex < 0 ||
        static_cast<std::size_t>(state.stepIndex) >= data.GetStepsInfo(state.tutorialType).size()) {
        engine::log::Warning("TutorialService", "The tutorial state names no step of its tutorial: " + *text);
        // For a tutorial of four steps the valid indices are 0 to 3, so a saved 4 comes back as
        // step 0 of the same tutorial.
        return {state.tutorialType, 0};
    }
    return state;
}

// The keys must match those that TutorialState reads. The type is stored as its enum number, so
// renumbering TutorialType would make existing saves point at other lessons.
void TutorialService::SetTutorialState(const TutorialStateSave& state) {
    json::Value value = json::Value::Dictionary();
    value.Set(json::Value(std::string("tutorialType")), json::Value(static_cast<std::int32_t>(state.tutorialType)));
    value.Set(json::Value(std::string("stepIndex")), json::Value(static_cast<std::int32_t>(state.stepIndex)));
    prefsService_.SetString(TutorialStateSaveKey, json::Json::Serialize(value));
}

// There is one hand entity, created on first use and afterwards only moved to the new control. Its
// view is left inactive here, so showing it is up to whoever activates the view later.
GameEntity& TutorialService::ShowTutorialHand(engine::Node& positionTapRoot, bool isInverseRotation) {
    GameEntity* hand = tutorialHands_.GetSingleEntity();
    if (hand == nullptr) {
        hand = &contexts_.game->CreateEntity();
        hand->isTutorialHand(true);
        const AssetPaths* paths = Data::Assets();
        hand->AddAsset(paths != nullptr ? paths->tutorialHand : std::string());
        viewService_.CreateView(*contexts_.game, *hand);
    }
    // A hand hidden earlier in the same frame, when one step ends and the next points at a control, stays.
    hand->isFinished(false);
    hand->ReplaceParent(positionTapRoot.handle(), /*worldPositionStays=*/false);
    // The view may be absent even after CreateView, and its handle may be empty; the hand entity
    // is returned in either case.
    if (hand->hasView()) {
        if (const engine::Handle<IView> view = hand->view().value) {
            view->SetActive(false);
            // The plain case sets the identity rotation explicitly, since a reused hand would
            // otherwise keep the turn it was given for an earlier control.
            view->SetRotation(isInverseRotation
                                  ? glm::angleAxis(glm::radians(InverseHandDegrees), engine::Vec3(0, 0, 1))
                                  : engine::Quat(1, 0, 0, 0));
        }
    }
    return *hand;
}

// Only marks the hand finished, which ShowTutorialHand can still take back; without a hand it does
// nothing.
void TutorialService::HideTutorialHand() {
    if (GameEntity* hand = tutorialHands_.GetSingleEntity()) hand->isFinished(true);
}

void TutorialService::CreateHighlightCandidate(engine::ecs::Entity& candidate, bool isShowTutorialHand) {
    GameEntity& entity = contexts_.game->CreateEntity();
    // The candidate is added before the hand flag, so the entity does not match the hand's group
    // even for a moment.
    entity.AddTutorialHighlightCandidate(Ref<engine::ecs::Entity>(candidate));
    entity.isTutorialHand(isShowTutorialHand);
}

// An announcer kind without a template gets none, and its view is reported missing.
GameEntity& TutorialService::ShowMechanicAnnouncer(const TutorialStepInfo& stepInfo) {
    // Makes a new entity on each call without looking for an earlier announcer, unlike
    // ShowTutorialHand, which reuses its hand.
    const AssetPaths* paths = Data::Assets();
    std::string asset;
    if (paths != nullptr) {
        if (const auto found = paths->tutorialAnnouncers.find(stepInfo.mechanicParameter.announcer);
            found != paths->tutorialAnnouncers.end()) {
            asset = found->second;
        }
    }
    GameEntity& announcer = contexts_.game->CreateEntity();
    announcer.AddAsset(asset);
    announcer.AddTutorialAnnouncer(stepInfo.mechanicParameter.speech);
    const GameController* controller = GameController::InstanceIfExist();
    engine::ui::RectTransform* uiRoot = controller != nullptr ? controller->uiRoot() : nullptr;
    // Without a game controller or a UI root the parent is an empty handle, and the announcer is
    // still created.
    announcer.AddParent(uiRoot != nullptr ? uiRoot->node().handle() : engine::Handle<engine::Node>(),
                        /*worldPositionStays=*/false);
    if (TutorialData::IsBlurBehindMechanic(stepInfo.type)) announcer.isBlur(true);
    return announcer;
}

GameEntity* TutorialService::GetAnnouncer() const { return tutorialAnnouncers_.GetSingleEntity(); }

// Marks the announcer for destruction, so unlike the hand it is not brought back: the next one is
// a new entity. Without an announcer it does nothing.
void TutorialService::HideMechanicAnnouncer() {
    if (GameEntity* announcer = GetAnnouncer()) announcer->isDestroyed(true);
}

// The service keeps ownership of the condition, so the pointer must not outlive it.
const ITutorialStepCondition* TutorialService::TryGetStepCondition(TutorialStepType tutorialStepType) const {
    const auto found = stepConditions_.find(tutorialStepType);
    return found != stepConditions_.end() ? found->second.get() : nullptr;
}

// Throws std::out_of_range for a type that the constructor made no storage for.
TutorialPrefsStorage& TutorialService::GetTutorialStorage(TutorialType tutorialType) {
    return tutorialStorages_.at(tutorialType);
}

}  // namespace game
