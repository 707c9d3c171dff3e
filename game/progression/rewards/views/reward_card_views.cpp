/*
 * Animates and fills in the cards of the rewards screen, through scripts bound to card entities. A
 * big card is placed under its root and given a flight target, flies and turns there, and loses
 * the target once it has settled. That removal is the signal on which its labels appear one by
 * one, and the last of them sets the flag that starts the progress bar. A tap sets a show-fast
 * flag, which each of these stages answers by jumping to its end. The remaining scripts fill in
 * pictures and texts when bound, and one offers to replace a won car for a video or for gems.
 */
#include "game/progression/rewards/views/reward_card_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/vfx_service.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/other/currency_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/card_storage.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"
#include "game/types/vfx_card_type.h"
#include "game/ui/ui_script_types.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

// Counted from the moment the card settles; the rare shine's entity is then destroyed, while the
// idle shine gets no such timer here.
constexpr float kRareShineSeconds = 3.0f;
constexpr float kIdleShineDelay = 0.25f;
// How finely a card's speed curve is summed up into the share of its turn done at each moment.
constexpr int kSpeedSamples = 32;
// Shared by the analytics event and the video request, so that both name the same placement.
constexpr std::string_view RerollPlacement = "reward_screen";

// The batch of rewards on show.
const UiEntity* SelectedRewardEntry(Contexts& contexts) {
    // Stays null when no batch is selected, and each caller checks for that.
    const UiEntity* selected = nullptr;
    contexts.ui->GetGroup(engine::ecs::Matcher::AllOf({UiMatcher::Rewards(), UiMatcher::RewardsSelected()}))
        .ForEach([&](const UiEntity& entry) {
            // ForEach runs through the whole group, so the test keeps the first match instead of
            // the last.
            if (selected == nullptr) selected = &entry;
        });
    return selected;
}

// Gives null for an entity that is not a card or has no reward yet. The scripts then return
// without listening, and their card_ stays empty.
CardEntity* BoundCard(engine::ecs::Entity& entity) {
    auto* card = dynamic_cast<CardEntity*>(&entity);
    return card != nullptr && card->hasRewardCardResult() ? card : nullptr;
}

// The result refers into the loaded screen data and is kept by the flight's callbacks, so that
// data has to outlive the flight.
const RewardScreenData::RewardAppearSettings& AppearSettings(const CardEntity& card) {
    const RewardScreenData& screen = *Data::RewardScreen();
    switch (RewardService::GetRewardEntityType(card.rewardCardResult().value.get())) {
        case RewardEntityType::AbilityCard: return screen.abilityCardSettings;
        case RewardEntityType::Shell: return screen.shellCardSettings;
        // Money, and also a reward of no known kind.
        default: return screen.moneyCardSettings;
    }
}

const RarityData* RarityOf(RarityType rarity) {
    const RaritiesData* rarities = Data::Rarities();
    return rarities ? rarities->GetRarityData(rarity) : nullptr;
}

std::string RarityName(RarityType rarity) {
    const RarityData* data = RarityOf(rarity);
    return data ? data->name : std::string();
}

// Without data for the rarity the label is emptied and keeps the colour it had.
void ColourRarity(const engine::Handle<engine::ui::Text>& label, RarityType rarity) {
    if (!label) return;
    label->SetText(RarityName(rarity));
    if (const RarityData* data = RarityOf(rarity)) label->SetColor(data->gradientColorTop);
}

// The sound a card rings as it settles: only cards and cars of the common, rare and epic kinds have one.
std::string ShowSound(const BaseRewardCardResult* reward) {
    // The name is put together from kind and rarity: a rare ability card gives
    // "ui_chest_card_rare_show", an epic car "ui_chest_epic_show". An empty result means silence,
    // and Settle tests for it.
    RarityType rarity{};
    std::string prefix;
    if (dynamic_cast<const AbilityRewardCardResult*>(reward)) {
        rarity = RewardService::GetAbilityRarityTypeRewardCard(*reward);
        prefix = "ui_chest_card_";
    } else if (const auto* shell = dynamic_cast<const ShellRewardCardResult*>(reward)) {
        rarity = shell->shell.rarityType;
        prefix = "ui_chest_";
    } else {
        return {};
    }
    switch (rarity) {
        case RarityType::Common: return prefix + "common_show";
        case RarityType::Rare: return prefix + "rare_show";
        case RarityType::Epic: return prefix + "epic_show";
        default: return {};
    }
}

}  // namespace

void RewardCardAppearBehaviour::Describe(engine::TypeBuilder<RewardCardAppearBehaviour>& type) {
    type.Name("RewardCardAppearBehaviour").Base<engine::Script>();
    type.Field("bigCardRoot", &RewardCardAppearBehaviour::bigCardRoot)
        .Required()
        .Field("smallCardRoot", &RewardCardAppearBehaviour::smallCardRoot)
        .Required()
        .Field("smallShellRoot", &RewardCardAppearBehaviour::smallShellRoot)
        .Required()
        .Field("flightTarget", &RewardCardAppearBehaviour::flightTarget)
        .Required();
}

void RewardCardAppearBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The script waits for any card that receives a reward, not for one bound card, so it listens
    // through an entity of its own in the card context.
    holder_.Create(*game.contexts.card).AddAnyRewardCardResultListener(engine::Handle(this));
}

void RewardCardAppearBehaviour::OnAnyRewardCardResult(CardEntity& entity, std::shared_ptr<BaseRewardCardResult> value) {
    if (entity.isRewardCardBig()) {
        // The parent is set before the target, because the flight converts the target into the
        // space of the card's parent.
        entity.ReplaceParent(bigCardRoot, /*worldPositionStays=*/false);
        if (flightTarget) entity.ReplacePointTarget(flightTarget->position());
        return;
    }
    // Grid cards are only placed. They get no flight target here, so they neither fly nor send the
    // signal that reveals the labels.
    const bool isShell = RewardService::GetRewardEntityType(value.get()) == RewardEntityType::Shell;
    entity.ReplaceParent(isShell ? smallShellRoot : smallCardRoot, /*worldPositionStays=*/false);
}

void RewardCardMovePointBehaviour::Describe(engine::TypeBuilder<RewardCardMovePointBehaviour>& type) {
    type.Name("RewardCardMovePointBehaviour").Base<engine::Script>();
    type.Field("frontShirtRoot", &RewardCardMovePointBehaviour::frontShirtRoot)
        .Required()
        .Field("rotateRoot", &RewardCardMovePointBehaviour::rotateRoot)
        .Required();
}

void RewardCardMovePointBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    CardEntity* card = BoundCard(entity);
    if (card == nullptr) return;
    card_ = engine::ecs::Ref<CardEntity>(card);
    contexts_ = &game.contexts;
    sound_ = game.services.soundService();
    vfx_ = game.services.vfxService();
    // The flags are cleared at each binding; left over from an earlier card they would stop this
    // one from landing, settling or turning.
    hasLanded_ = hasSettled_ = isTurning_ = false;
    card->AddCardPointTargetListener(engine::Handle(this));
    card->AddRewardCardShowFastListener(engine::Handle(this));
    // A card that does not turn would never reach the code that takes its shirt away, so it is
    // uncovered at once.
    if (!AppearSettings(*card).isRotation && frontShirtRoot) frontShirtRoot->SetActive(false);
}

// Starts the flight. Growth and turn begin partway along it, from the jump's update callback, and
// their handles join running_ so that a tap can stop them all.
void RewardCardMovePointBehaviour::OnPointTarget(CardEntity& entity, engine::Vec3 value) {
    const RewardScreenData::RewardAppearSettings& settings = AppearSettings(entity);
    engine::Node& card = node();
    card.SetLocalScale({0, 0, 1});
    engine::Node* parent = card.parent();
    // Takes the world position into the parent's space; the 1 in the fourth place makes the
    // parent's offset count. With an unscaled, unturned parent at x 100, a world x of 150 becomes
    // 50.
    const engine::Vec3 target =
        parent ? engine::Vec3(glm::inverse(parent->localToWorld()) * glm::vec4(value, 1)) : value;
    if (settings.isBlockUserInput) contexts_->ui->isBlockUserTouch(true);
    // The floor keeps the divisions by the duration below defined when the settings say zero.
    const float duration = std::max(settings.durationFlightCard, 0.01f);
    bool grown = false;
    engine::TweenHandle jump = tweens_.Jump<engine::Vec3>(
        engine::Owner(card), [&card] { return card.localPosition(); },
        [&card](engine::Vec3 position) { card.SetLocalPosition(position); }, target, settings.heightFlightCard, 1,
        duration);
    // The lambda is mutable so that its own copy of "grown" lasts from one update to the next and
    // growth starts just once per flight.
    jump.OnUpdate([this, jump, &settings, duration, grown]() mutable {
        const float elapsed = jump.elapsed();
        const float rest = duration - elapsed;
        // Growth gets only the time that is left, so it ends with the flight: in a flight of 1
        // second with a share of 0.6, it starts at 0.6 and runs for 0.4.
        if (!grown && elapsed / duration >= settings.rewardScale.flightPercentPath) {
            grown = true;
            engine::Node& grow = node();
            running_.push_back(tweens_.To<engine::Vec3>(
                engine::Owner(grow), [&grow] { return grow.localScale(); },
                [&grow](engine::Vec3 scale) { grow.SetLocalScale(scale); }, {1, 1, 1}, std::max(rest, 0.01f)));
        }
        // isTurning_ is a member, unlike "grown", and lets the turn start once per binding.
        if (settings.isRotation && !isTurning_ && elapsed / duration >= settings.rewardRotation.flightPercentPath) {
            isTurning_ = true;
            Turn(rest);
        }
    });
    // Full scale is set outright, as the growth may not have quite finished. A turning card only
    // lands here; it settles when its turn ends, which may be later.
    jump.OnComplete([this, &settings] {
        node().SetLocalScale({1, 1, 1});
        Landed();
        if (!settings.isRotation) Settle();
    });
    running_.push_back(jump);
}

void RewardCardMovePointBehaviour::Turn(float rest) {
    const RewardScreenData& screen = *Data::RewardScreen();
    const RewardScreenData::RewardRotation* rotation = &AppearSettings(*card_).rewardRotation;
    // A car may have a rotation of its own by rarity, which then replaces the general one. A
    // rarity missing from the map keeps the general settings.
    if (const auto* shell = dynamic_cast<const ShellRewardCardResult*>(card_->rewardCardResult().value.get())) {
        if (const auto found = screen.cardShellRotations.find(shell->shell.rarityType);
            found != screen.cardShellRotations.end()) {
            rotation = &found->second;
        }
    }
    // Without a duration of its own the turn is fitted into the rest of the flight. A custom one
    // may run on after the landing.
    const float duration = rotation->isCustomDuration ? rotation->duration : rest;
    // An opened card turns from its back, with its face waiting beneath the shirt.
    if (rotation->isOpenedCard) SetTurn(-180);
    if (rotation->isRotateBySpeed) {
        TurnBySpeed(*rotation);
    } else {
        TurnByTurns(*rotation, duration);
    }
}

// Half turns by quarters: the face shows for good from the last half turn on.
void RewardCardMovePointBehaviour::TurnByTurns(const RewardScreenData::RewardRotation& rotation, float duration) {
    int turns = std::max(rotation.countTurns, 1);
    // An opened card starts on its back, so it needs an odd number of half turns to end face up.
    // With 2 asked it makes 3: from -180 by 3 times -180 to -720, a multiple of 360.
    if (rotation.isOpenedCard && turns % 2 == 0) ++turns;
    // Each half turn takes two steps, so 3 half turns in 1.2 seconds make 6 steps of 0.2 seconds.
    const float step = std::max(duration, 0.01f) / static_cast<float>(turns) / 2.0f;
    const float from = rotateRoot ? glm::degrees(glm::eulerAngles(rotateRoot->localRotation()).y) : 0;
    float angle = rotation.isOpenedCard ? -180.0f : from;
    engine::SequenceHandle turning = tweens_.Sequence(engine::Owner(*this));
    for (int i = 0; i < 2 * turns; ++i) {
        const bool last = i == 2 * turns - 1;
        const float start = angle;
        // A card that starts face up always ends on -360. With 2 half turns from 0 the stops are
        // -90, -180, -270 and -360. An opened card just goes on by quarters, as its count is
        // already odd.
        angle = last && !rotation.isOpenedCard ? -360.0f : angle - 90.0f;
        turning.Append(
            tweens_.Virtual(engine::Owner(*this), start, angle, step, [this](float degrees) { SetTurn(degrees); })
                .SetEase(engine::Ease::Linear));
    }
    // ShowFace replaces the accumulated angle with the plain upright position before the card
    // settles.
    turning.AppendCallback([this] {
        ShowFace();
        Settle();
    });
    running_.push_back(turning);
}

// Spins at the speed that the designer's curve draws over the turn, up to about its top speed and down again. The
// turn is stretched to the nearest whole turn past the half turn it starts from, so that it ends face up.
void RewardCardMovePointBehaviour::TurnBySpeed(const RewardScreenData::RewardRotation& rotation) {
    const float duration = std::max(rotation.duration, 0.01f);
    // The share of the turn done by each point of the time: the speed curve summed up in even steps.
    auto done = std::make_shared<std::array<float, kSpeedSamples + 1>>();
    // Each step samples the curve at its middle, the first at 0.5/32. Negative speeds count as
    // zero, so the sums never fall and the card never spins backwards.
    for (int i = 1; i <= kSpeedSamples; ++i) {
        const float t = (static_cast<float>(i) - 0.5f) / kSpeedSamples;
        (*done)[i] = (*done)[i - 1] + std::max(rotation.curveSpeed.Evaluate(t), 0.0f) / kSpeedSamples;
    }
    // The steps have equal width over a time from 0 to 1, so the last sum is also the mean of the
    // curve.
    const float meanSpeed = (*done)[kSpeedSamples];
    // A curve with no positive speed would leave only zeros and a division by zero later. The turn
    // then runs evenly, with a total of 1.
    if (meanSpeed <= 0) {
        for (int i = 0; i <= kSpeedSamples; ++i) (*done)[i] = static_cast<float>(i) / kSpeedSamples;
    }
    const float sweep = rotation.maxSpeedDegreesRotate * duration * (meanSpeed > 0 ? meanSpeed : 1.0f);
    // At 720 degrees a second for 1.5 seconds with a mean of 0.5, the sweep is 540, and 180 + 360
    // * 1 keeps it. A sweep of 700 is rounded to 540 too, and a very small one still gives the
    // half turn of 180.
    const float degrees = 180.0f + 360.0f * std::max(0.0f, std::round((sweep - 180.0f) / 360.0f));
    const float total = (*done)[kSpeedSamples];
    engine::TweenHandle spin =
        tweens_.Virtual(engine::Owner(*this), 0, 1, duration, [this, done, degrees, total](float p) {
            // Progress picks a place between two samples: 0.5 gives 16. The index stops at 31, so
            // that i + 1 stays inside the table when progress reaches 1.
            const float at = std::clamp(p, 0.0f, 1.0f) * kSpeedSamples;
            const int i = std::min(static_cast<int>(at), kSpeedSamples - 1);
            const float share = std::lerp((*done)[i], (*done)[i + 1], at - static_cast<float>(i)) / total;
            // Division by the total makes the share end at exactly 1. For a turn of 540 the angle
            // therefore runs from -180 to -720, which is face up.
            SetTurn(-180.0f - degrees * share);
        });
    spin.SetEase(engine::Ease::Linear);
    spin.OnComplete([this] {
        ShowFace();
        Settle();
    });
    running_.push_back(spin);
}

// The card faces away while the turn passes its back: the shirt shows then, the face otherwise.
void RewardCardMovePointBehaviour::SetTurn(float degrees) {
    if (rotateRoot) rotateRoot->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    // The cosine is negative when the angle is more than a quarter turn from the front, on any
    // lap: -180 gives -1 and shows the shirt, -360 gives 1 and hides it.
    if (frontShirtRoot) frontShirtRoot->SetActive(std::cos(glm::radians(degrees)) < 0);
}

void RewardCardMovePointBehaviour::ShowFace() {
    // The quaternion is written with w first, so this is no rotation at all.
    if (rotateRoot) rotateRoot->SetLocalRotation({1, 0, 0, 0});
    if (frontShirtRoot) frontShirtRoot->SetActive(false);
}

void RewardCardMovePointBehaviour::Landed() {
    // A hurried card may get here twice: once when its flight ends, and again from a tap while it
    // is still turning.
    if (hasLanded_) return;
    hasLanded_ = true;
    if (!card_) return;
    if (AppearSettings(*card_).isBlockUserInput) {
        // Lifts the touch block that OnPointTarget set under the same setting. Without this the
        // screen would stay closed to touches.
        if (UiEntity* block = contexts_->ui->blockUserTouchEntity()) block->isDestroyed(true);
    }
    // Cards hurried by a tap land without the vibration.
    if (!card_->isRewardCardShowFast()) {
        if (VibrationService* vibration = Services::sharedInstance().vibrationService()) {
            vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
        }
    }
}

// Landed for good: a squash that springs back, the card's own sound and its shines; money only lands.
void RewardCardMovePointBehaviour::Settle() {
    // Settling happens once per binding, whether the flight, the turn or a tap leads here first.
    if (hasSettled_ || !card_) return;
    hasSettled_ = true;
    CardEntity& card = *card_;
    const BaseRewardCardResult* reward = card.rewardCardResult().value.get();
    if (RewardService::GetRewardEntityType(reward) != RewardEntityType::Money) {
        const RewardScreenData::RewardAppearSettings& settings = AppearSettings(card);
        if (settings.isUseBounce) {
            engine::Node& bounced = node();
            const RewardScreenData::RewardBounce& bounce = settings.rewardBounce;
            // The squash is set in one step and only the way back is animated, ending at the scale
            // from the settings.
            bounced.SetLocalScale({bounce.indentation.x, bounce.indentation.y, 1});
            running_.push_back(tweens_
                                   .To<engine::Vec3>(
                                       engine::Owner(bounced), [&bounced] { return bounced.localScale(); },
                                       [&bounced](engine::Vec3 scale) { bounced.SetLocalScale(scale); },
                                       {bounce.scaleData.scale.x, bounce.scaleData.scale.y, 1},
                                       bounce.scaleData.duration)
                                   .SetEase(bounce.scaleData.ease));
        }
        const std::string sound = ShowSound(reward);
        if (sound_ && !sound.empty()) sound_->PlaySound(sound);
        if (vfx_) {
            engine::ecs::Ref<UiEntity> rare(vfx_->CreateVfxChestCard(VfxCardType::ShineRare, card, 0));
            running_.push_back(
                tweens_.Sequence(engine::Owner(*this)).AppendInterval(kRareShineSeconds).AppendCallback([rare] {
                    // The shine may be gone before the three seconds are over, so the held
                    // reference is tested before it is used.
                    if (rare->entityEnabled()) rare->isDestroyed(true);
                }));
            vfx_->CreateVfxChestCard(VfxCardType::ShineIdle, card, kIdleShineDelay);
        }
    }
    // Done for money as well. RewardCardSequenceInfoBehaviour listens for this removal, so without
    // it the labels would stay hidden and the progress bar would not fill.
    if (card.hasPointTarget()) card.RemovePointTarget();
}

// A tap on the way: the card is where its flight would end, full size and face up.
void RewardCardMovePointBehaviour::OnRewardCardShowFast(CardEntity& entity) {
    // A tap does nothing before the card has a target or after it has settled.
    if (hasSettled_ || !entity.hasPointTarget()) return;
    // The tweens are stopped first, since a running one would go on writing position, scale or
    // angle over the values set below.
    for (engine::TweenHandle& tween : running_) tween.Kill();
    running_.clear();
    engine::Node& card = node();
    if (engine::Node* parent = card.parent()) {
        card.SetLocalPosition(
            engine::Vec3(glm::inverse(parent->localToWorld()) * glm::vec4(entity.pointTarget().value, 1)));
    }
    card.SetLocalScale({1, 1, 1});
    // From here the card goes through the same landing and settling as at the end of a flight, so
    // the touch block, the sound and the signal to the labels are all dealt with.
    ShowFace();
    Landed();
    Settle();
}

void RewardCardMovePointBehaviour::DestroyListeners() {
    for (engine::TweenHandle& tween : running_) tween.Kill();
    running_.clear();
    // Restores the covered, unturned look for the next binding, because CreateListeners can hide
    // the shirt but does not bring it back.
    if (frontShirtRoot) frontShirtRoot->SetActive(true);
    if (rotateRoot) rotateRoot->SetLocalRotation({1, 0, 0, 0});
    // Listeners are taken off only while the entity is still enabled; the card may have been
    // destroyed before its view.
    if (card_ && card_->entityEnabled()) {
        card_->RemoveCardPointTargetListener(engine::Handle(this));
        card_->RemoveRewardCardShowFastListener(engine::Handle(this));
    }
    card_.Reset();
}

void RewardCardSequenceInfoBehaviour::Describe(engine::TypeBuilder<RewardCardSequenceInfoBehaviour>& type) {
    type.Name("RewardCardSequenceInfoBehaviour").Base<engine::Script>();
    type.Field("labelRoots", &RewardCardSequenceInfoBehaviour::labelRoots)
        .Field("scaleData", &RewardCardSequenceInfoBehaviour::scaleData);
}

void RewardCardSequenceInfoBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CardEntity* card = BoundCard(entity);
    if (card == nullptr) return;
    card_ = engine::ecs::Ref<CardEntity>(card);
    // The labels stay hidden during the flight and come back in OnPointTargetRemoved.
    for (const auto& root : labelRoots) {
        if (root) root->SetActive(false);
    }
    card->AddCardPointTargetRemovedListener(engine::Handle(this));
    card->AddRewardCardShowFastListener(engine::Handle(this));
}

void RewardCardSequenceInfoBehaviour::OnPointTargetRemoved(CardEntity&) {
    // The labels follow one another: three of them at 0.2 seconds each take 0.6 seconds, and the
    // card's info flag is set after the last.
    sequence_ = tweens_.Sequence(engine::Owner(*this));
    for (const auto& root : labelRoots) {
        engine::Node* label = root.get();
        if (label == nullptr) continue;
        // Placed in the sequence ahead of the label's own tween, so that a label turns visible at
        // zero size when its turn comes and not all at the start.
        sequence_.AppendCallback([label] {
            label->SetActive(true);
            label->SetLocalScale({0, 0, 1});
        });
        sequence_.Append(tweens_
                             .To<engine::Vec3>(
                                 engine::Owner(*label), [label] { return label->localScale(); },
                                 [label](engine::Vec3 scale) { label->SetLocalScale(scale); },
                                 {scaleData.scale.x, scaleData.scale.y, 1}, scaleData.duration)
                             .SetEase(scaleData.ease));
    }
    // The callback holds its own reference, independent of card_, which DestroyListeners clears.
    engine::ecs::Ref<CardEntity> card = card_;
    sequence_.AppendCallback([card] {
        // This flag is what RewardCardProgressBarBehaviour waits for before it fills the bar.
        if (card->entityEnabled()) card->isShowRewardCardInfo(true);
    });
    // A card hurried on its way shows its words the moment it lands.
    if (card_->isRewardCardShowFast()) sequence_.Complete();
}

void RewardCardSequenceInfoBehaviour::OnRewardCardShowFast(CardEntity&) {
    // A tap during the flight finds no running sequence here. That case is met when the target
    // goes, where the show-fast flag completes the new sequence at once.
    if (sequence_.active()) sequence_.Complete();
}

void RewardCardSequenceInfoBehaviour::DestroyListeners() {
    // Ends the sequence as complete instead of leaving a label half grown. The final callback
    // still tests that the card is enabled.
    sequence_.Kill(/*complete=*/true);
    if (card_ && card_->entityEnabled()) {
        card_->RemoveCardPointTargetRemovedListener(engine::Handle(this));
        card_->RemoveRewardCardShowFastListener(engine::Handle(this));
    }
    card_.Reset();
}

void RewardCardProgressBarBehaviour::Describe(engine::TypeBuilder<RewardCardProgressBarBehaviour>& type) {
    type.Name("RewardCardProgressBarBehaviour").Base<engine::Script>();
    type.Field("fill", &RewardCardProgressBarBehaviour::fill)
        .Required()
        .Field("label", &RewardCardProgressBarBehaviour::label)
        .Required()
        .Field("fillDuration", &RewardCardProgressBarBehaviour::fillDuration);
}

void RewardCardProgressBarBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CardEntity* card = BoundCard(entity);
    // A card without a quantity has no bar to show, so nothing is set and no listener is added.
    if (card == nullptr || !card->hasQuantity()) return;
    card_ = engine::ecs::Ref<CardEntity>(card);
    card->AddShowRewardCardInfoListener(engine::Handle(this));
    // A card at its highest level needs no copies: "MAX".
    const int owned = card->quantity().value, needed = card->quantity().maxValue;
    // With 3 copies of 10 needed the text is "3/10"; a need of zero marks the highest level.
    SetText(label, needed > 0 ? std::to_string(owned) + "/" + std::to_string(needed) : "MAX");
    // A grid card's bar shows the copies at once; the card on show fills up once its words are in.
    Fill(card->isRewardCardBig() ? 0.0f : static_cast<float>(owned), needed);
}

void RewardCardProgressBarBehaviour::OnShowRewardCardInfo(CardEntity& entity) {
    // The quantity is read again from the entity, as it may no longer be there when the flag
    // arrives.
    if (!entity.hasQuantity()) return;
    const int owned = entity.quantity().value;
    const int needed = entity.quantity().maxValue;
    // Counts from 0 up to the copies owned, and Fill turns each value into a share of the bar. The
    // text was written at binding and does not count along.
    filling_ = tweens_.Virtual(engine::Owner(*this), 0, static_cast<float>(owned), fillDuration,
                               [this, needed](float count) { Fill(count, needed); });
    if (entity.isRewardCardShowFast()) filling_.Complete();
}

void RewardCardProgressBarBehaviour::Fill(float count, int needed) {
    // 3 of 10 fills 0.3 of the bar and 15 of 10 stops at full. A need of zero also shows a full
    // bar, and the test keeps it out of the division.
    if (fill) fill->SetFillAmount(needed > 0 ? std::clamp(count / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f);
}

void RewardCardProgressBarBehaviour::DestroyListeners() {
    filling_.Kill();
    if (card_ && card_->entityEnabled()) card_->RemoveShowRewardCardInfoListener(engine::Handle(this));
    card_.Reset();
}

void RewardCardShirtsBehaviour::Describe(engine::TypeBuilder<RewardCardShirtsBehaviour>& type) {
    type.Name("RewardCardShirtsBehaviour").Base<engine::Script>();
    type.Field("backImage", &RewardCardShirtsBehaviour::backImage)
        .Field("frontImage", &RewardCardShirtsBehaviour::frontImage);
}

void RewardCardShirtsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CardEntity* card = BoundCard(entity);
    if (card == nullptr) return;
    const RewardScreenData& screen = *Data::RewardScreen();
    const BaseRewardCardResult* reward = card->rewardCardResult().value.get();
    // Money's shirts are the starting choice and stay for any reward that is neither a car nor an
    // ability card.
    const RewardScreenData::RewardShirts* shirts = &screen.moneyRewardShirts;
    if (const auto* shell = dynamic_cast<const ShellRewardCardResult*>(reward)) {
        shirts = &screen.GetShirts(shell->shell.rarityType, /*isAbility=*/false);
    } else if (dynamic_cast<const AbilityRewardCardResult*>(reward)) {
        shirts = &screen.GetShirts(RewardService::GetAbilityRarityTypeRewardCard(*reward), /*isAbility=*/true);
    }
    // Only the pictures are chosen here; whether the front shirt shows is left to
    // RewardCardMovePointBehaviour.
    if (backImage) backImage->SetSprite(shirts->backShirt);
    if (frontImage) frontImage->SetSprite(shirts->frontShirt);
}

void RewardMoneyBehaviour::Describe(engine::TypeBuilder<RewardMoneyBehaviour>& type) {
    type.Name("RewardMoneyBehaviour").Base<engine::Script>();
    type.Field("quantity", &RewardMoneyBehaviour::quantity)
        .Required()
        .Field("icon", &RewardMoneyBehaviour::icon)
        .Required()
        .Field("littleIcon", &RewardMoneyBehaviour::littleIcon)
        .Required()
        .Field("title", &RewardMoneyBehaviour::title)
        .Field("description", &RewardMoneyBehaviour::description);
}

void RewardMoneyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    CardEntity* card = BoundCard(entity);
    const auto* money =
        card ? dynamic_cast<const MoneyRewardCardResult*>(card->rewardCardResult().value.get()) : nullptr;
    const CurrencyData* currency = Data::Currency();
    // A card with another kind of reward, or missing currency data, leaves the texts and icons as
    // they are.
    if (money == nullptr || currency == nullptr) return;
    SetText(quantity, "+" + Int64Extension::ToAbbreviatedString(money->quantity, 5));
    if (icon) icon->SetSprite(currency->GetCurrencyIcon(money->currencyType));
    if (littleIcon) littleIcon->SetSprite(currency->GetCurrencyLittleIcon(money->currencyType));
    // Grid cards show just the amount and the icons; the name and the description are for the big
    // card.
    if (!card->isRewardCardBig()) return;
    SetText(title, currency->GetNameCurrencyType(money->currencyType));
    SetText(description, currency->GetDescriptionCurrencyType(money->currencyType));
}

void RewardAbilityBehaviour::Describe(engine::TypeBuilder<RewardAbilityBehaviour>& type) {
    type.Name("RewardAbilityBehaviour").Base<BaseCardBorderBehaviour>();
    type.Field("icon", &RewardAbilityBehaviour::icon)
        .Required()
        .Field("quantity", &RewardAbilityBehaviour::quantity)
        .Required()
        .Field("title", &RewardAbilityBehaviour::title)
        .Field("rarity", &RewardAbilityBehaviour::rarity)
        .Field("level", &RewardAbilityBehaviour::level);
}

void RewardAbilityBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    CardEntity* card = BoundCard(entity);
    const auto* ability =
        card ? dynamic_cast<const AbilityRewardCardResult*>(card->rewardCardResult().value.get()) : nullptr;
    // The cast is null for a missing card as well as for another kind of reward, so this one test
    // covers both.
    if (ability == nullptr) return;
    const CardType type = ability->abilityType;
    const CardUiData* ui = Data::Cards()->GetUiData(type);
    if (icon && ui) icon->SetSprite(ui->icon);
    SetText(quantity, "x" + std::to_string(ability->quantity));
    SetBorderColor(type);
    if (!card->isRewardCardBig()) return;
    if (ui) SetText(title, ui->title);
    ColourRarity(rarity, RewardService::GetAbilityRarityTypeRewardCard(*ability));
    if (PrefsService* prefs = game.services.prefsService()) {
        // The reward holds only the number of copies, so the level comes from the player's stored
        // progress for that card.
        SetText(level, "Lvl " + std::to_string(CardsProgress::GetPrefsStorage(type, *prefs).Level()));
    }
}

void RewardShellBehaviour::Describe(engine::TypeBuilder<RewardShellBehaviour>& type) {
    type.Name("RewardShellBehaviour").Base<BaseCarIconBehaviour>();
    type.Field("level", &RewardShellBehaviour::level)
        .Required()
        .Field("health", &RewardShellBehaviour::health)
        .Field("title", &RewardShellBehaviour::title)
        .Field("rarity", &RewardShellBehaviour::rarity)
        .Field("classIcon", &RewardShellBehaviour::classIcon)
        .Required()
        .Field("border", &RewardShellBehaviour::border)
        .Required()
        .Field("borderBack", &RewardShellBehaviour::borderBack)
        .Field("cardsRoot", &RewardShellBehaviour::cardsRoot);
}

void RewardShellBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    CardEntity* card = BoundCard(entity);
    const auto* reward =
        card ? dynamic_cast<const ShellRewardCardResult*>(card->rewardCardResult().value.get()) : nullptr;
    if (reward == nullptr) return;
    // Kept so that OnAnyCard can tell this car's cards from those of other cars on the screen.
    card_ = engine::ecs::Ref<CardEntity>(card);
    const Shell& shell = reward->shell;
    SetCarImage(shell.carType);
    SetText(level, "Lvl " + std::to_string(shell.level));
    const CarsData* cars = Data::Cars();
    const CarData* car = cars ? cars->GetCarData(shell.carType) : nullptr;
    // The cast drops the fraction: a health of 1249.7 is shown as 1249.
    if (car) SetText(health, std::to_string(static_cast<int>(car->Health.GetHealth(shell.rarityType, shell.level))));
    const CarClassData* carClass = car && cars ? cars->GetCarClassData(car->classType) : nullptr;
    if (classIcon && carClass) classIcon->SetSprite(carClass->icon);
    if (const RarityData* data = RarityOf(shell.rarityType)) PaintRarityFrame(*data, border.get(), borderBack.get());
    if (card->isRewardCardBig()) {
        if (car) SetText(title, car->name);
        ColourRarity(rarity, shell.rarityType);
    }
    // The car's ability cards are separate entities, so they are caught by listening to the whole
    // card context.
    holder_.Create(*game.contexts.card).AddCardAnyCardListener(engine::Handle(this));
}

// The car's cards come as cards of their own and line up on its face.
void RewardShellBehaviour::OnAnyCard(CardEntity& entity, CardType) {
    // Lets through only cards whose handler is this very car, since the listener hears of all
    // cards in the context.
    if (!card_ || !entity.hasCardHandler() || entity.cardHandler().handler != card_ || !cardsRoot) return;
    entity.ReplaceParent(cardsRoot, /*worldPositionStays=*/false);
}

void RewardShellCardReplaceBehaviour::Describe(engine::TypeBuilder<RewardShellCardReplaceBehaviour>& type) {
    type.Name("RewardShellCardReplaceBehaviour").Base<engine::Script>();
    type.Field("replaceButton", &RewardShellCardReplaceBehaviour::replaceButton)
        .Required()
        .Field("replaceButtonRoot", &RewardShellCardReplaceBehaviour::replaceButtonRoot)
        .Required()
        .Field("videoOfferRoot", &RewardShellCardReplaceBehaviour::videoOfferRoot)
        .Required()
        .Field("gemsPriceRoot", &RewardShellCardReplaceBehaviour::gemsPriceRoot)
        .Required()
        .Field("gemsPriceLabel", &RewardShellCardReplaceBehaviour::gemsPriceLabel)
        .Required()
        .Field("noGemsRoot", &RewardShellCardReplaceBehaviour::noGemsRoot)
        .Required()
        .Field("noGemsPriceLabel", &RewardShellCardReplaceBehaviour::noGemsPriceLabel)
        .Required();
    // Gives the click method the name by which a handler can be looked up.
    type.Handler("ReplaceButton_OnClick", &RewardShellCardReplaceBehaviour::ReplaceButton_OnClick);
}

void RewardShellCardReplaceBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    auto* card = dynamic_cast<CardEntity*>(&entity);
    if (card == nullptr) return;
    card_ = engine::ecs::Ref<CardEntity>(card);
    card->AddCardAdsResultListener(engine::Handle(this));
    const UiEntity* entry = SelectedRewardEntry(*contexts_);
    // The button needs both a batch that allows replacing and a price on the card. Otherwise it is
    // hidden, though the listener for video results has already been added.
    if (entry != nullptr && entry->isAllowReplaceShells() && card->hasNewShellPrice()) {
        ShowState();
    } else {
        Show(ButtonActiveType::None);
    }
}

void RewardShellCardReplaceBehaviour::DestroyListeners() {
    if (card_ && card_->entityEnabled()) {
        card_->RemoveCardAdsResultListener(engine::Handle(this));
    }
    card_.Reset();
}

bool RewardShellCardReplaceBehaviour::IsPaidInGems() const {
    // A first replacement is offered for a video. Once the card has been replaced, or while a
    // subscription is active, the price is in gems.
    return contexts_->subscription->isActiveSubscription() || card_->isReplaced();
}

std::int64_t RewardShellCardReplaceBehaviour::SpendableGems() const {
    const MetaEntity* gems = contexts_->meta->gemsEntity();
    // Gems of the batch on show were credited before the screen opened, so they are already in the
    // balance and are taken out again: a balance of 120 with 20 from this batch leaves 100 to
    // spend.
    std::int64_t spendable = Balance(gems);
    if (const UiEntity* entry = SelectedRewardEntry(*contexts_); entry != nullptr && entry->rewards().value) {
        for (const auto& reward : *entry->rewards().value) {
            const auto* money = dynamic_cast<const MoneyRewardCardResult*>(reward.get());
            if (money != nullptr && money->currencyType == CurrencyType::Gem) spendable -= money->quantity;
        }
    }
    return spendable;
}

void RewardShellCardReplaceBehaviour::ShowState() {
    // Switched on first, because the branch without enough gems below may have left the button
    // disabled at an earlier call.
    if (replaceButton) replaceButton->SetInteractable(true);
    if (!IsPaidInGems()) {
        Show(ButtonActiveType::Ads);
        return;
    }
    const std::string price = std::to_string(card_->newShellPrice().price);
    // Having exactly the price is enough: at a price of 50, 50 spendable gems show the price
    // button and 49 the disabled one.
    if (SpendableGems() < card_->newShellPrice().price) {
        if (noGemsPriceLabel) noGemsPriceLabel->SetText(price);
        if (replaceButton) replaceButton->SetInteractable(false);
        Show(ButtonActiveType::NoGems);
    } else {
        if (gemsPriceLabel) gemsPriceLabel->SetText(price);
        Show(ButtonActiveType::Gems);
    }
}

void RewardShellCardReplaceBehaviour::Show(ButtonActiveType state) {
    // At most one of the three inner roots is visible at a time, and None hides the button around
    // them as well.
    if (replaceButtonRoot) replaceButtonRoot->SetActive(state != ButtonActiveType::None);
    if (videoOfferRoot) videoOfferRoot->SetActive(state == ButtonActiveType::Ads);
    if (gemsPriceRoot) gemsPriceRoot->SetActive(state == ButtonActiveType::Gems);
    if (noGemsRoot) noGemsRoot->SetActive(state == ButtonActiveType::NoGems);
}

void RewardShellCardReplaceBehaviour::ReplaceButton_OnClick() {
    // A card that is already set to roll is refused, so a second tap cannot charge for the same
    // replacement again.
    if (!card_ || !card_->entityEnabled() || !card_->hasNewShellPrice() || !card_->hasShell() || card_->isRoll()) {
        return;
    }
    const std::string carId = AnalyticsService::GetCarIdValue(card_->shell().value.carType);
    if (IsPaidInGems()) {
        MetaEntity* gems = contexts_->meta->gemsEntity();
        const std::int64_t price = card_->newShellPrice().price;
        // The sum is tested again at the tap, as the balance may have changed since the button was
        // drawn.
        if (gems == nullptr || SpendableGems() < price) return;
        // The batch's own gems, which the second figure below must go on leaving out. With a
        // balance of 120, 20 of them from the batch, and a price of 50, the stored value becomes
        // 70 and the actual one 50.
        const std::int64_t chestGems = gems->longValue().value - SpendableGems();
        gems->ReplaceLong(gems->longValue().value - price);
        gems->ReplaceActualLong(gems->longValue().value - chestGems);
        gems->ReplaceAnalyticsCurrencySpend(CurrencySpendActivityType::ReplaceCar, price, carId);
        // Set only after the gems are taken, so that a refused payment starts no roll.
        card_->isRoll(true);
        return;
    }
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("video_time", {{"placement", std::string(RerollPlacement)}});
    }
    // Nothing is rolled yet on this path: the request goes out on the card, and OnAdsResult
    // decides when the answer comes back.
    card_->ReplaceAdsRewardedVideoRequested(std::string(RerollPlacement),
                                            AnalyticsService::GetChestFirebaseParameter(std::nullopt),
                                            R"({"car_type": ")" + carId + R"("})");
}

void RewardShellCardReplaceBehaviour::OnAdsResult(CardEntity& entity, AdsResultComponent::Type value) {
    // The result is consumed at once, so that it does not linger on the card after it has been
    // handled. The value was passed by copy and can still be read below.
    entity.RemoveAdsResult();
    // Any other outcome leaves the car as it is and the offer open.
    if (value == AdsResultComponent::Type::Watched) entity.isRoll(true);
}

void RegisterRewardCardScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    // The three scripts that run tweens are registered through AddTweening, which also takes the
    // UI system; the others need only the type registry.
    engine::AddScriptType<RewardCardAppearBehaviour>(types);
    AddTweening<RewardCardMovePointBehaviour>(types, ui);
    AddTweening<RewardCardSequenceInfoBehaviour>(types, ui);
    AddTweening<RewardCardProgressBarBehaviour>(types, ui);
    engine::AddScriptType<RewardCardShirtsBehaviour>(types);
    engine::AddScriptType<RewardMoneyBehaviour>(types);
    engine::AddScriptType<RewardAbilityBehaviour>(types);
    engine::AddScriptType<RewardShellBehaviour>(types);
    engine::AddScriptType<RewardShellCardReplaceBehaviour>(types);
}

}  // namespace game
