#pragma once

namespace engine {

class TypeRegistry;

// Describes the physics' settings and scripts (bodies, constant forces, colliders, joints) so that content can load
// the settings and templates can put bodies, colliders and joints on their nodes by name.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
