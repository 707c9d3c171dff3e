/*
 * Turns game events into changes of the active offers, with server time deciding when a timed one
 * leaves. The return of the internet, newly given offers, a closed starter-pack popup and a race
 * result all ask for server time through the offers service, which keeps one request entity for
 * them. When that entity gets a successful answer, waiting offers receive their removal times and
 * outdated ones are removed; the cleanup system then ends the request. The systems share no state
 * of their own: they meet in the service's saved lists and in the shop context.
 */
#include "game/economy/offers/offer_systems.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/time/time_validation_service.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/time_validation_status.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Meant for places that cannot go on without the data. GiveAvailableOffersSystem tests for the
// data in its Filter first, so content without offers does not end in this exception there.
const OffersData& Offers() {
    const OffersData* offers = Data::Offers();
    if (!offers) throw std::logic_error("The offers need their data");
    return *offers;
}

OffersService& OffersOf(Services& services) {
    if (!services.offersService()) throw std::logic_error("The offers' systems need the offers service");
    return *services.offersService();
}

// The internet coming back is a chance to fix the offers' times.
class CheckInternetForOfferRequestSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    CheckInternetForOfferRequestSystem(Contexts& contexts, OffersService& offers)
        : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::InternetAvailable().Added()})), offers_(offers) {}

protected:
    // The flag is read again because it may have gone since the change was collected; then nothing
    // is asked.
    bool Filter(MetaEntity& entity) override { return entity.isInternetAvailable(); }
    void Execute(std::span<const Ref<MetaEntity>>) override { offers_.CreateOfferTimeValidationRequest(); }

private:
    OffersService& offers_;
};

// Once the player has raced enough and no offer is active, the default offers arrive, the starter pack only once.
class GiveAvailableOffersSystem final : public engine::ecs::ReactiveSystem<StatsEntity> {
public:
    GiveAvailableOffersSystem(Contexts& contexts, OffersService& offers, PrefsService& prefs)
        : ReactiveSystem(
              contexts.stats->CreateCollector({StatsMatcher::RaceCount().Added(), StatsMatcher::Integer().Added()})),
          offers_(offers),
          prefs_(prefs) {}

protected:
    // Content without offers has none to give.
    bool Filter(StatsEntity& entity) override {
        const OffersData* data = Data::Offers();
        // The threshold itself counts: with a setting of 3, a race count of 2 gives nothing and 3
        // gives the offers. While even one offer is active nothing is added, so the next round
        // waits until the list is empty.
        return data && entity.isRaceCount() && entity.hasInteger() &&
               entity.integer().value >= data->availableOffersAfterRaceCount && !offers_.areOffersAvailable();
    }
    void Execute(std::span<const Ref<StatsEntity>>) override {
        const OffersData& data = Offers();
        for (const OfferType type : data.defaultAvailableOffers) {
            if (type == OfferType::StarterPack) {
                // The flag outlives the offer, so a later round passes over the pack and gives
                // only the other defaults. GiveNonConsumableOfferContent sets the same flag, which
                // keeps a restored pack from arriving here as a new offer.
                if (ReadSavedFlag(prefs_, OffersService::StarterPackReceivedKey, false, "Offers")) continue;
                prefs_.SetBool(OffersService::StarterPackReceivedKey, true);
            }
            const OfferInfo& info = data.GetOfferInfo(type);
            // A time of 0 tells GiveOffer that the offer is untimed, so no removal time will be
            // asked for it.
            offers_.GiveOffer(info.hasTime ? info.time : 0, data.GetShopOfferItemId(type));
        }
        // Asked once, after the loop, when every timed offer of this round is already in the
        // waiting list that the answer will go through.
        offers_.CreateOfferTimeValidationRequest();
    }

private:
    OffersService& offers_;
    PrefsService& prefs_;
};

// The server's clock fixes when newly given offers leave, and takes away those whose time is up.
class UpdateOffersByTimeValidationSystem final : public engine::ecs::ReactiveSystem<ShopEntity> {
public:
    UpdateOffersByTimeValidationSystem(Contexts& contexts, OffersService& offers, ITimeValidationService& clock)
        : ReactiveSystem(contexts.shop->CreateCollector({ShopMatcher::TimeValidationStatus().Added()})),
          offers_(offers),
          clock_(clock) {}

protected:
    // Other kinds of time requests may carry a status as well, so the entity must be the offers'
    // own. After an answer other than Success the waiting list stays as it was, ready for the next
    // request.
    bool Filter(ShopEntity& entity) override {
        return entity.isOfferTimeValidationRequest() && entity.hasTimeValidationStatus() &&
               entity.timeValidationStatus().value == TimeValidationStatus::Success;
    }
    void Execute(std::span<const Ref<ShopEntity>>) override {
        const std::int64_t server = clock_.ServerTimestamp();
        for (const SavedTimeValidationOfferRequest& request : offers_.savedTimeValidationOfferRequests()) {
            // The offer's time starts to run at this answer, not when it was given: with a server
            // time of 1000 and 3600 seconds to go, it leaves at 4600. The cast drops any fraction
            // of a second.
            offers_.SetActiveOfferRemoveTimestamp(request.offerId,
                                                  server + static_cast<std::int64_t>(request.timeToRemove));
        }
        // The list must be emptied once its times are fixed, or the next answer would count them
        // afresh from a later moment and the offers would keep moving their end.
        offers_.SetSavedTimeValidationOfferRequests({});
        // Ids are gathered first because RemoveOffer replaces the very list that the loop below
        // walks.
        std::vector<std::string> outdated;
        for (const auto& offer : offers_.activeOffers()) {
            // An untimed offer reads as 0, which would look long past, so the key's presence is
            // tested first. For a removal time of 4600, a server time of 4599 leaves a difference
            // of 1 and the offer stays; at 4600 it goes.
            if (offers_.HasActiveOfferRemoveTimestamp(offer->id) &&
                offers_.GetActiveOfferRemoveTimestamp(offer->id) - server < 1) {
                outdated.push_back(offer->id);
            }
        }
        for (const std::string& id : outdated) offers_.RemoveOffer(id);
    }

private:
    OffersService& offers_;
    ITimeValidationService& clock_;
};

// The starter-pack popup gets the pack to buy, with the store's price when it is known.
class CreateContentOnStarterPackPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CreateContentOnStarterPackPopupSystem(Contexts& contexts, ShopService& shop)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          shop_(shop) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::StarterPack;
    }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        const OffersData& data = Offers();
        const std::string& id = data.GetShopOfferItemId(OfferType::StarterPack);
        const std::string productId = ShopItemsRepository::GetProductId(id);
        for (std::size_t i = 0; i < popups.size(); ++i) {
            ShopEntity& pack = contexts_.shop->CreateEntity();
            pack.AddAsset(data.starterPackAssetPath);
            pack.isBankCell(true);
            // Ties the pack to its popup, so that OfferPurchaseFeedbackSystem can close the popup
            // from the pack's cell.
            pack.AddUiHandler(popups[i]);
            pack.AddActiveInScroll(static_cast<std::int32_t>(i));
            pack.isPoolView(true);
            // The offer and the product id together let a purchase of this cell pass the Filter of
            // OfferPurchaseFeedbackSystem.
            pack.AddOffer(id);
            pack.AddProductId(productId);
            std::string price;
            // In any other product state the pack is still created, but carries no price
            // component.
            if (shop_.itemsRepository().TryGetProductPrice(productId, price) ==
                ShopItemsRepository::ProductState::Available) {
                pack.AddPriceString(price);
            }
        }
    }

private:
    Contexts& contexts_;
    ShopService& shop_;
};

// The starter-pack popup closed after the pack was bought: the server's clock takes the offer away.
class CreateStarterPackValidation final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CreateStarterPackValidation(Contexts& contexts, OffersService& offers, ShopService& shop)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {engine::ecs::Matcher::AllOf({UiMatcher::Popup(), UiMatcher::Destroyed()}).Added()})),
          offers_(offers),
          shop_(shop) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.isDestroyed() && entity.hasPopup() && entity.popup().type == PopupType::StarterPack;
    }
    void Execute(std::span<const Ref<UiEntity>>) override {
        const std::string& id = Offers().GetShopOfferItemId(OfferType::StarterPack);
        // A popup closed without a purchase asks for nothing.
        if (shop_.itemsRepository().IsPurchased(ShopItemsRepository::GetProductId(id))) {
            offers_.CreateOfferTimeValidationRequest();
        }
    }

private:
    OffersService& offers_;
    ShopService& shop_;
};

// An offers' request lives until the frame its answer arrives in, or goes at once when it is withdrawn, so that the
// next asks afresh.
class OfferTimeValidationCleanupSystem final : public engine::ecs::ReactiveSystem<ShopEntity> {
public:
    explicit OfferTimeValidationCleanupSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shop->CreateCollector({ShopMatcher::TimeValidationRequested().Removed()})),
          shop_(*contexts.shop) {}

    // Clears the request after any answer, successful or not. It must not happen before
    // UpdateOffersByTimeValidationSystem has run, since that system needs the request flag and the
    // status on the same entity.
    void Cleanup() override {
        ShopEntity* request = shop_.offerTimeValidationRequestEntity();
        if (request && request->hasTimeValidationStatus()) shop_.isOfferTimeValidationRequest(false);
    }

protected:
    // An entity whose request was set again before this runs is left alone.
    bool Filter(ShopEntity& entity) override {
        return entity.isOfferTimeValidationRequest() && !entity.isTimeValidationRequested();
    }
    // The context keeps a single offers' request, so the first entity is the only one; front()
    // needs the batch to hold at least one.
    void Execute(std::span<const Ref<ShopEntity>> requests) override { requests.front()->Destroy(); }

private:
    ShopContext& shop_;
};

// Entering the result state starts a request only if some offer still waits for its removal time.
// It stands outside OfferSystems and is built by its own function below, so the caller chooses
// where it runs.
class StartOffersValidationOnResultSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    StartOffersValidationOnResultSystem(Contexts& contexts, OffersService& offers)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), offers_(offers) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasGameState() && entity.gameState().state == GameState::Result &&
               !offers_.savedTimeValidationOfferRequests().empty();
    }
    void Execute(std::span<const Ref<GameEntity>>) override { offers_.CreateOfferTimeValidationRequest(); }

private:
    OffersService& offers_;
};

}  // namespace

OfferSystems::OfferSystems(Contexts& contexts, Services& services) : Feature("OfferSystems") {
    OffersService& offers = OffersOf(services);
    // Checked before the first Add, because the calls below dereference these pointers.
    if (!services.prefsService() || !services.shopService() || !services.timeValidationService()) {
        throw std::logic_error("The offers' systems need the prefs, shop and time validation services");
    }
    Add<CheckInternetForOfferRequestSystem>(contexts, offers);
    Add<GiveAvailableOffersSystem>(contexts, offers, *services.prefsService());
    Add<UpdateOffersByTimeValidationSystem>(contexts, offers, *services.timeValidationService());
    Add<CreateContentOnStarterPackPopupSystem>(contexts, *services.shopService());
    Add<CreateStarterPackValidation>(contexts, offers, *services.shopService());
    Add<OfferTimeValidationCleanupSystem>(contexts);
}

std::unique_ptr<engine::ecs::System> CreateStartOffersValidationOnResultSystem(Contexts& contexts, Services& services) {
    return std::make_unique<StartOffersValidationOnResultSystem>(contexts, OffersOf(services));
}

}  // namespace game
