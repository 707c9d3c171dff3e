/*
 * Runs the fuel offer popup: a countdown beside an animated pump, a refill for a video, a refill
 * for gems, and a smaller message once the tank is full. The scripts do not call one another; each
 * takes its own reference to the shared fuel entity in CreateListeners, draws itself and then
 * follows what that entity reports. The video button puts a request on the entity and waits for
 * the result there. The gem button pays, fills the tank and moves a waiting race start on before
 * it closes the popup.
 */
#include "game/progression/race_start/fuel_popup_behaviours.h"

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/services.h"
#include "game/core/views/optional_node.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/economy/fuel/fuel_systems.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/ui.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/ui/popup_close_button_behaviour.h"

namespace game {
namespace {

constexpr const char* kPlacement = "fuel_refill";

// The fuel entity of the offer, or null before the fuel is known.
engine::ecs::Ref<MetaEntity> FuelOf(const ViewServices& game) {
    MetaEntity* fuel = game.contexts.meta->fuelWholeEntity();
    return fuel ? engine::ecs::Ref<MetaEntity>(fuel) : engine::ecs::Ref<MetaEntity>();
}

// A fuel entity that has no amount yet counts as an empty tank.
int Whole(const MetaEntity& fuel) { return fuel.hasInteger() ? fuel.integer().value : 0; }

void ClosePopup(const engine::Handle<PopupCloseButtonBehaviour>& close) {
    if (close) close->ClosePopup();
}

// Without a running controller the price comes from a default-built InGameAbTestData, so there is
// a price to show and charge either way.
int GemPricePerFuel() {
    const GameController* controller = GameController::InstanceIfExist();
    return controller ? controller->inGameAbTestData().gemPricePerFuel() : InGameAbTestData().gemPricePerFuel();
}

}  // namespace

void PopupFuelMainBehaviour::Describe(engine::TypeBuilder<PopupFuelMainBehaviour>& type) {
    type.Name("PopupFuelMainBehaviour").Base<engine::Script>();
    // Required applies to the field named just before it. The pump and its extra moves carry none,
    // so CreateListeners and PlayNextIdle check for them.
    type.Field("timerRoot", &PopupFuelMainBehaviour::timerRoot)
        .Required()
        .Field("timerFinish", &PopupFuelMainBehaviour::timerFinish)
        .Required()
        .Field("timeMinText", &PopupFuelMainBehaviour::timeMinText)
        .Required()
        .Field("timeSecText", &PopupFuelMainBehaviour::timeSecText)
        .Required()
        .Field("animation", &PopupFuelMainBehaviour::animation)
        .Field("idle", &PopupFuelMainBehaviour::idle)
        .Field("customIdle", &PopupFuelMainBehaviour::customIdle);
}

void PopupFuelMainBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    fuel_ = FuelOf(game);
    if (!fuel_) return;
    fuel_->AddMetaTimeRemainingListener(engine::Handle(this));
    UpdateTimer();
    if (engine::SkeletonAnimation* pump = animation.get()) {
        pump->SetAnimation(0, idle, false);
        // The name check keeps the end of a custom move from drawing another one, since that move
        // already has an idle queued behind it.
        animationEnded_ = pump->state().completed.Connect([this](const engine::TrackEntry& entry) {
            if (entry.track() == 0 && entry.clip().name == idle) PlayNextIdle();
        });
    }
}

// Also runs after a CreateListeners that found no fuel, hence the test. The listener is removed
// before Reset drops the reference that the removal needs.
void PopupFuelMainBehaviour::DestroyListeners() {
    if (fuel_) fuel_->RemoveMetaTimeRemainingListener(engine::Handle(this));
    fuel_.Reset();
    animationEnded_.Disconnect();
}

// Needs fuel_ to be set, as CreateListeners ensures. One of the two nodes is shown at a time: with
// a maximum of 10, an amount of 9 shows the countdown and 10 the finish.
void PopupFuelMainBehaviour::UpdateTimer() {
    const bool full = Whole(*fuel_) >= FuelService::MaxFuel();
    SetActive(timerRoot, !full);
    SetActive(timerFinish, full);
    if (fuel_->hasTimeRemaining()) OnTimeRemaining(*fuel_, fuel_->timeRemaining().value);
}

// Whole hours are not shown: the tank fills within one.
void PopupFuelMainBehaviour::OnTimeRemaining(MetaEntity&, float value) {
    // The fraction of a second is cut off: 754.9 becomes 754, shown as 12m and 34s.
    const int seconds = static_cast<int>(value);
    SetText(timeMinText, engine::Format(TimerMinFormat, (seconds / 60) % 60));
    SetText(timeSecText, engine::Format(TimerSecFormat, seconds % 60));
}

// After each idle, a move drawn from the pump's repertoire, then the idle again.
void PopupFuelMainBehaviour::PlayNextIdle() {
    engine::SkeletonAnimation* pump = animation.get();
    if (!pump || customIdle.empty()) return;
    const auto pick = static_cast<std::size_t>(random_.Range(0, static_cast<int>(customIdle.size())));
    // Both go on track 0, which the completed handler listens to, so the idle at the end of the
    // pair starts the next round. With no custom moves nothing is queued and the rounds never
    // begin.
    pump->AddAnimation(0, customIdle[pick], false);
    pump->AddAnimation(0, idle, false);
}

void PopupFuelAdsButtonBehaviour::Describe(engine::TypeBuilder<PopupFuelAdsButtonBehaviour>& type) {
    type.Name("PopupFuelAdsButtonBehaviour").Base<engine::Script>();
    type.Field("popupCloseButtonBehaviour", &PopupFuelAdsButtonBehaviour::popupCloseButtonBehaviour)
        .Required()
        .Field("adsButton", &PopupFuelAdsButtonBehaviour::adsButton)
        .Required()
        .Field("countFuelGetVideoText", &PopupFuelAdsButtonBehaviour::countFuelGetVideoText)
        .Required();
    type.Handler("AdsButton_OnClick", &PopupFuelAdsButtonBehaviour::AdsButton_OnClick);
}

void PopupFuelAdsButtonBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    analytics_ = game.services.analyticsService();
    map_ = game.contexts.map.get();
    fuel_ = FuelOf(game);
    if (!fuel_) return;
    fuel_->AddMetaIntegerListener(engine::Handle(this));
    fuel_->AddMetaAdsResultListener(engine::Handle(this));
    UpdateButton(Whole(*fuel_));
}

void PopupFuelAdsButtonBehaviour::DestroyListeners() {
    if (fuel_) {
        fuel_->RemoveMetaIntegerListener(engine::Handle(this));
        fuel_->RemoveMetaAdsResultListener(engine::Handle(this));
    }
    fuel_.Reset();
}

// The label and the video request both take their number from here, so they follow one rule.
// CreateListeners sets map_ before fuel_, so callers that hold a fuel_ find map_ already set.
int PopupFuelAdsButtonBehaviour::GetAdsFuelQuantity(int fuel) const { return FuelForVideo(*map_, fuel); }

void PopupFuelAdsButtonBehaviour::UpdateButton(int fuel) {
    SetText(countFuelGetVideoText, std::to_string(GetAdsFuelQuantity(fuel)));
}

void PopupFuelAdsButtonBehaviour::OnInteger(MetaEntity&, std::int32_t value) {
    if (value >= FuelService::MaxFuel()) ClosePopup(popupCloseButtonBehaviour);
    UpdateButton(value);
}

void PopupFuelAdsButtonBehaviour::OnAdsResult(MetaEntity&, AdsResultComponent::Type value) {
    // Each result frees the button again, so a video that was not watched can be tried once more.
    // The fuel itself is not added here.
    if (adsButton) adsButton->SetInteractable(true);
    if (value == AdsResultComponent::Type::Watched) ClosePopup(popupCloseButtonBehaviour);
}

void PopupFuelAdsButtonBehaviour::AdsButton_OnClick() {
    // The button stays disabled from the click until OnAdsResult, so a second click in between
    // ends here and asks for no other video.
    if (!fuel_ || !fuel_->entityEnabled() || (adsButton && !adsButton->interactable())) return;
    if (adsButton) adsButton->SetInteractable(false);
    if (analytics_) analytics_->CreateFirebaseEvent("video_time", {{"placement", std::string(kPlacement)}});
    const int quantity = GetAdsFuelQuantity(Whole(*fuel_));
    // Doubled braces stand for literal ones: a quantity of 3 gives {"fuel_quantity":3}. The
    // quantity is worked out from the fuel held at the click, not read back from the label.
    const std::string reward = engine::Format(R"({{"fuel_quantity":{0}}})", quantity);
    fuel_->ReplaceAdsRewardedVideoRequested(kPlacement, AnalyticsService::GetChestFirebaseParameter(std::nullopt),
                                            reward);
}

void PopupFuelGemsButtonBehaviour::Describe(engine::TypeBuilder<PopupFuelGemsButtonBehaviour>& type) {
    type.Name("PopupFuelGemsButtonBehaviour").Base<engine::Script>();
    type.Field("popupCloseButtonBehaviour", &PopupFuelGemsButtonBehaviour::popupCloseButtonBehaviour)
        .Required()
        .Field("gemsButton", &PopupFuelGemsButtonBehaviour::gemsButton)
        .Required()
        .Field("countFuelGetGemsText", &PopupFuelGemsButtonBehaviour::countFuelGetGemsText)
        .Required()
        .Field("countGemsText", &PopupFuelGemsButtonBehaviour::countGemsText)
        .Required();
    type.Handler("GemsButton_OnClick", &PopupFuelGemsButtonBehaviour::GemsButton_OnClick);
}

void PopupFuelGemsButtonBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    fuelService_ = game.services.fuelService();
    bank_ = game.services.bankService();
    fuel_ = FuelOf(game);
    if (!fuel_) return;
    fuel_->AddMetaIntegerListener(engine::Handle(this));
    UpdateButton(Whole(*fuel_));
}

void PopupFuelGemsButtonBehaviour::DestroyListeners() {
    if (fuel_) fuel_->RemoveMetaIntegerListener(engine::Handle(this));
    fuel_.Reset();
}

// Reads the entity's current amount, so fuel_ must be set; the click handler tests it first. With
// a maximum of 10, 7 in the tank and a price of 5 a unit, the result is 15.
int PopupFuelGemsButtonBehaviour::GetGemsCountForFullTank() const {
    return GemPricePerFuel() * (FuelService::MaxFuel() - Whole(*fuel_));
}

// Repeats the formula of GetGemsCountForFullTank for the amount passed in; the two must stay
// alike, or the price shown and the price charged would differ.
void PopupFuelGemsButtonBehaviour::UpdateButton(int fuel) {
    SetText(countFuelGetGemsText, std::to_string(FuelService::MaxFuel() - fuel));
    SetText(countGemsText, std::to_string(GemPricePerFuel() * (FuelService::MaxFuel() - fuel)));
}

void PopupFuelGemsButtonBehaviour::GemsButton_OnClick() {
    if (!fuel_ || !fuel_->entityEnabled() || !fuelService_) return;
    const int price = GetGemsCountForFullTank();
    MetaContext& meta = *contexts_->meta;
    const MetaEntity* gems = meta.gemsEntity();
    const std::int64_t balance = Balance(gems);
    // A balance equal to the price is enough. With a price of 15 and 9 gems, the mini bank is
    // asked for the missing 6, nothing is spent and the popup is left open.
    if (balance < price) {
        if (bank_) bank_->CreateMiniBank(CurrencyType::Gem, price - balance, kPlacement);
        return;
    }
    SpendCurrency(meta, CurrencyType::Gem, CurrencySpendActivityType::Refuel, price, "fuel");
    fuelService_->IncreaseFuel(static_cast<float>(FuelService::MaxFuel()));
    // Follows the service's increase because the popup's scripts and the start's fuel steps read
    // their amount from this entity.
    fuelService_->SetupFuelWholeEntity(*fuel_);
    // Must come before the close: PopupFuelCloseSystem stops a start whose current element is the
    // fuel refill. In a map race the order goes from 3 to 4 here, so the closing popup finds the
    // consume step and stops nothing. With no start running this does nothing.
    AdvanceStartSequence(*contexts_->map);
    ClosePopup(popupCloseButtonBehaviour);
}

void PopupFuelBuyFullBehaviour::Describe(engine::TypeBuilder<PopupFuelBuyFullBehaviour>& type) {
    type.Name("PopupFuelBuyFullBehaviour").Base<engine::Script>();
    type.Field("buttonsRoot", &PopupFuelBuyFullBehaviour::buttonsRoot)
        .Required()
        .Field("popupRoot", &PopupFuelBuyFullBehaviour::popupRoot)
        .Required()
        .Field("popupLayout", &PopupFuelBuyFullBehaviour::popupLayout)
        .Required()
        .Field("labelText", &PopupFuelBuyFullBehaviour::labelText)
        .Required();
}

void PopupFuelBuyFullBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    fuel_ = FuelOf(game);
    if (!fuel_) return;
    fuel_->AddMetaIntegerListener(engine::Handle(this));
    UpdatePopupsView(Whole(*fuel_));
}

void PopupFuelBuyFullBehaviour::DestroyListeners() {
    if (fuel_) fuel_->RemoveMetaIntegerListener(engine::Handle(this));
    fuel_.Reset();
}

// The frame loses the buttons' height, and the layout inside it its lower margin, keeping its top where it was.
void PopupFuelBuyFullBehaviour::UpdatePopupsView(int fuel) {
    if (fuel < FuelService::MaxFuel()) return;
    SetActive(buttonsRoot, false);
    if (engine::ui::RectTransform* root = popupRoot.get()) {
        // The frame is not moved, so it shrinks around its pivot: with a pivot in the middle, the
        // 200 come off as 100 above and 100 below.
        root->SetSizeDelta(root->sizeDelta() - engine::Vec2{0, HeightButtons});
    }
    if (engine::ui::RectTransform* layout = popupLayout.get()) {
        layout->SetSizeDelta(layout->sizeDelta() - engine::Vec2{0, NewBottomLayout});
        // Losing height pulls the top edge down by the share above the pivot, and this shift makes
        // up for it. With a pivot of 0.5 the top drops 25 of the 50 and is raised by 25; with a
        // pivot of 1 no shift is needed.
        layout->SetAnchoredPosition(layout->anchoredPosition() +
                                    engine::Vec2{0, NewBottomLayout * (1 - layout->pivot().y)});
    }
    SetText(labelText, NewLabelText);
}

void RegisterFuelPopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<PopupFuelMainBehaviour>(types);
    engine::AddScriptType<PopupFuelAdsButtonBehaviour>(types);
    engine::AddScriptType<PopupFuelGemsButtonBehaviour>(types);
    engine::AddScriptType<PopupFuelBuyFullBehaviour>(types);
}

}  // namespace game
