#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/scene/script.h"

namespace engine {

class Graphics;
class Material;

// What sprites, lines and trails share: a sorting layer and order, a shared material, and a place in the nearest
// sorting group above them. While enabled it is drawn every frame.
class WorldRenderer : public Script {
public:
    explicit WorldRenderer(Graphics& graphics);

    int sortingLayer() const { return sort_.layer; }
    void SetSortingLayer(int layer) { sort_.layer = layer; }
    int orderInLayer() const { return sort_.order; }
    void SetOrderInLayer(int order) { sort_.order = order; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Adds what it shows to the frame's list, in the sorting group numbered `group` (or none, -1).
    virtual void Submit(DrawList& list, int group) = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    Graphics& graphics() const { return graphics_; }
    SortKey sortKey() const { return sort_; }

private:
    Graphics& graphics_;
    SortKey sort_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
