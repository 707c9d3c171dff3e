#pragma once

#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/scene/script.h"

namespace engine {

class Graphics;
template <class T>
class TypeBuilder;

// Draws everything below its node as one thing: a car's body, wheels, driver and weapons sort together against other
// cars by the group's layer and order, and among themselves by their own.
class SortingGroup final : public Script {
public:
    explicit SortingGroup(Graphics& graphics);

    int sortingLayer() const { return layer_; }
    void SetSortingLayer(int layer) { layer_ = layer; }
    void SetSortingLayer(std::string_view name);
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    // The group's number in the frame being gathered; -1 outside of it.
    int frameGroup() const { return frameGroup_; }
    void BeginFrame(DrawList& list);

    // The enabled group nearest above (or on) a node, or null.
    static SortingGroup* Above(const Node& node);

    static void Describe(TypeBuilder<SortingGroup>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Graphics& graphics_;
    int layer_ = 0;
    int order_ = 0;
    std::string layerName_;  // as content names it; taken up when enabled
    int frameGroup_ = -1;
};

}  // namespace engine
