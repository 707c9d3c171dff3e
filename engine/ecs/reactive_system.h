#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/systems.h"

namespace engine::ecs {

namespace detail {
// Empties a reactive system's run list however its step ends.
template <class List>
struct ClearOnExit {
    List& list;
    ~ClearOnExit() { list.clear(); }
};
}  // namespace detail

// A system that reacts to the entities its collector gathered since its last run: it keeps those that pass its
// filter now, empties the collector, and runs its step on them in the order they were first collected.
template <class E>
class ReactiveSystem : public System {
public:
    void Execute() final {
        if (collector_->count() == 0) return;
        for (const Ref<E>& entity : collector_->collectedEntities()) {
            if (Filter(*entity)) buffer_.push_back(entity);
        }
        collector_->ClearCollectedEntities();
        detail::ClearOnExit<std::vector<Ref<E>>> clear{buffer_};
        if (!buffer_.empty()) Execute(std::span<const Ref<E>>(buffer_));
    }

    void ActivateReactiveSystems() override { collector_->Activate(); }
    void DeactivateReactiveSystems() override { collector_->Deactivate(); }
    void ClearReactiveSystems() override { collector_->ClearCollectedEntities(); }

protected:
    explicit ReactiveSystem(std::unique_ptr<Collector<E>> collector) : collector_(std::move(collector)) {}

    virtual bool Filter(E& entity) { return true; }
    virtual void Execute(std::span<const Ref<E>> entities) = 0;

private:
    std::unique_ptr<Collector<E>> collector_;
    std::vector<Ref<E>> buffer_;
};

// A reactive system over entities of several contexts, seen through their common base. Each collector's entities
// come in its order, collector after collector.
class MultiReactiveSystem : public System {
public:
    void Execute() final;
    void ActivateReactiveSystems() override;
    void DeactivateReactiveSystems() override;
    void ClearReactiveSystems() override;

protected:
    explicit MultiReactiveSystem(std::vector<std::unique_ptr<CollectorBase>> collectors);

    virtual bool Filter(Entity& entity) { return true; }
    virtual void Execute(std::span<const Ref<Entity>> entities) = 0;

private:
    std::vector<std::unique_ptr<CollectorBase>> collectors_;
    std::vector<Ref<Entity>> buffer_;
};

}  // namespace engine::ecs
