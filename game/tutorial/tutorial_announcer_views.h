#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/game.h"
#include "game/types/tutorial_step_type.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TrackEntry;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class CameraContext;
class CarEntity;
class Contexts;
class SoundEntity;
class SoundService;
class TutorialService;
class UiEntity;

// Moves the running tutorial on from a view: a tutorial that has ended is cleared, any other goes to its next step.
void SetNextTutorialStep(Contexts& contexts, TutorialService& tutorial);

// The tutorial's mechanic speaking: he pops up, his cloud grows, and each line fades in character by character while
// his voice plays and he nods into it; the first line starts as the cloud grows, so that the cloud never stands empty.
// A tap shows the line whole; the next tap moves the tutorial on, unless the step waits for something else. The cloud's
// hint of the tap shows with the line, not in the empty cloud while it grows. Between lines he idles, with one of his
// own idles now and then, never the same twice.
class AnnouncerSpeechBehaviour final : public engine::Script, public IEventListener, public ITutorialAnnouncerListener {
public:
    enum class SpeechState { None, Speak, Finish };

    explicit AnnouncerSpeechBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<AnnouncerSpeechBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTutorialAnnouncer(GameEntity& entity, std::string speech) override;

    // The tap on the announcer.
    void Continue();
    SpeechState state() const { return state_; }

    engine::Handle<engine::ui::Text> speechTextMesh;
    engine::Handle<engine::Node> cloud;
    // Optional: the group of the cloud's "Tap to go on", seen once the line stands whole.
    engine::Handle<engine::ui::CanvasGroup> tapHintGroup;
    float cloudShowDuration = 0.2f;
    float speechSpeed = 5;
    // The mechanic himself, with his clips "appear", "idle" and "speakBegin", and the idles played between two plain
    // ones.
    engine::Handle<engine::SkeletonAnimation> animation;
    std::vector<std::string> customIdle;

protected:
    void OnFixedStep() override;

private:
    void SetTextAlpha(float alpha);
    void ShowLineWhole();
    void StartReveal();
    // Plays a clip on its own, after which he idles.
    void Play(std::string_view clip);
    void QueueIdles(const engine::TrackEntry& finished);
    const std::string* RandomCustomIdle();

    engine::TweenRunner& tweens_;
    Contexts* contexts_ = nullptr;
    TutorialService* tutorial_ = nullptr;
    SoundService* sound_ = nullptr;
    engine::ecs::Ref<GameEntity> announcer_;
    engine::ecs::Ref<SoundEntity> voice_;
    engine::SequenceHandle sequence_;
    SpeechState state_ = SpeechState::None;
    bool isFirstSay_ = false;
    // The reveal: whether it runs, how many characters are whole, and the last one it has reached.
    bool revealing_ = false;
    int revealStart_ = 0;
    int revealEnd_ = 0;
    std::vector<int> revealAlpha_;
    // The clip last set or queued: when it completes with nothing after it, the idles are queued again.
    std::shared_ptr<engine::TrackEntry> lastClip_;
    engine::Connection clipCompleted_;
    std::optional<std::size_t> lastCustomIdle_;
    // The mechanic's own chance of which idle comes next: a look only, which leaves the game's draws alone.
    engine::Random random_{0x3ec4a41c};
};

// Takes the announcer's touches only while a tap may do something: not on a step that waits for something else.
class TutorialAnnouncerTouchBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IAnyTutorialListener {
public:
    static void Describe(engine::TypeBuilder<TutorialAnnouncerTouchBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyTutorial(GameEntity& entity, TutorialType tutorialType, TutorialStepInfo step) override;

    engine::Handle<engine::ui::CanvasGroup> touchGroup;
    // Shown while a tap moves the step on, so that a player knows to tap; optional.
    engine::Handle<engine::Node> tapHint;

private:
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

// A part of a screen that the mechanic speaks of whatever the step points at (a map's chapters and races, the duel's
// counters): while it is active and no popup stands over it, his cloud keeps off its rectangle, in every step or in
// the steps listed.
class CloudClearAreaBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<CloudClearAreaBehaviour>& type);

    bool KeptClearIn(TutorialStepType step) const;
    bool SteppedPastIn(TutorialStepType step) const;

    // The steps whose lines speak of it (a map's pins, of which the step that starts a chosen race says nothing);
    // empty for every step.
    std::vector<TutorialStepType> steps;
    // Where no place keeps the cloud clear of every part, it stands over this one before any other (a part kept in
    // sight that the step does not speak of, such as the rank ribbon as the player is sent off to race).
    bool givenUpFirst = false;
    // The steps in which the mechanic, held off by it right of what he has stepped off, steps on past it along the
    // screen's foot rather than stand smaller under it (the garage's side buttons as he shows the slots and the new
    // cards, where the floor past them leaves him room).
    std::vector<TutorialStepType> steppedPastIn;
};

// The mechanic's own floor on a screen, as the garage's before its car: while it is in sight, he stands on its foot
// at its left end, or right of a control that holds him small there where he stands larger right of it, as large as
// it holds up to his own size, and never over what he keeps off or a control that stands on it or its words, whatever
// the window's shape.
class MechanicFloorBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<MechanicFloorBehaviour>& type);
};

// Keeps the mechanic and his cloud off what he speaks of: the control that the tutorial's hand points at and what that
// control's highlight names with it, in a race the cars (the player's own first), every control that the step lights,
// and every part of the screen marked for it. Where the mechanic at home stands under one of them, he steps to its
// right along the screen's foot, or else onto it or onto something low under him there, to the first such place on the
// screen that is clear of them all, smaller where only a smaller mechanic keeps clear of them, or where only a marked
// button under him would hold him at a larger size, and there as large as the place allows, past a part marked to be
// stepped past before he stands smaller, and in a race right of a car that stands still, as the race does while he
// speaks, but never beside one that moves. Where no place clears them all and nothing moves, he clears as many as he
// can, the cars always; in a race where no place keeps him off the cars, he stays out of sight and his cloud speaks
// alone, with no tail pointing at nothing. Off the race, where his cloud finds no place clear of them all, he stands
// smaller where he stands, as large as leaves it one beside him; and where it finds no place beside him, he steps along
// the foot to where it does, or where he finds none, it comes to him, narrowed or lowered to the room there, lower than
// elsewhere. Where the cloud would cover one, it takes the place at its own size nearest its home that
// stays on the screen, reaches no further over the mechanic than its home place does over him at home and covers none
// of them, above, below or beside one of them, or beside two of them at once, in the column beside one and the row
// beside another, or beside or above the mechanic where he has stepped off his home; failing that, it narrows to the
// room beside one of them in its own row, and then to the nearest such place in those rows or just above or below the
// mechanic, or from the screen's left edge, narrowed to the room before what stands on its right, and last lowered as
// well to the room under what stands above it. Where no place clears them all, it clears as many as it can, the control
// first, then the player's car, the lit controls and the marked parts in the screen's order, those given up first after
// them, the rivals last. Under an open popup, only the popup's own marked parts and the lit controls are kept clear.
// Where the screen gives him a floor of his own, he stands on it instead and never leaves it, and his cloud takes the
// place nearest him there from which its tail reaches him over his shoulder, clear of them all where one is, else of
// as many as it can in that order, but always of the hand and its control: by him, never across the screen.
class AnnouncerCloudPlacementBehaviour final : public engine::Script, public IEventListener {
public:
    explicit AnnouncerCloudPlacementBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<AnnouncerCloudPlacementBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::ui::RectTransform> cloud;
    // The mechanic himself, whom a moved cloud reaches over no further than the cloud at home does.
    engine::Handle<engine::ui::RectTransform> speaker;
    // Optional: the cloud's tail, drawn from its lower left corner towards him; it turns to the lower right corner
    // where he stands right of the cloud's middle, leaves the foot above his middle where he stands under the cloud,
    // and goes while he stays out of sight or the cloud stands far to his side or high above him.
    engine::Handle<engine::ui::RectTransform> tail;
    // The room left between the cloud or the mechanic and what they keep clear of, in canvas units.
    float margin = 24;
    // How far the cloud may narrow, as a share of its own width.
    float narrowestShare = 0.58f;
    // How far it may lower, as a share of its own height, where no narrowed place at its height clears them all.
    float lowestShare = 0.8f;
    // How far it may lower beside the mechanic, where the place nearest its home that keeps clear of them all stands
    // far from him, as between a 4:3 garage's car name and its card places with the header far above.
    float lowestShareBesideHim = 0.7f;

protected:
    void OnLateUpdate() override;

private:
    // A place of the cloud's: at its own size, narrowed to the room on its right, lowered to the room above it too, or
    // narrowed first and then lowered to the room above it in its narrowed columns, beside something that reaches
    // above its foot, as a garage's side button beside the room over the car's name.
    enum class Shape { Whole, Narrowed, Lowered, NarrowedLowered };
    struct Placement {
        engine::Vec2 position;
        engine::Vec2 size;
    };
    // The screen, and the mechanic at home and where he stands this frame: a cloud may reach over him where he stands
    // no further than its home place reaches over him at home.
    struct Room {
        engine::Rect screen;
        std::optional<engine::Rect> faceHome;
        std::optional<engine::Rect> face;
        // He stands on a floor of his own, which he never leaves to make room for his cloud.
        bool onFloor = false;
    };

    // A place of the cloud's, and how many of the areas, the first in their order, it keeps clear of.
    struct Kept {
        engine::Rect place;
        std::size_t count;
    };

    // The mechanic where he stands and his cloud beside him.
    struct Spoken {
        Room room;
        engine::Rect cloud;
    };

    // The race's cars on the canvas: the player's, and the rivals'; and those of them whose time stands still, as the
    // race stands while he speaks.
    struct CarAreas {
        std::optional<engine::Rect> player;
        std::vector<engine::Rect> rivals;
        std::vector<engine::Rect> standing;
    };

    // The marked parts that count in a way of their own at this step.
    struct Marks {
        // Those that the mechanic steps on past along the screen's foot.
        std::vector<engine::Rect> steppedPast;
        // Those kept clear at other steps only.
        std::vector<engine::Rect> forOtherSteps;
        // The buttons among those kept clear, controls that the step does not light and his line does not speak of.
        std::vector<engine::Rect> buttons;
        // His own floor in sight, and the controls that stand on it.
        std::optional<engine::Rect> floor;
        std::vector<engine::Rect> controlsOnFloor;
    };

    std::vector<engine::Rect> AreasToKeepClear(Marks& marks) const;
    std::optional<engine::Rect> BoxOnCanvas(std::span<const engine::Vec3> corners) const;
    std::optional<engine::Rect> AreaOnCanvas(const engine::Node& shown) const;
    void FindFloor(const engine::Node& top, const std::function<bool(const engine::Node&)>& inSight,
                   Marks& marks) const;
    std::optional<engine::Rect> HandArea() const;
    std::optional<engine::Rect> HandPictureArea() const;
    const engine::Node* HandControl() const;
    CarAreas CarAreasOnCanvas() const;
    Room PlaceSpeaker(std::span<const engine::Rect> areas, const Marks& marks, std::span<const engine::Rect> cars,
                      std::span<const engine::Rect> standingCars, const engine::Rect& screen);
    static bool Fits(const engine::Rect& place, const engine::Rect& home, const Room& room);
    std::optional<engine::Rect> PlaceClearOf(std::span<const engine::Rect> areas, const engine::Rect& home,
                                             const Room& room) const;
    std::optional<engine::Rect> NearestPlaceBesideTwo(std::span<const engine::Rect> areas, const engine::Rect& home,
                                                      const Room& room, Shape shape, bool besideHim = false) const;
    std::optional<engine::Rect> PlaceBesideHim(std::span<const engine::Rect> areas, const engine::Rect& home,
                                               const Room& room) const;
    std::optional<Kept> PlaceBesideHimClearOfMost(std::span<const engine::Rect> areas, std::size_t always,
                                                  const engine::Rect& home, const Room& room) const;
    std::optional<Spoken> StandSmallerBesideCloud(std::span<const engine::Rect> areas, const engine::Rect& home,
                                                  const Room& room) const;
    std::optional<Spoken> StepBesideCloud(std::span<const engine::Rect> areas,
                                          std::span<const engine::Rect> markedForOtherSteps, const engine::Rect& home,
                                          const Room& room) const;
    void Stand(const Room& room);
    static engine::Vec2 TailSide(const engine::Rect& placed, const engine::Rect& face);
    // Whether the cloud stands by the mechanic where the room has him, near enough for its tail to point at him.
    static bool StandsBeside(const engine::Rect& placed, const Room& room);
    void PointTail(const engine::Rect& placed, const Room& room);

    engine::ui::UiSystem& ui_;
    engine::ecs::Group<GameEntity>* hands_ = nullptr;
    engine::ecs::Group<CarEntity>* cars_ = nullptr;
    engine::ecs::Group<UiEntity>* popups_ = nullptr;
    CameraContext* cameras_ = nullptr;
    GameContext* game_ = nullptr;
    std::optional<Placement> home_;
    std::optional<engine::Vec2> speakerHome_;
};

// On a screen: brings the mechanic in for the steps that have him speak, gives him each step's line, and sends him
// away for the steps that do not and at the tutorial's end.
class TutorialAnnouncerBehaviour final : public engine::Script,
                                         public IEventListener,
                                         public IAnyTutorialListener,
                                         public IAnyTutorialRemovedListener {
public:
    static void Describe(engine::TypeBuilder<TutorialAnnouncerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyTutorial(GameEntity& entity, TutorialType tutorialType, TutorialStepInfo step) override;
    void OnAnyTutorialRemoved(GameEntity& entity) override;

private:
    TutorialService* tutorial_ = nullptr;
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

}  // namespace game
