/*
 * Shows one notice at a time and reports the tumbler to whoever asked last: Show stores the
 * callback and brings the node up, Hide takes it down and calls back.
 */
#include "modules/devmenu/widgets/notice_popup.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/text.h"
#include "modules/devmenu/widgets/labels.h"
#include "modules/devmenu/widgets/widget_models.h"
#include "modules/devmenu/widgets/widget_views.h"

namespace modules::devmenu {

void Popup::Describe(engine::TypeBuilder<Popup>& type) {
    type.Name("DevMenu.Popup").Base<engine::Script>();
    type.Field("message", &Popup::message).Required().Field("tumbler", &Popup::tumbler).Required();
    type.Handler("Hide", &Popup::Hide);
}

// The tumbler is made once and starts unticked at every notice.
void Popup::Show(const std::string& text, std::function<void(bool)> callback) {
    if (engine::ui::Text* shown = message.get()) shown->SetText(text);
    // A notice shown over another replaces its callback, and the earlier caller hears nothing.
    callback_ = std::move(callback);
    if (!tumblerModel_) {
        tumblerModel_ = std::make_shared<TumblerModel>();
        tumblerModel_->Label(std::string(Labels::DontShowAgain));
        tumblerModel_->widgetInstance = tumbler.get();
        tumbler->Init(tumblerModel_);
    }
    tumblerModel_->Value(false);
    node().SetActive(true);
}

void Popup::Hide() {
    // Goes first, so the callback already finds the popup hidden.
    node().SetActive(false);
    if (callback_) callback_(tumblerModel_ && tumblerModel_->Value());
}

bool Popup::shown() const { return node().activeSelf(); }

}  // namespace modules::devmenu
