#pragma once

#include "game/model/feature.h"

namespace game {

class BadgeRecounts;
class BankService;
class Contexts;
class ISubscriptionService;
class ITimeService;
class Services;

// The bank cells of popups, run in every game state with the interface's bookkeeping: a mini bank gets its two packs
// as it opens and loses them as it closes, the shop cells' timers count down, the running subscription's flag follows
// the service, and the shop's subscription offers lock while a subscription runs.
class BankSystems final : public Feature {
public:
    BankSystems(Contexts& contexts, Services& services);
    // Without a subscription service the running subscription's flag is left to others, without a time service the
    // cells' timers, without the badges' service their recount.
    BankSystems(Contexts& contexts, BankService& bankService, ISubscriptionService* subscriptions = nullptr,
                ITimeService* time = nullptr, BadgeRecounts* badges = nullptr);
};

}  // namespace game
