/*
 * Drives the shop's cells for chests, cards and cars, from showing an offer to buying it. A view
 * is bound by CreateListeners, which keeps a reference to its entity and subscribes to changes;
 * most then draw the data already there, and DestroyListeners undoes the binding. A purchase
 * compares the balance with the price, opens the mini bank for the shortfall or spends the
 * currency, and then hands the goods to the RewardGiver. Card and car offers are also marked
 * bought in the saved offers and put back on the cell as new data, from which the price view
 * redraws itself.
 */
#include "game/economy/shop/views/shop_cell_behaviours.h"

#include <optional>
#include <utility>

#include "engine/resources/address.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/currency_data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/data/shop/shop_items_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/shop/reward_giver.h"
#include "game/economy/shop/shop_offers_storage.h"
#include "game/economy/shop/views/shop_amounts.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/types/chest_placement_type.h"
#include "game/types/reward_card_result.h"
#include "modules/platform/vibration_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

constexpr const char* kBuySound = "ui_shop_button_buy";

// Chest prices and offer prices both pass through here, so one digit threshold governs how they
// are shortened.
std::string Abbreviated(std::int64_t amount) {
    return Int64Extension::ToAbbreviatedString(amount, kAbbreviateFromDigits);
}

// The till's sound and a light buzz: something was bought.
void FeedBackPurchase(Services& services) {
    // Either service may be absent; the purchase is already done by now, so a missing one costs
    // just its own effect.
    if (VibrationService* vibration = services.vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
    if (SoundService* sound = services.soundService()) sound->PlaySound(kBuySound);
}

// The price is the total paid, not the price of one copy: 5 copies at 200 each are reported as
// 1000.
RewardGiver::RewardInfo PurchaseInfo(CurrencyType currency, std::int64_t price) {
    RewardGiver::RewardInfo info;
    info.rewardType = RewardGiver::RewardType::InGamePurchase;
    info.currencyType = currency;
    info.currencyAmount = price;
    return info;
}

// The name of a chest's entry in the content, which the reports name it by.
std::string AssetNameOf(const ShopChestData& chest) {
    // The lookup goes by the chest object itself, so pass the one from the content and not a copy.
    // Without current resources or a known address the name comes back empty.
    const engine::Resources* resources = engine::Resources::Current();
    const std::optional<std::string> address = resources ? resources->AddressOf(&chest) : std::nullopt;
    return address ? std::string(engine::AssetName(*address)) : std::string();
}

// A holder entity that hears of every card, or every car, given a shop cell as its handler.
void ListenForOffered(engine::ecs::ListenerHolder<CardEntity>& holder, const ViewServices& game,
                      engine::Handle<ICardAnyShopCardHandlerListener> listener) {
    holder.Create(*game.contexts.card).AddCardAnyShopCardHandlerListener(std::move(listener));
}
// The holder's entity type picks the overload, which lets ShopCellPictureBehaviour call one name
// for cards and cars alike.
void ListenForOffered(engine::ecs::ListenerHolder<ShellEntity>& holder, const ViewServices& game,
                      engine::Handle<IShellAnyShopCardHandlerListener> listener) {
    holder.Create(*game.contexts.shell).AddShellAnyShopCardHandlerListener(std::move(listener));
}

}  // namespace

// Level and quantity are read from the saved progress at the moment of the call, so a purchase
// calls this last, after the reward has been handed over.
void RefreshShopCardsOfType(CardContext& cards, PrefsService& prefs, CardType type) {
    const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
    const int needed = CardsProgress::GetUpgradeStorage(type, prefs).UpgradeQuantity();
    // The matching cards are collected into a list first, so the replacements below do not change
    // the group while it is being walked.
    std::vector<Ref<CardEntity>> shown;
    cards.GetGroup(CardMatcher::AllOf({CardMatcher::Card(), CardMatcher::ShopCardHandler()})).GetEntities(shown);
    for (const auto& card : shown) {
        if (card->card().type != type) continue;
        card->ReplaceLevel(progress.Level());
        card->ReplaceQuantity(progress.Quantity(), needed);
        card->isReplaced(true);
    }
}

void ChestShopCellVisualBehaviour::Describe(engine::TypeBuilder<ChestShopCellVisualBehaviour>& type) {
    type.Name("ChestShopCellVisualBehaviour").Base<engine::Script>();
    type.Field("titleText", &ChestShopCellVisualBehaviour::titleText)
        .Required()
        .Field("chestImage", &ChestShopCellVisualBehaviour::chestImage)
        .Required()
        .Field("mostPopularRoot", &ChestShopCellVisualBehaviour::mostPopularRoot)
        .Required();
}

// The listeners sit on a separate holder entity and hear of every shop entity, which is why both
// callbacks first compare the sender with cell_. The cast is by reference, so binding to anything
// but a ShopEntity throws.
void ChestShopCellVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = Ref<ShopEntity>(&cell);
    ShopEntity& holder = holder_.Create(*game.contexts.shop);
    holder.AddAnyRibbonListener(engine::Handle(this));
    holder.AddAnyShopItemDataListener(engine::Handle(this));
    // The badge starts hidden because a cell without a ribbon may send no ribbon event that would
    // hide it. Data set before the binding is then replayed by hand, as the new listeners have not
    // heard of it.
    SetActive(mostPopularRoot, false);
    if (cell.hasShopItemData()) OnAnyShopItemData(cell, cell.shopItemData().value);
    if (cell.hasRibbon()) OnAnyRibbon(cell, cell.ribbon().type);
}

// The holder goes first, and the listeners with it, before the cell they compare against is
// forgotten.
void ChestShopCellVisualBehaviour::DestroyListeners() {
    holder_.Destroy();
    cell_.Reset();
    SetActive(mostPopularRoot, false);
}

// Another ribbon type arriving later hides the badge again, since the comparison sets it both
// ways.
void ChestShopCellVisualBehaviour::OnAnyRibbon(ShopEntity& entity, BankCellRibbonType type) {
    if (&entity == cell_.get()) SetActive(mostPopularRoot, type == BankCellRibbonType::MostPopular);
}

void ChestShopCellVisualBehaviour::OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) {
    if (&entity != cell_.get()) return;
    // The item data may be of another kind or null; both give a null cast here and leave the title
    // and picture as they were.
    const auto* chest = dynamic_cast<const ShopChestData*>(value);
    if (!chest) return;
    if (auto* title = titleText.get()) title->SetText(chest->title);
    if (auto* image = chestImage.get(); image && Data::Chests())
        image->SetSprite(Data::Chests()->GetChestIcon(chest->type));
}

void ChestShopCellBuyBehaviour::Describe(engine::TypeBuilder<ChestShopCellBuyBehaviour>& type) {
    type.Name("ChestShopCellBuyBehaviour").Base<engine::Script>();
    type.Field("priceText", &ChestShopCellBuyBehaviour::priceText)
        .Required()
        .Field("currencyImage", &ChestShopCellBuyBehaviour::currencyImage)
        .Required();
    // Nothing in this class calls BuyChest; it is reached through the name registered here.
    type.Handler("BuyChest", &ChestShopCellBuyBehaviour::BuyChest);
}

// The contexts and services are borrowed as plain pointers, so they must outlive the binding.
void ChestShopCellBuyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = Ref<ShopEntity>(&cell);
    contexts_ = &game.contexts;
    services_ = &game.services;
    ShopEntity& holder = holder_.Create(*game.contexts.shop);
    holder.AddAnyShopItemDataListener(engine::Handle(this));
    if (cell.hasShopItemData()) OnAnyShopItemData(cell, cell.shopItemData().value);
}

// Clearing the cell and the chest is enough to disarm BuyChest, which does nothing unless both are
// set.
void ChestShopCellBuyBehaviour::DestroyListeners() {
    holder_.Destroy();
    cell_.Reset();
    chest_ = nullptr;
}

void ChestShopCellBuyBehaviour::OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) {
    if (&entity != cell_.get()) return;
    // Assigned before the null test on purpose of the guard in BuyChest: if the cell's item is no
    // longer a chest, chest_ becomes null and a press buys nothing.
    chest_ = dynamic_cast<const ShopChestData*>(value);
    if (!chest_) return;
    if (auto* text = priceText.get()) text->SetText(Abbreviated(chest_->Price()));
    if (auto* image = currencyImage.get(); image && Data::Currency()) {
        image->SetSprite(Data::Currency()->GetCurrencyShadowedIcon(chest_->CurrencyType()));
    }
}

// Checks the balance, pays, takes the handler off the cell and then gives the chest. Each early
// return comes before anything is spent.
void ChestShopCellBuyBehaviour::BuyChest() {
    if (!cell_ || !chest_ || !contexts_ || !services_) return;
    const CurrencyType currency = chest_->CurrencyType();
    const std::int64_t price = chest_->Price();
    // Coins have their own wallet; whatever other currency the chest names is looked up in the
    // gems.
    MetaEntity* wallet =
        currency == CurrencyType::Coin ? contexts_->meta->coinsEntity() : contexts_->meta->gemsEntity();
    const std::int64_t balance = Balance(wallet);
    // A balance equal to the price is enough. With a price of 500 and a balance of 320 the mini
    // bank is asked for the missing 180, and the purchase ends there without resuming by itself.
    if (balance < price) {
        if (BankService* bank = services_->bankService()) bank->CreateMiniBank(currency, price - balance, Placement);
        return;
    }
    // A free chest is given without a spending to report.
    if (price > 0) {
        SpendCurrency(*contexts_->meta, currency, CurrencySpendActivityType::ShopChest, price, AssetNameOf(*chest_));
    }
    // The id is copied while chest_ is still known to be set. After RemoveUiHandler neither chest_
    // nor cell_ is read again, so the rest does not depend on this view staying bound to the cell.
    const std::string giver = chest_->chestGiverId;
    cell_->RemoveUiHandler();
    if (RewardGiver* rewards = services_->rewardGiver()) {
        rewards->AddRewardsFromChest(ChestPlacementType::Shop, true, std::string(), {giver});
    }
    FeedBackPurchase(*services_);
}

// Nothing is drawn at binding: the picture arrives through OnAnyShopCardHandler, when a card or
// car is given this cell as its handler.
template <class Offered, class OfferedListener>
void ShopCellPictureBehaviour<Offered, OfferedListener>::CreateListeners(engine::ecs::Entity& entity,
                                                                         const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    ListenForOffered(holder_, game, engine::Handle(this));
}

template <class Offered, class OfferedListener>
void ShopCellPictureBehaviour<Offered, OfferedListener>::DestroyListeners() {
    holder_.Destroy();
    cell_.Reset();
}

template <class Offered, class OfferedListener>
void ShopCellPictureBehaviour<Offered, OfferedListener>::OnAnyShopCardHandler(Offered& entity,
                                                                              Ref<ShopEntity> handler) {
    // Events for other cells end here, as do those for a card or car that has no view yet. The
    // view itself is moved under root, not copied, so it can stand in one cell at a time.
    if (handler != cell_ || !root || !entity.hasView() || !entity.view().value) return;
    entity.view().value->SetParent(&root->node(), false);
}

// The header declares these two instantiations extern, so they must be made here or the program
// will not link. Another kind of offer needs a line in both places and its own ListenForOffered
// overload.
template class ShopCellPictureBehaviour<CardEntity, ICardAnyShopCardHandlerListener>;
template class ShopCellPictureBehaviour<ShellEntity, IShellAnyShopCardHandlerListener>;

// The root field is inherited from the template, which is not a registered type itself, so each of
// its two subclasses registers the field in its own Describe.
void ShopAbilityCardBehaviour::Describe(engine::TypeBuilder<ShopAbilityCardBehaviour>& type) {
    type.Name("ShopAbilityCardBehaviour").Base<engine::Script>();
    type.Field("root", &ShopAbilityCardBehaviour::root).Required();
}

void ShopShellCardBehaviour::Describe(engine::TypeBuilder<ShopShellCardBehaviour>& type) {
    type.Name("ShopShellCardBehaviour").Base<engine::Script>();
    type.Field("root", &ShopShellCardBehaviour::root).Required();
}

void ShellShirtBehaviour::Describe(engine::TypeBuilder<ShellShirtBehaviour>& type) {
    type.Name("ShellShirtBehaviour").Base<engine::Script>();
    type.Field("shirt", &ShellShirtBehaviour::shirt).Required();
}

// Bound to the car's own entity, not to a shop cell, so the listeners sit on it directly and need
// no filtering. The back is hidden first and shown again if the car already carries the shirt
// flag, so the starting state does not depend on how the node was left.
void ShellShirtBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
    shell_->AddShirtListener(engine::Handle(this));
    shell_->AddShirtRemovedListener(engine::Handle(this));
    OnShirtRemoved(*shell_);
    if (shell_->isShirt()) OnShirt(*shell_);
}

void ShellShirtBehaviour::DestroyListeners() {
    // Each listener is removed just while the car still has the component that holds it. This has
    // to come before the reference is reset, as the removal goes through it.
    if (shell_) {
        if (shell_->hasShirtListener()) shell_->RemoveShirtListener(engine::Handle(this));
        if (shell_->hasShirtRemovedListener()) shell_->RemoveShirtRemovedListener(engine::Handle(this));
    }
    shell_.Reset();
    DestroyShine();
}

// Shows the back for the car's rarity and puts a fresh shine on it. Without the image or the shell
// data, which holds the rarity, nothing changes.
void ShellShirtBehaviour::OnShirt(ShellEntity& entity) {
    engine::ui::Image* back = shirt.get();
    if (!back || !entity.hasShell()) return;
    const RarityType rarity = entity.shell().value.rarityType;
    back->node().SetActive(true);
    if (const RarityData* look = Data::Rarities()->GetRarityData(rarity)) back->SetSprite(look->cardShirt);
    // The old shine goes before the early returns below, so repeated calls do not stack effects
    // and a rarity with no shine of its own is left without one.
    DestroyShine();
    const AssetPaths* paths = Data::Assets();
    if (!paths) return;
    const auto shine = paths->shopCarShellShines.find(rarity);
    if (shine == paths->shopCarShellShines.end()) return;
    const auto* effect = Data::Load<engine::Template>(std::string(AssetPaths::ResourcesPath) + shine->second);
    // The effect is made as a child of the back, so it shows and hides with it; the handle is kept
    // so that DestroyShine can find it later.
    if (engine::Node* made = effect ? effect->Instantiate(world(), &back->node()) : nullptr) {
        shellVfx_ = made->handle();
    }
}

// The shine goes hidden with the back it stands on, and is destroyed at the next back or at unbinding.
void ShellShirtBehaviour::OnShirtRemoved(ShellEntity&) {
    if (engine::ui::Image* back = shirt.get()) back->node().SetActive(false);
}

void ShellShirtBehaviour::DestroyShine() {
    // With no shine up the handle gives null, so callers may call this at any time without
    // checking.
    if (engine::Node* shown = shellVfx_.get()) shown->Destroy();
    shellVfx_ = {};
}

void ShopAbilityCardQuantityBehaviour::Describe(engine::TypeBuilder<ShopAbilityCardQuantityBehaviour>& type) {
    type.Name("ShopAbilityCardQuantityBehaviour").Base<engine::Script>();
    type.Field("quantity", &ShopAbilityCardQuantityBehaviour::quantity).Required();
}

// Here the listener sits on the cell itself, so the callback hears of this cell alone and needs no
// comparison with cell_.
void ShopAbilityCardQuantityBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = Ref<ShopEntity>(&cell);
    cell.AddShopCardDataListener(engine::Handle(this));
    if (cell.hasShopCardData()) OnShopCardData(cell, cell.shopCardData().value);
}

void ShopAbilityCardQuantityBehaviour::DestroyListeners() {
    if (cell_ && cell_->hasShopCardDataListener()) cell_->RemoveShopCardDataListener(engine::Handle(this));
    cell_.Reset();
}

void ShopAbilityCardQuantityBehaviour::OnShopCardData(ShopEntity&, std::shared_ptr<SavedShopCard> data) {
    // A quantity of 3 reads "x3"; null data leaves the last text standing.
    if (auto* text = quantity.get(); text && data) text->SetText("x" + std::to_string(data->quantity));
}

void ShopOfferPriceBehaviour::Describe(engine::TypeBuilder<ShopOfferPriceBehaviour>& type) {
    type.Name("ShopOfferPriceBehaviour").Base<engine::Script>();
    // Unlike the three roots, the list of price labels is not marked required; when it is empty,
    // ShowPrice simply writes no text.
    type.Field("prices", &ShopOfferPriceBehaviour::prices)
        .Field("gemsRoot", &ShopOfferPriceBehaviour::gemsRoot)
        .Required()
        .Field("coinsRoot", &ShopOfferPriceBehaviour::coinsRoot)
        .Required()
        .Field("boughtRoot", &ShopOfferPriceBehaviour::boughtRoot)
        .Required();
}

// Subclasses call this first in CreateListeners, because they subscribe through cell_. It adds no
// listener itself, and the stored pointers are borrowed.
void ShopOfferPriceBehaviour::Bind(engine::ecs::Entity& entity, const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
}

void ShopOfferPriceBehaviour::DestroyListeners() {
    cell_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

// At most one root is active at a time: a gem offer shows gemsRoot, and the same offer once bought
// shows boughtRoot alone. The price is written to every label, hidden ones included, so it is
// right whichever root is up.
void ShopOfferPriceBehaviour::ShowPrice(CurrencyType currency, std::int64_t price, bool bought) {
    SetActive(gemsRoot, !bought && currency == CurrencyType::Gem);
    SetActive(coinsRoot, !bought && currency == CurrencyType::Coin);
    SetActive(boughtRoot, bought);
    for (const auto& text : prices) {
        if (text) text->SetText(Abbreviated(price));
    }
}

// Uses contexts_ and services_ unchecked, so callers must have tested them, as both Buy methods
// do.
bool ShopOfferPriceBehaviour::Pay(CurrencyType currency, std::int64_t price, CurrencySpendActivityType activity,
                                  std::string itemId, const char* placement) {
    MetaEntity* wallet =
        currency == CurrencyType::Coin ? contexts_->meta->coinsEntity() : contexts_->meta->gemsEntity();
    const std::int64_t balance = Balance(wallet);
    // A price of 1200 against a balance of 900 opens the mini bank for 300 and answers false, with
    // the balance untouched.
    if (balance < price) {
        if (BankService* bank = services_->bankService()) bank->CreateMiniBank(currency, price - balance, placement);
        return false;
    }
    // The answer is that of the spending itself, and callers give the goods just when it is true.
    return SpendCurrency(*contexts_->meta, currency, activity, price, std::move(itemId));
}

void ShopAbilityCardBuyButtonBehaviour::Describe(engine::TypeBuilder<ShopAbilityCardBuyButtonBehaviour>& type) {
    type.Name("ShopAbilityCardBuyButtonBehaviour").Base<ShopOfferPriceBehaviour>();
    // Each currency has its own handler, and both lead to Buy, which ignores the one that does not
    // match the offer.
    type.Handler("BuyCardsWithGems", &ShopAbilityCardBuyButtonBehaviour::BuyCardsWithGems)
        .Handler("BuyCardsWithCoins", &ShopAbilityCardBuyButtonBehaviour::BuyCardsWithCoins);
}

void ShopAbilityCardBuyButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Bind(entity, game);
    cell_->AddShopCardDataListener(engine::Handle(this));
    if (cell_->hasShopCardData()) OnShopCardData(*cell_, cell_->shopCardData().value);
}

void ShopAbilityCardBuyButtonBehaviour::DestroyListeners() {
    // The listener must go before the base call, which resets the cell that this removal needs.
    if (cell_ && cell_->hasShopCardDataListener()) cell_->RemoveShopCardDataListener(engine::Handle(this));
    ShopOfferPriceBehaviour::DestroyListeners();
}

void ShopAbilityCardBuyButtonBehaviour::OnShopCardData(ShopEntity&, std::shared_ptr<SavedShopCard> data) {
    // The product is widened to 64 bits before multiplying: 50000 copies at 50000 make 2500000000,
    // more than a 32-bit signed integer holds.
    if (data) ShowPrice(data->currencyType, std::int64_t{data->quantity} * data->pricePerCard, data->isBought);
}

void ShopAbilityCardBuyButtonBehaviour::Buy(CurrencyType currency) {
    if (!cell_ || !contexts_ || !services_ || !cell_->hasShopCardData() || !cell_->shopCardData().value) return;
    // Taken as a copy, because ApplyReward replaces the cell's data while it is still reading the
    // offer.
    const SavedShopCard offer = *cell_->shopCardData().value;
    // Turns away offers not sold for currency, presses for the other currency, and offers already
    // bought. The last keeps a second press from paying again once ApplyReward has put the bought
    // copy on the cell.
    if (offer.shopCardType != ShopCardType::Currency || offer.currencyType != currency || offer.isBought) return;
    const std::int64_t price = std::int64_t{offer.quantity} * offer.pricePerCard;
    if (!Pay(currency, price, CurrencySpendActivityType::ShopAbilityCards, AnalyticsService::GetCardValue(offer.type),
             Placement)) {
        return;
    }
    ApplyReward(offer);
}

// Takes no payment and does not check for one, so whoever calls it must have settled the price. It
// also relies on the view being bound.
void ShopAbilityCardBuyButtonBehaviour::ApplyReward(const SavedShopCard& offer) {
    const std::int64_t price = std::int64_t{offer.quantity} * offer.pricePerCard;
    auto cards = std::make_shared<AbilityRewardCardResult>();
    cards->abilityType = offer.type;
    cards->quantity = offer.quantity;
    if (RewardGiver* rewards = services_->rewardGiver()) {
        rewards->AddRewards({cards}, PurchaseInfo(offer.currencyType, price));
    }
    PrefsService& prefs = *services_->prefsService();
    // Marks the offer in the saved set by its id, whereas the copy made below changes just what
    // this cell shows.
    if (const ShopData* shop = Data::ShopData(); shop && shop->Cards()) {
        ShopCardsOffers(*shop->Cards(), prefs).MarkBought(offer.id);
    }
    // A new object is put on the cell instead of changing the shared one, so other holders of the
    // old data do not see it change, and the replacement is what tells the listeners to redraw.
    auto bought = std::make_shared<SavedShopCard>(offer);
    bought->isBought = true;
    cell_->ReplaceShopCardData(bought);
    RefreshShopCardsOfType(*contexts_->card, prefs, offer.type);
}

void ShopAbilityCarBuyButtonBehaviour::Describe(engine::TypeBuilder<ShopAbilityCarBuyButtonBehaviour>& type) {
    type.Name("ShopAbilityCarBuyButtonBehaviour").Base<ShopOfferPriceBehaviour>();
    type.Handler("BuyCardsWithGems", &ShopAbilityCarBuyButtonBehaviour::BuyCardsWithGems)
        .Handler("BuyCardsWithCoins", &ShopAbilityCarBuyButtonBehaviour::BuyCardsWithCoins);
}

void ShopAbilityCarBuyButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Bind(entity, game);
    cell_->AddShopCarDataListener(engine::Handle(this));
    if (cell_->hasShopCarData()) OnShopCarData(*cell_, cell_->shopCarData().value);
}

void ShopAbilityCarBuyButtonBehaviour::DestroyListeners() {
    if (cell_ && cell_->hasShopCarDataListener()) cell_->RemoveShopCarDataListener(engine::Handle(this));
    ShopOfferPriceBehaviour::DestroyListeners();
}

void ShopAbilityCarBuyButtonBehaviour::OnShopCarData(ShopEntity&, std::shared_ptr<SavedShopCar> data) {
    // A car's price is already the whole amount, so there is no quantity to multiply by.
    if (data) ShowPrice(data->currencyType, data->price, data->isBought);
}

void ShopAbilityCarBuyButtonBehaviour::Buy(CurrencyType currency) {
    if (!cell_ || !contexts_ || !services_ || !cell_->hasShopCarData() || !cell_->shopCarData().value) return;
    const SavedShopCar offer = *cell_->shopCarData().value;
    // An offer without a shell is refused before paying, since both the spending report and the
    // reward read through that pointer.
    if (offer.currencyType != currency || offer.isBought || !offer.shell) return;
    if (!Pay(currency, offer.price, CurrencySpendActivityType::ShopCars,
             AnalyticsService::GetCarIdValue(offer.shell->carType), Placement)) {
        return;
    }
    ApplyReward(offer);
}

// The offer must have its shell set, as it is read here without a check. The car is copied into
// the reward, always as a single one.
void ShopAbilityCarBuyButtonBehaviour::ApplyReward(const SavedShopCar& offer) {
    auto car = std::make_shared<ShellRewardCardResult>();
    car->shell = *offer.shell;
    car->quantity = 1;
    if (RewardGiver* rewards = services_->rewardGiver()) {
        rewards->AddRewards({car}, PurchaseInfo(offer.currencyType, offer.price));
    }
    PrefsService& prefs = *services_->prefsService();
    const ShopData* shop = Data::ShopData();
    if (!shop || !shop->Cars()) return;
    ShopCarsOffers offers(*shop->Cars(), prefs);
    // The bought car is marked in the saved offers before a hidden place draws its successor from
    // the same storage.
    offers.MarkBought(offer.id);
    if (offer.isHidden) {
        // A mystery car's place offers the next mystery car at once, of the rarity of the set the shop is showing:
        // the set's clock is the server's, so a moved device clock draws no other rarity.
        const PlayerCollection collection(prefs);
        // Without a rank service the draw is made as for league 1.
        const int league = services_->rankService() ? services_->rankService()->GetCurrentLeague() : 1;
        const std::int64_t now =
            ServerOrDeviceTimestamp(*services_->timeValidationService(), *services_->timeService());
        const SavedShopCar next =
            offers.TryRegenerateHiddenCar(offer, ContentDraw{league, collection, GameRandom::Get()}, now);
        // The cell takes the offer that came back from the draw, and the return skips the bought
        // copy below, which is meant for cars that were not hidden.
        cell_->ReplaceShopCarData(std::make_shared<SavedShopCar>(next));
        return;
    }
    auto bought = std::make_shared<SavedShopCar>(offer);
    bought->isBought = true;
    cell_->ReplaceShopCarData(bought);
}

}  // namespace game
