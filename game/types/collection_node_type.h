#pragma once

namespace game {

// The tabs of the collection screen.
enum class CollectionNodeType : int {
    Card = 1,
    Car = 2,
};

}  // namespace game
