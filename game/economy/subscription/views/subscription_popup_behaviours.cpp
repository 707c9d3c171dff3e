/*
 * Drives the subscription popups: places products in a popup, shows their price, duration,
 * selection and terms, and passes button presses on. Describe exposes a script's fields and
 * handlers, CreateListeners binds it to a popup or product entity and, in the display scripts,
 * shows the present state at once, and DestroyListeners undoes the binding. After that, changes
 * reach the product scripts through listeners on the product entity. The scripts hold no links to
 * one another: they meet in the subscription context, where Select flags a product and Purchase
 * later finds it by that flag.
 */
#include "game/economy/subscription/views/subscription_popup_behaviours.h"

#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/animation/skeleton_animation.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/views/optional_node.h"
#include "game/economy/subscription/shop_restore_flow.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/model/contexts.h"
#include "game/model/subscription_context_extension.h"
#include "game/model/ui.h"
#include "game/types/subscription.h"
#include "modules/platform/system_services.h"

namespace game {

using modules::general::abstraction::SubscriptionType;

void SubscriptionProductParentBehaviour::Describe(engine::TypeBuilder<SubscriptionProductParentBehaviour>& type) {
    type.Name("SubscriptionProductParentBehaviour").Base<engine::Script>();
    type.Field("buttonsRoot", &SubscriptionProductParentBehaviour::buttonsRoot).Required();
}

// The entity must be a popup: the cast to a reference throws std::bad_cast for another kind.
// Products may come before or after this popup is bound, so those already in the group are handled
// by the loop and later ones by the observer.
void SubscriptionProductParentBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    popup_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    products_ = &SubscriptionContextExtension::GetProductsGroupWithUiHandler(*game.contexts.subscription);
    std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer;
    // The products are collected in a local buffer first, so giving one a parent does not disturb
    // the walk through them.
    for (const auto& product : products_->GetEntities(buffer)) ParentIfOurs(*product);
    products_->AddObserver(*this);
}

// The group can outlive this script, so the observer is taken off before the pointer is dropped. A
// script that was never bound has no group and skips that step.
void SubscriptionProductParentBehaviour::DestroyListeners() {
    if (products_) products_->RemoveObserver(*this);
    products_ = nullptr;
    popup_.Reset();
}

// The observed group holds subscription entities only, so the static cast needs no check.
void SubscriptionProductParentBehaviour::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    ParentIfOurs(static_cast<SubscriptionEntity&>(entity));
}

// The group covers the products of every popup with a UI handler, so a product is taken only if
// its handler is the popup this script is bound to. Without that test two open popups would pull
// products from each other.
void SubscriptionProductParentBehaviour::ParentIfOurs(SubscriptionEntity& product) {
    if (product.uiHandler().handler != popup_) return;
    // Without a `buttonsRoot` the handle is empty, and the product is given an empty parent.
    engine::Handle<engine::Node> root(buttonsRoot ? &buttonsRoot->node() : nullptr);
    // A product that already has a parent gets it replaced, and one without gets it added, so the
    // same product can pass through here more than once.
    if (product.hasParent()) {
        product.ReplaceParent(root, false);
    } else {
        product.AddParent(root, false);
    }
}

void SubscriptionPriceBehaviour::Describe(engine::TypeBuilder<SubscriptionPriceBehaviour>& type) {
    type.Name("SubscriptionPriceBehaviour").Base<engine::Script>();
    type.Field("priceLabel", &SubscriptionPriceBehaviour::priceLabel)
        .Required()
        .Field("priceRoot", &SubscriptionPriceBehaviour::priceRoot)
        .Required()
        .Field("disableIfVerifiedPurchasedEarlierRoot",
               &SubscriptionPriceBehaviour::disableIfVerifiedPurchasedEarlierRoot)
        .Field("loadingSpinner", &SubscriptionPriceBehaviour::loadingSpinner)
        .Field("notPurchasedEarlierFormat", &SubscriptionPriceBehaviour::notPurchasedEarlierFormat);
}

// The product's subscription type is read without a check at the end, so it has to be set before
// the view is bound. The price may still be missing and is passed on as nullopt, which Show treats
// as loading.
void SubscriptionPriceBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto& product = dynamic_cast<SubscriptionEntity&>(entity);
    product_ = engine::ecs::Ref<SubscriptionEntity>(&product);
    engine::Handle<SubscriptionPriceBehaviour> self(this);
    product.AddSubscriptionTypeListener(self);
    product.AddSubscriptionPriceStringListener(self);
    product.AddHistoryVerifiedListener(self);
    const std::optional<std::string> price =
        product.hasPriceString() ? std::optional(product.priceString().value) : std::nullopt;
    Show(product.subscriptionType().value, price, product.isHistoryVerified(), product.isPurchasedEarlier());
}

// The product reference and each listener are checked before removal, so this also runs through
// when the script was never bound or a listener is already gone.
void SubscriptionPriceBehaviour::DestroyListeners() {
    engine::Handle<SubscriptionPriceBehaviour> self(this);
    if (product_ && product_->hasSubscriptionTypeListener()) product_->RemoveSubscriptionTypeListener(self);
    if (product_ && product_->hasSubscriptionPriceStringListener())
        product_->RemoveSubscriptionPriceStringListener(self);
    if (product_ && product_->hasHistoryVerifiedListener()) product_->RemoveHistoryVerifiedListener(self);
    product_.Reset();
}

// The new type comes from the event, while the price and the history flags are read from the
// product, so that Show gets a full set of values each time.
void SubscriptionPriceBehaviour::OnSubscriptionType(SubscriptionEntity& entity, SubscriptionType value) {
    const std::optional<std::string> price =
        entity.hasPriceString() ? std::optional(entity.priceString().value) : std::nullopt;
    Show(value, price, entity.isHistoryVerified(), entity.isPurchasedEarlier());
}

void SubscriptionPriceBehaviour::OnPriceString(SubscriptionEntity& entity, std::string value) {
    Show(entity.subscriptionType().value, std::move(value), entity.isHistoryVerified(), entity.isPurchasedEarlier());
}

// There is no listener here for `isPurchasedEarlier`; it is read at this moment. It has to be set
// before the history is marked verified, or the price stays in the wrong form until another event
// comes.
void SubscriptionPriceBehaviour::OnHistoryVerified(SubscriptionEntity& entity) {
    const std::optional<std::string> price =
        entity.hasPriceString() ? std::optional(entity.priceString().value) : std::nullopt;
    Show(entity.subscriptionType().value, price, true, entity.isPurchasedEarlier());
}

// Rebuilds the whole view from the four values, so the order in which type, price and history
// arrive does not matter. With the price "4.99", a weekly product reads "4.99/week" and a yearly
// one "4.99/year".
void SubscriptionPriceBehaviour::Show(SubscriptionType type, const std::optional<std::string>& price, bool verified,
                                      bool purchasedEarlier) {
    // A missing price becomes an empty string, which leaves a text such as "/week". It is not
    // meant to be seen: `priceRoot` is switched off below in that case.
    const std::string shown = price.value_or("");
    std::string text;
    switch (type) {
        case SubscriptionType::None: text = shown; break;
        case SubscriptionType::Weekly:
            text = shown + "/week";
            // The special wording needs a verified history without an earlier purchase, and a
            // format to put the text in. While the history is unread, or if the format is empty,
            // the plain "4.99/week" stays.
            if (verified && !purchasedEarlier && !notPurchasedEarlierFormat.empty()) {
                text = engine::Format(notPurchasedEarlierFormat, text);
            }
            break;
        case SubscriptionType::Monthly: text = shown + "/month"; break;
        case SubscriptionType::Yearly: text = shown + "/year"; break;
    }
    if (engine::ui::Text* label = priceLabel.get()) label->SetText(std::move(text));
    // Both the price and the history must be there before the price replaces the spinner. A price
    // that comes first stays hidden, so the player does not see the weekly wording change once the
    // history is read.
    const bool priceShown = verified && price.has_value();
    SetActive(priceRoot, priceShown);
    SetActive(loadingSpinner, !priceShown);
    // This root goes off only for a known earlier purchase; while the history is still unread it
    // stays on.
    SetActive(disableIfVerifiedPurchasedEarlierRoot, !(verified && purchasedEarlier));
}

void SubscriptionSelectBehaviour::Describe(engine::TypeBuilder<SubscriptionSelectBehaviour>& type) {
    type.Name("SubscriptionSelectBehaviour").Base<engine::Script>();
    type.Field("selectedRoot", &SubscriptionSelectBehaviour::selectedRoot)
        .Required()
        .Field("unselectedRoot", &SubscriptionSelectBehaviour::unselectedRoot)
        .Required();
    type.Handler("Select", &SubscriptionSelectBehaviour::Select);
}

// Being selected and losing the selection are two separate events, so two listeners are needed.
// The last line shows the state the product already has, for which no event will come.
void SubscriptionSelectBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    product_ = engine::ecs::Ref<SubscriptionEntity>(&dynamic_cast<SubscriptionEntity&>(entity));
    product_->AddSubscriptionSelectedListener(engine::Handle<SubscriptionSelectBehaviour>(this));
    product_->AddSubscriptionSelectedRemovedListener(engine::Handle<SubscriptionSelectBehaviour>(this));
    Show(product_->isSelected());
}

// The two listeners are checked one by one, since the product may hold one without the other. The
// reference is let go of last, because the removals go through it.
void SubscriptionSelectBehaviour::DestroyListeners() {
    if (product_) {
        if (product_->hasSubscriptionSelectedListener()) {
            product_->RemoveSubscriptionSelectedListener(engine::Handle<SubscriptionSelectBehaviour>(this));
        }
        if (product_->hasSubscriptionSelectedRemovedListener()) {
            product_->RemoveSubscriptionSelectedRemovedListener(engine::Handle<SubscriptionSelectBehaviour>(this));
        }
    }
    product_.Reset();
}

// Only flags the product. Taking the flag off the product chosen before is left to the
// subscription systems, which keep the choice to one, and Purchase reads the flag later.
void SubscriptionSelectBehaviour::Select() {
    if (product_) product_->isSelected(true);
}

// Exactly one of the two roots is on after each call.
void SubscriptionSelectBehaviour::Show(bool selected) {
    SetActive(selectedRoot, selected);
    SetActive(unselectedRoot, !selected);
}

void SubscriptionDurationBehaviour::Describe(engine::TypeBuilder<SubscriptionDurationBehaviour>& type) {
    type.Name("SubscriptionDurationBehaviour").Base<engine::Script>();
    type.Field("titleLabel", &SubscriptionDurationBehaviour::titleLabel)
        .Required()
        .Field("subtitleLabel", &SubscriptionDurationBehaviour::subtitleLabel)
        .Required()
        .Field("verifiedNotPurchasedRoot", &SubscriptionDurationBehaviour::verifiedNotPurchasedRoot)
        .Required()
        .Field("defaultRoot", &SubscriptionDurationBehaviour::defaultRoot)
        .Required();
}

// A product without a type yet is allowed here: nothing is shown until OnSubscriptionType brings
// the type.
void SubscriptionDurationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    product_ = engine::ecs::Ref<SubscriptionEntity>(&dynamic_cast<SubscriptionEntity&>(entity));
    product_->AddSubscriptionTypeListener(engine::Handle<SubscriptionDurationBehaviour>(this));
    product_->AddHistoryVerifiedListener(engine::Handle<SubscriptionDurationBehaviour>(this));
    if (product_->hasSubscriptionType()) Show(product_->subscriptionType().value, product_->isHistoryVerified());
}

void SubscriptionDurationBehaviour::DestroyListeners() {
    if (product_) {
        if (product_->hasSubscriptionTypeListener()) {
            product_->RemoveSubscriptionTypeListener(engine::Handle<SubscriptionDurationBehaviour>(this));
        }
        if (product_->hasHistoryVerifiedListener()) {
            product_->RemoveHistoryVerifiedListener(engine::Handle<SubscriptionDurationBehaviour>(this));
        }
    }
    product_.Reset();
}

void SubscriptionDurationBehaviour::OnSubscriptionType(SubscriptionEntity& entity, SubscriptionType value) {
    Show(value, entity.isHistoryVerified());
}

// If the history is verified before the type is known, nothing is drawn; OnSubscriptionType then
// reads the verified flag from the product and catches up.
void SubscriptionDurationBehaviour::OnHistoryVerified(SubscriptionEntity& entity) {
    if (entity.hasSubscriptionType()) Show(entity.subscriptionType().value, true);
}

// Yearly gives "12" over "months" and Monthly "1" over "month", whatever the history says. Weekly
// alone depends on it, and reads the earlier purchase from `product_`, so the product must be
// bound before this is called.
void SubscriptionDurationBehaviour::Show(SubscriptionType type, bool verified) {
    const auto write = [this](const char* title, const char* subtitle) {
        if (auto* label = titleLabel.get()) label->SetText(title);
        if (auto* label = subtitleLabel.get()) label->SetText(subtitle);
    };
    // The two roots are switched as a pair, so that the standard labels and the weekly offer's own
    // view are never on together.
    const auto roots = [this](bool standard) {
        SetActive(defaultRoot, standard);
        SetActive(verifiedNotPurchasedRoot, !standard);
    };
    switch (type) {
        case SubscriptionType::Yearly:
            roots(true);
            write("12", "months");
            break;
        case SubscriptionType::Monthly:
            roots(true);
            write("1", "month");
            break;
        case SubscriptionType::Weekly:
            // A weekly product shows "1" over "week" only once an earlier purchase is confirmed.
            // Until the history is read it is shown like a first purchase: the other root is on
            // and both labels are empty.
            if (verified && product_ && product_->isPurchasedEarlier()) {
                roots(true);
                write("1", "week");
            } else {
                roots(false);
                write("", "");
            }
            break;
        // A type without a duration, such as None, clears the labels and leaves the roots as they
        // were.
        default: write("", ""); break;
    }
}

void CloseAllSubscriptionBuyPopupsBehaviour::Describe(
    engine::TypeBuilder<CloseAllSubscriptionBuyPopupsBehaviour>& type) {
    type.Name("CloseAllSubscriptionBuyPopupsBehaviour").Base<engine::Script>();
    type.Handler("Close", &CloseAllSubscriptionBuyPopupsBehaviour::Close);
}

// Closes the subscription offers of the whole context, not just the popup this button sits in.
void CloseAllSubscriptionBuyPopupsBehaviour::Close() {
    if (contexts_) SubscriptionPopups::CloseAll(*contexts_);
}

void SubscriptionUnlimitedPopupCreateBehaviour::Describe(
    engine::TypeBuilder<SubscriptionUnlimitedPopupCreateBehaviour>& type) {
    type.Name("SubscriptionUnlimitedPopupCreateBehaviour").Base<engine::Script>();
    type.Handler("Open", &SubscriptionUnlimitedPopupCreateBehaviour::Open);
}

void SubscriptionUnlimitedPopupCreateBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
}

// Both pointers are set together when the script is bound; a press before that does nothing.
void SubscriptionUnlimitedPopupCreateBehaviour::Open() {
    if (!contexts_ || !services_) return;
    SubscriptionPopups::CreateSubscriptionUnlimitedPopup(*contexts_, services_->analyticsService(),
                                                         services_->statsService());
}

void SelectedSubscriptionPurchaseBehaviour::Describe(engine::TypeBuilder<SelectedSubscriptionPurchaseBehaviour>& type) {
    type.Name("SelectedSubscriptionPurchaseBehaviour").Base<engine::Script>();
    type.Handler("Purchase", &SelectedSubscriptionPurchaseBehaviour::Purchase);
}

// The button knows no product of its own: it looks for the selected one at the moment of the
// press. With nothing selected the press is ignored.
void SelectedSubscriptionPurchaseBehaviour::Purchase() {
    if (!contexts_) return;
    std::vector<engine::ecs::Ref<SubscriptionEntity>> selected;
    contexts_->subscription->GetGroup(SubscriptionMatcher::Selected()).GetEntities(selected);
    // Only a request is set here; the subscription systems do the buying. Taking the first entity
    // relies on their rule that one product is selected at a time.
    if (!selected.empty()) selected.front()->isPurchaseRequested(true);
}

void SubscriptionPopupRestorePurchasesBehaviour::Describe(
    engine::TypeBuilder<SubscriptionPopupRestorePurchasesBehaviour>& type) {
    type.Name("SubscriptionPopupRestorePurchasesBehaviour").Base<engine::Script>();
    type.Handler("Restore", &SubscriptionPopupRestorePurchasesBehaviour::Restore);
}

SubscriptionPopupRestorePurchasesBehaviour::SubscriptionPopupRestorePurchasesBehaviour() = default;
SubscriptionPopupRestorePurchasesBehaviour::~SubscriptionPopupRestorePurchasesBehaviour() = default;

void SubscriptionPopupRestorePurchasesBehaviour::CreateListeners(engine::ecs::Entity& entity,
                                                                 const ViewServices& game) {
    popup_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
}

// Names the popup for the restore flow. A popup type without a case throws, so another kind of
// popup that gets a restore button needs a case here first.
const char* SubscriptionPopupRestorePurchasesBehaviour::PlacementOf(PopupType popupType) {
    switch (popupType) {
        case PopupType::SubscriptionFull: return "sub_usual_view";
        case PopupType::SubscriptionWeek: return "sub_start_view";
        case PopupType::SubscriptionUnlimited: return "no_sub_screen";
        default: throw std::out_of_range("popupType");
    }
}

// Presses are ignored while a restore is running, so one flow at a time is held in `flow_`. The
// contexts and services are bound together with the popup, so the check of `popup_` stands for
// them too.
void SubscriptionPopupRestorePurchasesBehaviour::Restore() {
    if (!popup_ || !popup_->hasPopup() || restoring_) return;
    // Set before the flow starts, because the flow's callback clears it: set afterwards, it would
    // stay true for good if the flow ended within the call, and the button would stop working.
    restoring_ = true;
    // The flow of the last restore has ended; it is let go of here, outside its own callbacks.
    flow_ = RestorePurchasesFromView(*contexts_, *services_, PlacementOf(popup_->popup().type),
                                     [this] { restoring_ = false; });
}

void OpenUrlButtonBehaviour::Describe(engine::TypeBuilder<OpenUrlButtonBehaviour>& type) {
    type.Name("OpenUrlButtonBehaviour").Base<engine::Script>();
    type.Field("url", &OpenUrlButtonBehaviour::url);
    type.Handler("Open", &OpenUrlButtonBehaviour::Open);
}

void OpenUrlButtonBehaviour::Open() { modules::platform::ExternalUrl::Open(url); }

void SubscriptionAnalyticSkipBehaviour::Describe(engine::TypeBuilder<SubscriptionAnalyticSkipBehaviour>& type) {
    type.Name("SubscriptionAnalyticSkipBehaviour").Base<engine::Script>();
    type.Field("subscriptionTypes", &SubscriptionAnalyticSkipBehaviour::subscriptionTypes).Required();
    type.Handler("Skip", &SubscriptionAnalyticSkipBehaviour::Skip);
}

void SubscriptionAnalyticSkipBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
}

// Reports the skip for the types listed in `subscriptionTypes`; it does not close the popup, which
// is the work of another handler.
void SubscriptionAnalyticSkipBehaviour::Skip() {
    if (!contexts_ || !services_) return;
    SubscriptionPopups::SendSkip(*contexts_, services_->analyticsService(), services_->statsService(),
                                 subscriptionTypes);
}

void SubscriptionRewardPopupBehaviour::Describe(engine::TypeBuilder<SubscriptionRewardPopupBehaviour>& type) {
    type.Name("SubscriptionRewardPopupBehaviour").Base<engine::Script>();
    type.Field("quantityLabel", &SubscriptionRewardPopupBehaviour::quantityLabel).Required();
}

// The quantity is written once, at binding, and not followed afterwards, so the reward entity has
// to exist before its popup is bound. A quantity of 50 reads "x50"; without a reward the label
// keeps the text it had.
void SubscriptionRewardPopupBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    std::vector<engine::ecs::Ref<SubscriptionEntity>> rewards;
    game.contexts.subscription->GetGroup(SubscriptionMatcher::SubscriptionReward()).GetEntities(rewards);
    engine::ui::Text* label = quantityLabel.get();
    if (!label || rewards.empty()) return;
    label->SetText("x" + std::to_string(rewards.front()->subscriptionReward().value->Quantity()));
}

void Describe(engine::TypeBuilder<SubscriptionDescriptionBehaviour::Type>& type) {
    using Type = SubscriptionDescriptionBehaviour::Type;
    type.Name("SubscriptionDescriptionBehaviour.Type").Value("Full", Type::Full).Value("Week", Type::Week);
}

void SubscriptionDescriptionBehaviour::Describe(engine::TypeBuilder<SubscriptionDescriptionBehaviour>& type) {
    type.Name("SubscriptionDescriptionBehaviour").Base<engine::Script>();
    type.Field("type", &SubscriptionDescriptionBehaviour::type)
        .Field("label", &SubscriptionDescriptionBehaviour::label)
        .Required();
}

// Only the Week kind looks for a product; for Full the list stays empty, `weekly_` stays unset and
// no listeners are added. The group is read once and not observed, so a weekly product created
// after this point is not picked up.
void SubscriptionDescriptionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    const auto& popup = dynamic_cast<UiEntity&>(entity);
    std::vector<engine::ecs::Ref<SubscriptionEntity>> products;
    if (type == Type::Week) {
        SubscriptionContextExtension::GetProductsGroupWithUiHandler(*game.contexts.subscription).GetEntities(products);
    }
    for (const auto& product : products) {
        // Products of other popups are in the same group, so both the handler and the type must
        // match. Should several match, the last one is kept.
        if (product->uiHandler().handler.get() == &popup &&
            product->subscriptionType().value == SubscriptionType::Weekly) {
            weekly_ = product;
        }
    }
    if (weekly_) {
        engine::Handle<SubscriptionDescriptionBehaviour> self(this);
        weekly_->AddSubscriptionPriceStringListener(self);
        weekly_->AddHistoryVerifiedListener(self);
    }
    // Set only after the search, so that OnEnabled does not write terms before it is known whether
    // there is a weekly product.
    bound_ = true;
    // A label that is not active yet is left alone here; OnEnabled writes it when it is shown.
    if (isActiveAndEnabled()) Update();
}

// Clearing `bound_` along with the product keeps a pooled popup that is enabled again from writing
// terms before its next binding.
void SubscriptionDescriptionBehaviour::DestroyListeners() {
    engine::Handle<SubscriptionDescriptionBehaviour> self(this);
    if (weekly_ && weekly_->hasSubscriptionPriceStringListener()) weekly_->RemoveSubscriptionPriceStringListener(self);
    if (weekly_ && weekly_->hasHistoryVerifiedListener()) weekly_->RemoveHistoryVerifiedListener(self);
    weekly_.Reset();
    bound_ = false;
}

// Shown again after the offer was bound before (a pooled offer), the terms are written anew.
void SubscriptionDescriptionBehaviour::OnEnabled() {
    // When enabling comes before the first binding, nothing is written here and CreateListeners
    // does it instead. Between the two, the text is written whichever comes first.
    if (bound_) Update();
}

// The full offer has a fixed text. The weekly one names a price only when both the price and the
// purchase history are there, the same condition under which SubscriptionPriceBehaviour shows its
// price.
void SubscriptionDescriptionBehaviour::Update() {
    engine::ui::Text* text = label.get();
    if (!text) return;
    if (type == Type::Full) {
        text->SetText(FullText);
    } else if (weekly_ && weekly_->hasPriceString() && weekly_->isHistoryVerified()) {
        // The formats are nested: a price such as "4.99" goes into `WeekPriceFormat`, and the
        // resulting phrase into `WeekFormat`. Without a price, `WeekWithoutPrice` takes the place
        // of that phrase.
        text->SetText(engine::Format(WeekFormat, engine::Format(WeekPriceFormat, weekly_->priceString().value)));
    } else {
        text->SetText(engine::Format(WeekFormat, WeekWithoutPrice));
    }
}

void SubscriptionBuyPopupAnimationBehaviour::Describe(
    engine::TypeBuilder<SubscriptionBuyPopupAnimationBehaviour>& type) {
    type.Name("SubscriptionBuyPopupAnimationBehaviour").Base<engine::Script>();
    type.Field("skeletonGraphic", &SubscriptionBuyPopupAnimationBehaviour::skeletonGraphic)
        .Required()
        .Field("slot", &SubscriptionBuyPopupAnimationBehaviour::slot)
        .Field("attachment", &SubscriptionBuyPopupAnimationBehaviour::attachment);
}

// Puts the chosen attachment into the skeleton's slot once, at the start. A failure is only
// logged, so a mismatch between the script's fields and the animation does not stop the offer.
void SubscriptionBuyPopupAnimationBehaviour::OnStarted() {
    engine::SkeletonAnimation* skeleton = skeletonGraphic.get();
    if (skeleton && !skeleton->SetAttachment(slot, attachment)) {
        engine::log::Warning("Subscription offers", "The offer's animation has no slot \"" + slot + "\"");
    }
}

void FullScreenSlideInBehaviour::Describe(engine::TypeBuilder<FullScreenSlideInBehaviour>& type) {
    type.Name("FullScreenSlideInBehaviour").Base<engine::Script>();
    type.Field("rootToSlide", &FullScreenSlideInBehaviour::rootToSlide).Required();
}

// Slides the panel in from the left on every enabling, not just the first. The anchors start at -1
// to 0, one full parent width to the left, and end at 0 to 1, filling the parent. OutQuart covers
// most of the way early: at half the time the offset is already about -0.06.
void FullScreenSlideInBehaviour::OnEnabled() {
    engine::ui::RectTransform* root = rootToSlide.get();
    if (!root) return;
    // The start position is set directly, so the panel is off to the side even before the tween
    // makes its first step.
    root->SetAnchorMin({-1, 0});
    root->SetAnchorMax({0, 1});
    engine::Handle<engine::ui::RectTransform> target = rootToSlide;
    // Both anchors travel together, so one number carries them: how far of the screen width is still to go.
    slide_ = tweens_
                 .Virtual(root->node(), -1, 0, kSlideSeconds,
                          [target](float offset) {
                              // The callback holds a handle rather than the raw pointer, so a step
                              // that comes after the panel is destroyed does nothing.
                              if (!target) return;
                              // The two anchors stay one apart, which keeps the width constant: at
                              // an offset of -0.25 the panel spans -0.25 to 0.75.
                              target->SetAnchorMin({offset, 0});
                              target->SetAnchorMax({offset + 1, 1});
                          })
                 .SetEase(engine::Ease::OutQuart);
}

// Stops a slide that is still running, so that it does not go on moving a hidden panel or compete
// with the slide of the next enabling. The panel may be left halfway; OnEnabled puts it back at
// the start.
void FullScreenSlideInBehaviour::OnDisabled() { slide_.Kill(); }

}  // namespace game
