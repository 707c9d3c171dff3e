#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/resources/handler_binding.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Graphic;
class Text;

// A box the player types into (a name): a tap starts editing, typed characters and backspace change the text,
// Return, Escape or a tap elsewhere ends the edit. While editing it shows a caret where typing goes, at the text's end,
// pulsing between full and faint but never gone; Ctrl+A selects the whole text, shown in the selection colour, which
// what is typed next replaces and Backspace clears. Its listeners hear every change of the text and the end of an
// edit. While it is empty and not being edited it shows its placeholder.
// What a field lets the player type: any text, or a whole number (digits, with a minus sign only first).
enum class InputContentType { Standard, IntegerNumber };
void Describe(TypeBuilder<InputContentType>& type);

class InputField final : public Selectable {
public:
    explicit InputField(UiSystem& ui) : Selectable(ui) {}

    const std::string& text() const { return text_; }
    // Sets the text (cut to the character limit); the listeners hear a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // The most characters it takes; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    // Applies to what is typed from then on; text set by code is taken as it is.
    InputContentType contentType() const { return contentType_; }
    void SetContentType(InputContentType type) { contentType_ = type; }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool editing() const { return editing_; }
    bool allSelected() const { return allSelected_; }
    Color selectionColor() const { return selectionColor_; }
    void SetSelectionColor(Color color) { selectionColor_ = color; }
    void ActivateInputField();
    void DeactivateInputField();

    Signal<const std::string&>& valueChanged() { return valueChanged_; }
    Signal<const std::string&>& endEdit() { return endEdit_; }
    std::vector<HandlerBinding>& onValueChanged() { return onValueChanged_; }
    std::vector<HandlerBinding>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnDeselected() override;
    std::string_view itemKind() const override { return "input"; }
    std::vector<std::string> itemHandlers() const override { return HandlerNames({&onValueChanged_, &onEndEdit_}); }
    std::string itemText() const override { return text_; }

    static void Describe(TypeBuilder<InputField>& type);

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void Set(std::string text, bool notify);
    void Show();
    // The caret's strength, from 1 down to its faintest: full for a moment after each change, then pulsing.
    float CaretAlpha() const;

    std::string text_;
    int characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    bool editing_ = false;
    bool allSelected_ = false;
    Color selectionColor_{0.16f, 0.42f, 0.94f, 1};
    // When the text last changed or the edit began, in unscaled seconds.
    double lastChange_ = 0;
    Signal<const std::string&> valueChanged_;
    Signal<const std::string&> endEdit_;
    std::vector<HandlerBinding> onValueChanged_;
    std::vector<HandlerBinding> onEndEdit_;
};

// Cuts UTF-8 text to at most `limit` characters; the last character whole.
std::string TruncateCharacters(std::string_view text, int limit);
// Drops the last character of UTF-8 text.
void EraseLastCharacter(std::string& text);

}  // namespace engine::ui
