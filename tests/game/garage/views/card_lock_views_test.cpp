// The card places and built-in cards of the car popup, over the shipped cars and prices: which place the next upgrade
// opens and whether the gears pay for it, and the arrow of a built-in card that the next level raises, with the bounce
// when that arrow goes.
#include "game/garage/views/card_lock_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/shell.h"
#include "game/model/ui.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

using engine::ecs::Ref;

class CardLockViewsTest : public engine::ui::UiTest {
protected:
    CardLockViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        contexts_.meta->isGears(true);
        contexts_.meta->gearsEntity()->AddLong(0);
        popup_.AddShellHandler(Ref<ShellEntity>(&car_));
    }

    // The popup's car, a common one with the turbo and the rocket built in.
    void CarAt(int level) {
        const Shell record{
            "car", CarType::MonsterTruck, RarityType::Common, level, {CardType::Turbo, CardType::Rocket}};
        car_.ReplaceShell(record);
        car_.ReplaceLevel(level);
    }
    void Gears(std::int64_t held) { contexts_.meta->gearsEntity()->ReplaceLong(held); }
    std::int64_t NextPrice(int level) { return Data::ShellsUpgrade()->UpgradePrice(RarityType::Common, level).value(); }

    CardEntity& PopupCard() {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddUiHandler(Ref<UiEntity>(&popup_));
        return card;
    }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    ShellEventSystems shellEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    ShellEntity& car_ = contexts_.shell->CreateEntity();
    UiEntity& popup_ = contexts_.ui->CreateEntity();
};

// The place the next level opens is ready once the gears pay for that level; later places stay locked, and an open
// one carries no lock at all.
TEST_F(CardLockViewsTest, OnlyThePlaceTheNextLevelOpensCanBeReadyAndOnlyWhenTheGearsPay) {
    const struct {
        int level;
        int opensAt;
        std::int64_t gearsShort;   // how many gears short of the next level's price
        std::optional<bool> lock;  // none: no lock; else whether it is ready to break
    } cases[] = {{4, 5, 0, true}, {4, 5, 1, false}, {4, 7, 0, false}, {5, 5, 0, std::nullopt}, {2, 3, 0, true}};
    for (const auto& example : cases) {
        CarAt(example.level);
        Gears(NextPrice(example.level) - example.gearsShort);
        CardEntity& place = PopupCard();
        place.AddLockNumber(example.opensAt);
        auto& lock = root.AddChild("Place").AddScript<EmptyCardNextLevelBehaviour>();
        lock.CreateListeners(place, game_);
        const std::string name =
            "level " + std::to_string(example.level) + ", opens at " + std::to_string(example.opensAt);
        ASSERT_EQ(place.hasLock(), example.lock.has_value()) << name;
        if (example.lock) {
            EXPECT_EQ(place.lock().isReadyToUnlock, *example.lock) << name;
        }
        lock.DestroyListeners();
    }
}

class CardNextLevelTest : public CardLockViewsTest {
protected:
    CardNextLevelBehaviour& NextLevelOf(CardEntity& card) {
        engine::Node& view = root.AddChild("BuiltIn");
        auto& next = view.AddScript<CardNextLevelBehaviour>(ui);
        next.nextLevel = engine::Handle<engine::ui::Text>(&view.AddChild("Next").AddScript<engine::ui::Text>(ui));
        next.arrow = view.AddChild("Arrow").handle();
        next.abilityActive.toScale = 1.2f;
        next.CreateListeners(card, game_);
        return next;
    }
    CardEntity& BuiltIn(CardType type) {
        CardEntity& card = PopupCard();
        card.AddCard(type);
        return card;
    }
};

// A level-2 car: the turbo, first, is at level 2 and stays there at 3; the rocket, second, goes from 1 to 2.
TEST_F(CardNextLevelTest, TheArrowShowsWhereTheNextLevelRaisesABuiltInCardAndTheGearsPayForIt) {
    CarAt(2);
    Gears(NextPrice(2));
    CardEntity& turbo = BuiltIn(CardType::Turbo);
    CardEntity& rocket = BuiltIn(CardType::Rocket);
    CardNextLevelBehaviour& turboNext = NextLevelOf(turbo);
    CardNextLevelBehaviour& rocketNext = NextLevelOf(rocket);
    EXPECT_EQ(turbo.level().value, 2);
    EXPECT_FALSE(turboNext.arrow->activeSelf());
    EXPECT_EQ(rocket.level().value, 1);
    EXPECT_TRUE(rocketNext.arrow->activeSelf());
    EXPECT_EQ(rocketNext.nextLevel->text(), "2");

    Gears(NextPrice(2) - 1);
    car_.ReplaceLevel(2);
    shellEvents_.Execute();
    EXPECT_FALSE(rocketNext.arrow->activeSelf()) << "the gears fall short";
    turboNext.DestroyListeners();
    rocketNext.DestroyListeners();
}

// Raised to level 3, the rocket stands at 2 and the next level keeps it there: its arrow goes and it bounces once;
// the turbo's arrow comes, which plays nothing. A pooled view bound again starts afresh: no stray bounce.
TEST_F(CardNextLevelTest, ABuiltInCardBouncesOnceWhenItsArrowGoesAndAPooledViewStartsAfresh) {
    CarAt(2);
    Gears(NextPrice(2) + NextPrice(3));
    CardEntity& rocket = BuiltIn(CardType::Rocket);
    CardNextLevelBehaviour& next = NextLevelOf(rocket);
    ASSERT_TRUE(next.IsNeedNextValue());
    EXPECT_EQ(tweens.size(), 0u);

    CarAt(3);
    shellEvents_.Execute();
    EXPECT_FALSE(next.IsNeedNextValue());
    EXPECT_GT(tweens.size(), 0u) << "the bounce";
    Frames(60);
    ASSERT_EQ(tweens.size(), 0u);

    CarAt(2);
    shellEvents_.Execute();
    ASSERT_TRUE(next.IsNeedNextValue());
    EXPECT_EQ(tweens.size(), 0u) << "an arrow that comes plays nothing";
    next.DestroyListeners();
    CarAt(3);
    next.CreateListeners(BuiltIn(CardType::Rocket), game_);
    EXPECT_FALSE(next.IsNeedNextValue());
    EXPECT_EQ(tweens.size(), 0u) << "no bounce for an arrow the card never showed";
    next.DestroyListeners();
}

}  // namespace
}  // namespace game
