#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace desktop::standins {

// The look of a dialog's button: the main choice, another choice, or one that loses something.
enum class DialogButtonStyle { Primary, Secondary, Danger };

struct DialogButton {
    std::string label;
    // Runs after the dialog has closed; may open another dialog.
    std::function<void()> onClick;
    DialogButtonStyle style = DialogButtonStyle::Primary;
    // The desktop key that presses it as a tap would ("Escape" for the choice that gives nothing up), or none.
    std::string key{};
    // Takes no tap until the dialog has stood for the usual double-click interval: a choice that pays, which a
    // double click on what opened the dialog would otherwise press unseen.
    bool settles = false;
};

struct DialogRequest {
    std::string title{};
    std::string message{};
    // Left to right; none makes a notice that stays until it is closed from code (or dismissed, when cancelable).
    std::vector<DialogButton> buttons{};
    // A tap on the dimmed screen around the card closes it without a choice.
    bool cancelable = false;
    // Runs when a cancelable dialog is dismissed that way.
    std::function<void()> onCancel{};
};

using DialogId = std::uint64_t;

// The device's own dialogs and toasts, which on a phone the system draws over the game: questions with up to three
// buttons, notices without any, and short messages that fade on their own. Here the game draws them on a canvas of
// their own above every screen and popup, from the templates under Prefabs/SystemDialog and the kit's buttons. A
// dialog dims the screen behind it and takes every tap; a later dialog stands over an earlier one. Toasts are shown
// one after another, each for its time, and never take a tap.
class DialogLayer {
public:
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;

    DialogLayer(engine::World& world, engine::Resources& resources);
    ~DialogLayer();
    DialogLayer(const DialogLayer&) = delete;
    DialogLayer& operator=(const DialogLayer&) = delete;

    // Opens a dialog at once, over any already open. Its buttons close it and then run their action.
    DialogId Show(DialogRequest request);
    // Closes an open dialog without running anything; false when it is not open.
    bool Close(DialogId id);
    // Words a dialog that stays open anew (a countdown), leaving its buttons as they are, so that a press already on
    // one of them still ends in a tap; false when it is not open.
    bool SetMessage(DialogId id, const std::string& message);
    bool isOpen(DialogId id) const;
    std::size_t openCount() const;
    // The title of the topmost dialog, or the empty text; for logs and tools.
    std::string topTitle() const;

    // Queues a toast; it shows once those before it have faded.
    void ShowToast(std::string text, double seconds = kShortToastSeconds);
    // The words of the toast on screen now, or the empty text.
    std::string shownToast() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace desktop::standins
