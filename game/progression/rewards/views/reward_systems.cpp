/*
 * Runs the rewards screen as a set of reactive systems that pass work to each other through
 * components on shared entities. A raised GetRewardCard flag on the screen entity is one step:
 * RewardCardReceiveSystem clears it and then throws a card, opens the grid, selects the next batch
 * or leaves. RewardsQuantity on the selected batch counts the cards still to throw. Selecting a
 * batch clears the last one's cards and sets up a chest, while AllRewardReceived builds the grid,
 * or rebuilds it after a re-roll has lowered that flag. Teardown reports the chest and then marks
 * the screen's entities destroyed.
 */
#include "game/progression/rewards/views/reward_systems.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/vfx_service.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/other/reward_screen_data.h"
#include "game/data/shells/shell_generation_replace_data.h"
#include "game/model/analytics.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/league.h"
#include "game/model/sound.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/chests/analytic_chest_boost_counter.h"
#include "game/progression/chests/chest_systems.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/shells_storage.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"
#include "game/types/chest_state_type.h"
#include "game/types/game_state.h"
#include "game/types/league_screen_enter_context.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/vfx_chest_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Rewards = RewardService::Rewards;

// A batch that is not a chest throws its first card by itself after this wait; so does a chest after its first tap.
constexpr float kThrowDelay = 0.35f;

// Matches big and grid cards alike, but not the cards on a car's face, which carry no
// RewardCardResult. Marking a card destroyed is enough to drop it from these lookups, so later
// steps no longer count it.
const Matcher& RewardCards() {
    static const Matcher matcher = Matcher::AllOf({CardMatcher::RewardCardResult()}).NoneOf({CardMatcher::Destroyed()});
    return matcher;
}

// The narrower set that a tap or a skip may remove. Grid cards stay out of it, so
// RewardCardReceiveSystem neither hurries nor destroys them when a tap arrives.
const Matcher& BigRewardCards() {
    static const Matcher matcher = Matcher::AllOf({CardMatcher::RewardCardResult(), CardMatcher::RewardCardBig()})
                                       .NoneOf({CardMatcher::Destroyed()});
    return matcher;
}

// What the rewards screen works on: its batches, its cards, its chest and its shadow.
class RewardScreenParts {
public:
    explicit RewardScreenParts(Contexts& contexts)
        : contexts_(contexts),
          entries_(contexts.ui->GetGroup(RewardEntries())),
          cards_(contexts.card->GetGroup(RewardCards())),
          bigCards_(contexts.card->GetGroup(BigRewardCards())),
          chests_(contexts.chest->GetGroup(
              Matcher::AllOf({ChestMatcher::RewardChest()}).NoneOf({ChestMatcher::Destroyed()}))),
          shadows_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::ChestShadow()}).NoneOf({UiMatcher::Destroyed()}))) {
    }

    // Null once no live batch is selected. The search keeps the first match, and the handover in
    // RewardCardReceiveSystem marks the old batch destroyed before it selects the new one, so two
    // selected batches are not seen side by side.
    UiEntity* SelectedEntry() const {
        UiEntity* selected = nullptr;
        entries_.ForEach([&](UiEntity& entry) {
            if (selected == nullptr && entry.isRewardsSelected()) selected = &entry;
        });
        return selected;
    }
    // With unselected set, the batch on show is passed over, which makes this the lookup for the
    // next batch; null then means that none is waiting. Without it the first live batch is
    // returned, selected or not.
    UiEntity* FirstEntry(bool unselected) const {
        UiEntity* first = nullptr;
        entries_.ForEach([&](UiEntity& entry) {
            if (first == nullptr && !(unselected && entry.isRewardsSelected())) first = &entry;
        });
        return first;
    }
    // Expects at most one live reward chest, which HandleSelectRewardSystem upholds by marking the
    // old chest destroyed before it creates another. A batch without a chest leaves nothing to
    // find, so callers test for null.
    ChestEntity* Chest() const { return chests_.GetSingleEntity(); }
    UiEntity* Shadow() const { return shadows_.GetSingleEntity(); }
    // The result goes through the caller's buffer, so use the span only until that buffer is
    // filled again or cleared. Callers mark cards destroyed while looping, which changes what the
    // group matches.
    std::span<const Ref<CardEntity>> Cards(std::vector<Ref<CardEntity>>& buffer) const {
        return cards_.GetEntities(buffer);
    }
    std::span<const Ref<CardEntity>> BigCards(std::vector<Ref<CardEntity>>& buffer) const {
        return bigCards_.GetEntities(buffer);
    }
    UiEntity* Screen() const { return contexts_.ui->screenEntity(); }

private:
    Contexts& contexts_;
    engine::ecs::Group<UiEntity>& entries_;
    engine::ecs::Group<CardEntity>& cards_;
    engine::ecs::Group<CardEntity>& bigCards_;
    engine::ecs::Group<ChestEntity>& chests_;
    engine::ecs::Group<UiEntity>& shadows_;
};

// Returns a reference, so the answer for a kind without a path must outlive the call; the static
// string serves for that. Both callers take an empty path to mean that no asset is to be set.
const std::string& CardPath(const RewardScreenData::ChestSizeCardPath& paths, RewardEntityType kind) {
    static const std::string none;
    switch (kind) {
        case RewardEntityType::Money: return paths.money;
        case RewardEntityType::AbilityCard: return paths.ability;
        case RewardEntityType::Shell: return paths.shell;
        case RewardEntityType::None: break;
    }
    return none;
}

// A car's built-in cards line up on its face as cards of their own, each handled by the car's card, at the level the
// car plays them: the car's level shares it out among them, as in the garage, the shop and the race.
void CreateShellCards(Contexts& contexts, CardEntity& shellCard) {
    // The cast gives null for a reward of another kind and for an empty pointer, and then no cards
    // are made. The entity must already hold its RewardCardResult, which is why CreateRewardCard
    // adds that component before it calls this.
    const auto* shell = dynamic_cast<const ShellRewardCardResult*>(shellCard.rewardCardResult().value.get());
    if (shell == nullptr) return;
    const std::string& asset =
        AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::ShellCard);
    const std::vector<CardType>& builtIn = shell->shell.abilities;
    for (std::size_t position = 0; position < builtIn.size(); ++position) {
        const CardType type = builtIn[position];
        CardEntity& card = contexts.card->CreateEntity();
        card.AddCard(type);
        card.AddAsset(asset);
        const CardData* data = Data::Cards()->GetCardData(type);
        // The position counts as well as the car's level, so two built-in cards of one car can end
        // up at different levels. A type without card data gets a maximum level of 0, and an
        // energy of 0 below.
        card.AddLevel(BuiltInCardLevel(shell->shell.level, static_cast<int>(position), data ? data->MaxLevel() : 0));
        card.AddEnergy(data ? data->energy : 0);
        card.AddCardHandler(Ref<CardEntity>(shellCard));
        card.isPoolView(true);
    }
}

// The car that a re-roll would give next, drawn from the cars this reward has offered so far.
Shell NextShellOffer(const std::vector<Shell>& history, PrefsService& prefs) {
    // The collection is built anew from the preferences for each draw. During a re-roll the garage
    // must therefore be brought up to date before this is called, and the history must already end
    // with the car just given.
    return Data::ShellsReplaceGeneration()->GenerateShell(history, PlayerCollection(prefs), GameRandom::Get());
}

// A car of the grid may be exchanged for another: the first exchange costs a video, unless the player subscribes,
// and each one raises the price in gems by the same step.
void PrepareShellReroll(Contexts& contexts, PrefsService& prefs, CardEntity& card) {
    const auto* shell = dynamic_cast<const ShellRewardCardResult*>(card.rewardCardResult().value.get());
    if (shell == nullptr) return;
    // The history starts with the car the reward gave, so its last element is the car the player
    // holds from this card. The Shell component added next is the car on offer, not the one owned;
    // that one stays in the reward result.
    auto history = std::make_shared<std::vector<Shell>>(std::vector<Shell>{shell->shell});
    card.AddShell(NextShellOffer(*history, prefs));
    card.AddHistoryShells(std::move(history));
    // The price rises by GemsForReplaceCar with each exchange. With a step of 30, a player without
    // a subscription sees 0, 30, 60, and a subscriber sees 30, 60, 90.
    card.AddNewShellPrice(
        contexts.subscription->isActiveSubscription() ? Data::ShellsReplaceGeneration()->GemsForReplaceCar() : 0);
}

// Replacing fits both uses in RewardsChestTapSystem: on the first tap the chest has no state yet,
// on later taps it already has one.
void ReplaceChestState(ChestEntity& chest, ChestStateType state) { chest.ReplaceChestState(state); }

// Shows the first batch: a chest waits for its tap, any other batch throws its first card by itself.
class InitRewardsSystem final : public engine::ecs::System {
public:
    explicit InitRewardsSystem(Contexts& contexts) : parts_(contexts) {}

    void Initialize() override {
        UiEntity* first = parts_.FirstEntry(false);
        if (first == nullptr) return;
        first->isRewardsSelected(true);
        // The delay throws nothing itself. ThrowCardDelaySystem wakes when the component is
        // removed and raises the same flag that a tap would.
        if (!first->hasChest()) first->ReplaceDelayTime(kThrowDelay);
    }

private:
    RewardScreenParts parts_;
};

// A batch's wait is over: its next card is asked for.
class ThrowCardDelaySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit ThrowCardDelaySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::DelayTime().Removed()})), parts_(contexts) {}

protected:
    // Other Ui entities may carry a delay too, so the batch is recognised by its rewards. The
    // second test drops a batch that was given a new delay between the removal and this check.
    bool Filter(UiEntity& entity) override { return entity.hasRewards() && !entity.hasDelayTime(); }
    void Execute(std::span<const Ref<UiEntity>>) override {
        if (UiEntity* screen = parts_.Screen()) screen->isGetRewardCard(true);
    }

private:
    RewardScreenParts parts_;
};

// A tap on the chest: the first opens it and throws the first card a moment later; each later tap while cards are
// thrown makes the chest give.
class RewardsChestTapSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit RewardsChestTapSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::GetRewardCard().Added()})), parts_(contexts) {}

protected:
    // RewardCardReceiveSystem clears this flag, so the present system has to run before it, or the
    // tap would be filtered out here.
    bool Filter(UiEntity& entity) override { return entity.isGetRewardCard(); }
    void Execute(std::span<const Ref<UiEntity>>) override {
        ChestEntity* chest = parts_.Chest();
        UiEntity* entry = parts_.SelectedEntry();
        // A tap during the wait is ignored, so it cannot start the delay over. Batches without a
        // chest leave here as well.
        if (chest == nullptr || entry == nullptr || entry->hasDelayTime()) return;
        // Grid cards are checked along with big ones. While one of them does not show its info
        // yet, the tap belongs to the cards, and the chest must not react to it.
        for (const auto& card : parts_.Cards(buffer_)) {
            if (!card->isShowRewardCardInfo()) return;
        }
        // HandleSelectRewardSystem creates the chest without a state, so a missing state marks the
        // first tap. The delay set here also makes RewardCardReceiveSystem return early for this
        // same tap, so the first card waits for the lid.
        if (!chest->hasChestState()) {
            entry->ReplaceDelayTime(kThrowDelay);
            ReplaceChestState(*chest, ChestStateType::Tap);
        }
        // The sizes differ once a card has been thrown. With three rewards, the first tap finds 3
        // against 3 and does nothing more here; after the first throw it is 3 against 2, and a tap
        // moves the chest again.
        if (entry->hasRewards() && entry->rewards().value &&
            static_cast<int>(entry->rewards().value->size()) != entry->rewardsQuantity().value) {
            ReplaceChestState(*chest, ChestStateType::Tap);
        }
    }

private:
    RewardScreenParts parts_;
    std::vector<Ref<CardEntity>> buffer_;
};

// The skip button: the cards on show go, and the batch goes straight to its grid.
class RewardSkipSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit RewardSkipSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Skip().Added()})), parts_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isSkip(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        UiEntity& screen = *entities.front();
        screen.isSkip(false);
        screen.isGetRewardCard(true);
        // The cards must be gone before the raised flag is handled: RewardCardReceiveSystem would
        // otherwise find one still in flight, merely hurry it and stop there.
        for (const auto& card : parts_.BigCards(buffer_)) card->isDestroyed(true);
        // With nothing left to throw, the next step passes the throwing branch and opens the grid,
        // or moves on if the batch has no grid to show. The skipped rewards stay in the batch's
        // list, from which the grid is built.
        if (UiEntity* entry = parts_.SelectedEntry()) entry->ReplaceRewardsQuantity(0);
    }

private:
    RewardScreenParts parts_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A tap, or a finished wait: hurries the card still on its way, or takes the card on show and throws the next; after
// the last card a chest's batch shows its grid, and then the next batch, or the way back, follows.
class RewardCardReceiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    RewardCardReceiveSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::GetRewardCard().Added()})),
          contexts_(contexts),
          services_(services),
          parts_(contexts),
          targets_(contexts.ui->GetGroup(
              Matcher::AllOf({UiMatcher::TargetOpenedScreen()}).NoneOf({UiMatcher::Destroyed()}))) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isGetRewardCard(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        // The flag is lowered before any early return, so that a tap which is ignored can still be
        // followed by another one that raises the flag anew.
        for (const auto& entity : entities) entity->isGetRewardCard(false);
        UiEntity* entry = parts_.SelectedEntry();
        // During a batch's delay a tap is swallowed; the end of the delay raises the flag again
        // through ThrowCardDelaySystem.
        if (entry == nullptr || entry->hasDelayTime()) return;
        bool hurried = false;
        // One tap does one thing: a card still on its way is hurried and the step ends, while a
        // card already showing its info is taken and the step goes on to throw the next. A card in
        // flight thus needs two taps, one to land it and one to take it.
        for (const auto& card : parts_.BigCards(buffer_)) {
            if (card->isShowRewardCardInfo()) {
                card->isDestroyed(true);
            } else {
                card->isRewardCardShowFast(true);
                hurried = true;
            }
        }
        if (hurried) return;
        const int left = entry->hasRewardsQuantity() ? entry->rewardsQuantity().value : 0;
        const Rewards* rewards = entry->hasRewards() ? entry->rewards().value.get() : nullptr;
        // Cards are thrown from the back of the list. With three rewards, left is 3, 2, 1 and the
        // indices are 2, 1, 0. The upper bound keeps a count larger than the list from reading
        // past its end; the step then falls through to the branches below.
        if (left > 0 && rewards != nullptr && left <= static_cast<int>(rewards->size())) {
            CreateRewardCard(contexts_, services_, (*rewards)[left - 1], /*isBig=*/true, 0);
            entry->ReplaceRewardsQuantity(left - 1);
        } else if (entry->isRewardsShowAllCards() && !entry->isAllRewardReceived()) {
            entry->isAllRewardReceived(true);
        } else if (UiEntity* next = parts_.FirstEntry(/*unselected=*/true)) {
            // The old batch is marked destroyed before the next is selected, so that SelectedEntry
            // finds the new one. The selection in turn wakes HandleSelectRewardSystem, which
            // clears the old chest and cards.
            entry->isDestroyed(true);
            next->isRewardsSelected(true);
        } else {
            GoToTarget();
        }
    }

private:
    // Back where the rewards came from; a result goes on to the garage.
    void GoToTarget() {
        // Without a target the game state is left as it is. The target entity itself is kept here
        // and goes in the teardown.
        UiEntity* target = targets_.GetSingleEntity();
        if (target == nullptr) return;
        GameState state = target->targetOpenedScreen().value;
        if (state == GameState::Result) state = GameState::HangarMain;
        // The context is set before the game state changes, so it is already in place for whatever
        // reacts to entering the league.
        if (state == GameState::League)
            contexts_.league->ReplaceLeagueScreenEnterContext(LeagueScreenEnterContext::FromReward);
        contexts_.game->ReplaceGameState(state);
        if (target->hasTargetOpenedAchievement()) {
            const AchievementType achievement = target->targetOpenedAchievement().value;
            // Only these two kinds reopen their panel; another achievement type changes nothing
            // beyond the game state.
            if (achievement == AchievementType::Quest || achievement == AchievementType::Daily) {
                contexts_.ui->CreateEntity().AddAchievementsPanel(achievement, AchievementsPanelState::Open);
            }
        }
    }

    Contexts& contexts_;
    Services& services_;
    RewardScreenParts parts_;
    engine::ecs::Group<UiEntity>& targets_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A car of the grid exchanged, paid by a video or gems: the player gives up the car last given and owns the offered
// one, which flies in as a big card; the next tap brings the grid back, every car's cards with it.
class ReplaceRewardShellCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    ReplaceRewardShellCardSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::Roll().Added()})),
          contexts_(contexts),
          services_(services),
          parts_(contexts),
          shellFaceCards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::CardHandler()}))) {}

protected:
    // PrepareShellReroll gives a history to grid cards that hold a car, so a big card or a card of
    // another kind does not pass.
    bool Filter(CardEntity& entity) override {
        return entity.isRoll() && entity.hasRewardCardResult() && entity.hasHistoryShells();
    }
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        CardEntity& card = *cards.front();
        auto* reward = dynamic_cast<ShellRewardCardResult*>(card.rewardCardResult().value.get());
        // The request is dropped by lowering the flag, before the garage or the card has been
        // touched.
        if (reward == nullptr || !card.hasShell() || !card.hasNewShellPrice()) {
            card.isRoll(false);
            return;
        }
        // The grid is about to be taken down. Lowering the flag lets the tap after the big card
        // raise it again, and that is what calls AllRewardsReceivedSystem back.
        if (UiEntity* entry = parts_.SelectedEntry()) entry->isAllRewardReceived(false);
        PrefsService& prefs = *services_.prefsService();
        ShellsStorage& garage = ShellsStorage::Player(prefs);
        // The history is copied, extended and put back as a new list, so a holder of the old
        // shared list does not see it change midway.
        auto history = std::make_shared<std::vector<Shell>>(*card.historyShells().value);
        // The last entry is the car now owned from this card, so it must be read before the offer
        // is appended. After one exchange of A for B the history is A, B, and the next exchange
        // gives up B.
        garage.RemoveShell(history->back());
        const Shell offered = card.shell().value;
        history->push_back(offered);
        // The reward object is shared with the batch's list and with the big card made below, so
        // all of them now hold the new car without being told separately.
        reward->shell = offered;
        garage.AddShells({offered});
        // Drawn after the garage and the history have been updated, so the generator is given the
        // exchange that has just taken place.
        card.ReplaceShell(NextShellOffer(*history, prefs));
        card.ReplaceHistoryShells(std::move(history));
        // Nothing is charged in this system; it only sets what the next exchange will cost.
        card.ReplaceNewShellPrice(card.newShellPrice().price + Data::ShellsReplaceGeneration()->GemsForReplaceCar());
        card.isReplaced(true);

        // This has to come before the big card is created, because CreateRewardCard gives that
        // card face cards of its own, and they would match this group too.
        for (const Ref<CardEntity>& face : shellFaceCards_.GetEntities(buffer_)) face->isDestroyed(true);
        buffer_.clear();
        IViewService& views = *services_.viewService();
        // The grid's entities are kept with their order, history and price; only their views and
        // assets go. RebuildAfterReroll later gives them an asset again, which it can do because
        // the entities are still there.
        for (const Ref<CardEntity>& shown : parts_.Cards(buffer_)) {
            views.DestroyView(*shown);
            if (shown->hasAsset()) shown->RemoveAsset();
            shown->isAssetLoaded(false);
        }
        buffer_.clear();
        // RewardsQuantity is not touched, so the big card does not count as a throw. Once it is
        // taken, the count is still zero and the flow leads back to the grid.
        CreateRewardCard(contexts_, services_, card.rewardCardResult().value, /*isBig=*/true, 0);
        card.isRoll(false);
    }

private:
    Contexts& contexts_;
    Services& services_;
    RewardScreenParts parts_;
    engine::ecs::Group<CardEntity>& shellFaceCards_;
    std::vector<Ref<CardEntity>> buffer_;
};

// A batch comes on show: what the last one left goes, and a chest's batch brings its chest and shadow.
class HandleSelectRewardSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit HandleSelectRewardSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::RewardsSelected().Added()})),
          contexts_(contexts),
          parts_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isRewardsSelected(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        // This runs for a batch with or without a chest, so a batch that follows a chest starts on
        // an empty stage. It must precede the creation below, or the new chest would be a second
        // match.
        if (ChestEntity* chest = parts_.Chest()) chest->isDestroyed(true);
        if (UiEntity* shadow = parts_.Shadow()) shadow->isDestroyed(true);
        for (const auto& card : parts_.Cards(buffer_)) card->isDestroyed(true);
        const UiEntity& entry = *entities.front();
        if (!entry.hasChest()) return;
        const ChestType type = entry.chest().chestType;
        ChestEntity& chest = contexts_.chest->CreateEntity();
        chest.isRewardChest(true);
        chest.AddAsset(Data::Assets()->chests.at(type));
        chest.AddChest(type);
        chest.isPoolView(true);
        UiEntity& shadow = contexts_.ui->CreateEntity();
        shadow.isChestShadow(true);
        shadow.AddAsset(Data::RewardScreen()->chestShadow);
        shadow.isPoolView(true);
    }

private:
    Contexts& contexts_;
    RewardScreenParts parts_;
    std::vector<Ref<CardEntity>> buffer_;
};

// All of a chest's cards together, from the least to the best; after a re-roll the grid's cards show their news.
class AllRewardsReceivedSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    AllRewardsReceivedSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::AllRewardReceived().Added()})),
          contexts_(contexts),
          services_(services),
          parts_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isAllRewardReceived(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        UiEntity& entry = *entities.front();
        if (!entry.hasRewards() || !entry.rewards().value) return;
        // Must come before the list is reversed: a second pass over the same batch would otherwise
        // turn the order round again and add a second set of cards.
        if (RebuildAfterReroll()) return;
        Rewards& rewards = *entry.rewards().value;
        // The list is reversed in place, so the grid follows the order of the throws. For A, B, C
        // the throws were C, B, A, and the grid has C at 0, B at 1 and A at 2. This is done after
        // the throwing, which indexes the list from the back.
        std::ranges::reverse(rewards);
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            CardEntity& card = CreateRewardCard(contexts_, services_, rewards[i], /*isBig=*/false, static_cast<int>(i));
            PrepareShellReroll(contexts_, *services_.prefsService(), card);
        }
    }

private:
    // After a car of the grid was exchanged, the grid's kept cards come back in their order with what they now hold.
    bool RebuildAfterReroll() {
        std::vector<Ref<CardEntity>> cards;
        for (const Ref<CardEntity>& card : parts_.Cards(buffer_)) cards.push_back(card);
        buffer_.clear();
        // On the first showing the batch has no grid cards yet, so this is false and the grid is
        // built from the rewards. After an exchange, one replaced card is enough to bring back the
        // whole grid.
        const bool rerolled = std::ranges::any_of(
            cards, [](const Ref<CardEntity>& card) { return card->hasHistoryShells() && card->isReplaced(); });
        if (!rerolled) return false;
        // The group promises no order, so the Order given at creation decides. The big card of the
        // re-roll is already marked destroyed and is not in the list.
        std::ranges::stable_sort(
            cards, {}, [](const Ref<CardEntity>& card) { return card->hasOrder() ? card->order().value : 0; });
        const RewardScreenData& screen = *Data::RewardScreen();
        for (const Ref<CardEntity>& card : cards) {
            std::shared_ptr<BaseRewardCardResult> reward = card->rewardCardResult().value;
            const RewardEntityType kind = RewardService::GetRewardEntityType(reward.get());
            if (const std::string& asset = CardPath(screen.rewardSmallCard, kind); !asset.empty()) {
                card->ReplaceAsset(asset);
            }
            // The same object goes back in, since the exchange wrote the new car into it.
            // Replacing the component marks it as changed, which an edit inside the object does
            // not do.
            card->ReplaceRewardCardResult(std::move(reward));
            // The re-roll removed the face cards of all cars in the grid, so they are made again
            // for each car and not just for the exchanged one.
            if (kind == RewardEntityType::Shell) CreateShellCards(contexts_, *card);
        }
        return true;
    }

    Contexts& contexts_;
    Services& services_;
    RewardScreenParts parts_;
    std::vector<Ref<CardEntity>> buffer_;
};

// Leaving the screen: the chest's opening is reported, and nothing of the screen stays.
class DestroyRewardElementsSystem final : public engine::ecs::System {
public:
    DestroyRewardElementsSystem(Contexts& contexts, Services& services)
        : contexts_(contexts),
          services_(services),
          parts_(contexts),
          entries_(contexts.ui->GetGroup(RewardEntries())),
          targets_(contexts.ui->GetGroup(UiMatcher::TargetOpenedScreen())),
          rolls_(contexts.analytics->GetGroup(AnalyticsMatcher::CarRollCounter())),
          cardsWithType_(contexts.card->GetGroup(CardMatcher::Card())) {}

    void TearDown() override {
        // The report comes first, before any of the screen's entities are torn down.
        ReportChestOpened();
        for (const auto& roll : rolls_.GetEntities(analyticsBuffer_)) roll->isDestroyed(true);
        for (const auto& entry : entries_.GetEntities(uiBuffer_)) entry->isDestroyed(true);
        for (const auto& card : parts_.Cards(cardBuffer_)) card->isDestroyed(true);
        // Face cards have a type but no RewardCardResult, so the loop above misses them. This
        // group takes in whatever entity has a Card component, whether or not the rewards screen
        // made it.
        for (const auto& card : cardsWithType_.GetEntities(cardBuffer_)) card->isDestroyed(true);
        if (ChestEntity* chest = parts_.Chest()) chest->isDestroyed(true);
        if (UiEntity* shadow = parts_.Shadow()) shadow->isDestroyed(true);
        for (const auto& target : targets_.GetEntities(uiBuffer_)) target->isDestroyed(true);
    }

private:
    // How long the chest really took to open, in whole minutes: its opening time less the videos and the time left
    // when it was opened for gems.
    void ReportChestOpened() {
        AnalyticsEntity* finish = contexts_.analytics->chestOpenFinishEntity();
        if (finish == nullptr) return;
        // A copy, so the report does not depend on the entity, which is destroyed at the end.
        // Without a finish entity nothing is sent and the boost counter is left alone.
        const ChestOpenFinishComponent report = finish->chestOpenFinish();
        AnalyticChestBoostCounter boosts(*services_.prefsService());
        const int videos = boosts.GetCountChestBoost(report.chestId);
        const GameController* controller = GameController::InstanceIfExist();
        // Without a running controller, the value comes from a default-constructed
        // InGameAbTestData.
        const float secondsPerRv =
            controller ? controller->inGameAbTestData().chestSecondsPerRv() : InGameAbTestData().chestSecondsPerRv();
        // For a chest of 7200 seconds with two videos worth 600 each, 6000 remain; opened for gems
        // with 900 left, it took 5100 seconds, reported as 85 minutes.
        float seconds = report.chestOpeningTime - secondsPerRv * static_cast<float>(videos);
        if (AnalyticsEntity* openNow = contexts_.analytics->chestOpenNowEntity()) {
            seconds -= openNow->chestOpenNow().timeLeft;
            openNow->isDestroyed(true);
        }
        // Part minutes are cut off, and a negative result, possible when the videos cover more
        // than the opening time, is reported as 0.
        const int minutes = std::max(0, static_cast<int>(std::floor(seconds / 60)));
        if (AnalyticsService* analytics = services_.analyticsService()) {
            analytics->CreateFirebaseEvent("chest_open_finish", {{"chest_id", report.chestId},
                                                                 {"type", report.chestTypeString},
                                                                 {"reward_original", report.rewardOriginal},
                                                                 {"open_time_fact", minutes},
                                                                 {"ad_used_count", videos}});
        }
        // The count was read above and is spent now, whether or not an analytics service was there
        // to take the event. Left in place, it would be counted again for a later chest with the
        // same id.
        boosts.DeleteCountChestBoost(report.chestId);
        finish->Destroy();
    }

    Contexts& contexts_;
    Services& services_;
    RewardScreenParts parts_;
    engine::ecs::Group<UiEntity>& entries_;
    engine::ecs::Group<UiEntity>& targets_;
    engine::ecs::Group<AnalyticsEntity>& rolls_;
    engine::ecs::Group<CardEntity>& cardsWithType_;
    std::vector<Ref<UiEntity>> uiBuffer_;
    std::vector<Ref<CardEntity>> cardBuffer_;
    std::vector<Ref<AnalyticsEntity>> analyticsBuffer_;
};

// The sound of a card's appearance: the chest's opening and the card's own, or silence for a hurried card.
class RewardCardAppearSoundSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    RewardCardAppearSoundSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.card->CreateCollector(
              {CardMatcher::RewardCardBig().Added(), CardMatcher::RewardCardShowFast().Added()})),
          sounds_(contexts.sound->GetGroup(Matcher::AllOf({SoundMatcher::Sound(), SoundMatcher::CardHandler()}))),
          sound_(services.soundService()) {}

protected:
    bool Filter(CardEntity& entity) override { return entity.isRewardCardBig(); }
    // Woken both when a big card appears and when one is hurried. Grid cards never get
    // RewardCardBig from CreateRewardCard, so the grid comes up without these sounds.
    void Execute(std::span<const Ref<CardEntity>> entities) override {
        CardEntity& card = *entities.front();
        // Stops the sounds tied to this card and leaves those of other cards alone. A card that is
        // already hurried when its appearance is handled also ends here, so it starts no sound.
        if (card.isRewardCardShowFast()) {
            for (const auto& sound : sounds_.GetEntities(buffer_)) {
                if (sound->cardHandler().handler == Ref<CardEntity>(card)) sound->isSoundStop(true);
            }
            return;
        }
        if (sound_ == nullptr) return;
        sound_->PlaySound("ui_chest_open");
        const std::string key = AppearSound(card);
        if (!key.empty()) sound_->PlaySoundCard(key, card);
    }

private:
    // An empty key means that the card has no sound of its own, as with a currency or rarity not
    // named here; the chest's sound is played regardless. For an ability the rarity comes from
    // RewardService, for a car from the car itself.
    static std::string AppearSound(const CardEntity& card) {
        const BaseRewardCardResult* reward = card.rewardCardResult().value.get();
        if (const auto* money = dynamic_cast<const MoneyRewardCardResult*>(reward)) {
            switch (money->currencyType) {
                case CurrencyType::Coin: return "ui_chest_gold";
                case CurrencyType::Gem: return "ui_chest_gem";
                case CurrencyType::Gear: return "ui_chest_gear";
                default: return {};
            }
        }
        if (dynamic_cast<const AbilityRewardCardResult*>(reward)) {
            switch (RewardService::GetAbilityRarityTypeRewardCard(*reward)) {
                case RarityType::Common: return "ui_chest_card_common";
                case RarityType::Rare: return "ui_chest_card_rare";
                case RarityType::Epic: return "ui_chest_card_epic";
                default: return {};
            }
        }
        if (const auto* shell = dynamic_cast<const ShellRewardCardResult*>(reward)) {
            switch (shell->shell.rarityType) {
                case RarityType::Common: return "ui_chest_common";
                case RarityType::Rare: return "ui_chest_rare";
                case RarityType::Epic: return "ui_chest_epic";
                default: return {};
            }
        }
        return {};
    }

    engine::ecs::Group<SoundEntity>& sounds_;
    SoundService* sound_;
    std::vector<Ref<SoundEntity>> buffer_;
};

// The open chest's inner light, a moment after the lid flies up.
class CreateVfxChestShineInnerShineSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    CreateVfxChestShineInnerShineSystem(Contexts& contexts, VfxService& vfx)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::ChestState().Added()})), vfx_(vfx) {}

protected:
    // The systems here set the state to Tap, which does not pass; the light waits until the
    // chest's state becomes Open.
    bool Filter(ChestEntity& entity) override {
        return entity.hasChestState() && entity.chestState().chestStateType == ChestStateType::Open;
    }
    void Execute(std::span<const Ref<ChestEntity>> entities) override {
        for (const auto& chest : entities) {
            if (chest->hasChest())
                vfx_.CreateVfxChest(chest->chest().chestType, VfxChestType::ShineInside, *chest, true, 0.15f);
        }
    }

private:
    VfxService& vfx_;
};

// Puts out the chest's idle and inner shines when the grid comes up. After a re-roll the flag is
// raised a second time and the same calls are repeated; a batch without a chest has nothing to put
// out.
class DestroyVfxChestSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    DestroyVfxChestSystem(Contexts& contexts, VfxService& vfx)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::AllRewardReceived().Added()})),
          parts_(contexts),
          vfx_(vfx) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isAllRewardReceived(); }
    void Execute(std::span<const Ref<UiEntity>>) override {
        ChestEntity* chest = parts_.Chest();
        if (chest == nullptr) return;
        vfx_.DestroyVfxChest(VfxChestType::ShineIdle, *chest);
        vfx_.DestroyVfxChest(VfxChestType::ShineInside, *chest);
    }

private:
    RewardScreenParts parts_;
    VfxService& vfx_;
};

// A card's shines go with it, even one still waiting for its delay.
class DestroyVfxByCardHandlerSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    explicit DestroyVfxByCardHandlerSystem(Contexts& contexts)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::Destroyed().Added()})),
          effects_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::UiVfx(), UiMatcher::CardHandler()}))) {}

protected:
    bool Filter(CardEntity& entity) override { return entity.isDestroyed(); }
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        for (const auto& effect : effects_.GetEntities(buffer_)) {
            // An effect is matched by the entity it refers to, not by card type, so two cards of
            // one type do not lose each other's shines. Effects are marked here, and
            // DestroyVfxSystem is registered after this system.
            const Ref<CardEntity>& owner = effect->cardHandler().handler;
            if (std::ranges::any_of(cards, [&](const Ref<CardEntity>& card) { return card == owner; })) {
                effect->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<UiEntity>& effects_;
    std::vector<Ref<UiEntity>> buffer_;
};

}  // namespace

// The static matcher outlives its callers, so the returned reference can be kept. A batch stops
// matching as soon as it is marked destroyed, which the step to the next batch relies on.
const Matcher& RewardEntries() {
    static const Matcher matcher = Matcher::AllOf({UiMatcher::Rewards()}).NoneOf({UiMatcher::Destroyed()});
    return matcher;
}

CardEntity& CreateRewardCard(Contexts& contexts, Services& services, std::shared_ptr<BaseRewardCardResult> reward,
                             bool isBig, int order) {
    const RewardScreenData& screen = *Data::RewardScreen();
    // The kind is taken while the pointer is still filled; further down the reward is moved into
    // the component and must not be read through this parameter again.
    const RewardEntityType kind = RewardService::GetRewardEntityType(reward.get());
    CardEntity& card = contexts.card->CreateEntity();
    card.isPoolView(true);
    if (isBig) {
        card.isRewardCardBig(true);
    } else {
        // Only grid cards get an order, and RebuildAfterReroll sorts by it. Big cards are told
        // apart by their flag instead.
        card.AddOrder(order);
    }
    const std::string& asset = CardPath(isBig ? screen.rewardBigCard : screen.rewardSmallCard, kind);
    if (!asset.empty()) card.AddAsset(asset);
    PrefsService& prefs = *services.prefsService();
    if (const auto* ability = dynamic_cast<const AbilityRewardCardResult*>(reward.get())) {
        card.AddCard(ability->abilityType);
        // Progress is read from storage at this moment, so the card holds the stored quantity and
        // upgrade quantity as they stand when it is created.
        card.AddQuantity(CardsProgress::GetPrefsStorage(ability->abilityType, prefs).Quantity(),
                         CardsProgress::GetUpgradeStorage(ability->abilityType, prefs).UpgradeQuantity());
    }
    card.AddRewardCardResult(std::move(reward));
    // Has to follow the line above, because the face cards are built from the component and not
    // from the pointer, which is empty by now. A big car card and a grid car card each get their
    // own set.
    if (kind == RewardEntityType::Shell) CreateShellCards(contexts, card);
    return card;
}

// The order matters: the tap on the chest is looked at before RewardCardReceiveSystem lowers the
// shared flag. The systems for a selected batch and for the grid come after the one that raises
// their flags, so a pass in this order can carry a tap through to its result.
RewardFeature::RewardFeature(Contexts& contexts, Services& services) : Feature("RewardFeature") {
    Add<InitRewardsSystem>(contexts);
    Add<ThrowCardDelaySystem>(contexts);
    Add<RewardsChestTapSystem>(contexts);
    Add<RewardSkipSystem>(contexts);
    Add<RewardCardReceiveSystem>(contexts, services);
    Add<ReplaceRewardShellCardSystem>(contexts, services);
    Add<HandleSelectRewardSystem>(contexts);
    Add<AllRewardsReceivedSystem>(contexts, services);
    Add<DestroyRewardElementsSystem>(contexts, services);
    Add<RewardCardAppearSoundSystem>(contexts, services);
}

// DestroyVfxSystem is added last, behind the systems that start effects or mark them destroyed.
// The VFX service is dereferenced right here, so it must exist when the feature is constructed.
RewardsVfxSystems::RewardsVfxSystems(Contexts& contexts, Services& services) : Feature("RewardsVfxSystems") {
    Add<CreateVfxChestShineInnerShineSystem>(contexts, *services.vfxService());
    Add<DestroyVfxChestSystem>(contexts, *services.vfxService());
    Add<DestroyVfxByCardHandlerSystem>(contexts);
    Add<DestroyVfxSystem>(contexts);
}

}  // namespace game
