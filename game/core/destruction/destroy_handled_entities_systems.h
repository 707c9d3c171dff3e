#pragma once

#include <functional>
#include <vector>

#include "engine/ecs/reactive_system.h"

namespace game {

class CardEntity;
class Contexts;
class ShellEntity;
class ShopEntity;
class UiEntity;

// Marks destroyed the entities that exist on behalf of an entity that has just been marked destroyed: each scan
// walks one group of dependent entities and marks those whose handler is that entity.
template <class H>
class DestroyHandledEntitiesSystem : public engine::ecs::ReactiveSystem<H> {
public:
    using Scan = std::function<void(H& handler)>;
    using engine::ecs::ReactiveSystem<H>::Execute;

protected:
    DestroyHandledEntitiesSystem(std::unique_ptr<engine::ecs::Collector<H>> collector, std::vector<Scan> scans);

    bool Filter(H& entity) override;
    void Execute(std::span<const engine::ecs::Ref<H>> entities) override;

private:
    std::vector<Scan> scans_;
};

// The shells and cards that a shop offer shows.
class DestroyShopCardHandledEntitiesSystem final : public DestroyHandledEntitiesSystem<ShopEntity> {
public:
    explicit DestroyShopCardHandledEntitiesSystem(Contexts& contexts);
};

// The cards of a shell.
class DestroyShellHandledEntitiesSystem final : public DestroyHandledEntitiesSystem<ShellEntity> {
public:
    explicit DestroyShellHandledEntitiesSystem(Contexts& contexts);
};

// What a screen element made for itself: interface, counter, shop, car and card entities.
class DestroyUiHandledEntitiesSystem final : public DestroyHandledEntitiesSystem<UiEntity> {
public:
    explicit DestroyUiHandledEntitiesSystem(Contexts& contexts);
};

// The cards that a card owns.
class DestroyCardHandledEntitiesSystem final : public DestroyHandledEntitiesSystem<CardEntity> {
public:
    explicit DestroyCardHandledEntitiesSystem(Contexts& contexts);
};

}  // namespace game
