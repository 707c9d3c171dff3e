#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/render/canvas_scaler.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace engine {
class Canvas;
class FrameLoop;
class Graphics;
class Input;
class Node;
class Script;
class TweenRunner;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
class ItemSource;
class LayoutElement;
class Mask;
class RectTransform;

// The interface scripts of one node, found once and kept while the node's scripts stay the same: layout reads them
// every frame, and looking each up by its kind every time would cost more than the layout itself.
struct NodeRoles {
    Handle<Node> node;
    std::size_t scriptCount = 0;
    std::vector<Handle<Script>> held;  // tells when one of them is gone
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    Canvas* canvas = nullptr;
    LayoutElement* element = nullptr;
    // A script in one of its roles.
    template <class T>
    struct Role {
        T* role;
        Script* script;
        bool live() const;
    };
    std::vector<Graphic*> graphics;
    std::vector<Role<ItemSource>> items;
    std::vector<Role<LayoutSource>> sources;
    std::vector<Role<LayoutArranger>> arrangers;
    std::vector<Role<LayoutSelfController>> fitters;
};

// What the driver sees of the interface: a visible text or control, where it is on the window in pixels from the
// top-left corner, and whether a tap at its centre would reach it (land on it, on something of its own, or on the
// control it sits on).
struct UiItem {
    std::string path;
    std::string kind;  // "text", "button", "toggle", "slider", "input", "scroll", "control"
    std::string text;
    std::vector<std::string> handlers;  // bound by name, as "Script.Handler"
    Rect pixels;                        // x, y from the window's top-left, width, height: the part inside the window
    bool whole = true;                  // no edge of the window cuts it
    bool tappable = false;
    Handle<Node> node;
};

// A node as the driver names it, whether or not it shows: its path, and the kind, words and handlers that its enabled
// item sources give it (no kind where it has none).
UiItem ItemOf(Node& node);

// The interface's side of the frame. In the layout phase it places every rectangle below each canvas (after the
// late update, so that this frame's moves show), and in the input phase it hands the frame's touches to the
// controls: each touch goes to the topmost control under it that takes touches, in draw order, unless something
// drawn over it, or a canvas group that blocks taps, catches it first. The controls of a world-space canvas take
// touches where the main camera shows them, under every screen canvas. A touch that moves further than the drag
// threshold becomes a drag of the scroll view it started in and no longer clicks the button under it. A tap that closes
// the control it clicked (a popup's or a dialog's button) takes the second tap of its double click with it: that tap,
// where the control stood, goes nowhere rather than to what the closing bared under it.
class UiSystem : public Trackable {
public:
    UiSystem(Graphics& graphics, Input& input, TweenRunner& tweens);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Graphics& graphics() const { return graphics_; }
    Input& input() const { return input_; }
    TweenRunner& tweens() const { return tweens_; }

    // Takes part in the frame: touches in the input phase (after whatever feeds the input there, so connect after it),
    // layout in the layout phase.
    void Attach(FrameLoop& loop);

    // Lays out every canvas now, for code that reads a size right after changing what it depends on.
    void Rebuild();
    // Hands this frame's touches to the controls, at that time since the start (unscaled seconds).
    void ProcessInput(double unscaledTime);

    // How far, in window pixels, a touch moves before it counts as a drag.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The node whose control a touch at that pixel reaches first, or null.
    Node* HitTest(Vec2 pixel) const;
    // Every visible text and control, in draw order.
    std::vector<UiItem> Items() const;
    // Taps the control whose path ends with `tail` (whole names) by injecting a tap at its centre; the error says
    // why not (no such control, several, or covered).
    std::optional<std::string> TapPath(std::string_view tail);

    // The control that hears the keyboard (a text input being edited), or null.
    Script* selected() const { return selected_.get(); }
    void SetSelected(Script* script);

    // The interface scripts of a node.
    const NodeRoles& RolesOf(const Node& node);
    // Layout sizes of a node, from the scripts on it that have a say.
    LayoutSizes SizesOf(const Node& node);
    // Window pixels per canvas unit and the canvas height, for the canvas a node is drawn on.
    float ScaleOf(const Node& node) const;
    // The scaler of the canvas a node is laid out on; the default one for a node on none.
    CanvasScaler ScalerOf(const Node& node) const;
    // Node units into canvas units, for a node without a rectangle of its own.
    glm::mat4 CanvasMatrixOf(const Node& node) const;
    // Canvas units to window pixels (top-left origin) and back, for the canvas of a node.
    Vec2 CanvasToPixel(const Node& node, Vec2 canvas) const;
    Vec2 PixelToCanvas(const Node& node, Vec2 pixel) const;

    // Called by rectangles as they are enabled and disabled.
    void Add(RectTransform& rect);
    void Remove(RectTransform& rect);

    // Laid out, this frame.
    Signal<>& laidOut() { return laidOut_; }

private:
    struct Target;
    struct WorldView;
    struct Walk;
    struct Press;
    struct RootInfo;
    struct Click {
        Handle<Node> clicked;
        Vec2 pixel{0, 0};
        double time = 0;
    };

    static bool ProjectOntoWindow(Target& target, const WorldView& world);
    void LayOutAll();
    void LayOut(Node& node, Rect parentRect, Walk& walk);
    void Dispatch(Node* node, unsigned event, const PointerEvent& pointer) const;
    Node* HandlerOf(Node* from, unsigned event) const;
    // The topmost control that takes a touch at a pixel; `held`, when given, stands where the touch's control stood
    // as it was pressed.
    const Target* TopmostAt(Vec2 pixel, const Target* held = nullptr) const;
    void PressKeyedButtons();
    PointerEvent MakeEvent(int id, Vec2 pixel, Vec2 pressPixel, Vec2 pixelDelta, const Node* node) const;
    // Whether a touch coming down then and there is the second tap of a double click whose first closed its control.
    bool FollowsClosingClick(Vec2 pixel, double time) const;

    Graphics& graphics_;
    Input& input_;
    TweenRunner& tweens_;
    float dragThreshold_ = 10;
    bool refit_ = false;
    std::vector<RectTransform*> rects_;
    std::unordered_map<const Node*, NodeRoles> roles_;
    std::vector<Target> targets_;
    std::vector<Connection> connections_;
    std::unordered_map<int, Press> presses_;
    std::optional<Click> lastClick_;
    Handle<Script> selected_;
    Signal<> laidOut_;
};

}  // namespace engine::ui
