#pragma once

namespace game {

// Why a subscription could not be bought.
enum class SubscriptionPurchaseError : int {
    None = 0,
    AlreadyHaveSubscription = 1,
    AlreadyPurchasing = 2,
    NoInternet = 3,
    StoreError = 4,
    IapNotLoaded = 5,
    // The player called the purchase off in the store's own dialog: nothing went wrong, and nothing is said.
    Canceled = 6,
};

}  // namespace game
