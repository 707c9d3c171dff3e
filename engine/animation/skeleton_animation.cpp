/*
 * Builds a rig from the skeleton's template when first enabled, then moves it each time the runner
 * advances it. Clip names are looked up in the skeleton data and handed to the animation state,
 * which keeps the tracks and poses the rig. Until a rig exists, calls that need one return false
 * or null, while the colour is stored for later.
 */
#include "engine/animation/skeleton_animation.h"

#include "engine/animation/rig.h"
#include "engine/animation/skeleton_data.h"
#include "engine/base/log.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(AnimationRunner& runner) : AnimationPlayer(runner) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::OnEnabled() {
    if (!built_) Build();
    AnimationPlayer::OnEnabled();
}

void SkeletonAnimation::Build() {
    // Set before the checks, so a build that fails is not tried again at each enabling; Reload is
    // the way to try again.
    built_ = true;
    if (!skeletonData_ || !skeletonData_->rig()) return;
    Node* root = skeletonData_->rig()->Instantiate(world(), &node());
    if (!root) return;
    rig_ = std::make_unique<Rig>(*root);
    rig_->SetColor(color_);
    if (!startingAnimation_.empty()) SetAnimation(0, startingAnimation_, startingLoop_);
    // Poses the rig at once, so it is not seen in its setup pose before the first Advance.
    state_.Apply(*rig_);
}

void SkeletonAnimation::Reload() {
    if (rig_) {
        Node& old = rig_->root();
        // The rig goes before the nodes it moves. Attachments set by code go with it, while the
        // colour is kept here and given to the new rig.
        rig_.reset();
        old.SetActive(false);
        old.Destroy();
    }
    // Must come before Build, which may start the first animation on track 0.
    state_.ClearTracks();
    Build();
}

const AnimationClip* SkeletonAnimation::FindClip(std::string_view name) const {
    return skeletonData_ ? skeletonData_->FindClip(name) : nullptr;
}

const AnimationClip* SkeletonAnimation::ClipOrWarn(std::string_view name) const {
    const AnimationClip* clip = FindClip(name);
    if (!clip)
        log::Warning("Animation", "the skeleton of " + node().path() + " has no clip \"" + std::string(name) + "\"");
    return clip;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationClip* clip = ClipOrWarn(name);
    return clip ? state_.SetAnimation(track, *clip, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationClip* clip = ClipOrWarn(name);
    return clip ? state_.AddAnimation(track, *clip, loop, delay) : nullptr;
}

Color SkeletonAnimation::color() const { return color_; }

void SkeletonAnimation::SetColor(Color color) {
    color_ = color;
    if (rig_) rig_->SetColor(color);
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    return rig_ && rig_->SetAttachment(slot, attachment);
}

bool SkeletonAnimation::SetSlotToSetupPose(std::string_view slot) { return rig_ && rig_->SetSlotToSetupPose(slot); }

Node* SkeletonAnimation::FindBone(std::string_view path) const { return rig_ ? rig_->Find(path) : nullptr; }

void SkeletonAnimation::Advance(float delta) {
    // Track time runs on even without a rig. At a time scale of 0.5, a delta of 0.02 moves the
    // tracks by 0.01.
    state_.Update(delta * timeScale_);
    if (rig_) state_.Apply(*rig_);
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& type) {
    type.Name("SkeletonAnimation").Base<Script>();
    type.Field("skeletonData", &SkeletonAnimation::skeletonData_)
        .Field("animation", &SkeletonAnimation::startingAnimation_)
        .Field("loop", &SkeletonAnimation::startingLoop_)
        .Field("timeScale", &SkeletonAnimation::timeScale_)
        .Field("color", &SkeletonAnimation::color_);
}

}  // namespace engine
