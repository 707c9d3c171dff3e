#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/guard.h"
#include "engine/input/input.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/item_source.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// The stage that world-space canvases' controls take among the screen canvases' stages: under all of them.
constexpr int kWorldStage = -1;

// The keys that end a text field's typing and still press their buttons, as a dialog's Return sends what was typed
// and its Escape cancels it.
constexpr std::array<std::string_view, 2> kKeysPastAField = {"Return", "Escape"};
constexpr std::array<std::string_view, 3> kKeysEndingAField = {"Return", "Keypad Enter", "Escape"};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    return a->Intersection(*b);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside a convex quad whose corners go round in either direction.
// A quad squashed flat (a control scaled to nothing) holds no point: every side test would say 0 and let it catch
// taps anywhere on its line or over the whole screen.
bool InsideQuad(const Vec2 (&corners)[4], Vec2 point) {
    if (Cross(corners[2] - corners[0], corners[3] - corners[1]) == 0) return false;
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const float side = Cross(corners[(i + 1) % 4] - corners[i], point - corners[i]);
        if (side > 0) ++positive;
        if (side < 0) ++negative;
    }
    return positive == 0 || negative == 0;
}

template <class T>
T* Enabled(T* script) {
    return script && script->isActiveAndEnabled() ? script : nullptr;
}

template <class T>
void Note(Script& script, std::vector<T*>& into, bool& any) {
    if (auto* role = dynamic_cast<T*>(&script)) {
        into.push_back(role);
        any = true;
    }
}

template <class T>
void Note(Script& script, std::vector<NodeRoles::Role<T>>& into, bool& any) {
    if (auto* role = dynamic_cast<T*>(&script)) {
        into.push_back({role, &script});
        any = true;
    }
}

template <class T>
void Note(Script& script, T*& into, bool& any) {
    if (into) return;
    if (auto* role = dynamic_cast<T*>(&script)) {
        into = role;
        any = true;
    }
}

// The canvas that lays out a tree: the outermost screen canvas above the node, or the world-space one it is in.
const Canvas* LayoutCanvasOf(const Node& node) {
    const Canvas* found = nullptr;
    for (const Node* at = &node; at; at = at->parent()) {
        if (auto* canvas = at->GetScript<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
            found = canvas;
            if (canvas->worldSpace()) break;
        }
    }
    return found;
}

}  // namespace

template <class T>
bool NodeRoles::Role<T>::live() const {
    return script->isActiveAndEnabled();
}

// A control that a touch can land on, as of the last layout, in draw order.
struct UiSystem::Target {
    Handle<Node> node;
    Vec2 corners[4];
    std::optional<Rect> clip;
    float scale = 1;
    float canvasHeight = 0;
    int stage = 0, layer = 0, order = 0;
    bool raycast = false;  // catches touches
    bool visible = false;  // listed for the driver
    bool blocks = true;
};

// A world-space canvas as the main camera sees it: where its canvas units stand in the world, and the view they are
// projected onto.
struct UiSystem::WorldView {
    glm::mat4 toWorld{1};
    std::optional<Camera> camera;  // none while no camera shows the world
    Vec2 viewPixels{0, 0};

    // A point of the canvas on the window, flipped so that y runs up as on a screen canvas of one unit to the pixel;
    // nothing for a point behind the camera, or unseen.
    std::optional<Vec2> OnWindow(Vec2 canvas) const {
        if (!camera) return std::nullopt;
        const std::optional<Vec3> pixel = camera->Project(Vec3(toWorld * glm::vec4(canvas, 0, 1)), viewPixels);
        if (!pixel) return std::nullopt;
        return Vec2{pixel->x, viewPixels.y - pixel->y};
    }
};

struct UiSystem::Walk {
    glm::mat4 toCanvas{1};
    const WorldView* world = nullptr;
    std::optional<Rect> clip;
    bool blocks = true;
    float alpha = 1;
    float scale = 1;
    float canvasHeight = 0;
    int stage = 0, layer = 0, order = 0;
    bool root = true;
};

// Carries a target of a world-space canvas from canvas units onto the window. A canvas faces the camera, so its
// clipping rectangle stays a rectangle there.
bool UiSystem::ProjectOntoWindow(Target& target, const WorldView& world) {
    for (Vec2& corner : target.corners) {
        const std::optional<Vec2> seen = world.OnWindow(corner);
        if (!seen) return false;
        corner = *seen;
    }
    if (target.clip) {
        const std::optional<Vec2> low = world.OnWindow(target.clip->min());
        const std::optional<Vec2> high = world.OnWindow(target.clip->max());
        if (!low || !high) return false;
        const Vec2 from = glm::min(*low, *high), to = glm::max(*low, *high);
        target.clip = Rect{from.x, from.y, to.x - from.x, to.y - from.y};
    }
    return true;
}

struct UiSystem::Press {
    Handle<Node> pressed;  // hears down, up and click
    Handle<Node> drag;     // would scroll if the touch moves far enough
    // What the touch came down on, as it stood then: a button gives while held, and its shrinking must not take a
    // touch near its edge off it.
    std::optional<Target> held;
    bool inside = true;
    bool dragging = false;
    bool click = true;
    Vec2 pressPixel{0, 0};
    Vec2 lastPixel{0, 0};
};

UiSystem::UiSystem(Graphics& graphics, Input& input, TweenRunner& tweens)
    : graphics_(graphics), input_(input), tweens_(tweens) {}

UiSystem::~UiSystem() = default;

void UiSystem::Attach(FrameLoop& loop) {
    connections_.push_back(
        loop.Add(FramePhase::Input, [this](const GameTime& time) { ProcessInput(time.unscaledTime); }));
    connections_.push_back(loop.Add(FramePhase::Layout, [this](const GameTime&) { Rebuild(); }));
}

void UiSystem::Add(RectTransform& rect) {
    if (std::find(rects_.begin(), rects_.end(), &rect) == rects_.end()) rects_.push_back(&rect);
}

void UiSystem::Remove(RectTransform& rect) { std::erase(rects_, &rect); }

void UiSystem::SetSelected(Script* script) {
    Script* previous = selected_.get();
    if (previous == script) return;
    selected_ = Handle<Script>(script);
    if (auto* handler = dynamic_cast<PointerHandler*>(previous)) {
        Guarded(previous->typeName(), [&] { handler->OnDeselected(); });
    }
}

float UiSystem::ScaleOf(const Node& node) const {
    const Canvas* canvas = LayoutCanvasOf(node);
    return canvas ? canvas->scale() : 1.0f;
}

CanvasScaler UiSystem::ScalerOf(const Node& node) const {
    const Canvas* canvas = LayoutCanvasOf(node);
    return canvas ? canvas->scaler() : CanvasScaler{};
}

glm::mat4 UiSystem::CanvasMatrixOf(const Node& node) const {
    for (const Node* at = node.parent(); at; at = at->parent()) {
        if (auto* rect = at->GetScript<RectTransform>()) {
            return rect->toCanvas() * glm::inverse(at->localToWorld()) * node.localToWorld();
        }
    }
    return glm::mat4(1);
}

Vec2 UiSystem::CanvasToPixel(const Node& node, Vec2 canvas) const {
    const Canvas* owner = LayoutCanvasOf(node);
    if (!owner) return canvas;
    const float scale = owner->scale();
    return {canvas.x * scale, (owner->size().y - canvas.y) * scale};
}

Vec2 UiSystem::PixelToCanvas(const Node& node, Vec2 pixel) const {
    const Canvas* owner = LayoutCanvasOf(node);
    if (!owner) return pixel;
    const float scale = owner->scale();
    return {pixel.x / scale, owner->size().y - pixel.y / scale};
}

const NodeRoles& UiSystem::RolesOf(const Node& node) {
    NodeRoles& roles = roles_[&node];
    const bool same = roles.node.get() == &node && roles.scriptCount == node.scriptCount() &&
                      std::all_of(roles.held.begin(), roles.held.end(),
                                  [](const Handle<Script>& script) { return static_cast<bool>(script); });
    if (same) return roles;
    roles = NodeRoles{};
    roles.node = Handle<Node>(const_cast<Node*>(&node));
    roles.scriptCount = node.scriptCount();
    for (std::size_t i = 0; i < node.scriptCount(); ++i) {
        Script& script = node.script(i);
        if (script.destroying()) continue;
        bool any = false;
        Note(script, roles.rect, any);
        Note(script, roles.group, any);
        Note(script, roles.mask, any);
        Note(script, roles.canvas, any);
        Note(script, roles.element, any);
        Note(script, roles.graphics, any);
        Note(script, roles.items, any);
        Note(script, roles.sources, any);
        Note(script, roles.arrangers, any);
        Note(script, roles.fitters, any);
        if (any) roles.held.emplace_back(&script);
    }
    return roles;
}

LayoutSizes UiSystem::SizesOf(const Node& node) {
    LayoutSizes sizes;
    const NodeRoles& roles = RolesOf(node);
    if (!roles.rect) return sizes;
    for (const auto& source : roles.sources) {
        if (source.live()) source.role->AddLayoutSizes(sizes, *roles.rect, *this);
    }
    if (auto* element = Enabled(roles.element)) element->Apply(sizes);
    return sizes;
}

void UiSystem::Rebuild() {
    // A size fitted to content that depends on the widths just given (wrapped words) settles in a second pass.
    refit_ = false;
    LayOutAll();
    if (refit_) LayOutAll();
    laidOut_.Emit();
}

void UiSystem::LayOutAll() {
    targets_.clear();
    // Forget the nodes that are gone, now and then.
    if (roles_.size() > 2 * rects_.size() + 64) {
        std::erase_if(roles_, [](const auto& entry) { return !entry.second.node; });
    }
    // Rectangles may be enabled or parented while the tree is laid out: walk a copy.
    const std::vector<RectTransform*> rects = rects_;
    for (RectTransform* rect : rects) {
        Node& node = rect->node();
        if (!node.activeInHierarchy() || (node.parent() && RectOf(*node.parent()))) {
            continue;  // laid out by the rectangle above it
        }
        const Canvas* canvas = node.GetScript<Canvas>();
        if (!canvas || !canvas->isActiveAndEnabled()) canvas = LayoutCanvasOf(node);
        Walk walk;
        Vec2 size{0, 0};
        WorldView world;
        if (canvas) {
            size = canvas->size();
            walk.scale = canvas->scale();
            walk.canvasHeight = size.y;
            walk.stage = int(canvas->stage());
            if (canvas->overrideSorting() || canvas->worldSpace()) {
                walk.layer = canvas->sortingLayer();
                walk.order = canvas->sortingOrder();
            }
        }
        // A world-space canvas takes touches where the main camera shows its controls, under every screen canvas;
        // unseen, it takes none.
        walk.blocks = canvas != nullptr;
        if (canvas && canvas->worldSpace()) {
            world.toWorld = canvas->worldTransform();
            if (const CameraView* camera = graphics_.mainCamera()) world.camera = camera->camera();
            world.viewPixels = graphics_.viewSize();
            walk.world = &world;
            walk.scale = 1;
            walk.canvasHeight = world.viewPixels.y;
            walk.stage = kWorldStage;
        }
        rect->PlaceAsRoot(size);
        walk.toCanvas = glm::translate(glm::mat4(1), Vec3(rect->pivot() * size, 0)) * glm::inverse(node.localToWorld());
        LayOut(node, rect->rect(), walk);
    }
    std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
        if (a.stage != b.stage) return a.stage < b.stage;
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
}

void UiSystem::LayOut(Node& node, Rect parentRect, Walk& walk) {
    if (!node.activeInHierarchy()) return;
    const Walk saved = walk;
    const bool root = walk.root;
    walk.root = false;
    // Entries of the table stay where they are while others are added.
    const NodeRoles& roles = RolesOf(node);
    if (!root) {
        if (auto* canvas = Enabled(roles.canvas); canvas && canvas->overrideSorting()) {
            walk.layer = canvas->sortingLayer();
            walk.order = canvas->sortingOrder();
            // A screen control drawn at a later stage than its root, sharp over a blur, takes taps there as well.
            if (!walk.world) walk.stage = int(canvas->stage());
        }
    }
    if (auto* group = Enabled(roles.group)) {
        walk.blocks = (group->ignoreParentGroups() ? true : walk.blocks) && group->blocksRaycasts();
        walk.alpha *= group->alpha();
    }
    RectTransform* rect = Enabled(roles.rect);
    Rect own = parentRect;
    glm::mat4 toCanvas = walk.toCanvas * node.localToWorld();
    if (rect) {
        if (!root) {
            rect->Place(parentRect);
            for (const auto& fitter : roles.fitters) {
                if (fitter.live() && fitter.role->FitSelf(*rect, *this)) {
                    rect->Place(parentRect);
                    refit_ = true;
                }
            }
            toCanvas = walk.toCanvas * node.localToWorld();
        }
        rect->SetCanvasMatrix(toCanvas);
        own = rect->rect();
    }
    Target target;
    for (Graphic* graphic : roles.graphics) {
        if (graphic->isActiveAndEnabled() && graphic->raycastTarget()) target.raycast = walk.blocks;
    }
    if (walk.alpha > 0) {
        for (const auto& source : roles.items) {
            if (source.live()) target.visible = true;
        }
    }
    if (target.raycast || target.visible) {
        const Vec2 local[4] = {{own.x, own.y},
                               {own.x + own.width, own.y},
                               {own.x + own.width, own.y + own.height},
                               {own.x, own.y + own.height}};
        target.node = node.handle();
        for (int i = 0; i < 4; ++i) target.corners[i] = Vec2(toCanvas * glm::vec4(local[i], 0, 1));
        target.clip = walk.clip;
        if (walk.world && !ProjectOntoWindow(target, *walk.world)) target.raycast = target.visible = false;
    }
    if (target.raycast || target.visible) {
        target.scale = walk.scale;
        target.canvasHeight = walk.canvasHeight;
        target.stage = walk.stage;
        target.layer = walk.layer;
        target.order = walk.order;
        target.blocks = walk.blocks;
        targets_.push_back(target);
    }
    if (auto* mask = Enabled(roles.mask)) walk.clip = Intersect(walk.clip, mask->canvasClip());
    if (rect) {
        for (const auto& arranger : roles.arrangers) {
            if (arranger.live()) arranger.role->ArrangeChildren(*rect, *this);
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) LayOut(node.child(i), own, walk);
    walk = saved;
}

const UiSystem::Target* UiSystem::TopmostAt(Vec2 pixel, const Target* held) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->raycast || !it->node) continue;
        if (!it->node->activeInHierarchy()) continue;
        const Target& area = held && held->node == it->node ? *held : *it;
        const Vec2 canvas{pixel.x / area.scale, area.canvasHeight - pixel.y / area.scale};
        if (area.clip && !area.clip->Contains(canvas)) continue;
        if (InsideQuad(area.corners, canvas)) return &*it;
    }
    return nullptr;
}

Node* UiSystem::HitTest(Vec2 pixel) const {
    const Target* target = TopmostAt(pixel);
    return target ? target->node.get() : nullptr;
}

Node* UiSystem::HandlerOf(Node* from, unsigned event) const {
    for (Node* at = from; at; at = at->parent()) {
        for (PointerHandler* handler : at->GetScripts<PointerHandler>()) {
            if (dynamic_cast<Script*>(handler)->isActiveAndEnabled() && (handler->pointerEvents() & event)) return at;
        }
    }
    return nullptr;
}

void UiSystem::Dispatch(Node* node, unsigned event, const PointerEvent& pointer) const {
    if (!node) return;
    for (PointerHandler* handler : node->GetScripts<PointerHandler>()) {
        auto* script = dynamic_cast<Script*>(handler);
        if (!script->isActiveAndEnabled() || !(handler->pointerEvents() & event)) continue;
        Guarded(script->typeName(), [&] {
            switch (event) {
                case PointerHandler::kDown: handler->OnPointerDown(pointer); break;
                case PointerHandler::kUp: handler->OnPointerUp(pointer); break;
                case PointerHandler::kClick: handler->OnPointerClick(pointer); break;
                case PointerHandler::kEnter: handler->OnPointerEnter(pointer); break;
                case PointerHandler::kExit: handler->OnPointerExit(pointer); break;
                case PointerHandler::kBeginDrag: handler->OnBeginDrag(pointer); break;
                case PointerHandler::kDrag: handler->OnDrag(pointer); break;
                case PointerHandler::kEndDrag: handler->OnEndDrag(pointer); break;
                case PointerHandler::kScroll: handler->OnScroll(pointer); break;
                default: break;
            }
        });
    }
}

PointerEvent UiSystem::MakeEvent(int id, Vec2 pixel, Vec2 pressPixel, Vec2 pixelDelta, const Node* node) const {
    PointerEvent event;
    event.pointerId = id;
    event.pixel = pixel;
    event.pressPixel = pressPixel;
    const float scale = node ? ScaleOf(*node) : 1.0f;
    event.delta = {pixelDelta.x / scale, -pixelDelta.y / scale};
    event.canvasPosition = node ? PixelToCanvas(*node, pixel) : pixel;
    return event;
}

bool UiSystem::FollowsClosingClick(Vec2 pixel, double time) const {
    if (!lastClick_ || time - lastClick_->time > kDoubleClickSeconds) return false;
    if (glm::length(pixel - lastClick_->pixel) > dragThreshold_) return false;
    const Node* clicked = lastClick_->clicked.get();
    return clicked == nullptr || !clicked->activeInHierarchy();
}

void UiSystem::ProcessInput(double unscaledTime) {
    constexpr unsigned kPress = PointerHandler::kDown | PointerHandler::kUp | PointerHandler::kClick;
    constexpr unsigned kDragging = PointerHandler::kBeginDrag | PointerHandler::kDrag | PointerHandler::kEndDrag;
    for (const Touch& touch : input_.touches()) {
        if (touch.began) {
            if (FollowsClosingClick(touch.position, unscaledTime)) continue;
            Press press;
            const Target* at = TopmostAt(touch.position);
            Node* hit = at ? at->node.get() : nullptr;
            if (at) press.held = *at;
            press.pressed = Handle<Node>(HandlerOf(hit, kPress));
            press.drag = Handle<Node>(HandlerOf(hit, kDragging));
            press.pressPixel = press.lastPixel = touch.position;
            Node* pressed = press.pressed.get();
            if (Script* selected = selected_.get();
                selected && (!hit || !hit->IsSelfOrDescendantOf(selected->node()))) {
                SetSelected(nullptr);
            }
            presses_[touch.id] = press;
            const PointerEvent event = MakeEvent(touch.id, touch.position, touch.position, {0, 0}, hit);
            Dispatch(HandlerOf(hit, PointerHandler::kEnter), PointerHandler::kEnter, event);
            Dispatch(pressed, PointerHandler::kDown, event);
            if (touch.phase != TouchPhase::Ended) continue;
        }
        auto found = presses_.find(touch.id);
        if (found == presses_.end()) continue;
        Press& press = found->second;
        Node* reference = press.drag ? press.drag.get() : press.pressed.get();
        const PointerEvent event =
            MakeEvent(touch.id, touch.position, press.pressPixel, touch.position - press.lastPixel, reference);
        press.lastPixel = touch.position;
        const Target* at = TopmostAt(touch.position, press.held ? &*press.held : nullptr);
        Node* hit = at ? at->node.get() : nullptr;
        if (touch.phase == TouchPhase::Moved) {
            if (!press.dragging && press.drag && glm::length(touch.position - press.pressPixel) >= dragThreshold_) {
                press.dragging = true;
                press.click = false;
                // The button under a touch that turns into a scroll lets go of it.
                if (press.pressed && press.pressed.get() != press.drag.get()) {
                    Dispatch(press.pressed.get(), PointerHandler::kUp, event);
                    if (press.inside) Dispatch(press.pressed.get(), PointerHandler::kExit, event);
                    press.pressed = {};
                }
                PointerEvent begin = event;
                begin.delta = event.delta;
                Dispatch(press.drag.get(), PointerHandler::kBeginDrag, begin);
            }
            if (press.dragging) Dispatch(press.drag.get(), PointerHandler::kDrag, event);
            if (Node* pressed = press.pressed.get()) {
                const bool inside = hit && hit->IsSelfOrDescendantOf(*pressed);
                if (inside != press.inside) {
                    press.inside = inside;
                    Dispatch(pressed, inside ? PointerHandler::kEnter : PointerHandler::kExit, event);
                }
            }
        }
        if (touch.phase == TouchPhase::Ended) {
            Node* pressed = press.pressed.get();
            if (pressed) {
                Dispatch(pressed, PointerHandler::kUp, event);
                if (press.click && hit && hit->IsSelfOrDescendantOf(*pressed)) {
                    Node* clicked = HandlerOf(pressed, PointerHandler::kClick);
                    if (clicked) lastClick_ = Click{Handle<Node>(clicked), touch.position, unscaledTime};
                    Dispatch(clicked, PointerHandler::kClick, event);
                }
                if (press.inside) Dispatch(pressed, PointerHandler::kExit, event);
            }
            if (press.dragging) Dispatch(press.drag.get(), PointerHandler::kEndDrag, event);
            presses_.erase(found);
        }
    }
    // Touches that vanished without ending (the window lost them) end their presses quietly.
    std::erase_if(presses_, [&](const auto& entry) { return !input_.FindTouch(entry.first); });
    if (input_.wheel() != Vec2{0, 0}) {
        Node* hit = HitTest(input_.pointerPosition());
        PointerEvent event = MakeEvent(0, input_.pointerPosition(), input_.pointerPosition(), {0, 0}, hit);
        event.scroll = input_.wheel();
        Dispatch(HandlerOf(hit, PointerHandler::kScroll), PointerHandler::kScroll, event);
    }
    PressKeyedButtons();
}

// A key presses the topmost button bound to it that a tap at its centre would reach, so that it does what that tap
// does and nothing that is covered: Escape closes the popup on top, not one under it. Keys that go down in the same
// frame each press their own button, as two fingers would. A field being edited keeps the keys, but for Return and
// Escape, which end the typing and press the buttons bound to them too. The typing ends before the button is
// pressed, so that a button may hand the keys back to the field (a name refused goes on being typed).
void UiSystem::PressKeyedButtons() {
    if (!input_.anyKeyDown()) return;
    const bool editing = selected_.get() != nullptr;
    if (editing && std::ranges::any_of(kKeysEndingAField, [&](std::string_view key) { return input_.GetKeyDown(key); }))
        SetSelected(nullptr);
    const std::vector<UiItem> items = Items();
    std::vector<std::string> pressedKeys;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        Node* node = item->node.get();
        Button* button = node && item->tappable ? node->GetScript<Button>() : nullptr;
        if (!button || button->key().empty() || !input_.GetKeyDown(button->key())) continue;
        if (editing && std::ranges::find(kKeysPastAField, button->key()) == kKeysPastAField.end()) continue;
        if (std::ranges::find(pressedKeys, button->key()) != pressedKeys.end()) continue;
        pressedKeys.push_back(button->key());
        if (button->IsInteractable()) Guarded(button->typeName(), [button] { button->Click(); });
    }
}

UiItem ItemOf(Node& node) {
    UiItem item;
    item.path = node.path();
    item.node = node.handle();
    for (ItemSource* source : node.GetScripts<ItemSource>()) {
        if (!dynamic_cast<Script*>(source)->isActiveAndEnabled()) continue;
        if (item.kind.empty() || item.kind == "text") item.kind = std::string(source->itemKind());
        if (item.text.empty()) item.text = source->itemText();
        std::ranges::move(source->itemHandlers(), std::back_inserter(item.handlers));
    }
    return item;
}

std::vector<UiItem> UiSystem::Items() const {
    std::vector<UiItem> items;
    for (const Target& target : targets_) {
        Node* node = target.node.get();
        if (!target.visible || !node || !node->activeInHierarchy()) continue;
        Vec2 low = target.corners[0], high = target.corners[0];
        for (const Vec2& corner : target.corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        if (target.clip) {
            low = glm::max(low, target.clip->min());
            high = glm::min(high, target.clip->max());
        }
        // Only the part inside the window shows.
        bool whole = true;
        if (target.scale > 0 && target.canvasHeight > 0) {
            const Vec2 window = graphics_.viewSize() / target.scale;
            whole = low.x >= 0 && low.y >= 0 && high.x <= window.x && high.y <= window.y;
            low = glm::max(low, Vec2{0, 0});
            high = glm::min(high, window);
        }
        if (high.x <= low.x || high.y <= low.y) continue;
        UiItem item = ItemOf(*node);
        item.whole = whole;
        item.pixels = {low.x * target.scale, (target.canvasHeight - high.y) * target.scale,
                       (high.x - low.x) * target.scale, (high.y - low.y) * target.scale};
        const Node* hit = HitTest({item.pixels.x + item.pixels.width / 2, item.pixels.y + item.pixels.height / 2});
        // A label on a button counts as reached when the tap lands on the button it sits on.
        item.tappable = hit && (hit->IsSelfOrDescendantOf(*node) || node->IsSelfOrDescendantOf(*hit));
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::string> UiSystem::TapPath(std::string_view tail) {
    const UiItem* match = nullptr;
    const std::vector<UiItem> items = Items();
    for (const UiItem& item : items) {
        const std::string_view path = item.path;
        const bool ends = path == tail || (path.size() > tail.size() && path.ends_with(tail) &&
                                           path[path.size() - tail.size() - 1] == '/');
        if (!ends) continue;
        if (match && match->node != item.node) return "more than one control ends with " + std::string(tail);
        match = &item;
    }
    if (!match) return "no visible control ends with " + std::string(tail);
    const Vec2 centre{match->pixels.x + match->pixels.width / 2, match->pixels.y + match->pixels.height / 2};
    if (!match->tappable) {
        const Node* hit = HitTest(centre);
        return match->path + (hit ? " is covered" : " takes no taps");
    }
    input_.InjectTap(centre);
    return std::nullopt;
}

}  // namespace engine::ui
