/*
 * Gives the content tests a small family of types whose fields cover what content can hold:
 * numbers, text, enums, lists, ordered pairs, maps, optional values, owned polymorphic objects and
 * references. Each type's Describe tells a type builder its name in content and its fields, and
 * RegisterContentTypes puts them all in the engine's shared registry. A test calls that before it
 * reads or writes these types.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/resources/content_value.h"
#include "engine/resources/register_types.h"
#include "engine/types/type_registry.h"

namespace testcontent {

// The values skip 1, so a value is not its place in the list: Epic is third but stands for 3.
enum class Rarity { Common = 0, Rare = 2, Epic = 3 };
inline void Describe(engine::TypeBuilder<Rarity>& type) {
    type.Name("RarityType").Value("Common", Rarity::Common).Value("Rare", Rarity::Rare).Value("Epic", Rarity::Epic);
}

// The virtual destructor makes the type polymorphic, so a pointer to Effect can hold a Burn and be
// cast back to it.
struct Effect {
    virtual ~Effect() = default;
    float seconds = 1;
    static void Describe(engine::TypeBuilder<Effect>& type) { type.Name("Effect").Field("seconds", &Effect::seconds); }
};
struct Burn : Effect {
    int damage = 0;
    static void Describe(engine::TypeBuilder<Burn>& type) {
        type.Name("BurnEffect").Base<Effect>().Field("damage", &Burn::damage);
    }
};

struct Wheel {
    float radius = 0.5f;
    engine::Vec2 offset{};
    static void Describe(engine::TypeBuilder<Wheel>& type) {
        type.Name("WheelInfo").Field("radius", &Wheel::radius).Field("offset", &Wheel::offset);
    }
};

struct Car {
    virtual ~Car() = default;
    std::string title;
    int speed = 0;
    bool armoured = false;
    Rarity rarity = Rarity::Common;
    engine::Color paint;
    std::vector<Wheel> wheels;
    // Pairs in a vector keep the order they were added in, where a map would sort them by key.
    std::vector<std::pair<std::string, int>> upgrades;
    std::map<Rarity, float> weights;
    std::optional<int> limit;
    std::shared_ptr<Effect> effect;
    // Not owned: content holds the address of the other car, and the reader looks it up through
    // the resources.
    const Car* rival = nullptr;
    engine::ContentPath art;
    static void Describe(engine::TypeBuilder<Car>& type) {
        type.Name("CarData");
        type.Field("title", &Car::title).Field("speed", &Car::speed).Field("armoured", &Car::armoured);
        type.Field("rarity", &Car::rarity).Field("paint", &Car::paint).Field("wheels", &Car::wheels);
        type.Field("upgrades", &Car::upgrades).Field("weights", &Car::weights).Field("limit", &Car::limit);
        type.Field("effect", &Car::effect).Field("rival", &Car::rival).Field("art", &Car::art);
    }
};
struct BossCar : Car {
    int phases = 1;
    static void Describe(engine::TypeBuilder<BossCar>& type) {
        type.Name("BossCarData").Base<Car>().Field("phases", &BossCar::phases);
    }
};

struct Level {
    int level = 0;
    float damage = 0;
    static void Describe(engine::TypeBuilder<Level>& type) {
        type.Name("LevelInfo").Field("level", &Level::level).Field("damage", &Level::damage);
    }
};

// More than one test calls this, so within one process the same types are added to the same
// registry again.
inline void RegisterContentTypes() {
    auto& types = engine::Types();
    engine::RegisterResourceTypes(types);
    types.Add<Rarity>();
    types.Add<Effect>();
    types.Add<Burn>();
    types.Add<Wheel>();
    types.Add<Car>();
    types.Add<BossCar>();
    types.Add<Level>();
}

}  // namespace testcontent
