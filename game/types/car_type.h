/*
 * Numbers the car models from 0 to 33 without a gap. There is no empty value: a zero-initialised
 * CarType is already MonsterTruck, so "no car" has to be expressed outside the enum.
 */
#pragma once

namespace game {

// The car models.
enum class CarType : int {
    MonsterTruck = 0,
    Hummer = 1,
    FoodTruck = 2,
    HotRod = 3,
    Beetle = 4,
    Tron = 5,
    FireTruck = 6,
    Police = 7,
    Campervan = 8,
    Delorean = 9,
    SchoolBus = 10,
    Trailer = 11,
    Ghost = 12,
    Mach = 13,
    Turtle = 14,
    Ambulance = 15,
    Bee = 16,
    Lamborghini = 17,
    Taxi = 18,
    Breaker = 19,
    Bison = 20,
    TwinTurbo = 21,
    Interceptor = 22,
    FernarioCar = 23,
    Phantasm = 24,
    Tetratech = 25,
    Stonemobile = 26,
    MysteryExpress = 27,
    Wrangler = 28,
    PocketCar = 29,
    Dragonbourne = 30,
    Micro = 31,
    Buddycar = 32,
    SuperA = 33,
};

}  // namespace game
