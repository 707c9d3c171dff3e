/*
 * Holds purchases and a transaction counter in memory and mirrors them as JSON text in one file.
 * Construction loads the file through Parse, and text that Parse refuses is set aside and the read
 * tried once more. Changes run the other way: Add and Confirm alter a copy of the list, and Commit
 * writes that copy before it replaces the one in memory. Memory therefore never runs ahead of the
 * disk, and a refused write leaves both the list and the counter as they were.
 */
#include "desktop/standins/store/store_ledger.h"

#include <exception>
#include <string>

#include "modules/framework/json/json.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace desktop::standins {
namespace {

using modules::general::compact_json::Json;
using modules::general::compact_json::JsonError;
using modules::general::compact_json::Value;

// A missing member and one of another kind both read as empty. Parse then refuses the entry if it
// is one of the two ids, but accepts an empty payload.
std::string Text(const Value& object, const char* key) {
    const Value* value = object.Find(key);
    return value && value->kind() == Value::Kind::String ? value->AsString() : std::string();
}

// Times and counters are kept as decimal text: the reader takes a bare number for 32 bits.
std::int64_t Number(const Value& object, const char* key) {
    const Value* value = object.Find(key);
    if (!value) return 0;
    // Write stores the type as a bare number and the times as text, so both forms have to be read
    // here.
    if (value->isNumber()) return value->AsInt64();
    if (value->kind() != Value::Kind::String) return 0;
    try {
        // Text without leading digits, or beyond 64 bits, makes stoll throw and reads as 0.
        return std::stoll(value->AsString());
    } catch (const std::exception&) {
        return 0;
    }
}

// Anything but a real true reads as false, so a purchase whose confirmation is missing counts as
// open and is delivered again.
bool Flag(const Value& object, const char* key) {
    const Value* value = object.Find(key);
    return value && value->kind() == Value::Kind::Bool && value->AsBool();
}

// The purchases and counter of a ledger's text; none for text that is not a ledger. A member that an older ledger
// lacks reads as none: a subscription without renewals, a first term that was paid.
std::optional<std::pair<std::vector<LedgerPurchase>, std::int64_t>> Parse(const std::string& text) {
    try {
        const Value root = Json::Deserialize(text);
        if (root.kind() != Value::Kind::Dictionary) return std::nullopt;
        const Value* list = root.Find("purchases");
        if (!list || !list->isArray()) return std::nullopt;
        std::vector<LedgerPurchase> purchases;
        for (const Value& entry : list->items()) {
            // One bad entry refuses the whole text, so that Load turns to the backup and does not
            // quietly drop a purchase.
            if (entry.kind() != Value::Kind::Dictionary) return std::nullopt;
            LedgerPurchase purchase;
            purchase.transactionId = Text(entry, "transactionId");
            purchase.productId = Text(entry, "productId");
            purchase.type = static_cast<modules::store::ProductType>(Number(entry, "type"));
            purchase.purchaseTime = Number(entry, "purchaseTime");
            purchase.expiryTime = Number(entry, "expiryTime");
            purchase.renewalPeriod = Number(entry, "renewalPeriod");
            purchase.freeTrial = Flag(entry, "freeTrial");
            purchase.confirmed = Flag(entry, "confirmed");
            purchase.developerPayload = Text(entry, "developerPayload");
            if (purchase.transactionId.empty() || purchase.productId.empty()) return std::nullopt;
            purchases.push_back(std::move(purchase));
        }
        // A missing, unreadable or negative counter becomes 1, where a new ledger starts.
        return std::make_pair(std::move(purchases), std::max<std::int64_t>(1, Number(root, "nextTransaction")));
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string Write(const std::vector<LedgerPurchase>& purchases, std::int64_t nextTransaction) {
    Value list = Value::List();
    for (const auto& purchase : purchases) {
        Value entry = Value::Dictionary();
        entry.Set("transactionId", purchase.transactionId);
        entry.Set("productId", purchase.productId);
        // The enumerator's number is part of the file format: renumbering the product types would
        // change what saved ledgers mean.
        entry.Set("type", static_cast<std::int32_t>(purchase.type));
        entry.Set("purchaseTime", std::to_string(purchase.purchaseTime));
        entry.Set("expiryTime", std::to_string(purchase.expiryTime));
        entry.Set("renewalPeriod", std::to_string(purchase.renewalPeriod));
        entry.Set("freeTrial", purchase.freeTrial);
        entry.Set("confirmed", purchase.confirmed);
        entry.Set("developerPayload", purchase.developerPayload);
        list.Append(std::move(entry));
    }
    Value root = Value::Dictionary();
    root.Set("nextTransaction", std::to_string(nextTransaction));
    root.Set("purchases", std::move(list));
    return Json::Serialize(root);
}

}  // namespace

std::int64_t LedgerPurchase::ExpiryAt(std::int64_t now) const {
    if (renewalPeriod <= 0 || now < expiryTime) return expiryTime;
    // Whole periods are added until the end lies after now. With a first term ending at 1000 and a
    // period of 300, now = 1000 gives 1300, 1299 still gives 1300, and 1300 gives 1600.
    return expiryTime + ((now - expiryTime) / renewalPeriod + 1) * renewalPeriod;
}

StoreLedger::StoreLedger(const std::filesystem::path& dataFolder) : file_(dataFolder, FileName) { Load(); }

void StoreLedger::Load() {
    const auto text = file_.Read();
    if (!text) return;
    if (auto read = Parse(*text)) {
        purchases_ = std::move(read->first);
        nextTransaction_ = read->second;
        return;
    }
    modules::general::CustomDebug::LogWarning("The test store's ledger is damaged; its last good copy is used.");
    file_.SetAsideDamaged();
    // The same read is made again now that the damaged file is out of the way. If this text fails
    // too, the ledger stays empty with its counter at 1.
    if (const auto backup = file_.Read()) {
        if (auto read = Parse(*backup)) {
            purchases_ = std::move(read->first);
            nextTransaction_ = read->second;
        }
    }
}

// The pointer leads into the ledger's own list, which a successful Add or Confirm replaces, so it
// must not be kept across either.
const LedgerPurchase* StoreLedger::Find(const std::string& transactionId) const {
    for (const auto& purchase : purchases_) {
        if (purchase.transactionId == transactionId) return &purchase;
    }
    return nullptr;
}

// A counter of 7 gives "test.7". Asking does not advance the counter, only a successful Add does,
// so the id must be taken just before its purchase is added.
std::string StoreLedger::NextTransactionId() const { return "test." + std::to_string(nextTransaction_); }

bool StoreLedger::Add(LedgerPurchase purchase) {
    auto changed = purchases_;
    changed.push_back(std::move(purchase));
    return Commit(std::move(changed), nextTransaction_ + 1);
}

bool StoreLedger::Confirm(const std::string& transactionId) {
    auto changed = purchases_;
    bool found = false;
    for (auto& purchase : changed) {
        // A purchase already confirmed is passed over, so a second confirmation returns false and
        // writes nothing, just as an unknown id does.
        if (purchase.transactionId != transactionId || purchase.confirmed) continue;
        purchase.confirmed = true;
        found = true;
    }
    return found && Commit(std::move(changed), nextTransaction_);
}

bool StoreLedger::Commit(std::vector<LedgerPurchase> purchases, std::int64_t nextTransaction) {
    if (!file_.Write(Write(purchases, nextTransaction))) return false;
    purchases_ = std::move(purchases);
    nextTransaction_ = nextTransaction;
    return true;
}

}  // namespace desktop::standins
