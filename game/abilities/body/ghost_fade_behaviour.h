#pragma once

#include <functional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TweenRunner;
class TypeRegistry;
template <class T>
class TypeBuilder;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace game {

class AbilityContext;
class GhostAbilityInfo;
enum class AbilityVfxType : int;

// A car that turns ghost fades to its ghost's opacity, its pictures and its driver alike, with a puff as it goes and
// mist about it while it lasts; when the ghost ends it fades back in with a burst of the mist.
class GhostFadeBehaviour final : public engine::Script,
                                 public IEventListener,
                                 public ICarGhostListener,
                                 public ICarGhostRemovedListener {
public:
    explicit GhostFadeBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<GhostFadeBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnGhost(CarEntity& entity, const GhostAbilityInfo* info) override;
    void OnGhostRemoved(CarEntity& entity) override;

    // The objects whose sprites fade, set on the car's template.
    std::vector<engine::Handle<engine::Node>> spritesRoots;
    // The driver's skeleton, faded with the sprites when set.
    engine::Handle<engine::SkeletonAnimation> animation;

private:
    // The alpha of one faded picture: a sprite, or the driver's skeleton.
    struct FadedAlpha {
        std::function<float()> get;
        std::function<void(float)> set;
    };

    std::vector<FadedAlpha> Faded() const;
    void Fade(bool out);
    void KillTweens();
    // An effect of the ghost on the car, at the body's place moved by the offset.
    void CreateEffect(AbilityVfxType vfx, float seconds, float offsetX);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<CarEntity> carEntity_;
    const GhostAbilityInfo* info_ = nullptr;
    AbilityContext* abilityContext_ = nullptr;
    std::vector<engine::TweenHandle> tweeners_;
};

// Makes the body cards' view scripts known to content; their fades run on the interface's tweens.
void RegisterBodyAbilityViewTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
