#pragma once

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class MetaContext;
class MetaEntity;
class RankService;

// Marks the rank entity Launched while its league is above the highest league whose arrival was shown, so that the
// rank ribbon plays the league-up animation.
class LeagueAnimationLaunchedCheckSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    LeagueAnimationLaunchedCheckSystem(Contexts& contexts, RankService& rankService);

    void Initialize() override;
    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    void Evaluate(MetaEntity& rank);

    MetaContext& meta_;
    RankService& rankService_;
};

}  // namespace game
