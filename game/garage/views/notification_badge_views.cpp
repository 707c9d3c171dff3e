/*
 * Drives badge counts, alert markers and bounce animations from game notification events. Two
 * kinds of script share the pattern of subscribing first and then showing the present state:
 * GameNotificationBehaviour works from enable to disable over a map of badges, while the others
 * are bound to an entity through CreateListeners and released through DestroyListeners.
 * CountBadgeBehaviour feeds both the initial count and later events into SetNotificationQuantity,
 * where the concrete badges filter by type. CarUpgradeAlertBehaviour takes events only as a cue
 * and works out again whether its own car can be upgraded, with the concrete scripts supplying
 * that car through ListenToCar and AlertedCar.
 */
#include "game/garage/views/notification_badge_views.h"

#include <algorithm>
#include <string>

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/optional_node.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/other/notifications_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/types/shop_type.h"
#include "game/types/slot.h"
#include "game/ui/ui_script_types.h"

namespace game {
namespace {

// The label is optional, so a badge without a count text still works as a plain marker.
void ShowCount(const engine::Handle<engine::ui::Text>& label, int quantity) {
    if (label) label->SetText(std::to_string(quantity));
}

// The count a notification entity carries; none for a request.
std::optional<int> Quantity(const GameEntity& entity) {
    // An absent count differs from a count of 0: callers skip the update on nullopt, whereas 0
    // reaches SetNotificationQuantity and hides the badge.
    if (!entity.hasGameNotificationQuantity()) return std::nullopt;
    return entity.gameNotificationQuantity().value;
}

// Gives 0 when the notification data is absent, so the countdown is then already due; OnUpdate
// checks the data again before it animates.
float SecondsToBounce() {
    const GameNotificationsData* data = Data::GameNotificationsData();
    return data ? data->secondsToBounce : 0;
}

}  // namespace

// Only the alert node is required. The count label and scale root may be empty, and the code that
// uses them tests for that.
void GameNotificationBehaviour::GameNotification::Describe(engine::TypeBuilder<GameNotification>& type) {
    type.Name("GameNotificationBehaviour.GameNotification")
        .Constructor<>()
        .Field("alert", &GameNotification::alert)
        .Required()
        .Field("countNotifications", &GameNotification::countNotifications)
        .Field("isBounce", &GameNotification::isBounce)
        .Field("scaleRoot", &GameNotification::scaleRoot);
}

void GameNotificationBehaviour::Describe(engine::TypeBuilder<GameNotificationBehaviour>& type) {
    type.Name("GameNotificationBehaviour").Base<engine::Script>();
    type.Field("gameNotifications", &GameNotificationBehaviour::gameNotifications);
}

// Events report changes only, so after subscribing the counts already held by the service are read
// once for each configured type. Without a service they count as 0 and the alerts start hidden.
void GameNotificationBehaviour::OnEnabled() {
    gameNotificationListener_.Create(*Contexts::sharedInstance().game)
        .AddAnyGameNotificationListener(engine::Handle<GameNotificationBehaviour>(this));
    // Must come before the loop below, which refills this queue through SetNotificationQuantity;
    // types left from an earlier enable would otherwise keep bouncing without an alert.
    gameNotificationScales_.clear();
    secondsToBounce_ = SecondsToBounce();
    GameNotificationService* notifications = Services::sharedInstance().gameNotificationService();
    for (const auto& [type, entry] : gameNotifications) {
        SetNotificationQuantity(type, notifications ? notifications->GetGameNotificationQuantity(type) : 0);
    }
}

// Leaves the queue and the countdown alone, since OnEnabled rebuilds both.
void GameNotificationBehaviour::OnDisabled() {
    for (const auto& [type, entry] : gameNotifications) {
        engine::Node* root = entry.scaleRoot.get();
        if (!entry.isBounce || !root) continue;
        // The tween is killed before the scale is reset, because a running one would write its
        // next value over the reset. Without the reset, a badge disabled in mid-bounce would come
        // back at a swollen size.
        ui_.tweens().Kill(root);
        root->SetLocalScale({1, 1, 1});
    }
    gameNotificationListener_.Destroy();
}

void GameNotificationBehaviour::OnAnyGameNotification(GameEntity& entity, GameNotificationType type) {
    if (const auto quantity = Quantity(entity)) SetNotificationQuantity(type, *quantity);
}

// Events arrive for every notification type, so those without an entry in the map are dropped
// here. The count text is written even for 0, as the alert around it is switched off in that case.
void GameNotificationBehaviour::SetNotificationQuantity(GameNotificationType type, int quantity) {
    const auto entry = gameNotifications.find(type);
    if (entry == gameNotifications.end()) return;
    SetActive(entry->second.alert, quantity > 0);
    ShowCount(entry->second.countNotifications, quantity);
    if (entry->second.isBounce) CheckGameNotificationsToScale(type, quantity > 0);
}

// Keeps the bounce queue equal to the set of bouncing types that show an alert, each at most once.
// A type already queued keeps its place, so a count going from 2 to 3 neither costs it its turn
// nor gives it a second one. Removal stops future turns but doesn't touch a bounce already
// running.
void GameNotificationBehaviour::CheckGameNotificationsToScale(GameNotificationType type, bool hasAlert) {
    const auto queued = std::find(gameNotificationScales_.begin(), gameNotificationScales_.end(), type);
    if (queued == gameNotificationScales_.end() && hasAlert) {
        gameNotificationScales_.push_back(type);
    } else if (queued != gameNotificationScales_.end() && !hasAlert) {
        gameNotificationScales_.erase(queued);
    }
}

// The shown alerts bounce in turn; with none shown the countdown waits where it is.
void GameNotificationBehaviour::OnUpdate() {
    if (gameNotificationScales_.empty()) return;
    const ITimeService* time = Services::sharedInstance().timeService();
    // Without a time service the countdown stands still. For example, an interval of 3 seconds
    // with frames of 0.5 reaches 0 on the sixth frame, and that frame starts the bounce.
    secondsToBounce_ -= time ? time->DeltaTime() : 0;
    if (secondsToBounce_ > 0) return;
    const GameNotificationType type = gameNotificationScales_.front();
    // Moves the front type to the back for a round robin: A, B, C becomes B, C, A, so B is next.
    // With a single entry the rotation changes nothing and the same badge bounces each time.
    std::rotate(gameNotificationScales_.begin(), gameNotificationScales_.begin() + 1, gameNotificationScales_.end());
    // The interval restarts when a bounce begins, not when it ends, and any overshoot of the last
    // frame is dropped. It is set before the checks below, so a type without a scale root still
    // uses up its turn.
    secondsToBounce_ = SecondsToBounce();
    const GameNotificationsData* data = Data::GameNotificationsData();
    // The lookup finds an existing entry, as types are queued only after SetNotificationQuantity
    // has found them in the map.
    engine::Node* root = gameNotifications[type].scaleRoot.get();
    if (!data || !root) return;
    engine::Handle<engine::Node> scaled = root->handle();
    // Builds one leg of the bounce. The node handle is captured by value because the getter and
    // setter run on later frames, after this method has returned. The tween's target is the same
    // node that OnDisabled passes to Kill, which ties the two together.
    const auto scaleTo = [scaled, this](const ScaleData& scale) {
        // The depth keeps its scale: only the face swells.
        return ui_.tweens()
            .To<engine::Vec3>(
                engine::Owner(*scaled), [scaled] { return scaled->localScale(); },
                [scaled](engine::Vec3 value) { scaled->SetLocalScale(value); }, {scale.scale.x, scale.scale.y, 1},
                scale.duration)
            .SetTarget(scaled.get())
            .SetEase(scale.ease);
    };
    // Copied out of the data because the completion callback needs it after the upward leg has
    // finished. The downward leg is created only then, so the two never compete for the node's
    // scale.
    const ScaleData down = data->scaleDownNotification;
    scaleTo(data->scaleUpNotification).OnComplete([scaleTo, down] { scaleTo(down); });
}

// The service pointer is stored first because SetNotificationQuantity may read it, as the quest
// badge does for its second count. BoundType can also settle the type that later events are
// compared with, so it has to run before the subscription. A type of None means there is nothing
// to show: no listener is made and no count is set.
void CountBadgeBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    notifications_ = game.services.gameNotificationService();
    const GameNotificationType type = BoundType(entity);
    if (type == GameNotificationType::None) return;
    gameNotificationListener_.Create(*game.contexts.game)
        .AddAnyGameNotificationListener(engine::Handle<CountBadgeBehaviour>(this));
    SetNotificationQuantity(type, notifications_ ? notifications_->GetGameNotificationQuantity(type) : 0);
}

void CountBadgeBehaviour::OnAnyGameNotification(GameEntity& entity, GameNotificationType type) {
    if (const auto quantity = Quantity(entity)) SetNotificationQuantity(type, *quantity);
}

void GameMissionNotificationBehaviour::Describe(engine::TypeBuilder<GameMissionNotificationBehaviour>& type) {
    type.Name("GameMissionNotificationBehaviour").Base<engine::Script>();
    type.Field("activeMission", &GameMissionNotificationBehaviour::activeMission)
        .Field("inactiveMission", &GameMissionNotificationBehaviour::inactiveMission)
        .Field("missionQuantityText", &GameMissionNotificationBehaviour::missionQuantityText);
}

// For whole numbers the two conditions are exact opposites, so one of the two nodes is on at any
// count. At 0 the text keeps its last number, since the inactive look takes over.
void GameMissionNotificationBehaviour::SetNotificationQuantity(GameNotificationType type, int quantity) {
    if (type != GameNotificationType::Missions) return;
    SetActive(activeMission, quantity > 0);
    SetActive(inactiveMission, quantity < 1);
    if (quantity > 0) ShowCount(missionQuantityText, quantity);
}

void GameQuestNotificationBehaviour::Describe(engine::TypeBuilder<GameQuestNotificationBehaviour>& type) {
    type.Name("GameQuestNotificationBehaviour").Base<engine::Script>();
    type.Field("activeQuest", &GameQuestNotificationBehaviour::activeQuest)
        .Field("inactiveQuest", &GameQuestNotificationBehaviour::inactiveQuest)
        .Field("questQuantityText", &GameQuestNotificationBehaviour::questQuantityText);
}

// Shows one sum for two notification types. The type that changed brings its new count with it,
// and the other is asked from the service: an event of 2 missions while 1 trophy is unclaimed
// gives 3. An event of 0 missions then leaves 1, so the badge stays active until both are at 0.
// Without a service only the incoming count is used.
void GameQuestNotificationBehaviour::SetNotificationQuantity(GameNotificationType type, int quantity) {
    if (type != GameNotificationType::Missions && type != GameNotificationType::NotClaimedFinishedTrophies) return;
    const GameNotificationType other = type == GameNotificationType::Missions
                                           ? GameNotificationType::NotClaimedFinishedTrophies
                                           : GameNotificationType::Missions;
    const int total = quantity + (notifications_ ? notifications_->GetGameNotificationQuantity(other) : 0);
    SetActive(activeQuest, total >= 1);
    SetActive(inactiveQuest, total < 1);
    if (total >= 1) ShowCount(questQuantityText, total);
}

void GameOpenQuestNotificationBehaviour::Describe(engine::TypeBuilder<GameOpenQuestNotificationBehaviour>& type) {
    type.Name("GameOpenQuestNotificationBehaviour").Base<engine::Script>();
    type.Field("gameNotificationType", &GameOpenQuestNotificationBehaviour::gameNotificationType)
        .Field("background", &GameOpenQuestNotificationBehaviour::background)
        .Field("notification", &GameOpenQuestNotificationBehaviour::notification)
        .Field("finishedButtonBackground", &GameOpenQuestNotificationBehaviour::finishedButtonBackground)
        .Field("defaultButtonBackground", &GameOpenQuestNotificationBehaviour::defaultButtonBackground)
        .Field("quantityText", &GameOpenQuestNotificationBehaviour::quantityText);
}

// Reacts to the single type set in its field. The button background follows the same test as the
// marker, so the two change together.
void GameOpenQuestNotificationBehaviour::SetNotificationQuantity(GameNotificationType type, int quantity) {
    if (type != gameNotificationType) return;
    SetActive(notification, quantity > 0);
    if (background) background->SetSprite(quantity > 0 ? finishedButtonBackground : defaultButtonBackground);
    if (quantity > 0) ShowCount(quantityText, quantity);
}

void ShopButtonGameNotificationBehaviour::Describe(engine::TypeBuilder<ShopButtonGameNotificationBehaviour>& type) {
    type.Name("ShopButtonGameNotificationBehaviour").Base<engine::Script>();
    type.Field("gameNotification", &ShopButtonGameNotificationBehaviour::gameNotification)
        .Field("gameNotificationType", &ShopButtonGameNotificationBehaviour::gameNotificationType);
}

GameNotificationType ShopButtonGameNotificationBehaviour::BoundType(engine::ecs::Entity& entity) {
    // Hidden up front because CreateListeners stops on None before any count is set, which would
    // leave the alert as it was.
    SetActive(gameNotification.alert, false);
    // An entity of another kind gives null here rather than an exception, and the type already in
    // the field is then used. Shop tabs not listed in the switch keep that type as well.
    const auto* button = dynamic_cast<UiEntity*>(&entity);
    if (button && button->hasShopType()) {
        switch (button->shopType().value) {
            case ShopType::Chest: gameNotificationType = GameNotificationType::ShopChestForFree; break;
            case ShopType::Card: gameNotificationType = GameNotificationType::ShopCardForAds; break;
            case ShopType::Coin: gameNotificationType = GameNotificationType::ShopCoinsForAds; break;
            case ShopType::Offer: gameNotificationType = GameNotificationType::TimedStoreOffers; break;
            case ShopType::Gem: gameNotificationType = GameNotificationType::ShopGemsForAds; break;
            default: break;
        }
    }
    return gameNotificationType;
}

void ShopButtonGameNotificationBehaviour::SetNotificationQuantity(GameNotificationType type, int quantity) {
    if (type != gameNotificationType) return;
    SetActive(gameNotification.alert, quantity > 0);
    ShowCount(gameNotification.countNotifications, quantity);
}

// A pooled button bound again takes its kind afresh from its shop tab.
void ShopButtonGameNotificationBehaviour::DestroyListeners() {
    CountBadgeBehaviour::DestroyListeners();
    // Without this, a button first bound to the chest tab and then to a tab outside the switch
    // would go on showing the chest count. With None, BoundType returns None for it and the alert
    // stays hidden.
    gameNotificationType = GameNotificationType::None;
}

// The car and the gears reference must both be in place before the final UpdateUpgradeAlert, which
// reads them. The alert is switched off first because that update changes nothing when there is no
// car.
void CarUpgradeAlertBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    gameNotificationListener_.Create(*game.contexts.game)
        .AddAnyGameNotificationListener(engine::Handle<CarUpgradeAlertBehaviour>(this));
    ListenToCar(entity);
    SetActive(upgradeAlert, false);
    MetaEntity* gears = game.contexts.meta->gearsEntity();
    // Holds the entity rather than the amount, so each update reads the balance as it stands at
    // that moment.
    gears_ = gears ? engine::ecs::Ref<MetaEntity>(gears) : engine::ecs::Ref<MetaEntity>();
    UpdateUpgradeAlert();
}

void CarUpgradeAlertBehaviour::DestroyListeners() {
    gameNotificationListener_.Destroy();
    StopListeningToCar();
    gears_.Reset();
}

// The count itself isn't used: it doesn't say which car it concerns, so the event only prompts a
// fresh check of this one.
void CarUpgradeAlertBehaviour::OnAnyGameNotification(GameEntity& entity, GameNotificationType type) {
    if (!entity.hasGameNotificationQuantity()) return;
    if (type == GameNotificationType::UpgradeCars || type == GameNotificationType::UpgradeCardsAndCars) {
        UpdateUpgradeAlert();
    }
}

// Both the events and the initial binding end here. The car is fetched anew on every call, so no
// pointer into a component is kept between updates.
void CarUpgradeAlertBehaviour::UpdateUpgradeAlert() {
    const Shell* car = AlertedCar();
    if (!car) return;
    const std::int64_t gears = Balance(gears_.get());
    SetActive(upgradeAlert, ShellsUpgradeData::CanUpgradeCar(*car, gears));
}

void GameNotificationSlotCarUpgradeBehaviour::Describe(
    engine::TypeBuilder<GameNotificationSlotCarUpgradeBehaviour>& type) {
    type.Name("GameNotificationSlotCarUpgradeBehaviour").Base<engine::Script>();
    type.Field("upgradeAlert", &GameNotificationSlotCarUpgradeBehaviour::upgradeAlert).Required();
}

void GameNotificationSlotCarUpgradeBehaviour::ListenToCar(engine::ecs::Entity& entity) {
    // The cast to a reference throws std::bad_cast if the script is bound to anything but a slot
    // entity, so a wrong binding fails at once.
    slot_ = engine::ecs::Ref<SlotEntity>(&dynamic_cast<SlotEntity&>(entity));
    slot_->AddAnySlotListener(engine::Handle<GameNotificationSlotCarUpgradeBehaviour>(this));
}

void GameNotificationSlotCarUpgradeBehaviour::StopListeningToCar() {
    // Tolerates being called with no slot bound, and tests for the listener component before
    // removing from it. The reference is released last because the removal goes through it.
    if (slot_ && slot_->hasAnySlotListener()) {
        slot_->RemoveAnySlotListener(engine::Handle<GameNotificationSlotCarUpgradeBehaviour>(this));
    }
    slot_.Reset();
}

// The pointer leads into the slot's own data and is meant for immediate use. Null covers three
// cases: nothing bound, no slot component, or an empty slot.
const Shell* GameNotificationSlotCarUpgradeBehaviour::AlertedCar() const {
    if (!slot_ || !slot_->hasSlot() || !slot_->slot().slot) return nullptr;
    return &slot_->slot().slot->shell;
}

void GameNotificationSlotCarUpgradeBehaviour::OnAnySlot(SlotEntity& entity, std::int32_t, SlotType,
                                                        std::shared_ptr<Slot>) {
    // Slot events are matched by entity identity, so a change in another slot doesn't trigger a
    // check here.
    if (&entity == slot_.get()) UpdateUpgradeAlert();
}

void ShellUpgradeIconBehaviour::Describe(engine::TypeBuilder<ShellUpgradeIconBehaviour>& type) {
    type.Name("ShellUpgradeIconBehaviour").Base<engine::Script>();
    type.Field("upgradeAlert", &ShellUpgradeIconBehaviour::upgradeAlert).Required();
}

// Follows the level of this one shell, so no identity filter like the one for slots is set up. As
// with slots, binding to another kind of entity throws.
void ShellUpgradeIconBehaviour::ListenToCar(engine::ecs::Entity& entity) {
    shell_ = engine::ecs::Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
    shell_->AddShellLevelListener(engine::Handle<ShellUpgradeIconBehaviour>(this));
}

void ShellUpgradeIconBehaviour::StopListeningToCar() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<ShellUpgradeIconBehaviour>(this));
    }
    shell_.Reset();
}

// Gives null until a shell entity with its shell component is bound, which makes
// UpdateUpgradeAlert leave the marker as it is.
const Shell* ShellUpgradeIconBehaviour::AlertedCar() const {
    if (!shell_ || !shell_->hasShell()) return nullptr;
    return &shell_->shell().value;
}

void RegisterNotificationBadgeScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    types.Add<GameNotificationBehaviour::GameNotification>();
    // This script is registered with the UI system because its bounce runs on ui_.tweens(); the
    // scripts below are added without it. The shared bases CountBadgeBehaviour and
    // CarUpgradeAlertBehaviour aren't registered, only the concrete scripts.
    AddWithUi<GameNotificationBehaviour>(types, ui);
    engine::AddScriptType<GameMissionNotificationBehaviour>(types);
    engine::AddScriptType<ShellUpgradeIconBehaviour>(types);
    engine::AddScriptType<GameQuestNotificationBehaviour>(types);
    engine::AddScriptType<GameOpenQuestNotificationBehaviour>(types);
    engine::AddScriptType<ShopButtonGameNotificationBehaviour>(types);
    engine::AddScriptType<GameNotificationSlotCarUpgradeBehaviour>(types);
}

}  // namespace game
