#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/scene/script.h"

namespace engine {

class Graphics;
class Material;
template <class T>
class TypeBuilder;

// What sprites, lines and trails share: a sorting layer and order, a shared material, and a place in the nearest
// sorting group above them. While enabled it is drawn every frame.
class WorldRenderer : public Script {
public:
    explicit WorldRenderer(Graphics& graphics);

    int sortingLayer() const { return sort_.layer; }
    void SetSortingLayer(int layer) { sort_.layer = layer; }
    // By the layer's name; content names layers this way.
    void SetSortingLayer(std::string_view name);
    int orderInLayer() const { return sort_.order; }
    void SetOrderInLayer(int order) { sort_.order = order; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The shared material of that name.
    void SetMaterial(std::string_view name);

    static void Describe(TypeBuilder<WorldRenderer>& type);

    // Adds what it shows to the frame's list, in the sorting group numbered `group` (or none, -1).
    virtual void Submit(DrawList& list, int group) = 0;
    Graphics& graphics() const { return graphics_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    SortKey sortKey() const { return sort_; }

private:
    Graphics& graphics_;
    SortKey sort_;
    std::shared_ptr<Material> material_;
    // As content names them; taken up when the renderer is enabled.
    std::string layerName_;
    int order_ = 0;
    std::string materialName_;
};

}  // namespace engine
