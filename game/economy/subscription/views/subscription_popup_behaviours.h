#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/subscription.h"
#include "game/types/popup_type.h"
#include "modules/framework/abstraction/module_records.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
namespace game {

class Contexts;
class Services;
class ShopRestoreFlow;
class UiEntity;

// The place in a subscription offer where its products' views go: each product that names this popup as its own
// is put under the root as it comes, those there already when the popup opens and those made later.
class SubscriptionProductParentBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 private engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<SubscriptionProductParentBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::ui::RectTransform> buttonsRoot;

private:
    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}
    void ParentIfOurs(SubscriptionEntity& product);

    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Group<SubscriptionEntity>* products_ = nullptr;
};

// The price of one subscription product as the store sells it, with its period ("$4.99/week"). The price shows once
// the store's price is known and the player's purchase history has been read; until then a spinner turns in its
// place. A weekly offer that the player never took may word its price as a trial ("3 days free, then {0}").
class SubscriptionPriceBehaviour final : public engine::Script,
                                         public IEventListener,
                                         public ISubscriptionTypeListener,
                                         public ISubscriptionPriceStringListener,
                                         public IHistoryVerifiedListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionPriceBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSubscriptionType(SubscriptionEntity& entity, modules::general::abstraction::SubscriptionType value) override;
    void OnPriceString(SubscriptionEntity& entity, std::string value) override;
    void OnHistoryVerified(SubscriptionEntity& entity) override;

    engine::Handle<engine::ui::Text> priceLabel;
    engine::Handle<engine::Node> priceRoot;
    engine::Handle<engine::Node> disableIfVerifiedPurchasedEarlierRoot;
    engine::Handle<engine::Node> loadingSpinner;
    std::string notPurchasedEarlierFormat;

private:
    void Show(modules::general::abstraction::SubscriptionType type, const std::optional<std::string>& price,
              bool verified, bool purchasedEarlier);

    engine::ecs::Ref<SubscriptionEntity> product_;
};

// One offer of the full subscription popup, chosen or not: a tap on it chooses it, and the popup keeps one chosen.
class SubscriptionSelectBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ISubscriptionSelectedListener,
                                          public ISubscriptionSelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionSelectBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSelected(SubscriptionEntity& entity) override { Show(true); }
    void OnSelectedRemoved(SubscriptionEntity& entity) override { Show(false); }
    void Select();

    engine::Handle<engine::Node> selectedRoot;
    engine::Handle<engine::Node> unselectedRoot;

private:
    void Show(bool selected);

    engine::ecs::Ref<SubscriptionEntity> product_;
};

// How long one subscription product runs ("12 months"). A weekly offer that the player never took shows its trial
// root instead, until the history says it was bought before.
class SubscriptionDurationBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public ISubscriptionTypeListener,
                                            public IHistoryVerifiedListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionDurationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSubscriptionType(SubscriptionEntity& entity, modules::general::abstraction::SubscriptionType value) override;
    void OnHistoryVerified(SubscriptionEntity& entity) override;

    engine::Handle<engine::ui::Text> titleLabel;
    engine::Handle<engine::ui::Text> subtitleLabel;
    engine::Handle<engine::Node> verifiedNotPurchasedRoot;
    engine::Handle<engine::Node> defaultRoot;

private:
    void Show(modules::general::abstraction::SubscriptionType type, bool verified);

    engine::ecs::Ref<SubscriptionEntity> product_;
};

// The close button of a subscription offer, on the offer's root: it closes every subscription offer that is open,
// however many are stacked.
class CloseAllSubscriptionBuyPopupsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CloseAllSubscriptionBuyPopupsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity&, const ViewServices& game) override { contexts_ = &game.contexts; }
    void DestroyListeners() override {}
    void Close();

private:
    Contexts* contexts_ = nullptr;
};

// The button of the full offer that opens the one purchase that never ends, over the offers.
class SubscriptionUnlimitedPopupCreateBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionUnlimitedPopupCreateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity&, const ViewServices& game) override;
    void DestroyListeners() override {}
    void Open();

private:
    Contexts* contexts_ = nullptr;
    const Services* services_ = nullptr;
};

// The buy button of a subscription offer: it buys the product chosen in the offer, and with none chosen does nothing.
class SelectedSubscriptionPurchaseBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SelectedSubscriptionPurchaseBehaviour>& type);

    void CreateListeners(engine::ecs::Entity&, const ViewServices& game) override { contexts_ = &game.contexts; }
    void DestroyListeners() override {}
    void Purchase();

private:
    Contexts* contexts_ = nullptr;
};

// The restore button of a subscription offer, on the offer's root: it restores what the player bought before under
// the loading view, one restore at a time, and says why when it fails.
class SubscriptionPopupRestorePurchasesBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionPopupRestorePurchasesBehaviour>& type);
    SubscriptionPopupRestorePurchasesBehaviour();
    ~SubscriptionPopupRestorePurchasesBehaviour() override;

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { popup_.Reset(); }
    void Restore();

    // The analytics placement of a restore from each subscription offer; any other popup is an argument error.
    static const char* PlacementOf(PopupType popupType);

private:
    engine::ecs::Ref<UiEntity> popup_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    std::unique_ptr<ShopRestoreFlow> flow_;
    bool restoring_ = false;
};

// A link under a subscription offer (its terms, the privacy policy): a tap opens the game's own web address in the
// browser. Only web addresses are opened.
class OpenUrlButtonBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<OpenUrlButtonBehaviour>& type);

    void Open();

    std::string url;
};

// Tells the analytics that the player left a subscription offer without buying: how far they have played, and which
// periods the offer showed them, in the order written.
class SubscriptionAnalyticSkipBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionAnalyticSkipBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void Skip();

    std::vector<modules::general::abstraction::SubscriptionType> subscriptionTypes;

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// The count of a subscriber's reward of the day on its popup: "x" and the number of gems.
class SubscriptionRewardPopupBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SubscriptionRewardPopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> quantityLabel;
};

// The terms under a subscription offer, as the store requires them, written into a label of the offer by a script on
// its root. The weekly offer's terms name the weekly price that the store charges; until the store has told it they
// name none, rather than a price it may not charge. They name it as the offer's price label shows it, in the same
// frame: once the popup's weekly product has the store's price and the player's purchase history has been read.
class SubscriptionDescriptionBehaviour final : public engine::Script,
                                               public IEventListener,
                                               public ISubscriptionPriceStringListener,
                                               public IHistoryVerifiedListener {
public:
    enum class Type { Full = 0, Week = 1 };

    // The terms speak of this game's test store, which charges nothing, and of no account that does not exist here.
    static constexpr const char* FullText =
        "These are test purchases: no money is charged, now or at any renewal. A subscription renews by itself at the "
        "end of each period unless it is turned off at least 24 hours before the period ends. A free trial, where one "
        "is offered, ends when a subscription is bought. Restore brings back what was bought before.";
    // {0} says how the renewal is charged: WeekPriceFormat with the store's price, or WeekWithoutPrice.
    static constexpr const char* WeekFormat =
        "Weekly Premium renews {0} after the 3-day free trial. This is a test purchase: no money is charged, now or at "
        "any renewal. The subscription renews by itself unless it is turned off at least 24 hours before the end of "
        "the current week. Restore brings back what was bought before.";
    static constexpr const char* WeekPriceFormat = "for {0} per week";
    static constexpr const char* WeekWithoutPrice = "every week";

    static void Describe(engine::TypeBuilder<SubscriptionDescriptionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPriceString(SubscriptionEntity&, std::string) override { Update(); }
    void OnHistoryVerified(SubscriptionEntity&) override { Update(); }

    Type type = Type::Full;
    engine::Handle<engine::ui::Text> label;

protected:
    void OnEnabled() override;

private:
    void Update();

    bool bound_ = false;
    // The weekly product of the popup the terms stand on, whose price label they keep pace with.
    engine::ecs::Ref<SubscriptionEntity> weekly_;
};

void Describe(engine::TypeBuilder<SubscriptionDescriptionBehaviour::Type>& type);

// Chooses what an offer's animated centrepiece shows in one of its slots (the car on loan, or the loop of a
// purchase that never ends), once, as the offer first shows.
class SubscriptionBuyPopupAnimationBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<SubscriptionBuyPopupAnimationBehaviour>& type);

    engine::Handle<engine::SkeletonAnimation> skeletonGraphic;
    std::string slot;
    std::string attachment;

protected:
    void OnStarted() override;
};

// Slides a full-screen offer in from the left, one screen width, each time it is shown.
class FullScreenSlideInBehaviour final : public engine::Script {
public:
    static constexpr float kSlideSeconds = 0.4f;

    explicit FullScreenSlideInBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<FullScreenSlideInBehaviour>& type);

    engine::Handle<engine::ui::RectTransform> rootToSlide;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle slide_;
};

}  // namespace game
