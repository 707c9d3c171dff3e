/*
 * Gathers the event systems of the separate contexts into one feature, so that a single entry in
 * the game's loop serves them all. Each Add constructs one context's systems from the shared
 * Contexts, and the model headers included here supply their types.
 */
#include "game/core/event_systems.h"

#include "game/model/ability.h"
#include "game/model/analytics.h"
#include "game/model/bot.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/league.h"
#include "game/model/location.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/model/proposal.h"
#include "game/model/pursuit.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/slot.h"
#include "game/model/sound.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/trophy.h"
#include "game/model/ua.h"
#include "game/model/ui.h"

namespace game {

// Built one after the other: each context's event systems make their groups in that context alone, so the order of
// the list below is the only order that matters.
EventSystems::EventSystems(Contexts& contexts) : Feature("EventSystems") {
    // A context takes part only through its line in this list: a new one whose events gain
    // listeners needs its model header above and an Add here.
    Add<SlotEventSystems>(contexts);
    Add<ShellEventSystems>(contexts);
    Add<BotEventSystems>(contexts);
    Add<CarEventSystems>(contexts);
    Add<CardEventSystems>(contexts);
    Add<EmitterEventSystems>(contexts);
    Add<AbilityEventSystems>(contexts);
    Add<CameraEventSystems>(contexts);
    Add<MotionEventSystems>(contexts);
    Add<LocationEventSystems>(contexts);
    // Position decides what is heard in the same pass: a ui component changed by a shell listener
    // is still ahead of these systems, while a shell component changed by a ui listener has to
    // wait for the next pass.
    Add<UiEventSystems>(contexts);
    Add<GameEventSystems>(contexts);
    Add<UaEventSystems>(contexts);
    Add<ShopEventSystems>(contexts);
    Add<SoundEventSystems>(contexts);
    Add<AnalyticsEventSystems>(contexts);
    Add<StatsEventSystems>(contexts);
    Add<PursuitEventSystems>(contexts);
    Add<LeagueEventSystems>(contexts);
    Add<ProposalEventSystems>(contexts);
    Add<ChestEventSystems>(contexts);
    Add<MetaEventSystems>(contexts);
    Add<MissionEventSystems>(contexts);
    Add<TrophyEventSystems>(contexts);
    Add<PerkEventSystems>(contexts);
    Add<MapEventSystems>(contexts);
    Add<SubscriptionEventSystems>(contexts);
}

}  // namespace game
