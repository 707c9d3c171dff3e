#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"

namespace modules::platform {

enum class ButtonIndex { Positive = 0, Negative = 1, Neutral = 2 };

// One button of a native popup: its words, what a tap on it does, and its place.
struct KvAndroidButtonOnPopup {
    std::string label;
    std::function<void()> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};

// The device's activity, as the modules see it: the native debug switch, toasts and popups with up to three
// buttons, whether the application is on screen, whether the store has a newer version, and the data that the store
// handed over at install. Every call goes to the native activity class.
class KvActivity {
public:
    static constexpr std::string_view METHOD_DEBUG_ENABLE = "KvActivitySetDebugEnable";
    static constexpr std::string_view METHOD_CALLBACK_CHANGE_VISIBLE_STATE = "KvActivitySetCallbackChangeVisibleState";
    static constexpr std::string_view METHOD_SHOW_TOAST = "KvActivityShowToast";
    static constexpr std::string_view METHOD_SHOW_POPUP = "KvActivityShowPopup";
    static constexpr std::string_view METHOD_IS_NEED_TO_UPDATE = "KvActivityIsNeedToUpdate";
    static constexpr std::string_view METHOD_PROCESS_REFERRER = "KvActivityProcessReferrer";
    static constexpr std::string_view METHOD_IS_REFERRER_INFO_VALID = "KvActivityGetIsReferrerInfoValid";
    static constexpr std::string_view METHOD_GET_REFERRER_SCHEME = "KvActivityGetReferrerScheme";
    static constexpr std::string_view METHOD_GET_REFERRER_INFO = "KvActivityGetReferrerInfo";
    static constexpr std::string_view METHOD_GET_REFERRER_STRING = "KvActivityGetReferrerString";

    static void SetDebugEnable(bool value);
    static void ShowToast(const std::string& text);
    // Three slots, one per button index; a later button of an index replaces an earlier one. No list, no buttons.
    static void ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                          const std::optional<std::vector<KvAndroidButtonOnPopup>>& buttons, bool isBoldAcceptButton);

    // Hears whether the application is visible. The first handler hooks the native callback; handlers hear "hidden"
    // at once on the thread that brings it and "visible" on the main thread in the next scheduler frame.
    [[nodiscard]] static engine::Connection OnChangeVisibleState(std::function<void(bool)> handler);
    // What the native callback runs.
    static void InvokeOnChangeVisibleState(bool isVisible);
    // Lets go of every visibility handler and of a "visible" still on its way, so that the next handler hooks the
    // native callback again (tests).
    static void Reset();

    static bool IsNeedUpdate();
    static void ProcessReferrer();
    static bool IsReferrerInfoValid();
    static std::string ReferrerScheme();
    static std::string ReferrerInfo();
    static std::string ReferrerString();
};

}  // namespace modules::platform
