#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace modules::platform {

// The device's message boxes as the modules' system-popup service uses them: a notice without buttons, a popup with
// one button and one with two. It must be initialised before use.
class KvSystemPopupManager {
public:
    static constexpr std::string_view NoSystemPopupManagerText =
        "KvSystemPopupManager: You need to Initialize() it first!";

    static void Initialize();
    static bool isInitialized();

    // A null title or message (none) becomes the empty text, with a warning.
    static void ShowPopupWithoutButtons(const std::string* title, const std::string* message);
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                          std::function<void()> callback);
    static void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                        const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                        std::function<void()> firstButtonCallback,
                                        std::function<void()> secondButtonCallback, bool isVerticalLayout,
                                        bool isSecondButtonBold);

    // Keeps a function under a new unique name for a native answer to call later; the empty text for no function.
    static std::string CheckCallback(std::function<void()> callback);
    // Runs and forgets the function kept under that name.
    static void PopUpManagerCallback(const std::string& callbackName);

private:
    static void CheckInitialized();
};

}  // namespace modules::platform
