/*
 * Installs the log collector before the first test can log anything.
 */
#include <gtest/gtest.h>

#include "tests/support/logged_errors.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::InstallLogCollector();
    return RUN_ALL_TESTS();
}
