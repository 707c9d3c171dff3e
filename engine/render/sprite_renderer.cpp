#include "engine/render/sprite_renderer.h"

#include "engine/render/graphics.h"
#include "engine/scene/node.h"

namespace engine {

SpriteRenderer::SpriteRenderer(Graphics& graphics) : WorldRenderer(graphics) {}

void SpriteRenderer::SetImage(std::string_view address) {
    image_ = address.empty() ? kNoImage : graphics().rasters().Intern(address);
}

Vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    if (image_ == kNoImage) return {0, 0};
    return graphics().rasters().NativeSize(image_).value_or(Vec2{0, 0}) / pixelsPerUnit_;
}

void SpriteRenderer::Submit(DrawList& list, int group) {
    if (image_ == kNoImage || color_.a <= 0) return;
    const Vec2 extent = size();
    if (extent.x <= 0 || extent.y <= 0) return;
    SpriteDraw sprite;
    sprite.texture = TextureRef::Image(image_);
    sprite.transform = node().localToWorld();
    sprite.rect = {-pivot_.x * extent.x, -pivot_.y * extent.y, extent.x, extent.y};
    sprite.color = color_;
    sprite.flipX = flipX_;
    sprite.flipY = flipY_;
    sprite.material = material().get();
    sprite.sort = sortKey();
    sprite.group = group;
    list.AddSprite(sprite);
}

}  // namespace engine
