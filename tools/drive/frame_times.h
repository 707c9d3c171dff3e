#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace drive {

// The times of the frames played since `stats` last asked, summed up as the driver reports them: how many, their
// mean, their 99th percentile and the longest. They are counted in buckets a thousandth apart on a log scale, so that
// a script of many races held between two asks costs the same small memory as one frame, and the percentile is read
// within that thousandth of its true value.
class FrameTimes {
public:
    struct Summary {
        std::size_t frames = 0;
        double meanMs = 0;
        double p99Ms = 0;
        double maxMs = 0;
    };

    void Add(double milliseconds);
    Summary Summarise() const;
    void Clear();
    // How many buckets hold frames: it grows with the spread of the times, never with their number.
    std::size_t bucketCount() const { return buckets_.size(); }

private:
    std::map<int, std::uint64_t> buckets_;
    std::size_t frames_ = 0;
    double sumMs_ = 0;
    double maxMs_ = 0;
};

}  // namespace drive
