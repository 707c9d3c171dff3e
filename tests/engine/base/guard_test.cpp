/*
 * Checks that Guarded catches what its callable throws, logs it under the given source and returns
 * false, and that a later call with the same source returns true.
 */
#include "engine/base/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/logged_errors.h"

namespace engine {
namespace {

TEST(Guarded, LogsAFaultWithItsSourceAndCarriesOn) {
    testsupport::ExpectedError expected("wheel fell off");
    EXPECT_FALSE(Guarded("CarScript.Update", [] { throw std::runtime_error("wheel fell off"); }));
    auto lines = testsupport::LoggedLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().source, "CarScript.Update");
    EXPECT_TRUE(Guarded("CarScript.Update", [] {}));
}

}  // namespace
}  // namespace engine
