/*
 * Registers the interface's enums, base classes and scripts with the type registry. Two helpers
 * also give a script a factory that adds it to a node: one passes the UiSystem to the new script,
 * the other passes nothing. RegisterUiTypes runs through them in sequence, adding MovementType,
 * SliderDirection and the base Selectable ahead of the scripts whose descriptions refer to them.
 */
#include "engine/ui/register_types.h"

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate_buttons.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

template <class T>
void AddControl(TypeRegistry& types, UiSystem& ui) {
    const TypeInfo& info = types.Add<T>();
    // The factory runs later, when a node is given the script, so it holds its own copy of a
    // handle instead of the ui reference. It dereferences that handle for each script it makes, so
    // the interface must still exist then.
    Handle<UiSystem> owner(&ui);
    SetScriptFactory(info, [owner](Node& node) -> Script& { return node.AddScript<T>(*owner); });
}

// AddScript gets no arguments here, so a script whose constructor needs the UiSystem goes through
// AddControl instead.
template <class T>
void AddPlain(TypeRegistry& types) {
    const TypeInfo& info = types.Add<T>();
    SetScriptFactory(info, [](Node& node) -> Script& { return node.AddScript<T>(); });
}

}  // namespace

void RegisterUiTypes(TypeRegistry& types, UiSystem& ui) {
    types.Add<ImageType>();
    types.Add<FillMethod>();
    types.Add<TextAnchor>();
    // Graphic and Selectable get no script factory here.
    types.Add<Graphic>();
    types.Add<Selectable>();
    AddControl<RectTransform>(types, ui);
    AddControl<Image>(types, ui);
    AddControl<Text>(types, ui);
    AddControl<Button>(types, ui);
    AddPlain<CanvasGroup>(types);
    AddPlain<Mask>(types);
    AddPlain<ImmediateButtons>(types);
    types.Add<Padding>();
    types.Add<GridConstraint>();
    types.Add<FitMode>();
    types.Add<LinearLayoutGroup>();
    AddPlain<LayoutElement>(types);
    AddPlain<HorizontalLayoutGroup>(types);
    AddPlain<VerticalLayoutGroup>(types);
    AddPlain<GridLayoutGroup>(types);
    AddPlain<ContentSizeFitter>(types);
    types.Add<MovementType>();
    AddControl<ScrollRect>(types, ui);
    AddPlain<ToggleGroup>(types);
    AddControl<Toggle>(types, ui);
    types.Add<SliderDirection>();
    types.Add<InputContentType>();
    AddControl<Slider>(types, ui);
    AddControl<InputField>(types, ui);
    types.Add<ListDirection>();
    AddControl<RecyclingListView>(types, ui);
    AddControl<ColorPicker>(types, ui);
    AddControl<RawImage>(types, ui);
    AddControl<Dropdown>(types, ui);
}

}  // namespace engine::ui
