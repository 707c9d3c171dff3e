/*
 * Enters the physics settings, the body kinds and the physics scripts into the given registry.
 * Collider and Joint go in through a plain Add, while RigidBody, ConstantForce and the concrete
 * collider shapes and joints go through AddScriptType.
 */
#include "engine/physics/register_types.h"

#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigid_body.h"
#include "engine/resources/script_types.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Add<PhysicsSettings>();
    types.Add<BodyKind>();
    AddScriptType<RigidBody>(types);
    AddScriptType<ConstantForce>(types);
    types.Add<Collider>();
    AddScriptType<CircleCollider>(types);
    AddScriptType<BoxCollider>(types);
    AddScriptType<PolygonCollider>(types);
    AddScriptType<EdgeCollider>(types);
    types.Add<Joint>();
    AddScriptType<WheelJoint>(types);
    AddScriptType<SpringJoint>(types);
    AddScriptType<DistanceJoint>(types);
}

}  // namespace engine
