#include "game/economy/shop/shop_purchase_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/standins/store/store_ledger.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/card_storage.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_state.h"
#include "modules/advertising/store/store_manager.h"
#include "modules/framework/ioc/services.h"
#include "tests/game/economy/shop/pending_purchases.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/modules/advertising/store/store_fixture.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

namespace store = modules::store;
namespace iap = modules::general::abstraction::in_app_purchase;
using store::testing::kStart;

// The gems and coins of the shipped starter pack, which come with its car.
constexpr std::int64_t kStarterPackGems = 150;
constexpr std::int64_t kStarterPackCoins = 3000;

std::vector<store::StoreItemSettings> Catalogue() {
    using store::testing::Item;
    return {Item("gems_pack_1", store::ProductType::Consumable, 2),
            Item("starter_pack", store::ProductType::NonConsumable, 3)};
}

std::int64_t GemsOfThePack() {
    const auto packs = Data::ShopData()->shopItems.GemsData();
    const auto pack = std::ranges::find(packs, std::string("gems_pack_1"), &ShopCurrencyData::shopItemId);
    return pack == packs.end() ? 0 : (*pack)->currencyAmount;
}

// The shop over a data folder, started and killed as the game is: the saved settings, the test store with its ledger
// and the store manager, and the services that give what is bought.
class ShopPurchaseTest : public testsupport::ShippedContentTest {
protected:
    ShopPurchaseTest() {
        RegisterShopDataTypes(engine::Types());
        RegisterOffersDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        engine::Types().Add<iap::IStoreManager>();
        engine::Types().Add<store::StoreManager>();
        clock_.realtime = 1;
        contexts_.game->SetGameState(GameState::HangarMain);
    }
    ~ShopPurchaseTest() override { Kill(); }

    // A start of the game: the store delivers what it holds unconfirmed, and the game settles it, with the balances
    // loaded or, as at the game's own start, before they are.
    void Start(bool balancesLoaded = true) {
        std::filesystem::create_directories(folder_);
        session_.emplace(folder_, kStart, nullptr, Catalogue());
        modules::general::Services::CreateServiceSingleton<iap::IStoreManager, store::StoreManager>(
            std::shared_ptr<store::StoreManager>(std::shared_ptr<void>(), &session_->manager()));
        if (balancesLoaded) {
            if (!contexts_.meta->isGems()) contexts_.meta->isGems(true);
            contexts_.meta->gemsEntity()->ReplaceLong(prefs_.GetLong("currency_gems", 0));
            if (!contexts_.meta->isCoins()) contexts_.meta->isCoins(true);
            contexts_.meta->coinsEntity()->ReplaceLong(prefs_.GetLong("currency_coins", 0));
            if (!contexts_.meta->isGears()) contexts_.meta->isGears(true);
            contexts_.meta->gearsEntity()->ReplaceLong(prefs_.GetLong("currency_gears", 0));
        }
        shop_ = std::make_unique<ShopService>(contexts_, prefs_, internet_);
        rank_ = std::make_unique<RankService>(contexts_, prefs_);
        offers_ = std::make_unique<OffersService>(contexts_, *shop_, prefs_, *rank_);
        currencies_ = std::make_unique<CurrencyService>(contexts_, prefs_);
        chests_ = std::make_unique<ChestsService>(contexts_, prefs_, clock_, analytics_, *rank_);
        rewards_ = std::make_unique<RewardService>(contexts_, *chests_, analytics_, *currencies_, prefs_, *rank_);
        services_.emplace();
        fakestore::ComposePurchaseServices(*services_, contexts_, *shop_, *offers_, *currencies_, rewards_.get());
        shop_->ProcessPendingPurchases(*services_);
    }
    // As a kill would: nothing more is saved than what reached the disk.
    void Kill() {
        services_.reset();
        rewards_.reset();
        chests_.reset();
        currencies_.reset();
        offers_.reset();
        rank_.reset();
        shop_.reset();
        modules::general::Services::Reset();
        session_.reset();
    }

    // A purchase the store took money for and did not hear confirmed: the game was killed before it gave it, or
    // after it gave it and before it told the store.
    void PaidAndNotConfirmed(const char* product) {
        std::filesystem::create_directories(folder_);
        desktop::standins::StoreLedger ledger(folder_);
        desktop::standins::LedgerPurchase purchase;
        purchase.transactionId = ledger.NextTransactionId();
        purchase.productId = product;
        purchase.type =
            product == std::string("starter_pack") ? store::ProductType::NonConsumable : store::ProductType::Consumable;
        purchase.purchaseTime = kStart.ToUnixMilliseconds();
        ASSERT_TRUE(ledger.Add(purchase));
    }
    bool Confirmed() {
        const auto& purchases = session_->standIn().ledger().purchases();
        return !purchases.empty() && std::ranges::all_of(purchases, &desktop::standins::LedgerPurchase::confirmed);
    }
    std::int64_t StoredGems() { return prefs_.GetLong("currency_gems", 0); }

    // The store's ledger as it is now, put back later as a kill before the store wrote a change would leave it.
    std::vector<std::pair<std::filesystem::path, std::string>> KeepLedger() const {
        std::vector<std::pair<std::filesystem::path, std::string>> files;
        for (const auto& file : std::filesystem::directory_iterator(folder_)) {
            if (!file.path().filename().string().starts_with("store_ledger")) continue;
            std::ifstream in(file.path(), std::ios::binary);
            files.emplace_back(file.path(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
        return files;
    }
    static void PutBack(const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
        for (const auto& [path, bytes] : files) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    testsupport::TemporaryFolder root_;
    std::filesystem::path folder_ = root_.path() / "data";
    std::optional<store::testing::StoreSession> session_;
    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    std::unique_ptr<ShopService> shop_;
    std::unique_ptr<RankService> rank_;
    std::unique_ptr<OffersService> offers_;
    std::unique_ptr<CurrencyService> currencies_;
    std::unique_ptr<ChestsService> chests_;
    std::unique_ptr<RewardService> rewards_;
    std::optional<Services> services_;
};

// A pack bought now is given by the product the store delivered, also when the cell that asked has gone, and its gems
// are on the disk before the store is told; the cell that asked hears the outcome.
TEST_F(ShopPurchaseTest, ABoughtPackIsGivenAndStoredBeforeTheStoreHearsOfIt) {
    for (const bool cellStays : {true, false}) {
        SCOPED_TRACE(cellStays);
        Start();
        const std::int64_t before = StoredGems();
        const std::string product = ShopItemsRepository::GetProductId("gems_pack_1");
        ShopEntity& cell = contexts_.shop->CreateEntity();
        cell.AddProductId(product);
        cell.isPurchaseRequested(true);
        shop_->purchaseRepository().PurchaseProduct(product, *services_);
        EXPECT_TRUE(contexts_.ui->isLoading());
        if (!cellStays) cell.Destroy();
        session_->Frames(1);
        EXPECT_TRUE(Confirmed());
        EXPECT_EQ(StoredGems(), before + GemsOfThePack()) << "not on the disk when the store was told";
        EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
        if (cellStays) {
            EXPECT_FALSE(cell.isPurchaseRequested());
            ASSERT_TRUE(cell.hasPurchaseTransactionState());
            EXPECT_EQ(cell.purchaseTransactionState().value, iap::PurchaseTransactionState::Purchased);
            cell.Destroy();
        }
        contexts_.ui->loadingEntity()->Destroy();
        Kill();
    }
    Start();
    EXPECT_EQ(StoredGems(), 2 * GemsOfThePack()) << "a purchase was given again at the next start";
}

// A starter pack bought from a fresh profile gives all that it names: "A rare car, 150 gems, 3000 coins and 10 rare
// cards", although a new player has no rare card open yet; the card it gives is open after.
TEST_F(ShopPurchaseTest, AStarterPackBoughtFromAFreshProfileGivesAllThatItNames) {
    Start();
    const std::string product = ShopItemsRepository::GetProductId("starter_pack");
    shop_->purchaseRepository().PurchaseProduct(product, *services_);
    session_->Frames(1);
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(StoredGems(), kStarterPackGems);
    EXPECT_EQ(prefs_.GetLong("currency_coins", 0), kStarterPackCoins);
    const std::vector<Shell>& cars = ShellsStorage::Player(prefs_).SavedShells();
    EXPECT_TRUE(std::ranges::any_of(cars, [](const Shell& shell) { return shell.rarityType == RarityType::Rare; }));
    int rareCopies = 0;
    for (const CardType card : Data::Cards()->GetCardsByRarity(RarityType::Rare)) {
        const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(card, prefs_);
        if (progress.Quantity() == 0) continue;
        rareCopies += progress.Quantity();
        EXPECT_TRUE(progress.IsUnlocked()) << static_cast<int>(card);
    }
    EXPECT_EQ(rareCopies, 10);
}

// A store may answer on a thread of its own: nothing is given, marked or saved there. The next frame gives the pack on
// the main thread, the cell hears the outcome, and only then is the store told.
TEST_F(ShopPurchaseTest, AStoresAnswerIsTakenOnTheMainThreadBeforeTheStoreIsTold) {
    Start();
    const std::string product = ShopItemsRepository::GetProductId("gems_pack_1");
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddProductId(product);
    cell.isPurchaseRequested(true);
    shop_->purchaseRepository().PurchaseProduct(product, *services_);
    session_->AnswerOnTheStoresThread();
    EXPECT_TRUE(cell.isPurchaseRequested());
    EXPECT_FALSE(cell.hasPurchaseTransactionState());
    EXPECT_EQ(contexts_.meta->gemsEntity()->longValue().value, 0);
    EXPECT_EQ(StoredGems(), 0);
    EXPECT_FALSE(Confirmed()) << "the store was told before the game gave the pack";

    session_->Frames(1);
    EXPECT_EQ(StoredGems(), GemsOfThePack());
    ASSERT_TRUE(cell.hasPurchaseTransactionState());
    EXPECT_EQ(cell.purchaseTransactionState().value, iap::PurchaseTransactionState::Purchased);
    EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
    EXPECT_TRUE(Confirmed());
}

// A store busy with a restore refuses to start a purchase and tells only the one who asked: the cell hears that it
// failed and the loading view goes, instead of waiting for an answer that never comes.
TEST_F(ShopPurchaseTest, APurchaseTheStoreRefusesToStartFailsAndTakesTheLoadingViewAway) {
    Start();
    session_->manager().RestorePurchases(nullptr);
    const std::string product = ShopItemsRepository::GetProductId("gems_pack_1");
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddProductId(product);
    cell.isPurchaseRequested(true);
    shop_->purchaseRepository().PurchaseProduct(product, *services_);
    session_->Frames(1);
    EXPECT_TRUE(contexts_.ui->loadingEntity()->isDestroyed());
    EXPECT_FALSE(cell.isPurchaseRequested());
    ASSERT_TRUE(cell.hasPurchaseTransactionState());
    EXPECT_EQ(cell.purchaseTransactionState().value, iap::PurchaseTransactionState::Failed);
    EXPECT_TRUE(session_->standIn().ledger().purchases().empty());
    EXPECT_EQ(StoredGems(), 0);
}

// The game's start settles what the store still holds before the balances are loaded: the pack goes to the stored
// balance, which the balances then load.
TEST_F(ShopPurchaseTest, APurchaseLeftFromAnEarlierRunIsGivenBeforeTheBalancesAreLoaded) {
    PaidAndNotConfirmed("gems_pack_1");
    Start(/*balancesLoaded=*/false);
    EXPECT_EQ(StoredGems(), GemsOfThePack());
    EXPECT_TRUE(Confirmed());
}

// Killed between the payment and the grant, the next start gives the purchase once, and a starter pack whole, as a
// purchase does; killed between the grant and the store's confirmation, the next start confirms it and gives nothing
// more, and what it gave was stored with its record. Either way later starts give nothing.
TEST_F(ShopPurchaseTest, AKillAtEitherPointOfAPurchaseGivesItExactlyOnce) {
    struct Product {
        const char* id;
        std::function<std::int64_t()> given;  // how much of it the player holds
    };
    // Each case plays in a folder of its own, whose settings and store's ledger start empty.
    const Product products[] = {
        {"gems_pack_1", [this] { return StoredGems() / GemsOfThePack(); }},
        // The whole pack, its gems with its coins, stored as it was given.
        {"starter_pack",
         [this] {
             const std::int64_t packs = StoredGems() / kStarterPackGems;
             EXPECT_EQ(prefs_.GetLong("currency_coins", 0), packs * kStarterPackCoins);
             return packs;
         }},
    };
    for (const Product& product : products) {
        for (const bool givenBeforeTheKill : {false, true}) {
            const std::string point = givenBeforeTheKill ? "grant" : "payment";
            SCOPED_TRACE(std::string(product.id) + ", killed after the " + point);
            folder_ = root_.path() / (product.id + point);
            PaidAndNotConfirmed(product.id);
            if (givenBeforeTheKill) {
                // The game gives it and tells the store, which is killed before it writes the confirmation down.
                const auto unconfirmed = KeepLedger();
                Start();
                ASSERT_EQ(product.given(), 1);
                Kill();
                PutBack(unconfirmed);
            }
            Start();
            EXPECT_TRUE(Confirmed());
            EXPECT_EQ(product.given(), 1);
            Kill();
            Start();
            EXPECT_EQ(product.given(), 1) << "given again at a later start";
            Kill();
        }
    }
}

}  // namespace
}  // namespace game
