/*
 * Spreads destruction from a handler to the entities that name it. A collector gathers entities of
 * the handler's context when their destroyed flag is added, Filter drops those no longer flagged,
 * and Execute hands each remaining one to the stored scans. Each scan covers one dependent context
 * and only sets a flag there, so removing the entities is left to other code.
 */
#include "game/core/destruction/destroy_handled_entities_systems.h"

#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/ui.h"

namespace game {
namespace {

// A scan over the context's entities that have the handler component, marking those that name the handler.
template <class H, class E, class Component>
typename DestroyHandledEntitiesSystem<H>::Scan ScanOf(engine::ecs::Context<E>& context,
                                                      const engine::ecs::Matcher& matcher,
                                                      Component& (E::*component)() const) {
    // The group is fetched once and captured by value, so the returned scan keeps its own hold on
    // it and does not look it up on each call.
    auto group = context.GetSharedGroup(matcher);
    return [group, component](H& handler) {
        group->ForEach([&](E& entity) {
            // Handlers are compared by address, so only the very entity passed in matches, not one
            // with equal components. The matcher asks for the handler component alone, so setting
            // the flag does not change what the group being walked selects.
            if ((entity.*component)().handler.get() == &handler) entity.isDestroyed(true);
        });
    };
}

}  // namespace

template <class H>
DestroyHandledEntitiesSystem<H>::DestroyHandledEntitiesSystem(std::unique_ptr<engine::ecs::Collector<H>> collector,
                                                              std::vector<Scan> scans)
    : engine::ecs::ReactiveSystem<H>(std::move(collector)), scans_(std::move(scans)) {}

// The collector remembers that the flag was added, not that it is still set, so it is read again
// before dependents are marked.
template <class H>
bool DestroyHandledEntitiesSystem<H>::Filter(H& entity) {
    return entity.isDestroyed();
}

template <class H>
void DestroyHandledEntitiesSystem<H>::Execute(std::span<const engine::ecs::Ref<H>> entities) {
    for (const auto& handler : entities) {
        for (const auto& scan : scans_) scan(*handler);
    }
}

// The template's members are defined in this source file, so other files can link only against the
// handler types instantiated here; a new handler type needs its own line.
template class DestroyHandledEntitiesSystem<ShopEntity>;
template class DestroyHandledEntitiesSystem<ShellEntity>;
template class DestroyHandledEntitiesSystem<UiEntity>;
template class DestroyHandledEntitiesSystem<CardEntity>;

DestroyShopCardHandledEntitiesSystem::DestroyShopCardHandledEntitiesSystem(Contexts& contexts)
    : DestroyHandledEntitiesSystem(
          contexts.shop->CreateCollector({ShopMatcher::Destroyed().Added()}),
          {ScanOf<ShopEntity>(*contexts.shell, ShellMatcher::ShopCardHandler(), &ShellEntity::shopCardHandler),
           ScanOf<ShopEntity>(*contexts.card, CardMatcher::ShopCardHandler(), &CardEntity::shopCardHandler)}) {}

// A shell flagged by the shop system's scan is collected here too, so the end of an offer also
// reaches the cards of its shells.
DestroyShellHandledEntitiesSystem::DestroyShellHandledEntitiesSystem(Contexts& contexts)
    : DestroyHandledEntitiesSystem(
          contexts.shell->CreateCollector({ShellMatcher::Destroyed().Added()}),
          {ScanOf<ShellEntity>(*contexts.card, CardMatcher::ShellHandler(), &CardEntity::shellHandler)}) {}

DestroyUiHandledEntitiesSystem::DestroyUiHandledEntitiesSystem(Contexts& contexts)
    : DestroyHandledEntitiesSystem(
          contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()}),
          {ScanOf<UiEntity>(*contexts.ui, UiMatcher::UiHandler(), &UiEntity::uiHandler),
           ScanOf<UiEntity>(*contexts.meta, MetaMatcher::UiHandler(), &MetaEntity::uiHandler),
           ScanOf<UiEntity>(*contexts.shop, ShopMatcher::UiHandler(), &ShopEntity::uiHandler),
           ScanOf<UiEntity>(*contexts.car, CarMatcher::UiHandler(), &CarEntity::uiHandler),
           ScanOf<UiEntity>(*contexts.card, CardMatcher::UiHandler(), &CardEntity::uiHandler)}) {}

// Handler and handled share one context, so chains unwind link by link: if A handles B and B
// handles C, the scan for A marks B, and B's new flag is what leads to C.
DestroyCardHandledEntitiesSystem::DestroyCardHandledEntitiesSystem(Contexts& contexts)
    : DestroyHandledEntitiesSystem(
          contexts.card->CreateCollector({CardMatcher::Destroyed().Added()}),
          {ScanOf<CardEntity>(*contexts.card, CardMatcher::CardHandler(), &CardEntity::cardHandler)}) {}

}  // namespace game
