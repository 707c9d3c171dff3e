/*
 * Stands in for the advertising manager, so that tests decide which adverts exist and when they
 * open and close. Requests from the game go one way, into a record the test can read; outcomes go
 * the other way, as signals that the test emits to whatever the game has connected. The two sides
 * are not linked: asking for an advert emits nothing, and emitting does not check that one was
 * asked for. Install has to run before code that looks the manager up.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/ioc/services.h"

namespace game::fakeads {

namespace abstraction = modules::general::abstraction;

// An advertising manager whose placements are available when the test says so; it shows nothing by itself: the test
// raises the show, hide and click events that the advert network would.
class FakeAdvertisingManager final : public abstraction::IAdvertisingManager {
public:
    engine::Signal<abstraction::InitializationStatus>& onInitialized() override { return initialized_; }
    engine::Signal<abstraction::AdModule, abstraction::AdActionResultType>& onAdRespond() override { return respond_; }
    engine::Signal<abstraction::AdModule, abstraction::AdActionResultType>& onAdShow() override { return show_; }
    engine::Signal<abstraction::AdModule, abstraction::AdActionResultType>& onAdHide() override { return hide_; }
    engine::Signal<abstraction::AdModule>& onAdClick() override { return click_; }
    void Initialize(std::vector<std::shared_ptr<abstraction::IAdvertisingService>>,
                    std::shared_ptr<abstraction::IAdvertisingNecessaryInfo>,
                    std::vector<std::shared_ptr<abstraction::IAdvertisingAbTestData>>,
                    std::vector<abstraction::AdAvailabilityParameter>,
                    std::vector<abstraction::AdPlacementModel>) override {}
    // The request is recorded even for a placement that is not available, and the callback is
    // never called; the outcome reaches the game through Show and Hide.
    void TryShowAdByModule(abstraction::AdModule module, const std::string& placement, ResultCallback) override {
        shown.emplace_back(module, placement);
    }
    void TryHideAdByModule(abstraction::AdModule, ResultCallback) override {}
    // The module is ignored, so one name in the set makes that placement available for
    // interstitials and rewarded videos alike. The callback is not called either.
    bool IsAdModuleByPlacementAvailable(
        abstraction::AdModule, const std::string& placement,
        std::function<void(abstraction::AdModule, const std::string&, const std::string&)>) override {
        return available.contains(placement);
    }
    abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string&) override { return {}; }
    void LockAd(abstraction::AdModule, const std::string&) override {}
    void UnlockAd(abstraction::AdModule, const std::string&) override {}
    bool isSubscriptionShowing() const override { return false; }
    void SetIsSubscriptionShowing(bool) override {}
    // There is no network service behind the fake, so a caller gets null for any type asked for.
    std::shared_ptr<abstraction::IAdvertisingService> GetService(modules::general::ioc::Type) override {
        return nullptr;
    }
    bool isFullScreenAdShowing() const override { return false; }
    // Reports the start-up as already requested, although Initialize above does nothing and the
    // initialized signal is not emitted here.
    bool initializeRequested() const override { return true; }
    void CreateInactivityTimer(std::function<bool()>) override {}

    static void Describe(engine::TypeBuilder<FakeAdvertisingManager>& type) {
        type.Name("Tests.FakeAdvertisingManager").Base<abstraction::IAdvertisingManager>().Constructor<>();
    }
    // The manager the game's code finds through the module locator, for the rest of the test.
    static std::shared_ptr<FakeAdvertisingManager> Install() {
        // The interface and the fake are put in the type registry before the singleton is created
        // from them. The returned pointer shares ownership, so a test can keep steering the same
        // object that the game finds.
        engine::Types().Add<abstraction::IAdvertisingManager>();
        engine::Types().Add<FakeAdvertisingManager>();
        auto manager = std::make_shared<FakeAdvertisingManager>();
        modules::general::Services::CreateServiceSingleton<abstraction::IAdvertisingManager, FakeAdvertisingManager>(
            manager);
        return manager;
    }

    // Emits at once, in the caller's stack, so the effects of the connected handlers can be
    // checked on the next line of a test.
    void Show(abstraction::AdModule module, abstraction::AdActionResultType result) { show_.Emit(module, result); }
    void Hide(abstraction::AdModule module, abstraction::AdActionResultType result) { hide_.Emit(module, result); }

    // Empty at first, which means that no placement is available until a test names some.
    std::set<std::string> available;
    // Requests in the order they came, repeats included; nothing here empties the list, so a test
    // that runs several rounds clears it itself.
    std::vector<std::pair<abstraction::AdModule, std::string>> shown;

private:
    engine::Signal<abstraction::InitializationStatus> initialized_;
    engine::Signal<abstraction::AdModule, abstraction::AdActionResultType> respond_;
    engine::Signal<abstraction::AdModule, abstraction::AdActionResultType> show_;
    engine::Signal<abstraction::AdModule, abstraction::AdActionResultType> hide_;
    engine::Signal<abstraction::AdModule> click_;
};

}  // namespace game::fakeads
