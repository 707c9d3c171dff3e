/*
 * Turns the particles of the node's ParticleSystem into canvas quads, working out the corners here
 * and adding one local mesh for each visible particle. The system is looked up at each draw and
 * only read, so no particle state is kept between draws. Content names the image by address, which
 * enabling the graphic turns into the image id that drawing uses.
 */
#include "engine/particles/particle_graphic.h"

#include <cmath>

#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_system.h"

namespace engine {

ParticleGraphic::ParticleGraphic(ui::UiSystem& ui) : Graphic(ui) {}

void ParticleGraphic::OnEnabled() {
    Graphic::OnEnabled();
    if (!address_.empty()) SetImage(std::string_view(address_.address));
}

void ParticleGraphic::SetImage(std::string_view address) {
    image_ = address.empty() ? kNoImage : ui().graphics().rasters().Intern(address);
    // Emptying the address makes it a one-time request: enabling again does not put the content's
    // image back over one set since.
    address_ = {};
}

void ParticleGraphic::DrawOnCanvas(CanvasDrawContext& context) {
    const ParticleSystem* system = node().GetScript<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    CanvasMesh mesh = BaseMesh();
    const ImageId image = ParticlePicture(mesh.material, image_);
    if (image == kNoImage) return;
    mesh.texture = TextureRef::Image(image);
    const Vec2 native = ui().graphics().rasters().NativeSize(image).value_or(Vec2{1, 1});
    // A particle's size is its height, and the width follows the picture: 200 by 100 pixels gives
    // aspect 2, so size 10 draws 20 wide and 10 high. An unknown native size gives a square.
    const float aspect = native.y > 0 ? native.x / native.y : 1;
    const Color tint = drawColor();
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const Particle& particle : system->particles()) {
        const float size = system->ShownSize(particle);
        const Color color = system->ShownColor(particle) * tint;
        // The control's tint is already in this alpha, so a fully transparent control adds no
        // meshes.
        if (size <= 0 || color.a <= 0) continue;
        mesh.imageSize = {size * aspect, size};
        const float radians = glm::radians(particle.rotation);
        const Vec2 across = Vec2{std::cos(radians), std::sin(radians)} * (size * aspect / 2);
        const Vec2 up = Vec2{-std::sin(radians), std::cos(radians)} * (size / 2);
        const Vec2 at{particle.position.x, particle.position.y};
        CanvasVertex vertices[4] = {
            {at - across + up, {0, 0}, color},
            {at + across + up, {1, 0}, color},
            {at + across - up, {1, 1}, color},
            {at - across - up, {0, 1}, color},
        };
        AddLocalMesh(context, mesh, vertices, kIndices);
    }
}

void ParticleGraphic::Describe(TypeBuilder<ParticleGraphic>& type) {
    type.Name("ParticleGraphic").Base<ui::Graphic>();
    type.Field("image", &ParticleGraphic::address_);
}

}  // namespace engine
