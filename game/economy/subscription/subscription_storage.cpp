/*
 * Keeps the subscription records in the settings, with a copy in memory that is loaded on first
 * use. Reads are served from that copy, while storing and deleting change both sides, so the two
 * agree as long as changes go through these methods. The units handed out are the cached objects
 * themselves: editing one changes what later readers see, but reaches the settings only through
 * CreateOrUpdate.
 */
#include "game/economy/subscription/subscription_storage.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"

namespace game {

using modules::general::abstraction::SubscriptionType;

namespace {

// Throws for a type missing from StorageIds, so a new type needs an entry there before any of its
// keys can be built.
std::string StorageId(SubscriptionType type) {
    for (const auto& [stored, id] : SubscriptionStorage::StorageIds) {
        if (stored == type) return id;
    }
    throw std::out_of_range("type");
}

}  // namespace

// The final return answers for values outside the enumeration. The unlimited type reads "None"
// here but "unlimited" in the settings keys.
const char* SubscriptionTypeName(SubscriptionType type) {
    switch (type) {
        case SubscriptionType::None: return "None";
        case SubscriptionType::Weekly: return "Weekly";
        case SubscriptionType::Monthly: return "Monthly";
        case SubscriptionType::Yearly: return "Yearly";
    }
    return "None";
}

std::string SubscriptionStorageUnit::ToString() const {
    return "[SubscriptionStorageUnit] Type = " + std::string(SubscriptionTypeName(type_)) +
           " Start = " + std::to_string(startTimestamp) + " Expiration = " + std::to_string(expirationTimestamp) +
           " LatestGive = " + std::to_string(latestRewardGiveTimestamp);
}

SubscriptionStorage::SubscriptionStorage(PrefsService& prefsService) : prefsService_(prefsService) {}

// An empty result is cached too, so a player without records is not read again. The reference is
// to the live list: storing or deleting a record while looping over it would break the loop.
const std::vector<std::shared_ptr<SubscriptionStorageUnit>>& SubscriptionStorage::GetAll() {
    if (cache_) return *cache_;
    std::vector<std::shared_ptr<SubscriptionStorageUnit>> units;
    for (const auto& [type, id] : StorageIds) {
        const std::int64_t expiration = ReadSavedMoment(prefsService_, GetExpirationPrefsKey(type), 0, "Subscription");
        // A missing key reads as 0, so the end time alone decides whether the record exists and
        // the other two keys are not read.
        if (expiration < 1) continue;
        auto unit = std::make_shared<SubscriptionStorageUnit>(type);
        unit->expirationTimestamp = expiration;
        unit->startTimestamp = ReadSavedMoment(prefsService_, GetStartPrefsKey(type), 0, "Subscription");
        unit->latestRewardGiveTimestamp =
            ReadSavedMoment(prefsService_, GetLatestRewardGiveTimestampPrefsKey(type), 0, "Subscription");
        units.push_back(std::move(unit));
    }
    cache_ = std::move(units);
    return *cache_;
}

// The unit must not be null, and it is changed here before it is stored. For example, with an old
// end of 1000 and a reward at 900, a new end of 2000 resets the reward to 0, while a new end of
// 1000 or 500 keeps 900. The new end is taken even when it is earlier.
std::shared_ptr<SubscriptionStorageUnit> SubscriptionStorage::CreateOrUpdate(
    std::shared_ptr<SubscriptionStorageUnit> newUnit) {
    GetAll();
    const auto cached =
        std::ranges::find_if(*cache_, [&](const auto& unit) { return unit->Type() == newUnit->Type(); });
    if (cached != cache_->end()) {
        // The old record may be freed once the new one takes its place, so its values are copied
        // first. A changed reward time survives only when the cached unit itself is edited and
        // passed in, as a separate unit with the same end takes the old time.
        const SubscriptionStorageUnit& old = **cached;
        newUnit->startTimestamp = old.startTimestamp;
        // A longer subscription starts its rewards afresh.
        newUnit->latestRewardGiveTimestamp =
            newUnit->expirationTimestamp > old.expirationTimestamp ? 0 : old.latestRewardGiveTimestamp;
        *cached = newUnit;
    } else {
        cache_->push_back(newUnit);
    }
    Write(*newUnit);
    return newUnit;
}

void SubscriptionStorage::Delete(SubscriptionType type) {
    // Fills the cache first, because the search below reads it without checking that it was
    // loaded.
    GetAll();
    prefsService_.DeleteKey(GetStartPrefsKey(type));
    prefsService_.DeleteKey(GetExpirationPrefsKey(type));
    prefsService_.DeleteKey(GetLatestRewardGiveTimestampPrefsKey(type));
    const auto cached = std::ranges::find_if(*cache_, [&](const auto& unit) { return unit->Type() == type; });
    if (cached != cache_->end()) cache_->erase(cached);
}

std::shared_ptr<SubscriptionStorageUnit> SubscriptionStorage::GetUnitByType(SubscriptionType type) {
    for (const auto& unit : GetAll()) {
        if (unit->Type() == type) return unit;
    }
    return nullptr;
}

void SubscriptionStorage::Write(const SubscriptionStorageUnit& unit) {
    prefsService_.SetLong(GetStartPrefsKey(unit.Type()), unit.startTimestamp);
    prefsService_.SetLong(GetExpirationPrefsKey(unit.Type()), unit.expirationTimestamp);
    prefsService_.SetLong(GetLatestRewardGiveTimestampPrefsKey(unit.Type()), unit.latestRewardGiveTimestamp);
}

// The saved records are found by these exact texts, such as "subscription_start_ts_weekly";
// changing a prefix or suffix would leave existing records unread.
std::string SubscriptionStorage::GetStartPrefsKey(SubscriptionType type) {
    return "subscription_start_ts_" + StorageId(type);
}

std::string SubscriptionStorage::GetExpirationPrefsKey(SubscriptionType type) {
    return "subscription_expiration_ts_" + StorageId(type);
}

std::string SubscriptionStorage::GetLatestRewardGiveTimestampPrefsKey(SubscriptionType type) {
    return "subscription_reward_give_ts_" + StorageId(type);
}

// Type None stands for the unlimited subscription, so it is the one type accepted; the others end
// when the store says.
std::int64_t SubscriptionTypeExtension::GetPredefinedExpirationTimestamp(SubscriptionType type) {
    if (type != SubscriptionType::None) {
        throw std::out_of_range(std::string(SubscriptionTypeName(type)) + " cannot have predefined expiration");
    }
    return DistantFutureTimestamp;
}

}  // namespace game
