#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/ui/pointer.h"
#include "modules/devmenu/widgets/widget_models.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Button;
class ColorPicker;
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui
namespace modules::devmenu::legacy {
class UICameraUtilsWidget;
}

namespace modules::devmenu {

// The face of one widget in the menu, made from its kind's template: it copies the model into its controls when it
// is bound, and writes what the user does back through the model's setters. It never changes the model otherwise.
class WidgetView : public engine::Script {
public:
    engine::Handle<engine::ui::Text> label;

    // Binds the view to a model of its kind; a model of another kind leaves the view as it is.
    virtual void Init(const std::shared_ptr<WidgetModel>& model) = 0;
    // Whether this is a view of the model's kind, which the model then keeps up to date.
    virtual bool Shows(const WidgetModel& model) const = 0;
    virtual void ShowLabel(const std::string& text);
    // The colour and width of the label's outline, when it has one.
    void SetOutline(engine::Color color, float distance);

    static void Describe(engine::TypeBuilder<WidgetView>& type);

protected:
    std::vector<engine::Connection> connections_;
};

// A view of one model kind, holding the model it was bound to.
template <class Model>
class WidgetViewOf : public WidgetView {
public:
    void Init(const std::shared_ptr<WidgetModel>& model) final {
        if (auto own = std::dynamic_pointer_cast<Model>(model)) {
            model_ = std::move(own);
            Bind();
        }
    }
    bool Shows(const WidgetModel& model) const final { return dynamic_cast<const Model*>(&model) != nullptr; }

protected:
    virtual void Bind() = 0;
    std::shared_ptr<Model> model_;
};

class ButtonView final : public WidgetViewOf<ButtonModel> {
public:
    engine::Handle<engine::ui::Text> buttonText;
    engine::Handle<engine::ui::Button> button;

    void ShowCaption(const std::string& caption);
    void ShowInteractable(bool interactable);
    // A button without a label takes its whole row.
    void ShowLabel(const std::string& text) override;

    static void Describe(engine::TypeBuilder<ButtonView>& type);

private:
    void Bind() override;

    std::optional<float> labelledLeft_;  // where the button starts beside a label, as a fraction of the row
};

class DoubleButtonView final : public WidgetViewOf<DoubleButtonModel> {
public:
    engine::Handle<engine::ui::Text> buttonText;
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> secondaryButtonText;
    engine::Handle<engine::ui::Button> secondaryButton;

    void ShowCaptions(const std::string& main, const std::string& secondary);

    static void Describe(engine::TypeBuilder<DoubleButtonView>& type);

private:
    void Bind() override;
};

// The camera tool: its controls and their work are the older menu's camera widget, which this view starts.
class CameraUtilitiesView final : public WidgetViewOf<CameraUtilitiesModel> {
public:
    engine::Handle<legacy::UICameraUtilsWidget> utilities;

    static void Describe(engine::TypeBuilder<CameraUtilitiesView>& type);

private:
    void Bind() override;
};

class SeparatorView final : public WidgetViewOf<SeparatorModel> {
public:
    static void Describe(engine::TypeBuilder<SeparatorView>& type);

private:
    void Bind() override;
};

// A colour: a swatch always, and, while expanded, a hue-saturation-value picker with an alpha slider.
class ColorView final : public WidgetViewOf<ColorModel> {
public:
    engine::Handle<engine::ui::Image> swatch;
    engine::Handle<engine::ui::ColorPicker> colorPicker;
    engine::Handle<engine::ui::Slider> alphaSlider;
    engine::Handle<engine::Node> colorEditorObject;
    float initialHeight = 90;
    float expandedHeight = 420;

    void ShowColor(engine::Color color);
    void SetEditorState(bool expanded);
    void ToggleEditor();
    void RevertColor();

    static void Describe(engine::TypeBuilder<ColorView>& type);

private:
    void Bind() override;
};

class DropdownView final : public WidgetViewOf<DropdownModel> {
public:
    engine::Handle<engine::ui::Dropdown> dropdown;

    // Replaces the entries, keeping the selected index.
    void SetOptions(const std::vector<std::string>& options);
    void ShowIndex(int index);

    static void Describe(engine::TypeBuilder<DropdownView>& type);

private:
    void Bind() override;
};

class RadioView final : public WidgetViewOf<RadioModel> {
public:
    // The template of one option's toggle, by address.
    std::string toggleTemplate;
    engine::Handle<engine::ui::ToggleGroup> toggleGroup;

    // One toggle per option, reusing those there are and dropping the rest from the end.
    void SetOptions(const std::vector<std::string>& options);
    void SetToggleOn(int index);
    std::size_t toggleCount() const { return toggles_.size(); }

    static void Describe(engine::TypeBuilder<RadioView>& type);

private:
    void Bind() override;
    void Scan();

    std::vector<engine::Handle<engine::ui::Toggle>> toggles_;
    std::vector<engine::Connection> toggleConnections_;
};

// One field for a text, a whole number or a number; a number that does not parse is ignored.
class InputView final : public WidgetView {
public:
    engine::Handle<engine::ui::InputField> inputField;
    engine::Handle<engine::ui::Text> placeholder;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    bool Shows(const WidgetModel& model) const override;
    void ShowText(const std::string& text);
    void ShowPlaceholder(const std::string& text);

    static void Describe(engine::TypeBuilder<InputView>& type);

private:
    template <class T>
    void BindTo(std::shared_ptr<InputModelOf<T>> model);

    std::shared_ptr<WidgetModel> model_;
};

class SliderView final : public WidgetViewOf<SliderModel> {
public:
    engine::Handle<engine::ui::Text> currentValue;
    engine::Handle<engine::ui::Slider> slider;

    // Shows the model's value in the new range; a value out of it is brought into it, on the model too.
    void ShowRange(float min, float max, bool wholeNumbers);
    // Returns the value as the slider takes it: inside its range, and whole in whole-number mode.
    float ShowValue(float value);

    static void Describe(engine::TypeBuilder<SliderView>& type);

private:
    void Bind() override;
    void ShowValueText();
    void TakeSlidersValue();
};

class SwitchView final : public WidgetViewOf<SwitchModel> {
public:
    engine::Handle<engine::ui::Text> value;
    engine::Handle<engine::ui::Button> leftButton;
    engine::Handle<engine::ui::Button> rightButton;

    void ShowOption(const std::string& option);

    static void Describe(engine::TypeBuilder<SwitchView>& type);

private:
    void Bind() override;
};

class TumblerView final : public WidgetViewOf<TumblerModel> {
public:
    engine::Handle<engine::Node> onIndicator;
    engine::Handle<engine::Node> offIndicator;
    engine::Handle<engine::ui::Button> button;

    void SetState(bool on);

    static void Describe(engine::TypeBuilder<TumblerView>& type);

private:
    void Bind() override;
};

// What a component's drag handle scrubs.
class VectorDragTarget {
public:
    virtual ~VectorDragTarget() = default;
    // A sideways drag of a component's handle by `deltaX` canvas units.
    virtual void OnDrag(int component, float deltaX) = 0;
};

// Two or three number fields; each component can also be scrubbed by dragging its letter sideways, in steps.
template <class Vec>
class VectorView : public WidgetViewOf<VectorModelOf<Vec>>, public VectorDragTarget {
public:
    static constexpr int kComponents = Vec::length();

    float dragMultiplier = 0.01f;
    float dragStep = 0.1f;
    // The fields of x, y and, for three components, z.
    engine::Handle<engine::ui::InputField> xInputField;
    engine::Handle<engine::ui::InputField> yInputField;
    engine::Handle<engine::ui::InputField> zInputField;

    void SetFieldsValues(Vec value);
    void DropToDefault();
    void OnDrag(int component, float deltaX) override;

protected:
    void Bind() override;

private:
    engine::ui::InputField& Field(int component) const;
    void ReadFields();

    float currentDrag_[kComponents] = {};
};

class Vector2View final : public VectorView<engine::Vec2> {
public:
    static void Describe(engine::TypeBuilder<Vector2View>& type);
};

class Vector3View final : public VectorView<engine::Vec3> {
public:
    static void Describe(engine::TypeBuilder<Vector3View>& type);
};

// The letter beside a vector's field: dragging it sideways scrubs that component.
class VectorComponentDrag final : public engine::Script, public engine::ui::PointerHandler {
public:
    int component = 0;

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnDrag(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::TypeBuilder<VectorComponentDrag>& type);
};

// A node's local position, rotation and scale as three vectors, folded away until expanded.
class TransformView final : public WidgetViewOf<TransformModel> {
public:
    engine::Handle<Vector3View> positionView;
    engine::Handle<Vector3View> rotationView;
    engine::Handle<Vector3View> scaleView;
    engine::Handle<engine::Node> editorObject;
    float initialHeight = 90;
    float expandedHeight = 400;

    void SetPosition(engine::Vec3 value);
    void SetRotation(engine::Vec3 value);
    void SetScale(engine::Vec3 value);
    void SetEditorState(bool expanded);
    void ToggleEditor();

    static void Describe(engine::TypeBuilder<TransformView>& type);

private:
    void Bind() override;

    std::shared_ptr<Vector3Model> positionModel_;
    std::shared_ptr<Vector3Model> rotationModel_;
    std::shared_ptr<Vector3Model> scaleModel_;
};

class WidgetGroupView final : public WidgetViewOf<WidgetGroupModel> {
public:
    engine::Handle<engine::Node> container;
    engine::Handle<engine::Node> groupObject;

    void ShowCollapsed(bool collapsed);
    // The expand control: true opens the group.
    void SetActive(bool open);
    void ToggleActive();

    static void Describe(engine::TypeBuilder<WidgetGroupView>& type);

private:
    void Bind() override;
};

class BuildInfoView final : public WidgetViewOf<BuildInfoModel> {
public:
    engine::Handle<engine::ui::Text> versionText;
    engine::Handle<engine::ui::Text> buildText;
    engine::Handle<engine::ui::Text> branchText;

    static void Describe(engine::TypeBuilder<BuildInfoView>& type);

private:
    void Bind() override;
};

}  // namespace modules::devmenu
