#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine::ui {

class Button;
class RectTransform;
class Text;

// Buttons that code asks for frame by frame instead of building them, for a developer's overlay: each call of Button
// in a frame shows one, in the order of the calls, made once from the template and reused in later frames. A button
// no call asked for in a frame is hidden in the next. Its node's canvas decides what it is drawn over and in which
// units its rectangles are laid out.
class ImmediateButtons final : public Script {
public:
    // The look of a button, by address; its first text is the caption.
    std::string buttonTemplate;
    float fontSize = 30;

    // Shows a button over `rect` (x and y of its top-left corner from the canvas's top-left, then width and height,
    // in canvas units); true when it was tapped since this call was last made.
    bool Button(Rect rect, std::string_view caption);
    // How many buttons the calls of this frame show.
    std::size_t shownCount() const { return used_; }

    static void Describe(TypeBuilder<ImmediateButtons>& type);

protected:
    void OnUpdate() override;

private:
    struct Slot {
        Handle<Node> node;
        Handle<RectTransform> rect;
        Handle<Text> caption;
        bool pressed = false;
        Connection clicked;
    };
    Slot* Take();

    std::vector<std::unique_ptr<Slot>> slots_;
    std::size_t used_ = 0;
};

}  // namespace engine::ui
