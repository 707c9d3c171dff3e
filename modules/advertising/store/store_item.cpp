/*
 * Turns configured store items into live ones, with their product ids, prices and purchase events.
 * Settings create the items once and cache them; each item fixes its ids for the current store
 * when constructed and has no price or title until store data is set. Store data and purchase
 * outcomes enter through the Invoke methods, which update the item's state, run the overridable
 * hook and then notify listeners. Buying and the question whether an item is owned are passed on
 * to the store manager.
 */
#include "modules/advertising/store/store_item.h"

#include <array>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/types/type_builder.h"
#include "modules/advertising/store/store_utilities.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/startup/initializable_service.h"

namespace modules::store {
namespace {

// The first store-specific entry for the store that the build sells through.
const StoreIdInfo* EntryForCurrentStore(const StoreItemSettings& settings) {
    const StoreType current = StoreUtilities::storeType();
    for (const auto& info : settings.storeSpecificIds) {
        if (info.storeType == current) return &info;
    }
    // Null makes GetProductId fall back to the generic id and GetParentProductId answer that there
    // is no parent.
    return nullptr;
}

// A full id is used exactly as written. Otherwise the prefix is put before the store's own id or,
// without an entry for this store, before the generic id: with the prefix "com.app." the id
// "coins" becomes "com.app.coins".
std::string GetProductId(const StoreItemSettings& settings) {
    const StoreIdInfo* info = EntryForCurrentStore(settings);
    if (info && info->isFullId) return info->storeId;
    return StoreUtilities::ProductIdPrefix() + (info ? info->storeId : settings.id);
}

// Empty means no parent. The isFullId flag covers the parent too, so one entry cannot mix a full
// id with a prefixed parent.
std::string GetParentProductId(const StoreItemSettings& settings) {
    const StoreIdInfo* info = EntryForCurrentStore(settings);
    if (!info || info->parentId.empty()) return {};
    if (info->isFullId) return info->parentId;
    return StoreUtilities::ProductIdPrefix() + info->parentId;
}

// Rounds the decimal digits of `text` (a plain decimal such as "4.985") to two places, halves to even.
std::string RoundDecimalText(std::string text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    const auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty()) whole = "0";
    // Padding with "00" ensures two decimals: "5" gives "500" and "0.5" gives "050".
    std::string digits = whole + (fraction + "00").substr(0, 2);  // the value in hundredths
    const std::string rest = fraction.size() > 2 ? fraction.substr(2) : std::string();
    bool up = false;
    // Only the digits after the second decimal decide the rounding. "4.985" leaves "498" and "5",
    // an exact half after an even 8, so it stays 4.98; "4.995" has an odd 9 there and goes up to
    // 5.00; "4.9851" is above the half and becomes 4.99.
    if (!rest.empty()) {
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool exactlyHalf = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        up = aboveHalf || (exactlyHalf && (digits.back() - '0') % 2 == 1);
    }
    if (up) {
        // Carries through trailing nines: "499" becomes "500". When all digits are nines, as in
        // "999", none is left to raise and a leading 1 makes it "1000", that is 10.00.
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    std::string integral = digits.substr(0, digits.size() - 2);
    // Drops leading zeros but keeps the last digit, so "007" becomes "7" and "0" stays "0".
    integral.erase(0, std::min(integral.find_first_not_of('0'), integral.size() - 1));
    const std::string result = integral + "." + digits.substr(digits.size() - 2);
    // A negative value that rounds to zero loses its sign: "-0.001" gives "0.00".
    return negative && result != "0.00" ? "-" + result : result;
}

}  // namespace

void StoreIdInfo::Describe(engine::TypeBuilder<StoreIdInfo>& type) {
    type.Name("Modules.Store.StoreIdInfo")
        .Field("storeType", &StoreIdInfo::storeType)
        .Field("storeId", &StoreIdInfo::storeId)
        .Field("parentId", &StoreIdInfo::parentId)
        .Field("isFullId", &StoreIdInfo::isFullId);
}

void StoreItemSettings::Describe(engine::TypeBuilder<StoreItemSettings>& type) {
    type.Name("Modules.Store.StoreItemSettings")
        .Field("id", &StoreItemSettings::id)
        .Field("storeSpecificIds", &StoreItemSettings::storeSpecificIds)
        .Field("priceTier", &StoreItemSettings::priceTier)
        .Field("itemType", &StoreItemSettings::itemType)
        .Field("subscriptionType", &StoreItemSettings::subscriptionType)
        .Field("freeTrialDays", &StoreItemSettings::freeTrialDays);
}

// The ids depend on the store type at this moment and are not worked out again later. The manager
// is kept as a plain pointer, so it must outlive the item.
StoreItem::StoreItem(const StoreItemSettings& settings, iap::IStoreManager& storeManager)
    : storeManager_(&storeManager) {
    if (settings.id.empty()) throw general::ArgumentError("Value cannot be null. (Parameter 'id')");
    identifier_ = settings.id;
    productId_ = GetProductId(settings);
    itemType_ = settings.itemType;
    tier_ = settings.priceTier;
    tierPrice_ = StoreUtilities::GetTierPrice(settings.priceTier);
    subscriptionType_ = settings.subscriptionType;
    // Only the Amazon store sells items under a parent product.
    if (StoreUtilities::storeType() == StoreType::AmazonAppStore) parentProductId_ = GetParentProductId(settings);
}

// This getter and the four below answer with an empty text as long as the item has no product.
std::string StoreItem::localizedPrice() const { return product_ ? product_->metadata.localizedPriceString : ""; }
std::string StoreItem::realPrice() const { return product_ ? FormatRealPrice(product_->metadata.localizedPrice) : ""; }
std::string StoreItem::currencyCode() const { return product_ ? product_->metadata.isoCurrencyCode : ""; }
std::string StoreItem::title() const { return product_ ? product_->metadata.localizedTitle : ""; }
std::string StoreItem::description() const { return product_ ? product_->metadata.localizedDescription : ""; }

// shared_from_this needs an item owned by a shared_ptr, which is why items are made with
// make_shared. The cast is there because this method is const while the manager takes a non-const
// item.
bool StoreItem::isPurchased() const {
    return storeManager_->IsStoreItemPurchased(std::const_pointer_cast<StoreItem>(shared_from_this()));
}

bool StoreItem::IsIdentifierEqualsTo(const std::string& identifier) const {
    if (identifier_ == identifier) return true;
    // Without this check an empty identifier would match every item that has no parent.
    if (parentProductId_.empty()) return false;
    const auto dot = parentProductId_.rfind('.');
    // Compares the part after the last dot, so the parent "com.app.vip" answers to "vip"; an id
    // without a dot is compared whole.
    return parentProductId_.substr(dot == std::string::npos ? 0 : dot + 1) == identifier;
}

bool StoreItem::IsProductIdEqualsTo(const std::string& productId) const {
    return productId_ == productId || (!parentProductId_.empty() && parentProductId_ == productId);
}

void StoreItem::Purchase(iap::PurchaseCallback callback, const std::string& placement,
                         iap::PreNativeCallback preNativeCallback) {
    storeManager_->PurchaseItem(shared_from_this(), std::move(callback), placement, std::move(preNativeCallback));
}

// The status becomes Actual without notifying anyone; InvokeDataReceived does the same and then
// tells the hook and the listeners.
void StoreItem::SetStoreData(std::shared_ptr<Product> product, std::shared_ptr<iap::ISubscriptionInfo> record,
                             std::shared_ptr<Product> parentProduct) {
    parentProduct_ = std::move(parentProduct);
    subscriptionInfo_ = std::move(record);
    product_ = std::move(product);
    status_ = iap::StoreItemStatus::Actual;
}

void StoreItem::InvokeDataReceived(std::shared_ptr<Product> product, std::shared_ptr<iap::ISubscriptionInfo> record,
                                   std::shared_ptr<Product> parentProduct) {
    SetStoreData(std::move(product), std::move(record), std::move(parentProduct));
    // Passes the member, since the parameter has been moved from.
    OnDataReceived(product_);
    dataReceived_.Emit();
}

bool StoreItem::InvokePurchaseComplete(const std::shared_ptr<iap::IPurchaseItemResult>& result,
                                       std::shared_ptr<iap::ISubscriptionInfo> record) {
    // The record is stored first so that the hook and the listeners already see the new
    // subscription state.
    subscriptionInfo_ = std::move(record);
    const bool hooked = OnPurchaseComplete(result);
    // The listeners stand on the left of the || on purpose: with the operands swapped, a hook that
    // returned true would keep them from being called. The answer is true if either side returned
    // true.
    return purchaseComplete_.Invoke(result) || hooked;
}

void StoreItem::InvokePurchaseRestored(const std::shared_ptr<iap::IPurchaseItemResult>& result,
                                       std::shared_ptr<iap::ISubscriptionInfo> record) {
    subscriptionInfo_ = std::move(record);
    OnPurchaseRestored(result);
    purchaseRestored_.Emit(result);
}

// The default hooks do nothing, and the false below leaves the answer to the listeners.
void StoreItem::OnDataReceived(const std::shared_ptr<Product>&) {}
bool StoreItem::OnPurchaseComplete(const std::shared_ptr<iap::IPurchaseItemResult>&) { return false; }
void StoreItem::OnPurchaseRestored(const std::shared_ptr<iap::IPurchaseItemResult>&) {}

// The number 1.015 is held as slightly less than that, so rounding the binary value would give
// 1.01; as the text "1.015" it is an exact half after an odd digit and becomes 1.02.
std::string StoreItem::FormatRealPrice(double price) {
    // The shortest text that reads back as the same double is the decimal the store meant.
    std::array<char, 64> buffer{};
    // The fixed format avoids exponents, which RoundDecimalText cannot read, and to_chars writes a
    // point whatever the locale.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), price, std::chars_format::fixed);
    return RoundDecimalText(std::string(buffer.data(), written.ptr));
}

std::vector<std::shared_ptr<iap::IStoreItem>> StoreSettings::GetStoreItems(iap::IStoreManager& storeManager) const {
    // Later calls return the same item objects, so store data and listeners attached to them are
    // kept. The manager passed counts only on the call that creates them.
    if (storeItems_) return *storeItems_;
    auto& items = storeItems_.emplace();
    items.reserve(storeItemsSettings_.size());
    for (const auto& settings : storeItemsSettings_) {
        StoreUtilities::CheckStoreItemSettings(settings);
        items.push_back(std::make_shared<StoreItem>(settings, storeManager));
    }
    return items;
}

void StoreSettings::Describe(engine::TypeBuilder<StoreSettings>& type) {
    type.Name("Modules.Store.StoreSettings").Base<iap::IStoreSettings>().Constructor<>();
    type.Field("appStoreAppId", &StoreSettings::appStoreAppId_)
        .Field("shouldPurchaseParentProduct", &StoreSettings::shouldPurchaseParentProduct_)
        .Field("storeItemsSettings", &StoreSettings::storeItemsSettings_);
    type.Attribute(
        general::initialization_queue::InitQueueServiceAttribute(2, general::ioc::TypeOf<iap::IStoreSettings>()));
    // The store knows an item by its id alone: one without an id cannot be sold, two with one id cannot be told apart.
    type.Rule([](const StoreSettings& settings, engine::RuleSink& sink) {
        std::set<std::string> ids;
        for (const auto& item : settings.storeItemsSettings_) {
            // An empty id is reported without entering the set, so two such items fail for the
            // missing id and not as duplicates. With "coins", "gems", "coins" only the third item
            // fails.
            if (item.id.empty())
                sink.Fail("storeItemsSettings", "an item has no id");
            else if (!ids.insert(item.id).second)
                sink.Fail("storeItemsSettings", "the id \"" + item.id + "\" is used twice");
        }
    });
}

// Ownership is asked of the manager through each item on every call; nothing is cached here.
std::vector<std::shared_ptr<StoreItem>> StoreItemProvider::GetStoreItems() const {
    std::vector<std::shared_ptr<StoreItem>> purchased;
    for (const auto& item : storeItems_) {
        if (item->isPurchased()) purchased.push_back(item);
    }
    return purchased;
}

// Consumables and subscriptions leave no mark. The key is the full product id, so a mark is no
// longer found once that id changes.
void StoreItemProvider::SetStoreItemPurchasedInternal(const StoreItem& item) {
    if (item.isNonConsumable()) general::CustomPlayerPrefs::SetInt(item.productId(), 1);
}

}  // namespace modules::store
