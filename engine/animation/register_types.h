#pragma once

namespace engine {

class AnimationRunner;
class TypeRegistry;

// Describes clips, skeletons and the scripts that play them, so that content can name them; the scripts are made
// with the runner that moves them. Preloading a template that holds a skeleton preloads the skeleton's rig too.
void RegisterAnimationTypes(TypeRegistry& types, AnimationRunner& runner);

}  // namespace engine
