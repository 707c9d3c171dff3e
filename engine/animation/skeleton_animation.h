#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animation_runner.h"
#include "engine/animation/animation_state.h"
#include "engine/math/math.h"

namespace engine {

class Node;
class Rig;
class SkeletonData;
struct AnimationClip;
template <class T>
class TypeBuilder;

// A cut-out character or prop on a node: a driver in his car, a chest, a flag, an announcer. It builds its skeleton's
// rig under its node and plays the skeleton's clips on tracks; views set and queue clips by name and wait on the
// state's signals. It works the same in the world and on a canvas, whatever pictures the rig carries.
class SkeletonAnimation final : public AnimationPlayer {
public:
    explicit SkeletonAnimation(AnimationRunner& runner);
    ~SkeletonAnimation() override;

    const SkeletonData* skeletonData() const { return skeletonData_; }
    // Takes effect at the next Reload (or when the node is first enabled).
    void SetSkeletonData(const SkeletonData* data) { skeletonData_ = data; }
    // The clip played on track 0 when the rig is built, and whether it loops.
    const std::string& startingAnimation() const { return startingAnimation_; }
    void SetStartingAnimation(std::string name, bool loop) {
        startingAnimation_ = std::move(name);
        startingLoop_ = loop;
    }
    // Throws the rig and the playing state away and builds both anew from the skeleton data.
    void Reload();

    AnimationState& state() { return state_; }
    // The skeleton's clip of that name, or null.
    const AnimationClip* FindClip(std::string_view name) const;
    // By clip name; a name the skeleton lacks is logged as a warning and plays nothing (null).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Multiplies the colour of every picture of the rig.
    Color color() const;
    void SetColor(Color color);
    // See Rig: false when the rig has no such slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    bool SetSlotToSetupPose(std::string_view slot);
    // A node of the rig by path ("body/gun"): where effects are put on the skeleton. Null before the rig is built.
    Node* FindBone(std::string_view path) const;
    Rig* rig() const { return rig_.get(); }

    void Advance(float delta) override;

    static void Describe(TypeBuilder<SkeletonAnimation>& type);

protected:
    void OnEnabled() override;

private:
    void Build();
    const AnimationClip* ClipOrWarn(std::string_view name) const;

    const SkeletonData* skeletonData_ = nullptr;
    std::string startingAnimation_;
    bool startingLoop_ = true;
    float timeScale_ = 1;
    Color color_;
    AnimationState state_;
    std::unique_ptr<Rig> rig_;
    bool built_ = false;
};

}  // namespace engine
