#include "game/tutorial/tutorial_announcer_views.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include <glm/common.hpp>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/sound.h"
#include "game/model/ui.h"
#include "game/tutorial/tutorial_hand_behaviour.h"
#include "game/tutorial/tutorial_highlight_views.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/position_provider.h"
#include "game/types/tutorial_step_type.h"
#include "game/ui/hangar_auto_popup_lock.h"

namespace game {

namespace {

constexpr int OpaqueAlpha = 255;
constexpr std::string_view AppearClip = "appear";
constexpr std::string_view IdleClip = "idle";
constexpr std::string_view SpeakBeginClip = "speakBegin";

bool BlocksTapToNextStep(const TutorialStepInfo& step) {
    return TutorialData::IsShowMechanic(step) && step.mechanicParameter.isBlockTapToNextStep;
}

bool CoversNone(const engine::Rect& place, std::span<const engine::Rect> areas) {
    return std::ranges::none_of(areas, [&place](const engine::Rect& area) {
        const engine::Rect covered = place.Intersection(area);
        return covered.width > 0 && covered.height > 0;
    });
}

// The smallest rectangle that holds two others, or one and a point.
engine::Rect WithRect(const engine::Rect& area, const engine::Rect& other) {
    const engine::Vec2 low = glm::min(area.min(), other.min()), high = glm::max(area.max(), other.max());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Rect WithPoint(const engine::Rect& area, engine::Vec2 point) {
    return WithRect(area, {point.x, point.y, 0, 0});
}

// The smallest rectangle of the canvas that holds both an area and a node's own rectangle.
engine::Rect WithRectOf(const engine::Rect& area, const engine::Node& node) {
    const engine::ui::RectTransform* other = engine::ui::RectOf(node);
    return other != nullptr ? WithRect(area, other->canvasRect()) : area;
}

// The mechanic's sizes, his own first, where he finds no place clear of all that he keeps off.
constexpr float SpeakerSizes[] = {1.0f, 0.8f, 0.65f, 0.5f};

// Whether every group that holds a part of a screen takes touches, as the garage's front does only while its tab is
// open.
bool TakesTouches(const engine::Node& node) {
    for (const engine::Node* up = &node; up != nullptr; up = up->parent()) {
        const auto* group = up->GetScript<engine::ui::CanvasGroup>();
        if (group != nullptr && !group->blocksRaycasts()) return false;
    }
    return true;
}

bool OnScreen(const engine::Rect& place, const engine::Rect& screen) {
    return place.x >= screen.x && place.y >= screen.y && place.x + place.width <= screen.x + screen.width &&
           place.y + place.height <= screen.y + screen.height;
}

}  // namespace

void SetNextTutorialStep(Contexts& contexts, TutorialService& tutorial) {
    GameEntity* running = contexts.game->tutorialEntity();
    if (running == nullptr) return;
    if (running->isFinished()) {
        running->isDestroyed(true);
    } else {
        tutorial.NextTutorialStep();
    }
}

void AnnouncerSpeechBehaviour::Describe(engine::TypeBuilder<AnnouncerSpeechBehaviour>& type) {
    type.Name("AnnouncerSpeechBehaviour").Base<engine::Script>();
    type.Field("speechTextMesh", &AnnouncerSpeechBehaviour::speechTextMesh)
        .Required()
        .Field("cloud", &AnnouncerSpeechBehaviour::cloud)
        .Required()
        .Field("tapHintGroup", &AnnouncerSpeechBehaviour::tapHintGroup)
        .Field("cloudShowDuration", &AnnouncerSpeechBehaviour::cloudShowDuration)
        .Field("speechSpeed", &AnnouncerSpeechBehaviour::speechSpeed)
        .Field("animation", &AnnouncerSpeechBehaviour::animation)
        .Field("customIdle", &AnnouncerSpeechBehaviour::customIdle);
    type.Handler("Continue", &AnnouncerSpeechBehaviour::Continue);
}

// The cloud grows after a wait as long as its growth, and the first line starts to type as it grows, so that the
// cloud never stands empty: by the time it is whole its first word is there.
void AnnouncerSpeechBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* announcer = dynamic_cast<GameEntity*>(&entity);
    if (announcer == nullptr) return;
    contexts_ = &game.contexts;
    tutorial_ = game.services.tutorialService();
    sound_ = game.services.soundService();
    announcer_ = engine::ecs::Ref<GameEntity>(announcer);
    announcer->AddTutorialAnnouncerListener(engine::Handle<AnnouncerSpeechBehaviour>(this));
    isFirstSay_ = false;
    revealing_ = false;
    if (speechTextMesh) speechTextMesh->SetText("");
    if (tapHintGroup) tapHintGroup->SetAlpha(0);
    engine::Handle<engine::Node> grown = cloud;
    if (grown) grown->SetLocalScale({0, 0, 0});
    sequence_.Kill();
    sequence_ = tweens_.Sequence(engine::Owner(*this));
    sequence_.AppendInterval(cloudShowDuration)
        .AppendCallback([this] { StartReveal(); })
        .Append(tweens_
                    .To<engine::Vec3>(
                        engine::Owner(*this), [grown] { return grown ? grown->localScale() : engine::Vec3(1); },
                        [grown](engine::Vec3 value) {
                            if (grown) grown->SetLocalScale(value);
                        },
                        engine::Vec3(1, 1, 1), cloudShowDuration)
                    .SetEase(engine::Ease::OutBack));
    if (announcer->hasTutorialAnnouncer()) OnTutorialAnnouncer(*announcer, announcer->tutorialAnnouncer().speech);
    if (animation) {
        clipCompleted_ =
            animation->state().completed.Connect([this](const engine::TrackEntry& entry) { QueueIdles(entry); });
    }
    Play(AppearClip);
    isFirstSay_ = true;
}

void AnnouncerSpeechBehaviour::DestroyListeners() {
    if (announcer_ && announcer_->hasTutorialAnnouncerListener()) {
        announcer_->RemoveTutorialAnnouncerListener(engine::Handle<AnnouncerSpeechBehaviour>(this));
    }
    announcer_.Reset();
    sequence_.Kill();
    revealing_ = false;
    clipCompleted_.Disconnect();
    lastClip_.reset();
}

// A new line stops the voice of the last one; every line after the first starts to show at once.
void AnnouncerSpeechBehaviour::OnTutorialAnnouncer(GameEntity&, std::string speech) {
    if (voice_ && voice_->entityEnabled()) voice_->isSoundStop(true);
    voice_.Reset();
    if (sound_ != nullptr) {
        if (SoundEntity* voice = sound_->PlaySoundTutorialCharacter(cloudShowDuration)) {
            voice_ = engine::ecs::Ref<SoundEntity>(voice);
        }
    }
    if (speechTextMesh) speechTextMesh->SetText(std::move(speech));
    SetTextAlpha(0);
    if (tapHintGroup) tapHintGroup->SetAlpha(0);
    state_ = SpeechState::Speak;
    if (isFirstSay_) {
        StartReveal();
        Play(SpeakBeginClip);
    }
}

void AnnouncerSpeechBehaviour::Play(std::string_view clip) {
    if (animation) lastClip_ = animation->SetAnimation(0, clip, /*loop=*/false);
}

// A single pass holds its last pose once it has completed, so the idles follow the clip that completes with nothing
// queued after it: a plain idle, one of his own, and a plain idle again, and so on for as long as he stands there.
void AnnouncerSpeechBehaviour::QueueIdles(const engine::TrackEntry& finished) {
    if (!animation || &finished != lastClip_.get()) return;
    lastClip_ = animation->AddAnimation(0, IdleClip, /*loop=*/false);
    if (const std::string* idle = RandomCustomIdle()) lastClip_ = animation->AddAnimation(0, *idle, /*loop=*/false);
    lastClip_ = animation->AddAnimation(0, IdleClip, /*loop=*/false);
}

// Never the one played last, while there are two to choose from.
const std::string* AnnouncerSpeechBehaviour::RandomCustomIdle() {
    if (customIdle.empty()) return nullptr;
    std::size_t pick = random_.Below(customIdle.size());
    while (customIdle.size() > 1 && pick == lastCustomIdle_) pick = random_.Below(customIdle.size());
    lastCustomIdle_ = pick;
    return &customIdle[pick];
}

void AnnouncerSpeechBehaviour::Continue() {
    if (state_ == SpeechState::Speak) {
        ShowLineWhole();
    } else if (state_ == SpeechState::Finish) {
        state_ = SpeechState::None;
        if (contexts_ != nullptr && tutorial_ != nullptr && contexts_->game->hasTutorial() &&
            !contexts_->game->tutorial().step.mechanicParameter.isBlockTapToNextStep) {
            SetNextTutorialStep(*contexts_, *tutorial_);
        }
    }
}

void AnnouncerSpeechBehaviour::SetTextAlpha(float alpha) {
    engine::ui::Text* text = speechTextMesh.get();
    if (text == nullptr) return;
    text->ClearCharacterColors();
    const engine::Color color = text->color();
    for (int i = 0; i < text->characterCount(); ++i) text->SetCharacterColor(i, color.WithAlpha(color.a * alpha));
}

// The line stands whole, and only now does the cloud say that a tap goes on.
void AnnouncerSpeechBehaviour::ShowLineWhole() {
    SetTextAlpha(1);
    revealing_ = false;
    if (state_ == SpeechState::Speak) state_ = SpeechState::Finish;
    if (tapHintGroup) tapHintGroup->SetAlpha(1);
}

void AnnouncerSpeechBehaviour::StartReveal() {
    revealing_ = true;
    revealAlpha_.clear();
    revealStart_ = 0;
    revealEnd_ = 0;
}

// One step of the typewriter: every character from the first not yet whole to the last reached fades in by a share
// of the speed, and one more character is reached.
void AnnouncerSpeechBehaviour::OnFixedStep() {
    engine::ui::Text* text = speechTextMesh.get();
    if (!revealing_ || text == nullptr) return;
    const int count = text->characterCount();
    const int step = std::max(1, static_cast<int>(OpaqueAlpha / speechSpeed));
    const engine::Color color = text->color();
    revealAlpha_.resize(std::size_t(count), 0);
    for (int i = revealStart_; i <= revealEnd_ && i < count; ++i) {
        const int alpha = std::min(revealAlpha_[std::size_t(i)] + step, OpaqueAlpha);
        revealAlpha_[std::size_t(i)] = alpha;
        text->SetCharacterColor(i, color.WithAlpha(color.a * float(alpha) / OpaqueAlpha));
        if (alpha >= OpaqueAlpha && ++revealStart_ >= count) {
            ShowLineWhole();
            return;
        }
    }
    if (revealEnd_ + 1 < count) ++revealEnd_;
}

void TutorialAnnouncerTouchBehaviour::Describe(engine::TypeBuilder<TutorialAnnouncerTouchBehaviour>& type) {
    type.Name("TutorialAnnouncerTouchBehaviour").Base<engine::Script>();
    type.Field("touchGroup", &TutorialAnnouncerTouchBehaviour::touchGroup)
        .Required()
        .Field("tapHint", &TutorialAnnouncerTouchBehaviour::tapHint);
}

void TutorialAnnouncerTouchBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.game).AddAnyTutorialListener(engine::Handle<TutorialAnnouncerTouchBehaviour>(this));
    if (game.contexts.game->hasTutorial()) {
        GameEntity& tutorial = *game.contexts.game->tutorialEntity();
        OnAnyTutorial(tutorial, tutorial.tutorial().tutorialType, tutorial.tutorial().step);
    }
}

void TutorialAnnouncerTouchBehaviour::OnAnyTutorial(GameEntity&, TutorialType, TutorialStepInfo step) {
    const bool tapGoesOn = !BlocksTapToNextStep(step);
    if (touchGroup) touchGroup->SetBlocksRaycasts(tapGoesOn);
    SetActive(tapHint, tapGoesOn);
}

void CloudClearAreaBehaviour::Describe(engine::TypeBuilder<CloudClearAreaBehaviour>& type) {
    type.Name("CloudClearAreaBehaviour").Base<engine::Script>();
    type.Field("steps", &CloudClearAreaBehaviour::steps)
        .Field("givenUpFirst", &CloudClearAreaBehaviour::givenUpFirst)
        .Field("steppedPastIn", &CloudClearAreaBehaviour::steppedPastIn);
}

bool CloudClearAreaBehaviour::KeptClearIn(TutorialStepType step) const {
    return steps.empty() || std::find(steps.begin(), steps.end(), step) != steps.end();
}

bool CloudClearAreaBehaviour::SteppedPastIn(TutorialStepType step) const {
    return std::find(steppedPastIn.begin(), steppedPastIn.end(), step) != steppedPastIn.end();
}

void MechanicFloorBehaviour::Describe(engine::TypeBuilder<MechanicFloorBehaviour>& type) {
    type.Name("MechanicFloorBehaviour").Base<engine::Script>();
}

void AnnouncerCloudPlacementBehaviour::Describe(engine::TypeBuilder<AnnouncerCloudPlacementBehaviour>& type) {
    type.Name("AnnouncerCloudPlacementBehaviour").Base<engine::Script>();
    type.Field("cloud", &AnnouncerCloudPlacementBehaviour::cloud)
        .Required()
        .Field("speaker", &AnnouncerCloudPlacementBehaviour::speaker)
        .Field("tail", &AnnouncerCloudPlacementBehaviour::tail)
        .Field("margin", &AnnouncerCloudPlacementBehaviour::margin)
        .Field("narrowestShare", &AnnouncerCloudPlacementBehaviour::narrowestShare)
        .Field("lowestShare", &AnnouncerCloudPlacementBehaviour::lowestShare);
}

void AnnouncerCloudPlacementBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    hands_ = &game.contexts.game->GetGroup(
        engine::ecs::Matcher::AllOf({GameMatcher::TutorialHand(), GameMatcher::Parent()})
            .NoneOf({GameMatcher::TutorialHighlightCandidate(), GameMatcher::Finished()}));
    cars_ =
        &game.contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::BodyPosition()}).NoneOf({CarMatcher::Destroyed()}));
    popups_ = &game.contexts.ui->GetGroup(
        UiMatcher::AllOf({UiMatcher::Popup(), UiMatcher::View()}).NoneOf({UiMatcher::Destroyed()}));
    cameras_ = game.contexts.camera.get();
    game_ = game.contexts.game.get();
}

void AnnouncerCloudPlacementBehaviour::DestroyListeners() {
    hands_ = nullptr;
    cars_ = nullptr;
    popups_ = nullptr;
    cameras_ = nullptr;
    game_ = nullptr;
}

// Points of the world as the main camera shows them on the cloud's canvas: the box that holds them all, or nothing
// where there is no camera or one of them stands behind it.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::BoxOnCanvas(std::span<const engine::Vec3> corners) const {
    const CameraEntity* main = cameras_ ? cameras_->mainEntity() : nullptr;
    if (corners.empty() || main == nullptr || !main->hasCamera() || !main->camera().value) return std::nullopt;
    const engine::Camera camera = main->camera().value->camera();
    const engine::Vec2 view = ui_.graphics().viewSize();
    std::optional<engine::Rect> box;
    for (const engine::Vec3& corner : corners) {
        const auto pixel = camera.Project(corner, view);
        if (!pixel) return std::nullopt;
        const engine::Vec2 point = ui_.PixelToCanvas(node(), engine::Vec2(*pixel));
        box = box ? WithPoint(*box, point) : engine::Rect{point.x, point.y, 0, 0};
    }
    return box;
}

// Where a node's rectangle shows on the cloud's canvas: on a canvas that the world carries (a plate over a car, the
// garage car's own), as the main camera shows it; on a screen's canvas, as it stands.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::AreaOnCanvas(const engine::Node& shown) const {
    const engine::ui::RectTransform* rect = engine::ui::RectOf(shown);
    if (rect == nullptr) return std::nullopt;
    for (const engine::Node* up = &shown; up != nullptr; up = up->parent()) {
        const engine::Canvas* world = up->GetScript<engine::Canvas>();
        if (world == nullptr || !world->worldSpace()) continue;
        const engine::Rect area = rect->canvasRect();
        std::vector<engine::Vec3> corners;
        for (const engine::Vec2 corner : {area.min(), area.max()})
            corners.emplace_back(world->worldTransform() * glm::vec4(corner, 0, 1));
        return BoxOnCanvas(corners);
    }
    return rect->canvasRect();
}

// The race's cars as the main camera shows them on the cloud's canvas: each a box about a car's size around its body,
// from the road up to its name plate, however high the car's size hangs it.
AnnouncerCloudPlacementBehaviour::CarAreas AnnouncerCloudPlacementBehaviour::CarAreasOnCanvas() const {
    constexpr float kHalfLength = 2.6f, kBelow = 1, kAbove = 2.2f;  // metres from the body's centre
    CarAreas areas;
    if (cars_ == nullptr) return areas;
    std::vector<engine::ecs::Ref<CarEntity>> buffer;
    for (const auto& car : cars_->GetEntities(buffer)) {
        if (!car->bodyPosition().value) continue;
        const engine::Vec3 body = car->bodyPosition().value->GetPosition();
        const engine::Vec3 corners[] = {body + engine::Vec3{-kHalfLength, -kBelow, 0},
                                        body + engine::Vec3{kHalfLength, kAbove, 0}};
        const std::optional<engine::Rect> box = BoxOnCanvas(corners);
        if (!box) continue;  // behind the camera: nothing of it to keep in sight
        engine::Rect area = *box;
        // The plate's words stand on the canvas that the car carries in the world.
        const engine::Node* shown = car->hasView() && car->view().value ? &car->view().value->gameObject() : nullptr;
        const engine::Canvas* world = shown ? shown->GetScriptInChildren<engine::Canvas>() : nullptr;
        if (world != nullptr && world->worldSpace()) {
            for (const engine::ui::Text* text : shown->GetScriptsInChildren<engine::ui::Text>()) {
                const auto words = AreaOnCanvas(text->node());
                if (words) area = WithRect(area, *words);
            }
        }
        if (car->hasTimeScale() && car->timeScale().value == 0) areas.standing.push_back(area);
        if (car->isPlayer()) {
            areas.player = area;
        } else {
            areas.rivals.push_back(area);
        }
    }
    return areas;
}

// The control the hand stands on, with the hand, on the canvas.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::HandArea() const {
    GameEntity* hand = hands_ ? hands_->GetSingleEntity() : nullptr;
    const engine::Node* control = HandControl();
    const engine::ui::RectTransform* rect = control ? engine::ui::RectOf(*control) : nullptr;
    if (rect == nullptr) return std::nullopt;
    engine::Rect area = rect->canvasRect();
    if (hand->hasView() && hand->view().value) area = WithRectOf(area, hand->view().value->gameObject());
    return area;
}

// The hand's picture, which reaches out from the control's edge, on the canvas.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::HandPictureArea() const {
    GameEntity* hand = hands_ ? hands_->GetSingleEntity() : nullptr;
    if (hand == nullptr || !hand->hasView() || !hand->view().value) return std::nullopt;
    const auto* picture =
        hand->view().value->gameObject().GetScriptInChildren<TutorialHandPictureBehaviour>(/*includeInactive=*/true);
    const engine::ui::RectTransform* rect = picture ? engine::ui::RectOf(picture->node()) : nullptr;
    if (rect == nullptr) return std::nullopt;
    return rect->canvasRect();
}

const engine::Node* AnnouncerCloudPlacementBehaviour::HandControl() const {
    GameEntity* hand = hands_ ? hands_->GetSingleEntity() : nullptr;
    return hand ? hand->parent().value.get() : nullptr;
}

// What stands still on the screen that the mechanic and his cloud keep clear of, the most wanted first: the hand's
// control, the controls that the step lights, each followed by what its highlight names with it (the panel that the
// step speaks of, which may stand anywhere on the screen, so it is kept clear on its own), then the marked parts of
// every screen, those given up first last. Under an open popup only the popup's own marked parts count: what it
// covers is out of sight. The lit controls and the marked parts stand on canvases beside the cloud's own, so they are
// looked for from the scene's top.
std::vector<engine::Rect> AnnouncerCloudPlacementBehaviour::AreasToKeepClear(Marks& marks) const {
    std::vector<engine::Rect> areas;
    const auto keepClear = [&areas](const engine::Node* node) {
        if (const engine::ui::RectTransform* rect = node ? engine::ui::RectOf(*node) : nullptr)
            areas.push_back(rect->canvasRect());
    };
    const engine::Node* top = &node();
    while (top->parent() != nullptr) top = top->parent();
    const auto highlights = top->GetScriptsInChildren<TutorialHighlightBehaviour>();
    if (const auto hand = HandArea()) {
        areas.push_back(*hand);
        for (const TutorialHighlightBehaviour* highlight : highlights) {
            if (highlight->HandTarget() == HandControl()) keepClear(highlight->cloudClearArea.get());
        }
    }
    for (const TutorialHighlightBehaviour* highlight : highlights) {
        if (!highlight->isHighlighted() || !highlight->highlightedObject) continue;
        keepClear(highlight->highlightedObject.get());
        keepClear(highlight->cloudClearArea.get());
    }
    const GameEntity* tutorial = game_ ? game_->tutorialEntity() : nullptr;
    const TutorialStepType step = tutorial ? tutorial->tutorial().step.type : TutorialStepType::None;
    std::vector<const engine::Node*> popups;
    std::vector<engine::ecs::Ref<UiEntity>> buffer;
    if (popups_ != nullptr) {
        for (const auto& popup : popups_->GetEntities(buffer)) {
            if (StandsOverScreen(*popup) && popup->view().value) popups.push_back(&popup->view().value->gameObject());
        }
    }
    const auto inSight = [&popups](const engine::Node& marked) {
        return popups.empty() || std::ranges::any_of(popups, [&marked](const engine::Node* popup) {
                   return marked.IsSelfOrDescendantOf(*popup);
               });
    };
    std::vector<engine::Rect> givenUpFirst;
    for (const CloudClearAreaBehaviour* marked : top->GetScriptsInChildren<CloudClearAreaBehaviour>()) {
        if (!marked->isActiveAndEnabled() || !inSight(marked->node())) continue;
        const auto area = AreaOnCanvas(marked->node());
        if (!area) continue;
        if (!marked->KeptClearIn(step)) {
            marks.forOtherSteps.push_back(*area);
            continue;
        }
        (marked->givenUpFirst ? givenUpFirst : areas).push_back(*area);
        if (marked->SteppedPastIn(step)) marks.steppedPast.push_back(*area);
        if (marked->node().GetScript<engine::ui::Button>() != nullptr) marks.buttons.push_back(*area);
    }
    areas.insert(areas.end(), givenUpFirst.begin(), givenUpFirst.end());
    FindFloor(*top, inSight, marks);
    return areas;
}

// His floor where one is in sight and takes touches, with every other control that stands on it and takes touches
// there: a button that comes and goes, as the garage's daily missions, or one that the screen's layout brings onto it
// at some shape; each with the words it shows, as the offer's countdown under its button.
void AnnouncerCloudPlacementBehaviour::FindFloor(const engine::Node& top,
                                                 const std::function<bool(const engine::Node&)>& inSight,
                                                 Marks& marks) const {
    for (const MechanicFloorBehaviour* floor : top.GetScriptsInChildren<MechanicFloorBehaviour>()) {
        if (floor->isActiveAndEnabled() && inSight(floor->node()) && TakesTouches(floor->node())) {
            marks.floor = AreaOnCanvas(floor->node());
            break;
        }
    }
    if (!marks.floor) return;
    for (const engine::ui::Button* control : top.GetScriptsInChildren<engine::ui::Button>()) {
        const engine::Node& shown = control->node();
        if (!control->isActiveAndEnabled() || shown.IsSelfOrDescendantOf(node()) || !inSight(shown) ||
            !TakesTouches(shown))
            continue;
        auto area = AreaOnCanvas(shown);
        if (!area) continue;
        for (const engine::ui::Text* words : shown.GetScriptsInChildren<engine::ui::Text>())
            area = WithRectOf(*area, words->node());
        if (!CoversNone(*area, std::span(&*marks.floor, 1))) marks.controlsOnFloor.push_back(*area);
    }
}

// The mechanic stays on the ground where he can: under something that he speaks of, he steps to its right, and only
// where that leaves the screen or stands on another such thing does he climb onto it, if it is low enough, or onto
// something low that reaches under him there. In a race he keeps off the cars as well; a car that stands still, as the
// race stands while he speaks, he steps right of as of anything else, but never beside one that moves. He stands there
// or back at the screen's edge, at his own size where he can and else smaller, as on a 4:3 screen, whose road runs
// close above the energy bar that he stands on, or in a crowded garage; where he stands smaller, he grows there as far
// as the place lets him, up to his own size. Where no place at any size clears them all and nothing moves, he clears as
// many as he can, and in a race the cars always, as at 4:3 beside a boss, where the player's car stands too near the
// screen's left edge for him and he stands between the two cars over the card row; off a race he stands at home at his
// own size where none clears even the first. In a race where none keeps him off the cars, he stays out of sight and
// his cloud speaks alone.
AnnouncerCloudPlacementBehaviour::Room AnnouncerCloudPlacementBehaviour::PlaceSpeaker(
    std::span<const engine::Rect> areas, const Marks& marks, std::span<const engine::Rect> cars,
    std::span<const engine::Rect> standingCars, const engine::Rect& screen) {
    Room room{screen, std::nullopt, std::nullopt};
    engine::ui::RectTransform* face = speaker.get();
    if (face == nullptr) return room;
    if (!speakerHome_) speakerHome_ = face->anchoredPosition();
    // Where he stands at home at his own size, his rectangle's, whatever his scale (none while he is out of sight): it
    // is drawn at his scale about its pivot.
    const float scale = face->node().localScale().x;
    const engine::Rect now = face->canvasRect();
    const engine::Vec2 pivot = face->pivot(), full{face->rect().width, face->rect().height};
    if (full.x <= 0 || full.y <= 0) return room;
    engine::Rect home{now.x, now.y, full.x, full.y};
    home.x += speakerHome_->x - face->anchoredPosition().x + pivot.x * full.x * (scale - 1);
    home.y += speakerHome_->y - face->anchoredPosition().y + pivot.y * full.y * (scale - 1);
    // A marked button is a control that his line does not speak of, as a 4:3 garage's "Edit cards": he stands smaller
    // rather than climb onto one, and climbs onto it only where no place at any size clears them all otherwise, rather
    // than stand over it.
    bool ontoButtons = false;
    // At a size, at home or at the screen's left edge, or stepped off what stands still there (of `still`), clear of
    // all that he keeps off (`kept`).
    const auto standClearOf = [&](std::span<const engine::Rect> still, std::span<const engine::Rect> kept, float size,
                                  float left) -> std::optional<engine::Rect> {
        const engine::Rect at{left, home.y, home.width * size, home.height * size};
        if (CoversNone(at, kept)) return at;
        // He climbs only onto what reaches under him and stays below his middle at his own size, such as a bar along
        // the screen's foot, and onto a marked button only where he may.
        const auto onto = [&](const engine::Rect& under, float x) -> std::optional<engine::Rect> {
            if (!ontoButtons && std::ranges::find(marks.buttons, under) != marks.buttons.end()) return std::nullopt;
            const bool low = under.y + under.height <= home.y + home.height / 2;
            const bool underHim = under.x < x + at.width && x < under.x + under.width;
            if (!low || !underHim) return std::nullopt;
            return engine::Rect{x, under.y + under.height + margin, at.width, at.height};
        };
        const auto clearOnScreen = [&](const std::optional<engine::Rect>& place) {
            return place && OnScreen(*place, screen) && CoversNone(*place, kept);
        };
        for (const engine::Rect& clear : still) {
            if (CoversNone(at, std::span(&clear, 1))) continue;
            const engine::Rect right{clear.x + clear.width + margin, at.y, at.width, at.height};
            if (clearOnScreen(right)) return right;
            if (const auto above = onto(clear, at.x); clearOnScreen(above)) return above;
            for (const engine::Rect& under : still) {
                if (const auto aboveRight = onto(under, right.x); clearOnScreen(aboveRight)) return aboveRight;
            }
        }
        // He steps right of a car that stands still as of anything else, climbing only onto what is no car.
        for (const engine::Rect& car : standingCars) {
            if (CoversNone(at, std::span(&car, 1))) continue;
            const engine::Rect right{car.x + car.width + margin, at.y, at.width, at.height};
            if (clearOnScreen(right)) return right;
            for (const engine::Rect& under : still) {
                if (const auto aboveRight = onto(under, right.x); clearOnScreen(aboveRight)) return aboveRight;
            }
        }
        // Where what holds him off there is a part that he steps past, as the garage's side buttons beside the car's
        // panel, he steps on past it along the foot, at this size, before he stands smaller.
        for (const engine::Rect& clear : still) {
            if (CoversNone(at, std::span(&clear, 1))) continue;
            engine::Rect past{clear.x + clear.width + margin, at.y, at.width, at.height};
            while (OnScreen(past, screen) && !CoversNone(past, still)) {
                const auto holding = [&past](const engine::Rect& area) {
                    return !CoversNone(past, std::span(&area, 1));
                };
                const auto passed = [&marks](const engine::Rect& area) {
                    return std::ranges::find(marks.steppedPast, area) != marks.steppedPast.end();
                };
                if (!std::ranges::all_of(still | std::views::filter(holding), passed)) break;
                for (const engine::Rect& next : still | std::views::filter(holding))
                    past.x = std::max(past.x, next.x + next.width + margin);
            }
            if (clearOnScreen(past)) return past;
        }
        return std::nullopt;
    };
    // The largest size, up to his own, at which he stands at a place's foot on the screen clear of them all: whatever
    // reaches right of and above that foot holds him to its left or under it. In hundredths, short of what holds him.
    const auto largest = [&](const engine::Rect& place, std::span<const engine::Rect> kept) {
        float size = std::min({1.0f, (screen.x + screen.width - place.x) / home.width,
                               (screen.y + screen.height - place.y) / home.height});
        for (const engine::Rect& area : kept) {
            if (area.x + area.width <= place.x || area.y + area.height <= place.y) continue;
            size = std::min(size, std::max((area.x - place.x) / home.width, (area.y - place.y) / home.height));
        }
        return std::floor(size * 100) / 100;
    };
    std::vector<engine::Rect> all(areas.begin(), areas.end());
    all.insert(all.end(), cars.begin(), cars.end());
    room.faceHome = home;
    // On a floor of his own he stands on its foot at its left end, as large as the floor holds him and as what he
    // keeps off and the controls on it let him, or right of a control that holds him there where he stands larger
    // right of it: right of the garage's daily missions and offer where the two of them, one over the other at the
    // floor's left end, would hold him small under them, but never on past the car. Only where that leaves him less
    // than his smallest size does he look elsewhere.
    if (marks.floor) {
        const engine::Rect& floor = *marks.floor;
        std::vector<engine::Rect> kept(all);
        kept.insert(kept.end(), marks.controlsOnFloor.begin(), marks.controlsOnFloor.end());
        const auto sizeAt = [&](float left) {
            const engine::Rect foot{left, floor.y, floor.x + floor.width - left, floor.height};
            return std::min({largest(foot, kept), std::floor(foot.width / home.width * 100) / 100,
                             std::floor(foot.height / home.height * 100) / 100});
        };
        constexpr float Smallest = SpeakerSizes[std::size(SpeakerSizes) - 1];
        const float atLeftEnd = sizeAt(floor.x);
        float left = floor.x, size = atLeftEnd;
        for (const engine::Rect& control : marks.controlsOnFloor) {
            if (control.x >= floor.x + home.width * std::max(atLeftEnd, Smallest)) continue;
            const float right = control.x + control.width + margin;
            if (const float there = sizeAt(right); there > size) {
                left = right;
                size = there;
            }
        }
        if (size >= Smallest) {
            room.face = engine::Rect{left, floor.y, home.width * size, home.height * size};
            room.onFloor = true;
            return room;
        }
    }
    const auto placeClearOf = [&](std::span<const engine::Rect> still,
                                  std::span<const engine::Rect> kept) -> std::optional<engine::Rect> {
        for (const float size : SpeakerSizes) {
            auto target = standClearOf(still, kept, size, home.x);
            if (!target) target = standClearOf(still, kept, size, screen.x);
            if (!target) continue;
            const float grown = std::max(target->width / home.width, largest(*target, kept));
            target->width = home.width * grown;
            target->height = home.height * grown;
            return target;
        }
        return std::nullopt;
    };
    std::optional<engine::Rect> target = placeClearOf(areas, all);
    if (!target) {
        ontoButtons = true;
        target = placeClearOf(areas, all);
    }
    // Where no place clears them all and nothing moves, he clears as many as he can, as his cloud does: those given up
    // first and the last marked parts go first, so that he keeps off the control and what the step speaks of, and in a
    // race off the cars, which he never stands over.
    const bool nothingMoves = standingCars.size() == cars.size();
    for (std::size_t kept = areas.size(); !target && nothingMoves && kept-- > 1;) {
        std::vector<engine::Rect> keptNow(areas.begin(), areas.begin() + std::ptrdiff_t(kept));
        keptNow.insert(keptNow.end(), cars.begin(), cars.end());
        target = placeClearOf(areas.first(kept), keptNow);
    }
    if (!target && cars.empty()) target = home;
    room.face = target;
    return room;
}

// Where his cloud finds no place clear of all that it keeps off, as on a 4:3 map whose pins leave it too little room
// between them and above him at his size, he stands smaller where he stands, as large as lets it find one beside him.
std::optional<AnnouncerCloudPlacementBehaviour::Spoken> AnnouncerCloudPlacementBehaviour::StandSmallerBesideCloud(
    std::span<const engine::Rect> areas, const engine::Rect& home, const Room& room) const {
    if (!room.face || !room.faceHome) return std::nullopt;
    const float size = room.face->width / room.faceHome->width;
    for (const float smaller : SpeakerSizes) {
        if (smaller >= size) continue;
        Room stood = room;
        stood.face =
            engine::Rect{room.face->x, room.face->y, room.faceHome->width * smaller, room.faceHome->height * smaller};
        if (const auto place = PlaceClearOf(areas, home, stood); place && StandsBeside(*place, stood)) {
            return Spoken{stood, *place};
        }
    }
    return std::nullopt;
}

// Where a cloud standing at its place with the mechanic at his finds no place beside him, as on a 16:9 map whose
// pins crowd round him at home, he steps along the screen's foot, right of what stands there or to the screen's
// right end, to where his cloud, clear of them all, stands nearest him, with its tail; of such places, the nearest
// his own. There his cloud takes the place nearest its home that is clear of them all, or, where that stands far from
// him, the place nearest where it would stand beside him there, as its home beside him at home, so that on a wide map
// whose pins leave no room by its home it stands by him past them. He first looks for one where he and his cloud hide
// nothing the screen marks at any of its steps (a map's chapter, which the fuel line does not speak of), and only then
// for one clear of what this step keeps clear. In a race he stays where he is.
std::optional<AnnouncerCloudPlacementBehaviour::Spoken> AnnouncerCloudPlacementBehaviour::StepBesideCloud(
    std::span<const engine::Rect> areas, std::span<const engine::Rect> markedForOtherSteps, const engine::Rect& home,
    const Room& room) const {
    if (!room.face || !room.faceHome) return std::nullopt;
    const engine::Rect& face = *room.face;
    const auto gap = [](const engine::Rect& a, const engine::Rect& b) {
        return std::max({a.x - b.x - b.width, b.x - a.x - a.width, 0.0f}) +
               std::max({a.y - b.y - b.height, b.y - a.y - a.height, 0.0f});
    };
    std::vector<engine::Rect> everyMarked(areas.begin(), areas.end());
    everyMarked.insert(everyMarked.end(), markedForOtherSteps.begin(), markedForOtherSteps.end());
    for (const std::span<const engine::Rect> kept : {std::span<const engine::Rect>(everyMarked), areas}) {
        std::vector<float> lefts{room.screen.x + room.screen.width - (room.faceHome->x - room.screen.x) - face.width};
        for (const engine::Rect& clear : kept) lefts.push_back(clear.x + clear.width + margin);
        std::ranges::sort(lefts, {}, [&face](float x) { return std::abs(x - face.x); });
        std::optional<Spoken> nearest;
        for (const float x : lefts) {
            const engine::Rect at{x, room.faceHome->y, face.width, face.height};
            if (!OnScreen(at, room.screen) || !CoversNone(at, kept)) continue;
            Room stepped = room;
            stepped.face = at;
            auto place = PlaceClearOf(kept, home, stepped);
            if (!place || !StandsBeside(*place, stepped)) {
                // Where the places nearest its home are far from him there, those nearest its place beside him there.
                engine::Rect homeThere = home;
                homeThere.x += at.x - room.faceHome->x;
                homeThere.y += at.y - room.faceHome->y;
                place = PlaceClearOf(kept, homeThere, Room{room.screen, at, at});
            }
            if (!place || !StandsBeside(*place, stepped)) continue;
            if (!nearest || gap(*place, at) < gap(nearest->cloud, *nearest->room.face)) {
                nearest = Spoken{stepped, *place};
            }
        }
        if (nearest) return nearest;
    }
    return std::nullopt;
}

// The mechanic stands where he was placed, at his size there, or out of sight where he has no place.
void AnnouncerCloudPlacementBehaviour::Stand(const Room& room) {
    engine::ui::RectTransform* face = speaker.get();
    if (face == nullptr || !room.faceHome || !speakerHome_) return;
    const float size = room.face ? room.face->width / room.faceHome->width : 0;
    if (size != face->node().localScale().x) face->node().SetLocalScale({size, size, 1});
    if (!room.face) return;
    const engine::Vec2 full{face->rect().width, face->rect().height};
    const engine::Vec2 position =
        *speakerHome_ + (room.face->min() - room.faceHome->min()) + face->pivot() * full * (size - 1);
    if (position != face->anchoredPosition()) face->SetAnchoredPosition(position);
}

// A place on the screen that reaches no further over the mechanic than the cloud's home does over him at home: beside
// him, above or below, it may stand, but not slide over him.
bool AnnouncerCloudPlacementBehaviour::Fits(const engine::Rect& place, const engine::Rect& home, const Room& room) {
    if (!OnScreen(place, room.screen)) return false;
    if (!room.face || !room.faceHome) return true;
    const auto over = [](const engine::Rect& cloud, const engine::Rect& face) {
        const engine::Rect covered = cloud.Intersection(face);
        return covered.height > 0 ? covered.width : 0.0f;
    };
    return over(place, *room.face) <= over(home, *room.faceHome);
}

// Home when it fits and covers none of the areas, else where the mechanic has taken it, else the place at its own size
// nearest its home beside one or two of them, so that it stays by the mechanic where the room allows; else the first
// place beside one of them that covers none, narrowed: to the room beside it in its own row, and last, right of it and
// narrowed to the room left before the screen's edge, in its own row or at the screen's foot, where a narrow screen
// leaves too little room in the row on either side of it; and last, lowered as well to the room under what stands
// above it, as between a 4:3 map's header and the pins under it, or, where what stands beside it reaches above its
// foot, narrowed to the room before that first, as over a 4:3 garage's header between the car's name under it and
// the side buttons beside it.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::PlaceClearOf(std::span<const engine::Rect> areas,
                                                                           const engine::Rect& home,
                                                                           const Room& room) const {
    if (Fits(home, home, room) && CoversNone(home, areas)) return home;
    if (room.face && room.faceHome && room.face != room.faceHome) {
        // He takes his cloud with him where he steps, narrowed to keep its margin off the screen's edge if it would
        // run off it.
        engine::Rect taken = home;
        taken.x += room.face->x - room.faceHome->x;
        taken.y += room.face->y - room.faceHome->y;
        engine::Rect narrowed = taken;
        narrowed.width = std::min(taken.width, room.screen.x + room.screen.width - margin - taken.x);
        const engine::Rect places[] = {taken, narrowed};
        for (const engine::Rect& place : places) {
            if (place.width >= home.width * narrowestShare && Fits(place, home, room) && CoversNone(place, areas))
                return place;
        }
    }
    if (const auto whole = NearestPlaceBesideTwo(areas, home, room, Shape::Whole)) return whole;
    for (const engine::Rect& clear : areas) {
        const float leftRoom = clear.x - margin - home.x;
        const float rightStart = clear.x + clear.width + margin;
        const float rightRoom = home.x + home.width - rightStart;
        const float toEdge = std::min(home.width, room.screen.x + room.screen.width - margin - rightStart);
        const engine::Rect places[] = {{home.x, home.y, leftRoom, home.height},
                                       {rightStart, home.y, rightRoom, home.height},
                                       {rightStart, home.y, toEdge, home.height},
                                       {rightStart, room.screen.y + margin, toEdge, home.height}};
        for (const engine::Rect& place : places) {
            if (place.width >= home.width * narrowestShare && Fits(place, home, room) && CoversNone(place, areas))
                return place;
        }
    }
    if (const auto narrowed = NearestPlaceBesideTwo(areas, home, room, Shape::Narrowed)) return narrowed;
    if (const auto lowered = NearestPlaceBesideTwo(areas, home, room, Shape::Lowered)) return lowered;
    return NearestPlaceBesideTwo(areas, home, room, Shape::NarrowedLowered);
}

// In the column beside one of the areas (or its home column, or beside the mechanic who has stepped off his home) and
// the row beside another (or its home row, or above him), at its own size: the place nearest its home that fits and
// covers none, such as above the car and left of a panel at the top, or above and left of the mechanic who has stepped
// right of the garage's car panel.
// Narrowed, the nearest such place in those rows or just above or below the mechanic, in those columns or at the
// screen's left edge, narrowed to the room left before whatever stands to its right in its row, such as between a
// map's chosen race and its panel on a 4:3 screen, above the mechanic who has stepped off the Chapters button.
// Lowered, first to the room under whatever stands above it in its columns, then narrowed to the room right of it;
// narrowed and lowered, the other way round, so that what stands beside it no longer counts as standing above it.
// Beside him, only the places from whose corner its tail reaches the mechanic count, and they may lower further.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::NearestPlaceBesideTwo(std::span<const engine::Rect> areas,
                                                                                    const engine::Rect& home,
                                                                                    const Room& room, Shape shape,
                                                                                    bool besideHim) const {
    const bool narrowed = shape != Shape::Whole;
    const float lowest = besideHim ? lowestShareBesideHim : lowestShare;
    std::vector<float> columns{home.x}, rows{home.y};
    for (const engine::Rect& clear : areas) {
        columns.push_back(clear.x + clear.width + margin);
        columns.push_back(clear.x - margin - home.width);
        rows.push_back(clear.y + clear.height + margin);
        rows.push_back(clear.y - margin - home.height);
    }
    // Narrowed, the rows just above and just below the mechanic count as the areas' rows do, wherever he stands.
    if (narrowed && room.face) {
        rows.push_back(room.face->y + room.face->height + margin);
        rows.push_back(room.face->y - margin - home.height);
    }
    // Narrowed, a place may start at the screen's left edge, as over the garage's car panel left of its side buttons.
    if (narrowed) columns.push_back(room.screen.x + margin);
    // Where the mechanic has stepped off his home, the places beside him, and whole above him, count too, each kept the
    // margin off what stands around it, as a place beside an area is by its column or row. Narrowed, the row above him
    // is not pushed again: it is among the areas' rows above, taken as they are, its place narrowed to keep the margin
    // off what stands on its right.
    const std::size_t besideAreaColumns = columns.size(), besideAreaRows = rows.size();
    // On his floor, those whose corner on his side stands over his left edge or his right one.
    if (besideHim && room.onFloor) {
        columns.push_back(room.face->x);
        columns.push_back(room.face->x + room.face->width - home.width);
    }
    if (room.face && room.faceHome && *room.face != *room.faceHome) {
        columns.push_back(room.face->x - margin - home.width);
        columns.push_back(room.face->x + room.face->width + margin);
        if (!narrowed) rows.push_back(room.face->y + room.face->height + margin);
    }
    // The room from a place's left edge to the first area or the screen's edge on its right, in the place's row
    // (along x), or from its foot to the first one above it, in its columns (along y), up to the cloud's own size,
    // kept the margin off either.
    const auto roomAlong = [&](const engine::Rect& place, int axis) {
        const int across = 1 - axis;
        float end = room.screen.max()[axis] - margin;
        for (const engine::Rect& clear : areas) {
            const bool facing = clear.min()[across] < place.max()[across] && clear.max()[across] > place.min()[across];
            if (facing && clear.min()[axis] >= place.min()[axis]) end = std::min(end, clear.min()[axis] - margin);
        }
        return std::min(engine::Vec2{home.width, home.height}[axis], end - place.min()[axis]);
    };
    const auto nearest = [&]() {
        std::optional<engine::Rect> found;
        float foundDistance = 0;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const float x = columns[column], y = rows[row];
                engine::Rect place{x, y, home.width, home.height};
                if (shape == Shape::Lowered) place.height = roomAlong(place, 1);
                // Beside him it narrows to the room in the rows of its lowest shape, so that what lowering clears,
                // as a garage's car name above it, does not narrow it too.
                if (shape == Shape::NarrowedLowered && besideHim) place.height = home.height * lowest;
                if (narrowed) place.width = roomAlong(place, 0);
                if (shape == Shape::NarrowedLowered) place.height = roomAlong(place, 1);
                engine::Rect kept = place;
                if (column >= besideAreaColumns || row >= besideAreaRows) {
                    kept = {place.x - margin, place.y - margin, place.width + 2 * margin, place.height + 2 * margin};
                }
                const float distance = std::abs(x - home.x) + std::abs(y - home.y);
                if ((!found || distance < foundDistance) && place.width >= home.width * narrowestShare &&
                    place.height >= home.height * lowest && Fits(place, home, room) && CoversNone(kept, areas) &&
                    (!besideHim || StandsBeside(place, room))) {
                    found = place;
                    foundDistance = distance;
                }
            }
        }
        return found;
    };
    return nearest();
}

// Beside the mechanic where he stands, clear of them all: at its own size, else narrowed or lowered to the room there,
// as over a 4:3 garage's cards built into the car, between the car's name and its card places, where the place nearest
// its home at its own size stands far above him over the garage's header. On his floor, the nearest of any shape, as
// narrowed over his shoulder between the chest places and the screen's edge rather than whole across the round buttons.
std::optional<engine::Rect> AnnouncerCloudPlacementBehaviour::PlaceBesideHim(std::span<const engine::Rect> areas,
                                                                             const engine::Rect& home,
                                                                             const Room& room) const {
    const auto distance = [&home](const engine::Rect& place) {
        return std::abs(place.x - home.x) + std::abs(place.y - home.y);
    };
    std::optional<engine::Rect> nearest;
    for (const Shape shape : {Shape::Whole, Shape::Narrowed, Shape::Lowered, Shape::NarrowedLowered}) {
        const auto place = NearestPlaceBesideTwo(areas, home, room, shape, /*besideHim=*/true);
        if (place && !room.onFloor) return place;
        if (place && (!nearest || distance(*place) < distance(*nearest))) nearest = place;
    }
    return nearest;
}

// On his floor his cloud stands by him with its tail at him, the place nearest its home of any shape: clear of them
// all where it can, else of as many as it can, the first in their order, but always of the first `always` of them (the
// hand and its control), as at 4:3, where the chest places, the round buttons and the car leave no room over his
// shoulder as he asks for the chest, and it stands over the dimmed car beside him rather than speak from across the
// screen.
std::optional<AnnouncerCloudPlacementBehaviour::Kept> AnnouncerCloudPlacementBehaviour::PlaceBesideHimClearOfMost(
    std::span<const engine::Rect> areas, std::size_t always, const engine::Rect& home, const Room& room) const {
    for (std::size_t kept = areas.size(); kept >= always; --kept) {
        if (const auto place = PlaceBesideHim(areas.first(kept), home, room)) return Kept{*place, kept};
        if (kept == 0) break;
    }
    return std::nullopt;
}

// The cloud's own units may be scaled while it grows, so places are found on the canvas and taken back to its units.
void AnnouncerCloudPlacementBehaviour::OnLateUpdate() {
    engine::ui::RectTransform* moved = cloud.get();
    const engine::ui::RectTransform* screen = engine::ui::RectOf(node());
    if (moved == nullptr || screen == nullptr) return;
    Marks marks;
    std::vector<engine::Rect> areas = AreasToKeepClear(marks);
    const CarAreas cars = CarAreasOnCanvas();
    std::vector<engine::Rect> everyCar = cars.rivals;
    if (cars.player) everyCar.push_back(*cars.player);
    Room room = PlaceSpeaker(areas, marks, everyCar, cars.standing, screen->canvasRect());
    // The cloud keeps off the cars, the player's car second only to the hand's control and the hand, the rivals after
    // all that stands still. The hand's picture, which the mechanic may stand beside, the cloud keeps off as it keeps
    // off the control.
    std::size_t afterHand = 0;
    if (HandArea()) {
        afterHand = 1;
        if (const auto picture = HandPictureArea()) areas.insert(areas.begin() + afterHand++, *picture);
    }
    if (cars.player) areas.insert(areas.begin() + afterHand, *cars.player);
    areas.insert(areas.end(), cars.rivals.begin(), cars.rivals.end());
    // On his floor it keeps off the controls that stand on it where it can, as he does, the first it gives up.
    if (room.onFloor) areas.insert(areas.end(), marks.controlsOnFloor.begin(), marks.controlsOnFloor.end());
    if (!home_) home_ = Placement{moved->anchoredPosition(), moved->sizeDelta()};
    const engine::Rect now = moved->canvasRect();
    if (now.width <= 0 || moved->sizeDelta().x <= 0) return;
    const float unit = now.width / moved->sizeDelta().x;
    const engine::Vec2 pivot = moved->pivot();
    engine::Rect home = now;
    home.width = home_->size.x * unit;
    home.height = home_->size.y * unit;
    home.x += home_->position.x - moved->anchoredPosition().x + pivot.x * (now.width - home.width);
    home.y += home_->position.y - moved->anchoredPosition().y + pivot.y * (now.height - home.height);
    // On his floor his cloud's home goes with him, its corner as far into him and its foot as far up him as at home
    // for his size there, and it reaches over him there, and stands by him, as it does by him at home.
    engine::Rect cloudHome = home;
    Room cloudRoom = room;
    if (room.onFloor) {
        const float size = room.face->width / room.faceHome->width;
        cloudHome.x = room.face->x + (home.x - room.faceHome->x) * size;
        cloudHome.y = room.face->y + (home.y - room.faceHome->y) * size;
        cloudRoom.faceHome = room.face;
    }
    // There it stands by him, whatever its shape, clear of as many as it can and always of the hand and its control.
    const std::optional<Kept> byHim =
        room.onFloor ? PlaceBesideHimClearOfMost(areas, afterHand, cloudHome, cloudRoom) : std::nullopt;
    engine::Rect target = byHim ? byHim->place : home;
    std::size_t keptClear = byHim ? byHim->count : 0;
    for (std::size_t kept = areas.size(); !byHim && kept > 0; --kept) {
        if (const auto place = PlaceClearOf(std::span(areas).first(kept), cloudHome, cloudRoom)) {
            target = *place;
            keptClear = kept;
            break;
        }
    }
    const bool offRace = cars.rivals.empty() && !cars.player && room.face;
    std::optional<Spoken> spoken;
    if (offRace && !room.onFloor && keptClear < areas.size()) spoken = StandSmallerBesideCloud(areas, home, room);
    if (offRace && !room.onFloor && !spoken && !StandsBeside(target, room))
        spoken = StepBesideCloud(areas, marks.forOtherSteps, home, room);
    // Where he finds no place along the foot to stand beside it, it comes to him, narrowed or lowered to the room by
    // him, rather than speak from afar with no tail.
    if (offRace && !room.onFloor && !spoken && keptClear == areas.size() && !StandsBeside(target, room)) {
        if (const auto beside = PlaceBesideHim(areas, home, room)) target = *beside;
    }
    if (spoken) {
        room = spoken->room;
        cloudRoom = room;
        target = spoken->cloud;
    }
    Stand(room);
    const engine::Vec2 size{target.width / unit, target.height / unit};
    const engine::Vec2 position =
        home_->position + (target.min() - home.min()) +
        pivot * (engine::Vec2{target.width, target.height} - engine::Vec2{home.width, home.height});
    if (size != moved->sizeDelta()) moved->SetSizeDelta(size);
    if (position != moved->anchoredPosition()) moved->SetAnchoredPosition(position);
    PointTail(target, cloudRoom);
}

// The cloud's lower corner on the mechanic's side, as a share of its width and height.
engine::Vec2 AnnouncerCloudPlacementBehaviour::TailSide(const engine::Rect& placed, const engine::Rect& face) {
    return {face.x + face.width / 2 > placed.x + placed.width / 2 ? 1.0f : 0.0f, 0.0f};
}

// Whether that corner stands no further to the mechanic's side than his own width, nor further above him than he
// stands tall at his own size (beside a car, where he stands smaller, his cloud stays where the tail reaches him); on
// his floor, over him and close above his head.
bool AnnouncerCloudPlacementBehaviour::StandsBeside(const engine::Rect& placed, const Room& room) {
    if (!room.face || !room.faceHome) return false;
    const engine::Rect& face = *room.face;
    const float from = placed.x + TailSide(placed, face).x * placed.width;
    const float aside = std::max({face.x - from, from - face.x - face.width, 0.0f});
    const float above = std::max({placed.y - face.y - face.height, face.y - placed.y, 0.0f});
    // On his floor, where the round buttons or the car may stand at his side, it stands over his shoulder, the corner
    // its tail leaves from over him and close above his head, so that the tail reaches him and points at nothing that
    // stands between them.
    if (room.onFloor && (placed.y < face.y + face.height / 2 || aside > 0 || above > face.height / 4)) return false;
    return aside <= face.width && above <= room.faceHome->height;
}

// A cloud that speaks alone has no tail to point at nothing; beside the mechanic, the tail leaves the lower corner
// on his side, mirrored at the right one, and where he stands under the cloud's foot, as between two cars of a 4:3
// boss race, the point of its foot above his middle, so that it points down at him and not past him. A cloud whose
// corner stands far from him, as on a map whose pins leave no room by him, or at the top of a screen whose middle is
// kept clear, has no tail either: it would point at whatever stands between them.
void AnnouncerCloudPlacementBehaviour::PointTail(const engine::Rect& placed, const Room& room) {
    engine::ui::RectTransform* pointer = tail.get();
    if (pointer == nullptr) return;
    const bool beside = StandsBeside(placed, room);
    if (pointer->node().activeSelf() != beside) pointer->node().SetActive(beside);
    if (!beside) return;
    const engine::Rect& face = *room.face;
    const engine::Vec2 foot{std::clamp((face.x + face.width / 2 - placed.x) / placed.width, 0.0f, 1.0f), 0.0f};
    if (pointer->anchorMin() != foot) {
        pointer->SetAnchorMin(foot);
        pointer->SetAnchorMax(foot);
    }
    const bool mirrored = pointer->node().localScale().x < 0;
    if (mirrored == (TailSide(placed, face).x > 0)) return;
    const engine::Vec2 at = pointer->anchoredPosition();
    pointer->SetAnchoredPosition({-at.x, at.y});
    const engine::Vec3 scale = pointer->node().localScale();
    pointer->node().SetLocalScale({-scale.x, scale.y, scale.z});
}

void TutorialAnnouncerBehaviour::Describe(engine::TypeBuilder<TutorialAnnouncerBehaviour>& type) {
    type.Name("TutorialAnnouncerBehaviour").Base<engine::Script>();
}

// A screen that opens during a step brings the mechanic in for it; a screen that goes takes him with it, so that he
// never speaks over a screen that has no part in the step.
void TutorialAnnouncerBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    tutorial_ = game.services.tutorialService();
    engine::Handle<TutorialAnnouncerBehaviour> self(this);
    GameEntity& holder = holder_.Create(*game.contexts.game);
    holder.AddAnyTutorialListener(self);
    holder.AddAnyTutorialRemovedListener(self);
    if (GameEntity* running = game.contexts.game->tutorialEntity(); running != nullptr && !running->isFinished()) {
        OnAnyTutorial(*running, running->tutorial().tutorialType, running->tutorial().step);
    }
}

void TutorialAnnouncerBehaviour::DestroyListeners() {
    holder_.Destroy();
    if (tutorial_ != nullptr) tutorial_->HideMechanicAnnouncer();
    tutorial_ = nullptr;
}

void TutorialAnnouncerBehaviour::OnAnyTutorial(GameEntity&, TutorialType, TutorialStepInfo step) {
    if (tutorial_ == nullptr) return;
    if (!TutorialData::IsShowMechanic(step)) {
        tutorial_->HideMechanicAnnouncer();
    } else if (GameEntity* announcer = tutorial_->GetAnnouncer()) {
        announcer->ReplaceTutorialAnnouncer(step.mechanicParameter.speech);
        // Only an announcer step blurs the game behind him: a step that points at a control must show it sharp.
        announcer->isBlur(TutorialData::IsBlurBehindMechanic(step.type));
    } else {
        tutorial_->ShowMechanicAnnouncer(step);
    }
}

void TutorialAnnouncerBehaviour::OnAnyTutorialRemoved(GameEntity&) {
    if (tutorial_ != nullptr) tutorial_->HideMechanicAnnouncer();
}

}  // namespace game
