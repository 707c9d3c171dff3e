#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"

namespace engine {
class Node;
class SortingGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

enum class CarVfxType : int;

// The effects a car shows for as long as it is shown, such as a police car's flashing lights.
class CarIdleVfxBehaviour final : public engine::Script {
public:
    struct VfxDef {
        CarVfxType type{};
        engine::Handle<engine::Node> root;

        static void Describe(engine::TypeBuilder<VfxDef>& type);
    };

    static void Describe(engine::TypeBuilder<CarIdleVfxBehaviour>& type);

    std::vector<VfxDef> vfxDefs;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<engine::Handle<engine::Node>> vfxs_;
};

// Draws the whole car at its place among the race's cars: the player's over every rival, newer rivals behind older.
class CarSortingGroupBehaviour final : public engine::Script, public IEventListener, public ICarSortingOrderListener {
public:
    static void Describe(engine::TypeBuilder<CarSortingGroupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OnCarSortingOrder(CarEntity& entity, int value) override;

    engine::Handle<engine::SortingGroup> sortingGroup;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
};

// Leads from one of a car's colliders back to its car, for the hits that find cars by what they touch.
class CarTriggerProvider final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<CarTriggerProvider>& type);

    // The car that the view's root is bound to, or null between bindings.
    CarEntity* Entity() const;

    engine::Handle<engine::Node> linkedObject;
};

}  // namespace game
