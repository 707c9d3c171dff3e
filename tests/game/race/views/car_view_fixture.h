/*
 * Sets up a small race world that view tests drive by hand. The constructor registers the view
 * types, loads the physics settings, hooks the tweens into the frame loop and lays a road, all on
 * fresh shared contexts. A test then makes entities with MakeCar or MakeWreck, which both go
 * through MakeView to instantiate a template and bind it, and calls Run to step frames. The
 * entities live in the shared contexts and the nodes in the world, and the destructor empties
 * both, so nothing carries over to the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_runner.h"
#include "engine/animation/register_types.h"
#include "engine/base/clock.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/register_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/resources/template.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "game/abilities/body/ghost_fade_behaviour.h"
#include "game/abilities/gadgets/drone_views.h"
#include "game/abilities/moves/slam_views.h"
#include "game/app/view_paths.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/engine_view.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/other_data_types.h"
#include "game/devcontent/register_types.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/race/views/register_types.h"
#include "game/types/car_ui_type.h"
#include "game/types/slot.h"
#include "game/ui/register_types.h"
#include "modules/devmenu/colorschemes/register_types.h"
#include "tests/game/support/shipped_content.h"

namespace game {

// The shipped cars in a world with the game's physics on a virtual clock: a long road whose top is at y = 0, as a
// location's road is, and the types that a car's template names.
class CarViewTest : public testsupport::ShippedContentTest {
protected:
    // Types are registered before anything is loaded, because the physics settings loaded below
    // name some of them. The shared contexts are replaced here, in the base constructor, so a
    // derived fixture's event systems, which are initialised later, bind to the new contexts.
    CarViewTest() {
        game::RegisterViewPaths();
        engine::TypeRegistry& types = engine::Types();
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types, graphics_);
        RegisterModelEnumerations(types);
        RegisterViewTypes(types);
        RegisterGarageDataTypes(types);
        RegisterCardsDataTypes(types);
        RegisterOtherDataTypes(types);
        engine::RegisterParticleTypes(types, particles_, ui_);
        engine::RegisterAnimationTypes(types, animation_);
        engine::AddArtFileKinds(resources_);
        engine::ui::RegisterUiTypes(types, ui_);
        RegisterUiScripts(types, ui_);
        RegisterRaceViewTypes(types, ui_);
        RegisterBodyAbilityViewTypes(types, ui_);
        RegisterMoveViewTypes(types);
        RegisterDroneViewTypes(types);
        RegisterDevContentTypes(types);
        modules::devmenu::RegisterColorSchemeTypes(types, graphics_);
        physics_.emplace(world_, *resources_.Load<engine::PhysicsSettings>("PhysicsSettings"));
        physics_->Attach(loop_);
        // The loop steps only what is added to it: here the tweens, once in the fixed phase and
        // once in the frame phase. No callback is added for animation_, so a test that needs
        // skeletons to advance adds its own, as CharacterAnimationTest does.
        fixedTweens_ = loop_.Add(engine::FramePhase::FixedTweens,
                                 [this](const engine::GameTime& time) { tweens_.FixedUpdate(time.fixedDeltaTime); });
        frameTweens_ = loop_.Add(engine::FramePhase::Tweens, [this](const engine::GameTime& time) {
            tweens_.Update(time.deltaTime, time.unscaledDeltaTime);
        });
        Contexts::SetSharedInstance(std::make_unique<Contexts>());
        engine::Node& road = world_.CreateNode("Road");
        // The box is 4 high around its node, so a centre at y = -2 puts its top at -2 + 4 / 2 = 0,
        // and it reaches 400 to either side.
        road.SetPosition({0, -2, 0});
        auto& box = road.AddScript<engine::BoxCollider>();
        box.SetSize({800, 4});
        box.SetLayer(physics_->layers().LayerOf("Ground"));
    }

    ~CarViewTest() override {
        // The nodes go first, while the services and contexts that their scripts were bound to
        // still exist.
        world_.Clear();
        Services::ResetSharedInstance();
        Contexts::SetSharedInstance(nullptr);
    }

    // A race car of that model, its view made from the model's template at a point of the road and bound to it; a
    // car of another size (a boss) has its view scaled as the game scales it once bound.
    engine::Node& MakeCar(CarType type, engine::Vec3 at = {0, 0, 0}, float scale = 1) {
        CarEntity& car = Contexts::sharedInstance().car->CreateEntity();
        car.AddCar(type, Data::Cars()->GetCarData(type), std::make_shared<Slot>());
        // Added before the view is bound, so the entity already carries its scale when the view's
        // scripts are initialised. An unscaled car has no scale component at all.
        if (scale != 1) car.AddScale(engine::Vec3(scale));
        engine::Node& view = MakeView(car, AssetsPathCars::GetGame(type), at);
        view.SetLocalScale(engine::Vec3(scale));
        return view;
    }

    // The wreck of a car of that model.
    engine::Node& MakeWreck(CarType type, engine::Vec3 at = {0, 0, 0}) {
        // A wreck has the killed mark but no car component, so code that reads its car data
        // doesn't apply to it.
        CarEntity& wreck = Contexts::sharedInstance().car->CreateEntity();
        wreck.isCarKilled(true);
        return MakeView(wreck, AssetsPathCars::GetGameKilled(type), at);
    }

    // The node is placed before it is bound, so its scripts start at the right point. The entity
    // joins cars_ last, which makes cars_.back() the one just made, a wreck included.
    engine::Node& MakeView(CarEntity& entity, const std::string& asset, engine::Vec3 at) {
        const auto* view = resources_.Load<engine::Template>("Prefabs/" + asset);
        EXPECT_NE(view, nullptr) << asset;
        engine::Node& node = *view->Instantiate(world_);
        node.SetPosition(at);
        ViewEntityOf<CarEntity> bound(entity);
        node.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().car, bound);
        cars_.emplace_back(entity);
        return node;
    }

    // Counts sixty frames to a second, rounded to the nearest: 0.4 gives 24 frames and 1.0 / 60
    // gives one, while less than half a frame steps nothing. Adding a half keeps a product just
    // under a whole number from losing a frame.
    void Run(float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) loop_.StepFrame();
    }

    // The order matters: members are built from those above them, as graphics_ is from renderer_,
    // rasters_ and glyphs_, and are destroyed in reverse.
    engine::Renderer renderer_{320, 180};
    engine::ThreadPool pool_{0};
    engine::RasterCache rasters_{renderer_, pool_, testsupport::SourceFolder() / "content"};
    engine::GlyphAtlas glyphs_{renderer_, engine::GlyphAtlas::FindFont("Play-Bold.ttf").value()};
    engine::Graphics graphics_{renderer_, rasters_, &glyphs_};
    engine::Input input_;
    engine::TweenRunner tweens_{3};
    engine::ui::UiSystem ui_{graphics_, input_, tweens_};
    engine::ParticleRunner particles_;
    engine::AnimationRunner animation_;
    engine::World world_;
    engine::VirtualClock clock_;
    engine::FrameLoop loop_{world_, clock_};
    engine::Node& scene_ = world_.CreateScene("Race");
    // Declared after loop_, so these connections are destroyed before the loop they were added to.
    engine::Connection fixedTweens_;
    engine::Connection frameTweens_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
    // Made once the types that its settings name are known.
    std::optional<engine::PhysicsWorld> physics_;
};

}  // namespace game
