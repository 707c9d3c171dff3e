/*
 * Checks link splitting, assertion errors and the elapsed-time clock through static calls alone,
 * so no fixture is needed. The links and assertions are compared with exact results, since callers
 * depend on the precise text. The clock test instead leans on state kept by the process, so the
 * order of its readings matters.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "modules/framework/utilities/assertions.h"
#include "modules/framework/utilities/deep_link_parser.h"
#include "modules/framework/utilities/system_time.h"

namespace modules::general {
namespace {

TEST(DeepLinkParser, SplitsPathAfterTheHostAndQueryParameters) {
    const std::string link = "brakkon://open/garage/cars?car=7&userid=3&id=9";
    EXPECT_EQ(DeepLinkParser::GetPathChunk(link), "garage/cars");
    EXPECT_EQ(DeepLinkParser::GetSplittedPath(link), (std::vector<std::string>{"garage", "cars"}));
    EXPECT_EQ(DeepLinkParser::GetParametersChunk(link), "car=7&userid=3&id=9");
    const auto parameters = DeepLinkParser::GetAllParameters(link);
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->at("userid"), "3");
    EXPECT_EQ(DeepLinkParser::GetParameterValue("s://host/p?a=1&b=2", "b"), "2");
    EXPECT_EQ(DeepLinkParser::GetParameterValue("s://host/p?a=1&b=2", "c"), "");
    // The name may also end a longer one: "id" first meets "userid=".
    EXPECT_EQ(DeepLinkParser::GetParameterValue(link, "id"), "3");

    // Without a path, without a question mark, or with nothing after it, the answer is nullopt and
    // not an empty container, so a caller has to test the result before using it.
    EXPECT_EQ(DeepLinkParser::GetSplittedPath("scheme://host?x=1"), std::nullopt);
    EXPECT_EQ(DeepLinkParser::GetAllParameters("scheme://host/a"), std::nullopt);
    EXPECT_EQ(DeepLinkParser::GetAllParameters("scheme://host/a?"), std::nullopt);
    EXPECT_EQ(DeepLinkParser::GetSplittedPath("scheme://host/a//b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Assert, ThrowsWithTheGivenOrTheFixedMessage) {
    using assertions::Assert;
    using assertions::AssertionException;
    EXPECT_NO_THROW(Assert::AreEquals(5, 5));
    try {
        // The actual value comes first and the expected one second: AreEquals(4, 5) reports 5 as
        // expected and 4 as found.
        Assert::AreEquals(4, 5);
        FAIL();
    } catch (const AssertionException& error) {
        EXPECT_STREQ(error.what(), "Assertion exception.\nExpected: '5'\nBut was: '4'");
        EXPECT_FALSE(error.StackTrace().empty());
    }
    EXPECT_THROW(Assert::IsTrue(false, "custom"), AssertionException);
    EXPECT_NO_THROW(Assert::IsNull(std::shared_ptr<int>()));
    EXPECT_THROW(Assert::IsNotNull(std::shared_ptr<int>()), AssertionException);
    try {
        Assert::Throw();
    } catch (const AssertionException& error) {
        EXPECT_STREQ(error.what(), "Assertion exception was thrown explicitly.");
    }
}

TEST(SystemTime, CountsSecondsSinceTheFirstUseOfEitherClock) {
    // The bound is about 6.37e10 seconds, 2020 years of 365 days, so a count from 1970 would fail.
    // This reading also has to come before the sleep, because it fixes the launch moment.
    EXPECT_GT(SystemTime::time(), 2020.0 * 365 * 86400);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double since = SystemTime::timeSinceLaunch();
    EXPECT_GE(since, 0.02) << "the launch is the first reading of the time, not the first reading of the span";
    EXPECT_GE(SystemTime::timeSinceLaunch(), since);
}

}  // namespace
}  // namespace modules::general
