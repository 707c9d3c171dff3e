/*
 * Shows the League entities as a scrolling ladder. The scroll view takes in each link as it
 * arrives and decides where to stop; slot scripts on a link pull in the marker, medal and reward
 * that belong to it; small scripts on those views turn entity values into text, sprites and
 * switched nodes. Reward scripts share a base that works out reached and claimed anew and hands
 * both to Show. A claim saves its flag, pays out and then replaces the reward component, which
 * sends the scripts on that reward through Show again.
 */
#include "game/progression/rank/views/league_views.h"

#include <string>
#include <utility>

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/vfx_service.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/league/league_data.h"
#include "game/data/league/league_link.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/sound/audio_keys.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/rank/league_rewards_progress.h"
#include "game/progression/rank/views/rank_ribbon_views.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/rank_service.h"
#include "game/types/chest_placement_type.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/league_screen_enter_context.h"
#include "game/ui/button_behaviours.h"
#include "game/ui/ui_script_types.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The claim's burst lasts this long.
constexpr float kClaimVfxSeconds = 1.0f;
// Amounts from five digits on are written short.
constexpr int kAbbreviationStartDigits = 5;

// Without a rank service the player counts as having reached rank 0.
int MaxAchievedRank(const Services& services) {
    const RankService* rank = services.rankService();
    return rank != nullptr ? rank->GetMaxAchievedRank() : 0;
}

// The rank held now, which may fall. It places the scroll, the sliders and the marker, while
// rewards go by the highest rank ever reached.
std::int64_t CurrentRank(Contexts& contexts) { return Balance(contexts.meta->rankEntity()); }

// The progress object only wraps the prefs, so making one for a single question costs little.
// Without prefs a step reads as unclaimed, which is why the payouts check for prefs themselves.
bool IsClaimed(const Services& services, const LeagueLink& link) {
    PrefsService* prefs = services.prefsService();
    return prefs != nullptr && LeagueRewardsProgress(*prefs).IsClaimed(link);
}

// The entity bound to a view, when it is a League entity.
LeagueEntity* BoundLeagueEntity(engine::ecs::Entity& entity) { return dynamic_cast<LeagueEntity*>(&entity); }

}  // namespace

// ---- The scroll ----

void LeagueLinksScrollViewBehaviour::Describe(engine::TypeBuilder<LeagueLinksScrollViewBehaviour>& type) {
    type.Name("LeagueLinksScrollViewBehaviour").Base<engine::Script>();
    type.Field("rect", &LeagueLinksScrollViewBehaviour::rect)
        .Required()
        .Field("root", &LeagueLinksScrollViewBehaviour::root)
        .Required();
}

LeagueLinksScrollViewBehaviour::LeagueLinksScrollViewBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}

// OnAnyLeagueLink carries the focus and the previous step's rank from one link to the next, so
// both start afresh each time the view is bound.
void LeagueLinksScrollViewBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    focus_.Reset();
    previousValue_ = 0;
    holder_.Create(*game.contexts.league).AddAnyLeagueLinkListener(engine::Handle(this));
}

void LeagueLinksScrollViewBehaviour::DestroyListeners() {
    // The listener sits on the holder entity and goes with it.
    holder_.Destroy();
    focus_.Reset();
}

// A reward reached and not yet claimed draws the ladder to it.
bool LeagueLinksScrollViewBehaviour::SearchLastRewards(const LeagueEntity& reward) const {
    const LeagueLink* link = reward.leagueReward().link;
    return link != nullptr && link->IsAchieved(MaxAchievedRank(*services_)) && !IsClaimed(*services_, *link);
}

// Back from a chest's rewards, the ladder comes back to that chest.
bool LeagueLinksScrollViewBehaviour::ChestSearch(const LeagueEntity& reward) const {
    // Compares addresses, not ranks: both pointers lead into the same rank data, so two steps that
    // share a rank are still told apart.
    return contexts_->league->hasLatestClaimedLeagueLink() &&
           contexts_->league->latestClaimedLeagueLink().value == reward.leagueReward().link;
}

// Runs for each link and relies on the links coming in ladder order, from the bottom up, since
// previousValue_ must be the rank of the step just below. It places the link, looks for a reward
// to focus on and then decides whether to scroll.
void LeagueLinksScrollViewBehaviour::OnAnyLeagueLink(LeagueEntity& link) {
    // A link without a view or value is passed over and leaves previousValue_ as it was.
    if (!link.hasView() || !link.hasLeagueValue()) return;
    link.ReplaceParent(root, /*worldPositionStays=*/false);
    // At once, so that the ladder's layout holds the link by the time the scroll snaps to it.
    if (IViewService* views = services_->viewService()) views->SetParent(link);
    // The search ends with the first match. As the links come from the bottom up, the lowest of
    // several unclaimed rewards draws the ladder.
    if (!focus_) {
        const bool fromReward =
            contexts_->league->hasLeagueScreenEnterContext() &&
            contexts_->league->leagueScreenEnterContext().value == LeagueScreenEnterContext::FromReward;
        bool focused = false;
        contexts_->league->GetGroup(LeagueMatcher::LeagueReward()).ForEach([&](LeagueEntity& reward) {
            // ForEach runs through the whole group, so the focused flag makes the remaining
            // rewards fall through. The handler check keeps only the reward that belongs to the
            // link just placed.
            if (focused || !reward.hasView() || reward.leagueReward().handler.get() != &link) return;
            // After a return from a reward only the chest claimed last counts; on any other entry
            // an unclaimed reward does.
            focused = fromReward ? ChestSearch(reward) : SearchLastRewards(reward);
        });
        // The focus link is not yet a link passed: a rank that fell back into its stretch still snaps to it at the
        // next link.
        if (focused) {
            focus_ = Ref<LeagueEntity>(&link);
            return;
        }
    }
    const std::int64_t rank = CurrentRank(*contexts_);
    const int actual = link.leagueValue().actual;
    const LeaguesData& leagues = *Data::Rank()->Leagues();
    const LeagueData* last = leagues.GetNonMasterLeague(leagues.NonMasterLeaguesCount());
    // At or beyond the last step no link may lie ahead of the rank, so each one snaps and the last
    // call decides. With the last step at 300 and rank 350, the ladder ends on the link at 300
    // unless a focus was found.
    const bool aboveLadder = last != nullptr && !last->links.empty() && rank >= last->links.back().actualValue;
    // Steps at 100, 200 and 300 with rank 150: the link at 100 lies below the rank, the one at 200
    // snaps, and at 300 the previous value 200 is already past the rank. At rank 200 both 200 and
    // 300 snap and the later one wins, which is also the link that takes the marker. A focus found
    // earlier replaces the link as the target.
    if ((rank >= previousValue_ && actual >= rank) || aboveLadder) SnapTo(focus_ ? *focus_ : link);
    previousValue_ = actual;
}

// The ladder moves sideways until the link's middle stands at the scroll view's: the content is placed in the window,
// and the window in the scroll view, by their local positions.
void LeagueLinksScrollViewBehaviour::SnapTo(const LeagueEntity& link) {
    engine::Node* content = root.get();
    if (content == nullptr || !rect || !link.hasView() || !link.view().value) return;
    // The link was given its parent only a moment ago; without a rebuild its position would still
    // be the one from before the layout.
    ui_.Rebuild();
    const float window = rect->viewport() != nullptr ? rect->viewport()->node().localPosition().x : 0.0f;
    const float linkX = link.view().value->gameObject().localPosition().x;
    // With the window at 40 and the link at 600 the content moves to -640, which brings the link
    // to the middle. The height is kept, so only the sideways position changes.
    content->SetLocalPosition({-(window + linkX), content->localPosition().y, 0});
}

// ---- A link ----

void LeagueLinkValueBehaviour::Describe(engine::TypeBuilder<LeagueLinkValueBehaviour>& type) {
    type.Name("LeagueLinkValueBehaviour").Base<engine::Script>();
    type.Field("leagueSlider", &LeagueLinkValueBehaviour::leagueSlider).Required();
}

void LeagueLinkValueBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    LeagueEntity* link = BoundLeagueEntity(entity);
    if (link == nullptr) return;
    link_ = Ref<LeagueEntity>(link);
    link->AddLeagueValueListener(engine::Handle(this));
    // The value was set before the link's view was made, so it is shown once by hand; the listener
    // covers later changes.
    if (link->hasLeagueValue()) OnLeagueValue(*link, link->leagueValue().actual, link->leagueValue().range);
}

void LeagueLinkValueBehaviour::DestroyListeners() {
    // The entity may be destroyed before its view lets go, so it must still be enabled and hold
    // the listener component before anything is removed from it.
    if (link_ && link_->entityEnabled() && link_->hasLeagueValueListener())
        link_->RemoveLeagueValueListener(engine::Handle(this));
    link_.Reset();
}

void LeagueLinkValueBehaviour::OnLeagueValue(LeagueEntity&, std::int32_t actual, std::int32_t range) {
    if (!leagueSlider) return;
    leagueSlider->SetRange(0, static_cast<float>(range));
    // Measures the rank from the start of the link's stretch: for a step at 300 with range 100,
    // rank 250 gives 250 + 100 - 300 = 50, half full. A link already passed gets more than its
    // range and one further up a negative number; neither is clamped here.
    leagueSlider->SetValue(static_cast<float>(CurrentRank(*contexts_) + range - actual));
}

// Common to the marker, medal and reward slots. The link is remembered before Listen lets the
// subclass choose what it hears, so a call that comes in finds link_ set. An entity of another
// kind gets no holder and no listener.
void LeagueLinkSlotsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    LeagueEntity* link = BoundLeagueEntity(entity);
    if (link == nullptr) return;
    link_ = Ref<LeagueEntity>(link);
    Listen(holder_.Create(*game.contexts.league));
}

// Moves the arriving view under this slot's root, placed relative to that root and not where it
// stood in the world.
void LeagueLinkSlotsBehaviour::Take(LeagueEntity& entity) {
    if (entity.hasView()) entity.ReplaceParent(root, /*worldPositionStays=*/false);
}

void LeagueLinkRankBehaviour::Describe(engine::TypeBuilder<LeagueLinkRankBehaviour>& type) {
    type.Name("LeagueLinkRankBehaviour").Base<engine::Script>();
    type.Field("root", &LeagueLinkRankBehaviour::root).Required();
}

void LeagueLinkRankBehaviour::Listen(LeagueEntity& holder) {
    holder.AddAnyLeagueLinkRankListener(engine::Handle(this));
}

// The marker sits on the link whose stretch holds the rank, from the link before up to, not including, this one.
void LeagueLinkRankBehaviour::OnAnyLeagueLinkRank(LeagueEntity& marker) {
    // Each link's slot hears of the marker. Once one has taken it, the parent check keeps the
    // others from pulling it away.
    if (!link_ || !marker.hasView() || marker.hasParent() || !link_->hasLeagueValue()) return;
    const std::int64_t rank = CurrentRank(*contexts_);
    const auto& value = link_->leagueValue();
    // A link at 300 with range 100 takes ranks 200 to 299; rank 300 goes to the next link.
    if (value.actual - value.range <= rank && rank < value.actual) Take(marker);
}

void LeagueLinkMedalBehaviour::Describe(engine::TypeBuilder<LeagueLinkMedalBehaviour>& type) {
    type.Name("LeagueLinkMedalBehaviour").Base<engine::Script>();
    type.Field("root", &LeagueLinkMedalBehaviour::root).Required();
}

void LeagueLinkMedalBehaviour::Listen(LeagueEntity& holder) {
    holder.AddAnyLeagueBorderMedalListener(engine::Handle(this));
}

void LeagueLinkMedalBehaviour::OnAnyLeagueBorderMedal(LeagueEntity& medal, Ref<LeagueEntity> handler) {
    // Each slot hears of each medal, so the link that the medal names is compared by identity with
    // the slot's own.
    if (link_ && handler.get() == link_.get()) Take(medal);
}

void LeagueLinkRewardBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardBehaviour>& type) {
    type.Name("LeagueLinkRewardBehaviour").Base<engine::Script>();
    type.Field("root", &LeagueLinkRewardBehaviour::root).Required();
}

void LeagueLinkRewardBehaviour::Listen(LeagueEntity& holder) {
    holder.AddAnyLeagueRewardListener(engine::Handle(this));
}

void LeagueLinkRewardBehaviour::OnAnyLeagueReward(LeagueEntity& reward, const LeagueLink* link,
                                                  Ref<LeagueEntity> handler) {
    if (!link_ || handler.get() != link_.get() || !reward.hasView() || link == nullptr) return;
    Take(reward);
    // Being placed on the open ladder counts as being shown, so a reached reward is saved as
    // discovered and leaves the undiscovered count. One not yet reached keeps its flag unset, so
    // that it still counts as new when the player gets there. A claim replaces the component and
    // may bring this up again, which only repeats the same parent and flag.
    if (PrefsService* prefs = services_->prefsService();
        prefs != nullptr && link->IsAchieved(MaxAchievedRank(*services_))) {
        LeagueRewardsProgress(*prefs).SetDiscovered(*link, true);
    }
}

// ---- The rank marker and the medals ----

void LeagueLinkRankValueBehaviour::Describe(engine::TypeBuilder<LeagueLinkRankValueBehaviour>& type) {
    type.Name("LeagueLinkRankValueBehaviour").Base<engine::Script>();
    type.Field("valueLabel", &LeagueLinkRankValueBehaviour::valueLabel).Required();
}

// The number comes from the rank entity in the Meta context, not from the marker entity this view
// is bound to, which carries no value of its own.
void LeagueLinkRankValueBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    MetaEntity* rank = game.contexts.meta->rankEntity();
    if (rank == nullptr) return;
    rank_ = Ref<MetaEntity>(rank);
    rank->AddMetaLongListener(engine::Handle(this));
    if (rank->hasLong()) OnLong(*rank, rank->longValue().value);
}

void LeagueLinkRankValueBehaviour::DestroyListeners() {
    if (rank_ && rank_->entityEnabled()) rank_->RemoveMetaLongListener(engine::Handle(this));
    rank_.Reset();
}

void LeagueLinkRankValueBehaviour::OnLong(MetaEntity&, std::int64_t value) {
    SetText(valueLabel, std::to_string(value));
}

void LeagueLinkMedalLevelBehaviour::Describe(engine::TypeBuilder<LeagueLinkMedalLevelBehaviour>& type) {
    type.Name("LeagueLinkMedalLevelBehaviour").Base<engine::Script>();
    type.Field("borderLevel", &LeagueLinkMedalLevelBehaviour::borderLevel).Required();
}

void LeagueLinkMedalLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    LeagueEntity* medal = BoundLeagueEntity(entity);
    if (medal == nullptr) return;
    medal_ = Ref<LeagueEntity>(medal);
    medal->AddBorderLevelListener(engine::Handle(this));
    if (medal->hasBorderLevel()) OnBorderLevel(*medal, medal->borderLevel().level);
}

void LeagueLinkMedalLevelBehaviour::DestroyListeners() {
    if (medal_ && medal_->entityEnabled() && medal_->hasBorderLevelListener()) {
        medal_->RemoveBorderLevelListener(engine::Handle(this));
    }
    medal_.Reset();
}

void LeagueLinkMedalLevelBehaviour::OnBorderLevel(LeagueEntity&, std::int32_t level) {
    // Level 2, the one carried by the medals of league 1, is written as II.
    SetText(borderLevel, RankRibbonBehaviour::ToRoman(level));
}

void LeagueLinkMedalValueBehaviour::Describe(engine::TypeBuilder<LeagueLinkMedalValueBehaviour>& type) {
    type.Name("LeagueLinkMedalValueBehaviour").Base<engine::Script>();
    type.Field("value", &LeagueLinkMedalValueBehaviour::value).Required();
}

// The medal has no rank itself; its label shows that of the link it belongs to. So the listener
// goes on the link's entity, and a medal without a link gets none.
void LeagueLinkMedalValueBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    LeagueEntity* medal = BoundLeagueEntity(entity);
    if (medal == nullptr || !medal->hasLeagueBorderMedal() || !medal->leagueBorderMedal().handler) return;
    // The link is kept here as well, so that DestroyListeners can reach it without asking the
    // medal, which may have lost its component by then.
    link_ = medal->leagueBorderMedal().handler;
    link_->AddLeagueValueListener(engine::Handle(this));
    if (link_->hasLeagueValue()) OnLeagueValue(*link_, link_->leagueValue().actual, link_->leagueValue().range);
}

void LeagueLinkMedalValueBehaviour::DestroyListeners() {
    if (link_ && link_->entityEnabled() && link_->hasLeagueValueListener())
        link_->RemoveLeagueValueListener(engine::Handle(this));
    link_.Reset();
}

void LeagueLinkMedalValueBehaviour::OnLeagueValue(LeagueEntity&, std::int32_t actual, std::int32_t) {
    SetText(value, std::to_string(actual));
}

// ---- A reward ----

void LeagueRewardViewBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    LeagueEntity* reward = BoundLeagueEntity(entity);
    if (reward == nullptr || !reward->hasLeagueReward()) return;
    reward_ = Ref<LeagueEntity>(reward);
    holder_.Create(*game.contexts.league).AddAnyLeagueRewardListener(engine::Handle(this));
    ShowOwn();
}

void LeagueRewardViewBehaviour::DestroyListeners() {
    holder_.Destroy();
    reward_.Reset();
}

void LeagueRewardViewBehaviour::OnAnyLeagueReward(LeagueEntity& entity, const LeagueLink*, Ref<LeagueEntity>) {
    if (reward_ && &entity == reward_.get()) ShowOwn();
}

// Reached and claimed are worked out at each call and not stored, so a call after a claim shows
// the new state. Reached goes by the highest rank ever held: a reward once earned stays open when
// the rank falls.
void LeagueRewardViewBehaviour::ShowOwn() {
    const LeagueLink* link = reward_ && reward_->hasLeagueReward() ? reward_->leagueReward().link : nullptr;
    if (link == nullptr) return;
    Show(*link, link->IsAchieved(MaxAchievedRank(*services_)), IsClaimed(*services_, *link));
}

void LeagueLinkRewardButtonBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardButtonBehaviour>& type) {
    type.Name("LeagueLinkRewardButtonBehaviour").Base<engine::Script>();
    type.Field("activeRoot", &LeagueLinkRewardButtonBehaviour::activeRoot)
        .Required()
        .Field("inactiveRoot", &LeagueLinkRewardButtonBehaviour::inactiveRoot)
        .Required();
}

void LeagueLinkRewardButtonBehaviour::Show(const LeagueLink&, bool isAchieved, bool isClaimed) {
    // The active look means ready to claim. A reward not yet reached and one already taken both
    // get the inactive look; the claimed mark tells them apart.
    SetActive(activeRoot, isAchieved && !isClaimed);
    SetActive(inactiveRoot, !(isAchieved && !isClaimed));
}

void LeagueLinkRewardCardButtonBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardCardButtonBehaviour>& type) {
    type.Name("LeagueLinkRewardCardButtonBehaviour").Base<engine::Script>();
    type.Field("button", &LeagueLinkRewardCardButtonBehaviour::button).Required();
}

// A button not yet reached neither takes the tap nor gives when pressed.
void LeagueLinkRewardCardButtonBehaviour::Show(const LeagueLink&, bool isAchieved, bool) {
    if (!button) return;
    button->SetInteractable(isAchieved);
    // The press animation is a separate, optional script on the button's node and does not follow
    // the interactable state by itself.
    if (auto* scale = button->node().GetScript<ButtonScaleBehaviour>()) scale->SetEnabled(isAchieved);
}

void LeagueLinkRewardChestIconBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardChestIconBehaviour>& type) {
    type.Name("LeagueLinkRewardChestIconBehaviour").Base<engine::Script>();
    type.Field("activeImage", &LeagueLinkRewardChestIconBehaviour::activeImage)
        .Required()
        .Field("inactiveImage", &LeagueLinkRewardChestIconBehaviour::inactiveImage)
        .Required();
}

void LeagueLinkRewardChestIconBehaviour::Show(const LeagueLink& link, bool, bool) {
    const std::string& icon = Data::Chests()->GetChestIcon(link.chestType);
    // Both looks get the same icon, so the right chest shows whichever of them is switched on.
    for (const auto& image : {activeImage, inactiveImage}) {
        if (!image) continue;
        image->SetSprite(std::string_view(icon));
        image->SetPreserveAspect(true);
    }
}

void LeagueLinkRewardCurrencyImageBehaviour::Describe(
    engine::TypeBuilder<LeagueLinkRewardCurrencyImageBehaviour>& type) {
    type.Name("LeagueLinkRewardCurrencyImageBehaviour").Base<engine::Script>();
    type.Field("activeCurrencyImage", &LeagueLinkRewardCurrencyImageBehaviour::activeCurrencyImage)
        .Required()
        .Field("inactiveCurrencyImage", &LeagueLinkRewardCurrencyImageBehaviour::inactiveCurrencyImage)
        .Required()
        .Field("sprites", &LeagueLinkRewardCurrencyImageBehaviour::sprites)
        .Required();
}

void LeagueLinkRewardCurrencyImageBehaviour::Show(const LeagueLink& link, bool, bool) {
    const auto sprite = sprites.find(link.currencyType);
    // The kind of reward is checked before the sprite is used, as currencyType matters only for a
    // currency reward. A currency missing from the map leaves the images as they were.
    if (link.reward != LeagueRewardType::Currency || sprite == sprites.end()) return;
    for (const auto& image : {activeCurrencyImage, inactiveCurrencyImage}) {
        if (image) image->SetSprite(std::string_view(sprite->second));
    }
}

void LeagueLinkRewardClaimedMarkBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardClaimedMarkBehaviour>& type) {
    type.Name("LeagueLinkRewardClaimedMarkBehaviour").Base<engine::Script>();
    type.Field("claimedMarkRoot", &LeagueLinkRewardClaimedMarkBehaviour::claimedMarkRoot).Required();
}

void LeagueLinkRewardClaimedMarkBehaviour::Show(const LeagueLink&, bool, bool isClaimed) {
    SetActive(claimedMarkRoot, isClaimed);
}

void LeagueLinkRewardImageBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardImageBehaviour>& type) {
    type.Name("LeagueLinkRewardImageBehaviour").Base<engine::Script>();
    type.Field("lockedImage", &LeagueLinkRewardImageBehaviour::lockedImage)
        .Required()
        .Field("unlockedImage", &LeagueLinkRewardImageBehaviour::unlockedImage)
        .Required();
}

void LeagueLinkRewardImageBehaviour::Show(const LeagueLink&, bool, bool isClaimed) {
    // The locked image gives way on the claim, not on reaching the step: a reward that is ready
    // but not taken still shows it.
    SetActive(lockedImage, !isClaimed);
    SetActive(unlockedImage, isClaimed);
}

// ---- Claiming ----

bool LeagueLinkRewardButtonBaseBehaviour::CanClaim() const {
    return reward_ && reward_->hasLeagueReward() && reward_->leagueReward().link != nullptr &&
           !IsClaimed(*services_, *reward_->leagueReward().link);
}

// Runs the steps common to both kinds of claim and leaves the payout to the subclass's
// ClaimReward. Once that has saved the claimed flag, a second tap stops at CanClaim.
void LeagueLinkRewardButtonBaseBehaviour::ClaimButtonPressed() {
    if (!CanClaim()) return;
    // The reference leads into the rank data, not into the component, so it stays valid when
    // Claimed replaces the component.
    const LeagueLink& link = *reward_->leagueReward().link;
    if (link.IsAchieved(MaxAchievedRank(*services_)) == false) return;
    // The burst is extra: without a service, an effect name or a root it is left out and the claim
    // goes on.
    if (VfxService* vfx = services_->vfxService(); vfx != nullptr && !claimVfx.empty() && claimVfxRoot) {
        UiEntity& burst = vfx->CreateVfxEffect(claimVfx, 0);
        burst.AddParent(claimVfxRoot, /*worldPositionStays=*/false);
        burst.AddUiVfxTimeToDestroy(kClaimVfxSeconds);
    }
    ClaimReward(link);
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
}

// To be called after the flag is saved. Putting back the same step and link changes no data, but
// it notifies the listeners, and the scripts on this reward then read the flag anew and redraw.
void LeagueLinkRewardButtonBaseBehaviour::Claimed(const LeagueLink& link) {
    reward_->ReplaceLeagueReward(&link, reward_->leagueReward().handler);
    SetActive(claimIcon, true);
    if (SoundService* sound = services_->soundService()) sound->PlaySound(AudioKeys::Ui::Screens::League::BUTTON_CLAIM);
}

void LeagueLinkRewardButtonBaseBehaviour::Show(const LeagueLink& link, bool, bool isClaimed) {
    SetActive(claimIcon, isClaimed);
    // With no labels the caption is not even built; otherwise it is built once and shared by them
    // all.
    if (labels.empty()) return;
    const std::string caption = Caption(link);
    for (const auto& label : labels) SetText(label, caption);
}

void LeagueLinkRewardButtonChestBehaviour::Describe(engine::TypeBuilder<LeagueLinkRewardButtonChestBehaviour>& type) {
    type.Name("LeagueLinkRewardButtonChestBehaviour").Base<engine::Script>();
    // Only the icon is required. The labels and the two effect fields may stay empty, and the base
    // checks for that before using them.
    type.Field("claimIcon", &LeagueLinkRewardButtonChestBehaviour::claimIcon)
        .Required()
        .Field("labels", &LeagueLinkRewardButtonChestBehaviour::labels)
        .Field("claimVfx", &LeagueLinkRewardButtonChestBehaviour::claimVfx)
        .Field("claimVfxRoot", &LeagueLinkRewardButtonChestBehaviour::claimVfxRoot);
    type.Handler("ClaimButtonPressed", &LeagueLinkRewardButtonChestBehaviour::ClaimButtonPressed);
}

std::string LeagueLinkRewardButtonChestBehaviour::Caption(const LeagueLink& link) const {
    const ChestsData* chests = Data::Chests();
    return chests ? chests->ChestTitle(link.chestType) : std::string();
}

void LeagueLinkRewardButtonChestBehaviour::ClaimReward(const LeagueLink& link) {
    RewardService* rewards = services_->rewardService();
    PrefsService* prefs = services_->prefsService();
    // Both services are checked before anything is saved, so a missing one cannot leave the step
    // marked as claimed with nothing paid out.
    if (rewards == nullptr || prefs == nullptr) return;
    // The flag goes first, so a tap repeated during the payout is refused.
    LeagueRewardsProgress(*prefs).SetClaimed(link, true);
    // ChestSearch looks for this step when the screen is entered again from the rewards, and the
    // ladder then returns to it.
    contexts_->league->ReplaceLatestClaimedLeagueLink(&link);
    rewards->AddRewardsFromChest(ChestPlacementType::League, /*isAllowReplaceShells=*/true, "", {link.chestGiverID});
    Claimed(link);
}

void LeagueLinkRewardButtonCurrencyBehaviour::Describe(
    engine::TypeBuilder<LeagueLinkRewardButtonCurrencyBehaviour>& type) {
    type.Name("LeagueLinkRewardButtonCurrencyBehaviour").Base<engine::Script>();
    type.Field("claimIcon", &LeagueLinkRewardButtonCurrencyBehaviour::claimIcon)
        .Required()
        .Field("labels", &LeagueLinkRewardButtonCurrencyBehaviour::labels)
        .Field("claimVfx", &LeagueLinkRewardButtonCurrencyBehaviour::claimVfx)
        .Field("claimVfxRoot", &LeagueLinkRewardButtonCurrencyBehaviour::claimVfxRoot);
    type.Handler("ClaimButtonPressed", &LeagueLinkRewardButtonCurrencyBehaviour::ClaimButtonPressed);
}

// Keeps the chest's order of flag, payout and redraw, but leaves the last claimed step alone,
// since coming back to a reward is meant for chests.
void LeagueLinkRewardButtonCurrencyBehaviour::ClaimReward(const LeagueLink& link) {
    PrefsService* prefs = services_->prefsService();
    if (prefs == nullptr) return;
    LeagueRewardsProgress(*prefs).SetClaimed(link, true);
    EarnCurrency(*contexts_->meta, link.currencyType, CurrencyEarnActivityType::LeagueReward, link.currencyAmount);
    Claimed(link);
}

std::string LeagueLinkRewardButtonCurrencyBehaviour::Caption(const LeagueLink& link) const {
    // An amount of 9999 is written out in full and 10000 is shortened; the currency's name follows
    // after a space.
    return Int64Extension::ToAbbreviatedString(link.currencyAmount, kAbbreviationStartDigits) + " " +
           std::string(MissionsService::GetCurrencyName(link.currencyType));
}

void RegisterLeagueScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    // The scroll view takes the UI system in its constructor, so it is added through the helper
    // that passes it on. The shared bases of the slots, reward views and claim buttons are not
    // registered, only the scripts built on them.
    AddWithUi<LeagueLinksScrollViewBehaviour>(types, ui);
    engine::AddScriptType<LeagueLinkValueBehaviour>(types);
    engine::AddScriptType<LeagueLinkRankBehaviour>(types);
    engine::AddScriptType<LeagueLinkMedalBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardBehaviour>(types);
    engine::AddScriptType<LeagueLinkRankValueBehaviour>(types);
    engine::AddScriptType<LeagueLinkMedalLevelBehaviour>(types);
    engine::AddScriptType<LeagueLinkMedalValueBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardButtonBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardCardButtonBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardChestIconBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardCurrencyImageBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardClaimedMarkBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardImageBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardButtonChestBehaviour>(types);
    engine::AddScriptType<LeagueLinkRewardButtonCurrencyBehaviour>(types);
}

}  // namespace game
