/*
 * Submits the particles of the node's ParticleSystem to a draw list as sprites, one for each
 * visible particle. Texture, material, sort key and group are set once and shared by the whole
 * system, while colour, transform and rectangle are filled in per particle. The choice of picture
 * is a free function that ParticleGraphic also calls, so both pick the same one.
 */
#include "engine/particles/particle_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/particles/particle_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

ImageId ParticlePicture(const Material* material, ImageId own) {
    // The material's main texture wins over the component's own image, which serves only when
    // there is no material or it sets no such texture.
    return material ? material->texture(material_param::kMainTexture).value_or(own) : own;
}

ParticleRenderer::ParticleRenderer(Graphics& graphics) : WorldRenderer(graphics) {}

void ParticleRenderer::SetImage(std::string_view address) {
    image_ = address.empty() ? kNoImage : graphics().rasters().Intern(address);
    address_ = {};
}

void ParticleRenderer::OnEnabled() {
    if (!address_.empty()) SetImage(std::string_view(address_.address));
    WorldRenderer::OnEnabled();
}

void ParticleRenderer::Submit(DrawList& list, int group) {
    const ParticleSystem* system = node().GetScript<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    const Material* shared = material().get();
    const ImageId image = ParticlePicture(shared, image_);
    if (image == kNoImage) return;
    const Vec2 native = graphics().rasters().NativeSize(image).value_or(Vec2{1, 1});
    const float aspect = native.y > 0 ? native.x / native.y : 1;
    const bool local = system->main().simulationSpace == ParticleSpace::Local;
    // Local particles follow the node as it moves, turns and scales; otherwise positions are taken
    // as world coordinates and the node's transform is left out.
    const glm::mat4 space = local ? node().localToWorld() : glm::mat4(1);
    SpriteDraw sprite;
    sprite.texture = TextureRef::Image(image);
    sprite.material = shared;
    sprite.sort = sortKey();
    sprite.group = group;
    for (const Particle& particle : system->particles()) {
        const float size = system->ShownSize(particle);
        sprite.color = system->ShownColor(particle);
        if (size <= 0 || sprite.color.a <= 0) continue;
        // The calls apply to the sprite in reverse: it is scaled, turned about its own centre,
        // then moved to its position. Translating last in code would turn and scale the position
        // too.
        glm::mat4 transform = glm::translate(space, particle.position);
        transform = glm::rotate(transform, glm::radians(particle.rotation), Vec3{0, 0, 1});
        sprite.transform = glm::scale(transform, Vec3{size, size, 1});
        sprite.rect = {-0.5f * aspect, -0.5f, aspect, 1};
        list.AddSprite(sprite);
    }
}

void ParticleRenderer::Describe(TypeBuilder<ParticleRenderer>& type) {
    type.Name("ParticleRenderer").Base<WorldRenderer>();
    type.Field("image", &ParticleRenderer::address_);
}

}  // namespace engine
