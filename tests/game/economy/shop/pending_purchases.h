#pragma once

#include "game/core/services.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/progression/rewards/reward_service.h"
#include "tests/game/support/borrowed.h"
#include "tests/game/support/services_composition.h"

namespace game::fakestore {

// The services that give what is bought, over the test's own; without a reward service an offer opens no chests.
inline void ComposePurchaseServices(Services& services, Contexts& contexts, ShopService& shop, OffersService& offers,
                                    CurrencyService& currencies, RewardService* rewards = nullptr) {
    services.Initialize(contexts, testsupport::ServicesComposition([&](Contexts&, Services::Properties& made) {
                            made.currencyService = testsupport::Borrowed(currencies);
                            made.shopService = testsupport::Borrowed(shop);
                            made.offersService = testsupport::Borrowed(offers);
                            if (rewards) {
                                made.rewardService = testsupport::Borrowed(*rewards);
                                made.rewardGiver = made.rewardService;
                            }
                        }));
}

// The purchases that the store holds from an earlier run, settled as the game's start settles them.
inline void ProcessPendingPurchases(Contexts& contexts, ShopService& shop, OffersService& offers,
                                    CurrencyService& currencies) {
    Services services;
    ComposePurchaseServices(services, contexts, shop, offers, currencies);
    shop.ProcessPendingPurchases(services);
}

}  // namespace game::fakestore
