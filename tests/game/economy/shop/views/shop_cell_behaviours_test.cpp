// Buying in the shop's cells for gems and coins, and taking its free items, over the game's own services and the
// shipped content: what is paid, what is given, and what the cells show afterwards; and the card back that a mystery
// car lies under.
#include "game/economy/shop/views/shop_cell_behaviours.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/particles/particle_runner.h"
#include "engine/particles/register_types.h"
#include "engine/render/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/view_decorator.h"
#include "game/core/views/view_types.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/bank/shop_state_systems.h"
#include "game/economy/shop/views/shop_free_item_behaviours.h"
#include "game/economy/shop/views/shop_screen_behaviours.h"
#include "game/model/analytics.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/saved_shop_card.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/game_services.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The tests call the buttons' handlers directly, with no interface input, and read the outcome
// from the entities and prefs that the buttons work on. screen_ plays the shop screen that a cell
// or header points to.
class ShopCellBehavioursTest : public testsupport::GameServicesTest {
protected:
    ShopCellBehavioursTest() {
        // The shop is open, and the balances are as the game keeps them.
        contexts_.game->ReplaceGameState(GameState::Shop);
        // Setting the flag makes the entity that coinsEntity() finds, so it has to come before
        // AddLong. Coins() and Gems() dereference these entities without a check, so both must
        // exist before a test body runs.
        contexts_.meta->isCoins(true);
        contexts_.meta->coinsEntity()->AddLong(0);
        contexts_.meta->isGems(true);
        contexts_.meta->gemsEntity()->AddLong(0);
    }

    MetaEntity& Gems() { return *contexts_.meta->gemsEntity(); }
    MetaEntity& Coins() { return *contexts_.meta->coinsEntity(); }
    // Counts the popup entities of one type, so that a mini bank for gems is not taken for one for
    // coins.
    int MiniBanks(PopupType type) {
        int count = 0;
        std::vector<Ref<UiEntity>> popups;
        for (const auto& popup : contexts_.ui->GetGroup(UiMatcher::Popup()).GetEntities(popups)) {
            count += popup->popup().type == type ? 1 : 0;
        }
        return count;
    }
    // A card offer's cell on the shop screen, with its picture as the shop makes it.
    ShopEntity& CardCell(SavedShopCard offer) {
        ShopEntity& cell = contexts_.shop->CreateEntity();
        cell.isBankCell(true);
        cell.AddUiHandler(Ref<UiEntity>(&screen_));
        // The cell gets its own shared copy of the offer, so a purchase shows in the cell's
        // isBought and not in the test's constant.
        cell.AddShopCardData(std::make_shared<SavedShopCard>(offer));
        CreateShopCardPicture(*contexts_.card, Prefs(), cell, offer.type);
        return cell;
    }
    // Counts the analytics events named video_time. The component is asked for first, since an
    // event entity without it has no name to read.
    int VideoTaps() {
        int count = 0;
        std::vector<Ref<AnalyticsEntity>> events;
        for (const auto& event : contexts_.analytics->GetEntities(events)) {
            count += event->hasFirebaseEvent() && event->firebaseEvent().name == "video_time" ? 1 : 0;
        }
        return count;
    }

    // contexts_ and services_ belong to the base class, so they exist before this is built. world_
    // is declared after it and so is destroyed first, while the services its scripts were bound to
    // are still there.
    ViewServices game_{contexts_, services_};
    engine::World world_;
    UiEntity& screen_ = contexts_.ui->CreateEntity();
};

TEST_F(ShopCellBehavioursTest, ACardOfferBoughtWithTheExactPriceLeavesNothingAndEveryShopPictureOfItsCardGrows) {
    // Five cards at 20 coins each cost 100, which is why 99 is one short below and 100 leaves 0.
    const SavedShopCard offer{"offer", CardType::Mine, ShopCardType::Currency, CurrencyType::Coin, 5, 20, 0, false};
    ShopEntity& cell = CardCell(offer);
    // The card for a video shows the same card.
    CardCell({"other", CardType::Mine, ShopCardType::Ads, CurrencyType::None, 3, 0, 1800, false});
    auto& buy = world_.CreateNode("Buy").AddScript<ShopAbilityCardBuyButtonBehaviour>();
    buy.CreateListeners(cell, game_);
    Coins().ReplaceLong(99);

    // Short by one coin: the mini bank for coins, and nothing is spent or given.
    buy.BuyCardsWithCoins();
    EXPECT_EQ(MiniBanks(PopupType::MiniBankCoins), 1);
    EXPECT_EQ(Coins().longValue().value, 99);
    EXPECT_FALSE(cell.shopCardData().value->isBought);
    // Gems do not buy an offer priced in coins.
    Gems().ReplaceLong(1000);
    // 1000 gems are more than the price's 100, so a refusal here can come only from the currency
    // and not from a short balance.
    buy.BuyCardsWithGems();
    EXPECT_EQ(Gems().longValue().value, 1000);

    Coins().ReplaceLong(100);
    buy.BuyCardsWithCoins();
    EXPECT_EQ(Coins().longValue().value, 0);
    EXPECT_TRUE(cell.shopCardData().value->isBought);
    // The card's stored quantity is exactly the offer's 5, so the two refused tries before gave
    // nothing.
    EXPECT_EQ(CardsProgress::GetPrefsStorage(CardType::Mine, Prefs()).Quantity(), 5);
    std::vector<Ref<CardEntity>> pictures;
    for (const auto& picture : contexts_.card->GetGroup(CardMatcher::ShopCardHandler()).GetEntities(pictures)) {
        // The other cell offers 3 cards, yet its picture must read 5 too: a picture shows how many
        // of the card the player now has, not how many its cell offers.
        EXPECT_EQ(picture->quantity().value, 5)
            << "the picture of " << picture->shopCardHandler().handler->shopCardData().value->id;
        EXPECT_TRUE(picture->isReplaced());
    }
    // Bought, it cannot be bought again.
    Coins().ReplaceLong(100);
    // The full price is on the balance again, so only the offer's isBought can stop this purchase.
    buy.BuyCardsWithCoins();
    EXPECT_EQ(Coins().longValue().value, 100);
}

TEST_F(ShopCellBehavioursTest, SkippingTheWaitForNewOffersCostsItsGemsToTheLastOne) {
    // The header has no shop type of its own; the type lies on the screen entity that its
    // UiHandler points to.
    screen_.AddShopType(ShopType::Card);
    ShopEntity& header = contexts_.shop->CreateEntity();
    header.AddUiHandler(Ref<UiEntity>(&screen_));
    header.AddTimeRemaining(600);
    auto& refresh = world_.CreateNode("Refresh").AddScript<ShopRefreshButtonBehaviour>();
    refresh.CreateListeners(header, game_);
    const int price = ShopRefreshButtonBehaviour::GetPrice(ShopType::Card);
    // The short case below pays with price - 1; a price of 0 would make that balance -1 and leave
    // nothing to buy.
    ASSERT_GT(price, 0);

    Gems().ReplaceLong(price - 1);
    refresh.BuyRefresh();
    EXPECT_EQ(MiniBanks(PopupType::MiniBankGems), 1);
    EXPECT_TRUE(header.hasTimeRemaining());
    Gems().ReplaceLong(price);
    refresh.BuyRefresh();
    EXPECT_EQ(Gems().longValue().value, 0);
    // A wait that is over has no TimeRemaining at all, rather than one of 0, so the skip is
    // checked by the component's absence.
    EXPECT_FALSE(header.hasTimeRemaining());
}

TEST_F(ShopCellBehavioursTest, TheFirstTakeOfAFreeItemIsFreeAndStartsNoTimerAndTheNextAsksTheServerOnce) {
    const ShopCurrencyForAdsData& gems = *Data::ShopData()->shopItems.GemsForAdsData();
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.isGemsForAds(true);
    cell.AddShopItemData(&gems);
    // Starting from 10 instead of 0 tells an amount added to the balance from one written over it.
    Gems().ReplaceLong(10);
    auto& free = world_.CreateNode("Free").AddScript<AdsItemGetForFreeButtonBehaviour>();
    free.CreateListeners(cell, game_);
    free.GetFreeButton_OnClick();
    EXPECT_EQ(Gems().longValue().value, 10 + gems.currencyAmount);
    // The free take is remembered in prefs under the item's own key, so it outlasts the cell
    // entity.
    EXPECT_TRUE(Prefs().GetBool("free_shop_item_taken_gems", false));
    EXPECT_FALSE(cell.hasTimeRemaining());

    auto& video = world_.CreateNode("Video").AddScript<AdsAndFreeItemShopCellButtonBehaviour>();
    video.CreateListeners(cell, game_);
    video.GetButton_OnClick();
    // The first tap has set isTimeValidationRequested and no answer arrives in between, so this
    // tap must change nothing, not even the count of video_time events.
    video.GetButton_OnClick();
    EXPECT_TRUE(cell.isTimeValidationRequested());
    EXPECT_EQ(VideoTaps(), 1) << "a second tap while the server is asked starts no second check";
}

// The cover of a car offer's cell on plain interface nodes, over the shipped rarities and shines.
class ShellShirtTest : public engine::ui::UiTest {
protected:
    ShellShirtTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        engine::AddArtFileKinds(resources_);
        engine::ui::RegisterUiTypes(engine::Types(), ui);
        engine::RegisterParticleTypes(engine::Types(), particles_, ui);
        shirt_.shirt = engine::Handle<engine::ui::Image>(&back_.AddScript<engine::ui::Image>(ui));
        // The back starts hidden, so finding it active later proves that the behaviour showed it.
        back_.SetActive(false);
    }
    // The world belongs to the base class and would outlive the members below. Clearing it here
    // ends the scripts while the resources, particles and contexts they use still exist.
    ~ShellShirtTest() override { world.Clear(); }

    ShellEntity& HiddenCar(RarityType rarity) {
        ShellEntity& car = contexts_.shell->CreateEntity();
        car.AddShell(Shell{"mystery", CarType::HotRod, rarity, 1, {}});
        car.isShirt(true);
        return car;
    }
    // Gives the id of the back's picture for a rarity: "Rare" names Data/Cars/Art/CardShirtRare.
    // The name must match the content's file, since the tests compare it with the sprite the
    // behaviour chose.
    engine::ImageId Back(const char* rarity) { return rasters.Intern(std::string("Data/Cars/Art/CardShirt") + rarity); }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    // Declared after resources_, so the installation ends before the resources themselves are
    // destroyed.
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    engine::ParticleRunner particles_;
    Contexts contexts_;
    ShellEventSystems shellEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    engine::Node& cell_ = root.AddChild("Cell");
    engine::Node& back_ = cell_.AddChild("Shirt");
    ShellShirtBehaviour& shirt_ = cell_.AddScript<ShellShirtBehaviour>();
};

// A pooled cell bound to one hidden car and then to another keeps one shine, of the car it shows now.
TEST_F(ShellShirtTest, AHiddenCarLiesUnderItsRaritysBackWithOneShineUntilItIsShown) {
    ShellEntity& rare = HiddenCar(RarityType::Rare);
    // Binding alone must dress the cell: shellEvents_ has not run yet when the back, its sprite
    // and its shine are checked.
    shirt_.CreateListeners(rare, game_);
    EXPECT_TRUE(back_.activeSelf());
    EXPECT_EQ(shirt_.shirt->sprite(), Back("Rare"));
    EXPECT_EQ(back_.childCount(), 1u) << "the rarity's shine";

    rare.isShirt(false);
    // After binding, a changed flag reaches the behaviour only through the event systems, so
    // without this step the back would still be up.
    shellEvents_.Execute();
    EXPECT_FALSE(back_.activeSelf()) << "bought, the car shows";
    shirt_.DestroyListeners();
    // The shine's node is counted after a frame has passed, not straight after the unbinding.
    Frames(1);
    EXPECT_EQ(back_.childCount(), 0u) << "unbound, the shine goes";

    // The same behaviour is bound again, as a pooled cell would be; a shine left from the rare car
    // would make the count 2.
    shirt_.CreateListeners(HiddenCar(RarityType::Legendary), game_);
    Frames(1);
    EXPECT_TRUE(back_.activeSelf());
    EXPECT_EQ(shirt_.shirt->sprite(), Back("Legendary"));
    EXPECT_EQ(back_.childCount(), 1u);
    shirt_.DestroyListeners();

    ShellEntity& shown = HiddenCar(RarityType::Common);
    // The flag is cleared before the binding, so CreateListeners itself has to read it and no
    // event step is needed.
    shown.isShirt(false);
    shirt_.CreateListeners(shown, game_);
    EXPECT_FALSE(back_.activeSelf()) << "a car on show has no back";
    shirt_.DestroyListeners();
}

// What a cell offers, a card or a car, shows in the cell's picture root as soon as it is given the cell; a picture
// given to another cell stays where it is.
class ShopCellPictureTest : public engine::ui::UiTest {
protected:
    template <class Picture>
    Picture& PictureOf(ShopEntity& cell) {
        engine::Node& node = root.AddChild("Cell");
        auto& picture = node.AddScript<Picture>();
        // The root is set before CreateListeners, so the behaviour has a place to put a picture
        // from the moment it listens.
        picture.root =
            engine::Handle<engine::ui::RectTransform>(&node.AddChild("Root").AddScript<engine::ui::RectTransform>(ui));
        picture.CreateListeners(cell, game_);
        return picture;
    }
    template <class Offered>
    engine::Node& Offer(Offered& offered, ShopEntity& cell) {
        // The node starts directly under the test's root, so a changed parent means that a picture
        // behaviour moved it.
        engine::Node& node = root.AddChild("Offered");
        // The unique_ptr keeps the decorator at one address while views_ grows, so the pointer
        // handed to the entity stays good. The view is added before the handler, so the entity
        // already has something to show when it is given its cell.
        views_.push_back(std::make_unique<ViewDecorator>(node));
        offered.AddView(engine::Handle<IView>(views_.back().get()));
        offered.AddShopCardHandler(Ref<ShopEntity>(&cell));
        return node;
    }

    Contexts contexts_;
    CardEventSystems cardEvents_{contexts_};
    ShellEventSystems shellEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    std::vector<std::unique_ptr<ViewDecorator>> views_;
};

TEST_F(ShopCellPictureTest, ACardOrACarGoesIntoTheCellThatOffersIt) {
    ShopEntity& cell = contexts_.shop->CreateEntity();
    ShopEntity& other = contexts_.shop->CreateEntity();
    // Both behaviours listen to the same cell, so each must take only its own kind: the card
    // picture the card, the car picture the car.
    auto& cardPicture = PictureOf<ShopAbilityCardBehaviour>(cell);
    auto& carPicture = PictureOf<ShopShellCardBehaviour>(cell);
    engine::Node& card = Offer(contexts_.card->CreateEntity(), cell);
    engine::Node& car = Offer(contexts_.shell->CreateEntity(), cell);
    engine::Node& elsewhere = Offer(contexts_.card->CreateEntity(), other);
    // Cards and cars live in separate contexts with separate event systems, so both have to run
    // before either parent is checked.
    cardEvents_.Execute();
    shellEvents_.Execute();
    EXPECT_EQ(card.parent(), &cardPicture.root->node());
    EXPECT_EQ(car.parent(), &carPicture.root->node());
    // No picture was bound to the other cell, so its card must stay under the test's root and not
    // land in the first cell.
    EXPECT_EQ(elsewhere.parent(), &root);
    // The cell nodes hang under the base class's root and outlive contexts_ and game_, so the
    // listeners are taken off while the entities are still there.
    cardPicture.DestroyListeners();
    carPicture.DestroyListeners();
}

}  // namespace
}  // namespace game
