/*
 * Checks how keys are sampled at a time and how a clip's length is found.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationClipTest, KeysBlendAsTheySayAndHoldBeyondTheirEnds) {
    const std::vector<FloatKey> keys{
        {1, 0, KeyBlend::Linear}, {2, 10, KeyBlend::Stepped}, {3, 20, KeyBlend::Smooth}, {4, 40}};
    struct Case {
        float time;
        float value;
    };
    // A key's blend rules the span up to the next key. At 3.25 the smooth span is a quarter done:
    // 3 × 0.0625 − 2 × 0.015625 = 0.15625, and 20 + 20 × 0.15625 = 23.125.
    for (const Case& c :
         {Case{0, 0}, Case{1.5f, 5}, Case{2.9f, 10}, Case{3.5f, 30}, Case{3.25f, 23.125f}, Case{9, 40}}) {
        EXPECT_NEAR(Sample(keys, c.time), c.value, 1e-4f) << "at " << c.time;
    }
    const std::vector<AttachmentKey> attachments{{0, "closed"}, {0.5f, "open"}};
    EXPECT_EQ(Sample(attachments, 0.49f), "closed");
    EXPECT_EQ(Sample(attachments, 0.5f), "open");
    EXPECT_FALSE(Sample(std::vector<SwitchKey>{{0, true}, {1, false}}, 1));
}

TEST(AnimationClipTest, LengthIsTheDurationOrElseTheLastKeyOrEvent) {
    AnimationClip clip;
    clip.nodes.push_back({.path = "lid", .rotation = {{0, 0}, {0.75f, 30}}});
    clip.events.push_back({.time = 1.25f, .name = "thud"});
    // The event at 1.25 lies after the last key at 0.75, so it sets the length.
    EXPECT_FLOAT_EQ(clip.length(), 1.25f);
    clip.duration = 2;
    EXPECT_FLOAT_EQ(clip.length(), 2);
}

}  // namespace
}  // namespace engine
