#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/resources/handler_binding.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button;
class Text;

// A drop-down list: a box that shows the chosen option, and a tap on it unfolds the list of every option; a tap on
// one chooses it and folds the list again, as does a second tap on the box. The list is a node of the template that
// stays hidden while folded, with one row per option made from a row template (a button holding a text) under its
// content. Its listeners hear the chosen index when it changes.
class Dropdown final : public Selectable {
public:
    explicit Dropdown(UiSystem& ui) : Selectable(ui) {}

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    // The chosen index; -1 for none. Setting it tells the listeners when it changes.
    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool expanded() const { return expanded_; }
    void Show();
    void Hide();

    Text* captionText() const { return captionText_.get(); }
    Signal<int>& valueChanged() { return valueChanged_; }
    std::vector<HandlerBinding>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(const PointerEvent& event) override;
    std::string_view itemKind() const override { return "dropdown"; }
    std::vector<std::string> itemHandlers() const override { return HandlerNames({&onValueChanged_}); }
    std::string itemText() const override;

    static void Describe(TypeBuilder<Dropdown>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(int index, bool notify);
    void ShowCaption();
    void MakeRows();
    void DropRows();

    std::vector<std::string> options_;
    int value_ = -1;
    bool expanded_ = false;
    Handle<Text> captionText_;
    Handle<Node> list_;
    Handle<Node> listContent_;
    std::string itemTemplate_;
    std::vector<Handle<Node>> rows_;
    std::vector<Connection> rowClicks_;
    Signal<int> valueChanged_;
    std::vector<HandlerBinding> onValueChanged_;
};

}  // namespace engine::ui
