/*
 * Plays the part of an in-app store: it turns purchase requests into ledger entries and reports
 * them to the game's listener. Initialize builds the products and must come first, because
 * deliveries look products up in that list. A request is approved or refused at once or through a
 * dialog; approval records the purchase in the ledger and then delivers it. Start-up redelivery
 * and restores go through the same Deliver, which confirms the entry once the listener reports it
 * complete. Apart from the dialog's buttons, answers pass through the main thread's queue.
 */
#include "desktop/standins/store/store_stand_in.h"

#include <algorithm>
#include <cstdio>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/main_thread.h"
#include "modules/advertising/store/store_item.h"
#include "modules/advertising/store/store_utilities.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace desktop::standins {
namespace {

using modules::general::DateTime;
using modules::general::abstraction::SubscriptionType;
using modules::store::Product;
using modules::store::ProductType;
using modules::store::PurchaseFailureReason;
using modules::store::PurchaseProcessingResult;
using modules::store::SubscriptionFlag;

constexpr std::int64_t kDayMilliseconds = 86'400'000;

// Periods have fixed lengths, not calendar ones: a month is 30 days and a year 365. None gives 0,
// which the ledger takes as no renewal.
std::int64_t PeriodMilliseconds(SubscriptionType period) {
    switch (period) {
        case SubscriptionType::Weekly: return 7 * kDayMilliseconds;
        case SubscriptionType::Monthly: return 30 * kDayMilliseconds;
        case SubscriptionType::Yearly: return 365 * kDayMilliseconds;
        case SubscriptionType::None: break;
    }
    return 0;
}

std::string PeriodName(SubscriptionType period) {
    switch (period) {
        case SubscriptionType::Weekly: return "week";
        case SubscriptionType::Monthly: return "month";
        case SubscriptionType::Yearly: return "year";
        case SubscriptionType::None: break;
    }
    return "";
}

// What this store gives for a subscription's price, in words: its free days first where it gives them, then the
// price of each period, renewed by itself.
std::string SubscriptionTermsText(const std::string& price, SubscriptionType period, std::int32_t freeDays) {
    // For "$4.99", a weekly period and 3 free days the text is "3 days free from today, then $4.99
    // a week, renewed every week."; without free days it is "$4.99 a week from today, renewed
    // every week."
    const std::string unit = PeriodName(period);
    const std::string renewal = ", renewed every " + unit + ".";
    if (freeDays <= 0) return price + " a " + unit + " from today" + renewal;
    const std::string days = freeDays == 1 ? "1 day" : std::to_string(freeDays) + " days";
    return days + " free from today, then " + price + " a " + unit + renewal;
}

std::string PriceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", price);
    return text;
}

// The text depends on the purchase alone, so a redelivery, a restore and a history query all give
// the same receipt as the first delivery.
std::string Receipt(const LedgerPurchase& purchase) {
    return "{\"Store\":\"GooglePlay\",\"TransactionID\":\"" + purchase.transactionId + "\",\"Test\":true}";
}

}  // namespace

// The dialog layer is not owned and must outlive its use here. Without one the answer starts as
// Approve, and SetAnswer keeps Dialog out as well, so the dialog branch of InitiatePurchase never
// meets a null layer.
StoreStandIn::StoreStandIn(const std::filesystem::path& dataFolder, DialogLayer* dialogs,
                           std::function<DateTime()> trueTime, std::map<std::string, StoreStandInProduct> catalogue)
    : ledger_(dataFolder),
      dialogs_(dialogs),
      trueTime_(std::move(trueTime)),
      catalogue_(std::move(catalogue)),
      answer_(dialogs ? StoreAnswer::Dialog : StoreAnswer::Approve) {}

// The cast gives null when the installed module is of another class, so callers must check the
// result.
std::shared_ptr<StoreStandIn> StoreStandIn::Installed() {
    return std::dynamic_pointer_cast<StoreStandIn>(modules::store::PurchasingPlatform::StandardModule());
}

std::map<std::string, StoreStandInProduct> StoreStandIn::CatalogueOf(const modules::store::StoreSettings& settings) {
    std::map<std::string, StoreStandInProduct> catalogue;
    for (const auto& item : settings.storeItemsSettings()) {
        // When two items share an id, the later one replaces the earlier.
        catalogue[item.id] = {modules::store::StoreUtilities::GetTierPrice(item.priceTier), item.subscriptionType,
                              item.freeTrialDays};
    }
    return catalogue;
}

std::int64_t StoreStandIn::NowMilliseconds() const { return trueTime_().ToUnixMilliseconds(); }

void StoreStandIn::AnswerLater(std::function<void()> work) {
    // Through the main thread's queue, so that the answer comes after the call has returned, never within it.
    engine::MainThreadQueue::PostTo(engine::MainThreadQueue::OfThisThread(),
                                    [alive = engine::Handle<StoreStandIn>(this), work = std::move(work)] {
                                        // The queued work captures a bare `this`, which is valid
                                        // only because the handle is checked right before the work
                                        // runs. A store destroyed in the meantime drops its
                                        // answers.
                                        if (alive) work();
                                    });
}

void StoreStandIn::Initialize(std::weak_ptr<modules::store::IStoreListener> listener,
                              const modules::store::ConfigurationBuilder& configuration) {
    // The listener is held weakly, so the store does not keep the game's side alive; once it is
    // gone, answers are dropped silently.
    listener_ = std::move(listener);
    // Starting from an empty list keeps a second Initialize from doubling the products.
    products_.clear();
    for (const auto& definition : configuration.products()) {
        auto product = std::make_shared<Product>();
        product->definition = definition;
        const auto found = catalogue_.find(definition.id);
        const double price = found != catalogue_.end() ? found->second.price : 0;
        product->metadata = {PriceText(price), definition.id, definition.id, "USD", price};
        // A product that the catalogue lacks is still listed, at a price of 0, but marked as not
        // available.
        product->availableToPurchase = found != catalogue_.end();
        RefreshRecord(*product);
        products_.push_back(std::move(product));
    }
    AnswerLater([this] {
        auto listener = listener_.lock();
        if (!listener) return;
        // The one object serves as both controller and extension provider. It must be owned by a
        // shared_ptr, or shared_from_this throws.
        listener->OnInitialized(shared_from_this(), shared_from_this());
        // Purchases paid for but never confirmed come back, once each, until the game confirms them.
        const auto purchases = ledger_.purchases();
        // The loop runs over a copy, because Deliver may confirm a purchase and that replaces the
        // ledger's list.
        for (const auto& purchase : purchases) {
            if (!purchase.confirmed) Deliver(purchase);
        }
    });
}

std::vector<std::shared_ptr<Product>> StoreStandIn::products() const { return products_; }

// The weekly fallback is only for products outside the catalogue; an item listed with None keeps
// None.
SubscriptionType StoreStandIn::PeriodOf(const std::string& productId) const {
    const auto found = catalogue_.find(productId);
    return found != catalogue_.end() ? found->second.period : SubscriptionType::Weekly;
}

std::int32_t StoreStandIn::FreeDaysOf(const std::string& productId) const {
    const auto found = catalogue_.find(productId);
    if (found == catalogue_.end()) return 0;
    const auto& purchases = ledger_.purchases();
    // Any earlier purchase of the product uses up the free days, even one that has expired or was
    // never confirmed.
    const bool hadIt =
        std::ranges::any_of(purchases, [&](const auto& purchase) { return purchase.productId == productId; });
    return hadIt ? 0 : found->second.freeTrialDays;
}

// Null for an id that the last Initialize did not configure.
std::shared_ptr<Product> StoreStandIn::WithId(const std::string& id) const {
    for (const auto& product : products_) {
        if (product->definition.id == id) return product;
    }
    return nullptr;
}

void StoreStandIn::InitiatePurchase(const std::shared_ptr<Product>& product, const std::string& developerPayload) {
    // The answer is chosen now, so a SetAnswer made before the queue drains does not change this
    // purchase.
    switch (answer_) {
        case StoreAnswer::Approve:
            AnswerLater([this, product, developerPayload] { Approve(product, developerPayload); });
            return;
        case StoreAnswer::Cancel:
            AnswerLater([this, product] { Refuse(product, PurchaseFailureReason::UserCancelled); });
            return;
        case StoreAnswer::Fail:
            AnswerLater([this, product] { Refuse(product, PurchaseFailureReason::PaymentDeclined); });
            return;
        case StoreAnswer::Dialog: break;
    }
    // The dialog can be answered after the store is gone, so its callbacks hold a handle and check
    // it. The Cancel button and dismissal share one callback, and both report a cancelled
    // purchase.
    const engine::Handle<StoreStandIn> alive(this);
    auto cancel = [alive, product] {
        if (alive) alive->Refuse(product, PurchaseFailureReason::UserCancelled);
    };
    // The store's title of a product is its id here, which means nothing to a player: the price says enough, and for
    // a subscription what this store gives for it.
    std::string price = product->metadata.localizedPriceString;
    if (product->definition.type == ProductType::Subscription) {
        price = SubscriptionTermsText(price, PeriodOf(product->definition.id), FreeDaysOf(product->definition.id));
    }
    dialogs_->Show(DialogRequest{
        .title = DialogTitle,
        .message = DialogMessage + std::string("\n") + price,
        .buttons = {DialogButton{CancelLabel, cancel, DialogButtonStyle::Secondary, "Escape"},
                    DialogButton{BuyLabel,
                                 [alive, product, developerPayload] {
                                     if (alive) alive->Approve(product, developerPayload);
                                 },
                                 DialogButtonStyle::Primary, /*key=*/"", /*settles=*/true}},
        .cancelable = true,
        .onCancel = cancel,
    });
}

void StoreStandIn::Approve(std::shared_ptr<Product> product, std::string developerPayload) {
    LedgerPurchase purchase;
    purchase.transactionId = ledger_.NextTransactionId();
    purchase.productId = product->definition.id;
    purchase.type = product->definition.type;
    purchase.purchaseTime = NowMilliseconds();
    if (purchase.type == ProductType::Subscription) {
        // This must be read before the purchase joins the ledger: afterwards the product would
        // count as already had and the answer would be 0.
        const std::int64_t freeDays = FreeDaysOf(purchase.productId);
        purchase.renewalPeriod = PeriodMilliseconds(PeriodOf(purchase.productId));
        purchase.freeTrial = freeDays > 0;
        // With 3 free days on a weekly product the first term lasts 259,200,000 ms, and the first
        // renewal ends 604,800,000 ms after that. Without free days the first term is one paid
        // period. Other product types leave both times at 0.
        purchase.expiryTime =
            purchase.purchaseTime + (purchase.freeTrial ? freeDays * kDayMilliseconds : purchase.renewalPeriod);
    }
    purchase.developerPayload = std::move(developerPayload);
    // The purchase is on the disk before the game hears of it, so that a kill from here on redelivers it.
    if (!ledger_.Add(purchase)) {
        // The failed write left the counter alone, so the next attempt uses the same transaction
        // id.
        Refuse(product, PurchaseFailureReason::Unknown);
        return;
    }
    ReachPoint(StorePoint::AfterPayment);
    Deliver(purchase);
}

void StoreStandIn::Refuse(std::shared_ptr<Product> product, PurchaseFailureReason reason) {
    if (auto listener = listener_.lock()) listener->OnPurchaseFailed(product, reason);
}

void StoreStandIn::Deliver(const LedgerPurchase& purchase) {
    auto listener = listener_.lock();
    const auto product = WithId(purchase.productId);
    // A purchase that cannot be delivered stays in the ledger; if it is unconfirmed, the next
    // Initialize tries it again.
    if (!listener || !product) return;
    // ConfirmPendingPurchase finds the purchase by this id. The product object is shared by all
    // purchases of that product, so each delivery overwrites the previous id and receipt.
    product->transactionId = purchase.transactionId;
    product->receipt = Receipt(purchase);
    // The subscription record is brought up to date first, so that the listener already sees the
    // new term inside ProcessPurchase.
    RefreshRecord(*product);
    if (listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
        ReachPoint(StorePoint::AfterGrant);
        // For a restored purchase that was confirmed before, this changes nothing. If the write
        // fails, the entry stays open and is delivered again at the next Initialize.
        ledger_.Confirm(purchase.transactionId);
    }
}

void StoreStandIn::ReachPoint(StorePoint point) const {
    // With no point set the comparison is false. The interruption is not cleared after it runs, so
    // it fires each time its point is reached.
    if (interruption_ && interruptionPoint_ == point) interruption_();
}

void StoreStandIn::ConfirmPendingPurchase(const std::shared_ptr<Product>& product) {
    if (product) ReachPoint(StorePoint::AfterGrant);
    // This is the later half of a delivery that the listener did not report as complete.
    // Confirming the same purchase twice changes nothing and ends in the log line.
    if (product && !ledger_.Confirm(product->transactionId)) {
        modules::general::CustomDebug::Log("The test store has no open purchase " + product->transactionId);
    }
}

void StoreStandIn::RefreshRecord(Product& product) const {
    if (product.definition.type != ProductType::Subscription) return;
    const LedgerPurchase* latest = nullptr;
    for (const auto& purchase : ledger_.purchases()) {
        // On equal purchase times the entry added later wins, since the ledger keeps its purchases
        // in the order they were added.
        if (purchase.productId == product.definition.id && (!latest || purchase.purchaseTime >= latest->purchaseTime)) {
            latest = &purchase;
        }
    }
    if (!latest) {
        product.subscription.reset();
        return;
    }
    // The clock is read once, so that the end, the remaining time and the flags all describe the
    // same moment.
    const std::int64_t now = NowMilliseconds();
    const std::int64_t expiry = latest->ExpiryAt(now);
    // ExpiryAt puts the end of a renewing subscription after now, so only one without renewals can
    // come out as expired.
    const bool running = now < expiry;
    const auto flag = [](bool value) { return value ? SubscriptionFlag::True : SubscriptionFlag::False; };
    modules::store::SubscriptionRecord record;
    // The record carries the store's own id, while the ledger is searched by the generic one.
    record.productId = product.definition.storeSpecificId;
    record.purchaseDate = DateTime::FromUnixMilliseconds(latest->purchaseTime);
    record.expireDate = DateTime::FromUnixMilliseconds(expiry);
    record.remainingTime = modules::general::TimeSpan(running ? (expiry - now) * DateTime::kTicksPerMillisecond : 0);
    record.subscribed = flag(running);
    record.expired = flag(!running);
    record.cancelled = SubscriptionFlag::False;
    record.freeTrial = flag(latest->FreeTrialAt(now));
    record.autoRenewing = flag(latest->renewalPeriod > 0);
    product.subscription = record;
}

void StoreStandIn::RestoreTransactions(std::function<void(bool)> callback) {
    AnswerLater([this, callback = std::move(callback)] {
        // Unlike a purchase, a restore looks at the answer when the queued work runs, not when it
        // was requested.
        if (answer_ == StoreAnswer::Fail) {
            callback(false);
            return;
        }
        // What the player owns: the ledger's non-consumables and subscriptions. A consumable is used up.
        const auto purchases = ledger_.purchases();
        for (const auto& purchase : purchases) {
            // Confirmed purchases and expired subscriptions are delivered too, so the listener
            // must cope with receiving a purchase it already granted.
            if (purchase.type != ProductType::Consumable) Deliver(purchase);
        }
        // The callback comes after the deliveries, and reports true even when there was nothing to
        // restore.
        callback(true);
    });
}

void StoreStandIn::QueryPurchaseHistoryAsync(
    const std::string& productType,
    std::function<void(int, const std::vector<modules::store::PurchaseHistoryRecord>&)> listener) {
    AnswerLater([this, productType, listener = std::move(listener)] {
        std::vector<modules::store::PurchaseHistoryRecord> records;
        for (const auto& purchase : ledger_.purchases()) {
            // "subs" selects subscriptions, and any other type text selects everything else,
            // consumables included.
            if ((purchase.type == ProductType::Subscription) != (productType == "subs")) continue;
            const auto product = WithId(purchase.productId);
            // A product that is not configured falls back to the generic id kept in the ledger.
            records.push_back({{product ? product->definition.storeSpecificId : purchase.productId},
                               purchase.developerPayload,
                               Receipt(purchase),
                               purchase.transactionId,
                               "",
                               purchase.purchaseTime});
        }
        listener(0, records);
    });
}

}  // namespace desktop::standins
