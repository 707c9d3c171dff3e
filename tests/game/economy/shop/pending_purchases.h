#pragma once

#include "game/core/services.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "tests/game/support/borrowed.h"
#include "tests/game/support/services_composition.h"

namespace game::fakestore {

// The services that give what is bought, over the test's own.
inline void ComposePurchaseServices(Services& services, Contexts& contexts, ShopService& shop, OffersService& offers,
                                    CurrencyService& currencies) {
    services.Initialize(contexts, testsupport::ServicesComposition([&](Contexts&, Services::Properties& made) {
                            made.currencyService = testsupport::Borrowed(currencies);
                            made.shopService = testsupport::Borrowed(shop);
                            made.offersService = testsupport::Borrowed(offers);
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
