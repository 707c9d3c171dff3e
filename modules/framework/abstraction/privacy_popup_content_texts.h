#pragma once

#include <string>

#include "modules/framework/abstraction/contracts_platform.h"

namespace modules::general::abstraction {

// The words of one consent popup: its header, message and two buttons.
class PopupContentTexts {
public:
    PopupContentTexts() = default;
    PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                      std::string secondButtonText);

    void UpdateAll(std::string header, std::string message, std::string firstButtonText, std::string secondButtonText);
    PopupContentTexts& WithHeader(std::string value);
    PopupContentTexts& WithMessage(std::string value);
    PopupContentTexts& WithFirstButtonText(std::string value);
    PopupContentTexts& WithSecondButtonText(std::string value);

    std::string Header;
    std::string Message;
    std::string FirstButtonText;
    std::string SecondButtonText;
};

// The texts of the two consent popups; the privacy module supplies them and the event.
class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    // Fails with an out-of-range argument error for a value that is no popup type.
    const PopupContentTexts* OfType(SystemPopupType systemPopupType) const override;
};

// Marks the classes that the privacy module informs of the player's consent (an attribute of their description).
struct ConsentApiClassAttribute {};

}  // namespace modules::general::abstraction
