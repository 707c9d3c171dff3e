/*
 * Checks how version texts are parsed, ordered and refused. A version keeps both its numbers and
 * its text: the numbers decide the order first and the text breaks ties. Input that is no version
 * throws, and the class of the error tells a negative part from the other mistakes.
 */
#include "modules/framework/runtime/extended_version.h"

#include <gtest/gtest.h>

#include "modules/framework/ioc/framework_errors.h"

namespace modules::general {
namespace {

TEST(ExtendedVersion, OrdersByNumberThenByText) {
    const auto v = [](const char* text) { return ExtendedVersion(text); };
    EXPECT_LT(v("1.2"), v("1.10"));
    // Both parse to the numbers 1 and 1, so the text decides, and "1.01" sorts first because '0'
    // is below '1'.
    EXPECT_LT(v("1.01"), v("1.1"));
    EXPECT_GT(v("1.0"), v("1"));
    EXPECT_EQ(v("2"), v("2"));
    EXPECT_NE(v("02"), v("2"));
    EXPECT_LT(v("02"), v("2"));
    EXPECT_EQ(v("1.01").ToString(), "1.01");
    // The clone's text comes from the numbers, so the leading zero of "01" is lost although the
    // original keeps it.
    EXPECT_EQ(v("1.01").Clone().ToString(), "1.1");
    EXPECT_EQ(v("3.4.5").GetHashCode(), v("3.4.5").GetHashCode());
    EXPECT_EQ(v("1").CompareTo(nullptr), 1);
    EXPECT_EQ(ExtendedVersion(std::vector<int>{4, 0, 12}).ToString(), "4.0.12");
}

TEST(ExtendedVersion, RefusesWhatIsNoVersion) {
    struct Case {
        std::string text;
        std::string message;
        bool outOfRange;
    };
    const Case cases[] = {
        {" ", "Empty version string is not allowed!", false},
        {"1.a", "Can't parse version a!", false},
        {"1..2", "Can't parse version !", false},
        {"1.-1", "Negative version numbers like -1 are not allowed!", true},
    };
    for (const auto& c : cases) {
        try {
            ExtendedVersion version(c.text);
            // Getting here means that the constructor accepted a text it has to refuse.
            ADD_FAILURE() << c.text;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_TRUE(c.outOfRange) << c.text;
            EXPECT_EQ(error.what(), c.message);
        } catch (const ArgumentError& error) {
            EXPECT_FALSE(c.outOfRange) << c.text;
            EXPECT_EQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(ExtendedVersion(std::vector<int>{}), ArgumentError);
    EXPECT_THROW(ExtendedVersion(std::vector<int>{1, -2}), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace modules::general
