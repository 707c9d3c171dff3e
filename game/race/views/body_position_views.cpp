/*
 * Puts on the car entity the means to ask where its body is. The first behaviour answers with a
 * separate body node and also hands over a rotation root, the second with its own node. Both go
 * through one helper when a view binds the car, and they differ when it lets go: the first only
 * drops its own reference, while the second also removes the provider from the car.
 */
#include "game/race/views/body_position_views.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/model/car.h"

namespace game {

namespace {

// Replaces a provider the car already carries, since one set by CarBodyPositionBehaviour outlives
// its view and a later view can meet it here.
void TellBodyPosition(CarEntity& car, engine::Handle<IPositionProvider> provider) {
    if (car.hasBodyPosition()) {
        car.ReplaceBodyPosition(std::move(provider));
    } else {
        car.AddBodyPosition(std::move(provider));
    }
}

}  // namespace

void CarBodyPositionBehaviour::Describe(engine::TypeBuilder<CarBodyPositionBehaviour>& type) {
    type.Name("CarBodyPositionBehaviour").Base<engine::Script>();
    type.Field("bodyRoot", &CarBodyPositionBehaviour::bodyRoot)
        .Required()
        .Field("bodyRotationRoot", &CarBodyPositionBehaviour::bodyRotationRoot)
        .Required();
}

void CarBodyPositionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    TellBodyPosition(*car, engine::Handle<IPositionProvider>(this));
    if (car->hasBodyRotationRoot()) {
        car->ReplaceBodyRotationRoot(bodyRotationRoot);
    } else {
        car->AddBodyRotationRoot(bodyRotationRoot);
    }
}

// Only the reference goes; the two components stay on the car.
void CarBodyPositionBehaviour::DestroyListeners() { carEntity_.Reset(); }

engine::Node& CarBodyPositionBehaviour::GetRoot() const { return *bodyRoot; }

engine::Vec3 CarBodyPositionBehaviour::GetPosition() const { return bodyRoot->position(); }

void CarRootBodyPositionBehaviour::Describe(engine::TypeBuilder<CarRootBodyPositionBehaviour>& type) {
    type.Name("CarRootBodyPositionBehaviour").Base<engine::Script>();
}

void CarRootBodyPositionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    TellBodyPosition(*car, engine::Handle<IPositionProvider>(this));
}

void CarRootBodyPositionBehaviour::DestroyListeners() {
    // The check covers a provider already taken off by someone else.
    if (carEntity_ && carEntity_->hasBodyPosition()) carEntity_->RemoveBodyPosition();
    carEntity_.Reset();
}

engine::Node& CarRootBodyPositionBehaviour::GetRoot() const { return node(); }

engine::Vec3 CarRootBodyPositionBehaviour::GetPosition() const { return node().position(); }

}  // namespace game
