/*
 * Fills the shop screen: it makes the tab buttons, builds the cells of the tab being shown and
 * cleans up the card and car pictures on leaving. The chosen tab is a ShopType component on the
 * screen entity, and setting it is the signal that drives everything else. The system of that tab
 * hears it and creates shop entities owned by the screen, with places in the scroll and countdowns
 * where something is still closed. The badge system hears the same signal and is added after the
 * fill systems, since it counts the cells they make.
 */
#include "game/economy/bank/shop_state_systems.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/chance/game_random.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_offers_storage.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/types/game_notification_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/shell.h"
#include "game/types/shop_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Gives the data by reference, so callers need no null check of their own; without it the call
// throws instead of showing an empty shop.
const ShopData& Shop() {
    const ShopData* shop = Data::ShopData();
    if (!shop) throw std::logic_error("The shop screen needs the shop's data");
    return *shop;
}

// Each kind of cell or picture finds its template in the shop screen's element table, so a new
// kind needs an entry there as well.
const std::string& ShopPath(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Shop).elements.at(element);
}

// Both components are checked because the listening systems wake on either one, and the screen may
// have its type before it has a tab.
bool IsShopScreenOf(const UiEntity& entity, ShopType tab) {
    return entity.hasScreen() && entity.hasShopType() && entity.screen().type == ScreenType::Shop &&
           entity.shopType().value == tab;
}

// A cell of the shop screen: owned by the screen, its view pooled.
ShopEntity& CreateCell(ShopContext& shop, UiEntity& screen, ScreenElementType element) {
    // The scroll place is left to the caller, because it depends on the tab's own numbering and
    // the headers are given none.
    ShopEntity& cell = shop.CreateEntity();
    cell.isBankCell(true);
    cell.isPoolView(true);
    cell.AddUiHandler(Ref<UiEntity>(&screen));
    cell.AddAsset(ShopPath(element));
    return cell;
}

// The base of the six systems that fill a tab: each hears the shop screen being given its own tab, and fills it.
class CreateBankCellsSystem : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CreateBankCellsSystem(Contexts& contexts, Services& services, ShopType tab)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Screen().Added(), UiMatcher::ShopType().Added()})),
          contexts_(contexts),
          time_(RequiredService(services.timeService(), "the shop screen's systems", "time service")),
          timeValidation_(RequiredService(services.timeValidationService(), "the shop screen's systems",
                                          "time validation service")),
          tab_(tab) {}

protected:
    // Every fill system wakes on any tab change, and this check leaves the work to the one whose
    // tab was chosen.
    bool Filter(UiEntity& entity) override { return IsShopScreenOf(entity, tab_); }
    // Takes the first screen of the batch only, which relies on the batch never being empty and on
    // there being one shop screen at a time.
    void Execute(std::span<const Ref<UiEntity>> screens) override { Fill(*screens.front()); }
    // Called with a screen already known to show this system's tab. The overrides in this file
    // only add cells; none of them looks for cells made earlier.
    virtual void Fill(UiEntity& screen) = 0;

    bool IsSubscriptionActive() const { return contexts_.subscription->isActiveSubscription(); }
    // The times of the cells are told on the server's clock once it is known, so that a moved device clock neither
    // reopens a free item nor ends an offer.
    std::int64_t Now() const { return ServerOrDeviceTimestamp(timeValidation_, time_); }

    Contexts& contexts_;

private:
    ITimeService& time_;
    ITimeValidationService& timeValidation_;
    ShopType tab_;
};

// The shop opens with its row of tabs, and on the tab that it was asked to show.
class InitShopButtonsSystem final : public engine::ecs::System {
public:
    explicit InitShopButtonsSystem(Contexts& contexts) : contexts_(contexts) {}

    void Initialize() override {
        UiContext& ui = *contexts_.ui;
        UiEntity* screen = ui.screenEntity();
        // Without a screen there is nothing to own the buttons, so neither buttons nor an opening
        // tab are set.
        if (!screen) return;
        const ShopData& shop = Shop();
        const std::string& path = ShopPath(ScreenElementType::ShopButton);
        for (std::size_t i = 0; i < shop.buttonsOrder.size(); ++i) {
            const ShopType type = shop.buttonsOrder[i];
            UiEntity& button = ui.CreateEntity();
            // The button carries a ShopType too and so wakes the tab systems, but it has no Screen
            // component and their filters turn it away.
            button.AddShopType(type);
            button.AddUiHandler(Ref<UiEntity>(screen));
            button.AddShopButton(shop.GetShopButtonData(type));
            button.AddAsset(path);
            button.AddActiveInScroll(static_cast<std::int32_t>(i));
            button.isPoolView(true);
        }
        // A tab asked for beforehand wins, then the first button, and with no buttons at all the
        // offers tab. With buttons Chest, Coin and no request, the shop opens on Chest.
        const ShopType opening = ui.hasShopScreenType()      ? ui.shopScreenType().value
                                 : shop.buttonsOrder.empty() ? ShopType::Offer
                                                             : shop.buttonsOrder.front();
        // This is what starts the filling: the change of ShopType on the screen is the event that
        // the tab systems collect. Replace also works if the screen already has a tab.
        screen->ReplaceShopType(opening);
    }

private:
    Contexts& contexts_;
};

// The offers on sale, once the starter pack has shown itself, with their time left, and last the subscription.
class CreateBankCellsOffersSystem final : public CreateBankCellsSystem {
public:
    CreateBankCellsOffersSystem(Contexts& contexts, Services& services)
        : CreateBankCellsSystem(contexts, services, ShopType::Offer),
          offers_(RequiredService(services.offersService(), "the shop screen's systems", "offers service")),
          prefs_(RequiredService(services.prefsService(), "the shop screen's systems", "prefs service")) {}

    // The cell template of an offer's kind; none for an offer that the content does not know or the shop never
    // shows.
    static std::optional<ScreenElementType> TryGetScreenElementTypeByOffer(const std::string& offerId) {
        // Missing offers data is treated like an unknown id: the result is empty and the caller
        // skips the offer instead of failing.
        const OffersData* offers = Data::Offers();
        const auto type = offers ? OffersDataExtension::TryGetOfferTypeByShopItemId(*offers, offerId) : std::nullopt;
        if (!type) return std::nullopt;
        switch (*type) {
            case OfferType::StarterPack: return ScreenElementType::ShopOfferStarterPack;
            case OfferType::Gears: return ScreenElementType::ShopOfferGears;
            case OfferType::LegendaryChest: return ScreenElementType::ShopOfferLegendaryChest;
            case OfferType::NoAds: return ScreenElementType::ShopOfferNoAds;
            // A new offer type stays out of the shop until it is given a template above.
            default: return std::nullopt;
        }
    }

protected:
    void Fill(UiEntity& screen) override {
        const std::int64_t now = Now();
        const auto& active = offers_.activeOffers();
        // Read once and used in the loop's condition: while the flag is unset the loop makes no
        // pass, and the tab holds the subscription cell alone.
        const bool starterPackShown =
            ReadSavedFlag(prefs_, OffersService::StarterPackAutoPopupShowedKey, false, "Shop");
        for (std::size_t i = 0; i < active.size() && starterPackShown; ++i) {
            const std::string& id = active[i]->id;
            if (!offers_.IsActiveOfferValidated(id)) continue;
            // Empty means that the offer has no end, which must stay distinct from zero, the
            // moment at which it ends.
            std::optional<float> remaining;
            if (offers_.HasActiveOfferRemoveTimestamp(id)) {
                // With removal at 1000 and now at 940, the cell starts with 60 seconds. At 1000 or
                // later the result is zero or less, and the offer is skipped even if it is still
                // in the active list.
                remaining = static_cast<float>(offers_.GetActiveOfferRemoveTimestamp(id) - now);
                if (*remaining <= 0) continue;
            }
            const auto element = TryGetScreenElementTypeByOffer(id);
            if (!element) continue;
            ShopEntity& cell = CreateCell(*contexts_.shop, screen, *element);
            cell.AddProductId(ShopItemsRepository::GetProductId(id));
            cell.AddOffer(id);
            // The place is the index in the active list, so skipped offers leave gaps and the
            // order holds. With three active offers and the second skipped, the cells get 0 and 2
            // and the subscription gets 3.
            cell.AddActiveInScroll(static_cast<std::int32_t>(i));
            if (remaining) cell.AddTimeRemaining(*remaining);
        }
        ShopEntity& subscription = CreateCell(*contexts_.shop, screen, ScreenElementType::ShopOfferSubscriptionFull);
        subscription.isSubscriptionOffer(true);
        // Set at creation because SubscriptionOfferCellUpdateSystem acts only when the
        // subscription's flag changes, and a cell made while it is already running would otherwise
        // start unlocked.
        subscription.isUnavailable(IsSubscriptionActive());
        subscription.AddActiveInScroll(static_cast<std::int32_t>(active.size()));
    }

private:
    OffersService& offers_;
    PrefsService& prefs_;
};

// The car offers of the current set, renewed first when its time is up, under a header that counts down to the next.
class CreateBankCellsCarSystem final : public CreateBankCellsSystem {
public:
    CreateBankCellsCarSystem(Contexts& contexts, Services& services)
        : CreateBankCellsSystem(contexts, services, ShopType::Car),
          prefs_(RequiredService(services.prefsService(), "the shop screen's systems", "prefs service")),
          rank_(RequiredService(services.rankService(), "the shop screen's systems", "rank service")) {}

protected:
    void Fill(UiEntity& screen) override {
        // Without tuning the tab stays empty, header included.
        const ShopCarsGenerationData* tuning = Shop().Cars();
        if (!tuning) return;
        ShopCarsOffers offers(*tuning, prefs_);
        const std::int64_t now = Now();
        const PlayerCollection collection(prefs_);
        // Must come before the remaining time and the saved cars are read, since a renewal changes
        // both. The draw is given the player's league and collection along with the random source.
        offers.TryRegenerateCars(ContentDraw{rank_.GetCurrentLeague(), collection, GameRandom::Get()}, now);
        ShopEntity& header = CreateCell(*contexts_.shop, screen, ScreenElementType::ShopCarHeader);
        header.AddTimeRemaining(static_cast<float>(offers.RemainingTime(now)));
        const std::vector<SavedShopCar> cars = offers.SavedCars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const SavedShopCar& car = cars[i];
            // An entry without a shell gets no cell, yet the others keep the index of their slot
            // in the saved set.
            if (!car.shell) continue;
            ShopEntity& cell = CreateCell(*contexts_.shop, screen, ScreenElementType::ShopCar);
            // The cell gets a copy of its own, because the vector of cars ends with this method
            // while the cell lives on.
            cell.AddShopCarData(std::make_shared<SavedShopCar>(car));
            cell.AddActiveInScroll(static_cast<std::int32_t>(i));
            // The picture is an entity of the shell context, tied to the cell by its handler.
            // Destroying the cell does not by itself reach it, which is why
            // ShopShellsTearDownSystem marks the shells when the shop is left.
            ShellEntity& picture = contexts_.shell->CreateEntity();
            picture.AddAsset(ShopPath(ScreenElementType::Shell));
            picture.AddShopCardHandler(Ref<ShopEntity>(&cell));
            picture.AddShell(*car.shell);
            picture.AddLevel(car.shell->level);
            picture.isShirt(car.isHidden);
            picture.isPoolView(true);
        }
    }

private:
    PrefsService& prefs_;
    RankService& rank_;
};

// The card offers of the current set under a header that counts down to the next; the card for a video waits out
// its cooldown, and is not offered at all while a subscription runs.
class CreateBankCellsCardSystem final : public CreateBankCellsSystem {
public:
    // The saved moment from which the card for a video is open again. A player who has no such
    // value gets 0, which lies in the past, so the card is open at once.
    static constexpr const char* AdsCardOpenTimeKey = "ads_card_open_time";

    CreateBankCellsCardSystem(Contexts& contexts, Services& services)
        : CreateBankCellsSystem(contexts, services, ShopType::Card),
          prefs_(RequiredService(services.prefsService(), "the shop screen's systems", "prefs service")),
          rank_(RequiredService(services.rankService(), "the shop screen's systems", "rank service")) {}

protected:
    void Fill(UiEntity& screen) override {
        const ShopCardsGenerationData* tuning = Shop().Cards();
        if (!tuning) return;
        ShopCardsOffers offers(*tuning, prefs_);
        const std::int64_t now = Now();
        const PlayerCollection collection(prefs_);
        // The set is read first: a first visit, or one after a paid refresh, starts its period now, and the header
        // counts down from that start.
        const std::vector<SavedShopCard> cards =
            offers.SavedCards(ContentDraw{rank_.GetCurrentLeague(), collection, GameRandom::Get()}, now);
        ShopEntity& header = CreateCell(*contexts_.shop, screen, ScreenElementType::ShopCardHeader);
        header.AddTimeRemaining(static_cast<float>(offers.RemainingTime(now)));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const SavedShopCard& card = cards[i];
            // Anything but a currency card is left out while subscribed. The index still counts
            // it, so the remaining cards keep their places.
            if (card.shopCardType != ShopCardType::Currency && IsSubscriptionActive()) continue;
            // Built by hand and not through CreateCell, because that would fix the template at
            // once, while here it depends on the kind of card chosen further down.
            ShopEntity& cell = contexts_.shop->CreateEntity();
            cell.isBankCell(true);
            cell.isPoolView(true);
            cell.AddUiHandler(Ref<UiEntity>(&screen));
            // This flag, together with a missing timer, is what the badge system counts as a ready
            // card.
            cell.isCardForAds(card.shopCardType != ShopCardType::Currency);
            cell.AddShopCardData(std::make_shared<SavedShopCard>(card));
            cell.AddActiveInScroll(static_cast<std::int32_t>(i));
            if (card.shopCardType == ShopCardType::Ads) {
                cell.AddAsset(ShopPath(ScreenElementType::ShopCardForAds));
                // With an open time of 5000 and now at 4400 the cell waits 600 seconds. From 5000
                // on the difference is not positive and no timer is added, which marks the card as
                // ready.
                const std::int64_t closed = ReadSavedMoment(prefs_, AdsCardOpenTimeKey, 0, "Shop") - now;
                if (closed > 0) cell.AddTimeRemaining(static_cast<float>(closed));
            } else if (card.shopCardType == ShopCardType::Currency) {
                cell.AddAsset(ShopPath(ScreenElementType::ShopCard));
            }
            CreateShopCardPicture(*contexts_.card, prefs_, cell, card.type);
        }
    }

private:
    PrefsService& prefs_;
    RankService& rank_;
};

// The chests for gems or coins, after the free chest once the player's rank has reached it (not while subscribed).
class CreateBankCellsChestSystem final : public CreateBankCellsSystem {
public:
    CreateBankCellsChestSystem(Contexts& contexts, Services& services)
        : CreateBankCellsSystem(contexts, services, ShopType::Chest),
          bank_(RequiredService(services.bankService(), "the shop screen's systems", "bank service")),
          rank_(RequiredService(services.rankService(), "the shop screen's systems", "rank service")) {}

protected:
    void Fill(UiEntity& screen) override {
        const ShopItemsData& items = Shop().shopItems;
        // Counted up only when a cell is made, so the places have no gaps: with the free chest,
        // two others stand at 1 and 2, without it at 0 and 1.
        std::int32_t index = 0;
        const ShopChestForAdsData* free = items.ChestForAdsData();
        // The comparison uses the highest rank achieved, not the current one, so losing rank does
        // not take the free chest away. The null check comes first because the rank needed is read
        // from that same data.
        if (free && rank_.GetMaxAchievedRank() >= free->rankForShow && !IsSubscriptionActive()) {
            bank_.CreateShopChestForFreeCell(*free, screen, Now()).AddActiveInScroll(index++);
        }
        for (const ShopChestData* chest : items.ChestsData()) {
            bank_.CreateShopChestCell(*chest, screen).AddActiveInScroll(index++);
        }
    }

private:
    BankService& bank_;
    RankService& rank_;
};

// The packs of one currency for real money, after its pack for a video (not while subscribed). The packs keep their
// places whether the video pack is there or not.
class CreateBankCellsCurrencySystem : public CreateBankCellsSystem {
protected:
    CreateBankCellsCurrencySystem(Contexts& contexts, Services& services, ShopType tab)
        : CreateBankCellsSystem(contexts, services, tab),
          bank_(RequiredService(services.bankService(), "the shop screen's systems", "bank service")),
          tab_(tab) {}

    void Fill(UiEntity& screen) override {
        const ShopItemsData& items = Shop().shopItems;
        // Any tab other than Coin is handled as gems, so a third currency would need its own
        // branch here and not just another subclass.
        const bool coins = tab_ == ShopType::Coin;
        const ShopCurrencyForAdsData* forAds = coins ? items.CoinsForAdsData() : items.GemsForAdsData();
        if (forAds && !IsSubscriptionActive()) {
            bank_.CreateShopCurrencyForAdsCell(*forAds, screen, Now()).AddActiveInScroll(0);
        }
        const auto packs = coins ? items.CoinsData() : items.GemsData();
        for (std::size_t i = 0; i < packs.size(); ++i) {
            // Place 0 belongs to the video pack even when it is absent, so three packs stand at 1,
            // 2 and 3 in either case.
            bank_.CreateShopCurrencyCell(*packs[i], screen).AddActiveInScroll(static_cast<std::int32_t>(i + 1));
        }
    }

private:
    BankService& bank_;
    // A second copy of the tab, since the base class keeps its own private and Fill needs it to
    // choose the currency.
    ShopType tab_;
};

class CreateBankCellsCoinSystem final : public CreateBankCellsCurrencySystem {
public:
    CreateBankCellsCoinSystem(Contexts& contexts, Services& services)
        : CreateBankCellsCurrencySystem(contexts, services, ShopType::Coin) {}
};

class CreateBankCellsGemSystem final : public CreateBankCellsCurrencySystem {
public:
    CreateBankCellsGemSystem(Contexts& contexts, Services& services)
        : CreateBankCellsCurrencySystem(contexts, services, ShopType::Gem) {}
};

// A tab opened with its free item ready marks that item's badge as seen, once.
class ShopGameNotificationsClearSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    // Listens to the same changes as the fill systems. The groups of ready cells are taken once
    // here and follow the cells from then on, so Execute only has to look at their counts.
    ShopGameNotificationsClearSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Screen().Added(), UiMatcher::ShopType().Added()})),
          prefs_(RequiredService(services.prefsService(), "the shop screen's systems", "prefs service")),
          badges_(RequiredService(services.badgeRecounts(), "the shop screen's systems", "badge recounts")),
          freeChests_(ReadyCells(contexts, ShopMatcher::ChestForFree())),
          adsCards_(ReadyCells(contexts, ShopMatcher::CardForAds())),
          adsCoins_(ReadyCells(contexts, ShopMatcher::CoinsForAds())),
          adsGems_(ReadyCells(contexts, ShopMatcher::GemsForAds())) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasScreen() && entity.hasShopType() && entity.screen().type == ScreenType::Shop;
    }
    void Execute(std::span<const Ref<UiEntity>> screens) override {
        switch (screens.front()->shopType().value) {
            case ShopType::Chest:
                MarkSeen(freeChests_.count() > 0, "game_notification_showed_timed_chest",
                         GameNotificationType::ShopChestForFree);
                break;
            case ShopType::Card:
                MarkSeen(adsCards_.count() > 0, "game_notification_showed_timed_card",
                         GameNotificationType::ShopCardForAds);
                break;
            case ShopType::Coin:
                MarkSeen(adsCoins_.count() > 0, "game_notification_showed_timed_coins",
                         GameNotificationType::ShopCoinsForAds);
                break;
            case ShopType::Offer:
                // Offers have no free item whose timer could be checked, so the badge's own count
                // tells whether there is something to mark.
                MarkSeen(badges_.GetGameNotificationQuantity(GameNotificationType::TimedStoreOffers) > 0,
                         OffersService::TimedOffersNotificationShowedKey, GameNotificationType::TimedStoreOffers);
                break;
            case ShopType::Gem:
                MarkSeen(adsGems_.count() > 0, "game_notification_showed_timed_gems",
                         GameNotificationType::ShopGemsForAds);
                break;
            // The car tab ends up here, having no free item and so no badge to clear.
            default: break;
        }
    }

private:
    // Ready means of the given kind and without a countdown. A cell enters the group by itself
    // when ReduceShopTimeSystem removes its expired timer.
    static engine::ecs::Group<ShopEntity>& ReadyCells(Contexts& contexts, const engine::ecs::Matcher& kind) {
        return contexts.shop->GetGroup(engine::ecs::Matcher::AllOf({kind}).NoneOf({ShopMatcher::TimeRemaining()}));
    }

    void MarkSeen(bool ready, std::string_view key, GameNotificationType badge) {
        // An item that is still closed leaves the key unset, so its badge can still appear later.
        // The key's presence is what counts, not its value: as long as it exists, opening the tab
        // again changes nothing.
        if (!ready || prefs_.HasKey(key)) return;
        prefs_.SetBool(key, true);
        // The key is written before the recounts are asked for, so that they can take it into
        // account. Two are needed: one for the item's own badge and one for the badge of the
        // shop's items together.
        badges_.CreateGameNotificationUpdate(badge);
        badges_.CreateGameNotificationUpdate(GameNotificationType::ShopItems);
    }

    PrefsService& prefs_;
    BadgeRecounts& badges_;
    engine::ecs::Group<ShopEntity>& freeChests_;
    engine::ecs::Group<ShopEntity>& adsCards_;
    engine::ecs::Group<ShopEntity>& adsCoins_;
    engine::ecs::Group<ShopEntity>& adsGems_;
};

// Leaving the shop takes the pictures of its cards and cars along.
class ShopCardCleanupSystem final : public engine::ecs::System {
public:
    explicit ShopCardCleanupSystem(Contexts& contexts) : cards_(contexts.card->GetGroup(CardMatcher::Card())) {}

    void TearDown() override {
        // Takes each entity of the card context that has a Card component, whether or not it was
        // made for a shop cell. The loop runs over a copy, and clearing the buffer lets go of the
        // references.
        for (const auto& card : cards_.GetEntities(buffer_)) card->isDestroyed(true);
        buffer_.clear();
    }

private:
    engine::ecs::Group<CardEntity>& cards_;
    std::vector<Ref<CardEntity>> buffer_;
};

// Does for the cars' shells what the system above does for the cards; the two live in separate
// contexts and need a group each.
class ShopShellsTearDownSystem final : public engine::ecs::System {
public:
    explicit ShopShellsTearDownSystem(Contexts& contexts) : shells_(contexts.shell->GetGroup(ShellMatcher::Shell())) {}

    void TearDown() override {
        for (const auto& shell : shells_.GetEntities(buffer_)) shell->isDestroyed(true);
        buffer_.clear();
    }

private:
    engine::ecs::Group<ShellEntity>& shells_;
    std::vector<Ref<ShellEntity>> buffer_;
};

}  // namespace

// The level and the two quantities, owned and needed for the upgrade, are read from the saved
// progress at this moment. The picture is a snapshot: nothing in this function updates it if the
// progress changes later.
CardEntity& CreateShopCardPicture(CardContext& cards, PrefsService& prefs, ShopEntity& cell, CardType type) {
    const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
    CardEntity& picture = cards.CreateEntity();
    picture.AddAsset(ShopPath(ScreenElementType::Card));
    // Ties the picture to its cell, so the cell must already exist; the picture is a separate
    // entity with a cleanup of its own.
    picture.AddShopCardHandler(Ref<ShopEntity>(&cell));
    picture.AddLevel(progress.Level());
    picture.AddQuantity(progress.Quantity(), CardsProgress::GetUpgradeStorage(type, prefs).UpgradeQuantity());
    picture.AddCard(type);
    picture.isPoolView(true);
    return picture;
}

// Takes ownership of the system for the cars' cards, which the caller supplies ready made.
ShopStateSystems::ShopStateSystems(Contexts& contexts, Services& services,
                                   std::unique_ptr<engine::ecs::System> shellCards)
    : Feature("ShopStateSystems") {
    // Only this system sets the opening tab, and the systems added below react to it.
    Add<InitShopButtonsSystem>(contexts);
    Add<CreateBankCellsOffersSystem>(contexts, services);
    Add<CreateBankCellsCarSystem>(contexts, services);
    Add<CreateBankCellsCardSystem>(contexts, services);
    Add<CreateBankCellsChestSystem>(contexts, services);
    Add<CreateBankCellsCoinSystem>(contexts, services);
    Add<CreateBankCellsGemSystem>(contexts, services);
    // Has to follow the fill systems: it counts ready cells, and those of a newly opened tab exist
    // only after its fill system has run.
    Add<ShopGameNotificationsClearSystem>(contexts, services);
    // Checked before the move, since the pointer is empty once it has been handed over.
    RequiredService(shellCards.get(), "the shop screen's systems", "system of the cars' cards");
    Add(std::move(shellCards));
    Add<ShopCardCleanupSystem>(contexts);
    Add<ShopShellsTearDownSystem>(contexts);
}

}  // namespace game
