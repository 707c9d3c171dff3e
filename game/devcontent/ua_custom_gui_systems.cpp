/*
 * Draws a panel of immediate-mode buttons over the game and runs an action in the same call in
 * which its button reports a press. The constructor makes the panel node from a template and finds
 * its button script; each Execute then lays out the whole panel again, so captions follow the
 * current state. Actions go mostly to the shared DevCheats, while the switches flip flags on the
 * settings entity of the ua context. Without the button script Execute does nothing.
 */
#include "game/devcontent/ua_custom_gui_systems.h"

#include <fmt/format.h>

#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/immediate_buttons.h"
#include "game/core/services.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/ua.h"
#include "game/race/cars/car_context_extension.h"
#include "modules/framework/utilities/custom_gui.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace game {

namespace {

// What a switch's press does: a set flag is cleared, so it offers to enable the part again.
const char* StateWord(bool set) { return set ? "Enable" : "Disable"; }

}  // namespace

// The settings flag is raised before anything can fail, so the settings entity is there even when
// no panel is made. A missing world, resource store or template ends the constructor early and
// leaves buttons_ null, which Execute checks.
UaSettingsCustomGuiSystem::UaSettingsCustomGuiSystem(Contexts& contexts, Services& services)
    : contexts_(contexts),
      services_(services),
      cheats_(contexts, services),
      aliveNotFinishedEnemies_(CarContextExtension::GetAliveNotFinishedEnemies(*contexts.car)) {
    contexts_.ua->isUaSettings(true);
    engine::World* world = modules::general::SingletonWorld::Get();
    engine::Resources* resources = engine::Resources::Current();
    const auto* look = resources ? resources->Load<engine::Template>(PanelTemplate) : nullptr;
    engine::Node* made = world && look ? look->Instantiate(*world) : nullptr;
    if (!made) return;
    // The node is kept across scene loads because it is made only once, here; the destructor
    // removes it.
    world->KeepAcrossLoads(*made);
    panel_ = made;
    buttons_ = made->GetScript<engine::ui::ImmediateButtons>();
}

UaSettingsCustomGuiSystem::~UaSettingsCustomGuiSystem() {
    // The panel is empty when the constructor ended early, hence the check.
    if (engine::Node* panel = panel_.get()) panel->Destroy();
}

// Uses buttons_ without a check, so it may be called, directly or through Switch, only after
// Execute has found it set.
bool UaSettingsCustomGuiSystem::Button(engine::Rect rect, const std::string& caption) {
    return buttons_->Button(rect, caption);
}

// The getter and setter are overloads of one name, and the two parameter types pick the right one,
// which is why callers pass the same name twice. With the flag clear the caption starts with
// "Disable"; a press sets the flag, and the next draw starts with "Enable".
void UaSettingsCustomGuiSystem::Switch(engine::Rect rect, const char* what, bool (UaEntity::*get)() const,
                                       void (UaEntity::*set)(bool)) {
    UaEntity& settings = *contexts_.ua->uaSettingsEntity();
    const bool on = (settings.*get)();
    if (Button(rect, fmt::format("{}\n{}", StateWord(on), what))) (settings.*set)(!on);
}

void UaSettingsCustomGuiSystem::Execute() {
    // Checked on each call, so the panel comes and goes with the debug setting without being made
    // again.
    if (!buttons_ || !modules::general::CustomGUI::needShowDebugGui()) return;
    MetaContext& meta = *contexts_.meta;
    if (Button({50, 20, 200, 100}, "Reset Prefs")) cheats_.ResetProgress();
    if (Button({270, 20, 200, 100}, "Unlock all")) {
        // The balances are set to these figures whatever they were before.
        meta.coinsEntity()->ReplaceLong(10'000'000);
        meta.gemsEntity()->ReplaceLong(1'000'000);
        meta.gearsEntity()->ReplaceLong(1'000'000);
        cheats_.UnlockEveryCard();
    }
    // The chest givers by their content addresses, as the developer menu names them.
    if (Button({490, 20, 100, 50}, "A")) cheats_.AddChest("Data/Chests/Givers/Advertisement");
    // A rectangle is x, y, width, height. Four buttons of 100 by 50 share the room of one normal
    // 200 by 100 button: A and C at y 20, U and R below them at y 70.
    if (Button({590, 20, 100, 50}, "C")) cheats_.AddChest("Data/Chests/Givers/Common");
    if (Button({490, 70, 100, 50}, "U")) cheats_.AddChest("Data/Chests/Givers/Uncommon");
    if (Button({590, 70, 100, 50}, "R")) cheats_.AddChest("Data/Chests/Givers/Rare");
    if (Button({710, 20, 200, 100}, "Skip tutorial")) cheats_.SkipTutorial();
    Switch({50, 140, 200, 100}, "character UI", &UaEntity::isCarUiDisabled, &UaEntity::isCarUiDisabled);
    Switch({270, 140, 200, 100}, "ingame UI", &UaEntity::isIngameUiDisabled, &UaEntity::isIngameUiDisabled);
    if (Button({490, 140, 100, 50}, "E")) cheats_.AddChest("Data/Chests/Givers/Epic");
    if (Button({590, 140, 100, 50}, "L")) cheats_.AddChest("Data/Chests/Givers/Legendary");
    if (Button({490, 190, 100, 50}, "Ca")) cheats_.AddChest("Data/Chests/Givers/Cars");
    if (Button({590, 190, 100, 50}, "CaB")) cheats_.AddChest("Data/Chests/Givers/CarsBig");
    Switch({50, 250, 200, 100}, "announcers", &UaEntity::isAnnouncersDisabled, &UaEntity::isAnnouncersDisabled);
    Switch({270, 250, 200, 100}, "hangar left UI", &UaEntity::isHangarLeftUiDisabled,
           &UaEntity::isHangarLeftUiDisabled);
    if (Button({710, 140, 200, 100}, "Pursuit")) cheats_.StartPursuit();
    if (Button({490, 250, 200, 100}, "Rank +20")) cheats_.AddRank(20);
    if (Button({710, 250, 200, 100}, "Rank -20")) cheats_.AddRank(-20);
    if (Button({50, 580, 200, 100}, "Open chest\nall content")) cheats_.GiveEveryReward();
    if (Button({50, 360, 200, 100}, "Skip\nchest time")) cheats_.SkipChestTime();
    if (Button({50, 470, 200, 100}, "Show\nannouncer")) cheats_.ShowRandomAnnouncer();
    // The number in the caption and the one in the call are separate, here and in the gears and
    // hours buttons below, so they must be changed together.
    if (Button({270, 360, 200, 100}, fmt::format("Add {0} shells", 4))) cheats_.AddShells(4);
    if (Button({270, 470, 200, 100}, fmt::format("Add\n{0} gears", 100))) cheats_.AddGears(100);
    if (Button({490, 360, 200, 100}, "Add all\ntype shells")) cheats_.AddAllTypeShells();
    if (Button({490, 470, 200, 100}, fmt::format("+{0} hours time", 1))) cheats_.AddHours(1);
    if (Button({700, 470, 200, 100}, "Change name")) cheats_.ShowChangeName();

    const auto active = services_.subscriptionService()->GetActive();
    // The result is ignored: this button only serves as a label, blank after the equals sign when
    // no subscription is active.
    Button({930, 20, 200, 100}, "sub = " + (active ? DevCheats::SubscriptionName(active->Type()) : std::string()));
    UaEntity& settings = *contexts_.ua->uaSettingsEntity();
    const bool weights = settings.isBotAbilitiesWeightsEnabled();
    // This flag means enabled, whereas those behind the switches mean disabled, so it is negated
    // for StateWord: with the weights on, the caption offers "Disable".
    if (Button({1140, 20, 200, 100}, fmt::format("{} bot\nskills weights", StateWord(!weights)))) {
        settings.isBotAbilitiesWeightsEnabled(!weights);
    }
    if (Button({930, 140, 200, 100}, fmt::format("Purchase {0}", DevCheats::SubscriptionName(subToPurchase_)))) {
        cheats_.PurchaseSubscription(subToPurchase_);
    }
    // Worked out from the current kind on each call. The purchase button above is already drawn
    // when a press changes the kind, so it shows the new one from the next call on.
    const DevCheats::SubscriptionType next = DevCheats::NextSubscription(subToPurchase_);
    if (Button({930, 260, 200, 100}, fmt::format("Switch to {0}", DevCheats::SubscriptionName(next)))) {
        subToPurchase_ = next;
    }
    if (Button({930, 380, 200, 100}, "Subs popup")) cheats_.ShowSubscriptionPopup();
    // Recomputed on each call, so the caption moves on with the player; in the last chapter it
    // keeps naming that chapter.
    const int chapter = cheats_.NextChapterNumber();
    if (Button({930, 500, 200, 100}, fmt::format("To {0} chapter", chapter))) cheats_.MoveToNextChapter();
    // The group was obtained once in the constructor; its members are read only when the button is
    // pressed.
    if (Button({930, 620, 200, 100}, "Kill any enemy")) cheats_.KillAnyEnemy(aliveNotFinishedEnemies_);
}

// Wraps the panel system in a feature, so that it can be run as a part of the game's other
// systems.
UaCustomGuiSystems::UaCustomGuiSystems(Contexts& contexts, Services& services) : Feature("UaCustomGuiSystems") {
    Add<UaSettingsCustomGuiSystem>(contexts, services);
}

}  // namespace game
