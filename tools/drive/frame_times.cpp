#include "tools/drive/frame_times.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {

// Each bucket's upper bound is a thousandth above the one before, from a nanosecond on; a time at or below that
// lowest bound takes the first bucket.
constexpr double kLowestMs = 1e-6;
const double kStep = std::log1p(1e-3);

int BucketOf(double milliseconds) {
    if (milliseconds <= kLowestMs) return 0;
    return int(std::ceil(std::log(milliseconds / kLowestMs) / kStep));
}

double UpperBoundOf(int bucket) { return kLowestMs * std::exp(bucket * kStep); }

}  // namespace

void FrameTimes::Add(double milliseconds) {
    ++buckets_[BucketOf(milliseconds)];
    ++frames_;
    sumMs_ += milliseconds;
    maxMs_ = std::max(maxMs_, milliseconds);
}

FrameTimes::Summary FrameTimes::Summarise() const {
    Summary summary;
    summary.frames = frames_;
    if (frames_ == 0) return summary;
    summary.meanMs = sumMs_ / double(frames_);
    summary.maxMs = maxMs_;
    // The frame that a sorted list would hold at the 99th percentile's place, counted up through the buckets.
    const auto rank = std::max<std::uint64_t>(1, std::uint64_t(std::ceil(0.99 * double(frames_))));
    std::uint64_t seen = 0;
    for (const auto& [bucket, count] : buckets_) {
        seen += count;
        if (seen >= rank) {
            summary.p99Ms = std::min(UpperBoundOf(bucket), maxMs_);
            break;
        }
    }
    return summary;
}

void FrameTimes::Clear() { *this = FrameTimes(); }

}  // namespace drive
