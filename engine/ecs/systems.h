#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine::ecs {

// One reaction of the game, run by the feature that lists it. A system overrides the steps it takes part in.
class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    virtual void Initialize() {}
    virtual void Execute() {}
    virtual void Cleanup() {}
    virtual void TearDown() {}
    virtual void ActivateReactiveSystems() {}
    virtual void DeactivateReactiveSystems() {}
    virtual void ClearReactiveSystems() {}
};

// A named list of systems: it initialises, executes, cleans up and tears down its children in the order they were
// added, and switches their reactive systems on and off.
class Systems : public System {
public:
    Systems() = default;

    template <class S, class... Args>
    S& Add(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *system;
        children_.push_back(std::move(system));
        return added;
    }
    System& Add(std::unique_ptr<System> system);
    std::span<const std::unique_ptr<System>> children() const { return children_; }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;
    void ActivateReactiveSystems() override;
    void DeactivateReactiveSystems() override;
    void ClearReactiveSystems() override;

private:
    std::vector<std::unique_ptr<System>> children_;
};

}  // namespace engine::ecs
