#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "modules/devmenu/colorschemes/same_color.h"

namespace engine {
class Node;
}

namespace modules::devmenu {

class WidgetView;

// One widget of the developer menu as code sees it: its label, its value and the events that tell of changes. The
// menu binds a view to it when it is added; from then on its setters show each change on the view, and what the user
// does on the view comes back through the same setters, so a handler hears a change the same way whoever made it.
// Until it is bound a setter only stores. Most kinds are kept in the menu's save file, one JSON object each, and read
// back through the same setters.
class WidgetModel {
public:
    virtual ~WidgetModel();

    // The widget's key in the save file; the menu makes one up when it is empty.
    std::string id;
    // The bound view; empty until the model is added.
    engine::Handle<WidgetView> widgetInstance;
    // Raised after the kind's own change events whenever a value changes while its view is bound.
    engine::Signal<> onWidgetValueChanged;

    // Whether the menu saves and restores this widget.
    virtual bool ShouldBeSerialized() const { return true; }
    virtual void ShouldBeSerialized(bool value) { (void)value; }
    // Called once the model has been filled from the save file.
    virtual void OnDataPopulated() {}

    // The saved form: one member per saved property, in the kind's order.
    virtual void WriteJson(nlohmann::ordered_json& object) const;
    // Assigns the saved members through their setters, in the order they are written; unknown members are skipped.
    // A member of the wrong type throws, leaving what was assigned before it.
    virtual void Populate(const nlohmann::ordered_json& object);

protected:
    // Assigns one saved member; false when the kind has no such property.
    virtual bool ReadJsonMember(std::string_view name, const nlohmann::ordered_json& value);
    // The bound view when it is a view of this model's kind, else null.
    template <class View>
    View* BoundView() const {
        return dynamic_cast<View*>(widgetInstance.get());
    }
};

// A kind whose models the menu leaves out of the save file unless a caller says otherwise.
class UnsavedWidgetModel : public WidgetModel {
public:
    bool ShouldBeSerialized() const override { return shouldBeSerialized_; }
    void ShouldBeSerialized(bool value) override { shouldBeSerialized_ = value; }

private:
    bool shouldBeSerialized_ = false;
};

// A kind with a label; the label is saved with the kind's values.
template <class Base>
class Labelled : public Base {
public:
    const std::string& Label() const { return label_; }
    void Label(std::string label);

protected:
    void WriteLabel(nlohmann::ordered_json& object) const;
    bool ReadLabel(std::string_view name, const nlohmann::ordered_json& value);

    std::string label_;
};

class ButtonModel final : public Labelled<UnsavedWidgetModel> {
public:
    engine::Signal<> onClick;

    const std::string& Button() const { return button_; }
    void Button(std::string caption);
    bool Interactable() const { return interactable_; }
    void Interactable(bool interactable);

private:
    std::string button_;
    bool interactable_ = true;
};

class DoubleButtonModel final : public UnsavedWidgetModel {
public:
    engine::Signal<> onMainButtonClick;
    engine::Signal<> onSecondaryButtonClick;

    const std::string& MainButton() const { return mainButton_; }
    void MainButton(std::string caption);
    const std::string& SecondaryButton() const { return secondaryButton_; }
    void SecondaryButton(std::string caption);

private:
    std::string mainButton_;
    std::string secondaryButton_;
};

class SeparatorModel final : public Labelled<UnsavedWidgetModel> {};

// A labelled kind that holds one value, saved as "Value" beside its label. Setting a value equal to the one held
// changes nothing; another is stored, then shown on the bound view and told by the kind's own events, and last by
// onWidgetValueChanged. Until the model is bound it is only stored.
template <class T>
class ValueModel : public Labelled<WidgetModel> {
public:
    const T& Value() const { return value_; }
    void Value(T value);

    void WriteJson(nlohmann::ordered_json& object) const override;

protected:
    bool ReadJsonMember(std::string_view name, const nlohmann::ordered_json& value) override;

    T value_{};

private:
    // The value the kind keeps of one it is given.
    virtual T Admitted(T value) const { return value; }
    // Shows the held value on the bound view and raises the kind's own events; false when there is no view of the
    // kind or nothing to tell, and so no change to tell of.
    virtual bool ShowChange() = 0;
};

class ColorModel final : public ValueModel<engine::Color> {
public:
    engine::Signal<engine::Color> onChange;

    // What the revert control restores.
    engine::Color DefaultColor() const { return defaultColor_; }
    void DefaultColor(engine::Color color) { defaultColor_ = color; }
    // A collapsed colour widget shows only its swatch, not its editor.
    bool IsCollapsed() const { return isCollapsed_; }
    void IsCollapsed(bool collapsed);

    void WriteJson(nlohmann::ordered_json& object) const override;

protected:
    bool ReadJsonMember(std::string_view name, const nlohmann::ordered_json& value) override;

private:
    bool ShowChange() override;

    engine::Color defaultColor_{};
    bool isCollapsed_ = true;
};

// A choice of one of its options, by index. The options come before a value on a bound model.
class ChoiceModel : public ValueModel<int> {
public:
    const std::vector<std::string>& Options() const { return options_; }
    void Options(std::vector<std::string> options);

protected:
    std::vector<std::string> options_;

private:
    // Shows new options on the bound view, for a kind whose view lists them.
    virtual void ShowOptions() {}
};

// A choice of one entry from a list that unfolds.
class DropdownModel final : public ChoiceModel {
public:
    engine::Signal<int> onIndexChange;
    engine::Signal<const std::string&> onValueChange;
    engine::Signal<int, const std::string&> onChange;

private:
    void ShowOptions() override;
    bool ShowChange() override;
};

// A choice of one entry among toggles.
class RadioModel final : public ChoiceModel {
public:
    engine::Signal<int> onChange;

private:
    void ShowOptions() override;
    bool ShowChange() override;
};

// Steps through its options with a left and a right arrow, wrapping round at both ends.
class SwitchModel final : public ChoiceModel {
public:
    engine::Signal<int> onIndexChange;
    engine::Signal<const std::string&> onValueChange;
    engine::Signal<int, const std::string&> onChange;

private:
    int Admitted(int index) const override;
    bool ShowChange() override;
};

// A one-line field holding a value of type T (text, a whole number or a number), shown as text.
template <class T>
class InputModelOf final : public ValueModel<T> {
public:
    engine::Signal<T> onChange;

    const std::string& Placeholder() const { return placeholder_; }
    void Placeholder(std::string placeholder);

private:
    bool ShowChange() override;

    std::string placeholder_;
};
using InputModel = InputModelOf<std::string>;
using IntInputModel = InputModelOf<int>;
using FloatInputModel = InputModelOf<float>;

class SliderModel final : public ValueModel<float> {
public:
    engine::Signal<float> onChange;

    float Min() const { return min_; }
    void Min(float min);
    float Max() const { return max_; }
    void Max(float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void WholeNumbers(bool whole);

    // The range is written before the value, so that a restored value is not clamped to the default range.
    void WriteJson(nlohmann::ordered_json& object) const override;

protected:
    bool ReadJsonMember(std::string_view name, const nlohmann::ordered_json& value) override;

private:
    bool ShowChange() override;

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
};

// An on/off switch.
class TumblerModel final : public ValueModel<bool> {
public:
    engine::Signal<bool> onChange;

private:
    bool ShowChange() override;
};

// A vector of two or three numbers, each in a field of its own that can also be scrubbed by dragging sideways.
template <class Vec>
class VectorModelOf final : public ValueModel<Vec> {
public:
    engine::Signal<Vec> onChange;

    // What the drop-to-default control restores.
    Vec DefaultValue() const { return defaultValue_; }
    void DefaultValue(Vec value) { defaultValue_ = value; }

    void WriteJson(nlohmann::ordered_json& object) const override;

protected:
    bool ReadJsonMember(std::string_view name, const nlohmann::ordered_json& value) override;

private:
    bool ShowChange() override;

    Vec defaultValue_{0};
};
using Vector2Model = VectorModelOf<engine::Vec2>;
using Vector3Model = VectorModelOf<engine::Vec3>;

// A node's local position, rotation (Euler degrees, each in [0, 360)) and scale, written to the node as they change.
// The node comes before any of the three.
class TransformModel final : public Labelled<WidgetModel> {
public:
    engine::Signal<> onChange;

    engine::Node* Transform() const { return transform_.get(); }
    void Transform(engine::Node* node);
    engine::Vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(engine::Vec3 position);
    engine::Vec3 LocalRotation() const { return localRotation_; }
    void LocalRotation(engine::Vec3 degrees);
    engine::Vec3 LocalScale() const { return localScale_; }
    void LocalScale(engine::Vec3 scale);

    void WriteJson(nlohmann::ordered_json& object) const override;

protected:
    bool ReadJsonMember(std::string_view name, const nlohmann::ordered_json& value) override;

private:
    enum class Part { Position, Rotation, Scale };
    void Changed(Part part, engine::Vec3 value);

    engine::Handle<engine::Node> transform_;
    engine::Vec3 localPosition_{0};
    engine::Vec3 localRotation_{0};
    engine::Vec3 localScale_{1};
};

// A group of widgets under a heading that folds them away.
class WidgetGroupModel final : public Labelled<UnsavedWidgetModel> {
public:
    engine::Signal<bool> onChange;

    bool IsCollapsed() const { return isCollapsed_; }
    void IsCollapsed(bool collapsed);

    // Adds a model inside the group once the group is bound; null before that, or when no view could be made.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model) {
        return std::static_pointer_cast<T>(AddChild(std::move(model), typeid(T)));
    }

private:
    std::shared_ptr<WidgetModel> AddChild(std::shared_ptr<WidgetModel> model, const std::type_info& kind);

    bool isCollapsed_ = false;
};

// The running build: the application's version, build number and branch.
class BuildInfoModel final : public UnsavedWidgetModel {
public:
    std::string Version() const;
    std::string Build() const;
    std::string Branch() const;
};

class ColorScheme;

// The colour-scheme editor. It saves, under its fixed id, the preset colours of the editor's copies of the schemes,
// and gives them back to the copies when the menu is filled from its save file.
class ColorSchemeModel final : public WidgetModel {
public:
    ColorSchemeModel() { id = "color_scheme_model"; }

    // The editor's copies of the schemes; null while the model is not bound to an editor.
    std::vector<ColorScheme>* ColorSchemes() const;
    // Puts saved colours into the matching presets of the copies. A saved scheme that no copy has stops it with an
    // error, leaving the colours put in before it.
    void PopulateData(const nlohmann::ordered_json& saved);

    void WriteJson(nlohmann::ordered_json& object) const override;
    void Populate(const nlohmann::ordered_json& object) override;
};

// The camera tool over the stored camera presets. It keeps no value and is never saved; the menu shows its concrete
// kinds only, so a caller adds a `CameraPresetsModel`.
class CameraUtilitiesModel : public UnsavedWidgetModel {
protected:
    CameraUtilitiesModel() = default;
};

// The camera tool as a menu adds it: the scene's cameras, their size and distance, and the presets to apply.
class CameraPresetsModel final : public CameraUtilitiesModel {};

// The A/B test switcher; its events tell the code that added it of a forced group or a reset.
class AbTestModel final : public UnsavedWidgetModel {
public:
    engine::Signal<> onGroupChanged;
    engine::Signal<> onReset;
};

// Vectors of two models count as the same below this squared distance, as colours do (SameColor).
inline constexpr float kSameValueSquaredDistance = 1e-10f;
template <class Vec>
bool SameVector(Vec a, Vec b);
// Two numbers typed or slid to count as the same: equal up to a millionth of the larger.
bool ApproximatelyEqual(float a, float b);

}  // namespace modules::devmenu
