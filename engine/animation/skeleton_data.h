#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

class Template;

// What a cut-out character or prop is made of: the template of its rig (nodes carrying its pictures, a slot being a
// node whose children are the attachments it can show) and its named clips. A driver, a chest or a league icon is
// one file under content/, and a skeleton can be swapped for another of the same kind (the chest of another type).
class SkeletonData {
public:
    const Template* rig() const { return rig_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    // The clip of that name, or null.
    const AnimationClip* FindClip(std::string_view name) const;
    // Whether any clip has an event of that name.
    bool HasEvent(std::string_view name) const;

    static void Describe(TypeBuilder<SkeletonData>& type);

private:
    const Template* rig_ = nullptr;
    std::vector<AnimationClip> clips_;
};

}  // namespace engine
