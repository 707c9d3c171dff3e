/*
 * Draws percentages from a process-wide generator.
 */
#include "modules/analytics/abtest/ab_test_random.h"

#include <random>

#include "engine/base/random.h"

namespace modules::abtest {
namespace {

engine::Random*& Used() {
    static engine::Random* used = nullptr;
    return used;
}

engine::Random& Fallback() {
    static engine::Random fallback{std::random_device{}()};
    return fallback;
}

}  // namespace

// The pointer is not owned, so the generator must stay alive while it is set; null goes back to
// the fallback.
void AbTestRandom::Use(engine::Random* random) { Used() = random; }

int AbTestRandom::Percent() {
    engine::Random& random = Used() ? *Used() : Fallback();
    return random.Range(0, 100);
}

}  // namespace modules::abtest
