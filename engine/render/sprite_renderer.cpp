/*
 * Turns a picture, or a plain colour, on a node into one SpriteDraw per Submit. An image named by
 * content is interned when the renderer is enabled, and size() settles the extent that Submit
 * places around the pivot.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

SpriteRenderer::SpriteRenderer(Graphics& graphics) : WorldRenderer(graphics) {}

void SpriteRenderer::SetImage(std::string_view address) {
    image_ = address.empty() ? kNoImage : graphics().rasters().Intern(address);
    address_ = {};
}

void SpriteRenderer::OnEnabled() {
    // SetImage empties address_, so the address is taken up once and a later enabling keeps the
    // image set since.
    if (!address_.empty()) SetImage(std::string_view(address_.address));
    WorldRenderer::OnEnabled();
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Name("SpriteRenderer").Base<WorldRenderer>();
    type.Field("image", &SpriteRenderer::address_)
        .Field("size", &SpriteRenderer::size_)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit_)
        .Field("pivot", &SpriteRenderer::pivot_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("plain", &SpriteRenderer::plain_)
        .Field("detail", &SpriteRenderer::detail_);
}

Vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    if (plain_) return {0, 0};
    if (image_ == kNoImage) return {0, 0};
    // A 200 by 100 image at 100 pixels per unit measures 2 by 1; an image without a known size
    // gives zero, which Submit skips.
    return graphics().rasters().NativeSize(image_).value_or(Vec2{0, 0}) / pixelsPerUnit_;
}

void SpriteRenderer::Submit(DrawList& list, int group) {
    if ((image_ == kNoImage && !plain_) || color_.a <= 0) return;
    const Vec2 extent = size();
    if (extent.x <= 0 || extent.y <= 0) return;
    SpriteDraw sprite;
    sprite.texture = plain_ ? TextureRef{} : TextureRef::Image(image_);
    sprite.transform = node().localToWorld();
    // With the pivot at 0.5, 0.5 a 2 by 1 sprite starts at -1, -0.5, so the node sits at its
    // centre.
    sprite.rect = {-pivot_.x * extent.x, -pivot_.y * extent.y, extent.x, extent.y};
    sprite.color = color_;
    sprite.flipX = flipX_;
    sprite.flipY = flipY_;
    sprite.detail = std::clamp(detail_, 0.125f, 1.0f);
    sprite.material = material().get();
    sprite.sort = sortKey();
    sprite.group = group;
    list.AddSprite(sprite);
}

}  // namespace engine
