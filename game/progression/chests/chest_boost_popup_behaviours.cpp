/*
 * Runs the popup in which a waiting chest is sped up by a video or opened for gems. The scripts
 * reach the chest through the popup entity's ChestBoostInfo when their listeners are created, and
 * let go of it when these are destroyed. Outside the tutorial's own shortcut, an opening passes
 * from OpenChest through a time check to OnTimeValidationStatus, which charges any price and calls
 * GiveChest. The contents are shown by cells and lines taken from an object pool, which have to be
 * handed back to it.
 */
#include "game/progression/chests/chest_boost_popup_behaviours.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/resources/holds_content_path.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/optional_node.h"
#include "game/data/chests/chest_content_description.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/progression/chests/analytic_chest_boost_counter.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_announcer_views.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/time_validation_status.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

// Shared by the video event, the video request and the small bank, so a change here alters what
// all three report.
constexpr const char* kPlacement = "chest_timer";

// Without a GameController the default values apply; they are static so that the returned
// reference outlives the call.
const InGameAbTestData& TestData() {
    static const InGameAbTestData defaults;
    const GameController* controller = GameController::InstanceIfExist();
    return controller ? controller->inGameAbTestData() : defaults;
}

// The seconds a chest still waits, none once its timer has run out.
float SecondsLeft(const ChestEntity& chest) { return chest.hasTimeRemaining() ? chest.timeRemaining().value : 0; }

// An entity that is no UiEntity, or has no ChestBoostInfo, gives an empty Ref, which IsLive then
// turns down.
engine::ecs::Ref<ChestEntity> ChestOf(engine::ecs::Entity& entity) {
    auto* popup = dynamic_cast<UiEntity*>(&entity);
    if (popup == nullptr || !popup->hasChestBoostInfo()) return {};
    return popup->chestBoostInfo().chestEntity;
}

// The gate before the chest is used. Besides the entity being alive it demands OpeningChest,
// because GiverOf and the scripts read that component without testing for it again.
bool IsLive(const engine::ecs::Ref<ChestEntity>& chest) {
    return chest && chest->entityEnabled() && !chest->isDestroyed() && chest->hasOpeningChest();
}

// Needs a chest with OpeningChest, so callers check IsLive first.
const IChestGiver& GiverOf(const ChestEntity& chest) {
    return Data::Chests()->GetChestGiverData(chest.openingChest().idGiver);
}

// Without a rank service the league counts as 0.
int CurrentLeague(Services& services) {
    const RankService* rank = services.rankService();
    return rank ? rank->GetCurrentLeague() : 0;
}

}  // namespace

void ChestBoostVisualBehaviour::Describe(engine::TypeBuilder<ChestBoostVisualBehaviour>& type) {
    type.Name("ChestBoostVisualBehaviour").Base<engine::Script>();
    type.Field("chestName", &ChestBoostVisualBehaviour::chestName)
        .Required()
        .Field("chestImage", &ChestBoostVisualBehaviour::chestImage)
        .Required()
        .Field("remainingTime", &ChestBoostVisualBehaviour::remainingTime)
        .Required();
}

// Listens to the chest, not to the popup's own entity. The label is also filled at once, so it
// need not wait for the next change of the timer. Without a live chest nothing is registered and
// the texts stay as they are.
void ChestBoostVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    chest_ = ChestOf(entity);
    if (!IsLive(chest_)) return;
    chest_->AddChestTimeRemainingListener(engine::Handle(this));
    chest_->AddChestTimeRemainingRemovedListener(engine::Handle(this));
    const ChestsData& chests = *Data::Chests();
    const ChestType type = chest_->openingChest().type;
    SetText(chestName, chests.ChestTitle(type));
    if (chestImage) chestImage->SetSprite(chests.GetChestIcon(type));
    SetTimeRemainingLabel(SecondsLeft(*chest_));
}

// The chest may be gone before the popup, so listeners are removed only from an enabled entity.
// Resetting the Ref makes a second call harmless.
void ChestBoostVisualBehaviour::DestroyListeners() {
    if (chest_ && chest_->entityEnabled()) {
        chest_->RemoveChestTimeRemainingListener(engine::Handle(this));
        chest_->RemoveChestTimeRemainingRemovedListener(engine::Handle(this));
    }
    chest_.Reset();
}

// Shows zero when no live chest is bound, as when the script is enabled before CreateListeners has
// run.
void ChestBoostVisualBehaviour::OnEnabled() { SetTimeRemainingLabel(IsLive(chest_) ? SecondsLeft(*chest_) : 0); }

void ChestBoostVisualBehaviour::OnTimeRemaining(ChestEntity&, float value) { SetTimeRemainingLabel(value); }

void ChestBoostVisualBehaviour::OnTimeRemainingRemoved(ChestEntity&) { SetTimeRemainingLabel(0); }

void ChestBoostVisualBehaviour::SetTimeRemainingLabel(float seconds) {
    SetText(remainingTime, FormatHoursMinutesSeconds(TIME_FORMAT, seconds));
}

void ChestBoostButtonsBehaviour::Describe(engine::TypeBuilder<ChestBoostButtonsBehaviour>& type) {
    type.Name("ChestBoostButtonsBehaviour").Base<engine::Script>();
    // The first four fields are required. The title objects are optional, which is why the update
    // methods test each one before switching it.
    type.Field("speedUpButton", &ChestBoostButtonsBehaviour::speedUpButton)
        .Required()
        .Field("openNowButton", &ChestBoostButtonsBehaviour::openNowButton)
        .Required()
        .Field("gemsCount", &ChestBoostButtonsBehaviour::gemsCount)
        .Required()
        .Field("speedUpTime", &ChestBoostButtonsBehaviour::speedUpTime)
        .Required()
        .Field("gemsTitleObject", &ChestBoostButtonsBehaviour::gemsTitleObject)
        .Field("freeTitleObject", &ChestBoostButtonsBehaviour::freeTitleObject)
        .Field("speedUpTitleObject", &ChestBoostButtonsBehaviour::speedUpTitleObject)
        .Field("opensTitleObject", &ChestBoostButtonsBehaviour::opensTitleObject);
    // The handler's text name is separate from the method's name: renaming the method in C++
    // leaves the registered string as it was.
    type.Handler("SpeedUpButton_OnClick", &ChestBoostButtonsBehaviour::SpeedUpButton_OnClick);
    type.Handler("OpenNowButton_OnClick", &ChestBoostButtonsBehaviour::OpenNowButton_OnClick);
}

// Contexts and services are stored before the chest is tested, and the waiting flag is cleared in
// case the script is bound again. The later methods check HasChest before they use any of it, so
// stopping early here leaves the buttons without effect.
void ChestBoostButtonsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    if (auto* popup = dynamic_cast<UiEntity*>(&entity)) popup_ = engine::ecs::Ref<UiEntity>(popup);
    chest_ = ChestOf(entity);
    isWaitingForTime_ = false;
    if (!IsLive(chest_)) return;
    chest_->AddChestTimeRemainingListener(engine::Handle(this));
    chest_->AddChestTimeRemainingRemovedListener(engine::Handle(this));
    chest_->AddChestAdsResultListener(engine::Handle(this));
    // Whole minutes, with the remainder cut off: 1800 seconds give "30m", and 90 seconds give
    // "1m".
    SetText(speedUpTime, std::to_string(static_cast<int>(TestData().chestSecondsPerRv() / 60)) + "m");
    UpdateGemsCount();
    UpdateSpeedUpTitle();
    if (AnalyticsService* analytics = services_->analyticsService()) analytics->CreateTutorialFirebaseEvent("start");
}

void ChestBoostButtonsBehaviour::DestroyListeners() {
    if (chest_ && chest_->entityEnabled()) {
        chest_->RemoveChestTimeRemainingListener(engine::Handle(this));
        chest_->RemoveChestTimeRemainingRemovedListener(engine::Handle(this));
        chest_->RemoveChestAdsResultListener(engine::Handle(this));
        // Withdraws a time check that may still be pending, since this script will no longer hear
        // its answer.
        chest_->isTimeValidationRequested(false);
        // The status listener is on the chest only between OpenChest and the answer, unlike the
        // three above, so the flag decides whether there is one to remove.
        if (isWaitingForTime_) chest_->RemoveChestTimeValidationStatusListener(engine::Handle(this));
    }
    isWaitingForTime_ = false;
    chest_.Reset();
    popup_.Reset();
}

bool ChestBoostButtonsBehaviour::HasChest() const { return IsLive(chest_); }

// The gems that open the chest now: a gem for each started share of the time left; nothing for a free chest, nor
// during a tutorial, which opens it for nothing.
void ChestBoostButtonsBehaviour::UpdateGemsCount() {
    if (!HasChest()) return;
    const bool isFree = contexts_->game->hasTutorial() || GiverOf(*chest_).IsFreeChest(CurrentLeague(*services_));
    const float left = SecondsLeft(*chest_);
    // Rounds up, so a started share costs a full gem. At 600 seconds per gem, 1250 seconds left
    // make about 2.08 and cost 3 gems, while exactly 1200 cost 2. With no time left the price is
    // 0.
    gemsCountValue_ = isFree ? 0 : static_cast<std::int64_t>(std::ceil(left / TestData().chestSecondsPerGem()));
    SetText(gemsCount, std::to_string(gemsCountValue_));
    // The two titles exclude each other: a price of 0 shows the free one, whether the chest is
    // free or its timer has run out.
    if (gemsTitleObject) gemsTitleObject->SetActive(gemsCountValue_ > 0);
    if (freeTitleObject) freeTitleObject->SetActive(gemsCountValue_ == 0);
}

void ChestBoostButtonsBehaviour::UpdateSpeedUpTitle() {
    if (!HasChest()) return;
    const float left = SecondsLeft(*chest_);
    // True when a single video covers the rest of the wait, the exact match included: at 1800
    // seconds per video, 1800 left reads as opening and 1801 as speeding up.
    const bool opens = left <= TestData().chestSecondsPerRv();
    if (speedUpTitleObject) speedUpTitleObject->SetActive(!opens);
    if (opensTitleObject) opensTitleObject->SetActive(opens);
}

// The passed value is not needed, as both updates read the time from the chest again.
void ChestBoostButtonsBehaviour::OnTimeRemaining(ChestEntity&, float) {
    UpdateGemsCount();
    UpdateSpeedUpTitle();
}

void ChestBoostButtonsBehaviour::OnTimeRemainingRemoved(ChestEntity& entity) {
    // Runs before OpenChest, so the price remembered there is already the one for a finished
    // timer.
    UpdateGemsCount();
    UpdateSpeedUpTitle();
    // A popup marked as forced does not open its chest merely because the timer ended; the
    // player's button or a video's answer does that.
    if (!entity.isChestBoostPopupForced()) OpenChest(/*isForTimeRemainingRemoved=*/true);
}

void ChestBoostButtonsBehaviour::SpeedUpButton_OnClick() {
    // Refuses a click while a time check is pending or a video is already requested, the latter
    // being seen from the disabled button.
    if (!HasChest() || isWaitingForTime_ || (speedUpButton && !speedUpButton->interactable())) return;
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("video_time", {{"placement", std::string(kPlacement)}});
    }
    const OpeningChestComponent& opening = chest_->openingChest();
    // Doubled braces stand for literal ones in the format, so an id of a and a type of b give
    // {"chest_id":"a","chest_type":"b"}.
    const std::string reward = engine::Format(R"({{"chest_id":"{0}","chest_type":"{1}"}})", opening.id.ToString(),
                                              std::string(ToString(opening.type)));
    // The request is a component placed on the chest itself, and its answer comes back through
    // OnAdsResult.
    chest_->ReplaceAdsRewardedVideoRequested(kPlacement, AnalyticsService::GetChestFirebaseParameter(opening.type),
                                             reward);
    // Stays off until OnAdsResult turns it on again, so one click makes one request.
    if (speedUpButton) speedUpButton->SetInteractable(false);
}

// Whatever the video's answer, it counts as a try to speed the chest up.
void ChestBoostButtonsBehaviour::OnAdsResult(ChestEntity& entity, AdsResultComponent::Type) {
    // Counted before OpenChest can lead to the chest being given away, while its OpeningChest id
    // can still be read.
    if (PrefsService* prefs = services_->prefsService()) {
        AnalyticChestBoostCounter(*prefs).IncrementCountChestBoost(entity.openingChest().id.ToString());
    }
    if (speedUpButton) speedUpButton->SetInteractable(true);
    // The answer has been used, so it is taken off the chest and does not linger until the next
    // video.
    if (entity.hasAdsResult()) entity.RemoveAdsResult();
    // Covers a forced popup, which OnTimeRemainingRemoved leaves closed. If that method has
    // already started a check, the waiting flag makes this call do nothing.
    if (!entity.hasTimeRemaining()) OpenChest(/*isForTimeRemainingRemoved=*/true);
}

void ChestBoostButtonsBehaviour::OpenNowButton_OnClick() {
    if (!HasChest()) return;
    const MetaEntity* gems = contexts_->meta->gemsEntity();
    const std::int64_t balance = Balance(gems);
    // Too few gems opens the small bank for the missing part only: a price of 5 with a balance of
    // 3 asks for 2. The popup stays open and the player has to press again after buying.
    if (balance < gemsCountValue_) {
        if (BankService* bank = services_->bankService()) {
            bank->CreateMiniBank(CurrencyType::Gem, gemsCountValue_ - balance, kPlacement);
        }
        return;
    }
    // The tutorial gives the chest at once, without a time check or a charge, then closes the
    // popup and moves to its next step. Without a reward service it stops before either, so the
    // step is not passed with nothing given.
    if (contexts_->game->hasTutorial()) {
        RewardService* rewards = services_->rewardService();
        if (rewards == nullptr) return;
        rewards->AddRewardsFromChest(*chest_, /*isAllowReplaceShells=*/false);
        if (AnalyticsService* analytics = services_->analyticsService()) {
            analytics->CreateTutorialFirebaseEvent("reward_get");
        }
        if (popup_) popup_->isDestroyed(true);
        if (TutorialService* tutorial = services_->tutorialService()) SetNextTutorialStep(*contexts_, *tutorial);
        return;
    }
    // Recorded before the time check, which may change the time left on the chest.
    contexts_->analytics->ReplaceChestOpenNow(SecondsLeft(*chest_));
    OpenChest(/*isForTimeRemainingRemoved=*/false);
}

// Opens only on the server's time: one check at a time.
void ChestBoostButtonsBehaviour::OpenChest(bool isForTimeRemainingRemoved) {
    if (!HasChest() || isWaitingForTime_) return;
    // Remembered for OnTimeValidationStatus: the reason picks the free or the paid path, and the
    // price is the one the player saw when asking.
    isOpeningForTimeRemainingRemoved_ = isForTimeRemainingRemoved;
    beforeTimeValidationGemsPrice_ = gemsCountValue_;
    // Listener and flag come before the request. If the answer came at once, a later listener
    // would miss it, and an unset flag would keep StopWaitingForTime from removing the listener.
    chest_->AddChestTimeValidationStatusListener(engine::Handle(this));
    isWaitingForTime_ = true;
    chest_->isTimeValidationRequested(true);
}

// May be called when nothing is pending. If the chest is gone the listener is left alone, but the
// flag is still cleared.
void ChestBoostButtonsBehaviour::StopWaitingForTime() {
    if (isWaitingForTime_ && chest_ && chest_->entityEnabled()) {
        chest_->RemoveChestTimeValidationStatusListener(engine::Handle(this));
    }
    isWaitingForTime_ = false;
}

void ChestBoostButtonsBehaviour::OnTimeValidationStatus(ChestEntity& entity, TimeValidationStatus status) {
    // Request, listener and status are cleared before the answer is judged, so each early return
    // below leaves the chest ready for another try. The status was passed by value and stays
    // usable after its component is removed.
    entity.isTimeValidationRequested(false);
    StopWaitingForTime();
    if (entity.hasTimeValidationStatus()) entity.RemoveTimeValidationStatus();
    if (status != TimeValidationStatus::Success) {
        if (InternetService* internet = services_->internetService()) internet->ShowNoInternetPopup();
        return;
    }
    if (isOpeningForTimeRemainingRemoved_) {
        // The server's time may have put time back on the chest.
        if (!entity.hasTimeRemaining()) GiveChest();
        return;
    }
    // The server's time may have raised the price: then nothing is taken and the popup shows the new one.
    UpdateGemsCount();
    // Compares the fresh price with the one seen at the click. If 3 was shown and 4 is due,
    // nothing happens until the player presses again; if 2 is due, the opening goes on and costs
    // 2.
    if (gemsCountValue_ > beforeTimeValidationGemsPrice_) return;
    // Payment comes before the chest is given, and a failed payment ends here. A price of 0 skips
    // it altogether.
    if (gemsCountValue_ > 0 &&
        !SpendCurrency(*contexts_->meta, CurrencyType::Gem, CurrencySpendActivityType::ChestBoostOpenNow,
                       gemsCountValue_, "boost_open")) {
        return;
    }
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactMedium);
    }
    GiveChest();
}

void ChestBoostButtonsBehaviour::GiveChest() {
    RewardService* rewards = services_->rewardService();
    if (!HasChest() || rewards == nullptr) return;
    const bool inTutorial = contexts_->game->hasTutorial();
    // A copy of the Ref, because DestroyListeners resets popup_ and could run while the rewards
    // are handed out. The tutorial flag is read beforehand for a similar reason: the rewards and
    // the step after them must go by the same answer.
    engine::ecs::Ref<UiEntity> popup = popup_;
    rewards->AddRewardsFromChest(*chest_, /*isAllowReplaceShells=*/!inTutorial);
    // Marks the popup for removal only after the rewards are added, and only if its entity is
    // still in use.
    if (popup && popup->entityEnabled()) popup->isDestroyed(true);
    if (inTutorial) {
        if (TutorialService* tutorial = services_->tutorialService()) SetNextTutorialStep(*contexts_, *tutorial);
    }
}

void ChestBoostCellCountElement::CellCountElementInfo::Describe(engine::TypeBuilder<CellCountElementInfo>& type) {
    // The content path attribute follows `sprite` and describes that field, so a new field should
    // not be put between the two.
    type.Name("ChestBoostCellCountElement.CellCountElementInfo")
        .Constructor<>()
        .Field("text", &CellCountElementInfo::text)
        .Field("sprite", &CellCountElementInfo::sprite)
        .Attribute(engine::HoldsContentPath{});
}

void ChestBoostCellCountElement::Describe(engine::TypeBuilder<ChestBoostCellCountElement>& type) {
    type.Name("ChestBoostCellCountElement").Base<engine::Script>();
    type.Field("titleText", &ChestBoostCellCountElement::titleText)
        .Required()
        .Field("elementImage", &ChestBoostCellCountElement::elementImage)
        .Required()
        .Field("countText", &ChestBoostCellCountElement::countText)
        .Required()
        .Field("elementsInfo", &ChestBoostCellCountElement::elementsInfo);
}

// A type missing from elementsInfo still gets its count, as only the title and the picture come
// from there.
void ChestBoostCellCountElement::Initialize(ChestBoostCountCellElementType type, int count) {
    if (const auto info = elementsInfo.find(type); info != elementsInfo.end()) {
        SetText(titleText, info->second.text);
        if (elementImage) elementImage->SetSprite(info->second.sprite);
    }
    SetText(countText, "x" + std::to_string(count));
}

void ChestBoostCellRarityElement::CellRarityElementInfo::Describe(engine::TypeBuilder<CellRarityElementInfo>& type) {
    type.Name("ChestBoostCellRarityElement.CellRarityElementInfo")
        .Constructor<>()
        .Field("textType", &CellRarityElementInfo::textType)
        .Field("sprite", &CellRarityElementInfo::sprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("textColor", &CellRarityElementInfo::textColor);
}

void ChestBoostCellRarityElement::Describe(engine::TypeBuilder<ChestBoostCellRarityElement>& type) {
    type.Name("ChestBoostCellRarityElement").Base<engine::Script>();
    type.Field("typeText", &ChestBoostCellRarityElement::typeText)
        .Required()
        .Field("elementImage", &ChestBoostCellRarityElement::elementImage)
        .Required()
        .Field("countText", &ChestBoostCellRarityElement::countText)
        .Required()
        .Field("elementsInfo", &ChestBoostCellRarityElement::elementsInfo);
}

// A rarity without an entry leaves the whole line untouched, count included, since the entry also
// supplies the colour of both texts.
void ChestBoostCellRarityElement::Initialize(RarityType rarity, int count) {
    const auto info = elementsInfo.find(rarity);
    if (info == elementsInfo.end()) return;
    SetText(typeText, info->second.textType);
    if (typeText) typeText->SetColor(info->second.textColor);
    if (elementImage) elementImage->SetSprite(info->second.sprite);
    SetText(countText, engine::Format("x{0}", count));
    if (countText) countText->SetColor(info->second.textColor);
}

// Gives null without a root or when no object could be made. Only lines really created are
// recorded, which is what ReturnAll later hands back.
engine::Node* PooledLines::Take(const std::string& prefab, const engine::Handle<engine::Node>& root) {
    if (!root) return nullptr;
    engine::Node* line = AssetPaths::CreatePooledGameObject(prefab, *root);
    if (line != nullptr) lines_.emplace_back(line);
    return line;
}

// A line whose node has since been destroyed yields null and is skipped. Clearing the list keeps a
// line from going back to the pool twice.
void PooledLines::ReturnAll() {
    for (const auto& line : lines_) {
        if (engine::Node* node = line.get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*node);
    }
    lines_.clear();
}

void ChestBoostCellCount::Describe(engine::TypeBuilder<ChestBoostCellCount>& type) {
    type.Name("ChestBoostCellCount").Base<engine::Script>();
    type.Field("elementsRoot", &ChestBoostCellCount::elementsRoot)
        .Required()
        .Field("countCellElementPrefab", &ChestBoostCellCount::countCellElementPrefab)
        .Required();
}

void ChestBoostCellCount::Initialize(int commonCount, int shellsCount) {
    // The cell itself comes from a pool and may be filled more than once; without this its old
    // lines would stand beside the new ones.
    lines_.ReturnAll();
    if (auto* line = lines_.Add<ChestBoostCellCountElement>(countCellElementPrefab, elementsRoot)) {
        line->Initialize(ChestBoostCountCellElementType::Count, commonCount);
    }
    // The line of the total is added even for 0, the line of shells only when there are some: 12
    // and 2 give "x12" and "x2", while 12 and 0 give just "x12".
    if (shellsCount <= 0) return;
    if (auto* line = lines_.Add<ChestBoostCellCountElement>(countCellElementPrefab, elementsRoot)) {
        line->Initialize(ChestBoostCountCellElementType::Shell, shellsCount);
    }
}

void ChestBoostCellRarity::Describe(engine::TypeBuilder<ChestBoostCellRarity>& type) {
    type.Name("ChestBoostCellRarity").Base<engine::Script>();
    type.Field("elementsRoot", &ChestBoostCellRarity::elementsRoot)
        .Required()
        .Field("rarityCellElementPrefab", &ChestBoostCellRarity::rarityCellElementPrefab)
        .Required();
}

// Lines appear in the map's own order, and an empty map leaves the cell without lines.
void ChestBoostCellRarity::Initialize(const engine::ecs::OrderedMap<RarityType, int>& countsByRarity) {
    lines_.ReturnAll();
    for (const auto& [rarity, count] : countsByRarity) {
        if (auto* line = lines_.Add<ChestBoostCellRarityElement>(rarityCellElementPrefab, elementsRoot)) {
            line->Initialize(rarity, count);
        }
    }
}

void ChestBoostFillCellsBehaviour::Describe(engine::TypeBuilder<ChestBoostFillCellsBehaviour>& type) {
    type.Name("ChestBoostFillCellsBehaviour").Base<engine::Script>();
    type.Field("cellsRoot", &ChestBoostFillCellsBehaviour::cellsRoot)
        .Required()
        .Field("countCellPrefab", &ChestBoostFillCellsBehaviour::countCellPrefab)
        .Required()
        .Field("rarityCellPrefab", &ChestBoostFillCellsBehaviour::rarityCellPrefab)
        .Required();
}

// The items in all first, with the cars among them, then each rarer card kind the chest is sure to hold.
void ChestBoostFillCellsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Kept only for this call: the contents are worked out once and do not follow the chest
    // afterwards.
    const engine::ecs::Ref<ChestEntity> chest = ChestOf(entity);
    PrefsService* prefs = game.services.prefsService();
    if (!IsLive(chest) || prefs == nullptr || !cellsRoot) return;
    const PlayerCollection collection(*prefs);
    // The description depends on the chest's giver, the player's league and what the player
    // already owns, hence the need for the preferences.
    const ChestContentDescription description =
        GiverOf(*chest).GetContentDescription(CurrentLeague(game.services), collection);
    if (engine::Node* cell = AssetPaths::CreatePooledGameObject(countCellPrefab, *cellsRoot)) {
        // Stored before the script is looked up, so DestroyListeners returns the cell even if it
        // carries no such script.
        countCell_ = engine::Handle<engine::Node>(cell);
        if (auto* count = cell->GetScript<ChestBoostCellCount>()) {
            count->Initialize(description.commonCount(), description.shellsCount());
        }
    }
    // With no sure cards by rarity the second cell is not made, and its handle stays empty.
    if (description.cardsCountByRarity().empty()) return;
    if (engine::Node* cell = AssetPaths::CreatePooledGameObject(rarityCellPrefab, *cellsRoot)) {
        rarityCell_ = engine::Handle<engine::Node>(cell);
        if (auto* rarity = cell->GetScript<ChestBoostCellRarity>())
            rarity->Initialize(description.cardsCountByRarity());
    }
}

// Hands back whichever cells were made and empties both handles, so a repeated call returns
// nothing twice.
void ChestBoostFillCellsBehaviour::DestroyListeners() {
    for (engine::Handle<engine::Node>* cell : {&countCell_, &rarityCell_}) {
        if (engine::Node* node = cell->get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*node);
        *cell = {};
    }
}

void RegisterChestBoostPopupScripts(engine::TypeRegistry& types) {
    // The two info records are plain data and not scripts, so they are added directly, ahead of
    // the scripts whose elementsInfo holds them.
    types.Add<ChestBoostCellCountElement::CellCountElementInfo>();
    types.Add<ChestBoostCellRarityElement::CellRarityElementInfo>();
    engine::AddScriptType<ChestBoostVisualBehaviour>(types);
    engine::AddScriptType<ChestBoostButtonsBehaviour>(types);
    engine::AddScriptType<ChestBoostCellCountElement>(types);
    engine::AddScriptType<ChestBoostCellRarityElement>(types);
    engine::AddScriptType<ChestBoostCellCount>(types);
    engine::AddScriptType<ChestBoostCellRarity>(types);
    engine::AddScriptType<ChestBoostFillCellsBehaviour>(types);
}

}  // namespace game
