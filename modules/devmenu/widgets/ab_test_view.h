#pragma once

#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "modules/devmenu/widgets/widget_views.h"

namespace modules::general::abstraction {
class IAbTestService;
}

namespace modules::devmenu {

// The A/B test switcher: which group the player is in, a list of every group the manifest offers (and the built-in
// default) to force one, a switch to the A/B module's test address and a reset of the binding. Every change asks
// for a restart, after which it takes effect. It is made of three widgets of its own: a tumbler, a drop-down list and
// a button.
class AbTestView final : public WidgetView {
public:
    engine::Handle<TumblerView> testUrlTumbler;
    engine::Handle<DropdownView> groupsDropdown;
    engine::Handle<ButtonView> resetButton;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    bool Shows(const WidgetModel& model) const override { return dynamic_cast<const AbTestModel*>(&model) != nullptr; }

    void OnTestUrlToggleChanged(bool state);
    void OnTestGroupChanged(int index);
    void ResetAbTestData();
    bool groupsInitialized() const { return groupsInitialized_; }

    static void Describe(engine::TypeBuilder<AbTestView>& type);

protected:
    void OnEnabled() override { BuildGroups(); }
    void OnUpdate() override { BuildGroups(); }

private:
    general::abstraction::IAbTestService& Service();
    // The list of groups, once the service is ready: the default group, the manifest's groups in its order, and a
    // stored group that the manifest no longer offers, selected.
    void BuildGroups();
    // The restart notice, unless the user asked not to see it again; `onClosed` hears its tumbler's state.
    void ShowNotice(bool dontShowAgain, void (AbTestView::*onClosed)(bool));
    // The notice's don't-show-again tumbler, as it stood when the notice closed, becomes the wish of its kind.
    void OnTestUrlNotificationClosed(bool dontShowAgain) { dontShowTestUrlNotification_ = dontShowAgain; }
    void OnGroupNotificationClosed(bool dontShowAgain) { dontShowGroupNotification_ = dontShowAgain; }

    std::shared_ptr<AbTestModel> abTestModel_;
    std::shared_ptr<TumblerModel> testUrlModel_;
    std::shared_ptr<DropdownModel> groupsModel_;
    std::shared_ptr<ButtonModel> resetModel_;
    std::shared_ptr<general::abstraction::IAbTestService> abTestInstance_;
    std::string localManifestETag_;
    bool groupsInitialized_ = false;
    bool dontShowTestUrlNotification_ = false;
    bool dontShowGroupNotification_ = false;
};

}  // namespace modules::devmenu
