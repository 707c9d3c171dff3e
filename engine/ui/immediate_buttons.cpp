#include "engine/ui/immediate_buttons.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void ImmediateButtons::Describe(TypeBuilder<ImmediateButtons>& type) {
    type.Name("ImmediateButtons").Base<Script>();
    type.Field("buttonTemplate", &ImmediateButtons::buttonTemplate)
        .Required()
        .Field("fontSize", &ImmediateButtons::fontSize);
}

// The buttons the last frame showed stay; the rest are hidden until a call asks for them again.
void ImmediateButtons::OnUpdate() {
    for (std::size_t i = used_; i < slots_.size(); ++i) {
        if (Node* shown = slots_[i]->node.get()) shown->SetActive(false);
    }
    used_ = 0;
}

ImmediateButtons::Slot* ImmediateButtons::Take() {
    if (used_ < slots_.size() && slots_[used_]->node) return slots_[used_++].get();
    Resources* resources = Resources::Current();
    const Template* look = resources ? resources->Load<Template>(buttonTemplate) : nullptr;
    Node* made = look ? look->Instantiate(world(), &node()) : nullptr;
    auto* rect = made ? made->GetScript<RectTransform>() : nullptr;
    auto* button = made ? made->GetScript<ui::Button>() : nullptr;
    if (!rect || !button) {
        if (made) made->Destroy();
        return nullptr;
    }
    auto slot = std::make_unique<Slot>();
    slot->node = made;
    slot->rect = rect;
    slot->caption = made->GetScriptInChildren<Text>();
    Slot* held = slot.get();
    slot->clicked = button->clicked().Connect([held] { held->pressed = true; });
    // Top-left corner at the rectangle's corner, counted down from the canvas's top.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    if (used_ < slots_.size()) {
        slots_[used_] = std::move(slot);
    } else {
        slots_.push_back(std::move(slot));
    }
    ++used_;
    return held;
}

bool ImmediateButtons::Button(Rect rect, std::string_view caption) {
    Slot* slot = Take();
    if (!slot) return false;
    slot->node->SetActive(true);
    slot->rect->SetAnchoredPosition({rect.x, -rect.y});
    slot->rect->SetSizeDelta({rect.width, rect.height});
    // The node is named after its caption on one line, so that tools find the button by what it says.
    std::string name(caption);
    std::ranges::replace(name, '\n', ' ');
    if (slot->node->name() != name) slot->node->SetName(std::move(name));
    if (Text* text = slot->caption.get()) {
        // The caption is set at the font size, shrinking only where the template lets a long one fit.
        text->SetFontSize(fontSize);
        text->SetBestFitRange(std::min(text->minSize(), fontSize), fontSize);
        text->SetText(std::string(caption));
    }
    const bool pressed = slot->pressed;
    slot->pressed = false;
    return pressed;
}

}  // namespace engine::ui
