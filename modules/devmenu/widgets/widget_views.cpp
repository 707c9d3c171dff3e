/*
 * Ties the controls of the developer menu's widgets to their models, in both directions. Describe
 * registers a view's fields and handlers by name, and binding copies the model's state onto the
 * controls and, as a rule, connects their events only after that. A user's edit goes from a
 * control to the model's setter, and the setter shows the stored value back on the view through
 * the Show and Set methods here. That return trip could start the cycle again, so showing a value
 * mostly uses the calls that do not notify, and handlers compare with the model before they set
 * it.
 */
#include "modules/devmenu/widgets/widget_views.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "modules/devmenu/legacy/camera_utils_widget.h"
#include "modules/devmenu/widgets/labels.h"
#include "modules/devmenu/widgets/typed_number.h"

namespace modules::devmenu {

namespace {

// Gives the shortest decimal that reads back as the same float, so 0.1f becomes 0.1 rather than
// 0.100000.
std::string NumberText(float value) { return fmt::format("{}", value); }

// A widget's height in its column, which folding changes.
void SetRowHeight(engine::Node& node, float height) {
    // A node without a LayoutElement keeps its height; folding then only hides or shows the
    // editor.
    if (auto* element = node.GetScript<engine::ui::LayoutElement>()) {
        // Minimum and preferred height change together, since a minimum left at the expanded
        // height would keep a folded row tall. The widths are passed back as they were.
        element->SetMinSize({element->minSize().x, height});
        element->SetPreferredSize({element->preferredSize().x, height});
    }
}

}  // namespace

void WidgetView::Describe(engine::TypeBuilder<WidgetView>& type) {
    type.Name("DevMenu.WidgetView").Base<engine::Script>();
    // The label is not marked Required, which is why the methods that use it test it for null
    // first.
    type.Field("label", &WidgetView::label);
}

void WidgetView::ShowLabel(const std::string& text) {
    if (engine::ui::Text* shown = label.get()) shown->SetText(text);
}

void WidgetView::SetOutline(engine::Color color, float distance) {
    engine::ui::Text* shown = label.get();
    // Only a label that already has an outline is restyled; one with a width of zero does not gain
    // an outline here.
    if (shown && shown->outlineWidth() > 0) shown->SetOutline(color, distance);
}

void ButtonView::Describe(engine::TypeBuilder<ButtonView>& type) {
    type.Name("DevMenu.ButtonView").Base<WidgetView>();
    type.Field("buttonText", &ButtonView::buttonText).Field("button", &ButtonView::button).Required();
}

void ButtonView::Bind() {
    ShowLabel(model_->Label());
    ShowCaption(model_->Button());
    ShowInteractable(model_->Interactable());
    // The handler captures its own copy of model_ and nothing of the view.
    connections_.push_back(button->clicked().Connect([model = model_] { model->onClick.Emit(); }));
}

// Besides setting the text, gives the label's room to the button when there is no label. With a
// left anchor of 0.4 in the template, an empty text moves it to 0 and a later non-empty one puts
// it back to 0.4.
void ButtonView::ShowLabel(const std::string& text) {
    WidgetView::ShowLabel(text);
    auto* rect = button ? button->node().GetScript<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // Remembered once, before the first change to the anchor. Read again after an empty label, it
    // would give 0 and the template's position would be lost.
    if (!labelledLeft_) labelledLeft_ = rect->anchorMin().x;
    rect->SetAnchorMin({text.empty() ? 0.0f : *labelledLeft_, rect->anchorMin().y});
}

void ButtonView::ShowCaption(const std::string& caption) {
    if (engine::ui::Text* text = buttonText.get()) text->SetText(caption);
}

void ButtonView::ShowInteractable(bool interactable) {
    if (engine::ui::Button* shown = button.get()) shown->SetInteractable(interactable);
}

void DoubleButtonView::Describe(engine::TypeBuilder<DoubleButtonView>& type) {
    type.Name("DevMenu.DoubleButtonView").Base<WidgetView>();
    type.Field("buttonText", &DoubleButtonView::buttonText)
        .Field("button", &DoubleButtonView::button)
        .Required()
        .Field("secondaryButtonText", &DoubleButtonView::secondaryButtonText)
        .Field("secondaryButton", &DoubleButtonView::secondaryButton)
        .Required();
}

void DoubleButtonView::Bind() {
    ShowCaptions(model_->MainButton(), model_->SecondaryButton());
    connections_.push_back(button->clicked().Connect([model = model_] { model->onMainButtonClick.Emit(); }));
    connections_.push_back(
        secondaryButton->clicked().Connect([model = model_] { model->onSecondaryButtonClick.Emit(); }));
}

// Each text is tested on its own, so a template that lacks one caption still shows the other.
void DoubleButtonView::ShowCaptions(const std::string& main, const std::string& secondary) {
    if (engine::ui::Text* text = buttonText.get()) text->SetText(main);
    if (engine::ui::Text* text = secondaryButtonText.get()) text->SetText(secondary);
}

void CameraUtilitiesView::Describe(engine::TypeBuilder<CameraUtilitiesView>& type) {
    type.Name("DevMenu.CameraUtilitiesView").Base<WidgetView>();
    type.Field("utilities", &CameraUtilitiesView::utilities).Required();
}

// The tool sets itself up; no value is taken from the model, which holds none.
void CameraUtilitiesView::Bind() { utilities->Init(); }

void SeparatorView::Describe(engine::TypeBuilder<SeparatorView>& type) {
    type.Name("DevMenu.SeparatorView").Base<WidgetView>();
}

void SeparatorView::Bind() { ShowLabel(model_->Label()); }

void ColorView::Describe(engine::TypeBuilder<ColorView>& type) {
    type.Name("DevMenu.ColorView").Base<WidgetView>();
    type.Field("swatch", &ColorView::swatch)
        .Field("colorPicker", &ColorView::colorPicker)
        .Required()
        .Field("alphaSlider", &ColorView::alphaSlider)
        .Required()
        .Field("colorEditorObject", &ColorView::colorEditorObject)
        .Required()
        .Field("initialHeight", &ColorView::initialHeight)
        .Field("expandedHeight", &ColorView::expandedHeight);
    // Registered handlers can be called by name at a time when no model is bound, hence the tests
    // of model_ in RevertColor and ToggleEditor.
    type.Handler("RevertColor", &ColorView::RevertColor)
        .Handler("SetEditorState", &ColorView::SetEditorState)
        .Handler("ToggleEditor", &ColorView::ToggleEditor);
}

void ColorView::Bind() {
    ShowLabel(model_->Label());
    ShowColor(model_->Value());
    SetEditorState(!model_->IsCollapsed());
    // The alpha slider does not write to the model. It changes the picker, whose colorChanged
    // carries the whole colour on to the model. The comparison stops the slider from setting an
    // alpha the picker already has.
    connections_.push_back(alphaSlider->valueChanged().Connect([this](float alpha) {
        if (alpha != colorPicker->alpha()) colorPicker->SetAlpha(alpha);
    }));
    // The model stores a colour before it shows it, so if showing it makes the picker report the
    // same colour again, SameColor finds no difference and the round ends here.
    connections_.push_back(colorPicker->colorChanged().Connect([this](engine::Color color) {
        if (!SameColor(color, model_->Value())) model_->Value(color);
    }));
}

// Called when binding and to show the model's colour. The slider is set without notifying, so it
// does not send its alpha back to the picker.
void ColorView::ShowColor(engine::Color color) {
    colorPicker->SetCurrentColor(color);
    alphaSlider->SetValueWithoutNotify(color.a);
    if (engine::ui::Image* shown = swatch.get()) shown->SetColor(color);
}

// Changes only what is seen, not the model's collapsed flag; ToggleEditor is the way that goes
// through the model.
void ColorView::SetEditorState(bool expanded) {
    colorEditorObject->SetActive(expanded);
    SetRowHeight(node(), expanded ? expandedHeight : initialHeight);
}

void ColorView::ToggleEditor() {
    if (model_) model_->IsCollapsed(!model_->IsCollapsed());
}

// Goes through the model's setter, so a revert raises the same events as an edit, and raises none
// when the default is already held.
void ColorView::RevertColor() {
    if (model_) model_->Value(model_->DefaultColor());
}

void DropdownView::Describe(engine::TypeBuilder<DropdownView>& type) {
    type.Name("DevMenu.DropdownView").Base<WidgetView>();
    type.Field("dropdown", &DropdownView::dropdown).Required();
}

void DropdownView::Bind() {
    ShowLabel(model_->Label());
    // The options go in before the index, which has to refer to an entry of the new list.
    SetOptions(model_->Options());
    ShowIndex(model_->Value());
    connections_.push_back(dropdown->valueChanged().Connect([this](int index) {
        if (index != model_->Value()) model_->Value(index);
    }));
}

// Replaces the entries and keeps the selected index, without telling the model of the steps in
// between.
void DropdownView::SetOptions(const std::vector<std::string>& options) {
    // Read before the list is cleared, because clearing may change the selection.
    const int selected = dropdown->value();
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // Passing through -1 makes the next call a new selection rather than a repeat of the index
    // already held, so the entry now at that index gets shown even when only its text has changed.
    dropdown->SetValueWithoutNotify(-1);
    dropdown->SetValueWithoutNotify(selected);
}

void DropdownView::ShowIndex(int index) { dropdown->SetValueWithoutNotify(index); }

void RadioView::Describe(engine::TypeBuilder<RadioView>& type) {
    type.Name("DevMenu.RadioView").Base<WidgetView>();
    type.Field("toggleTemplate", &RadioView::toggleTemplate)
        .Required()
        .Field("toggleGroup", &RadioView::toggleGroup)
        .Required();
}

void RadioView::Bind() {
    ShowLabel(model_->Label());
    // The toggles are made here, so this has to come before SetToggleOn, which ignores an index
    // that has no toggle.
    SetOptions(model_->Options());
    SetToggleOn(model_->Value());
}

// Fits the toggles to the options and reuses those already there. Going from two options to four
// makes toggles 2 and 3 and labels all four; going back to two relabels 0 and 1, then removes 3
// and 2.
void RadioView::SetOptions(const std::vector<std::string>& options) {
    engine::Resources* resources = engine::Resources::Current();
    // Without resources or the template no toggle is added, but those that exist are still
    // relabelled and trimmed below.
    const engine::Template* made = resources ? resources->Load<engine::Template>(toggleTemplate) : nullptr;
    for (std::size_t i = toggles_.size(); i < options.size() && made; ++i) {
        engine::Node* node = made->Instantiate(toggleGroup->node().world(), &toggleGroup->node());
        engine::ui::Toggle* toggle = node ? node->GetScript<engine::ui::Toggle>() : nullptr;
        // Stopping leaves fewer toggles than options, so the code below and SetToggleOn check an
        // index against toggles_ and do not rely on the number of options.
        if (!toggle) break;
        // Switched off before it joins the group and before Scan listens, so a template saved as
        // on neither disturbs the current choice nor changes the model.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(toggleGroup.get());
        // Connection i belongs to toggle i. The two lists grow and shrink together, apart from
        // connections_, so that removing a toggle also drops its handler.
        toggleConnections_.push_back(toggle->valueChanged().Connect([this](bool) { Scan(); }));
        toggles_.emplace_back(toggle);
    }
    for (std::size_t i = 0; i < toggles_.size() && i < options.size(); ++i) {
        if (auto* text = toggles_[i]->node().GetScriptInChildren<engine::ui::Text>(true)) text->SetText(options[i]);
    }
    // Removing from the back keeps the indices of the remaining toggles, which are the values the
    // model holds.
    while (toggles_.size() > options.size()) {
        if (engine::ui::Toggle* toggle = toggles_.back().get()) {
            // Leaves the group before it is destroyed, so the group no longer counts it among its
            // choices.
            toggle->SetGroup(nullptr);
            toggle->node().Destroy();
        }
        toggles_.pop_back();
        toggleConnections_.pop_back();
    }
}

// An index outside the toggles, such as -1 or 3 with three of them, changes nothing. SetIsOn does
// notify, but the Scan it sets off finds the toggle that matches the model and leaves the value
// alone.
void RadioView::SetToggleOn(int index) {
    if (index >= 0 && index < int(toggles_.size())) toggles_[std::size_t(index)]->SetIsOn(true);
}

// Runs when any toggle changes, on or off, and looks for one that is on and is not the model's
// choice. With 0 held and toggle 2 just switched on, 0 is passed over even if it is still on, and
// 2 becomes the value. When all are off the model keeps its value.
void RadioView::Scan() {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        if (toggles_[i]->isOn() && int(i) != model_->Value()) model_->Value(int(i));
    }
}

void InputView::Describe(engine::TypeBuilder<InputView>& type) {
    type.Name("DevMenu.InputView").Base<WidgetView>();
    type.Field("inputField", &InputView::inputField).Required().Field("placeholder", &InputView::placeholder);
}

// One view serves three kinds of model, so each is tested by its own type.
bool InputView::Shows(const WidgetModel& model) const {
    return dynamic_cast<const InputModel*>(&model) || dynamic_cast<const IntInputModel*>(&model) ||
           dynamic_cast<const FloatInputModel*>(&model);
}

// The three kinds are separate final classes, so at most one cast succeeds. A model of another
// kind leaves the view unbound.
void InputView::Init(const std::shared_ptr<WidgetModel>& model) {
    if (auto text = std::dynamic_pointer_cast<InputModel>(model)) BindTo(std::move(text));
    if (auto whole = std::dynamic_pointer_cast<IntInputModel>(model)) BindTo(std::move(whole));
    if (auto number = std::dynamic_pointer_cast<FloatInputModel>(model)) BindTo(std::move(number));
}

template <class T>
void InputView::BindTo(std::shared_ptr<InputModelOf<T>> model) {
    // The handler connected below holds only a plain pointer, so the model has to live as long as
    // that connection.
    model_ = model;
    ShowLabel(model->Label());
    ShowPlaceholder(model->Placeholder());
    // A text takes anything typed and a whole number only digits; a decimal number keeps its template's rule.
    if constexpr (std::is_same_v<T, std::string>) inputField->SetContentType(engine::ui::InputContentType::Standard);
    if constexpr (std::is_same_v<T, int>) inputField->SetContentType(engine::ui::InputContentType::IntegerNumber);
    if constexpr (std::is_same_v<T, std::string>) {
        ShowText(model->Value());
    } else {
        // Both branches compile for both number types, but to_string is used only for int; for a
        // float it would show 0.5 as 0.500000.
        ShowText(std::is_same_v<T, int> ? std::to_string(model->Value()) : NumberText(float(model->Value())));
    }
    InputModelOf<T>* bound = model.get();
    // Acts when an edit ends, not on each key, so half-typed numbers do not reach the model.
    connections_.push_back(inputField->endEdit().Connect([bound](const std::string& text) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (text != bound->Value()) bound->Value(text);
        } else {
            const std::optional<T> parsed = ParseTypedNumber<T>(text);
            // Text that does not parse as a number leaves the model's value as it was.
            if (!parsed) return;
            if constexpr (std::is_same_v<T, int>) {
                if (*parsed != bound->Value()) bound->Value(*parsed);
            } else {
                // The field shows a float as text, so reading it back is compared with a
                // tolerance, and ending an edit without a real change raises no event.
                if (!ApproximatelyEqual(*parsed, bound->Value())) bound->Value(*parsed);
            }
        }
    }));
}

void InputView::ShowText(const std::string& text) { inputField->SetTextWithoutNotify(text); }

void InputView::ShowPlaceholder(const std::string& text) {
    if (engine::ui::Text* shown = placeholder.get()) shown->SetText(text);
}

void SliderView::Describe(engine::TypeBuilder<SliderView>& type) {
    type.Name("DevMenu.SliderView").Base<WidgetView>();
    type.Field("currentValue", &SliderView::currentValue).Field("slider", &SliderView::slider).Required();
}

void SliderView::Bind() {
    ShowLabel(model_->Label());
    // Also shows the value and corrects the model. It runs before the slider is connected, so the
    // handler below does not hear the first set-up.
    ShowRange(model_->Min(), model_->Max(), model_->WholeNumbers());
    connections_.push_back(slider->valueChanged().Connect([this](float) {
        ShowValueText();
        TakeSlidersValue();
    }));
}

// The slider needs its rules before its value. A model holding 5 with a range of 0 to 1 shows 1 on
// the slider, and TakeSlidersValue then stores that 1 in the model.
void SliderView::ShowRange(float min, float max, bool wholeNumbers) {
    slider->SetWholeNumbers(wholeNumbers);
    slider->SetRange(min, max);
    ShowValue(model_->Value());
    TakeSlidersValue();
}

// Returns what the slider holds afterwards, which can differ from what was asked: 5 on a range of
// 0 to 1 comes back as 1.
float SliderView::ShowValue(float value) {
    slider->SetValueWithoutNotify(value);
    ShowValueText();
    return slider->value();
}

// The model holds what the slider shows, so that a value out of range is neither kept nor saved.
void SliderView::TakeSlidersValue() {
    // Setting the model shows the value on the slider again; the comparison keeps that from going
    // round once more.
    if (!ApproximatelyEqual(slider->value(), model_->Value())) model_->Value(slider->value());
}

// Reads the slider and not the model, because during a drag the text is refreshed before the model
// takes the value.
void SliderView::ShowValueText() {
    if (engine::ui::Text* text = currentValue.get()) text->SetText(NumberText(slider->value()));
}

void SwitchView::Describe(engine::TypeBuilder<SwitchView>& type) {
    type.Name("DevMenu.SwitchView").Base<WidgetView>();
    type.Field("value", &SwitchView::value)
        .Field("leftButton", &SwitchView::leftButton)
        .Required()
        .Field("rightButton", &SwitchView::rightButton)
        .Required();
}

void SwitchView::Bind() {
    ShowLabel(model_->Label());
    // at() throws when the index has no option, so a switch needs its options before it is bound;
    // an empty list cannot be shown.
    ShowOption(model_->Options().at(std::size_t(model_->Value())));
    // The arrows pass an index that may lie one outside the list, and the model wraps it. With
    // three options, left from 0 asks for -1 and gets 2, and right from 2 asks for 3 and gets 0.
    connections_.push_back(leftButton->clicked().Connect([model = model_] { model->Value(model->Value() - 1); }));
    connections_.push_back(rightButton->clicked().Connect([model = model_] { model->Value(model->Value() + 1); }));
}

void SwitchView::ShowOption(const std::string& option) {
    if (engine::ui::Text* text = value.get()) text->SetText(option);
}

void TumblerView::Describe(engine::TypeBuilder<TumblerView>& type) {
    type.Name("DevMenu.TumblerView").Base<WidgetView>();
    type.Field("onIndicator", &TumblerView::onIndicator)
        .Required()
        .Field("offIndicator", &TumblerView::offIndicator)
        .Required()
        .Field("button", &TumblerView::button)
        .Required();
}

void TumblerView::Bind() {
    ShowLabel(model_->Label());
    SetState(model_->Value());
    // The click changes only the model; the indicators follow when the model shows its new value
    // through SetState.
    connections_.push_back(button->clicked().Connect([model = model_] { model->Value(!model->Value()); }));
}

// Exactly one of the two indicators is active after each call.
void TumblerView::SetState(bool on) {
    onIndicator->SetActive(on);
    offIndicator->SetActive(!on);
}

template <class Vec>
void VectorView<Vec>::Bind() {
    this->ShowLabel(this->model_->Label());
    SetFieldsValues(this->model_->Value());
    for (int i = 0; i < kComponents; ++i) {
        // The end of an edit in one field reads them all, since the model takes only a whole
        // vector.
        this->connections_.push_back(Field(i).endEdit().Connect([this](const std::string&) { ReadFields(); }));
    }
}

// Any component other than 0 or 1 gives the z field. Callers stay below kComponents, so a
// two-number view, which registers no z field, does not reach it.
template <class Vec>
engine::ui::InputField& VectorView<Vec>::Field(int component) const {
    return *(component == 0 ? xInputField : component == 1 ? yInputField : zInputField);
}

template <class Vec>
void VectorView<Vec>::SetFieldsValues(Vec value) {
    for (int i = 0; i < kComponents; ++i) Field(i).SetTextWithoutNotify(NumberText(value[i]));
}

// Every field must hold a number for the vector to change.
template <class Vec>
void VectorView<Vec>::ReadFields() {
    // Collected apart from the model, so a bad field part way through leaves no half-changed
    // vector: with 1, abc and 3 typed, nothing is set.
    Vec typed{0};
    for (int i = 0; i < kComponents; ++i) {
        const std::optional<float> parsed = ParseTypedNumber<float>(Field(i).text());
        if (!parsed) return;
        typed[i] = *parsed;
    }
    // Differences below a distance of about 0.00001 count as none, so leaving a field untouched
    // raises no event.
    if (!SameVector(typed, this->model_->Value())) this->model_->Value(typed);
}

template <class Vec>
void VectorView<Vec>::DropToDefault() {
    if (this->model_) this->model_->Value(this->model_->DefaultValue());
}

// The drag moves the component in whole steps; what is left of a step waits for the next movement.
template <class Vec>
void VectorView<Vec>::OnDrag(int component, float deltaX) {
    // The component comes from a handle's registered field, so its range is checked here before it
    // is used as an index. A step of zero or less would make the division below meaningless.
    if (!this->model_ || component < 0 || component >= kComponents || dragStep <= 0) return;
    float& accumulator = currentDrag_[component];
    accumulator += deltaX * dragMultiplier;
    // With a step of 0.5 and a multiplier of 0.1, a drag of 12 accumulates 1.2, which is two whole
    // steps. The value rises by 1.0 and 0.2 is kept; a drag of -12 lowers it by 1.0 and keeps
    // -0.2.
    const float steps = std::floor(std::fabs(accumulator) / dragStep);
    // The movement so far stays in the accumulator, so slow drags add up to a step in the end.
    if (steps <= 0) return;
    Vec value = this->model_->Value();
    value[component] += (accumulator >= 0 ? 1.0f : -1.0f) * dragStep * steps;
    this->model_->Value(value);
    // fmod keeps the sign of the accumulator, so what is left still counts in the direction of the
    // drag.
    accumulator = std::fmod(accumulator, dragStep);
}

// The template's members are defined in this source file, so the two vector types in use are
// instantiated here for other files to link against. A further type needs a line of its own.
template class VectorView<engine::Vec2>;
template class VectorView<engine::Vec3>;

void Vector2View::Describe(engine::TypeBuilder<Vector2View>& type) {
    type.Name("DevMenu.Vector2View").Base<WidgetView>();
    type.Field("dragMultiplier", &Vector2View::dragMultiplier)
        .Field("dragStep", &Vector2View::dragStep)
        .Field("xInputField", &Vector2View::xInputField)
        .Required()
        .Field("yInputField", &Vector2View::yInputField)
        .Required();
    type.Handler("DropToDefault", &Vector2View::DropToDefault);
}

void Vector3View::Describe(engine::TypeBuilder<Vector3View>& type) {
    type.Name("DevMenu.Vector3View").Base<WidgetView>();
    type.Field("dragMultiplier", &Vector3View::dragMultiplier)
        .Field("dragStep", &Vector3View::dragStep)
        .Field("xInputField", &Vector3View::xInputField)
        .Required()
        .Field("yInputField", &Vector3View::yInputField)
        .Required()
        .Field("zInputField", &Vector3View::zInputField)
        .Required();
    type.Handler("DropToDefault", &Vector3View::DropToDefault);
}

void VectorComponentDrag::Describe(engine::TypeBuilder<VectorComponentDrag>& type) {
    type.Name("DevMenu.VectorComponentDrag").Base<engine::Script>();
    type.Field("component", &VectorComponentDrag::component);
}

// The handle belongs to the nearest vector view above it.
void VectorComponentDrag::OnDrag(const engine::ui::PointerEvent& event) {
    // Starts at the handle's own node and stops at the first target, so in a transform widget a
    // handle moves only the vector it sits in. With no target above it the drag does nothing.
    for (engine::Node* at = &node(); at; at = at->parent()) {
        if (auto* target = at->GetScript<VectorDragTarget>()) {
            target->OnDrag(component, event.delta.x);
            return;
        }
    }
}

void TransformView::Describe(engine::TypeBuilder<TransformView>& type) {
    type.Name("DevMenu.TransformView").Base<WidgetView>();
    type.Field("positionView", &TransformView::positionView)
        .Required()
        .Field("rotationView", &TransformView::rotationView)
        .Required()
        .Field("scaleView", &TransformView::scaleView)
        .Required()
        .Field("editorObject", &TransformView::editorObject)
        .Required()
        .Field("initialHeight", &TransformView::initialHeight)
        .Field("expandedHeight", &TransformView::expandedHeight);
    type.Handler("SetEditorState", &TransformView::SetEditorState)
        .Handler("ToggleEditor", &TransformView::ToggleEditor);
}

// Each part is a vector widget of its own whose changes go to the transform model.
void TransformView::Bind() {
    ShowLabel(model_->Label());
    const auto part = [this](std::string_view label, engine::Vec3 value, engine::Vec3 defaultValue, Vector3View& view,
                             void (TransformModel::*set)(engine::Vec3), engine::Vec3 (TransformModel::*get)() const) {
        auto model = std::make_shared<Vector3Model>();
        model->Label(std::string(label));
        // The part's model is not bound or connected yet, so these setters only store and nothing
        // is written back to the transform.
        model->Value(value);
        model->DefaultValue(defaultValue);
        // The comparison ends the round trip. If 370 degrees is typed and the transform model
        // keeps 10, SetRotation puts 10 in the part, whose onChange then finds 10 already held and
        // stops.
        connections_.push_back(model->onChange.Connect([transform = model_.get(), set, get](engine::Vec3 changed) {
            if (!SameVector(changed, (transform->*get)())) (transform->*set)(changed);
        }));
        // The part is bound by hand, as the menu does not add it. Without this its setters would
        // only store, and later changes would not appear in the fields.
        model->widgetInstance = &view;
        view.Init(model);
        return model;
    };
    positionModel_ = part(Labels::LocalPosition, model_->LocalPosition(), engine::Vec3{0}, *positionView,
                          &TransformModel::LocalPosition, &TransformModel::LocalPosition);
    rotationModel_ = part(Labels::LocalRotation, model_->LocalRotation(), engine::Vec3{0}, *rotationView,
                          &TransformModel::LocalRotation, &TransformModel::LocalRotation);
    // The default scale is 1 where the other two are 0, so dropping to default does not shrink the
    // node to nothing.
    scaleModel_ = part(Labels::LocalScale, model_->LocalScale(), engine::Vec3{1}, *scaleView,
                       &TransformModel::LocalScale, &TransformModel::LocalScale);
    SetEditorState(false);
}

// The part models exist only after Bind, so an earlier call is ignored. Setting the part's model,
// not its fields, keeps the two in agreement.
void TransformView::SetPosition(engine::Vec3 value) {
    if (positionModel_) positionModel_->Value(value);
}
void TransformView::SetRotation(engine::Vec3 value) {
    if (rotationModel_) rotationModel_->Value(value);
}
void TransformView::SetScale(engine::Vec3 value) {
    if (scaleModel_) scaleModel_->Value(value);
}

void TransformView::SetEditorState(bool expanded) {
    editorObject->SetActive(expanded);
    SetRowHeight(node(), expanded ? expandedHeight : initialHeight);
}

// The transform model has no collapsed flag, so the editor object's own active state is what gets
// flipped.
void TransformView::ToggleEditor() { SetEditorState(!editorObject->activeSelf()); }

void WidgetGroupView::Describe(engine::TypeBuilder<WidgetGroupView>& type) {
    type.Name("DevMenu.WidgetGroupView").Base<WidgetView>();
    type.Field("container", &WidgetGroupView::container)
        .Required()
        .Field("groupObject", &WidgetGroupView::groupObject)
        .Required();
    type.Handler("SetActive", &WidgetGroupView::SetActive).Handler("ToggleActive", &WidgetGroupView::ToggleActive);
}

void WidgetGroupView::Bind() {
    ShowLabel(model_->Label());
    ShowCollapsed(model_->IsCollapsed());
}

void WidgetGroupView::ShowCollapsed(bool collapsed) { groupObject->SetActive(!collapsed); }

// Open is the opposite of the model's collapsed flag, so the argument is inverted here and
// inverted again in ShowCollapsed.
void WidgetGroupView::SetActive(bool open) {
    if (model_) model_->IsCollapsed(!open);
}

void WidgetGroupView::ToggleActive() {
    if (model_) model_->IsCollapsed(!model_->IsCollapsed());
}

void BuildInfoView::Describe(engine::TypeBuilder<BuildInfoView>& type) {
    type.Name("DevMenu.BuildInfoView").Base<WidgetView>();
    type.Field("versionText", &BuildInfoView::versionText)
        .Field("buildText", &BuildInfoView::buildText)
        .Field("branchText", &BuildInfoView::branchText);
}

// The texts are filled in once, at binding. Each is optional, so a template may show only some of
// the three.
void BuildInfoView::Bind() {
    if (engine::ui::Text* text = versionText.get()) text->SetText("Version = " + model_->Version());
    if (engine::ui::Text* text = buildText.get()) text->SetText("Build = " + model_->Build());
    if (engine::ui::Text* text = branchText.get()) text->SetText("Branch = " + model_->Branch());
}

}  // namespace modules::devmenu
