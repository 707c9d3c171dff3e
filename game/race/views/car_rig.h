#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "game/types/emitter_type.h"

namespace engine {
class CircleCollider;
class Node;
class PolygonCollider;
class SkeletonAnimation;
class SpringJoint;
class SpriteRenderer;
class WheelJoint;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Where the drawn pieces of every car go, in the units of each car's own body picture (x to the right, y down,
// origin at its top left): the race and the garage put a car together from these numbers alone.
class CarRig {
public:
    // The driver's pieces, in the 100 × 100 boxes of the driver's pictures.
    struct Driver {
        engine::Vec2 torsoSeat{0, 0};
        engine::Vec2 torsoNeck{0, 0};
        engine::Vec2 headNeck{0, 0};
        engine::Vec2 hand{0, 0};
        engine::Vec2 armUpShoulder{0, 0};
        engine::Vec2 torsoShoulder{0, 0};

        static void Describe(engine::TypeBuilder<Driver>& type);
    };

    struct Wheel {
        engine::Vec2 centre{0, 0};
        float radius = 0;
        std::string kind;  // a picture of the shared wheels

        static void Describe(engine::TypeBuilder<Wheel>& type);
    };

    // One car: the pieces of its own folder and where the shared ones sit on it.
    struct Car {
        engine::Vec2 size{0, 0};
        std::vector<Wheel> wheels;  // the back wheel, then the front one
        engine::Vec2 seat{0, 0};
        float driverScale = 1;
        engine::Vec2 exhaust{0, 0};
        engine::Vec2 roofLight{0, 0};
        engine::Vec2 namePlate{0, 0};
        engine::Vec2 body{0, 0};
        engine::Vec2 middle{0, 0};
        std::vector<engine::Vec2> smoke;
        std::map<EmitterType, engine::Vec2> emitters;
        engine::Rect armour;
        engine::Vec2 spikes{0, 0};
        engine::Vec2 shadow{0, 0};
        std::vector<engine::Vec2> wreck;

        // The ground line under the car: the lowest point of its wheels.
        float GroundY() const;

        static void Describe(engine::TypeBuilder<Car>& type);
    };

    static void Describe(engine::TypeBuilder<CarRig>& type);

    // One unit of the pictures in metres of the race's world.
    float unit = 0.01f;
    Driver driver;
    std::map<std::string, Car> cars;
};

// Puts one car of the rig together on its template: it places the body, the wheels, their suspensions and the
// driver, gives each piece the car's own picture, and sizes the colliders, before any of the template's physics
// exists. The template holds the nodes; this script only places them, so that every car is the same template and
// a variant names its car alone. The car's origin is the ground under its body's centre.
class CarRigBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<CarRigBehaviour>& type);

    const CarRig* rig = nullptr;
    std::string car;  // the key of the car in the rig, which is also the folder of its pictures
    engine::Handle<engine::Node> body;
    engine::Handle<engine::PolygonCollider> bodyCollider;
    engine::Handle<engine::Node> art;  // under the body, at the top left of the car's pictures
    engine::Handle<engine::SpriteRenderer> cabin;
    engine::Handle<engine::SpriteRenderer> hull;
    engine::Handle<engine::SpriteRenderer> hullDamaged;
    // The driver's cut-out character, whose rig this script dresses in the car's own driver.
    engine::Handle<engine::SkeletonAnimation> driver;
    std::vector<engine::Handle<engine::Node>> wheels;       // the wheels' bodies: back, then front
    std::vector<engine::Handle<engine::Node>> tyres;        // the drawn wheels, which follow the bodies
    std::vector<engine::Handle<engine::Node>> suspensions;  // under the body, one per wheel
    // Where the car's shadow hangs: on the ground under the body, at the size of the car's shadow.
    engine::Handle<engine::Node> shadow;
    engine::Handle<engine::Node> namePlate;  // on the car, not the body, so that the plate keeps level
    engine::Handle<engine::Node> exhaust;
    engine::Handle<engine::Node> roofLight;
    std::map<EmitterType, engine::Handle<engine::Node>> emitters;
    std::vector<engine::Handle<engine::Node>> smoke;
    std::vector<engine::Handle<engine::SpriteRenderer>> wreckPieces;  // a wreck's burnt pieces, in the rig's order
    bool isWreck = false;  // set by the wreck's template: the rig is a destroyed car's wreck, not a car
    // What a boss wears over its body: the armour plate over the side, the skull on it, the spikes on the front
    // bumper and the crown on the roof. They are placed on every car and shown on a boss's alone.
    engine::Handle<engine::SpriteRenderer> bossArmour;
    engine::Handle<engine::SpriteRenderer> bossSkull;
    engine::Handle<engine::SpriteRenderer> bossSpikes;
    engine::Handle<engine::SpriteRenderer> bossCrown;
    // In the garage, a car whose pictures cover less than `growArea` (in their units, squared) is drawn larger, as
    // large as a car of that area, but never longer or taller than `growWithin`: the node `grown`, which holds the
    // whole car, is scaled about the car's origin. So that a small car reads as well as the others; a car as large or
    // larger keeps its size. No node, no growth.
    engine::Handle<engine::Node> grown;
    float growArea = 0;
    engine::Vec2 growWithin{0, 0};

    // The rig's entry for this car; throws for a car the rig lacks.
    const CarRig::Car& Entry() const;
    // A point of the car's pictures on the car's origin, in metres.
    engine::Vec2 OnCar(engine::Vec2 point) const;
    // The car's middle as seen from where its emitter of that type stands, in metres: where a point of the emitter's
    // view goes to stand at the middle; nothing for an emitter the car has no place for.
    std::optional<engine::Vec3> MiddleFrom(EmitterType emitter) const;
    // Hangs the name plate's node over the body wherever it has rolled, level: the race holds the car's place at its
    // origin, but a bump or a hit rolls the body away from it on its wheels until the rig's pull brings it back, so
    // that the plate stands over the car the player sees and not over the road where the race keeps it. A wreck's
    // node, where the numbers of the hit that wrecked its car rise, follows the wreck along the road but keeps the
    // height where the car was wrecked: the wreck is thrown up the sky, where the call-outs stand.
    void HangPlateOverBody();

protected:
    void OnCreated() override;

private:
    void PlaceArt(const CarRig::Car& entry);
    void PlaceDriver(const CarRig::Car& entry);
    void PlaceWheels(const CarRig::Car& entry);
    void PlaceBossMarks(const CarRig::Car& entry);
    void Grow(const CarRig::Car& entry);
    // A point of the pictures under the art node.
    engine::Vec3 OnArt(engine::Vec2 point) const;
    std::string Picture(std::string_view piece) const;

    // Where the plate hangs from the body's centre, on the car's origin.
    engine::Vec2 plateOverBody_{0, 0};
};

}  // namespace game
