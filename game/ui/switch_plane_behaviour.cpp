/*
 * Plays the change between two screens as one tween sequence: the curtain's root shrinks to scale
 * 0, the game state is replaced, and the root grows back to 1. CreateListeners must run first,
 * since it stores the game context and sound service that OnSwitchPlane hands to the sequence.
 * When the sequence ends it marks the popup's entity as destroyed, and DestroyListeners releases
 * the curtain's images from the raster cache.
 */
#include "game/ui/switch_plane_behaviour.h"

#include <string_view>

#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/contexts.h"
#include "game/model/game.h"

namespace game {

SwitchPlaneBehaviour::SwitchPlaneBehaviour(engine::ui::UiSystem& ui) : ui_(ui), tweens_(ui.tweens()) {}

void SwitchPlaneBehaviour::Describe(engine::TypeBuilder<SwitchPlaneBehaviour>& type) {
    type.Name("SwitchPlaneBehaviour").Base<engine::Script>();
    type.Field("root", &SwitchPlaneBehaviour::root).Field("switchDuration", &SwitchPlaneBehaviour::switchDuration);
}

void SwitchPlaneBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* ui = dynamic_cast<UiEntity*>(&entity);
    // For an entity of another kind nothing is registered and the stored pointers keep their
    // values.
    if (!ui) return;
    uiEntity_ = engine::ecs::Ref<UiEntity>(ui);
    ui->AddSwitchPlaneListener(engine::Handle<SwitchPlaneBehaviour>(this));
    gameContext_ = game.contexts.game.get();
    soundService_ = game.services.soundService();
}

void SwitchPlaneBehaviour::DestroyListeners() {
    if (uiEntity_ && uiEntity_->hasSwitchPlaneListener()) {
        uiEntity_->RemoveSwitchPlaneListener(engine::Handle<SwitchPlaneBehaviour>(this));
    }
    uiEntity_.Reset();
    // The curtain has gone: its halves and chequers, as tall as the window, would otherwise stand on pages of their
    // own until they had stood idle for seconds, through the next screen's first moves.
    for (const engine::ui::Image* image : node().GetScriptsInChildren<engine::ui::Image>(true)) {
        ui_.graphics().rasters().LetGoOf(image->sprite());
    }
}

void SwitchPlaneBehaviour::OnSwitchPlane(UiEntity& entity, GameState gameState) {
    engine::Handle<engine::Node> curtain = root;
    // The lambda uses this only while the sequence is being built; the tweens it returns hold just
    // the curtain's handle, which may become empty before they end.
    auto scaleTo = [this, curtain](float scale) {
        return tweens_.To<engine::Vec3>(
            engine::Owner(), [curtain] { return curtain ? curtain->localScale() : engine::Vec3(1, 1, 1); },
            [curtain](engine::Vec3 value) {
                if (curtain) curtain->SetLocalScale(value);
            },
            engine::Vec3(scale, scale, scale), switchDuration);
    };
    // The sequence outlives the curtain's listeners: once asked for, the state change and the closing happen.
    engine::ecs::Ref<UiEntity> popup(entity);
    // Copied into locals so that the callbacks capture these values and not this.
    GameContext* game = gameContext_;
    SoundService* sound = soundService_;
    // The key is captured as a view, so it must refer to text that outlives the sequence.
    auto play = [sound](std::string_view key) {
        return [sound, key] {
            if (sound) sound->PlaySound(key);
        };
    };
    using Screens = AudioKeys::Ui::Screens;
    // With the default duration of 0.5 the curtain is closed at 0.5 s, the state changes at 0.75
    // s, opening runs from 1.0 to 1.5 s, and the entity is marked at 1.6 s. The pause on each side
    // of the state change keeps the curtain shut around it.
    tweens_.Sequence(engine::Owner())
        .AppendCallback(play(Screens::FLAGS_FORWARDS))
        .Append(scaleTo(0))
        .AppendInterval(kClosedPause)
        .AppendCallback([game, gameState] {
            if (game) game->ReplaceGameState(gameState);
        })
        .AppendInterval(kClosedPause)
        .AppendCallback(play(Screens::FLAGS_BACKWARDS))
        .Append(scaleTo(1))
        .AppendInterval(kOpenedPause)
        .AppendCallback([popup] {
            // The entity may already have been destroyed by other means during the sequence, so it
            // is marked only while still enabled.
            if (popup->entityEnabled()) popup->isDestroyed(true);
        })
        .SetEase(engine::Ease::Linear);
}

}  // namespace game
