/*
 * Stores the wording of the consent popups and picks the text set that belongs to a popup type.
 * The constructor and UpdateAll replace all four texts, while the With methods change one each.
 * OfType reads the sets through virtual accessors that a derived class supplies.
 */
#include "modules/framework/abstraction/privacy_popup_content_texts.h"

#include "modules/framework/ioc/framework_errors.h"

namespace modules::general::abstraction {

PopupContentTexts::PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                                     std::string secondButtonText) {
    UpdateAll(std::move(header), std::move(message), std::move(firstButtonText), std::move(secondButtonText));
}

// Raises no signal, so listeners of onSystemPopupsContentTextsChanged learn of new texts only if
// the caller emits it.
void PopupContentTexts::UpdateAll(std::string header, std::string message, std::string firstButtonText,
                                  std::string secondButtonText) {
    Header = std::move(header);
    Message = std::move(message);
    FirstButtonText = std::move(firstButtonText);
    SecondButtonText = std::move(secondButtonText);
}

// Returns the object itself so that calls can be chained: WithHeader("A").WithMessage("B") changes
// two texts and leaves both button texts alone.
PopupContentTexts& PopupContentTexts::WithHeader(std::string value) {
    Header = std::move(value);
    return *this;
}
PopupContentTexts& PopupContentTexts::WithMessage(std::string value) {
    Message = std::move(value);
    return *this;
}
PopupContentTexts& PopupContentTexts::WithFirstButtonText(std::string value) {
    FirstButtonText = std::move(value);
    return *this;
}
PopupContentTexts& PopupContentTexts::WithSecondButtonText(std::string value) {
    SecondButtonText = std::move(value);
    return *this;
}

const PopupContentTexts* PrivacyPopupContentTexts::OfType(SystemPopupType systemPopupType) const {
    switch (systemPopupType) {
        case SystemPopupType::None: return nullptr;
        // Points into the object the accessor refers to, so the caller must neither delete it nor
        // keep it longer than its owner.
        case SystemPopupType::First: return &firstSystemPopupContentTexts();
        case SystemPopupType::Second: return &secondSystemPopupContentTexts();
    }
    // Reached only by a number outside the enumeration, such as a cast from 3. With no default
    // case, compilers can warn when a new enumerator is not handled.
    throw ArgumentOutOfRangeError("systemPopupType");
}

}  // namespace modules::general::abstraction
