/*
 * Runs three nested widgets through models made in Init: a tumbler for the test address, a list of
 * groups and a reset button. The list starts with the default group alone. BuildGroups is tried on
 * enabling and on every update, completes the list once the service is ready, and only then
 * connects its handler. The handlers write to the A/B service first. Forcing a group or resetting
 * then tries a restart in place and falls back to a notice, while the address switch goes straight
 * to its notice.
 */
#include "modules/devmenu/widgets/ab_test_view.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/types/type_builder.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/labels.h"
#include "modules/devmenu/widgets/notice_popup.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::devmenu {

using general::abstraction::IAbTestService;

void AbTestView::Describe(engine::TypeBuilder<AbTestView>& type) {
    type.Name("DevMenu.AbTestView").Base<WidgetView>();
    type.Field("testUrlTumbler", &AbTestView::testUrlTumbler)
        .Required()
        .Field("groupsDropdown", &AbTestView::groupsDropdown)
        .Required()
        .Field("resetButton", &AbTestView::resetButton)
        .Required();
}

// The registered service, or the module's own when none is registered; looked up once.
IAbTestService& AbTestView::Service() {
    if (!abTestInstance_) abTestInstance_ = general::Services::GetService<IAbTestService>();
    if (!abTestInstance_) abTestInstance_ = abtest::AbTestService::Instance();
    return *abTestInstance_;
}

void AbTestView::Init(const std::shared_ptr<WidgetModel>& model) {
    // The cast gives null for a model of another kind, so the handlers test abTestModel_ before
    // they emit through it.
    abTestModel_ = std::dynamic_pointer_cast<AbTestModel>(model);

    testUrlModel_ = std::make_shared<TumblerModel>();
    testUrlModel_->Label(std::string(Labels::UseTestUrl));
    testUrlModel_->widgetInstance = testUrlTumbler.get();
    // The stored state is set before the handler is connected, so showing it can neither write to
    // the service nor raise a notice.
    testUrlModel_->Value(Service().shouldUseTestUrl());
    connections_.push_back(testUrlModel_->onChange.Connect([this](bool state) { OnTestUrlToggleChanged(state); }));
    testUrlTumbler->Init(testUrlModel_);

    groupsModel_ = std::make_shared<DropdownModel>();
    groupsModel_->Label(std::string(Labels::AbTestGroup));
    groupsModel_->widgetInstance = groupsDropdown.get();
    // The default group holds index 0 here and in BuildGroups, and OnTestGroupChanged relies on
    // that position.
    groupsModel_->Options({Service().GetDefaultGroupName()});
    groupsDropdown->Init(groupsModel_);

    resetModel_ = std::make_shared<ButtonModel>();
    resetModel_->Label(std::string(Labels::ResetAbTest));
    resetModel_->Button(std::string(Labels::Reset));
    resetModel_->widgetInstance = resetButton.get();
    connections_.push_back(resetModel_->onClick.Connect([this] { ResetAbTestData(); }));
    resetButton->Init(resetModel_);
}

void AbTestView::BuildGroups() {
    // This runs on every update, so the flag keeps the handler from being connected again and
    // again. The model is null until Init has run.
    if (groupsInitialized_ || !groupsModel_ || !Service().isReady()) return;
    std::vector<std::string> names{Service().GetDefaultGroupName()};
    const auto manifest = Service().remoteManifestModel();
    if (manifest && manifest->abTest()) {
        // With exceptions turned off, malformed text gives a discarded value that is not an
        // object, and the list keeps just the default group.
        const auto groups = nlohmann::json::parse(manifest->abTest()->data(), nullptr, false);
        if (groups.is_object()) {
            for (const auto& [name, data] : groups.items()) names.push_back(name);
        }
    }
    // Set before the stored data is read, so that a failure there is logged once and not on every
    // update.
    groupsInitialized_ = true;
    groupsModel_->Options(names);
    try {
        const auto stored = Service().LoadServiceData();
        if (stored && !stored->manifestData().empty()) {
            const auto info = stored->GetManifestInfo();
            localManifestETag_ = info->eTag();
            const std::string group = info->abTestGroupName();
            // With the default at 0 and groups "A" and "B" at 1 and 2, a stored "B" selects 2,
            // while a stored "C" is appended and selects 3.
            auto found = std::ranges::find(names, group);
            if (found == names.end()) {
                names.push_back(group);
                groupsModel_->Options(names);
                // Appending may move the elements and invalidate the iterator, so it is taken
                // afresh.
                found = names.end() - 1;
            }
            groupsModel_->Value(int(found - names.begin()));
        }
    } catch (const std::exception& error) {
        general::CustomDebug::LogError(error.what(), "AbTestView");
        general::CustomDebug::LogError("Failed to parse AB Test manifest.", "AbTestView");
    }
    // Connected after the stored group is selected. Otherwise that selection would pass for the
    // user's choice and clear the settings.
    connections_.push_back(groupsModel_->onIndexChange.Connect([this](int index) { OnTestGroupChanged(index); }));
}

// The settings are cleared, and then the forced group replaces the player's stored manifest and the test address
// switch is written back, so that both survive the clearing and the restart in place that follows it.
void AbTestView::OnTestGroupChanged(int index) {
    // The manifest and the index are both checked before anything is cleared, so an exception from
    // either leaves the settings untouched.
    const auto manifest = Service().remoteManifestModel();
    if (!manifest) throw std::logic_error("an A/B group can be forced only once the manifest has come");
    const std::string name = groupsModel_->Options().at(std::size_t(index));
    std::string groupData;
    // The data stays empty for the default group, and also for a stored group that the manifest no
    // longer offers.
    if (index != 0 && manifest->abTest()) {
        const auto groups = nlohmann::json::parse(manifest->abTest()->data(), nullptr, false);
        if (groups.is_object() && groups.contains(name)) groupData = groups[name].dump();
    }
    general::CustomPlayerPrefs::DeleteAll();
    Service().SetManifest(manifest, name, groupData, localManifestETag_);
    Service().SetShouldUseTestUrl(testUrlModel_->Value());
    if (abTestModel_) abTestModel_->onGroupChanged.Emit();
    if (DevContent::RestartInPlace()) return;
    ShowNotice(dontShowGroupNotification_, &AbTestView::OnGroupNotificationClosed);
}

void AbTestView::OnTestUrlToggleChanged(bool state) {
    Service().SetShouldUseTestUrl(state);
    ShowNotice(dontShowTestUrlNotification_, &AbTestView::OnTestUrlNotificationClosed);
}

void AbTestView::ResetAbTestData() {
    Service().ResetAbTestData();
    // The tumbler's model still holds the switch state, so it can be written again whatever the
    // reset did to it.
    Service().SetShouldUseTestUrl(testUrlModel_->Value());
    if (abTestModel_) abTestModel_->onReset.Emit();
    if (DevContent::RestartInPlace()) return;
    // Shown directly and not through ShowNotice, so no earlier wish to hide notices applies to a
    // reset.
    if (DevContent* menu = DevContent::InstanceIfExists()) menu->popup->Show(std::string(Labels::ReloadMessage));
}

// The member pointer decides which of the two flags takes the tick, so silencing one kind of
// notice leaves the other showing.
void AbTestView::ShowNotice(bool dontShowAgain, void (AbTestView::*onClosed)(bool)) {
    DevContent* menu = DevContent::InstanceIfExists();
    if (dontShowAgain || !menu) return;
    menu->popup->Show(std::string(Labels::ReloadMessage),
                      [handle = engine::Handle<AbTestView>(this), onClosed](bool ticked) {
                          // The popup may close after this view has gone. The handle then gives
                          // null and the tick is dropped.
                          if (AbTestView* view = handle.get()) (view->*onClosed)(ticked);
                      });
}

}  // namespace modules::devmenu
