#pragma once

#include <string>
#include <vector>

#include "game/types/car_type.h"
#include "game/types/shell.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// What a subscriber gets: gems every day and the loan of one car, and which store products are the subscription.
class SubscriptionData {
public:
    CarType SubscriptionShellType() const { return shell.carType; }
    // Whether a car is the one the subscription lends: the player's to drive, never to take apart.
    bool IsSubscriptionShell(const Shell& car) const { return car.carType == shell.carType; }

    static void Describe(engine::TypeBuilder<SubscriptionData>& type);

    int gemsPerDay = 0;
    Shell shell;
    std::vector<std::string> shopItemIds;
};

}  // namespace game
