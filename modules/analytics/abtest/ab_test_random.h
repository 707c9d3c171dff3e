#pragma once

namespace engine {
class Random;
}

namespace modules::abtest {

// The chance behind group draws and sampling decisions: the game's own generator, which the application hands over
// at start so that a seed gives the same draws; until then one seeded from the system.
class AbTestRandom {
public:
    static void Use(engine::Random* random);
    // A uniform integer from 0 to 99.
    static int Percent();
};

}  // namespace modules::abtest
