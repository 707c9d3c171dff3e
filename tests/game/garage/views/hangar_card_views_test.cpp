// The hangar cards' perk star: which cards a perk of the selected car marks, in whose colour, and when the mark goes.
#include "game/garage/views/hangar_card_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/perks/perks.h"
#include "game/data/perks/perks_data.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/model/slot.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class HangarCardViewsTest : public engine::ui::UiTest {
protected:
    HangarCardViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterPerkTypes(engine::Types());
        RegisterPerksDataTypes(engine::Types());
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition([](Contexts&, Services::Properties&) {}));
    }
    ~HangarCardViewsTest() override { Services::ResetSharedInstance(); }

    Contexts& contexts() { return Contexts::sharedInstance(); }

    // The selected slot, its truck at this rarity and level, and the truck's perks as the hangar makes them.
    SlotEntity& SelectedTruck(RarityType rarity, int level) {
        auto record = std::make_shared<Slot>();
        record->shell = Shell{"truck", CarType::MonsterTruck, rarity, level, {CardType::Turbo, CardType::Rocket}};
        SlotEntity& slot = contexts().slot->CreateEntity();
        slot.AddSlot(0, SlotType::Hangar, record);
        slot.isSelected(true);
        for (const auto& perk : Data::Cars()->GetCarData(CarType::MonsterTruck)->Perks.perks) {
            if (perk->unlockRarity() > rarity) continue;
            PerkEntity& entity = contexts().perk->CreateEntity();
            entity.AddPerk(perk->type(), perk.get());
            entity.AddSlotHandler(engine::ecs::Ref<SlotEntity>(&slot));
        }
        return slot;
    }

    // A card of the scroll, with its star bound to it.
    CardPerkStarBehaviour& StarredCard(CardType type) {
        CardEntity& card = contexts().card->CreateEntity();
        card.AddCard(type);
        engine::Node& view = root.AddChild("Card");
        auto& star = view.AddScript<CardPerkStarBehaviour>();
        star.star = engine::Handle<engine::ui::Image>(&view.AddScript<engine::ui::Image>(ui));
        star.CreateListeners(card, game_);
        star.OnCard(card, type);
        return star;
    }

    engine::ImageId Star(const char* rarity) { return rasters.Intern(std::string("Data/Perks/Stars/") + rarity); }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    ViewServices game_{contexts(), Services::sharedInstance()};
};

// The shipped truck's rare perk makes shields hold longer from level 3; its legendary perk names no card.
TEST_F(HangarCardViewsTest, AStarMarksTheCardsThatAnUnlockedPerkOfTheSelectedCarMakesBetter) {
    SlotEntity& slot = SelectedTruck(RarityType::Rare, 3);
    CardPerkStarBehaviour& shield = StarredCard(CardType::Shield);
    CardPerkStarBehaviour& mine = StarredCard(CardType::Mine);
    EXPECT_TRUE(shield.star->node().activeSelf());
    EXPECT_EQ(shield.star->sprite(), Star("Rare")) << "in the colour of the perk's rarity";
    EXPECT_FALSE(mine.star->node().activeSelf()) << "no perk names the Mine";

    shield.OnAnySelectedRemoved(slot);
    EXPECT_FALSE(shield.star->node().activeSelf()) << "no car selected, no star";
    EXPECT_EQ(shield.star->sprite(), Star("Common"));
    shield.DestroyListeners();
    mine.DestroyListeners();
}

TEST_F(HangarCardViewsTest, APerkBelowItsUnlockLevelOrOfAnotherSlotMarksNothing) {
    SelectedTruck(RarityType::Rare, 2);
    CardPerkStarBehaviour& early = StarredCard(CardType::Shield);
    EXPECT_FALSE(early.star->node().activeSelf()) << "the car is a level short";
    early.DestroyListeners();

    SlotEntity& other = SelectedTruck(RarityType::Legendary, 9);
    other.isSelected(false);
    CardPerkStarBehaviour& elsewhere = StarredCard(CardType::Shield);
    EXPECT_FALSE(elsewhere.star->node().activeSelf()) << "the selected car is still the level-2 one";
    elsewhere.DestroyListeners();
}

}  // namespace
}  // namespace game
