#include "engine/ecs/entity_index.h"

namespace engine::ecs {

EntityIndexBase::EntityIndexBase(std::string name, std::shared_ptr<GroupBase> group)
    : name_(std::move(name)), group_(std::move(group)) {}

EntityIndexBase::~EntityIndexBase() { group_->RemoveObserver(*this); }

void EntityIndexBase::Activate() {
    group_->AddObserver(*this);
    const auto indices = group_->matcher().allOfIndices();
    if (indices.empty()) return;
    group_->members().ForEach([&](Entity& entity) { File(entity, entity.GetComponent(indices.front())); });
}

void EntityIndexBase::OnEntityAdded(Entity& entity, int index, Component* component) {
    if (component) File(entity, *component);
}

void EntityIndexBase::OnEntityRemoved(Entity& entity, int index, Component* component) {
    if (component) Unfile(entity, *component);
}

}  // namespace engine::ecs
