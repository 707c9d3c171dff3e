/*
 * Moves the enabled players on, one step each per Update. Players add and remove themselves as
 * they are enabled and disabled, so Update walks a copy of the list, which stays whole when a
 * player's step changes the real one.
 */
#include "engine/animation/animation_runner.h"

#include <algorithm>

#include "engine/base/guard.h"

namespace engine {

void AnimationPlayer::OnEnabled() { runner_.Add(*this); }

void AnimationPlayer::OnDisabled() { runner_.Remove(*this); }

void AnimationRunner::Add(AnimationPlayer& player) {
    if (player.registered_) return;
    player.registered_ = true;
    players_.push_back(&player);
}

void AnimationRunner::Remove(AnimationPlayer& player) {
    if (!player.registered_) return;
    player.registered_ = false;
    std::erase(players_, &player);
}

void AnimationRunner::Update(float deltaTime) {
    snapshot_.assign(players_.begin(), players_.end());
    for (const Handle<AnimationPlayer>& handle : snapshot_) {
        AnimationPlayer* player = handle.get();
        // An earlier player in this pass may have destroyed or disabled this one.
        if (!player || !player->registered_) continue;
        Guarded(player->typeName(), [&] { player->Advance(deltaTime); });
    }
    snapshot_.clear();
}

}  // namespace engine
