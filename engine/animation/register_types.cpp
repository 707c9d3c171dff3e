/*
 * Registers the animation types, gives the two player scripts factories that supply their runner,
 * and hooks template preloading so that a skeleton's rig is prepared ahead of use. The runner must
 * still exist whenever a factory makes a script.
 */
#include "engine/animation/register_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_runner.h"
#include "engine/animation/clip_animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"

namespace engine {

namespace {

// T needs a constructor that takes the runner, which is why its factory is set here.
template <class T>
void AddPlayer(TypeRegistry& types, AnimationRunner& runner) {
    const TypeInfo& info = types.Add<T>();
    Handle<AnimationRunner> owner(&runner);
    SetScriptFactory(info, [owner](Node& node) -> Script& { return node.AddScript<T>(*owner); });
}

}  // namespace

void RegisterAnimationTypes(TypeRegistry& types, AnimationRunner& runner) {
    types.Add<KeyBlend>();
    types.Add<FloatKey>();
    types.Add<Vec2Key>();
    types.Add<ColorKey>();
    types.Add<SwitchKey>();
    types.Add<AttachmentKey>();
    types.Add<NodeTimeline>();
    types.Add<AnimationEvent>();
    types.Add<AnimationClip>();
    types.Add<SkeletonData>();
    AddPlayer<SkeletonAnimation>(types, runner);
    AddPlayer<ClipAnimation>(types, runner);
    Template::AddPreloadHook([skeleton = &TypeOf<SkeletonAnimation>()](const TypeInfo& script, std::string_view field,
                                                                       std::string_view value) {
        // Looked up on each call, so the hook uses whichever resources are current then.
        Resources* resources = Resources::Current();
        // The type is compared by address, so only SkeletonAnimation itself matches.
        if (!resources || &script != skeleton || field != "skeletonData" || value.empty()) return;
        const auto* data = resources->Load<SkeletonData>(value);
        if (data && data->rig()) data->rig()->Preload();
    });
}

}  // namespace engine
