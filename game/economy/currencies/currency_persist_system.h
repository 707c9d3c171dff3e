#pragma once

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class CurrencyService;
class MetaContext;
class MetaEntity;

// Makes the three currency entities at start from the stored balances, and stores every balance that changed,
// once per frame with its final value.
class CurrencyPersistSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    CurrencyPersistSystem(Contexts& contexts, CurrencyService& currencyService);

    void Initialize() override;
    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    MetaContext& meta_;
    CurrencyService& currencyService_;
};

}  // namespace game
