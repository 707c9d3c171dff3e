#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_runner.h"
#include "engine/animation/animation_state.h"

namespace engine {

class Rig;

// The simple animation of an effect or a prop: a few clips of its own node tree, one played at a time, with one
// speed for all of them. It is a small face over the same clip player as skeletons, with the node itself as the rig.
class ClipAnimation final : public AnimationPlayer {
public:
    explicit ClipAnimation(AnimationRunner& runner);
    ~ClipAnimation() override;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    void SetClips(std::vector<AnimationClip> clips);

    // Plays the default clip (the one named by `clip`, else the first) or the named one from its start; false when
    // there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Plays the named clip once or looping from its start, whatever `loop` says for the rest.
    bool Play(std::string_view name, bool loop);
    // Queues the named clip to follow the playing one (and those queued before it) once that completes a pass.
    bool Queue(std::string_view name, bool loop);
    // The name of the clip playing, or "" when none plays.
    std::string_view playing() const;
    // Raised as a clip, played or queued, starts.
    Signal<const TrackEntry&>& started() { return state_.started; }
    // Stops playing; the pose stays where it is.
    void Stop();
    // Back to the start of the playing clip.
    void Rewind();
    // Poses the nodes at the playing clip's current time, now.
    void Sample();
    bool isPlaying() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed);

    // See Rig: false when the tree has no such slot. The slot shows the change as the clips pose the tree.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    bool SetSlotToSetupPose(std::string_view slot);

    void Advance(float delta) override;

    static void Describe(TypeBuilder<ClipAnimation>& type);

protected:
    void OnEnabled() override;

private:
    Rig& rig();
    const AnimationClip* Find(std::string_view name) const;

    std::vector<AnimationClip> clips_;
    std::string defaultClip_;
    bool loop_ = true;
    bool playAutomatically_ = true;
    float speed_ = 1;
    AnimationState state_;
    std::unique_ptr<Rig> rig_;
    bool autoPlayed_ = false;
};

}  // namespace engine
