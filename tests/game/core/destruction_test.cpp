/*
 * Checks how destruction spreads from one entity to those linked to it, and which links are left
 * alone. The handler systems mark entities whose owner is marked, so the order of the systems
 * decides how far a mark travels in one frame. The tear-down marks the hangar's entities only on
 * request, and the target system drops aims at destroyed cars. Throughout, the tests look at
 * destroyed marks and components, not at entities being removed.
 */
#include <gtest/gtest.h>

#include "game/core/destruction/destroy_handled_entities_systems.h"
#include "game/core/destruction/hangar_tear_down_systems.h"
#include "game/core/destruction/target_remove_on_destroy_system.h"
#include "game/core/services.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/perk.h"
#include "game/model/scenario.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/slot.h"
#include "game/model/ui.h"

namespace game {
namespace {

class HandledDestruction : public ::testing::Test {
protected:
    // In the order the interface systems run them.
    void Frame() {
        // Owners come before what they own: a marked offer marks its shell here, the shell's card
        // is then reached by the last system, and the chain is done in one frame.
        shopCards.Execute();
        shells.Execute();
        ui.Execute();
        cards.Execute();
    }

    Contexts contexts;
    DestroyShopCardHandledEntitiesSystem shopCards{contexts};
    DestroyShellHandledEntitiesSystem shells{contexts};
    DestroyUiHandledEntitiesSystem ui{contexts};
    DestroyCardHandledEntitiesSystem cards{contexts};
};

TEST_F(HandledDestruction, AShopOfferTakesItsShellsAndTheirCardsInOneFrame) {
    auto& offer = contexts.shop->CreateEntity();
    auto& shell = contexts.shell->CreateEntity();
    shell.AddShopCardHandler(engine::ecs::Ref<ShopEntity>(offer));
    auto& shellCard = contexts.card->CreateEntity();
    shellCard.AddShellHandler(engine::ecs::Ref<ShellEntity>(shell));
    auto& ownedByCard = contexts.card->CreateEntity();
    // Its owner is itself a card and is marked during the card system's pass, so this one is
    // reached a frame later.
    ownedByCard.AddCardHandler(engine::ecs::Ref<CardEntity>(shellCard));
    auto& otherShell = contexts.shell->CreateEntity();
    // Linked to an offer that is never marked, so it shows that the link's target counts and not
    // just its presence.
    otherShell.AddShopCardHandler(engine::ecs::Ref<ShopEntity>(contexts.shop->CreateEntity()));

    offer.isDestroyed(true);
    Frame();
    EXPECT_TRUE(shell.isDestroyed());
    EXPECT_TRUE(shellCard.isDestroyed());
    EXPECT_FALSE(otherShell.isDestroyed()) << "another offer's shell stays";
    Frame();
    EXPECT_TRUE(ownedByCard.isDestroyed()) << "a card's own cards follow in its system's next pass";
}

TEST_F(HandledDestruction, AScreenElementTakesOnlyTheKindsThatFollowIt) {
    auto& element = contexts.ui->CreateEntity();
    const engine::ecs::Ref<UiEntity> link(element);
    auto& counter = contexts.meta->CreateEntity();
    counter.AddUiHandler(link);
    auto& child = contexts.ui->CreateEntity();
    child.AddUiHandler(link);
    auto& grandchildCard = contexts.card->CreateEntity();
    // Two links away from the element. The child is marked during the interface pass, too late for
    // its own card to follow in that frame.
    grandchildCard.AddUiHandler(engine::ecs::Ref<UiEntity>(child));
    auto& gameEntity = contexts.game->CreateEntity();
    // Carries the same link as the counter and the child; only the context it lives in makes the
    // difference.
    gameEntity.AddUiHandler(link);

    element.isDestroyed(true);
    Frame();
    EXPECT_TRUE(counter.isDestroyed());
    EXPECT_TRUE(child.isDestroyed());
    EXPECT_FALSE(grandchildCard.isDestroyed()) << "the second element's card waits for the next frame";
    EXPECT_FALSE(gameEntity.isDestroyed()) << "a game entity's link is not followed";
    Frame();
    EXPECT_TRUE(grandchildCard.isDestroyed());
}

TEST(HangarTearDown, LeavingTheHangarMarksItsSlotsShellsCardsAndPerks) {
    Contexts contexts;
    Services services;
    HangarTearDownSystems tearDown(contexts, services);
    auto& slot = contexts.slot->CreateEntity();
    // Empty values and null pointers will do, because the tear-down is expected to pick entities
    // by the components they have.
    slot.AddSlot(0, {}, nullptr);
    auto& shell = contexts.shell->CreateEntity();
    shell.AddShell({});
    // Sets a flag on the context itself; the entity that carries it is reached through
    // emptyShellsEntity() below.
    contexts.shell->isEmptyShells(true);
    auto& lockedCard = contexts.card->CreateEntity();
    // The lock number is what sets this card apart from the loose one, which has no component and
    // must survive.
    lockedCard.AddLockNumber(3);
    auto& perk = contexts.perk->CreateEntity();
    perk.AddPerk({}, nullptr);
    auto& loose = contexts.card->CreateEntity();

    tearDown.Execute();
    EXPECT_FALSE(slot.isDestroyed()) << "only the tear-down acts";
    tearDown.TearDown();
    EXPECT_TRUE(slot.isDestroyed());
    EXPECT_TRUE(shell.isDestroyed());
    EXPECT_TRUE(contexts.shell->emptyShellsEntity()->isDestroyed());
    EXPECT_TRUE(lockedCard.isDestroyed());
    EXPECT_TRUE(perk.isDestroyed());
    EXPECT_FALSE(loose.isDestroyed());
}

TEST(TargetRemoveOnDestroy, EveryLivingAimAtADestroyedCarIsLetGo) {
    Contexts contexts;
    TargetRemoveOnDestroySystem system(contexts);
    // Comes before any car is marked, so that the system is already collecting when the marks are
    // set.
    system.ActivateReactiveSystems();
    // Gives a reference to an entity with the car component; the marker below is made without it
    // on purpose.
    const auto newCar = [&] {
        auto& car = contexts.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        return engine::ecs::Ref<CarEntity>(car);
    };
    const auto first = newCar();
    const auto second = newCar();
    const auto survivor = newCar();
    auto& rocket = contexts.ability->CreateEntity();
    rocket.AddTarget(first);
    auto& spentRocket = contexts.ability->CreateEntity();
    spentRocket.AddTarget(first);
    // Marked before its target is, so it is already on its way out when the system runs and keeps
    // its target.
    spentRocket.isDestroyed(true);
    auto& hit = contexts.car->CreateEntity();
    hit.AddTarget(second);
    auto& aimingAtSurvivor = contexts.ability->CreateEntity();
    aimingAtSurvivor.AddTarget(survivor);
    auto& step = contexts.scenario->CreateEntity();
    // Aims at the same destroyed car as the rocket, but from the scenario context, which the
    // system leaves alone.
    step.AddTarget(first);
    // An entity of the car context that is no car is nothing anyone aims at.
    auto& marker = contexts.car->CreateEntity();
    auto& aimingAtMarker = contexts.ability->CreateEntity();
    aimingAtMarker.AddTarget(engine::ecs::Ref<CarEntity>(marker));

    // All marks are set before a single Execute, so the system must work through every destroyed
    // car of the frame and not only the first.
    first->isDestroyed(true);
    second->isDestroyed(true);
    marker.isDestroyed(true);
    system.Execute();

    EXPECT_FALSE(rocket.hasTarget());
    EXPECT_FALSE(hit.hasTarget()) << "the second car destroyed in the frame counts too";
    EXPECT_TRUE(spentRocket.hasTarget()) << "an entity already going keeps its aim";
    EXPECT_TRUE(aimingAtSurvivor.hasTarget());
    EXPECT_TRUE(step.hasTarget()) << "scenario steps are not followed";
    EXPECT_TRUE(aimingAtMarker.hasTarget());
}

}  // namespace
}  // namespace game
