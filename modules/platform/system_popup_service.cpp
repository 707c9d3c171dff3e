/*
 * Passes each popup request on to the static functions of KvSystemPopupManager and keeps no state
 * of its own. InitializeService prepares the manager and reports completion within the same call,
 * and Describe registers the class under its two contracts.
 */
#include "modules/platform/system_popup_service.h"

#include "engine/types/type_builder.h"
#include "modules/platform/kv_system_popup_manager.h"

namespace modules::general {

using platform::KvSystemPopupManager;

void SystemPopupService::InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                                           platform::InitializationErrorCallback) {
    // The manager is initialised before onComplete runs, so code started by that callback can
    // already show a popup. onComplete must hold a function, since calling an empty std::function
    // throws. The error callback is never used.
    KvSystemPopupManager::Initialize();
    onComplete();
}

void SystemPopupService::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    // The manager takes pointers here, and they point at the caller's strings, which are only sure
    // to live until this call returns.
    KvSystemPopupManager::ShowPopupWithoutButtons(&title, &message);
}

void SystemPopupService::HidePopupWithoutButtons() { KvSystemPopupManager::HidePopupWithoutButtons(); }

void SystemPopupService::ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                                   std::function<void()> callback) {
    KvSystemPopupManager::ShowPopUp(title, message, buttonTitle, std::move(callback));
}

void SystemPopupService::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                 const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 std::function<void()> firstButtonCallback,
                                                 std::function<void()> secondButtonCallback, bool isVerticalLayout) {
    // The contract has no parameter for a bold second button, so it is fixed to false here.
    KvSystemPopupManager::ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                                  std::move(firstButtonCallback), std::move(secondButtonCallback),
                                                  isVerticalLayout, /*isSecondButtonBold=*/false);
}

void SystemPopupService::Describe(engine::TypeBuilder<SystemPopupService>& type) {
    type.Name("Modules.General.SystemPopupService").Base<abstraction::ISystemPopupService>();
    type.Base<initialization_queue::IInitializableService>().Constructor<>();
    // The attribute is given the type of the contract, not of this class.
    type.Attribute(
        initialization_queue::InitQueueServiceAttribute(-300, ioc::TypeOf<abstraction::ISystemPopupService>()));
}

}  // namespace modules::general
