#pragma once

#include "game/model/feature.h"

namespace game {

class BankService;
class Contexts;
class Services;

// The bank cells of popups, run in every game state with the interface's bookkeeping: a mini bank gets its two packs
// as it opens and loses them as it closes, and the shop's subscription offers lock while a subscription runs.
class BankSystems final : public Feature {
public:
    BankSystems(Contexts& contexts, Services& services);
    explicit BankSystems(Contexts& contexts, BankService& bankService);
};

}  // namespace game
