#include "game/economy/currencies/currency_persist_system.h"

#include <stdexcept>

#include "engine/base/log.h"

#include "game/economy/currencies/currency_service.h"
#include "game/economy/currencies/meta_entity_extension.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/types/currency_type.h"

namespace game {

using engine::ecs::Matcher;

CurrencyPersistSystem::CurrencyPersistSystem(Contexts& contexts, CurrencyService& currencyService)
    : ReactiveSystem(contexts.meta->CreateCollector(
          {Matcher::AnyOf({MetaMatcher::Coins(), MetaMatcher::Gems(), MetaMatcher::Gears(), MetaMatcher::Long()})
               .Added()})),
      meta_(*contexts.meta),
      currencyService_(currencyService) {}

// Coins, then gems, then gears: setting the flag makes the entity, which then takes its stored balance as both the
// balance and the shown balance. A game started again in the same process finds the entities and reloads them.
void CurrencyPersistSystem::Initialize() {
    const auto load = [this](MetaEntity& entity, CurrencyType type) {
        const std::int64_t value = currencyService_.GetPersistedCurrency(type);
        entity.ReplaceLong(value);
        entity.ReplaceActualLong(value);
    };
    meta_.isCoins(true);
    load(*meta_.coinsEntity(), CurrencyType::Coin);
    meta_.isGems(true);
    load(*meta_.gemsEntity(), CurrencyType::Gem);
    meta_.isGears(true);
    load(*meta_.gearsEntity(), CurrencyType::Gear);
}

bool CurrencyPersistSystem::Filter(MetaEntity& entity) {
    return entity.hasLong() && (entity.isCoins() || entity.isGems() || entity.isGears());
}

// A balance that went negative is a fault of its writer: it is reported and left unstored, and the other balances
// changed in the frame are stored all the same, since their changes are not collected again.
void CurrencyPersistSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) {
    for (const auto& entity : entities) {
        try {
            currencyService_.PersistCurrency(MetaEntityExtension::GetCurrencyType(*entity));
        } catch (const std::logic_error& error) {
            engine::log::Error("CurrencyPersistSystem", error.what());
        }
    }
}

}  // namespace game
