#pragma once

namespace engine::ecs {
class Entity;
}

namespace game {

class Contexts;
class Services;

// What the game hands a view script when it binds the script's object to an entity: the entity model and the
// game's services. A script keeps what it needs of them; it never reads the shared instances itself.
struct ViewServices {
    Contexts& contexts;
    Services& services;
};

// A view script that hears its entity: when the object it sits on is bound to an entity, the script registers itself
// for the entity's components (or, through a holder entity, for those of a whole context), and when the object is
// unbound it lets go of what it made. Self registrations die with the entity; holder entities are destroyed here.
// The entity comes as the base of every entity: a script reaches its own context's class with dynamic_cast.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) = 0;
    virtual void DestroyListeners() = 0;
};

}  // namespace game
