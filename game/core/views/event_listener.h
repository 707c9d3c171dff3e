#pragma once

namespace engine::ecs {
class Entity;
}

namespace game {

// A view script that hears its entity: when the object it sits on is bound to an entity, the script registers itself
// for the entity's components (or, through a holder entity, for those of a whole context), and when the object is
// unbound it lets go of what it made. Self registrations die with the entity; holder entities are destroyed here.
// The entity comes as the base of every entity: a script reaches its own context's class with dynamic_cast.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void CreateListeners(engine::ecs::Entity& entity) = 0;
    virtual void DestroyListeners() = 0;
};

}  // namespace game
