#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/economy/subscription/store_flow_steps.h"

namespace game {

class Contexts;
class Services;

enum class ShopRestoreError : int { NoInternet = 0, Timeout = 1, StoreError = 2 };

// Restores what the player bought before, on this device or another: on the server's clock, with a connection and
// the products known, the store's restore; then the offers among them are given back (once: an offer marked bought
// is left alone), the subscriptions recorded, each product reported, and "Success!" shown; or, when the store gave
// nothing back, that there was nothing to restore. The placement names the button that asked, for analytics.
class ShopRestoreFlow final : public store_flow::CancellableFlow<ShopRestoreError> {
public:
    static constexpr const char* SuccessfullyRestoreTitle = "Success!";
    static constexpr const char* SuccessfullyRestoreMessages = "Your purchases are restored!";
    static constexpr const char* NothingToRestoreTitle = "Nothing to restore";
    static constexpr const char* NothingToRestoreMessages =
        "The store holds no Premium plan or one-time pack of yours to bring back.";

    ShopRestoreFlow(Contexts& contexts, Services& services, std::string placement);

private:
    // The shop item ids of what the store restored.
    std::set<std::string> restored_;
};

// Restores the purchases from a button of the interface: the loading view shows until the store has answered; a lost
// network is told by the no-internet popup and any other failure by "Something went wrong" above everything.
// `onFinished` runs on either answer; the flow returned must outlive its answer.
std::unique_ptr<ShopRestoreFlow> RestorePurchasesFromView(Contexts& contexts, Services& services, std::string placement,
                                                          std::function<void()> onFinished);

}  // namespace game
