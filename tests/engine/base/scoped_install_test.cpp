#include "engine/base/scoped_install.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Stand-ins for process-wide setters of one and of two arguments.
int* installedNumber = nullptr;
std::function<std::string()> installedName;
void UseNumber(int* number) { installedNumber = number; }
void UseBoth(int* number, std::function<std::string()> name) {
    installedNumber = number;
    installedName = std::move(name);
}

TEST(ScopedInstallTest, InstallsForItsScopeAndEmptiesTheSetterAfter) {
    int number = 7;
    {
        const ScopedInstall installed(&UseNumber, &number);
        EXPECT_EQ(installedNumber, &number);
    }
    EXPECT_EQ(installedNumber, nullptr);

    {
        const ScopedInstall installed(&UseBoth, &number, [] { return std::string("seven"); });
        EXPECT_EQ(installedName(), "seven");
    }
    EXPECT_EQ(installedNumber, nullptr);
    EXPECT_FALSE(installedName);
}

// A test that stops at a failed assertion or an exception leaves nothing in place for the next one.
TEST(ScopedInstallTest, AScopeLeftEarlyLeavesNothingInstalled) {
    int number = 7;
    const auto failsMidway = [&](bool throws) {
        const ScopedInstall installed(&UseNumber, &number);
        if (throws) throw std::runtime_error("midway");
        return;  // as a failed ASSERT returns
    };
    failsMidway(false);
    EXPECT_EQ(installedNumber, nullptr);
    EXPECT_THROW(failsMidway(true), std::runtime_error);
    EXPECT_EQ(installedNumber, nullptr);
}

}  // namespace
}  // namespace engine
