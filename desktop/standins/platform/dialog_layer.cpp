/*
 * Draws dialogs and toasts from templates, as nodes under one layer node, and keeps track of them
 * in State. Show fills in a dialog, ties its buttons and dimmed screen to State::Close and puts it
 * on top of the open ones. Toasts wait in a queue: NextToast shows the front one, and that toast's
 * ToastClock calls NextToast again when its time is up. The functions given to nodes hold State
 * weakly and find dialogs by id, so they do nothing once the layer or the dialog is gone. Nothing
 * here locks, so calls must not come from several threads at once.
 */
#include "desktop/standins/platform/dialog_layer.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/base/signal.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modules/framework/runtime/purchase_settle.h"

namespace desktop::standins {
namespace {

constexpr std::string_view kLayerTemplate = "Prefabs/SystemDialog/Layer";
constexpr std::string_view kDialogTemplate = "Prefabs/SystemDialog/Dialog";
constexpr std::string_view kToastTemplate = "Prefabs/SystemDialog/Toast";
// Part of a toast's time, not added to it: a toast of 2 seconds stands in full for 1.7 and fades
// over the last 0.3.
constexpr float kToastFadeSeconds = 0.3f;
// The space between the edges of neighbouring buttons, in the units of the row's layout.
constexpr float kButtonGap = 40;

std::string_view ButtonTemplate(DialogButtonStyle style) {
    switch (style) {
        case DialogButtonStyle::Secondary: return "Prefabs/Kit/ButtonSecondary";
        case DialogButtonStyle::Danger: return "Prefabs/Kit/ButtonDanger";
        case DialogButtonStyle::Primary: break;
    }
    return "Prefabs/Kit/Button";
}

// Takes the taps of its node so that they go no further up: on a dialog's card, so that a tap on the card does not
// dismiss it, and on the dimmed screen of a dialog that a tap outside dismisses.
class TapCatcher final : public engine::Script, public engine::ui::PointerHandler {
public:
    // Without a function the tap is still taken and nothing happens, which is what a dialog's card
    // needs.
    explicit TapCatcher(std::function<void()> onClick = {}) : onClick_(std::move(onClick)) {}
    unsigned pointerEvents() const override { return kClick; }
    void OnPointerClick(const engine::ui::PointerEvent&) override {
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// Counts a toast's time on screen in real time, fades it at the end and then hands over to the next.
class ToastClock final : public engine::Script {
public:
    ToastClock(double seconds, std::function<void()> onDone) : left_(seconds), onDone_(std::move(onDone)) {}

protected:
    void OnUpdate() override {
        left_ -= time().unscaledDeltaTime;
        if (auto* group = node().GetScript<engine::ui::CanvasGroup>()) {
            // The alpha stays at 1 until the last 0.3 seconds and then falls evenly: 0.5 with 0.15
            // seconds left. The clamp keeps it at 0 when a frame overshoots the end.
            group->SetAlpha(static_cast<float>(std::clamp(left_ / kToastFadeSeconds, 0.0, 1.0)));
        }
        // The exchange empties the member before the call, so the hand-over happens once even if
        // another update comes. The function that runs is the moved-out one, so it does not depend
        // on this script, whose node it destroys.
        if (left_ <= 0 && onDone_) std::exchange(onDone_, nullptr)();
    }

private:
    double left_;
    std::function<void()> onDone_;
};

// Takes a null node so that callers can pass on the result of Find unchecked: a template without
// that part just shows no such text.
void SetText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->GetScriptInChildren<engine::ui::Text>(true)) label->SetText(text);
}

}  // namespace

struct DialogLayer::State : std::enable_shared_from_this<State> {
    // One dialog on screen. Its button connections and settle objects live in this entry, so
    // erasing it releases them together.
    struct Open {
        DialogId id = 0;
        engine::Handle<engine::Node> root;
        std::vector<engine::Connection> connections;
        // Held by pointer so that each keeps its address while the entry moves about in the vector
        // of open dialogs.
        std::vector<std::unique_ptr<modules::general::PurchaseSettle>> settles;
    };
    struct Toast {
        std::string text;
        double seconds = 0;
    };

    State(engine::World& w, engine::Resources& r) : world(w), resources(r) {}

    engine::Node* Instantiate(std::string_view address, engine::Node* parent) {
        const auto* source = resources.Load<engine::Template>(address);
        return source ? source->Instantiate(world, parent) : nullptr;
    }

    // The layer is made when the first dialog or toast needs it. When its template does not load
    // the handle stays unset, so the next call tries again.
    engine::Node* Layer() {
        if (!layer) {
            if (engine::Node* made = Instantiate(kLayerTemplate, nullptr)) {
                world.KeepAcrossLoads(*made);
                layer = made->handle();
            }
        }
        return layer.get();
    }

    // The pointer leads into the vector and holds only until a dialog is opened or closed.
    Open* Find(DialogId id) {
        auto found = std::find_if(open.begin(), open.end(), [id](const Open& o) { return o.id == id; });
        return found == open.end() ? nullptr : &*found;
    }

    // True only for the call that removes the entry. Buttons and the dimmed screen run their
    // action on that answer alone, so a second tap on a dialog that is already closed does
    // nothing.
    bool Close(DialogId id) {
        auto found = std::find_if(open.begin(), open.end(), [id](const Open& o) { return o.id == id; });
        if (found == open.end()) return false;
        if (auto* root = found->root.get()) root->Destroy();
        open.erase(found);
        return true;
    }

    // Removes the toast on screen and forgets it before looking at the queue. With an empty queue
    // the layer is then idle, which is how ShowToast knows that it must start the next one itself.
    void NextToast() {
        if (auto* shown = toastNode.get()) shown->Destroy();
        toastNode = {};
        shownText.clear();
        if (toasts.empty()) return;
        Toast toast = std::move(toasts.front());
        toasts.pop_front();
        engine::Node* made = Instantiate(kToastTemplate, Layer());
        if (!made) {
            // Without a toast node there is no ToastClock to move the queue on, so the waiting
            // toasts are dropped as well.
            toasts.clear();
            return;
        }
        SetText(made, toast.text);
        shownText = toast.text;
        std::weak_ptr<State> weak = weak_from_this();
        made->AddScript<ToastClock>(toast.seconds, [weak] {
            if (auto self = weak.lock()) self->NextToast();
        });
        toastNode = made->handle();
    }

    engine::World& world;
    engine::Resources& resources;
    engine::Handle<engine::Node> layer;
    std::vector<Open> open;  // bottom to top
    DialogId lastId = 0;
    std::deque<Toast> toasts;
    engine::Handle<engine::Node> toastNode;
    std::string shownText;
};

DialogLayer::DialogLayer(engine::World& world, engine::Resources& resources)
    : state_(std::make_shared<State>(world, resources)) {}

// Takes down what is on screen without running any onClick or onCancel.
DialogLayer::~DialogLayer() {
    for (auto& open : state_->open) {
        if (auto* root = open.root.get()) root->Destroy();
    }
    if (auto* toast = state_->toastNode.get()) toast->Destroy();
}

DialogId DialogLayer::Show(DialogRequest request) {
    auto& state = *state_;
    engine::Node* root = state.Instantiate(kDialogTemplate, state.Layer());
    if (!root) {
        engine::log::Error("Dialogs", "cannot show the dialog \"" + request.title + "\": its template is missing");
        return 0;
    }
    // Counted up before use, so the first dialog gets 1, and 0 is left to mean that none was
    // shown. Ids are not used again after a dialog closes.
    const DialogId id = ++state.lastId;
    State::Open open{.id = id, .root = root->handle(), .connections = {}};
    SetText(root->Find("Card/Title"), request.title);
    SetText(root->Find("Card/Message"), request.message);
    if (auto* card = root->Find("Card")) card->AddScript<TapCatcher>();

    std::weak_ptr<State> weak = state_;
    if (request.cancelable) {
        root->AddScript<TapCatcher>([weak, id, onCancel = std::move(request.onCancel)] {
            auto self = weak.lock();
            if (self && self->Close(id) && onCancel) onCancel();
        });
    }
    engine::Node* row = root->Find("Card/Buttons");
    const float count = static_cast<float>(request.buttons.size());
    float index = 0;
    for (auto& button : request.buttons) {
        engine::Node* made = row ? state.Instantiate(ButtonTemplate(button.style), row) : nullptr;
        if (!made) continue;
        if (auto* rect = made->GetScript<engine::ui::RectTransform>()) {
            const float width = rect->sizeDelta().x;
            // Centres the row on its parent. With buttons 300 wide a step is 340: three stand at
            // -340, 0 and 340, two at -170 and 170.
            rect->SetAnchoredPosition({(index - (count - 1) / 2) * (width + kButtonGap), 0});
        }
        ++index;
        made->SetName(button.label.empty() ? std::string("Button") : button.label);
        SetText(made, button.label);
        if (auto* control = made->GetScript<engine::ui::Button>()) {
            control->SetKey(button.key);
            if (button.settles)
                open.settles.emplace_back(std::make_unique<modules::general::PurchaseSettle>())->Hold(control);
            open.connections.push_back(control->clicked().Connect([weak, id, onClick = std::move(button.onClick)] {
                auto self = weak.lock();
                if (self && self->Close(id) && onClick) onClick();
            }));
        }
    }
    // The entry joins the list only when complete. The handlers above carry its id and not its
    // address, because it moves here and again when the vector grows.
    state.open.push_back(std::move(open));
    return id;
}

bool DialogLayer::Close(DialogId id) { return state_->Close(id); }

bool DialogLayer::SetMessage(DialogId id, const std::string& message) {
    State::Open* open = state_->Find(id);
    if (!open) return false;
    // The answer tells whether the dialog is open, not whether its template had a place for the
    // message.
    if (engine::Node* root = open->root.get()) SetText(root->Find("Card/Message"), message);
    return true;
}

bool DialogLayer::isOpen(DialogId id) const { return state_->Find(id) != nullptr; }

std::size_t DialogLayer::openCount() const { return state_->open.size(); }

// The title is read back from the label on screen, since the request's own text is not kept.
std::string DialogLayer::topTitle() const {
    if (state_->open.empty()) return {};
    engine::Node* root = state_->open.back().root.get();
    engine::Node* title = root ? root->Find("Card/Title") : nullptr;
    auto* text = title ? title->GetScriptInChildren<engine::ui::Text>(true) : nullptr;
    return text ? text->text() : std::string();
}

void DialogLayer::ShowToast(std::string text, double seconds) {
    state_->toasts.push_back({std::move(text), seconds});
    // With a toast on screen the new one just waits, and the running ToastClock gets to it in
    // turn.
    if (!state_->toastNode) state_->NextToast();
}

std::string DialogLayer::shownToast() const { return state_->shownText; }

}  // namespace desktop::standins
