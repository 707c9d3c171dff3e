#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// When the game asks the player to rate it: after some first places overall, and again after some in one day.
class RateData {
public:
    static void Describe(engine::TypeBuilder<RateData>& type);

    int firstPlaceRaceCountForFirstShow = 0;
    int firstPlaceRaceCountForShow = 0;
};

}  // namespace game
