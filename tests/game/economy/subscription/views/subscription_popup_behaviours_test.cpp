/*
 * Puts a subscription offer's price, close and link scripts on hand-built nodes and checks what
 * they show, close or open. In the price test a product entity is bound first, its price and
 * history are added afterwards, and the event systems carry those changes to the script before the
 * label is read. The popup test looks at entities in the shared contexts. The link test swaps in a
 * static URL hook that records each address.
 */
#include "game/economy/subscription/views/subscription_popup_behaviours.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "modules/platform/system_services.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

using modules::general::abstraction::SubscriptionType;

// A subscription offer's scripts on plain interface nodes, bound to entities as the game binds its views.
class SubscriptionPopupBehavioursTest : public engine::ui::UiTest {
protected:
    // The order of these members matters: the event systems and view services are built from the
    // contexts, and the view services from `services_` too, so both must be declared before their
    // users.
    Contexts contexts_;
    SubscriptionEventSystems events_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
};

TEST_F(SubscriptionPopupBehavioursTest, ThePriceShowsWithItsPeriodOnceTheStoreAndTheHistoryAreKnown) {
    struct Case {
        const char* name;
        SubscriptionType type;
        std::optional<std::string> price;
        bool verified;
        bool purchasedEarlier;
        std::string format;
        std::string text;
        bool priceShown;
        bool trialRootShown;
    };
    // The price shows only when both the price and the history are in. The trial wording needs a
    // verified history with no earlier purchase: "{0}" then becomes "$4.99" plus "/week". An
    // unverified history falls back to the plain "$4.99/week", written but still hidden. The trial
    // root hides only once an earlier purchase is verified.
    const Case cases[] = {
        {"a weekly trial never taken", SubscriptionType::Weekly, "$4.99", true, false, "3 days free, then {0}",
         "3 days free, then $4.99/week", true, true},
        {"a weekly subscription bought before", SubscriptionType::Weekly, "$4.99", true, true, "3 days free, then {0}",
         "$4.99/week", true, false},
        {"a weekly price without a trial wording", SubscriptionType::Weekly, "$4.99", true, false, "", "$4.99/week",
         true, true},
        {"a history not read yet", SubscriptionType::Weekly, "$4.99", false, false, "3 days free, then {0}",
         "$4.99/week", false, true},
        {"a monthly price not known yet", SubscriptionType::Monthly, std::nullopt, true, false, "", "/month", false,
         true},
        {"a yearly price", SubscriptionType::Yearly, "$59.99", true, false, "", "$59.99/year", true, true},
        {"the unlimited product", SubscriptionType::None, "$19.99", true, false, "", "$19.99", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node& view = root.AddChild("PriceLabel");
        engine::Node& price = view.AddChild("Price");
        auto& label = price.AddScript<engine::ui::Text>(ui);
        engine::Node& spinner = view.AddChild("Spinner");
        engine::Node& trial = view.AddChild("Trial");
        auto& script = view.AddScript<SubscriptionPriceBehaviour>();
        script.priceLabel = engine::Handle<engine::ui::Text>(&label);
        script.priceRoot = engine::Handle<engine::Node>(&price);
        script.loadingSpinner = engine::Handle<engine::Node>(&spinner);
        script.disableIfVerifiedPurchasedEarlierRoot = engine::Handle<engine::Node>(&trial);
        script.notPurchasedEarlierFormat = c.format;

        SubscriptionEntity& product = contexts_.subscription->CreateEntity();
        product.AddSubscriptionType(c.type);
        if (c.purchasedEarlier) product.isPurchasedEarlier(true);
        // Binding comes before the price and the verified mark, so the two checks below see the
        // waiting state even for a product already marked as purchased earlier.
        script.CreateListeners(product, game_);
        EXPECT_FALSE(price.activeSelf()) << "shown before anything was known";
        EXPECT_TRUE(spinner.activeSelf());

        // The price and the history arrive as the store and the history fetch deliver them.
        if (c.price) product.AddPriceString(*c.price);
        if (c.verified) product.isHistoryVerified(true);
        events_.Execute();
        EXPECT_EQ(label.text(), c.text);
        EXPECT_EQ(price.activeSelf(), c.priceShown);
        EXPECT_EQ(spinner.activeSelf(), !c.priceShown);
        EXPECT_EQ(trial.activeSelf(), c.trialRootShown);

        // The listeners go first, so that clearing the mark and destroying the product happen with
        // the script already detached. The next case starts with its own product and nodes.
        script.DestroyListeners();
        product.isHistoryVerified(false);
        product.Destroy();
        view.Destroy();
    }
}

TEST_F(SubscriptionPopupBehavioursTest, TheCloseButtonClosesEverySubscriptionOfferAndNothingElse) {
    auto open = [&](PopupType type) -> UiEntity& {
        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddPopup(type);
        return popup;
    };
    UiEntity& full = open(PopupType::SubscriptionFull);
    UiEntity& unlimited = open(PopupType::SubscriptionUnlimited);
    UiEntity& message = open(PopupType::Message);
    auto& close = root.AddChild("Close").AddScript<CloseAllSubscriptionBuyPopupsBehaviour>();
    // The script is bound to the message popup, which must survive, so the offers have to be found
    // by their popup type and not through the bound entity.
    close.CreateListeners(message, game_);
    close.Close();
    EXPECT_TRUE(full.isDestroyed());
    EXPECT_TRUE(unlimited.isDestroyed());
    EXPECT_FALSE(message.isDestroyed());
}

// A link opens its page in the browser; an address that is no web page opens nothing.
TEST_F(SubscriptionPopupBehavioursTest, ALinkOpensItsWebPageAndNothingElse) {
    std::vector<std::string> opened;
    modules::platform::ExternalUrl::Install([&opened](const std::string& url) { opened.push_back(url); });
    auto& link = root.AddChild("Link").AddScript<OpenUrlButtonBehaviour>();
    // The upper-case HTTP address must open as well, so the scheme is matched without regard to
    // case, and the address is passed on unchanged. The file address and the empty one never reach
    // the hook.
    for (const char* url :
         {"https://brakkon.example/terms", "file:///etc/passwd", "", "HTTP://brakkon.example/privacy"}) {
        link.url = url;
        link.Open();
    }
    // The hook holds a reference to the local `opened`, so it has to be taken out before this test
    // returns.
    modules::platform::ExternalUrl::Install(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://brakkon.example/terms", "HTTP://brakkon.example/privacy"}));
}

}  // namespace
}  // namespace game
