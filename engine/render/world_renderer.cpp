#include "engine/render/world_renderer.h"

#include "engine/render/graphics.h"

namespace engine {

WorldRenderer::WorldRenderer(Graphics& graphics) : graphics_(graphics) {}

void WorldRenderer::OnEnabled() { graphics_.Add(*this); }

void WorldRenderer::OnDisabled() { graphics_.Remove(*this); }

}  // namespace engine
