#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/framework/abstraction/module_records.h"

namespace game {

class PrefsService;

// One subscription as the game recorded it: when it was first recorded, when it ends, and when its daily reward was
// last given (0 when not since the subscription was last extended). Times are whole seconds since 1970, UTC.
class SubscriptionStorageUnit {
public:
    explicit SubscriptionStorageUnit(modules::general::abstraction::SubscriptionType type) : type_(type) {}

    modules::general::abstraction::SubscriptionType Type() const { return type_; }
    std::string ToString() const;

    std::int64_t startTimestamp = 0;
    std::int64_t expirationTimestamp = 0;
    std::int64_t latestRewardGiveTimestamp = 0;

private:
    modules::general::abstraction::SubscriptionType type_;
};

// The subscriptions recorded on this device, three settings keys each, read once and then served from memory. A
// record exists while its end time is at least 1. The unlimited subscription is the record of type None.
class SubscriptionStorage {
public:
    explicit SubscriptionStorage(PrefsService& prefsService);

    const std::vector<std::shared_ptr<SubscriptionStorageUnit>>& GetAll();
    // Stores the record. One of the same type keeps its start, and its reward time unless the end moved later.
    std::shared_ptr<SubscriptionStorageUnit> CreateOrUpdate(std::shared_ptr<SubscriptionStorageUnit> newUnit);
    void Delete(modules::general::abstraction::SubscriptionType type);
    std::shared_ptr<SubscriptionStorageUnit> GetUnitByType(modules::general::abstraction::SubscriptionType type);

    static std::string GetStartPrefsKey(modules::general::abstraction::SubscriptionType type);
    static std::string GetExpirationPrefsKey(modules::general::abstraction::SubscriptionType type);
    static std::string GetLatestRewardGiveTimestampPrefsKey(modules::general::abstraction::SubscriptionType type);

    // The settings-key suffix of each type, in the order the records are read.
    static constexpr std::array<std::pair<modules::general::abstraction::SubscriptionType, const char*>, 4> StorageIds{{
        {modules::general::abstraction::SubscriptionType::Weekly, "weekly"},
        {modules::general::abstraction::SubscriptionType::Monthly, "monthly"},
        {modules::general::abstraction::SubscriptionType::Yearly, "yearly"},
        {modules::general::abstraction::SubscriptionType::None, "unlimited"},
    }};

private:
    void Write(const SubscriptionStorageUnit& unit);

    PrefsService& prefsService_;
    std::optional<std::vector<std::shared_ptr<SubscriptionStorageUnit>>> cache_;
};

// "Weekly", "Monthly", "Yearly" or "None".
const char* SubscriptionTypeName(modules::general::abstraction::SubscriptionType type);

// What a subscription's type fixes by itself: the unlimited subscription ends in the distant future.
struct SubscriptionTypeExtension {
    // 3000-01-01 00:00:00 UTC: the end of a subscription that never ends.
    static constexpr std::int64_t DistantFutureTimestamp = 32503680000;

    // The unlimited subscription's end; any other type has none of its own and is an argument error.
    static std::int64_t GetPredefinedExpirationTimestamp(modules::general::abstraction::SubscriptionType type);
};

}  // namespace game
