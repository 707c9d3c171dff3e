// The hangar cards' views: the perk star (which cards a perk of the selected car marks, in whose colour, and when the
// mark goes), the energy cost and the copies bar of a pooled view, a feature row's mark of what the next level
// brings, and a spare card's Use, which waits only for a place that is open.
#include "game/garage/views/hangar_card_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/app/register_types.h"
#include "game/core/services.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/perks/perks.h"
#include "game/data/perks/perks_data.h"
#include "game/garage/cards/spare_cards_in_sight.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/perk.h"
#include "game/model/slot.h"
#include "game/race/hud/card_button_behaviours.h"
#include "game/types/game_state.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/fresh_contexts.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/ui/pop_in_expectations.h"

namespace game {
namespace {

class HangarCardViewsTest : public engine::ui::UiTest {
protected:
    HangarCardViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterPerkTypes(engine::Types());
        RegisterPerksDataTypes(engine::Types());
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition([](Contexts&, Services::Properties& services) {
                services.spareCardsInSight = std::make_shared<SpareCardsInSight>();
            }));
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
        star.perkWords = engine::Handle<engine::ui::Text>(&view.AddChild("Words").AddScript<engine::ui::Text>(ui));
        star.CreateListeners(card, game_);
        star.OnCard(card, type);
        return star;
    }

    // A list 400 tall in its panel, onto a column 1200 tall of cards 200 × 266; a panel faded out shows nothing.
    engine::ui::ScrollRect& CardList(std::string name, engine::Vec2 position, float panelAlpha) {
        engine::ui::RectTransform& panel =
            Box(root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {400, 400});
        panel.node().AddScript<engine::ui::CanvasGroup>().SetAlpha(panelAlpha);
        engine::Node& view = Panel(panel.node(), "View", {0, 0}, {400, 400}).node();
        view.AddScript<engine::ui::Mask>();
        auto& list = view.AddScript<engine::ui::ScrollRect>(ui);
        list.SetAxes(false, true);
        list.SetContent(&Box(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}));
        return list;
    }

    // A new spare card listed at that height below the top of a list's column, its mark bound to it.
    CardNewNotificationBehaviour& NewSpareCard(engine::ui::ScrollRect& list, CardType type, float y) {
        CardEntity& card = contexts().card->CreateEntity();
        card.AddCard(type);
        card.isNew(true);
        card.AddActiveInScroll(0);
        engine::ui::RectTransform& box =
            Box(list.content()->node(), "Card", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {200, 266});
        auto& mark = box.node().AddScript<CardNewNotificationBehaviour>();
        mark.newAlert = box.node().AddChild("New").handle();
        mark.CreateListeners(card, game_);
        return mark;
    }

    engine::ImageId Star(const char* rarity) { return rasters.Intern(std::string("Data/Perks/Stars/") + rarity); }

    testsupport::FreshContexts freshContexts_;
    engine::storage::SettingsStore store_;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    ViewServices game_{contexts(), Services::sharedInstance()};
};

// While the garage's list is open, the new spare cards' views count those the player can read: the Shield at the top of
// the list, then the Drone below its fold once the list is scrolled down to it; never the Mine of a list faded out,
// though it stands where the list would show it, and none while the list is closed.
TEST_F(HangarCardViewsTest, TheNewSpareCardsInSightAreThoseAnOpenListShowsWhereTheyCanBeRead) {
    SpareCardsInSight& inSight = *Services::sharedInstance().spareCardsInSight();
    contexts().game->ReplaceGameState(GameState::HangarCards);
    engine::ui::ScrollRect& list = CardList("Cards", {-400, 0}, 1);
    engine::ui::ScrollRect& faded = CardList("Faded", {400, 0}, 0);
    CardNewNotificationBehaviour* marks[] = {&NewSpareCard(list, CardType::Shield, -150),
                                             &NewSpareCard(list, CardType::Drone, -900),
                                             &NewSpareCard(faded, CardType::Mine, -150)};
    Frames(3);
    EXPECT_TRUE(inSight.Holds(CardType::Shield));
    EXPECT_FALSE(inSight.Holds(CardType::Drone)) << "below the fold";
    EXPECT_FALSE(inSight.Holds(CardType::Mine)) << "in a list faded out";

    list.SetVerticalNormalizedPosition(0);
    Frames(3);
    EXPECT_TRUE(inSight.Holds(CardType::Drone)) << "scrolled to";
    EXPECT_FALSE(inSight.Holds(CardType::Mine));

    inSight.Clear();
    contexts().game->ReplaceGameState(GameState::HangarMain);
    Frames(3);
    EXPECT_FALSE(inSight.Holds(CardType::Drone)) << "the list closed";
    for (CardNewNotificationBehaviour* mark : marks) mark->DestroyListeners();
}

// The shipped truck's rare perk makes shields hold longer from level 3; its legendary perk names no card. Where the
// card shows in full, the star has the perk's words beside it.
TEST_F(HangarCardViewsTest, AStarMarksTheCardsThatAnUnlockedPerkOfTheSelectedCarMakesBetter) {
    SlotEntity& slot = SelectedTruck(RarityType::Rare, 3);
    CardPerkStarBehaviour& shield = StarredCard(CardType::Shield);
    CardPerkStarBehaviour& mine = StarredCard(CardType::Mine);
    EXPECT_TRUE(shield.star->node().activeSelf());
    EXPECT_EQ(shield.star->sprite(), Star("Rare")) << "in the colour of the perk's rarity";
    EXPECT_EQ(shield.perkWords->text(), "Shields hold for longer");
    EXPECT_FALSE(mine.star->node().activeSelf()) << "no perk names the Mine";
    EXPECT_EQ(mine.perkWords->text(), "");

    shield.OnAnySelectedRemoved(slot);
    EXPECT_FALSE(shield.star->node().activeSelf()) << "no car selected, no star";
    EXPECT_EQ(shield.star->sprite(), Star("Common"));
    EXPECT_EQ(shield.perkWords->text(), "");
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

TEST_F(HangarCardViewsTest, ACardsEnergyShowsAsItStandsWithoutRounding) {
    engine::Node& view = root.AddChild("Card");
    auto& energy = view.AddScript<CardEnergyBehaviour>();
    energy.energyCost = engine::Handle<engine::ui::Text>(&view.AddScript<engine::ui::Text>(ui));
    for (const auto& [value, shown] : {std::pair{3.0f, "3"}, {2.5f, "2.5"}, {0.0f, "0"}}) {
        CardEntity& card = contexts().card->CreateEntity();
        card.AddEnergy(value);
        energy.CreateListeners(card, game_);
        EXPECT_EQ(energy.energyCost->text(), shown) << value;
        energy.DestroyListeners();
    }
}

// A view of the list given to another card stands at that card's copies at once, whatever the last card showed.
TEST_F(HangarCardViewsTest, APooledCopiesBarStartsAtItsNewCardsCopies) {
    engine::Node& view = root.AddChild("Card");
    auto& bar = view.AddScript<CardUpgradeBarBehaviour>(ui);
    engine::Node& slider = view.AddChild("Copies");
    bar.upgradeBars = {{engine::Handle<engine::ui::Slider>(&slider.AddScript<engine::ui::Slider>(ui)),
                        engine::Handle<engine::ui::Text>(&slider.AddScript<engine::ui::Text>(ui))}};
    auto copiesCard = [&](CardType type, int copies) -> CardEntity& {
        CardEntity& card = contexts().card->CreateEntity();
        card.AddCard(type);
        card.AddQuantity(copies, 10);
        return card;
    };
    bar.CreateListeners(copiesCard(CardType::Mine, 9), game_);
    Frames(30);
    EXPECT_EQ(bar.upgradeBars[0].count->text(), "9/10");
    bar.DestroyListeners();

    bar.CreateListeners(copiesCard(CardType::Shield, 2), game_);
    Frames(1);
    EXPECT_EQ(bar.upgradeBars[0].count->text(), "2/10") << "from its first frame, not counting down from 9";
    EXPECT_FLOAT_EQ(bar.upgradeBars[0].bar->value(), 2.0f);
    bar.DestroyListeners();
}

// A card that leaves the list before its turn to grow in stays folded: its pending pop-in goes with it.
TEST_F(HangarCardViewsTest, ACardLeavingTheListBeforeItGrowsInStaysFolded) {
    CardEntity& card = contexts().card->CreateEntity();
    card.AddCard(CardType::Mine);
    engine::Node& view = root.AddChild("Card");
    auto& popIn = view.AddScript<CardActiveInScrollBehaviour>(ui);
    popIn.CreateListeners(card, game_);
    ExpectAPopInLeftBeforeItsTurnStaysFolded(popIn, card, view, [this](int count) { Frames(count); });
    popIn.DestroyListeners();
}

// With a pause of 0.1 s and 0.05 s more for each place before it, the card at place 4 starts growing 0.3 s after its
// place comes, to the size and along the ease of its settings, and takes its room in the list again.
TEST_F(HangarCardViewsTest, ACardGrowsInAtItsTurnAsItsSettingsSay) {
    CardEntity& card = contexts().card->CreateEntity();
    card.AddCard(CardType::Mine);
    engine::Node& view = root.AddChild("Card");
    auto& element = view.AddScript<engine::ui::LayoutElement>();
    auto& popIn = view.AddScript<CardActiveInScrollBehaviour>(ui);
    popIn.layoutElement = engine::Handle<engine::ui::LayoutElement>(&element);
    popIn.initialDelay = 0.1f;
    popIn.tweenParams.target = 1.2f;
    popIn.tweenParams.duration = 0.2f;
    popIn.tweenParams.delay = 0.05f;
    popIn.tweenParams.ease = engine::Ease::Linear;
    popIn.CreateListeners(card, game_);
    popIn.OnActiveInScrollRemoved(card);
    EXPECT_TRUE(element.ignoreLayout()) << "out of the list, the card takes no room";

    popIn.OnActiveInScroll(card, 4);
    EXPECT_FALSE(element.ignoreLayout());
    Frames(17);
    EXPECT_EQ(view.localScale().x, 0) << "0.28 s: not yet its turn";
    Frames(7);
    EXPECT_GT(view.localScale().x, 0.3f) << "0.4 s: half way";
    EXPECT_LT(view.localScale().x, 0.9f);
    Frames(30);
    EXPECT_FLOAT_EQ(view.localScale().x, 1.2f);
    popIn.DestroyListeners();
}

// A list that holds places, three cards in a row: the Mine put into the car keeps its room, empty, and the Shield
// stands where it stood, in sight (a new number does not grow it in again), while taps keep coming; a second without
// a tap closes the list up. A card coming into the list closes it up at once. (The list closed up as a card left, so a
// quick second tap found another card or none.)
TEST_F(HangarCardViewsTest, ACardLeavingTheListKeepsItsRoomUntilTheListSettles) {
    engine::ui::RectTransform& list = Box(root, "List", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {1000, 300});
    list.node().AddScript<engine::ui::GridLayoutGroup>().SetCellSize({200, 266});
    list.node().AddScript<CardsScrollSettleBehaviour>(ui).settleTime = 1;
    struct Listed {
        CardEntity& card;
        CardActiveInScrollBehaviour& popIn;
        engine::ui::LayoutElement& element;
    };
    std::vector<Listed> listed;
    for (const CardType type : {CardType::Mine, CardType::Shield, CardType::Drone, CardType::Rocket}) {
        CardEntity& card = contexts().card->CreateEntity();
        card.AddCard(type);
        engine::ui::RectTransform& view =
            Box(list.node(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 266});
        auto& element = view.node().AddScript<engine::ui::LayoutElement>();
        auto& popIn = view.node().AddScript<CardActiveInScrollBehaviour>(ui);
        popIn.layoutElement = engine::Handle<engine::ui::LayoutElement>(&element);
        popIn.tweenParams.duration = 0.1f;
        popIn.CreateListeners(card, game_);
        listed.push_back({card, popIn, element});
    }
    Listed& mine = listed[0];
    Listed& shield = listed[1];
    Listed& drone = listed[2];
    Listed& rocket = listed[3];
    for (int place = 0; place < 3; ++place) listed[place].popIn.OnActiveInScroll(listed[place].card, place);
    rocket.popIn.OnActiveInScrollRemoved(rocket.card);
    Frames(30);
    const auto at = [](const Listed& card) {
        return card.popIn.node().GetScript<engine::ui::RectTransform>()->canvasRect();
    };
    const engine::Rect mineAt = at(mine);
    const engine::Rect shieldAt = at(shield);

    mine.popIn.OnActiveInScrollRemoved(mine.card);
    shield.popIn.OnActiveInScroll(shield.card, 0);
    drone.popIn.OnActiveInScroll(drone.card, 1);
    Frames(45);
    EXPECT_EQ(mine.popIn.node().localScale().x, 0) << "its room is empty";
    EXPECT_EQ(at(shield), shieldAt);
    EXPECT_EQ(shield.popIn.node().localScale().x, 1) << "in sight all along";
    input.InjectTap({5, 5});
    Frames(45);
    EXPECT_EQ(at(shield), shieldAt) << "a tap puts the closing up off";
    Frames(30);
    EXPECT_TRUE(mine.element.ignoreLayout());
    EXPECT_EQ(at(shield), mineAt) << "closed up";

    shield.popIn.OnActiveInScrollRemoved(shield.card);
    rocket.popIn.OnActiveInScroll(rocket.card, 1);
    EXPECT_TRUE(shield.element.ignoreLayout()) << "the Rocket takes its place";
    for (const Listed& card : listed) card.popIn.DestroyListeners();
}

// A selected card's face takes the selected size whatever the layout around it, its layout element asks for the
// selected height, and both go back to the row's size when it is let go or its view is given to another card.
TEST_F(HangarCardViewsTest, ASelectedCardGrowsAndShrinksBackWhenLetGo) {
    CardEntity& card = contexts().card->CreateEntity();
    card.AddCard(CardType::Mine);
    engine::Node& view = root.AddChild("Card");
    auto& element = view.AddScript<engine::ui::LayoutElement>();
    element.SetPreferredSize({200, 266});
    auto& face = view.AddChild("Face").AddScript<engine::ui::RectTransform>(ui);
    auto& grows = view.AddScript<CardGameStateScaleBehaviour>();
    grows.rects = {engine::Handle<engine::ui::RectTransform>(&face)};
    grows.layouts = {engine::Handle<engine::ui::LayoutElement>(&element)};
    grows.unselectedScale = {200, 266};
    grows.selectedScale = {216, 288};
    grows.CreateListeners(card, game_);
    CardEventSystems events(contexts());

    card.isSelected(true);
    events.Execute();
    EXPECT_EQ(face.sizeDelta(), (engine::Vec2{216, 288}));
    EXPECT_EQ(element.preferredSize(), (engine::Vec2{200, 288}));
    CardEntity& other = contexts().card->CreateEntity();
    other.isSelected(true);
    events.Execute();
    EXPECT_EQ(face.sizeDelta(), (engine::Vec2{216, 288})) << "another card's selection";
    card.isSelected(false);
    events.Execute();
    EXPECT_EQ(face.sizeDelta(), (engine::Vec2{200, 266}));

    card.isSelected(true);
    events.Execute();
    grows.DestroyListeners();
    EXPECT_EQ(face.sizeDelta(), (engine::Vec2{200, 266})) << "a pooled view starts at the row's size";
}

// A feature whose level 2 and 3 entries are equal, and whose level 5 differs from level 4 only past the row's one
// decimal (1 s and 0.96 s both read "1 s"): the mark shows where the next level changes the value as the row writes
// it, by the card's whole Level (a perk's increase included), and never at the table's end; enough copies choose the
// upgrade's objects. Below the end, a row that the next level leaves as it reads says so instead.
TEST_F(HangarCardViewsTest, AFeatureRowMarksANextLevelOnlyWhereItChangesTheFeature) {
    CardFeatureInfo info;
    info.values = {{0, 10}, {0, 12}, {0, 12}, {2, 12}, {2, 1.0f}, {2, 0.96f}};
    engine::Node& arrow = root.AddChild("Arrow");
    engine::Node& upgradeGlow = root.AddChild("UpgradeGlow");
    engine::Node& unchanged = root.AddChild("NoChange");
    auto& mark = root.AddChild("Row").AddScript<CardFeatureNextValueBehaviour>();
    mark.unchangedObjects = {unchanged.handle()};
    using State = CardFeatureNextValueBehaviour::CardQuantityState;
    mark.stateDependentObjectsDictionary = {{State::Regular, {{arrow.handle(), true}, {upgradeGlow.handle(), false}}},
                                            {State::Upgrade, {{arrow.handle(), true}, {upgradeGlow.handle(), true}}}};
    const struct {
        int level;
        int copies;
        bool arrow;
        bool glow;
        bool unchanged;
    } cases[] = {{1, 3, true, false, false},  {2, 3, false, false, true}, {3, 3, true, false, false},
                 {3, 10, true, true, false},  {4, 3, true, false, false}, {5, 10, false, false, true},
                 {6, 10, false, false, false}};
    for (const auto& example : cases) {
        CardEntity& card = contexts().card->CreateEntity();
        card.AddCard(CardType::Shield);
        card.AddLevel(example.level);
        card.AddQuantity(example.copies, 10);
        CardEntity& row = contexts().card->CreateEntity();
        row.AddCardFeature(&info, engine::ecs::Ref<CardEntity>(&card));
        mark.CreateListeners(row, game_);
        const std::string name =
            "level " + std::to_string(example.level) + ", copies " + std::to_string(example.copies);
        EXPECT_EQ(arrow.activeSelf(), example.arrow) << name;
        EXPECT_EQ(upgradeGlow.activeSelf(), example.glow) << name;
        EXPECT_EQ(unchanged.activeSelf(), example.unchanged) << name;
        mark.DestroyListeners();
    }
}

// A spare card's Use makes it wait for a place only where the selected car has one open: a locked place is none, so the
// card stays as it was (its bubble says why); beside an empty place it becomes the card that waits.
TEST_F(HangarCardViewsTest, ASpareCardsUseWaitsForAPlaceOnlyWhereTheCarHasOneOpen) {
    SlotEntity& slot = SelectedTruck(RarityType::Common, 1);
    CardEntity& locked = contexts().card->CreateEntity();
    locked.AddLockNumber(3);
    locked.AddSlotHandler(engine::ecs::Ref<SlotEntity>(&slot));
    CardEntity& mine = contexts().card->CreateEntity();
    mine.AddCard(CardType::Mine);
    auto& use = root.AddChild("Mine").AddScript<CardUseButtonBehaviour>();
    use.CreateListeners(mine, game_);
    use.UseCard();
    EXPECT_FALSE(mine.isUseCandidate()) << "no place open";

    CardEntity& empty = contexts().card->CreateEntity();
    empty.AddCard(CardType::None);
    empty.AddSlotHandler(engine::ecs::Ref<SlotEntity>(&slot));
    use.UseCard();
    EXPECT_TRUE(mine.isUseCandidate());
    use.DestroyListeners();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A spare card the selected car carries already greys its frame and gives its colour back once another car is
// chosen; both ways the frame keeps its rarity's gradient, which the grey pass greys and the default look shows.
TEST_F(HangarCardViewsTest, AGreyedCardsFrameKeepsItsRarityGradientBothWays) {
    DefineContentMaterials(ui.graphics().materials());
    const engine::Color top{0.2f, 0.4f, 1.0f, 1.0f};
    const engine::Color bottom{0.6f, 0.0f, 0.8f, 1.0f};
    engine::Node& view = root.AddChild("Card");
    engine::Node& frame = view.AddChild("Frame");
    auto& image = frame.AddScript<engine::ui::Image>(ui);
    auto& gradient = frame.AddScript<GradientMeshEffect>();
    gradient.SetTopColor(top);
    gradient.SetBottomColor(bottom);
    auto& unavailable = view.AddScript<CardUnavailableBehaviour>(ui);
    unavailable.grayscaledObjects = {engine::Handle<engine::ui::Image>(&image)};
    unavailable.grayscaleMaterial = "Greyscale";
    CardEntity& card = contexts().card->CreateEntity();
    card.AddCard(CardType::Drone);
    unavailable.CreateListeners(card, game_);
    CardEventSystems events(contexts());

    const auto expectGradient = [&](float grey, const char* when) {
        ASSERT_NE(image.material(), nullptr) << when;
        engine::Color shownTop;
        engine::Color shownBottom;
        ASSERT_TRUE(image.material()->gradient(shownTop, shownBottom)) << when;
        EXPECT_EQ(shownTop, GradientMeshEffect::ToWholeChannels(top)) << when;
        EXPECT_EQ(shownBottom, GradientMeshEffect::ToWholeChannels(bottom)) << when;
        EXPECT_FLOAT_EQ(image.material()->grey(), grey) << when;
    };
    card.isUnavailable(true);
    events.Execute();
    expectGradient(1, "greyed");
    EXPECT_NE(image.material(), ui.graphics().materials().Get("Greyscale")) << "a copy of its own";
    card.isUnavailable(false);
    events.Execute();
    expectGradient(0, "back in colour");
    card.isUnavailable(true);
    events.Execute();
    expectGradient(1, "greyed again");
    unavailable.DestroyListeners();
}

}  // namespace
}  // namespace game
