// Where a card's effects show: under the place its view keeps for each kind.
#include "game/garage/views/card_vfx_views.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/services.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"

namespace game {
namespace {

// A card's shine goes under the place its view keeps for that kind; another card's shine, or a kind without a place,
// stays where it was put.
TEST(VfxCardBehaviourTest, ACardsShineHangsUnderItsViewsPlaceForTheKind) {
    Contexts contexts;
    Services services;
    UiEventSystems uiEvents{contexts};
    engine::World world;
    engine::Node& over = world.CreateNode("ShineIdle");
    auto& shines = world.CreateNode("Card").AddScript<VfxCardBehaviour>();
    shines.cardVfxRoot = {{VfxCardType::ShineIdle, over.handle()}};
    CardEntity& card = contexts.card->CreateEntity();
    CardEntity& other = contexts.card->CreateEntity();
    shines.CreateListeners(card, ViewServices{contexts, services});

    const auto shine = [&](CardEntity& owner, VfxCardType kind) -> UiEntity& {
        UiEntity& effect = contexts.ui->CreateEntity();
        effect.AddCardHandler(engine::ecs::Ref<CardEntity>(owner));
        effect.AddVfxCardType(kind);
        return effect;
    };
    UiEntity& idle = shine(card, VfxCardType::ShineIdle);
    UiEntity& rare = shine(card, VfxCardType::ShineRare);
    UiEntity& elsewhere = shine(other, VfxCardType::ShineIdle);
    uiEvents.Execute();
    ASSERT_TRUE(idle.hasParent());
    EXPECT_EQ(idle.parent().value.get(), &over);
    EXPECT_FALSE(idle.parent().worldPositionStays);
    EXPECT_FALSE(rare.hasParent());
    EXPECT_FALSE(elsewhere.hasParent());
    shines.DestroyListeners();
}

}  // namespace
}  // namespace game
