#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/file_store.h"
#include "modules/advertising/store/purchasing.h"

namespace desktop::standins {

// One purchase that the test store took money for, as far as the store knows: what was bought, when, until when
// (for a subscription) and whether the game has confirmed that it delivered it. A subscription runs a first term,
// free days or a paid period, and then renews by itself for a period at a time; one bought before renewals were kept
// has none and ends with its first term.
struct LedgerPurchase {
    std::string transactionId;
    std::string productId;  // the product's generic id
    modules::store::ProductType type = modules::store::ProductType::Consumable;
    std::int64_t purchaseTime = 0;   // milliseconds since 1970, true time
    std::int64_t expiryTime = 0;     // subscriptions only: the end of the first term
    std::int64_t renewalPeriod = 0;  // subscriptions only: milliseconds that each renewal adds, 0 for none
    bool freeTrial = false;          // the first term was free days
    bool confirmed = false;
    std::string developerPayload;

    // The end of the term that runs at `now` (milliseconds since 1970), and whether that term is the free days.
    std::int64_t ExpiryAt(std::int64_t now) const;
    bool FreeTrialAt(std::int64_t now) const { return freeTrial && now < expiryTime; }
};

// The test store's own record of purchases, a file in the data folder that clearing the settings leaves alone. Every
// change is written whole and atomically before the store tells the game of it, so that a kill at any moment leaves
// either the purchase with its state or nothing; a damaged file is set aside and its backup read.
class StoreLedger {
public:
    static constexpr const char* FileName = "store_ledger.json";

    explicit StoreLedger(const std::filesystem::path& dataFolder);

    const std::vector<LedgerPurchase>& purchases() const { return purchases_; }
    const LedgerPurchase* Find(const std::string& transactionId) const;
    // The next transaction's id; the counter is kept with the purchases.
    std::string NextTransactionId() const;

    // False, with the ledger as it was, when the disk refuses.
    bool Add(LedgerPurchase purchase);
    bool Confirm(const std::string& transactionId);

private:
    bool Commit(std::vector<LedgerPurchase> purchases, std::int64_t nextTransaction);
    void Load();

    engine::storage::FileStore file_;
    std::vector<LedgerPurchase> purchases_;
    std::int64_t nextTransaction_ = 1;
};

}  // namespace desktop::standins
