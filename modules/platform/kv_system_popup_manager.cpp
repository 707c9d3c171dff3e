/*
 * Shows system popups through the activity and keeps callbacks that are to be answered by name.
 * The show and hide methods first require Initialize and throw otherwise, then turn their
 * arguments into the activity's button list. CheckCallback and PopUpManagerCallback form a
 * separate pair that works without initialisation: the first stores a function under a generated
 * name, the second takes it out and runs it once.
 */
#include "modules/platform/kv_system_popup_manager.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/random.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/kv_activity.h"

namespace modules::platform {
namespace {

// Atomic so that it can be set on one thread and read on another without a lock. Nothing sets it
// back to false.
std::atomic<bool> initialized{false};

// One lock covers both the map and the name generator, as CheckCallback uses the two together.
struct Senders {
    std::mutex lock;
    std::map<std::string, std::function<void()>> callbacks;
    engine::Random names;
};

Senders& SendersCallback() {
    static Senders senders;
    return senders;
}

// Hands back a reference, so the empty text is a static that outlives the call; otherwise the
// reference is to the caller's own string and lasts only as long as that does.
const std::string& OrEmpty(const std::string* value) {
    static const std::string empty;
    if (value) return *value;
    general::CustomDebug::LogWarning("Provided value is null");
    return empty;
}

}  // namespace

void KvSystemPopupManager::Initialize() { initialized = true; }

bool KvSystemPopupManager::isInitialized() { return initialized; }

// Called first by each show and hide method, so nothing reaches the activity when it throws.
void KvSystemPopupManager::CheckInitialized() {
    if (!initialized) throw general::InvalidOperationError(std::string(NoSystemPopupManagerText));
}

void KvSystemPopupManager::ShowPopupWithoutButtons(const std::string* title, const std::string* message) {
    CheckInitialized();
    const std::string& shownTitle = OrEmpty(title);
    const std::string& shownMessage = OrEmpty(message);
    // The nullopt stands for a popup with no button list at all, as opposed to the one or two
    // entries the other forms pass.
    KvActivity::ShowPopup(shownTitle, shownMessage, false, std::nullopt, false);
}

// The native activity has no call that takes its notice away again, so the notice stays.
void KvSystemPopupManager::HidePopupWithoutButtons() { CheckInitialized(); }

// The device draws these with the activity's popup, the one button as its accept button.
void KvSystemPopupManager::ShowPopUp(const std::string& title, const std::string& message,
                                     const std::string& buttonTitle, std::function<void()> callback) {
    CheckInitialized();
    KvActivity::ShowPopup(
        title, message, false,
        std::vector<KvAndroidButtonOnPopup>{{buttonTitle, std::move(callback), ButtonIndex::Positive}}, true);
}

// The first button is the declining one on the left, the second the accepting one on the right; a vertical layout
// is not something the activity's popup offers.
void KvSystemPopupManager::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                   const std::string& firstButtonTitle,
                                                   const std::string& secondButtonTitle,
                                                   std::function<void()> firstButtonCallback,
                                                   std::function<void()> secondButtonCallback, bool isVerticalLayout,
                                                   bool isSecondButtonBold) {
    (void)isVerticalLayout;
    CheckInitialized();
    KvActivity::ShowPopup(title, message, false,
                          std::vector<KvAndroidButtonOnPopup>{
                              {firstButtonTitle, std::move(firstButtonCallback), ButtonIndex::Negative},
                              {secondButtonTitle, std::move(secondButtonCallback), ButtonIndex::Positive}},
                          isSecondButtonBold);
}

// An empty function is not stored. Its empty name is ignored by PopUpManagerCallback, so a caller
// can pass the name on without checking it.
std::string KvSystemPopupManager::CheckCallback(std::function<void()> callback) {
    if (!callback) return {};
    auto& senders = SendersCallback();
    std::lock_guard guard(senders.lock);
    std::string name = senders.names.NewGuid().ToString();
    senders.callbacks.emplace(name, std::move(callback));
    return name;
}

// An empty or unknown name does nothing. That includes a second answer for the same popup, since
// the first one removed the entry.
void KvSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    if (callbackName.empty()) return;
    std::function<void()> callback;
    {
        auto& senders = SendersCallback();
        std::lock_guard guard(senders.lock);
        auto found = senders.callbacks.find(callbackName);
        if (found == senders.callbacks.end()) return;
        // The function is moved out and its entry erased under the lock, but it runs after the
        // lock is released. The callback may therefore call CheckCallback itself, which would
        // deadlock on this mutex otherwise, and its entry is gone even if it throws.
        callback = std::move(found->second);
        senders.callbacks.erase(found);
    }
    if (callback) callback();
}

}  // namespace modules::platform
