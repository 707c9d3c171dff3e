#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/card_type.h"
#include "modules/framework/utilities/registered_component.h"

namespace engine {
struct Camera;
class Canvas;
class Node;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class CarContext;
class PursuitContext;

// Hangs a car's name plate above it and takes in the car's own damage and healing numbers there, each at its start
// under the plate; `CarOverlaysBehaviour` then stands them over the plate as it stands. A wreck carries no plate, only
// the numbers of the hits that wrecked it.
class CarUiHandler final : public engine::Script,
                           public IEventListener,
                           public IAnyCarIncomingDamageListener,
                           public IAnyCarHealingListener {
public:
    static void Describe(engine::TypeBuilder<CarUiHandler>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCarIncomingDamage(UiEntity& entity, float value) override;
    void OnAnyCarHealing(UiEntity& entity, float value) override;

    engine::Handle<engine::Node> uiParent;

private:
    // Moves a number of this car under the plate's parent, unseen at its start; another car's number stays where it is.
    void Receive(UiEntity& popup, engine::Vec2 start);

    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::Ref<UiEntity> plate_;
    engine::ecs::Ref<UiEntity> uiListener_;
};

// A name plate, or another box that floats over the cars, as the camera shows it: its foot's middle and its size, in
// one unit along both axes, y up.
struct PlateOnScreen {
    engine::Vec2 foot;
    engine::Vec2 size;

    float top() const { return foot.y + size.y; }
    // Whether the two cover a part of the picture together.
    bool Meets(const PlateOnScreen& other) const;
};

// How far each plate rises over its foot so that plates of cars side by side stand one above another and every one
// reads as its own: a plate stands over every plate whose foot shows lower (the car nearer the camera, or the first
// given of two level ones) as it comes within half a plate of it across the screen, wholly over it, a quarter of its
// height apart, once the two would meet. The player's own plate (`own`) comes before them all: it keeps its place over
// the player's car, which is drawn over the rivals' cars, and the rivals' plates stand over it, so that the plate on
// the player's car is always the player's. The rise grows as the plates near each other, so that no plate jumps.
// The plates stand over the boxes to keep clear of in the same way, boxes that never rise themselves.
std::vector<float> PlateRises(std::span<const PlateOnScreen> plates, std::span<const PlateOnScreen> keepClearOf = {},
                              std::optional<std::size_t> own = std::nullopt);

// Where a car's numbers rest: over its name plate, beside it (ahead, the way the race runs, or behind it), over all
// that stands over the plate, or beside the plate past all that stands beside it.
enum class NumbersPlace { Over, Ahead, Behind, Above, FarAhead, FarBehind };

// How far a car's numbers move from `rest`, where they rest over the car's `plate`, to rest at that place: beside the
// plate, level with its middle, a quarter of its height from its side; over every box of `taken` that they would meet
// over it, as far apart; or beside the plate past every box of `taken` that they would meet there, as far apart.
engine::Vec2 NumbersShift(NumbersPlace place, const PlateOnScreen& rest, const PlateOnScreen& plate,
                          std::span<const PlateOnScreen> taken);

// How far a box that reaches into the window's picture moves to stand whole in it, under the band of `panelsBand` at
// its top that the panels there take: as little as it must along each axis, to stand `kPictureMargin` of the
// picture's half size inside its edges, so that no edge touches it. A box wholly out of the picture stays where it is.
inline constexpr float kPictureMargin = 0.02f;
engine::Vec2 IntoPicture(const PlateOnScreen& box, const PlateOnScreen& window, float panelsBand = 0);

// The first place where a car's numbers rise from `from` (the height of the plate's foot before it rose over others),
// through a stem half their width as they swell in, and rest clear of every box of `taken` (the other cars' plates and
// the numbers shown before), within the sides of the `window`'s picture, moved in from any edge of it that cuts them
// (`IntoPicture`, under the `panelsBand` at its top), and out of `keepOut` (where the call-outs stand at their
// least): the place they hold while it stays clear, else over the plate, then beside it ahead and behind, then over
// all of it, then past all beside it ahead and behind; over all of it where none is clear, so that no number crosses
// or lands on another car's.
NumbersPlace ClearPlaceForNumbers(const PlateOnScreen& rest, const PlateOnScreen& plate, float from,
                                  std::span<const PlateOnScreen> taken, const PlateOnScreen& window, float panelsBand,
                                  std::optional<NumbersPlace> held = std::nullopt,
                                  std::optional<PlateOnScreen> keepOut = std::nullopt);

// A picture in the world that the racers' name plates keep clear of, rising over it as they rise over each other's:
// the start gantry's lamps, which a big car's plate would hide as the race starts. Its box stands on the node, `size`
// wide and high in the node's units.
class PlateClearanceBehaviour final : public modules::general::RegisteredComponent {
public:
    static void Describe(engine::TypeBuilder<PlateClearanceBehaviour>& type);

    engine::Vec2 size{1, 1};
};

// What hangs over a racer where its plate goes: a car's name plate, or the tag of a rival still joining.
// `CarOverlaysBehaviour` grows each as the camera backs off and stands it among the others.
class HangingPlate {
public:
    virtual ~HangingPlate() = default;
    // Whether it shows at all: a plate that does not stands nowhere among the others.
    virtual bool shown() const = 0;
    // Its size at its own scale, in its parent's units.
    virtual engine::Vec2 Size() const = 0;
    // Stands it at that point over its foot (beside it and risen), in its parent's units, at that scale about its
    // foot, and shows it or clears it.
    virtual void StandAt(float scale, engine::Vec2 at, bool whole) = 0;
};

// A rival still joining an online race stands as a pale ghost of a car where its car will be, its name on a tag in the
// plate's place with a spinner where the plate's level goes, so that it reads as a racer on its way and not as a car
// without its look. The tag grows with the camera's distance and stands among the plates as a plate does. The car,
// with its own plate, takes its place once it has joined.
class CarJoiningBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public ICarNameListener,
                                  public HangingPlate {
public:
    static void Describe(engine::TypeBuilder<CarJoiningBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnName(CarEntity& entity, std::string value) override;

    bool shown() const override { return true; }
    engine::Vec2 Size() const override;
    void StandAt(float scale, engine::Vec2 at, bool whole) override;

    engine::Handle<engine::ui::Text> nameLabel;
    // The tag, standing on the canvas that is its foot, and the group over it, clear while the tag stands past a side
    // of the window.
    engine::Handle<engine::ui::RectTransform> tag;
    engine::Handle<engine::ui::CanvasGroup> inView;

private:
    engine::ecs::Ref<CarEntity> joining_;
};

// A racer's name plate: the name in the player's or a rival's colour, the level in its badge and the health bar.
// The player's plate shows from the start; a rival's comes up once the countdown is over and every rival has joined,
// or at once in a pursuit wave. `CarOverlaysBehaviour` sizes it and stands it among the others.
class CarUiBehaviour final : public engine::Script,
                             public HangingPlate,
                             public IEventListener,
                             public ICarPlayerListener,
                             public ICarHealthListener,
                             public ICarNameListener,
                             public ICarLevelListener,
                             public IAnyTimeToStartGameRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CarUiBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPlayer(CarEntity& entity) override;
    void OnCarHealth(CarEntity& entity, float amount, float max) override;
    void OnName(CarEntity& entity, std::string value) override;
    void OnLevel(CarEntity& entity, std::int32_t value) override;
    void OnAnyTimeToStartGameRemoved(GameEntity& entity) override;

    engine::Handle<engine::ui::Image> healthBar;
    engine::Handle<engine::Node> healthBarRoot;
    engine::Handle<engine::ui::Text> nameLabel;
    engine::Handle<engine::ui::Text> levelLabel;
    engine::Handle<engine::ui::Image> levelBack;
    engine::Handle<engine::Script> tweenBehaviour;  // the plate's state tween, which plays its reveal
    engine::Handle<engine::Canvas> canvas;
    // The group over everything the plate shows, clear while its car stands past a side of the window.
    engine::Handle<engine::ui::CanvasGroup> inView;
    engine::Color nameColorPlayer{156 / 255.0f, 252 / 255.0f, 23 / 255.0f, 1};
    engine::Color nameColorEnemy{0.94f, 0.64f, 0.8f, 1};
    engine::Color levelColorPlayer{0.3f, 0.85f, 0.2f, 1};
    engine::Color levelColorEnemy{0.58f, 0.35f, 0.79f, 1};

    // The player's always, a rival's once revealed.
    bool shown() const override { return revealed_; }
    engine::Vec2 Size() const override;
    void StandAt(float scale, engine::Vec2 at, bool whole) override;

private:
    void Dress(std::string_view bar, engine::Color name, engine::Color level);
    void RevealCheck();
    // Fades the plate in, once.
    void Reveal();

    GameContext* gameContext_ = nullptr;
    PursuitContext* pursuitContext_ = nullptr;
    engine::ecs::Group<CarEntity>* loadingCars_ = nullptr;
    bool revealed_ = false;
    engine::ecs::Ref<UiEntity> uiEntity_;
    engine::ecs::Ref<CarEntity> carHandler_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// A floating number over a car: it rises and swells in, lingers, then shrinks and fades, and its entity goes. Its
// words rise in `rectTransform` from where its car's handler started them, by the heights the settings give; the
// number's own node stands where `CarOverlaysBehaviour` puts it, over the car's plate.
class CarNumberPopup : public engine::Script, public IEventListener {
public:
    explicit CarNumberPopup(engine::TweenRunner& tweens) : tweens_(tweens) {}

    void DestroyListeners() override;

    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::ui::RectTransform> rectTransform;

    // Starts the words unseen at that point of the number's node.
    void StartAt(engine::Vec2 start);
    // Where its words stand at rest, risen and swollen in, in the number's own units: the highest and widest that
    // they stand in their life.
    engine::Rect AtRest() const;
    // Where among the cars it rests, once `CarOverlaysBehaviour` has found it room; nothing before.
    std::optional<NumbersPlace>& place() { return place_; }

protected:
    // Shows the amount, rounded half to even, in the format ("-{0}" or "+{0}") and plays the rise; a caption over the
    // amount fades in and out with it.
    void Play(UiEntity& entity, float value, std::string_view format, engine::Handle<engine::ui::Text> caption = {});
    bool IsMine(const UiEntity& entity) const { return uiEntity_ && uiEntity_.get() == &entity; }

    engine::ecs::Ref<UiEntity> uiEntity_;

private:
    // The box about the words' middle that the pictures and words under `rectTransform` cover, at its own scale.
    engine::Rect Words() const;

    engine::TweenRunner& tweens_;
    engine::SequenceHandle sequence_;
    engine::Vec2 start_{0, 0};
    std::optional<NumbersPlace> place_;
};

// The damage a car took, as a red number, with the names of the cards that dealt it over it.
class CarIncomingDamageBehaviour final : public CarNumberPopup, public IAnyCarIncomingDamageListener {
public:
    using CarNumberPopup::CarNumberPopup;
    static void Describe(engine::TypeBuilder<CarIncomingDamageBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCarIncomingDamage(UiEntity& entity, float value) override;
    // Names the cards that dealt the damage over the number; none shows no name.
    void ShowCause(std::span<const CardType> hitBy);

    engine::Handle<engine::ui::Text> cause;
};

// The health a car got back, as a green number.
class CarHealingBehaviour final : public CarNumberPopup, public IAnyCarHealingListener {
public:
    using CarNumberPopup::CarNumberPopup;
    static void Describe(engine::TypeBuilder<CarHealingBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCarHealing(UiEntity& entity, float value) override;
};

// Lays out what floats over the race's cars as the main camera shows them, once a frame, in one pass and one order,
// after the cars have moved: each car's name plate hangs over its body (a joining rival's tag over its ghost, the same
// way), grows with the camera's distance past
// `fullSizeDistance` (about its foot, so that its words read at one size at every zoom of the race's camera), rises
// over the plates beside it and the pictures that plates keep clear of (`PlateRises`), and at a side of the window
// moves in to stand whole while its car's middle shows, and is not drawn past that; each car's numbers grow as its
// plate does and rest over the plate as it stands, or, where that room is another car's plate, a number shown before or
// the call-outs at their least, beside the plate or over all of it (`ClearPlaceForNumbers`), each number keeping the
// place it found while that stays clear, and taking another at once when it does not (sliding there, it would cross a
// plate on its way). It sits on the main camera; the call-outs keep clear of what it laid, as far as the panels over
// them let them.
class CarOverlaysBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CarOverlaysBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    // Metres from the camera at which plates and numbers show at their own size, and farther grow; 0 keeps them so.
    float fullSizeDistance = 0;

    // The plates as they show this frame and the numbers as they rest, in the camera's units (`PlateOnScreen`).
    std::span<const PlateOnScreen> Shown() const { return shown_; }
    // Where the call-outs stand at their least, which the numbers rest out of in its next layout; told each frame
    // while a call-out shows.
    void KeepNumbersOutOf(std::optional<PlateOnScreen> callouts) { callouts_ = callouts; }
    // How high a band of the window's top the panels there take, in the camera's units, which the numbers stand
    // under in its next layout; told each frame.
    void KeepNumbersUnder(float panelsBand) { panelsBand_ = panelsBand; }

protected:
    void OnLateUpdate() override;

private:
    struct Hanging;
    // Stands each shown plate among the others and the pictures that plates keep clear of.
    void StandPlates(const engine::Camera& lens, float halfWidth, std::vector<Hanging>& hanging);
    // Stands each car's numbers over its plate, or where they keep clear of the other cars', whole in the picture.
    void StandNumbers(const PlateOnScreen& window, std::vector<Hanging>& hanging);

    engine::ecs::Ref<CameraEntity> camera_;
    engine::ecs::Group<CarEntity>* cars_ = nullptr;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
    std::vector<PlateOnScreen> shown_;
    std::optional<PlateOnScreen> callouts_;
    float panelsBand_ = 0;
};

// A boss wears its marks (armour, skull, spikes and crown) in the race it rules; every other car goes without.
class CarBossLookBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CarBossLookBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::Node> marks;
};

// A car low on health burns: a small fire at three fifths of its health, a bigger one at two fifths, a blaze at one.
class CarHealthVfxBehaviour final : public engine::Script, public IEventListener, public ICarHealthListener {
public:
    static constexpr std::string_view VfxSubPath = "VFX/Cars/VFX_Cars_Common_carfire_stage";

    static void Describe(engine::TypeBuilder<CarHealthVfxBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCarHealth(CarEntity& entity, float amount, float max) override;

    // The stage's index for a health ratio (0 the blaze, 2 the small fire), or -1 for none.
    static int StageIndex(float ratio);

    engine::Handle<engine::Node> vfxRoot;

private:
    void ReturnVfx();

    engine::ecs::Ref<CarEntity> car_;
    int vfxIdx_ = -1;
    engine::Handle<engine::Node> vfx_;
};

}  // namespace game
