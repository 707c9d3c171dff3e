// The driver's frame times: the figures that `stats` reports match those of the times kept whole and sorted, to the
// bucket's thousandth, and a long script held between two asks costs no more memory than the spread of its times.
#include "tools/drive/frame_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace drive {
namespace {

TEST(FrameTimes, ReportsWhatTheWholeSortedTimesWould) {
    struct Case {
        std::string name;
        int frames;
        std::function<double(int)> time;
    };
    const std::vector<Case> cases{
        {"one frame", 1, [](int) { return 3.25; }},
        {"all equal", 500, [](int) { return 0.4; }},
        {"a steady climb", 1000, [](int i) { return 0.05 + i * 0.01; }},
        {"mostly quick, a few long", 5000, [](int i) { return i % 97 == 0 ? 40.0 + i % 7 : 0.2 + (i % 13) * 0.003; }},
        {"a spread over six orders", 20000,
         [](int i) { return std::pow(10.0, -3 + 6.0 * ((i * 7919) % 20000) / 20000); }},
    };
    for (const auto& [name, frames, time] : cases) {
        SCOPED_TRACE(name);
        FrameTimes times;
        std::vector<double> whole;
        for (int i = 0; i < frames; ++i) {
            times.Add(time(i));
            whole.push_back(time(i));
        }
        std::ranges::sort(whole);
        double sum = 0;
        for (double ms : whole) sum += ms;
        const double p99 = whole[std::size_t(std::ceil(0.99 * double(whole.size()))) - 1];
        const FrameTimes::Summary summary = times.Summarise();
        EXPECT_EQ(summary.frames, std::size_t(frames));
        EXPECT_NEAR(summary.meanMs, sum / frames, 1e-9 * sum);
        EXPECT_DOUBLE_EQ(summary.maxMs, whole.back());
        EXPECT_GE(summary.p99Ms, p99);
        EXPECT_LE(summary.p99Ms, p99 * 1.001);
    }
}

TEST(FrameTimes, ManyFramesCostNoMoreThanTheirSpreadAndAClearStartsAgain) {
    FrameTimes times;
    // An afternoon of races at 60 frames a second, their times between 0.1 and 10 ms.
    for (int i = 0; i < 1'000'000; ++i) times.Add(0.1 * std::pow(100.0, double(i % 1000) / 1000));
    EXPECT_EQ(times.Summarise().frames, 1'000'000u);
    // A thousandth apart over a factor of a hundred: about 4,600 buckets, whatever the count of frames.
    EXPECT_LT(times.bucketCount(), 4700u);
    times.Clear();
    EXPECT_EQ(times.bucketCount(), 0u);
    const FrameTimes::Summary empty = times.Summarise();
    EXPECT_EQ(empty.frames, 0u);
    EXPECT_EQ(empty.p99Ms, 0);
    EXPECT_EQ(empty.maxMs, 0);
}

}  // namespace
}  // namespace drive
