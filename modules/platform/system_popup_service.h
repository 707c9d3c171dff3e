#pragma once

#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/platform/module_service.h"

namespace modules::general {

// The module service that shows the device's own message boxes: the region check and the privacy and update modules
// tell the player through it what stops the game or needs an answer. It stands in front of the native popup
// manager, which it initialises when the start-up queue brings it up.
class SystemPopupService final : public abstraction::ISystemPopupService,
                                 public initialization_queue::IInitializableService {
public:
    void InitializeService(ioc::IServiceContainer& container, std::function<void()> onComplete,
                           platform::InitializationErrorCallback onError) override;

    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   std::function<void()> callback) override;
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 std::function<void()> firstButtonCallback, std::function<void()> secondButtonCallback,
                                 bool isVerticalLayout) override;

    static void Describe(engine::TypeBuilder<SystemPopupService>& type);
};

}  // namespace modules::general
