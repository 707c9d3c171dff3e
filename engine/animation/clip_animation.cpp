/*
 * Plays a node tree's clips on track 0 of an AnimationState and poses the tree through a Rig made
 * on first use. Each frame Advance moves the state on and then samples it, so signals go out
 * before the nodes are posed. Track entries point into clips_, so a new list has to come in
 * through SetClips, which lets go of the old clips first.
 */
#include "engine/animation/clip_animation.h"

#include <algorithm>

#include "engine/animation/rig.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

ClipAnimation::ClipAnimation(AnimationRunner& runner) : AnimationPlayer(runner) {}

ClipAnimation::~ClipAnimation() = default;

void ClipAnimation::SetClips(std::vector<AnimationClip> clips) {
    // Must come before the clips are replaced, as listeners to `ended` may still read the old
    // clip.
    state_.ClearTracks();
    rig_.reset();  // its bindings name the old clips
    clips_ = std::move(clips);
}

Rig& ClipAnimation::rig() {
    if (!rig_) rig_ = std::make_unique<Rig>(node());
    return *rig_;
}

bool ClipAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    return rig().SetAttachment(slot, attachment);
}

bool ClipAnimation::SetSlotToSetupPose(std::string_view slot) { return rig().SetSlotToSetupPose(slot); }

void ClipAnimation::OnEnabled() {
    AnimationPlayer::OnEnabled();
    // Marked only when a clip was found, so a script enabled without clips tries again the next
    // time. After that, enabling it again does not restart the clip.
    if (playAutomatically_ && !autoPlayed_) autoPlayed_ = Play();
}

bool ClipAnimation::Play() {
    if (clips_.empty()) return false;
    return Play(defaultClip_.empty() ? std::string_view(clips_.front().name) : std::string_view(defaultClip_));
}

// The first clip of a name wins. The pointer holds until the clips are replaced.
const AnimationClip* ClipAnimation::Find(std::string_view name) const {
    auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == name; });
    return clip == clips_.end() ? nullptr : &*clip;
}

bool ClipAnimation::Play(std::string_view name) { return Play(name, loop_); }

bool ClipAnimation::Play(std::string_view name, bool loop) {
    const AnimationClip* clip = Find(name);
    if (!clip) return false;
    state_.SetAnimation(0, *clip, loop)->SetTimeScale(speed_);
    return true;
}

bool ClipAnimation::Queue(std::string_view name, bool loop) {
    const AnimationClip* clip = Find(name);
    if (!clip) return false;
    state_.AddAnimation(0, *clip, loop)->SetTimeScale(speed_);
    return true;
}

std::string_view ClipAnimation::playing() const {
    const auto& entry = state_.current(0);
    return entry ? std::string_view(entry->clip().name) : std::string_view();
}

void ClipAnimation::Stop() { state_.ClearTrack(0); }

// Moves only the time; the nodes keep their pose until the next Sample.
void ClipAnimation::Rewind() {
    if (const auto& entry = state_.current(0)) entry->SetTrackTime(0);
}

void ClipAnimation::Sample() {
    // Apply poses from the setup pose, so without this test a stopped tree would lose the pose it
    // was left in.
    if (state_.current(0)) state_.Apply(rig());
}

// A finished single pass stays current to hold its last pose, so having an entry is not enough.
bool ClipAnimation::isPlaying() const {
    const auto& entry = state_.current(0);
    return entry && (entry->loop() || !entry->complete());
}

void ClipAnimation::SetSpeed(float speed) {
    speed_ = speed;
    if (const auto& entry = state_.current(0)) entry->SetTimeScale(speed);
}

void ClipAnimation::Advance(float delta) {
    state_.Update(delta);
    Sample();
}

void ClipAnimation::Describe(TypeBuilder<ClipAnimation>& type) {
    type.Name("ClipAnimation").Base<Script>();
    type.Field("clips", &ClipAnimation::clips_)
        .Field("clip", &ClipAnimation::defaultClip_)
        .Field("loop", &ClipAnimation::loop_)
        .Field("playAutomatically", &ClipAnimation::playAutomatically_)
        .Field("speed", &ClipAnimation::speed_);
}

}  // namespace engine
