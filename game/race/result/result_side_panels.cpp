/*
 * Fills and drives the panels of the race result screen: what the race paid, the car of a beaten
 * boss, the subscriber's marks, the offer to double the reward and the chest. The display scripts
 * read the active race's reward or the result chest once, in CreateListeners, and write it into
 * labels, icons and visibility. The button scripts reset their state there and use a flag to keep
 * a second tap from acting twice. The two video scripts add themselves as listener on an entity,
 * put a video request on that same entity and continue in OnAdsResult. DestroyListeners has to
 * undo a listener still waiting for its answer, because the entity holds a handle to the script.
 */
#include "game/race/result/result_side_panels.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game/game_service.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/races/race_data.h"
#include "game/data/rewards/race_reward.h"
#include "game/economy/currencies/currency_service.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/game_context_extension.h"
#include "game/model/meta.h"
#include "game/model/subscription.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/rank_service.h"
#include "game/types/chest_placement_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "modules/platform/vibration_type.h"

namespace game {

namespace {

// Amounts from five digits on are written short ("12.3K").
constexpr int AbbreviationStartDigits = 5;
// Sent both as the analytics placement and as the placement of the video request, so the two stay
// matched.
constexpr std::string_view DoubleRewardPlacement = "double_reward";

// Gives null when there is no active race, when the race has no reward component and when that
// component is empty, so one null test covers the three cases. The race's component keeps
// ownership; callers here use the pointer within one call and do not store it.
const IRaceReward* ActiveRaceReward(Contexts& contexts) {
    GameEntity* race = contexts.game->activeRaceEntity();
    return race != nullptr && race->hasRaceReward() ? race->raceReward().value.get() : nullptr;
}

// The giver of the result's chest, in whichever state the chest was left: none without a chest.
const std::string* ResultChestGiver(ChestContext& chests) {
    // The states are tried in a fixed order and the first one present wins. The pointer leads into
    // the chest context's own component, so it must be used before that component is replaced or
    // removed.
    if (chests.hasResultClaimedChest()) return &chests.resultClaimedChest().chestGiverId;
    if (chests.hasResultVideoChest()) return &chests.resultVideoChest().chestGiverId;
    if (chests.hasResultOpenedChest()) return &chests.resultOpenedChest().chestGiverId;
    return nullptr;
}

// The type depends on the giver and on the player's league. Without a rank service the league is
// taken as 1, so a chest can still be shown.
ChestType ResultChestType(const ViewServices& game, const std::string& giver) {
    const RankService* rank = game.services.rankService();
    return Data::Chests()->GetChestGiverData(giver).GenerateChestType(rank != nullptr ? rank->GetCurrentLeague() : 1);
}

// An empty handle is skipped, which lets DoubleReward pass its optional labels without testing
// them first.
void WriteAmount(const engine::Handle<engine::ui::Text>& label, std::string_view prefix, std::int64_t amount) {
    if (label)
        label->SetText(std::string(prefix) + Int64Extension::ToAbbreviatedString(amount, AbbreviationStartDigits));
}

// The chest screen keeps its buttons as nodes, so the Button script is looked up on each call. A
// missing node, or one without that script, is left as it is.
void SetButtonEnabled(engine::Node* buttonNode, bool enabled) {
    if (buttonNode == nullptr) return;
    if (auto* button = buttonNode->GetScript<engine::ui::Button>()) button->SetInteractable(enabled);
}

}  // namespace

void SidePanelCurrencyRewardBehaviour::Describe(engine::TypeBuilder<SidePanelCurrencyRewardBehaviour>& type) {
    type.Name("SidePanelCurrencyRewardBehaviour").Base<engine::Script>();
    // Required applies to the field named just before it, so prizeInTotalLabel may be left unset.
    // That is why the code tests the handle before writing.
    type.Field("amountLabel", &SidePanelCurrencyRewardBehaviour::amountLabel)
        .Required()
        .Field("prizeInTotalLabel", &SidePanelCurrencyRewardBehaviour::prizeInTotalLabel);
}

// Works for a reward of whatever kind, as it asks only for the quantity. A quantity of 1500 gives
// "1500" in the amount and "+1500" under the total. Without a reward the labels keep the text they
// had.
void SidePanelCurrencyRewardBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    const IRaceReward* reward = ActiveRaceReward(game.contexts);
    if (reward == nullptr) return;
    const std::string amount = Int64Extension::ToAbbreviatedString(reward->Quantity(), AbbreviationStartDigits);
    if (amountLabel) amountLabel->SetText(amount);
    if (prizeInTotalLabel) prizeInTotalLabel->SetText(PrizeInTotalText + amount);
}

void SidePanelRegularRewardBehaviour::Describe(engine::TypeBuilder<SidePanelRegularRewardBehaviour>& type) {
    type.Name("SidePanelRegularRewardBehaviour").Base<engine::Script>();
    type.Field("regularRewardRoot", &SidePanelRegularRewardBehaviour::regularRewardRoot)
        .Required()
        .Field("regularRewardLabel", &SidePanelRegularRewardBehaviour::regularRewardLabel)
        .Required()
        .Field("finishBonusLabel", &SidePanelRegularRewardBehaviour::finishBonusLabel);
}

void SidePanelRegularRewardBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The cast gives null both for a missing reward and for one of another kind, so the code below
    // has a single case for nothing to show.
    const auto* regular = dynamic_cast<const RaceRewardRegularCoins*>(ActiveRaceReward(game.contexts));
    // A race whose regular coins are none, as the first race's, shows no total of nothing.
    if (regular != nullptr && regular->RewardCoins() <= 0) regular = nullptr;
    // Set before the early return, so that the line is hidden as well as shown here. With regular
    // coins of 200 and a coin prize of 1000 the total reads 1200; with regular coins of 0 the line
    // is hidden, even if a coin prize was paid.
    if (regularRewardRoot) regularRewardRoot->SetActive(regular != nullptr);
    // The total is of every coin the race paid, a coin prize's with the regular ones, so that it is the sum the
    // player's purse grew by.
    if (regular == nullptr) return;
    if (regularRewardLabel) {
        regularRewardLabel->SetText(std::string(TotalRewardText) + Int64Extension::ToAbbreviatedString(
                                                                       regular->CoinsInAll(), AbbreviationStartDigits));
    }
    // This line carries the regular coins alone, without a coin prize, so it can be smaller than
    // the total above.
    if (finishBonusLabel) {
        finishBonusLabel->SetText(std::string(FinishBonusText) +
                                  Int64Extension::ToAbbreviatedString(regular->RewardCoins(), AbbreviationStartDigits));
    }
}

void SidePanelOnlineDailyWinBehaviour::Describe(engine::TypeBuilder<SidePanelOnlineDailyWinBehaviour>& type) {
    type.Name("SidePanelOnlineDailyWinBehaviour").Base<engine::Script>();
    type.Field("firstWinLabelRoot", &SidePanelOnlineDailyWinBehaviour::firstWinLabelRoot)
        .Required()
        .Field("rewardRoot", &SidePanelOnlineDailyWinBehaviour::rewardRoot)
        .Required()
        .Field("rewardLabel", &SidePanelOnlineDailyWinBehaviour::rewardLabel)
        .Required()
        .Field("laterRaceRoot", &SidePanelOnlineDailyWinBehaviour::laterRaceRoot);
}

void SidePanelOnlineDailyWinBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // Null for a race whose reward is not of the daily win kind. Such a race hides both the first
    // win label and the later race text.
    const auto* daily = dynamic_cast<const RaceRewardOnlineDailyWin*>(ActiveRaceReward(game.contexts));
    // Two tests are needed: the extra may still be open, or this very race may have taken it. With
    // either true the extra is shown; with both false on a daily win reward, laterRaceRoot is
    // shown instead, so the two never appear together.
    const bool shown = daily != nullptr && (daily->IsDailyWinAvailable() || daily->WasGiven());
    if (firstWinLabelRoot) firstWinLabelRoot->SetActive(shown);
    if (laterRaceRoot) laterRaceRoot->SetActive(daily != nullptr && !shown);
    // For another kind of reward rewardRoot is left untouched, since this script has no amount to
    // put in it.
    if (daily == nullptr) return;
    if (rewardRoot) rewardRoot->SetActive(shown);
    // The number goes straight into the format, without the shortening that the other panels use:
    // extra coins of 500 give "TOTAL REWARD +500".
    if (rewardLabel) rewardLabel->SetText(engine::Format(TotalRewardFormat, daily->GetExtraCoins()));
}

void SidePanelBossCarBehaviour::Describe(engine::TypeBuilder<SidePanelBossCarBehaviour>& type) {
    type.Name("SidePanelBossCarBehaviour").Base<engine::Script>();
    type.Field("carRoot", &SidePanelBossCarBehaviour::carRoot)
        .Required()
        .Field("carIcon", &SidePanelBossCarBehaviour::carIcon)
        .Required()
        .Field("carWordsLabel", &SidePanelBossCarBehaviour::carWordsLabel);
}

void SidePanelBossCarBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    const GameEntity* race = game.contexts.game->activeRaceEntity();
    if (race == nullptr) return;
    // A race without race data counts as an ordinary one, so its car stays visible.
    const bool champion = race->hasRaceData() && race->raceData().value && race->raceData().value->IsChampionRace();
    // Done before the boss data is checked, so the car is hidden for a champion's race even when
    // no boss or car can be found.
    if (carRoot) carRoot->SetActive(!champion);
    const CarsData* cars = Data::Cars();
    if (!race->hasBossData() || !race->bossData().value || cars == nullptr || !carIcon) return;
    // A car type missing from the data leaves the icon and the words as they were.
    if (const CarData* car = cars->GetCarData(race->bossData().value->ShellData().carType)) {
        // A car drawn without an icon of its own shows its preview, as the boss's marker on the map does.
        carIcon->SetSprite(car->Visual.icon.empty() ? car->Visual.previewImage : car->Visual.icon);
        if (carWordsLabel) {
            // The name fills {0} and the class {1}: a car named Comet whose class is written "B"
            // reads "Comet, a B car: find it in chests and the shop".
            carWordsLabel->SetText(engine::Format(CarWordsFormat, car->name, std::string(ToString(car->classType))));
        }
    }
}

void SidePanelSetPremiumBehaviour::Describe(engine::TypeBuilder<SidePanelSetPremiumBehaviour>& type) {
    type.Name("SidePanelSetPremiumBehaviour").Base<engine::Script>();
    type.Field("premiumRoot", &SidePanelSetPremiumBehaviour::premiumRoot)
        .Required()
        .Field("doubleRewardRoot", &SidePanelSetPremiumBehaviour::doubleRewardRoot)
        .Required();
}

// Runs when the script is enabled and is given no services, so it asks the controller for the
// running game. Without one the player counts as no subscriber and both marks are hidden. The
// subscription is read again at each enabling, so a change shows the next time the panel is
// enabled.
void SidePanelSetPremiumBehaviour::OnEnabled() {
    const ViewServices* game = GameController::RunningGame();
    const bool premium = game != nullptr && game->contexts.subscription->isActiveSubscription();
    if (premiumRoot) premiumRoot->SetActive(premium);
    if (doubleRewardRoot) doubleRewardRoot->SetActive(premium);
}

void SidePanelRewardClaimBehaviour::Describe(engine::TypeBuilder<SidePanelRewardClaimBehaviour>& type) {
    type.Name("SidePanelRewardClaimBehaviour").Base<engine::Script>();
    type.Handler("ClaimButton_OnClick", &SidePanelRewardClaimBehaviour::ClaimButton_OnClick);
}

void SidePanelRewardClaimBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    gameService_ = game.services.gameService();
    vibration_ = game.services.vibrationService();
    // Cleared here so that a panel set up again for another race can be claimed again.
    claimed_ = false;
}

// A second tap while the curtain closes changes nothing.
void SidePanelRewardClaimBehaviour::ClaimButton_OnClick() {
    if (claimed_ || gameService_ == nullptr) return;
    // Set before the state changes, so that a tap arriving during the switch already finds it.
    claimed_ = true;
    gameService_->SetGameStateWithSwitchPlane(GameState::HangarMain);
    if (vibration_ != nullptr) vibration_->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
}

// Both bounces and the count run on the same runner. It is kept by reference, so it has to outlive
// this script.
SidePanelDoubleRewardBehaviour::SidePanelDoubleRewardBehaviour(engine::TweenRunner& tweens)
    : tweens_(tweens), regularBounce_(tweens), rewardBounce_(tweens) {}

void SidePanelDoubleRewardBehaviour::Describe(engine::TypeBuilder<SidePanelDoubleRewardBehaviour>& type) {
    type.Name("SidePanelDoubleRewardBehaviour").Base<engine::Script>();
    type.Field("claimButtonRoot", &SidePanelDoubleRewardBehaviour::claimButtonRoot)
        .Required()
        .Field("doubleRewardButton", &SidePanelDoubleRewardBehaviour::doubleRewardButton)
        .Required()
        .Field("adsButtonsRoot", &SidePanelDoubleRewardBehaviour::adsButtonsRoot)
        .Required()
        .Field("regularRewardLabel", &SidePanelDoubleRewardBehaviour::regularRewardLabel)
        .Field("regularRewardRoot", &SidePanelDoubleRewardBehaviour::regularRewardRoot)
        .Field("finishBonusLabel", &SidePanelDoubleRewardBehaviour::finishBonusLabel)
        .Field("rewardLabel", &SidePanelDoubleRewardBehaviour::rewardLabel)
        .Required()
        .Field("rewardRoot", &SidePanelDoubleRewardBehaviour::rewardRoot)
        .Required()
        .Field("prizeInTotalLabel", &SidePanelDoubleRewardBehaviour::prizeInTotalLabel)
        .Field("forAdsTweenParams", &SidePanelDoubleRewardBehaviour::forAdsTweenParams)
        .Field("onSubscriptionTweenParams", &SidePanelDoubleRewardBehaviour::onSubscriptionTweenParams)
        .Field("doubleRewardScaleData", &SidePanelDoubleRewardBehaviour::doubleRewardScaleData)
        .Field("backScaleData", &SidePanelDoubleRewardBehaviour::backScaleData);
    type.Handler("DoubleRewardButton_OnClick", &SidePanelDoubleRewardBehaviour::DoubleRewardButton_OnClick);
}

// Chooses between three openings: no reward shows the claim button, a subscriber gets the doubling
// at once, and others see the offer if the reward still allows it.
void SidePanelDoubleRewardBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    isWaitingForVideo_ = false;
    // The video request and its answer travel through this UI entity. If the entity is of another
    // kind panel_ stays empty, and the double button then does nothing.
    if (auto* panel = dynamic_cast<UiEntity*>(&entity)) panel_ = engine::ecs::Ref<UiEntity>(panel);
    GameEntity* race = game.contexts.game->activeRaceEntity();
    if (race == nullptr || !race->hasRaceReward() || !race->raceReward().value) {
        ShowButtons(/*isAds=*/false);
        return;
    }
    // Stored only once the race is known to have a reward. DoubleReward and the button handler
    // read the reward through race_ without checking that again.
    race_ = engine::ecs::Ref<GameEntity>(race);
    if (game.contexts.subscription->isActiveSubscription()) {
        ShowButtons(/*isAds=*/false);
        DoubleReward(onSubscriptionTweenParams);
    } else {
        // When the reward can't be doubled the player gets the plain claim button, so the panel is
        // never left without a way out.
        ShowButtons(race->raceReward().value->IsDoubleRewardAvailable());
    }
}

// The count's callbacks use this script and can start the bounces, so the animations are ended
// before the references are let go.
void SidePanelDoubleRewardBehaviour::DestroyListeners() {
    regularBounce_.StopBounce();
    rewardBounce_.StopBounce();
    doublingCount_.Kill();
    // isWaitingForVideo_ is true just while the listener is on the panel: the button sets it as it
    // adds the listener, and OnAdsResult clears both. This test must therefore come before the
    // flag and panel_ are reset.
    if (panel_ && panel_->entityEnabled() && isWaitingForVideo_)
        panel_->RemoveUiAdsResultListener(engine::Handle<SidePanelDoubleRewardBehaviour>(this));
    isWaitingForVideo_ = false;
    panel_.Reset();
    race_.Reset();
}

// The offer and the claim button exclude each other: showing one hides the other.
void SidePanelDoubleRewardBehaviour::ShowButtons(bool isAds) {
    if (adsButtonsRoot) adsButtonsRoot->SetActive(isAds);
    if (claimButtonRoot) claimButtonRoot->SetActive(!isAds);
}

// A second tap while the video is asked for does nothing: the button waits for the answer.
void SidePanelDoubleRewardBehaviour::DoubleRewardButton_OnClick() {
    // An empty panel_ means there is nowhere to put the request, and an empty race_ that there is
    // nothing to double.
    if (!panel_ || !panel_->entityEnabled() || !race_ || isWaitingForVideo_) return;
    const IRaceReward& reward = *race_->raceReward().value;
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("video_time", {{"placement", std::string(DoubleRewardPlacement)}});
    }
    isWaitingForVideo_ = true;
    // The listener is added before the request is made, so that an answer can't come while nobody
    // is listening.
    panel_->AddUiAdsResultListener(engine::Handle<SidePanelDoubleRewardBehaviour>(this));
    // The chest parameter is built from nullopt, as this video is not tied to a chest; the reward
    // describes itself in the JSON.
    panel_->ReplaceAdsRewardedVideoRequested(std::string(DoubleRewardPlacement),
                                             AnalyticsService::GetChestFirebaseParameter(std::nullopt),
                                             reward.AnalyticInfoDoubleRewardJson());
    if (doubleRewardButton) doubleRewardButton->SetInteractable(false);
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
}

// First clears what the request left behind, the listener, the flag and the result component, so
// that the offer can be asked for again. It then puts the offer back, and only a skipped or a
// watched video goes further. For another result the player simply finds the button working again.
void SidePanelDoubleRewardBehaviour::OnAdsResult(UiEntity& entity, AdsResultComponent::Type value) {
    entity.RemoveUiAdsResultListener(engine::Handle<SidePanelDoubleRewardBehaviour>(this));
    isWaitingForVideo_ = false;
    entity.RemoveAdsResult();
    if (doubleRewardButton) doubleRewardButton->SetInteractable(true);
    ShowButtons(/*isAds=*/true);
    contexts_->meta->isInterstitialAfterClaim(false);
    if (value == AdsResultComponent::Type::Skipped) {
        if (GameService* game = services_->gameService()) game->SetGameStateWithSwitchPlane(GameState::HangarMain);
    } else if (value == AdsResultComponent::Type::Watched) {
        // Replaces the offer restored above with the claim button, so the reward can't be doubled
        // a second time from here.
        ShowButtons(/*isAds=*/false);
        DoubleReward(forAdsTweenParams);
    }
}

// The reward was given when the race ended; doubling gives it once more. The figures count up to their double
// together, each as its share of one count, and the total is always the sum of the coins the lines above it show.
void SidePanelDoubleRewardBehaviour::DoubleReward(const TweenParams& params) {
    IRaceReward& reward = *race_->raceReward().value;
    reward.Give();
    const auto* regular = dynamic_cast<const RaceRewardRegularCoins*>(&reward);
    const std::int64_t prize = reward.Quantity();
    const std::int64_t bonus = regular != nullptr ? regular->RewardCoins() : 0;
    const std::int64_t prizeCoins = regular != nullptr ? regular->PrizeCoins() : 0;
    // The coins of the total that have no line of their own. For an online reward that pays 400 by
    // place, bonus and prize coins are 0, so these are 400 and the total counts from 400 to 800.
    // For a map reward of 1300 in all, with a bonus of 300 and a coin prize of 1000, nothing is
    // left over.
    const std::int64_t otherCoins = RegularCoins(reward) - bonus - prizeCoins;
    // One tween from 0 to 1 drives the lines together. The amounts are copied into the callback,
    // so later changes to the reward don't disturb a running count; regular is only compared with
    // null in it.
    doublingCount_ = tweens_.Virtual(node(), 0.0f, 1.0f, params.duration, [=, this](float share) {
        const auto doubled = [share](std::int64_t amount) {
            // The share is added to the full amount: 250 at a share of 0.5 shows 375, and at 1
            // exactly 500.
            return amount + std::llround(static_cast<double>(amount) * share);
        };
        const std::int64_t shownPrize = doubled(prize);
        const std::int64_t shownBonus = doubled(bonus);
        WriteAmount(regularRewardLabel, SidePanelRegularRewardBehaviour::TotalRewardText,
                    shownBonus + (prizeCoins > 0 ? shownPrize : 0) + doubled(otherCoins));
        if (regular != nullptr)
            WriteAmount(finishBonusLabel, SidePanelRegularRewardBehaviour::FinishBonusText, shownBonus);
        // A reward without a prize leaves the prize labels alone, so no zero is written into them.
        if (prize >= 1) {
            WriteAmount(rewardLabel, "", shownPrize);
            WriteAmount(prizeInTotalLabel, SidePanelCurrencyRewardBehaviour::PrizeInTotalText, shownPrize);
        }
    });
    params.ApplyTo(doublingCount_);
    engine::Handle<engine::Node> regularRoot = regularRewardRoot;
    // An empty handle stands for no bounce: without a prize only the total bounces at the end.
    engine::Handle<engine::Node> prizeRoot = prize >= 1 ? rewardRoot : engine::Handle<engine::Node>();
    // The roots are captured as handles and tested when the count completes, since a node may be
    // gone by then.
    doublingCount_.OnComplete([this, regularRoot, prizeRoot] {
        if (regularRoot) regularBounce_.RunBounceScale(*regularRoot, doubleRewardScaleData, &backScaleData);
        if (prizeRoot) rewardBounce_.RunBounceScale(*prizeRoot, doubleRewardScaleData, &backScaleData);
    });
}

// The coins that the total line counts: all that a map race pays in coins; an online race's by the player's place.
std::int64_t SidePanelDoubleRewardBehaviour::RegularCoins(const IRaceReward& reward) const {
    // The count of everything in coins has to include the bonus and the coin prize, because
    // DoubleReward subtracts both from it.
    if (const auto* regular = dynamic_cast<const RaceRewardRegularCoins*>(&reward)) return regular->CoinsInAll();
    // A reward of neither kind has no coins for the total line, so 0 is returned.
    if (dynamic_cast<const RaceLeagueBasedReward*>(&reward) == nullptr) return 0;
    const CurrencyService* currency = services_->currencyService();
    // The place comes from the player's own finish record. Without that record or the currency
    // service the total counts no coins.
    const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts_->game);
    return currency != nullptr && record != nullptr ? currency->GetOnlineCoinsForPlace(record->place().value) : 0;
}

void ResultScreenChestBehaviour::Describe(engine::TypeBuilder<ResultScreenChestBehaviour>& type) {
    type.Name("ResultScreenChestBehaviour").Base<engine::Script>();
    type.Field("chestImage", &ResultScreenChestBehaviour::chestImage).Required();
}

void ResultScreenChestBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The chest may have been claimed, kept for a video or opened; the picture depends only on its
    // giver and the league. Without a result chest the image keeps its sprite.
    const std::string* giver = ResultChestGiver(*game.contexts.chest);
    if (giver == nullptr || !chestImage) return;
    chestImage->SetSprite(std::string_view(Data::Chests()->GetChestIcon(ResultChestType(game, *giver))));
}

void ResultScreenChestOpenBehaviour::Describe(engine::TypeBuilder<ResultScreenChestOpenBehaviour>& type) {
    type.Name("ResultScreenChestOpenBehaviour").Base<engine::Script>();
    type.Handler("OpenButton_OnClick", &ResultScreenChestOpenBehaviour::OpenButton_OnClick);
}

void ResultScreenChestOpenBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    // The reward service may be null; the button then does nothing.
    rewards_ = game.services.rewardService();
    opened_ = false;
}

// A boss's chest is counted as the boss's; any other opened at once is a subscriber's.
void ResultScreenChestOpenBehaviour::OpenButton_OnClick() {
    // Acts only while the chest is in the opened state, as the giver id is read from that
    // component below.
    if (opened_ || contexts_ == nullptr || rewards_ == nullptr || !contexts_->chest->hasResultOpenedChest()) return;
    // Set before the rewards are added, so that a second tap can't add the chest's contents twice.
    opened_ = true;
    const GameEntity* race = contexts_->game->activeRaceEntity();
    // A race that is gone or has no game mode counts as not a boss race, and the chest is then
    // recorded under the subscription.
    const bool boss = race != nullptr && race->hasGameMode() && race->gameMode().value == GameMode::Boss;
    rewards_->AddRewardsFromChest(boss ? ChestPlacementType::Boss : ChestPlacementType::Subscription, true, "",
                                  {contexts_->chest->resultOpenedChest().chestGiverId});
}

void ResultScreenChestForVideoState::Describe(engine::TypeBuilder<ResultScreenChestForVideoState>& type) {
    type.Name("ResultScreenChestForVideoState").Base<engine::Script>();
    // These are nodes and not buttons, which is why SetButtonEnabled looks up the script on them.
    type.Field("openForVideoButton", &ResultScreenChestForVideoState::openForVideoButton)
        .Required()
        .Field("skipButton", &ResultScreenChestForVideoState::skipButton)
        .Required();
    type.Handler("OpenForVideo_OnClick", &ResultScreenChestForVideoState::OpenForVideo_OnClick)
        .Handler("Skip_OnClick", &ResultScreenChestForVideoState::Skip_OnClick);
}

void ResultScreenChestForVideoState::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    left_ = false;
}

// chest_ is set only between asking for the video and its answer, so in the usual case there is
// nothing to remove. The chest is also asked whether it has a listener before this one is taken
// off.
void ResultScreenChestForVideoState::DestroyListeners() {
    if (chest_ && chest_->hasChestAdsResultListener()) {
        chest_->RemoveChestAdsResultListener(engine::Handle<ResultScreenChestForVideoState>(this));
    }
    chest_.Reset();
}

void ResultScreenChestForVideoState::OpenForVideo_OnClick() {
    // Looked up at the tap and not when the panel opens, so the chest is the one waiting at that
    // moment.
    ChestEntity* chest = contexts_ != nullptr ? contexts_->chest->resultVideoChestEntity() : nullptr;
    if (chest == nullptr || left_) return;
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("video_time", {{"placement", std::string("result_chest")}});
    }
    // Kept so that DestroyListeners can find the chest if the panel closes before the answer.
    chest_ = engine::ecs::Ref<ChestEntity>(chest);
    chest->AddChestAdsResultListener(engine::Handle<ResultScreenChestForVideoState>(this));
    const std::string& giver = chest->resultVideoChest().chestGiverId;
    // Uses the same rule as the picture, so that analytics names the type by giver and league too.
    const std::string chestType =
        AnalyticsService::GetChestFirebaseParameter(ResultChestType({*contexts_, *services_}, giver));
    // The last argument is JSON joined by hand: a giver "g1" with type "t1" becomes
    // {"chest_id":"g1","chest_type":"t1"}.
    chest->ReplaceAdsRewardedVideoRequested("result_chest", AnalyticsService::GetChestFirebaseParameter(std::nullopt),
                                            R"({"chest_id":")" + giver + R"(","chest_type":")" + chestType + R"("})");
    // Both buttons are turned off, so the player can neither ask again nor leave by the skip
    // button while the video is awaited.
    SetButtonsEnabled(false);
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
}

// Whatever the answer, the buttons work again; a watched video opens the chest, a skipped one leaves the race.
void ResultScreenChestForVideoState::OnAdsResult(ChestEntity& chest, AdsResultComponent::Type value) {
    // The listener and chest_ go first, so a later DestroyListeners finds nothing to undo, and the
    // result component is removed so that it doesn't linger on the chest.
    chest.RemoveChestAdsResultListener(engine::Handle<ResultScreenChestForVideoState>(this));
    chest_.Reset();
    chest.RemoveAdsResult();
    SetButtonsEnabled(true);
    contexts_->meta->isInterstitialAfterClaim(false);
    if (value == AdsResultComponent::Type::Skipped) {
        Leave();
    } else if (value == AdsResultComponent::Type::Watched) {
        if (RewardService* rewards = services_->rewardService()) {
            // The chest counts as a race chest here, unlike the boss and subscription chests of
            // the open button. The giver is read from the component, so the chest must still be in
            // its video state.
            rewards->AddRewardsFromChest(ChestPlacementType::Race, true, "", {chest.resultVideoChest().chestGiverId});
        }
    }
}

void ResultScreenChestForVideoState::Skip_OnClick() { Leave(); }

// Shared by the skip button and by a skipped video, so the two leave in the same way and only
// once.
void ResultScreenChestForVideoState::Leave() {
    if (left_ || services_ == nullptr || services_->gameService() == nullptr) return;
    // Set only after the game service is found, so a tap that could not leave does not block a
    // later one. Once set, it also stops OpenForVideo_OnClick from asking for a video during the
    // switch.
    left_ = true;
    services_->gameService()->SetGameStateWithSwitchPlane(GameState::HangarMain);
}

// The two buttons change together, so a request can't leave one of them working alone.
void ResultScreenChestForVideoState::SetButtonsEnabled(bool enabled) {
    SetButtonEnabled(openForVideoButton.get(), enabled);
    SetButtonEnabled(skipButton.get(), enabled);
}

}  // namespace game
