#pragma once

namespace game {

// The entries of the settings popup.
enum class SettingsType : int {
    None = 0,
    Sounds = 1,
    Music = 2,
    Vibration = 3,
    Notification = 4,
    ChangeName = 5,
    RestorePurchases = 6,
    TermsAndPrivacy = 7,
};

}  // namespace game
