/*
 * Looks up clips and events by name with linear searches, and describes the skeleton's fields to
 * the type system with a check that clip names are unique.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/resources/template.h"
#include "engine/types/type_builder.h"

namespace engine {

const AnimationClip* SkeletonData::FindClip(std::string_view name) const {
    auto found =
        std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& clip) { return clip.name == name; });
    // Points into clips_, so it holds only while that vector is unchanged; Rig also uses this
    // address as its key for the clip's binding.
    return found == clips_.end() ? nullptr : &*found;
}

bool SkeletonData::HasEvent(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const AnimationClip& clip) {
        return std::any_of(clip.events.begin(), clip.events.end(),
                           [&](const AnimationEvent& event) { return event.name == name; });
    });
}

void SkeletonData::Describe(TypeBuilder<SkeletonData>& type) {
    type.Name("SkeletonData").Field("rig", &SkeletonData::rig_).Required().Field("clips", &SkeletonData::clips_);
    type.Rule([](const SkeletonData& skeleton, RuleSink& sink) {
        std::set<std::string, std::less<>> names;
        for (const AnimationClip& clip : skeleton.clips_) {
            // Each repeat is reported, so three clips of one name give two failures. Without this
            // rule FindClip would quietly return the first of them.
            if (!names.insert(clip.name).second) sink.Fail("clips", "two clips are named \"" + clip.name + "\"");
        }
    });
}

}  // namespace engine
