/*
 * Fades the sprites and the skeleton of a car's view as the car's Ghost component comes and goes,
 * and spawns the effects around it. Binding the view subscribes to the car; each event then starts
 * a set of tweens, one for each faded picture, after stopping those of the fade before. The
 * level's data is kept from the first ghost until the view is unbound, since the fade back in
 * still needs its duration. Unbinding undoes everything, because the same view may serve another
 * car later.
 */
#include "game/abilities/body/ghost_fade_behaviour.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/abilities/ability_places.h"
#include "game/data/cards/ability_infos.h"
#include "game/model/ability.h"
#include "game/model/contexts.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::ecs::Ref;

// How long the puffs of a ghost's start and end show.
constexpr float kGhostPuffSeconds = 2.5f;
// The end's burst shows ahead of the body, where the car has gone on to while it fades in.
constexpr float kGhostEndAhead = 5;

}  // namespace

void GhostFadeBehaviour::Describe(engine::TypeBuilder<GhostFadeBehaviour>& type) {
    type.Name("GhostFadeBehaviour").Base<engine::Script>();
    type.Field("spritesRoots", &GhostFadeBehaviour::spritesRoots).Field("animation", &GhostFadeBehaviour::animation);
}

void GhostFadeBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    // An entity that is not a car leaves the script unbound, and DestroyListeners and CreateEffect
    // both allow for that.
    if (car == nullptr) return;
    carEntity_ = Ref<CarEntity>(*car);
    abilityContext_ = game.contexts.ability.get();
    car->AddCarGhostListener(engine::Handle<GhostFadeBehaviour>(this));
    car->AddCarGhostRemovedListener(engine::Handle<GhostFadeBehaviour>(this));
}

void GhostFadeBehaviour::DestroyListeners() {
    if (carEntity_) {
        // The listener components are checked first, as the car may have lost them before its view
        // is unbound.
        if (carEntity_->hasCarGhostListener())
            carEntity_->RemoveCarGhostListener(engine::Handle<GhostFadeBehaviour>(this));
        if (carEntity_->hasCarGhostRemovedListener())
            carEntity_->RemoveCarGhostRemovedListener(engine::Handle<GhostFadeBehaviour>(this));
    }
    // The tweens are stopped before the alphas are set to 1; a fade still running would write its
    // own value over them.
    KillTweens();
    // The car's view goes back to its pool: it must come out of it whole, whatever ghost it wore.
    if (info_ != nullptr) {
        for (const FadedAlpha& faded : Faded()) faded.set(1);
    }
    carEntity_ = {};
    info_ = nullptr;
}

void GhostFadeBehaviour::OnGhost(CarEntity&, const GhostAbilityInfo* info) {
    // Stored before Fade is called, which does nothing while info_ is null and takes the opacity
    // and both durations from it.
    info_ = info;
    Fade(true);
    CreateEffect(AbilityVfxType::GhostStart, kGhostPuffSeconds, 0);
}

void GhostFadeBehaviour::OnGhostRemoved(CarEntity&) {
    // info_ is not cleared here: Fade reads its fadeDuration, and DestroyListeners uses it to tell
    // that the pictures may still be half faded.
    Fade(false);
    CreateEffect(AbilityVfxType::GhostDestruction, kGhostPuffSeconds, kGhostEndAhead);
}

// Collected anew at each call, so sprites added to the roots since the last fade are included. The
// accessors hold handles, not pointers: when a picture goes away in the middle of a tween, reading
// gives 1 and writing does nothing.
std::vector<GhostFadeBehaviour::FadedAlpha> GhostFadeBehaviour::Faded() const {
    std::vector<FadedAlpha> faded;
    if (const engine::Handle<engine::SkeletonAnimation> skeleton = animation) {
        faded.push_back({[skeleton] { return skeleton ? skeleton->color().a : 1.0f; },
                         [skeleton](float alpha) {
                             if (skeleton) skeleton->SetColor(skeleton->color().WithAlpha(alpha));
                         }});
    }
    for (const engine::Handle<engine::Node>& root : spritesRoots) {
        if (!root) continue;
        for (engine::SpriteRenderer* sprite : root->GetScriptsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Handle<engine::SpriteRenderer> picture(sprite);
            faded.push_back({[picture] { return picture ? picture->color().a : 1.0f; },
                             [picture](float alpha) {
                                 if (picture) picture->SetColor(picture->color().WithAlpha(alpha));
                             }});
        }
    }
    return faded;
}

void GhostFadeBehaviour::KillTweens() {
    for (engine::TweenHandle& tween : tweeners_) tween.Kill();
    tweeners_.clear();
}

void GhostFadeBehaviour::Fade(bool out) {
    if (info_ == nullptr) return;
    KillTweens();
    // With an opacity of 0.4 and a fadeDuration of 0.5, going out heads for 0.4 and coming back
    // for 1, each over half a second. The start is read through the getter, so a fade that cuts
    // another short goes on from the alpha it finds.
    const float target = out ? info_->opacity : 1.0f;
    const float seconds = info_->fadeDuration;
    const auto keep = [this](engine::TweenHandle tween) {
        // On the race's fixed steps, as the ghost's own time runs.
        tween.SetUpdate(engine::TweenTime::Fixed);
        tweeners_.push_back(tween);
        // A finished fade leaves the running list at once, so that the list holds only what a new fade must stop.
        tweeners_.back().OnComplete([this, tween] { std::erase(tweeners_, tween); });
    };
    for (const FadedAlpha& faded : Faded())
        keep(tweens_.To<float>(engine::Owner(*this), faded.get, faded.set, target, seconds));
    // The mist is given the ghost's full duration up front and is not stopped when the ghost is
    // removed.
    if (out) CreateEffect(AbilityVfxType::GhostIdle, info_->duration, 0);
}

void GhostFadeBehaviour::CreateEffect(AbilityVfxType vfx, float seconds, float offsetX) {
    if (abilityContext_ == nullptr || !carEntity_) return;
    AbilityEntity& effect = CreateAbilityEffect(*abilityContext_, AbilityEffectPath(vfx), &node(), seconds);
    engine::Vec3 body = carEntity_->hasPosition() ? carEntity_->position().value : engine::Vec3{};
    // The physical body's place is preferred to the entity's Position, and the origin serves when
    // the car has neither. With the body at x = 12, the end burst's offset of 5 puts it at 17.
    if (carEntity_->hasBodyPosition() && carEntity_->bodyPosition().value) {
        body = carEntity_->bodyPosition().value->GetRoot().position();
    }
    effect.AddPosition({body.x + offsetX, body.y, body.z});
    effect.AddHandler(Ref<CarEntity>(*carEntity_));
}

void RegisterBodyAbilityViewTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::Handle<engine::ui::UiSystem> owner(&ui);
    // The behaviour's constructor needs a tween runner, so it gets a factory of its own in place
    // of the plain registration. The runner is asked for when a script is made, so the interface
    // must still exist then.
    engine::SetScriptFactory(types.Add<GhostFadeBehaviour>(), [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<GhostFadeBehaviour>(owner->tweens());
    });
}

}  // namespace game
