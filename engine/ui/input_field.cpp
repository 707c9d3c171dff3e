#include "engine/ui/input_field.h"

#include <cmath>
#include <numbers>

#include "engine/base/game_time.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Either Ctrl key held at some moment of the frame, which with A selects the whole text, as a desktop's text fields
// do: a shortcut pressed quickly may put Ctrl down and up again within one frame.
bool ControlHeld(const Input& input) {
    for (const char* name : {"Left Ctrl", "Right Ctrl"}) {
        if (input.GetKey(name) || input.GetKeyDown(name) || input.GetKeyUp(name)) return true;
    }
    return false;
}

// The caret is full for this long after a change, then pulses once a second down to its faintest.
constexpr double kCaretSteadySeconds = 0.5;
constexpr float kCaretFaintest = 0.3f;

// One typed character (its UTF-8 bytes) applied to what the field holds: "\b" takes back the last character, and a
// field of whole numbers takes only digits and a leading minus.
void ApplyTyped(std::string& text, std::string_view character, InputContentType type) {
    const char c = character.front();
    if (c == '\b') {
        EraseLastCharacter(text);
    } else if (type == InputContentType::Standard || (c >= '0' && c <= '9') || (c == '-' && text.empty())) {
        text += character;
    }
}

// The length in bytes of the UTF-8 character that `text` starts with.
std::size_t FirstCharacterSize(std::string_view text) {
    std::size_t size = 1;
    while (size < text.size() && Continuation(text[size])) ++size;
    return size;
}

}  // namespace

void Describe(TypeBuilder<InputContentType>& type) {
    type.Name("InputContentType")
        .Value("Standard", InputContentType::Standard)
        .Value("IntegerNumber", InputContentType::IntegerNumber);
}

std::string TruncateCharacters(std::string_view text, int limit) {
    if (limit <= 0) return std::string(text);
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Continuation(text[i])) continue;
        if (count == limit) return std::string(text.substr(0, i));
        ++count;
    }
    return std::string(text);
}

void EraseLastCharacter(std::string& text) {
    while (!text.empty() && Continuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Name("InputField").Base<Selectable>();
    type.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("contentType", &InputField::contentType_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("selectionColor", &InputField::selectionColor_)
        .Field("onValueChanged", &InputField::onValueChanged_)
        .Field("onEndEdit", &InputField::onEndEdit_);
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    Show();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    if (editing_) DeactivateInputField();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Handle<Text>(text);
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = Handle<Graphic>(placeholder);
    Show();
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
    text = TruncateCharacters(text, characterLimit_);
    if (text == text_) return;
    text_ = std::move(text);
    allSelected_ = false;
    lastChange_ = time().unscaledTime;
    Show();
    if (!notify) return;
    // A copy: a listener may rewrite the field while it hears the change.
    const std::string value = text_;
    valueChanged_.Emit(value);
    InvokeHandlers(onValueChanged_, HandlerArgument(value));
}

void InputField::Show() {
    if (Text* shown = textComponent_.get()) {
        shown->SetText(editing_ ? text_ + "|" : text_);
        shown->ClearCharacterColors();
        const int count = shown->characterCount();
        if (allSelected_) {
            for (int i = 0; i + 1 < count; ++i) shown->SetCharacterColor(i, selectionColor_);
        }
        if (editing_) shown->SetCharacterColor(count - 1, shown->color().WithAlpha(shown->color().a * CaretAlpha()));
    }
    if (Graphic* placeholder = placeholder_.get()) placeholder->SetEnabled(text_.empty() && !editing_);
}

float InputField::CaretAlpha() const {
    const double since = time().unscaledTime - lastChange_;
    if (since < kCaretSteadySeconds) return 1;
    // A cosine from full to faintest and back, once a second.
    const double pulse = 0.5 + 0.5 * std::cos((since - kCaretSteadySeconds) * 2 * std::numbers::pi);
    return kCaretFaintest + (1 - kCaretFaintest) * static_cast<float>(pulse);
}

void InputField::ActivateInputField() {
    if (editing_ || !IsInteractable()) return;
    editing_ = true;
    lastChange_ = time().unscaledTime;
    ui().SetSelected(this);
    Show();
}

void InputField::DeactivateInputField() {
    if (!editing_) return;
    editing_ = false;
    allSelected_ = false;
    if (UiSystem* system = uiHandle().get(); system && system->selected() == this) system->SetSelected(nullptr);
    Show();
    const std::string value = text_;
    endEdit_.Emit(value);
    InvokeHandlers(onEndEdit_, HandlerArgument(value));
}

void InputField::OnDeselected() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnUpdate() {
    if (!editing_) return;
    const Input& input = ui().input();
    if (ControlHeld(input) && input.GetKeyDown("A") && !text_.empty()) allSelected_ = true;
    // Each character is a change of its own, so that a listener that refuses one (and puts the text back) keeps the
    // others typed in the same frame, before it and after it.
    for (std::string_view typed = input.text(); !typed.empty();) {
        const std::size_t size = FirstCharacterSize(typed);
        std::string next = text_;
        // What is typed over the whole text selected takes its place; a Backspace takes it all.
        if (allSelected_) {
            next.clear();
            allSelected_ = false;
        }
        ApplyTyped(next, typed.substr(0, size), contentType_);
        SetText(std::move(next));
        typed.remove_prefix(size);
    }
    Show();
}

}  // namespace engine::ui
