/*
 * Holds the state behind the menu's widgets, shows it in bound views and saves it as JSON.
 * ValueModel::Value is the main path: it drops an equal value, stores what Admitted makes of the
 * rest and calls ShowChange, which updates the view and emits the model's own signals. Without a
 * bound view a value is stored silently. Populate hands saved members to ReadJsonMember, which
 * uses the same setters, so loading shows and signals like any other change. TransformModel also
 * writes to a scene node, and ColorSchemeModel works on the list of schemes held by its view.
 */
#include "modules/devmenu/widgets/widget_models.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"
#include "modules/devmenu/colorschemes/color_scheme_manager.h"
#include "modules/devmenu/widgets/color_scheme_view.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/widget_views.h"
#include "modules/framework/utilities/logger/build_info.h"

namespace modules::devmenu {

using Json = nlohmann::ordered_json;

namespace {

// Colours are saved as their four channels, alpha first, and read back by name.
Json ColorToJson(engine::Color color) { return Json{{"a", color.a}, {"r", color.r}, {"g", color.g}, {"b", color.b}}; }
// Null is read as fully transparent black. Otherwise all four channels must be present, since at()
// throws on a missing name.
engine::Color ColorFromJson(const Json& value) {
    if (value.is_null()) return {0, 0, 0, 0};
    return {value.at("r").get<float>(), value.at("g").get<float>(), value.at("b").get<float>(),
            value.at("a").get<float>()};
}

// Vectors are saved as arrays of their components.
template <class Vec>
Json VectorToJson(Vec vector) {
    Json array = Json::array();
    for (int i = 0; i < Vec::length(); ++i) array.push_back(vector[i]);
    return array;
}
template <class Vec>
Vec VectorFromJson(const Json& value) {
    // The count must match exactly: [1, 2] is refused for a Vec3 instead of leaving z at 0.
    if (!value.is_array() || value.size() != std::size_t(Vec::length())) {
        throw std::invalid_argument(fmt::format("a vector of {} numbers was expected", Vec::length()));
    }
    Vec vector{0};
    for (int i = 0; i < Vec::length(); ++i) vector[i] = value.at(std::size_t(i)).get<float>();
    return vector;
}

// An angle of degrees in [0, 360).
float NormalisedDegrees(float degrees) {
    // fmod keeps the sign of its first argument, so -30 stays -30 and becomes 330 below, while 370
    // gives 10.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : (wrapped >= 360.0f ? 0.0f : wrapped);
}

// Euler angles in degrees as an editor shows them: turned about z, then x, then y, so that a turn about the upright
// y axis alone, the common one, is never the ambiguous case.
engine::Quat RotationOfEuler(engine::Vec3 degrees) {
    // A product of quaternions applies its rightmost factor first, so z stands last.
    // EulerOfRotation takes the matrix apart by this same order, and the two must change together.
    const engine::Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, engine::Vec3{0, 1, 0}) * glm::angleAxis(radians.x, engine::Vec3{1, 0, 0}) *
           glm::angleAxis(radians.z, engine::Vec3{0, 0, 1});
}
engine::Vec3 EulerOfRotation(engine::Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);  // m[column][row]
    // In the product y * x * z, m[2][1] is -sin x; m[2][0] and m[2][2] are cos x times sin y and
    // cos y; m[0][1] and m[1][1] are cos x times sin z and cos z. The clamp stops rounding from
    // giving asin a number past 1, which would yield NaN.
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    const engine::Vec3 degrees = glm::degrees(engine::Vec3{x, y, z});
    // asin answers only -90 to 90, so a turn of 100 about x alone comes back as about 80, 180,
    // 180: the same turn in other numbers.
    return {NormalisedDegrees(degrees.x), NormalisedDegrees(degrees.y), NormalisedDegrees(degrees.z)};
}

// How each kind of value is compared, shown in a field and saved.
template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}
// For their exact types these overloads win over the template, so vectors are compared by distance
// while numbers and strings must be equal exactly.
bool SameValue(engine::Color a, engine::Color b) { return SameColor(a, b); }
bool SameValue(engine::Vec2 a, engine::Vec2 b) { return SameVector(a, b); }
bool SameValue(engine::Vec3 a, engine::Vec3 b) { return SameVector(a, b); }

template <class T>
Json ValueToJson(const T& value) {
    return Json(value);
}
Json ValueToJson(engine::Color color) { return ColorToJson(color); }
Json ValueToJson(engine::Vec2 vector) { return VectorToJson(vector); }
Json ValueToJson(engine::Vec3 vector) { return VectorToJson(vector); }

template <class T>
T ValueFromJson(const Json& value) {
    // A return type cannot choose an overload, so the kinds are told apart here and not by
    // overloads as in ValueToJson.
    if constexpr (std::is_same_v<T, engine::Color>) {
        return ColorFromJson(value);
    } else if constexpr (std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3>) {
        return VectorFromJson<T>(value);
    } else {
        return value.get<T>();
    }
}

std::string FieldText(const std::string& value) { return value; }
std::string FieldText(int value) { return std::to_string(value); }
// fmt writes the shortest text that reads back as the same float: 0.1f shows as 0.1, where
// std::to_string would give 0.100000.
std::string FieldText(float value) { return fmt::format("{}", value); }

}  // namespace

template <class Vec>
bool SameVector(Vec a, Vec b) {
    // The limit is a squared distance too, which saves the root. A NaN component makes the
    // comparison false, so such a vector counts as different even from itself.
    const Vec d = a - b;
    return glm::dot(d, d) < kSameValueSquaredDistance;
}
// The template is defined in this file, so a vector type used from another file has to be
// instantiated here or it will not link. The same holds for the model templates below.
template bool SameVector<engine::Vec2>(engine::Vec2, engine::Vec2);
template bool SameVector<engine::Vec3>(engine::Vec3, engine::Vec3);

// The limit grows with the larger number: near 1000 it is about 0.001, so 1000 and 1000.0005 are
// equal, while near 1 it is about 0.000001, so 1 and 1.0005 are not. The second term lets 0 equal
// 0, which a strict comparison with a limit of 0 would refuse.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

WidgetModel::~WidgetModel() = default;

void WidgetModel::WriteJson(Json&) const {}

// The answer of ReadJsonMember is ignored, so a name that no model knows is skipped. Members come
// in the order they were stored, because Json is the ordered kind.
void WidgetModel::Populate(const Json& object) {
    for (const auto& [name, value] : object.items()) ReadJsonMember(name, value);
}

// The end of the chain: false tells that no class took the name.
bool WidgetModel::ReadJsonMember(std::string_view, const Json&) { return false; }

template <class Base>
void Labelled<Base>::Label(std::string label) {
    label_ = std::move(label);
    // The view is held here by its general type, so it is also asked whether it shows this very
    // model before its label is changed.
    if (WidgetView* view = this->widgetInstance.get(); view && view->Shows(*this)) view->ShowLabel(label_);
}

template <class Base>
void Labelled<Base>::WriteLabel(Json& object) const {
    object["Label"] = label_;
}

template <class Base>
bool Labelled<Base>::ReadLabel(std::string_view name, const Json& value) {
    if (name != "Label") return false;
    // Null is read as an empty label, and the setter passes it on to a bound view.
    Label(value.is_null() ? std::string() : value.get<std::string>());
    return true;
}

template class Labelled<WidgetModel>;
template class Labelled<UnsavedWidgetModel>;

void ButtonModel::Button(std::string caption) {
    button_ = std::move(caption);
    if (auto* view = BoundView<ButtonView>()) view->ShowCaption(button_);
}

void ButtonModel::Interactable(bool interactable) {
    interactable_ = interactable;
    if (auto* view = BoundView<ButtonView>()) view->ShowInteractable(interactable_);
}

void DoubleButtonModel::MainButton(std::string caption) {
    mainButton_ = std::move(caption);
    // The view takes both captions in one call, so the unchanged one is sent along.
    if (auto* view = BoundView<DoubleButtonView>()) view->ShowCaptions(mainButton_, secondaryButton_);
}

void DoubleButtonModel::SecondaryButton(std::string caption) {
    secondaryButton_ = std::move(caption);
    if (auto* view = BoundView<DoubleButtonView>()) view->ShowCaptions(mainButton_, secondaryButton_);
}

template <class T>
void ValueModel<T>::Value(T value) {
    // The value is compared as given, before Admitted changes it: in a switch of three options
    // standing at 2, an index of 3 differs from 2 and goes on to become 0.
    if (SameValue(value, value_)) return;
    value_ = Admitted(std::move(value));
    // False from ShowChange holds back only this signal; the new value stays stored.
    if (ShowChange()) onWidgetValueChanged.Emit();
}

template <class T>
void ValueModel<T>::WriteJson(Json& object) const {
    WriteLabel(object);
    object["Value"] = ValueToJson(value_);
}

template <class T>
bool ValueModel<T>::ReadJsonMember(std::string_view name, const Json& value) {
    if (ReadLabel(name, value)) return true;
    if (name != "Value") return false;
    Value(ValueFromJson<T>(value));
    return true;
}

template class ValueModel<bool>;
template class ValueModel<int>;
template class ValueModel<float>;
template class ValueModel<std::string>;
template class ValueModel<engine::Color>;
template class ValueModel<engine::Vec2>;
template class ValueModel<engine::Vec3>;

bool ColorModel::ShowChange() {
    auto* view = BoundView<ColorView>();
    if (!view) return false;
    view->ShowColor(value_);
    onChange.Emit(value_);
    return true;
}

void ColorModel::IsCollapsed(bool collapsed) {
    isCollapsed_ = collapsed;
    // The view is told whether the editor is open, the opposite of what is stored.
    if (auto* view = BoundView<ColorView>()) view->SetEditorState(!isCollapsed_);
}

void ColorModel::WriteJson(Json& object) const {
    ValueModel::WriteJson(object);
    object["DefaultColor"] = ColorToJson(defaultColor_);
}

bool ColorModel::ReadJsonMember(std::string_view name, const Json& value) {
    // Label and Value are left to the base, and its answer tells whether the name was known.
    if (name != "DefaultColor") return ValueModel::ReadJsonMember(name, value);
    DefaultColor(ColorFromJson(value));
    return true;
}

// Only the list is replaced: the chosen index stays as it was and no change is signalled.
void ChoiceModel::Options(std::vector<std::string> options) {
    options_ = std::move(options);
    ShowOptions();
}

void DropdownModel::ShowOptions() {
    if (auto* view = BoundView<DropdownView>()) view->SetOptions(options_);
}

// An index past the options is shown as no choice and told to nobody.
bool DropdownModel::ShowChange() {
    auto* view = BoundView<DropdownView>();
    if (!view) return false;
    view->ShowIndex(value_);
    // Returning false also keeps Value from emitting onWidgetValueChanged, though the index stays
    // stored.
    if (value_ < 0 || value_ >= int(options_.size())) return false;
    // A copy, so the text stays valid if a handler replaces the options while the signals go out.
    const std::string option = options_[std::size_t(value_)];
    onIndexChange.Emit(value_);
    onValueChange.Emit(option);
    onChange.Emit(value_, option);
    return true;
}

void RadioModel::ShowOptions() {
    if (auto* view = BoundView<RadioView>()) view->SetOptions(options_);
}

bool RadioModel::ShowChange() {
    auto* view = BoundView<RadioView>();
    if (!view) return false;
    view->SetToggleOn(value_);
    onChange.Emit(value_);
    return true;
}

// The switch wraps round: past the last option comes the first, before the first the last.
int SwitchModel::Admitted(int index) const {
    const int count = int(options_.size());
    // With no options there is nothing to wrap round, so the index is kept as given.
    if (count == 0) return index;
    // Any step past an end lands on the other end, however far it went: with three options 3 and 7
    // both give 0, and -1 and -4 both give 2.
    return index < 0 ? count - 1 : index >= count ? 0 : index;
}

bool SwitchModel::ShowChange() {
    auto* view = BoundView<SwitchView>();
    if (!view || options_.empty()) return false;
    // Value has already put the index through Admitted, which keeps it inside a list that is not
    // empty.
    const std::string option = options_[std::size_t(value_)];
    view->ShowOption(option);
    onIndexChange.Emit(value_);
    onValueChange.Emit(option);
    onChange.Emit(value_, option);
    return true;
}

template <class T>
bool InputModelOf<T>::ShowChange() {
    // BoundView is a member template of a base that depends on T, so the compiler needs both
    // this-> and the word template to read the call.
    auto* view = this->template BoundView<InputView>();
    if (!view) return false;
    view->ShowText(FieldText(this->value_));
    onChange.Emit(this->value_);
    return true;
}

template <class T>
void InputModelOf<T>::Placeholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    if (auto* view = this->template BoundView<InputView>()) view->ShowPlaceholder(placeholder_);
}

template class InputModelOf<std::string>;
template class InputModelOf<int>;
template class InputModelOf<float>;

void SliderModel::Min(float min) {
    min_ = min;
    if (auto* view = BoundView<SliderView>()) view->ShowRange(min_, max_, wholeNumbers_);
}

void SliderModel::Max(float max) {
    max_ = max;
    if (auto* view = BoundView<SliderView>()) view->ShowRange(min_, max_, wholeNumbers_);
}

void SliderModel::WholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    if (auto* view = BoundView<SliderView>()) view->ShowRange(min_, max_, wholeNumbers_);
}

bool SliderModel::ShowChange() {
    auto* view = BoundView<SliderView>();
    if (!view) return false;
    // The view answers with a value of its own, which replaces the stored one, so that handlers
    // and saved data follow what the control accepted.
    value_ = view->ShowValue(value_);
    onChange.Emit(value_);
    return true;
}

void SliderModel::WriteJson(Json& object) const {
    WriteLabel(object);
    // The range is written ahead of Value, and Populate keeps that order, so on loading the view
    // has its range before it is given the value.
    object["Min"] = min_;
    object["Max"] = max_;
    object["Value"] = value_;
    object["WholeNumbers"] = wholeNumbers_;
}

bool SliderModel::ReadJsonMember(std::string_view name, const Json& value) {
    if (name == "Min") {
        Min(value.get<float>());
    } else if (name == "Max") {
        Max(value.get<float>());
    } else if (name == "WholeNumbers") {
        WholeNumbers(value.get<bool>());
    } else {
        return ValueModel::ReadJsonMember(name, value);
    }
    return true;
}

bool TumblerModel::ShowChange() {
    auto* view = BoundView<TumblerView>();
    if (!view) return false;
    view->SetState(value_);
    onChange.Emit(value_);
    return true;
}

template <class Vec>
bool VectorModelOf<Vec>::ShowChange() {
    auto* view = this->template BoundView<VectorView<Vec>>();
    if (!view) return false;
    view->SetFieldsValues(this->value_);
    onChange.Emit(this->value_);
    return true;
}

template <class Vec>
void VectorModelOf<Vec>::WriteJson(Json& object) const {
    ValueModel<Vec>::WriteJson(object);
    object["DefaultValue"] = VectorToJson(defaultValue_);
}

template <class Vec>
bool VectorModelOf<Vec>::ReadJsonMember(std::string_view name, const Json& value) {
    // DefaultValue goes to its own setter and does not touch the current value; the other names
    // are left to the base.
    if (name != "DefaultValue") return ValueModel<Vec>::ReadJsonMember(name, value);
    DefaultValue(VectorFromJson<Vec>(value));
    return true;
}

template class VectorModelOf<engine::Vec2>;
template class VectorModelOf<engine::Vec3>;

void TransformModel::Transform(engine::Node* node) {
    // Set before the setters below run, since they write through it. A null node ends here, and
    // the model keeps its last numbers.
    transform_ = node;
    if (!node) return;
    // Each part that differs is taken into the model, written back to the node and signalled on
    // its own, so with a bound view one new node can emit onChange up to three times.
    LocalPosition(node->localPosition());
    LocalRotation(EulerOfRotation(node->localRotation()));
    LocalScale(node->localScale());
}

void TransformModel::LocalPosition(engine::Vec3 position) {
    // Needs a node already set when the position differs, because transform_ is used without a
    // check; the other two setters need the same.
    if (SameVector(position, localPosition_)) return;
    localPosition_ = position;
    transform_->SetLocalPosition(position);
    Changed(Part::Position, position);
}

void TransformModel::LocalRotation(engine::Vec3 degrees) {
    // The numbers are compared, not the turns they stand for: 0 and 360 differ, and 370 is stored
    // as 370.
    if (SameVector(degrees, localRotation_)) return;
    localRotation_ = degrees;
    transform_->SetLocalRotation(RotationOfEuler(degrees));
    Changed(Part::Rotation, degrees);
}

void TransformModel::LocalScale(engine::Vec3 scale) {
    if (SameVector(scale, localScale_)) return;
    localScale_ = scale;
    transform_->SetLocalScale(scale);
    Changed(Part::Scale, scale);
}

// The node already has its new value by now, so without a view it still moves, but nothing is
// signalled.
void TransformModel::Changed(Part part, engine::Vec3 value) {
    auto* view = BoundView<TransformView>();
    if (!view) return;
    switch (part) {
        case Part::Position: view->SetPosition(value); break;
        case Part::Rotation: view->SetRotation(value); break;
        case Part::Scale: view->SetScale(value); break;
    }
    onChange.Emit();
    onWidgetValueChanged.Emit();
}

void TransformModel::WriteJson(Json& object) const {
    WriteLabel(object);
    object["LocalPosition"] = VectorToJson(localPosition_);
    object["LocalRotation"] = VectorToJson(localRotation_);
    object["LocalScale"] = VectorToJson(localScale_);
}

bool TransformModel::ReadJsonMember(std::string_view name, const Json& value) {
    if (ReadLabel(name, value)) return true;
    if (name == "LocalPosition") {
        LocalPosition(VectorFromJson<engine::Vec3>(value));
    } else if (name == "LocalRotation") {
        LocalRotation(VectorFromJson<engine::Vec3>(value));
    } else if (name == "LocalScale") {
        LocalScale(VectorFromJson<engine::Vec3>(value));
    } else {
        return false;
    }
    return true;
}

void WidgetGroupModel::IsCollapsed(bool collapsed) {
    isCollapsed_ = collapsed;
    auto* view = BoundView<WidgetGroupView>();
    if (!view) return;
    view->ShowCollapsed(isCollapsed_);
    onChange.Emit(isCollapsed_);
}

std::shared_ptr<WidgetModel> WidgetGroupModel::AddChild(std::shared_ptr<WidgetModel> model,
                                                        const std::type_info& kind) {
    auto* view = BoundView<WidgetGroupView>();
    // A group takes children only while its view is bound and has a container; otherwise the model
    // is not added and the caller gets null.
    if (!view || !view->container) return nullptr;
    // The pointer is already of the base type here, so the model's kind travels beside it.
    return DevContent::Instance().AddWidgetOfKind(std::move(model), kind, *view->container);
}

// The list belongs to the view, not to this model, so without a view there is nothing to save or
// restore.
std::vector<ColorScheme>* ColorSchemeModel::ColorSchemes() const {
    auto* view = BoundView<ColorSchemeView>();
    return view ? &view->colorSchemes() : nullptr;
}

void ColorSchemeModel::WriteJson(Json& object) const {
    Json schemes = Json::array();
    // Without a view an empty array is saved, which PopulateData reads back as no change.
    if (const std::vector<ColorScheme>* copies = ColorSchemes()) {
        for (const ColorScheme& scheme : *copies) {
            Json presets = Json::array();
            for (const ColorSchemePreset& preset : scheme.presets) {
                Json colors = Json::object();
                for (const auto& [colorId, color] : preset.colors) colors[colorId] = ColorToJson(color);
                presets.push_back(Json{{"id", preset.id}, {"colors", std::move(colors)}});
            }
            schemes.push_back(Json{{"id", scheme.id}, {"presets", std::move(presets)}});
        }
    }
    object["ColorSchemes"] = std::move(schemes);
}

// Replaces the reading of one member after another: only ColorSchemes is looked at, and an object
// without it changes nothing.
void ColorSchemeModel::Populate(const Json& object) {
    if (const auto saved = object.find("ColorSchemes"); saved != object.end()) PopulateData(*saved);
}

void ColorSchemeModel::PopulateData(const Json& saved) {
    auto* view = BoundView<ColorSchemeView>();
    if (!view || !saved.is_array()) return;
    for (const Json& scheme : saved) {
        // An entry that is not an object gets the same end iterator as one without an id, so a
        // single test skips both.
        const auto id = scheme.is_object() ? scheme.find("id") : scheme.end();
        if (id == scheme.end() || !id->is_string()) continue;
        const std::string schemeId = id->get<std::string>();
        auto& copies = view->colorSchemes();
        const auto copy = std::ranges::find(copies, schemeId, &ColorScheme::id);
        // A saved scheme that the view does not have is an error, unlike an unknown preset, which
        // is passed over below.
        if (copy == copies.end()) {
            throw std::out_of_range("the developer menu has no colour scheme " + schemeId + " to restore");
        }
        const Json presets = scheme.value("presets", Json::array());
        for (const Json& preset : presets) {
            const std::string presetId = preset.value("id", std::string());
            const auto match = std::ranges::find(copy->presets, presetId, &ColorSchemePreset::id);
            if (match == copy->presets.end()) continue;
            // Kept in a variable because items() only refers to its object; called on the
            // temporary from value(), it would outlive what it walks over.
            const Json colors = preset.value("colors", Json::object());
            for (const auto& [colorId, color] : colors.items()) copy->SetColor(*match, colorId, ColorFromJson(color));
        }
    }
    // Once at the end, after the saved colours have all been set, and not for each of them.
    view->RefreshColor();
}

// The build details are fetched on each call, so this model stores none of them itself.
std::string BuildInfoModel::Version() const { return DevContent::ApplicationVersion(); }
std::string BuildInfoModel::Build() const {
    return general::BuildInfo::GetInfoByKey(general::BuildInfo::BuildNumberKey);
}
std::string BuildInfoModel::Branch() const { return general::BuildInfo::GetInfoByKey(general::BuildInfo::BranchKey); }

}  // namespace modules::devmenu
