#include "game/race/views/car_rig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace game {

namespace {

// How far above its axle the spring that leans the body holds on to it, in units of the pictures: the spring's rest
// length, which a lean stretches or shortens.
constexpr float kSpringHeight = 25;
// How far above the top of the car's pictures its name plate hangs, in metres.
constexpr float kNamePlateLift = 0.3f;

void Place(const engine::Handle<engine::Node>& node, engine::Vec2 at) {
    if (node) node->SetLocalPosition({at.x, at.y, node->localPosition().z});
}

}  // namespace

void CarRig::Driver::Describe(engine::TypeBuilder<Driver>& type) {
    type.Name("CarRig.Driver")
        .Constructor<>()
        .Field("torsoSeat", &Driver::torsoSeat)
        .Field("torsoNeck", &Driver::torsoNeck)
        .Field("headNeck", &Driver::headNeck)
        .Field("hand", &Driver::hand)
        .Field("armUpShoulder", &Driver::armUpShoulder)
        .Field("torsoShoulder", &Driver::torsoShoulder);
}

void CarRig::Wheel::Describe(engine::TypeBuilder<Wheel>& type) {
    type.Name("CarRig.Wheel")
        .Constructor<>()
        .Field("centre", &Wheel::centre)
        .Field("radius", &Wheel::radius)
        .Field("kind", &Wheel::kind);
}

void CarRig::Car::Describe(engine::TypeBuilder<Car>& type) {
    type.Name("CarRig.Car")
        .Constructor<>()
        .Field("size", &Car::size)
        .Field("wheels", &Car::wheels)
        .Field("seat", &Car::seat)
        .Field("driverScale", &Car::driverScale)
        .Field("exhaust", &Car::exhaust)
        .Field("roofLight", &Car::roofLight)
        .Field("namePlate", &Car::namePlate)
        .Field("body", &Car::body)
        .Field("middle", &Car::middle)
        .Field("smoke", &Car::smoke)
        .Field("emitters", &Car::emitters)
        .Field("armour", &Car::armour)
        .Field("spikes", &Car::spikes)
        .Field("shadow", &Car::shadow)
        .Field("wreck", &Car::wreck);
}

void CarRig::Describe(engine::TypeBuilder<CarRig>& type) {
    type.Name("CarRig")
        .Constructor<>()
        .Field("unit", &CarRig::unit)
        .Field("driver", &CarRig::driver)
        .Field("cars", &CarRig::cars);
}

float CarRig::Car::GroundY() const {
    float ground = body.y;
    for (const Wheel& wheel : wheels) ground = std::max(ground, wheel.centre.y + wheel.radius);
    return ground;
}

void CarRigBehaviour::Describe(engine::TypeBuilder<CarRigBehaviour>& type) {
    type.Name("CarRigBehaviour").Base<engine::Script>();
    type.Field("rig", &CarRigBehaviour::rig)
        .Required()
        .Field("car", &CarRigBehaviour::car)
        .Field("body", &CarRigBehaviour::body)
        .Field("bodyCollider", &CarRigBehaviour::bodyCollider)
        .Field("art", &CarRigBehaviour::art)
        .Field("cabin", &CarRigBehaviour::cabin)
        .Field("hull", &CarRigBehaviour::hull)
        .Field("hullDamaged", &CarRigBehaviour::hullDamaged)
        .Field("driver", &CarRigBehaviour::driver)
        .Field("wheels", &CarRigBehaviour::wheels)
        .Field("tyres", &CarRigBehaviour::tyres)
        .Field("suspensions", &CarRigBehaviour::suspensions)
        .Field("shadow", &CarRigBehaviour::shadow)
        .Field("namePlate", &CarRigBehaviour::namePlate)
        .Field("exhaust", &CarRigBehaviour::exhaust)
        .Field("roofLight", &CarRigBehaviour::roofLight)
        .Field("emitters", &CarRigBehaviour::emitters)
        .Field("smoke", &CarRigBehaviour::smoke)
        .Field("wreckPieces", &CarRigBehaviour::wreckPieces)
        .Field("isWreck", &CarRigBehaviour::isWreck)
        .Field("bossArmour", &CarRigBehaviour::bossArmour)
        .Field("bossSkull", &CarRigBehaviour::bossSkull)
        .Field("bossSpikes", &CarRigBehaviour::bossSpikes)
        .Field("bossCrown", &CarRigBehaviour::bossCrown)
        .Field("grown", &CarRigBehaviour::grown)
        .Field("growArea", &CarRigBehaviour::growArea)
        .Field("growWithin", &CarRigBehaviour::growWithin);
}

const CarRig::Car& CarRigBehaviour::Entry() const {
    if (!rig) throw std::logic_error("the car's template names no rig");
    const auto found = rig->cars.find(car);
    if (found == rig->cars.end()) throw std::invalid_argument("the car rig has no car \"" + car + "\"");
    return found->second;
}

engine::Vec2 CarRigBehaviour::OnCar(engine::Vec2 point) const {
    const CarRig::Car& entry = Entry();
    return {(point.x - entry.body.x) * rig->unit, (entry.GroundY() - point.y) * rig->unit};
}

engine::Vec3 CarRigBehaviour::OnArt(engine::Vec2 point) const { return {point.x * rig->unit, -point.y * rig->unit, 0}; }

std::optional<engine::Vec3> CarRigBehaviour::MiddleFrom(EmitterType emitter) const {
    const CarRig::Car& entry = Entry();
    const auto point = entry.emitters.find(emitter);
    if (point == entry.emitters.end()) return std::nullopt;
    return OnArt(entry.middle) - OnArt(point->second);
}

std::string CarRigBehaviour::Picture(std::string_view piece) const {
    return "Art/Cars/" + car + "/" + std::string(piece);
}

void CarRigBehaviour::OnCreated() {
    const CarRig::Car& entry = Entry();
    Place(body, OnCar(entry.body));
    if (art) art->SetLocalPosition({-entry.body.x * rig->unit, entry.body.y * rig->unit, art->localPosition().z});
    if (bodyCollider) {
        // The hull between its bumpers, from its roof line to the axles: what scrapes along the road when the car
        // tips, and what hits find. Its points are on the body, whose origin is the body's centre.
        const float axle = entry.wheels.empty() ? entry.size.y : entry.wheels.front().centre.y;
        const float left = entry.size.x * 0.04f, right = entry.size.x * 0.96f, top = entry.size.y * 0.3f;
        std::vector<engine::Vec2> points;
        for (const engine::Vec2 corner :
             {engine::Vec2{left, axle}, engine::Vec2{right, axle}, engine::Vec2{right, top}, engine::Vec2{left, top}}) {
            points.push_back((engine::Vec2{corner.x - entry.body.x, entry.body.y - corner.y}) * rig->unit);
        }
        bodyCollider->SetPoints(std::move(points));
    }
    PlaceArt(entry);
    PlaceDriver(entry);
    PlaceWheels(entry);
    PlaceBossMarks(entry);
    Grow(entry);
}

void CarRigBehaviour::Grow(const CarRig::Car& entry) {
    const float area = entry.size.x * entry.size.y;
    if (!grown || area <= 0 || area >= growArea) return;
    const float within = std::min(growWithin.x / entry.size.x, growWithin.y / entry.size.y);
    const float factor = std::max(1.0f, std::min(std::sqrt(growArea / area), within));
    grown->SetLocalScale(grown->localScale() * factor);
}

void CarRigBehaviour::PlaceArt(const CarRig::Car& entry) {
    const float pixelsPerUnit = 1 / rig->unit;
    const auto picture = [&](const engine::Handle<engine::SpriteRenderer>& sprite, const std::string& piece) {
        if (!sprite) return;
        sprite->SetImage(Picture(piece));
        sprite->SetPixelsPerUnit(pixelsPerUnit);
        sprite->SetPivot({0, 1});
        sprite->node().SetLocalPosition({0, 0, sprite->node().localPosition().z});
    };
    picture(cabin, "Cabin");
    picture(hull, "Body");
    picture(hullDamaged, "BodyDamaged");
    for (std::size_t i = 0; i < wreckPieces.size(); ++i) picture(wreckPieces[i], "Wreck" + std::to_string(i + 1));
    if (shadow) {
        Place(shadow, OnCar({entry.body.x, entry.GroundY()}));
        shadow->SetLocalScale({entry.shadow.x * rig->unit, entry.shadow.y * rig->unit, 1});
    }
    const auto onArt = [&](const engine::Handle<engine::Node>& node, engine::Vec2 point) {
        if (node) node->SetLocalPosition(OnArt(point) + engine::Vec3(0, 0, node->localPosition().z));
    };
    // The plate hangs a little above the car's top, over its own point, and does not turn with the body.
    plateOverBody_ = OnCar(entry.namePlate) + engine::Vec2{0, kNamePlateLift} - OnCar(entry.body);
    Place(namePlate, OnCar(entry.body) + plateOverBody_);
    onArt(exhaust, entry.exhaust);
    onArt(roofLight, entry.roofLight);
    for (const auto& [type, node] : emitters) {
        const auto point = entry.emitters.find(type);
        if (point != entry.emitters.end()) onArt(node, point->second);
    }
    for (std::size_t i = 0; i < smoke.size() && i < entry.smoke.size(); ++i) onArt(smoke[i], entry.smoke[i]);
}

void CarRigBehaviour::HangPlateOverBody() {
    if (!namePlate || !body) return;
    const engine::Vec3 at = body->localPosition();
    engine::Vec2 plate = engine::Vec2{at.x, at.y} + plateOverBody_;
    // A wreck stands where its car's body stood when it was wrecked, so that its car's plate hung there.
    if (isWreck) plate.y = plateOverBody_.y;
    if (engine::Vec2(namePlate->localPosition()) != plate) Place(namePlate, plate);
}

void CarRigBehaviour::PlaceDriver(const CarRig::Car& entry) {
    if (!driver) return;
    const CarRig::Driver& pieces = rig->driver;
    engine::Node& seat = driver->node();
    seat.SetLocalPosition(OnArt(entry.seat) + engine::Vec3(0, 0, seat.localPosition().z));
    seat.SetLocalScale(engine::Vec3(entry.driverScale));
    // The rig is made now rather than when the car is first shown, so that its pieces can be dressed before then.
    driver->Reload();
    const float pixelsPerUnit = 1 / rig->unit;
    // A point of a 100-unit box on the driver, whose origin is the torso's seat.
    const auto onDriver = [&](engine::Vec2 point) {
        return engine::Vec2{point.x - pieces.torsoSeat.x, pieces.torsoSeat.y - point.y} * rig->unit;
    };
    // Dresses the piece at that path of the rig; its pivot is the point it turns about, put at `at` of its parent.
    const auto piece = [&](std::string_view path, std::string_view picture, engine::Vec2 pivotPoint, engine::Vec2 at) {
        engine::Node* node = driver->FindBone(path);
        auto* sprite = node ? node->GetScript<engine::SpriteRenderer>() : nullptr;
        if (!sprite) return;
        sprite->SetImage(Picture(picture));
        sprite->SetPixelsPerUnit(pixelsPerUnit);
        sprite->SetPivot({pivotPoint.x / 100, 1 - pivotPoint.y / 100});
        Place(engine::Handle<engine::Node>(node), at);
    };
    piece("torso", "Driver/Torso", pieces.torsoSeat, {0, 0});
    piece("torso/head", "Driver/Head", pieces.headNeck, onDriver(pieces.torsoNeck));
    piece("torso/armUp", "Driver/ArmUp", pieces.armUpShoulder, onDriver(pieces.torsoShoulder));
    if (engine::Node* faces = driver->FindBone("torso/head/face")) {
        for (std::size_t i = 0; i < faces->childCount(); ++i) {
            const std::string path = "torso/head/face/" + faces->child(i).name();
            piece(path, "Driver/Face" + faces->child(i).name(), pieces.headNeck, {0, 0});
        }
    }
}

void CarRigBehaviour::PlaceBossMarks(const CarRig::Car& entry) {
    const float pixelsPerUnit = 1 / rig->unit;
    // The shared marks are drawn in the units of the cars' pictures; `pivot` is the point of the mark put at `at`.
    const auto mark = [&](const engine::Handle<engine::SpriteRenderer>& sprite, engine::Vec2 pivot, engine::Vec2 at) {
        if (!sprite) return;
        sprite->SetPixelsPerUnit(pixelsPerUnit);
        sprite->SetPivot(pivot);
        sprite->node().SetLocalPosition(OnArt(at) + engine::Vec3(0, 0, sprite->node().localPosition().z));
    };
    const engine::Rect& armour = entry.armour;
    const engine::Vec2 armourCentre{armour.x + armour.width / 2, armour.y + armour.height / 2};
    mark(bossArmour, {0.5f, 0.5f}, armourCentre);
    if (bossArmour) bossArmour->SetSize(engine::Vec2{armour.width, armour.height} * rig->unit);
    // The skull is as tall as the plate it is painted on.
    mark(bossSkull, {0.5f, 0.5f}, armourCentre);
    if (bossSkull) bossSkull->SetSize(engine::Vec2(armour.height * rig->unit));
    // The spikes' strip stands on its bottom edge: turned on its side it sits against the bumper, points forward.
    mark(bossSpikes, {0.5f, 0}, entry.spikes);
    if (bossSpikes) bossSpikes->node().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    mark(bossCrown, {0.5f, 0}, entry.roofLight);
}

void CarRigBehaviour::PlaceWheels(const CarRig::Car& entry) {
    for (std::size_t i = 0; i < wheels.size() && i < entry.wheels.size(); ++i) {
        const CarRig::Wheel& wheel = entry.wheels[i];
        const engine::Handle<engine::Node>& node = wheels[i];
        if (!node) continue;
        Place(node, OnCar(wheel.centre));
        const float radius = wheel.radius * rig->unit;
        if (auto* collider = node->GetScript<engine::CircleCollider>()) collider->SetRadius(radius);
        if (i < tyres.size() && tyres[i]) {
            Place(tyres[i], OnCar(wheel.centre));
            for (auto* tyre : tyres[i]->GetScriptsInChildren<engine::SpriteRenderer>(/*includeInactive=*/true)) {
                tyre->SetImage("Art/Cars/Shared/Wheels/" + wheel.kind);
                tyre->SetSize(engine::Vec2(2 * radius));
            }
        }
        if (i >= suspensions.size() || !suspensions[i]) continue;
        // On the body, whose origin is its centre: the axle's place, and a point above it for the leaning spring.
        const engine::Vec2 axle =
            engine::Vec2{wheel.centre.x - entry.body.x, entry.body.y - wheel.centre.y} * rig->unit;
        engine::Node& suspension = *suspensions[i];
        if (auto* joint = suspension.GetScript<engine::WheelJoint>()) {
            joint->SetAnchor(axle);
            joint->SetConnectedBody(engine::Handle<engine::RigidBody>(node->GetScript<engine::RigidBody>()));
        }
        if (auto* spring = suspension.GetScript<engine::SpringJoint>()) {
            spring->SetAnchor(axle + engine::Vec2{0, kSpringHeight * rig->unit});
            spring->SetDistance(kSpringHeight * rig->unit);
            spring->SetConnectedBody(engine::Handle<engine::RigidBody>(node->GetScript<engine::RigidBody>()));
        }
    }
}

}  // namespace game
