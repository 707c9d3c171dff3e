#pragma once

// Small pieces the drawing sources share.

#include "engine/math/math.h"
#include "engine/render/draw_list.h"

namespace engine::draw {

// An image, or plain vertex colours when there is none.
inline TextureRef TextureOf(ImageId image) { return image == kNoImage ? TextureRef{} : TextureRef::Image(image); }

}  // namespace engine::draw
