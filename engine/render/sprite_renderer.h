#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/raster_cache.h"
#include "engine/render/world_renderer.h"
#include "engine/resources/content_value.h"

namespace engine {

// A flat picture on a node in the world: a car's body, a wheel, a background layer. Unless given a size it shows the
// image at its native size, `pixelsPerUnit` reference units to one world unit, around its pivot. A plain one shows its
// size in its colour alone: a flat ground or backdrop wants no picture rasterised at the size of the screen.
class SpriteRenderer final : public WorldRenderer {
public:
    explicit SpriteRenderer(Graphics& graphics);

    ImageId image() const { return image_; }
    void SetImage(ImageId image) { image_ = image; }
    // By address under the content folder ("Art/Cars/Truck"); an empty address shows nothing.
    void SetImage(std::string_view address);

    // The size in world units; the native size when none is set.
    Vec2 size() const;
    void SetSize(std::optional<Vec2> size) { size_ = size; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float value) { pixelsPerUnit_ = value > 0 ? value : 100; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    // The share of its size on screen at which its image is rasterised (SpriteDraw::detail), from an eighth to all.
    float detail() const { return detail_; }
    void SetDetail(float detail) { detail_ = detail; }
    bool plain() const { return plain_; }
    void SetPlain(bool plain) { plain_ = plain; }

    void Submit(DrawList& list, int group) override;

    static void Describe(TypeBuilder<SpriteRenderer>& type);

protected:
    void OnEnabled() override;

private:
    ImageId image_ = kNoImage;
    ContentPath address_;  // as content names the image; taken up when enabled
    std::optional<Vec2> size_;
    float pixelsPerUnit_ = 100;
    Vec2 pivot_{0.5f, 0.5f};
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool plain_ = false;
    float detail_ = 1;
};

}  // namespace engine
