/*
 * Keeps the chosen index and the option texts apart from the nodes that show them: rows are made
 * when the list unfolds and destroyed when it folds. Clearing or adding options, and disabling,
 * fold the list first, so rows built from older options do not linger. Both value setters pass
 * through Set, which refreshes the caption before it tells the listeners.
 */
#include "engine/ui/dropdown.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine::ui {

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Name("Dropdown").Base<Selectable>();
    type.Field("captionText", &Dropdown::captionText_)
        .Field("list", &Dropdown::list_)
        .Required()
        .Field("listContent", &Dropdown::listContent_)
        .Required()
        .Field("itemTemplate", &Dropdown::itemTemplate_)
        .Required()
        .Field("options", &Dropdown::options_)
        .Field("value", &Dropdown::value_)
        .Field("onValueChanged", &Dropdown::onValueChanged_);
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    ShowCaption();
    // The list node may come in active, so a folded drop-down hides it here.
    if (list_ && !expanded_) list_->SetActive(false);
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    Hide();
}

// The index is kept: the caption empties because itemText finds no option for it, and options
// added later can fill it again.
void Dropdown::ClearOptions() {
    Hide();
    options_.clear();
    ShowCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    Hide();
    options_.insert(options_.end(), options.begin(), options.end());
    ShowCaption();
}

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

// Setting the present index again does nothing, so listeners hear only changes. An index outside
// the options is accepted and shows an empty caption. The value must be stored before ShowCaption,
// which reads it back through itemText.
void Dropdown::Set(int index, bool notify) {
    if (index == value_) return;
    value_ = index;
    ShowCaption();
    if (!notify) return;
    valueChanged_.Emit(value_);
    InvokeHandlers(onValueChanged_, HandlerArgument(std::int64_t(value_)));
}

std::string Dropdown::itemText() const {
    return value_ >= 0 && value_ < int(options_.size()) ? options_[std::size_t(value_)] : std::string();
}

void Dropdown::ShowCaption() {
    if (Text* caption = captionText_.get()) caption->SetText(itemText());
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (expanded_ || !list_) return;
    expanded_ = true;
    // Rows are in place before the list becomes active.
    MakeRows();
    list_->SetActive(true);
}

void Dropdown::Hide() {
    if (!expanded_) return;
    expanded_ = false;
    if (list_) list_->SetActive(false);
    DropRows();
}

// The rows are made each time the list unfolds, so that they always show the options as they are now.
void Dropdown::MakeRows() {
    Resources* resources = Resources::Current();
    const Template* row = resources ? resources->Load<Template>(itemTemplate_) : nullptr;
    Node* content = listContent_.get();
    // Without a row template or a content node the list unfolds with no rows.
    if (!row || !content) return;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Node* made = row->Instantiate(node().world(), content);
        if (!made) return;
        made->SetName("Option " + std::to_string(i));
        if (Text* text = made->GetScriptInChildren<Text>(true)) text->SetText(options_[i]);
        if (Button* button = made->GetScriptInChildren<Button>(true)) {
            const int index = int(i);
            rowClicks_.push_back(button->clicked().Connect([this, index] {
                Hide();
                SetValue(index);
            }));
        }
        rows_.push_back(made->handle());
    }
}

void Dropdown::DropRows() {
    rowClicks_.clear();
    for (const Handle<Node>& row : rows_) {
        // A row may have been destroyed elsewhere since it was made; its handle then gives null
        // and is passed over.
        if (Node* live = row.get()) live->Destroy();
    }
    rows_.clear();
}

}  // namespace engine::ui
