#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"
#include "game/model/slot.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class RectTransform;
class UiSystem;
}  // namespace engine::ui

namespace game {

class CameraContext;

// Keeps a label over the car of the selected garage slot: across over the middle of the car's body and up at the
// part of the body that turns with it. It follows a moment after the car or the selection changes, and a change
// meanwhile starts the wait again, so a car that settles takes its label with it in one move.
class CenteredLabelOnCarBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ICarAnyBodyPositionListener,
                                          public ISlotAnySelectedListener {
public:
    static constexpr float kFollowDelaySeconds = 0.05f;

    explicit CenteredLabelOnCarBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CenteredLabelOnCarBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyBodyPosition(CarEntity& entity, engine::Handle<IPositionProvider> value) override;
    void OnAnySelected(SlotEntity& entity) override;
    void UpdateLabelPosition();

    engine::Handle<engine::ui::RectTransform> labelRoot;

private:
    // The world point of the interface that shows at a window pixel.
    engine::Vec3 InterfacePointAt(engine::Vec2 pixel) const;

    engine::ui::UiSystem& ui_;
    CameraContext* cameras_ = nullptr;
    engine::ecs::Group<SlotEntity>* selectedSlots_ = nullptr;
    engine::ecs::Group<CarEntity>* slotCars_ = nullptr;
    engine::ecs::ListenerHolder<CarEntity> carBodyPositionListener_;
    engine::ecs::ListenerHolder<SlotEntity> slotSelectEntityListener_;
    engine::TweenHandle sequence_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game
