#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/script.h"

namespace engine {

class Graphics;

// Draws everything below its node as one thing: a car's body, wheels, driver and weapons sort together against other
// cars by the group's layer and order, and among themselves by their own.
class SortingGroup final : public Script {
public:
    explicit SortingGroup(Graphics& graphics);

    int sortingLayer() const { return sort_.layer; }
    void SetSortingLayer(int layer) { sort_.layer = layer; }
    int sortingOrder() const { return sort_.order; }
    void SetSortingOrder(int order) { sort_.order = order; }

    // The group's number in the frame being gathered; -1 outside of it.
    int frameGroup() const { return frameGroup_; }
    void BeginFrame(DrawList& list);

    // The enabled group nearest above (or on) a node, or null.
    static SortingGroup* Above(const Node& node);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Graphics& graphics_;
    SortKey sort_;
    int frameGroup_ = -1;
};

}  // namespace engine
