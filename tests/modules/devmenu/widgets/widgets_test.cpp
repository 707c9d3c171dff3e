// The widget models and their views: a value set on a model shows on its view and raises its events once bound,
// what the user does on the view comes back through the model, and what cannot be a value changes nothing.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "modules/devmenu/widgets/widget_models.h"
#include "modules/devmenu/widgets/widget_views.h"
#include "tests/modules/devmenu/widgets/dev_menu_fixture.h"

namespace modules::devmenu {
namespace {

// The tests below reach a view through its model's widgetInstance, so they put the model in the
// menu with Added first.
class WidgetsTest : public DevMenuTest {
protected:
    // Adds the model to the fixture's menu, checks that the menu hands back the very same object,
    // and calls Show before returning. Tests read widgetInstance only after this call; what they
    // set on a model earlier is what the view has to pick up when it is bound.
    template <class T>
    std::shared_ptr<T> Added(std::shared_ptr<T> model) {
        auto added = Menu().AddWidget(model);
        EXPECT_EQ(added, model);
        Show();
        return model;
    }
    // Builds the path that Tap takes: a model whose id is "x" gives "x/Left" for its left arrow.
    std::string Path(const WidgetModel& model, const std::string& below) const { return model.id + "/" + below; }
};

TEST_F(WidgetsTest, AValueStoredBeforeAddingRaisesNothingAndAfterItEachRealChangeRaisesOnce) {
    auto slider = std::make_shared<SliderModel>();
    std::vector<float> heard;
    int changes = 0;
    auto onChange = slider->onChange.Connect([&](float value) { heard.push_back(value); });
    auto anyChange = slider->onWidgetValueChanged.Connect([&] { ++changes; });
    // No view exists yet, so the value is stored silently and has to reach the slider and its
    // label when the model is added.
    slider->Value(0.5f);
    EXPECT_TRUE(heard.empty());

    Added(slider);
    auto* view = dynamic_cast<SliderView*>(slider->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->slider->value(), 0.5f);
    EXPECT_EQ(view->currentValue->text(), "0.5");
    // Setting the value already held is no change. The list is still empty here, so binding the
    // view raised nothing either.
    slider->Value(0.5f);
    EXPECT_TRUE(heard.empty());
    slider->Value(0.25f);
    EXPECT_EQ(heard, std::vector<float>{0.25f});
    // The general signal keeps step with the typed one: neither store of 0.5 reached it.
    EXPECT_EQ(changes, 1);
    // This goes through the view's slider and not the model, so the value travels back from the
    // slider to the model, which then raises onChange.
    view->slider->SetValue(0.75f);  // the user drags it
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
}

// A slider's model used to keep a value its slider could not show, and saved it so.
TEST_F(WidgetsTest, ASliderModelHoldsOnlyWhatItsSliderCanShow) {
    auto slider = std::make_shared<SliderModel>();
    slider->Min(12);
    slider->Max(25);
    // 1 lies below the minimum of 12. The value is read back only after adding, by which time it
    // must have been raised to 12.
    slider->Value(1);
    Added(slider);
    EXPECT_FLOAT_EQ(slider->Value(), 12);
    // Connected after adding, so the correction from 1 to 12 is not in the list.
    std::vector<float> heard;
    auto onChange = slider->onChange.Connect([&](float value) { heard.push_back(value); });

    slider->Value(30);
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    // Lowering the maximum below the current value is itself a change: 25 is pulled down to 20 and
    // onChange carries 20, with no call to Value.
    slider->Max(20);
    // The current 20 is already whole, so switching this on raises nothing. Then 14.6 is rounded
    // to 15, inside 12 to 20, and the event carries 15 and not the number passed in.
    slider->WholeNumbers(true);
    slider->Value(14.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 15);
    EXPECT_EQ(heard, (std::vector<float>{25, 20, 15}));
    nlohmann::ordered_json saved;
    slider->WriteJson(saved);
    // The saved value is the corrected one, so loading it cannot bring back a number outside the
    // slider's range.
    EXPECT_EQ(saved["Value"], 15);
}

TEST_F(WidgetsTest, ASwitchWrapsRoundBothEndsAndItsArrowsStepThroughTheOptions) {
    auto choice = std::make_shared<SwitchModel>();
    choice->Options({"a", "b", "c", "d"});
    choice->Value(3);
    Added(choice);
    std::vector<std::pair<int, std::string>> heard;
    auto connection =
        choice->onChange.Connect([&](int index, const std::string& text) { heard.emplace_back(index, text); });
    auto* view = dynamic_cast<SwitchView*>(choice->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->value->text(), "d");

    // One past the last of four options: index 4 wraps to 0 and the label goes from "d" to "a".
    choice->Value(4);
    EXPECT_EQ(choice->Value(), 0);
    EXPECT_EQ(view->value->text(), "a");
    // From index 0 the left arrow wraps the other way, to 3.
    Tap(Path(*choice, "Left"));
    EXPECT_EQ(choice->Value(), 3);
    EXPECT_EQ(view->value->text(), "d");
    Tap(Path(*choice, "Right"));
    // Three changes, three events: the first comes from Value(4) and carries the wrapped index 0,
    // the others from the two arrows.
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{0, "a"}, {3, "d"}, {0, "a"}}));
}

TEST_F(WidgetsTest, ADropdownShowsAnIndexPastItsOptionsButRaisesNothingAndKeepsItsIndexOverNewOptions) {
    auto list = std::make_shared<DropdownModel>();
    list->Options({"One", "Two", "Three"});
    list->Value(2);
    Added(list);
    auto* view = dynamic_cast<DropdownView*>(list->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->dropdown->captionText()->text(), "Three");
    int heard = 0;
    auto connection = list->onIndexChange.Connect([&](int) { ++heard; });

    // Three options make 2 the last index. Unlike the switch, the dropdown neither wraps nor
    // clamps: it holds 7 as given and stays silent.
    list->Value(7);
    EXPECT_EQ(view->dropdown->value(), 7);
    EXPECT_EQ(heard, 0);
    // Coming back from 7 to a real option counts as a change and is the first of the two events
    // expected at the end.
    list->Value(1);
    // New options keep index 1 and raise nothing; the caption alone moves from "Two" to "Dos".
    list->Options({"Uno", "Dos", "Tres", "Cuatro"});
    EXPECT_EQ(view->dropdown->value(), 1);
    EXPECT_EQ(view->dropdown->captionText()->text(), "Dos");

    // The user unfolds the list and picks the last option.
    Tap(Path(*list, "Dropdown"));
    EXPECT_TRUE(view->dropdown->expanded());
    // Entries are named by index from zero, so "Option 3" is the fourth one, "Cuatro". The pick
    // folds the list and raises the second event.
    Tap("Option 3");
    EXPECT_FALSE(view->dropdown->expanded());
    EXPECT_EQ(list->Value(), 3);
    EXPECT_EQ(heard, 2);
}

TEST_F(WidgetsTest, NumbersTypedIntoAFieldCountOnlyWhenTheWholeTextIsANewNumber) {
    auto whole = std::make_shared<IntInputModel>();
    whole->Value(12);
    Added(whole);
    std::vector<int> heard;
    auto connection = whole->onChange.Connect([&](int value) { heard.push_back(value); });
    auto* view = dynamic_cast<InputView*>(whole->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->inputField->text(), "12");

    // The field takes only what a whole number can hold.
    struct Case {
        // Keys to press one after another, where '\b' stands for Backspace.
        std::string typed;
        int value;
        std::string shown;
    };
    // The order matters, as each case types into the text the one before it left. "a" leaves 12
    // alone; three backspaces on two characters do no harm, and 12 typed again is no change; the
    // spaces around 40 are dropped from the shown text; -7 then replaces 40.
    for (const Case& c :
         std::vector<Case>{{"a", 12, "12"}, {"\b\b\b12", 12, "12"}, {"\b\b 40 ", 40, "40"}, {"\b\b\b\b-7", -7, "-7"}}) {
        SCOPED_TRACE(c.typed);
        Tap(Path(*whole, "Field"));
        for (const char key : c.typed) {
            if (key == '\b') {
                // Backspace goes in as a key press, while other characters go in as text, one at a
                // time.
                input.InjectKey("Backspace");
            } else {
                input.InjectText(std::string(1, key));
            }
        }
        // Return ends the edit; the model and the shown text are compared only after that.
        input.InjectKey("Return");
        Settle();
        EXPECT_EQ(whole->Value(), c.value);
        EXPECT_EQ(view->inputField->text(), c.shown);
    }
    // Four edits but two events: the refused letter and the retyped 12 raised nothing.
    EXPECT_EQ(heard, (std::vector<int>{40, -7}));
    EXPECT_EQ(view->inputField->text(), "-7");
}

TEST_F(WidgetsTest, ARadioOfFewerOptionsKeepsTheFirstTogglesAndAPickedToggleSetsTheValue) {
    auto radio = std::make_shared<RadioModel>();
    radio->Options({"A", "B", "C", "D"});
    radio->Value(1);
    Added(radio);
    auto* view = dynamic_cast<RadioView*>(radio->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->toggleCount(), 4u);
    std::vector<int> heard;
    auto connection = radio->onChange.Connect([&](int value) { heard.push_back(value); });

    // The chosen index 1 still exists among two options, so the choice stays, now on "Right", and
    // no event is raised.
    radio->Options({"Left", "Right"});
    // A frame passes before the toggles are counted, so the test does not demand that the surplus
    // ones vanish at once.
    Frames(1);
    EXPECT_EQ(view->toggleCount(), 2u);
    auto toggles = view->toggleGroup->node().GetScriptsInChildren<engine::ui::Toggle>();
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_TRUE(toggles[1]->isOn());
    // Two toggles change state here, as the group switches the other one off, yet the model raises
    // a single event with the new index.
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(radio->Value(), 0);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(heard, std::vector<int>{0});
}

TEST_F(WidgetsTest, VectorsAndColoursCloserThanTheToleranceAreTheSame) {
    auto vector = std::make_shared<Vector2Model>();
    auto colour = std::make_shared<ColorModel>();
    Added(vector);
    Added(colour);
    int heard = 0;
    auto vectorChanged = vector->onChange.Connect([&](engine::Vec2) { ++heard; });
    auto colourChanged = colour->onChange.Connect([&](engine::Color) { ++heard; });
    // Both values differ from what the models start with by about a millionth, which is within the
    // tolerance.
    vector->Value({0.000001f, 0});
    colour->Value({1, 1, 1 - 0.000001f, 1});
    EXPECT_EQ(heard, 0);
    // A thousandth is already a real change, so the tolerance lies between these two sizes.
    vector->Value({0.001f, 0});
    colour->Value({0.5f, 0, 0, 0});
    EXPECT_EQ(heard, 2);
}

TEST_F(WidgetsTest, DraggingAComponentMovesItInWholeStepsAndKeepsTheRestForTheNextDrag) {
    auto vector = std::make_shared<Vector3Model>();
    Added(vector);
    auto* view = dynamic_cast<Vector3View*>(vector->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    // The drag distance worth exactly one step, taken from the view's own settings so that the
    // test holds for other values of them.
    const float unitsPerStep = view->dragStep / view->dragMultiplier;
    // Component 1 is y. Of the 2.5 steps dragged, two are applied and half a step is kept for the
    // next drag.
    view->OnDrag(1, 2.5f * unitsPerStep);
    EXPECT_NEAR(vector->Value().y, 2 * view->dragStep, 1e-5);
    view->OnDrag(1, 0.6f * unitsPerStep);  // with the half step left over, a whole one
    EXPECT_NEAR(vector->Value().y, 3 * view->dragStep, 1e-5);
    view->OnDrag(1, -0.9f * unitsPerStep);  // a tenth of a step was left: not yet a step back
    EXPECT_NEAR(vector->Value().y, 3 * view->dragStep, 1e-5);
}

TEST_F(WidgetsTest, ATransformShowsAQuarterTurnBackAs270AndItsPartsGoBackToTheirDefaults) {
    engine::Node& box = world.CreateNode("Box");
    box.SetLocalRotation(engine::Quat(glm::radians(engine::Vec3{0, -90, 0})));
    box.SetLocalPosition({3, 4, 5});
    box.SetLocalScale({2, 2, 2});
    auto transform = std::make_shared<TransformModel>();
    // The model takes its values from the node: a turn of -90 degrees about y reads back as 270.
    transform->Transform(&box);
    EXPECT_NEAR(transform->LocalRotation().y, 270, 1e-3);
    Added(transform);
    auto* view = dynamic_cast<TransformView*>(transform->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    int heard = 0;
    auto connection = transform->onChange.Connect([&] { ++heard; });

    // Dropping a part to its default writes through to the node and raises one event, hence three
    // in all.
    view->positionView->DropToDefault();
    view->rotationView->DropToDefault();
    view->scaleView->DropToDefault();
    EXPECT_EQ(box.localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(box.localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_NEAR(glm::angle(box.localRotation()), 0, 1e-5);
    EXPECT_EQ(heard, 3);
}

TEST_F(WidgetsTest, AColourStartsFoldedAtItsCompactHeightAndItsSwatchUnfoldsTheEditor) {
    auto colour = std::make_shared<ColorModel>();
    colour->Value({0, 0, 1, 1});
    Added(colour);
    auto* view = dynamic_cast<ColorView*>(colour->widgetInstance.get());
    ASSERT_NE(view, nullptr);
    // Reads the preferred height afresh at each call, since it is compared before and after the
    // unfolding.
    const auto height = [&] { return view->node().GetScript<engine::ui::LayoutElement>()->preferredSize().y; };
    EXPECT_FALSE(view->colorEditorObject->activeSelf());
    EXPECT_EQ(height(), view->initialHeight);

    Tap(Path(*colour, "Swatch"));
    EXPECT_FALSE(colour->IsCollapsed());
    EXPECT_TRUE(view->colorEditorObject->activeSelf());
    EXPECT_EQ(height(), view->expandedHeight);
    // Set after the view was built, so the revert button must use the default in force when it is
    // tapped.
    colour->DefaultColor({1, 0, 0, 1});
    Tap(Path(*colour, "Revert"));
    EXPECT_EQ(colour->Value(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(WidgetsTest, ANullableWidgetIsNothingWhileItsGroupIsFoldedAndHearsEveryFoldAndChange) {
    int heard = 0;
    // The group starts folded, so TryGetWidget gives null although the widget itself already
    // exists.
    NullableWidget<InputModel> nullable("Maybe", true, std::make_shared<InputModel>(), [&] { ++heard; });
    Show();
    EXPECT_EQ(nullable.TryGetWidget(), nullptr);
    ASSERT_NE(nullable.widget, nullptr);

    Tap(nullable.group->id + "/Heading");
    EXPECT_EQ(heard, 1);
    ASSERT_NE(nullable.TryGetWidget(), nullptr);
    // A change of the inner value and a fold arrive through the same callback, so the count goes
    // on from 1 to 2.
    nullable.widget->Value("something");
    EXPECT_EQ(heard, 2);
    // Folding from code is heard just like a tap on the heading, and the widget counts as nothing
    // again.
    nullable.group->IsCollapsed(true);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(nullable.TryGetWidget(), nullptr);
}

}  // namespace
}  // namespace modules::devmenu
