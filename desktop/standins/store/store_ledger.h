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
// (for a subscription) and whether the game has confirmed that it delivered it.
struct LedgerPurchase {
    std::string transactionId;
    std::string productId;  // the product's generic id
    modules::store::ProductType type = modules::store::ProductType::Consumable;
    std::int64_t purchaseTime = 0;  // milliseconds since 1970, true time
    std::int64_t expiryTime = 0;    // subscriptions only
    bool confirmed = false;
    std::string developerPayload;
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
