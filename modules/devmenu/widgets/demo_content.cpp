/*
 * Fills the developer menu with sample widgets spread over its tabs and logs what the user does
 * with them. OnStarted follows one pattern: make a labelled model, set its starting values,
 * connect a logging handler and add the model to the menu. Two small scripts stand apart from the
 * menu: one turns its node a little on every update, and the other moves its node to random points
 * of a disc at intervals.
 */
#include "modules/devmenu/widgets/demo_content.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/base/game_time.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::devmenu {

namespace {

using general::CustomDebug;

// Opaque blue, for example, reads RGBA(0.000, 0.000, 1.000, 1.000).
std::string ColorText(engine::Color color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}
// Serves vectors of different sizes through their static length. The separator goes before every
// component but the first, so {0, -1} gives "(0.00, -1.00)".
template <class Vec>
std::string VectorText(Vec vector) {
    std::string text = "(";
    for (int i = 0; i < Vec::length(); ++i) text += fmt::format("{}{:.2f}", i ? ", " : "", vector[i]);
    return text + ")";
}

// Returns the concrete model type, so that the caller can still set the properties of its kind and
// reach its signals before adding it.
template <class T>
std::shared_ptr<T> WithLabel(std::string label) {
    auto model = std::make_shared<T>();
    model->Label(std::move(label));
    return model;
}

}  // namespace

void TestDevContent::Describe(engine::TypeBuilder<TestDevContent>& type) {
    type.Name("DevMenu.TestDevContent").Base<engine::Script>();
    // Not marked as required: when the field is empty, OnStarted leaves out the transform widget.
    type.Field("objectToTransform", &TestDevContent::objectToTransform);
}

void TestDevContent::OnStarted() {
    DevContent::IsSerializationEnabled(true);
    DevContent& menu = DevContent::Instance();
    // These four tabs take the indices 0 to 3, which is why index 4 further down names none.
    for (TabIcon icon : {TabIcon::Gear, TabIcon::Dice, TabIcon::Flask, TabIcon::Wrench}) menu.tabs->AddTab(icon);
    // The signal is taken by reference because it belongs to its model, and as auto so that
    // signals with different arguments fit. Keeping the connections in handlers_ makes them
    // outlast this method.
    const auto log = [this](auto& signal, auto line) { handlers_.push_back(signal.Connect(line)); };
    const auto colorLine = [](engine::Color color) { CustomDebug::Log("Color: " + ColorText(color)); };
    const auto dropdownLine = [](int index, const std::string& text) {
        CustomDebug::Log(fmt::format("Dropdown Field {}: {}", index, text));
    };
    const auto textLine = [](const std::string& value) { CustomDebug::Log("Field " + value); };

    // No default tab has been set at this point, so the first three widgets go wherever the menu
    // puts them by itself.
    menu.AddTransparencySlider();
    menu.AddWidget(std::make_shared<AbTestModel>());
    menu.AddWidget(std::make_shared<ColorSchemeModel>());

    menu.SetDefaultTabIndex(1);
    menu.AddWidget(WithLabel<SeparatorModel>("FIRST TAB"));
    colorModel_ = WithLabel<ColorModel>("My Color");
    // The starting value is set before the handler is connected, so only later changes are logged.
    // The samples below keep the same order.
    colorModel_->Value({0, 0, 1, 1});
    log(colorModel_->onChange, colorLine);
    menu.AddWidget(colorModel_);
    auto button = WithLabel<ButtonModel>("Some Button");
    button->Button("Click Me");
    log(button->onClick, [] { CustomDebug::Log("Button click"); });
    menu.AddWidget(button);
    auto dropdown = WithLabel<DropdownModel>("My Dropdown");
    dropdown->Options({"Option1", "Option2", "Option3"});
    log(dropdown->onChange, dropdownLine);
    menu.AddWidget(dropdown);
    // Replaces the options of a model that is already in the menu, going from three entries to
    // four, so the list has to follow its model after it was added.
    dropdown->Options({"New Option 1", "New option 2", "New Option 3", "New Option 4"});

    menu.SetDefaultTabIndex(2);
    const std::vector<std::string> options{"Option 1", "Option 2", "OPT3", "Foooooooooo"};
    menu.AddWidget(WithLabel<SeparatorModel>("SECOND TAB"), 1);
    auto number = WithLabel<FloatInputModel>("Some Float");
    number->Value(125.5f);
    // The hint is text even for a number field, and it differs from the value so that the two can
    // be told apart.
    number->Placeholder("37.5");
    log(number->onChange, [](float value) { CustomDebug::Log(fmt::format("Float field {}", value)); });
    menu.AddWidget(number);
    auto whole = WithLabel<IntInputModel>("Some Int");
    whole->Value(12);
    whole->Placeholder("33");
    log(whole->onChange, [](int value) { CustomDebug::Log(fmt::format("Int field {}", value)); });
    menu.AddWidget(whole);
    auto text = WithLabel<InputModel>("Some Text");
    text->Value("Default");
    text->Placeholder("Enter text...");
    log(text->onChange, textLine);
    menu.AddWidget(text);
    auto radio = WithLabel<RadioModel>("Some Radio");
    radio->Options(options);
    // Indices count from zero, so 1 selects "Option 2".
    radio->Value(1);
    log(radio->onChange, [](int index) { CustomDebug::Log(fmt::format("Radio Field {}", index)); });
    menu.AddWidget(radio);
    menu.AddWidget(WithLabel<SeparatorModel>("SECOND DIVIDER"), 1);
    auto slider = WithLabel<SliderModel>("Some Slider");
    slider->Min(12);
    slider->Max(25);
    slider->Value(1);
    log(slider->onChange, [](float value) { CustomDebug::Log(fmt::format("Slider Field {}", value)); });
    menu.AddWidget(slider, 1);
    auto choice = WithLabel<SwitchModel>("Some Switch");
    choice->Options(options);
    choice->Value(1);
    log(choice->onChange,
        [](int index, const std::string& text) { CustomDebug::Log(fmt::format("Switch Field {}: {}", index, text)); });
    menu.AddWidget(choice, 1);
    auto tumbler = WithLabel<TumblerModel>("Some Tumbler");
    log(tumbler->onChange, [](bool on) { CustomDebug::Log(fmt::format("Tumbler Field {}", on)); });
    menu.AddWidget(tumbler, 1);

    menu.SetDefaultTabIndex(3);
    auto vector2 = WithLabel<Vector2Model>("Vector 2");
    vector2->Value({0, -1});
    log(vector2->onChange, [](engine::Vec2 value) { CustomDebug::Log("Vector2 Field " + VectorText(value)); });
    menu.AddWidget(vector2);
    auto vector3 = WithLabel<Vector3Model>("Vector 3");
    vector3->Value({1, 0, 0});
    log(vector3->onChange, [](engine::Vec3 value) { CustomDebug::Log("Vector3 Field " + VectorText(value)); });
    menu.AddWidget(vector3);
    // The handle gives null when no node is assigned, and the sample is then skipped, since the
    // model needs a node to work on.
    if (engine::Node* target = objectToTransform.get()) {
        auto transform = WithLabel<TransformModel>("Transformation");
        transform->Transform(target);
        log(transform->onChange, [] { CustomDebug::Log("Transform Changed"); });
        menu.AddWidget(transform);
    }

    // Tab 4 does not exist: these land on the first tab.
    menu.SetDefaultTabIndex(4);
    // A group is added only with its template; without one its widgets have nowhere to go.
    if (auto group = menu.AddWidget(WithLabel<WidgetGroupModel>("Test Group"))) {
        // These widgets are added through the returned group and not through the menu, which is
        // what places them inside it.
        auto inGroup = WithLabel<InputModel>("Input in group");
        inGroup->Value("I'm value");
        log(inGroup->onChange, textLine);
        group->AddWidget(inGroup);
        auto selector = WithLabel<DropdownModel>("Selector");
        selector->Options({"Opt 1", "Opt 2", "Opt 3"});
        log(selector->onChange, dropdownLine);
        group->AddWidget(selector);
        auto groupColor = WithLabel<ColorModel>("Color in group");
        groupColor->DefaultColor({0, 0, 1, 1});
        log(groupColor->onChange, colorLine);
        group->AddWidget(groupColor);
    }
    // Made without a label, because the nullable wrapper is given the label itself.
    auto maybeText = std::make_shared<InputModel>();
    maybeText->Value("Some default value");
    nullableInput_.emplace("Nullable input", false, maybeText, nullptr);
    auto maybeColor = std::make_shared<ColorModel>();
    maybeColor->IsCollapsed(false);
    maybeColor->DefaultColor({0, 1, 1, 1});
    // The callback looks up nullableColor_ when it runs, not when it is made, so the member must
    // be filled by then. A null result from TryGetWidget is logged as "null".
    nullableColor_.emplace("Nullable color", true, maybeColor, [this] {
        const auto shown = nullableColor_->TryGetWidget();
        CustomDebug::Log(shown ? "Nullable color: " + ColorText(shown->Value()) : "Nullable color: null");
    });
}

void Rotator::Describe(engine::TypeBuilder<Rotator>& type) {
    type.Name("DevMenu.Rotator").Base<engine::Script>();
    type.Field("speed", &Rotator::speed);
}

void Rotator::OnUpdate() {
    // The speed is in degrees per second and the quaternion takes radians. At 90 degrees per
    // second, an update of 0.02 seconds turns the node by 1.8 degrees.
    const engine::Quat turn(glm::radians(speed * time().deltaTime));
    // Multiplying on the right applies the turn about the node's own axes; on the left it would
    // turn about its parent's.
    node().SetLocalRotation(node().localRotation() * turn);
}

void TrailMover::Describe(engine::TypeBuilder<TrailMover>& type) {
    type.Name("DevMenu.TrailMover").Base<engine::Script>();
    type.Field("delay", &TrailMover::delay).Field("radius", &TrailMover::radius);
}

// A point drawn evenly over the disc: the square root spreads the distances so that the rim is not favoured.
void TrailMover::OnUpdate() {
    waited_ += time().deltaTime;
    // The first update moves the node at once, without waiting for the delay; moved_ marks that
    // this has happened.
    if (moved_ && waited_ < delay) return;
    // The time beyond the delay is dropped, not carried over. With a delay of 0.5 and updates of
    // 0.2 seconds, the node moves at 0.6, on every third update.
    waited_ = 0;
    moved_ = true;
    const float angle = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
    // A draw of 0.25 gives half the radius, and the circle of that size holds just a quarter of
    // the disc's area.
    const float distance = radius * std::sqrt(random_.Value());
    // The position is local, so the disc is centred on the parent's origin and lies in its XY
    // plane, wherever the node was placed before.
    node().SetLocalPosition({distance * std::cos(angle), distance * std::sin(angle), 0});
}

}  // namespace modules::devmenu
