#pragma once

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class MetaContext;
class MetaEntity;
class RankService;

// Makes the rank entity at start from the stored rank, and stores the rank whenever it changes.
class RankPersistSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    RankPersistSystem(Contexts& contexts, RankService& rankService);

    void Initialize() override;
    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    MetaContext& meta_;
    RankService& rankService_;
};

}  // namespace game
