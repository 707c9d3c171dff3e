/*
 * Makes the race's view types known to the type registry, so that they can be described and, for
 * scripts, put on nodes. Types go in by one of three ways: scripts that need no constructor
 * arguments through AddScriptType, scripts that need the tween runner through Add with a factory
 * of their own, and plain data or effector types through Add alone. The UI system is used only as
 * the source of that tween runner.
 */
#include "game/race/views/register_types.h"

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/race/views/announcer_views.h"
#include "game/race/views/body_position_views.h"
#include "game/race/views/car_effect_views.h"
#include "game/race/views/car_physics_views.h"
#include "game/race/views/car_rig.h"
#include "game/race/views/car_start_animations.h"
#include "game/race/views/car_status_views.h"
#include "game/race/views/character_animation_views.h"
#include "game/race/views/location_views.h"
#include "game/race/views/main_camera_state_behaviour.h"
#include "game/race/views/vfx_emission_views.h"
#include "game/race/views/vfx_value_effectors.h"

namespace game {

// A new script belongs in this list with the way that fits its constructor; one that takes the
// tween runner can't be built without arguments and needs a factory like those below.
void RegisterRaceViewTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    // The factories copy this handle and run after this function has returned, so they can't hold
    // a reference to the local. They ask for tweens() when a script is created, not at
    // registration, which means the UI system must still exist whenever one of these scripts is
    // put on a node.
    const engine::Handle<engine::ui::UiSystem> owner(&ui);
    // The rig and its parts are data, not scripts: Add registers their descriptions without any
    // factory for a node. CarRigBehaviour, just after them, is the script.
    types.Add<CarRig::Driver>();
    types.Add<CarRig::Wheel>();
    types.Add<CarRig::Car>();
    types.Add<CarRig>();
    engine::AddScriptType<CarRigBehaviour>(types);
    engine::AddScriptType<CarPhysicsControlView>(types);
    engine::AddScriptType<CarGroundChecker>(types);
    // Add returns the registered type, and SetScriptFactory attaches to it the function that
    // builds the script on a given node. The factory returns the script that AddScript made there,
    // with the tween runner handed to its constructor.
    engine::SetScriptFactory(types.Add<CarInclineControlBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<CarInclineControlBehaviour>(owner->tweens());
    });
    engine::AddScriptType<CarRotationControlBehaviour>(types);
    engine::AddScriptType<CarImpulseBehaviour>(types);
    engine::AddScriptType<CarBodyPositionBehaviour>(types);
    engine::AddScriptType<CharacterAnimationBehaviour>(types);
    engine::AddScriptType<CarShadowsBehaviour>(types);
    engine::AddScriptType<CarEmittersBehaviour>(types);
    engine::AddScriptType<CarEmittersAnimationBehaviour>(types);
    engine::AddScriptType<AbilitiesRootEmitterBehaviour>(types);
    engine::AddScriptType<CarMiddleRootBehaviour>(types);
    engine::SetScriptFactory(types.Add<EmitterShakeBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<EmitterShakeBehaviour>(owner->tweens());
    });
    engine::AddScriptType<CarAbilityTrailBehaviour>(types);
    engine::AddScriptType<CarBodyCollisionVfxEmitter>(types);
    engine::SetScriptFactory(types.Add<CarStartAnimationBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<CarStartAnimationBehaviour>(owner->tweens());
    });
    engine::AddScriptType<CarRootBodyPositionBehaviour>(types);
    engine::AddScriptType<WheelSynchronization>(types);
    engine::AddScriptType<MainCameraStateBehaviour>(types);
    engine::AddScriptType<CanvasScalerMatchSetter>(types);
    // A nested type needs its own entry, as registering the script that encloses it names only the
    // script. It goes in before its owner, as do the rig's parts above.
    types.Add<CarIdleVfxBehaviour::VfxDef>();
    engine::AddScriptType<CarIdleVfxBehaviour>(types);
    engine::AddScriptType<CarSortingGroupBehaviour>(types);
    engine::AddScriptType<CarTriggerProvider>(types);
    engine::AddScriptType<CarUiHandler>(types);
    engine::AddScriptType<CarJoiningBehaviour>(types);
    engine::AddScriptType<CarUiBehaviour>(types);
    engine::AddScriptType<PlateClearanceBehaviour>(types);
    engine::AddScriptType<CarOverlaysBehaviour>(types);
    engine::SetScriptFactory(types.Add<CarIncomingDamageBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<CarIncomingDamageBehaviour>(owner->tweens());
    });
    engine::SetScriptFactory(types.Add<CarHealingBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<CarHealingBehaviour>(owner->tweens());
    });
    engine::AddScriptType<CarBossLookBehaviour>(types);
    engine::AddScriptType<CarHealthVfxBehaviour>(types);
    engine::SetScriptFactory(types.Add<AnnouncerDynamicBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<AnnouncerDynamicBehaviour>(owner->tweens());
    });
    engine::AddScriptType<AnnouncerSpriteBehaviour>(types);
    engine::SetScriptFactory(types.Add<AnnouncerPursuitStarsBehaviour>(),
                             [owner](engine::Node& node) -> engine::Script& {
                                 return node.AddScript<AnnouncerPursuitStarsBehaviour>(owner->tweens());
                             });
    engine::AddScriptType<AnnouncerVfxBehaviour>(types);
    engine::AddScriptType<AnnouncerParentBehaviour>(types);
    engine::AddScriptType<AnnouncersClearOfPlatesBehaviour>(types);
    engine::AddScriptType<FinishFlagBehaviour>(types);
    engine::AddScriptType<FlagTriggerBehaviour>(types);
    // The path and root pair is the element type of the handler's finishFires field, so it is
    // registered separately from the handler.
    types.Add<FinishVfxHandler::VfxPathWithRoot>();
    engine::AddScriptType<FinishVfxHandler>(types);
    engine::AddScriptType<ScaleBehaviour>(types);
    engine::AddScriptType<SizeViewBehaviour>(types);
    engine::AddScriptType<CameraDistanceScaleBehaviour>(types);
    engine::AddScriptType<BumpTriggerBehaviour>(types);
    // The effectors are registered as plain types under their interface, with no way to be put on
    // a node by themselves. The controller further down is the script among them, and its nested
    // definition type goes in just before it.
    types.Add<IVfxValueEffector>();
    types.Add<VfxValueMultiplier>();
    types.Add<VfxValueLerp>();
    types.Add<VfxValueEmissionEffector>();
    types.Add<VfxValueBurstsEffector>();
    types.Add<VfxValueLifetimeEffector>();
    types.Add<VfxValueStartSpeedEffector>();
    types.Add<VfxValueVelocityEffector>();
    types.Add<VfxValueShapeRotationEffector>();
    types.Add<VfxValueEffectorsController::VfxValueEffectorDef>();
    engine::AddScriptType<VfxValueEffectorsController>(types);
    engine::AddScriptType<VfxValueEffectorValueFromMotionWorldSpeedBehaviour>(types);
    engine::AddScriptType<VfxSideAbsoluteRotation2dValueBehaviour>(types);
    engine::AddScriptType<EmitBehaviour>(types);
    engine::AddScriptType<VfxStopEmissionOnHandlerRemoveBehaviour>(types);
    engine::AddScriptType<VfxStopEmissionOnAbilityHandlerRemoveBehaviour>(types);
    engine::AddScriptType<VfxWheelBehaviour>(types);
}

}  // namespace game
