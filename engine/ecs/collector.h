#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"

namespace engine::ecs {

// Gathers the entities that its triggers report, each once, in the order first reported, and keeps them (destroyed
// ones too) until it is cleared. A reactive system empties it before it runs its step.
class CollectorBase {
public:
    CollectorBase(const CollectorBase&) = delete;
    CollectorBase& operator=(const CollectorBase&) = delete;
    virtual ~CollectorBase();

    void Activate();
    void Deactivate();
    bool active() const { return active_; }
    virtual std::size_t count() const = 0;
    virtual void AppendCollected(std::vector<Ref<Entity>>& out) const = 0;
    void ClearCollectedEntities();

protected:
    explicit CollectorBase(std::vector<std::pair<std::shared_ptr<GroupBase>, GroupEvent>> triggers);
    virtual void Keep(Entity& entity) = 0;
    virtual void Drop() = 0;

private:
    // Hears one trigger's group and collects what that trigger reacts to.
    struct Watch final : GroupObserver {
        CollectorBase* collector;
        std::shared_ptr<GroupBase> group;
        GroupEvent event;
        void OnEntityAdded(Entity& entity, int, Component*) override {
            if (event != GroupEvent::Removed) collector->Collect(entity);
        }
        void OnEntityRemoved(Entity& entity, int, Component*) override {
            if (event != GroupEvent::Added) collector->Collect(entity);
        }
    };
    void Collect(Entity& entity);

    std::vector<std::unique_ptr<Watch>> watches_;
    std::vector<bool> collected_;  // by entity slot
    std::vector<std::uint32_t> slots_;
    bool active_ = false;
};

template <class E>
class Collector final : public CollectorBase {
public:
    explicit Collector(std::vector<std::pair<std::shared_ptr<GroupBase>, GroupEvent>> triggers)
        : CollectorBase(std::move(triggers)) {
        Activate();
    }
    ~Collector() override { Deactivate(); }

    std::span<const Ref<E>> collectedEntities() const { return entities_; }
    std::size_t count() const override { return entities_.size(); }
    void AppendCollected(std::vector<Ref<Entity>>& out) const override {
        for (const Ref<E>& entity : entities_) out.emplace_back(entity.base());
    }

private:
    void Keep(Entity& entity) override { entities_.emplace_back(static_cast<E&>(entity)); }
    void Drop() override { entities_.clear(); }

    std::vector<Ref<E>> entities_;
};

}  // namespace engine::ecs
