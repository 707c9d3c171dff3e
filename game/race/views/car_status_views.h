#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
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

class CameraContext;
class CarContext;
class PursuitContext;

// Hangs a car's name plate above it and sends the car's own damage and healing numbers up from there, over the plate
// wherever it stands: risen over a plate beside it, or grown with the camera's distance, it lifts the numbers as
// much, so that none lands on the car's name. A wreck carries no plate, only the numbers of the hits that wrecked it.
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
    // Moves a number of this car under the plate's parent, at its start: unseen, at that offset over the plate's lift.
    // False for another car's number.
    bool Receive(UiEntity& popup, engine::Vec2 start);
    // How much higher the top of the plate stands than that of a plate of its own size at its foot, in the parent's
    // units.
    float PlateLift() const;

    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::Ref<UiEntity> plate_;
    engine::ecs::Ref<UiEntity> uiListener_;
};

// A name plate as the camera shows it: its foot's middle and its size, in one unit along both axes, y up.
struct PlateOnScreen {
    engine::Vec2 foot;
    engine::Vec2 size;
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

// A picture in the world that the racers' name plates keep clear of, rising over it as they rise over each other's:
// the start gantry's lamps, which a big car's plate would hide as the race starts. Its box stands on the node, `size`
// wide and high in the node's units.
class PlateClearanceBehaviour final : public modules::general::RegisteredComponent {
public:
    static void Describe(engine::TypeBuilder<PlateClearanceBehaviour>& type);

    engine::Vec2 size{1, 1};
};

// A racer's name plate: the name in the player's or a rival's colour, the level in its badge and the health bar.
// A rival's plate comes up once the countdown is over and every rival has joined, or at once in a pursuit wave.
// Farther from the camera than its full-size distance the plate grows with the distance, about its foot, so that
// its words read at the same size at every zoom of the race's camera. Beside another shown plate, or a picture that
// plates keep clear of, it rises over it (`PlateRises`). A plate that a side of the window would cut is not drawn, so
// that no name shows cut in half.
class CarUiBehaviour final : public engine::Script,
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
    // The group over everything the plate shows, clear while a side of the window would cut the plate.
    engine::Handle<engine::ui::CanvasGroup> inView;
    engine::Color nameColorPlayer{156 / 255.0f, 252 / 255.0f, 23 / 255.0f, 1};
    engine::Color nameColorEnemy{0.94f, 0.64f, 0.8f, 1};
    engine::Color levelColorPlayer{0.3f, 0.85f, 0.2f, 1};
    engine::Color levelColorEnemy{0.58f, 0.35f, 0.79f, 1};
    // Metres from the camera at which the plate shows at its own size, and farther grows; 0 keeps it at that size.
    float fullSizeDistance = 0;

    // Whether it shows: the player's always, a rival's once revealed.
    bool shown() const { return revealed_ || (carHandler_ && carHandler_->isPlayer()); }
    // Where the plate stands as the camera shows it, risen as it stands; nothing while it does not show, or a side of
    // the window would cut it.
    std::optional<PlateOnScreen> SeenThrough(const engine::Camera& lens) const;

protected:
    void OnLateUpdate() override;

private:
    void Dress(std::string_view bar, engine::Color name, engine::Color level);
    void RevealCheck();
    // Its scale at that distance from the camera's plane.
    float ScaleAt(float distance) const;
    // Where a plate hanging at the foot shows, at this plate's size and its scale there.
    std::optional<PlateOnScreen> OnScreen(const engine::Camera& lens, const engine::Node& foot) const;
    // Rises over the shown plates of the cars beside it and the pictures that plates keep clear of, in its parent's
    // units.
    void RiseOverOthers(const engine::Camera& lens);
    // Whether the plate hanging at the foot shows between the sides of a picture of that aspect.
    bool WithinTheSides(const engine::Camera& lens, float aspect, const engine::Node& foot) const;

    GameContext* gameContext_ = nullptr;
    PursuitContext* pursuitContext_ = nullptr;
    CameraContext* cameras_ = nullptr;
    engine::ecs::Group<CarEntity>* loadingCars_ = nullptr;
    engine::ecs::Group<CarEntity>* racingCars_ = nullptr;
    bool revealed_ = false;
    engine::ecs::Ref<UiEntity> uiEntity_;
    engine::ecs::Ref<CarEntity> carHandler_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// A floating number over a car: it rises and swells in, lingers, then shrinks and fades, and its entity goes. It
// rises from where its car's handler set it, by the heights the settings give from the car's own start.
class CarNumberPopup : public engine::Script, public IEventListener {
public:
    explicit CarNumberPopup(engine::TweenRunner& tweens) : tweens_(tweens) {}

    void DestroyListeners() override;

    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::ui::RectTransform> rectTransform;

protected:
    // Shows the amount, rounded half to even, in the format ("-{0}" or "+{0}") and plays the rise; a caption over the
    // amount fades in and out with it.
    void Play(UiEntity& entity, float value, std::string_view format, engine::Handle<engine::ui::Text> caption = {});
    bool IsMine(const UiEntity& entity) const { return uiEntity_ && uiEntity_.get() == &entity; }

    engine::ecs::Ref<UiEntity> uiEntity_;

private:
    engine::TweenRunner& tweens_;
    engine::SequenceHandle sequence_;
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
