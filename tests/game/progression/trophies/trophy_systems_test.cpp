// The trophies on the game's own services and shipped trophy lines: the entities made at start, what each counter
// takes in and leaves alone, finishing, and claiming a stage, which pays it and moves the line on.
#include "game/progression/trophies/trophy_systems.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/services.h"
#include "game/data/trophies/trophy_data.h"
#include "game/model/analytics.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/trophy.h"
#include "game/model/ui.h"
#include "game/progression/trophies/trophy_service.h"
#include "game/progression/trophies/trophy_toast_systems.h"
#include "game/progression/trophies/views/trophy_views.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/race_result_type.h"
#include "game/types/tutorial_type.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/game/support/game_services.h"

namespace game {
namespace {

using engine::ecs::Ref;

// Runs the trophy systems as a game frame would, with one player car, one active race and an empty
// purse ready before a test body starts.
class TrophySystemsTest : public testsupport::GameServicesTest {
protected:
    // The order matters: the reactive systems are activated and initialized first, and only then
    // do the player's car and the race appear, so the closing Frame lets the systems take in that
    // setup before a test changes anything.
    TrophySystemsTest() {
        systems_.Add(CreateEnergyUseTrophyUpdateSystem(contexts_, services_));
        systems_.Add(CreateAbsorbDamageTrophyUpdateSystem(contexts_, services_));
        systems_.Add(CreateHealingTrophyUpdateSystem(contexts_, services_));
        systems_.Add(CreateGetDamageTrophyUpdateSystem(contexts_, services_));
        systems_.Add(CreateKillTrophyUpdateSystem(contexts_, services_));
        systems_.Add(CreateAbilitySuccessTrophyUpdateSystem(contexts_, services_));
        systems_.Add<TrophySystems>(contexts_, services_);
        // The purse entities start at 0, so a claim has a balance to add to and a test can read
        // the reward straight off it.
        MetaEntity& coins = contexts_.meta->CreateEntity();
        coins.isCoins(true);
        coins.AddLong(0);
        MetaEntity& gems = contexts_.meta->CreateEntity();
        gems.isGems(true);
        gems.AddLong(0);
        systems_.ActivateReactiveSystems();
        systems_.Initialize();
        player_.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        player_.isPlayer(true);
        Race(GameMode::Default);
        Frame();
    }

    TrophyService& Trophies() { return *services_.trophyService(); }

    // The old race is destroyed before the new one is marked, so one entity at a time carries the
    // active flag. Calling this in the middle of a test changes the mode for what follows and
    // leaves the trophies' progress alone.
    void Race(GameMode mode) {
        if (GameEntity* old = contexts_.game->activeRaceEntity()) old->Destroy();
        GameEntity& race = contexts_.game->CreateEntity();
        race.AddGameMode(mode);
        race.AddRaceData(nullptr);
        race.isActiveRace(true);
    }
    // One frame is Execute and then Cleanup; changes made by a test reach the trophies only when
    // this runs.
    void Frame() {
        systems_.Execute();
        systems_.Cleanup();
    }

    // Looks a line up by its group and its name within the group, which must be one of the shipped
    // lines. The entity stays the same when the line moves to its next stage, so a reference taken
    // before a claim can still be read after it.
    TrophyEntity& Trophy(const std::string& group, const std::string& line) {
        TrophyEntity* found = nullptr;
        contexts_.trophy->GetGroup(TrophyMatcher::TrophyGroup()).ForEach([&](TrophyEntity& trophy) {
            if (trophy.trophyGroup().typeTrophy == group && trophy.trophyGroup().groupName == line) found = &trophy;
        });
        return *found;
    }
    // The trophy parameter of each event of that name recorded so far.
    std::vector<std::string> Reported(const std::string& name) {
        std::vector<std::string> headings;
        contexts_.analytics->GetGroup(AnalyticsMatcher::FirebaseEvent()).ForEach([&](AnalyticsEntity& event) {
            if (event.firebaseEvent().name != name) return;
            // An event without the parameter adds an empty string, so it shows up in the
            // comparison instead of being passed over.
            const std::any* heading = event.firebaseEvent().parameters->Find("trophy_name");
            headings.push_back(heading ? std::any_cast<std::string>(*heading) : "");
        });
        return headings;
    }
    // For lines that count in whole numbers; the healing line keeps its progress in quantityFloat
    // and is read there.
    int Progress(const std::string& group, const std::string& line) { return Trophy(group, line).quantity().value; }

    // The player's finish record with its place and result, as the race leaves it.
    void Finish(int place, RaceResultType result) {
        // The record is an entity of the game context, apart from the player's car. It lives for
        // one frame and is then destroyed, so one call stands for one finished race and the next
        // call brings a new record.
        GameEntity& record = contexts_.game->CreateEntity();
        record.isPlayer(true);
        record.AddCarType(CarType::MonsterTruck);
        record.AddPlace(place);
        record.AddRaceResult(result);
        Frame();
        record.Destroy();
    }

    Feature systems_;
    // Made by the member initializer, so the car already exists when the constructor body gives it
    // its type and player mark.
    CarEntity& player_ = contexts_.car->CreateEntity();
};

TEST_F(TrophySystemsTest, EveryLineHasOneTrophyAtItsFirstStage) {
    // The expected number is summed from the loaded data, so adding a shipped line needs no change
    // here.
    std::size_t lines = 0;
    for (const auto& [group, list] : TrophyDataLoader::LoadTrophyData()->listSubGroup) lines += list.size();
    EXPECT_EQ(contexts_.trophy->GetGroup(TrophyMatcher::TrophyGroup()).count(), lines);
    const TrophyEntity& kills = Trophy("Kill", "Total");
    // The name is the group, the group again with the line, and the stage number: Kill,
    // Kill_Total, 1. The storages build their keys on it, which gives every stage a counter of its
    // own, as in trophy_Kill_Kill_Total_2_kill_count.
    EXPECT_EQ(kills.name().value, "Kill_Kill_Total_1");
    EXPECT_EQ(kills.trophyNumber().number, 1);
    EXPECT_EQ(kills.heading().value, "Wrecker I");
    // Without a card or place the total line takes a kill made by whatever means, while the rocket
    // line carries a card as its term.
    EXPECT_FALSE(kills.hasCard() || kills.hasPlace());
    EXPECT_TRUE(Trophy("Kill", "Rocket").hasCard());
    EXPECT_EQ(Trophy("BossWin", "Bosses").quantity().maxValue, 1);
    // The first league counts as reached, so a trophy for reaching the second shows half its way.
    EXPECT_EQ(Trophy("LeagueReach", "Leagues").quantity().value, 1);
    // Repaired health comes in fractions, so this line has a float quantity.
    EXPECT_TRUE(Trophy("Healing", "Repairs").hasQuantityFloat());
}

TEST_F(TrophySystemsTest, AStreakGrowsWithWinsEndsOnALossAndPursuitsLeaveItAlone) {
    // Both ways of winning lengthen the same streak, so the two races give 2.
    Finish(1, RaceResultType::FirstPlace);
    Finish(1, RaceResultType::AllBotsDestroyed);
    EXPECT_EQ(Progress("RaceWinStreak", "Streak"), 2);
    Race(GameMode::Pursuit);
    // Third place would end the streak in a plain race; here the mode alone keeps it at 2. The
    // second place below, in a plain race, then brings it to 0.
    Finish(3, RaceResultType::ThirdPlace);
    EXPECT_EQ(Progress("RaceWinStreak", "Streak"), 2);
    Race(GameMode::Default);
    Finish(2, RaceResultType::SecondPlace);
    EXPECT_EQ(Progress("RaceWinStreak", "Streak"), 0);
    // The ended streak leaves no key behind, the same as a streak that was never begun.
    EXPECT_FALSE(prefs_.HasKey("trophy_RaceWinStreak_RaceWinStreak_Streak_1_streak"));
}

// The last car left behind a rival that crossed the line first holds second place, and has not won.
TEST_F(TrophySystemsTest, WinsCountByHowTheRaceWasWonInPlainAndOnlineRacesOnly) {
    Finish(1, RaceResultType::FirstPlace);
    Finish(1, RaceResultType::AllBotsDestroyed);
    Finish(2, RaceResultType::AllBotsDestroyed);
    Race(GameMode::Duel);
    Finish(1, RaceResultType::FirstPlace);
    Race(GameMode::Online);
    Finish(1, RaceResultType::FirstPlace);
    // Finish takes the first race and the online one, which makes 2. Destroy takes the second race
    // only: the third ended in place 2, and the duel counts for neither line.
    EXPECT_EQ(Progress("RaceWin", "Finish"), 2);
    EXPECT_EQ(Progress("RaceWin", "Destroy"), 1);
}

TEST_F(TrophySystemsTest, AKillCountsOnlyForALiveHitOfThePlayersAndNotInAPursuit) {
    // Wrecks a new rival. A kill is credited through a hit entity whose handler is the attacker
    // and whose target is the victim, so the hit has to be complete before the frame in which the
    // destroyed rival is seen.
    auto destroy = [&](CarEntity* attacker, bool hitGone) {
        CarEntity& rival = contexts_.car->CreateEntity();
        rival.AddCar(CarType::Hummer, nullptr, nullptr);
        // First place makes the rival fit the leader line as well.
        rival.AddPlace(1);
        if (attacker != nullptr) {
            CarEntity& hit = contexts_.car->CreateEntity();
            hit.AddDamageInstance(10);
            hit.AddCard(CardType::Rocket);
            hit.AddHandler(Ref<CarEntity>(*attacker));
            hit.AddTarget(Ref<CarEntity>(rival));
            // A hit that is itself marked destroyed still exists, but no longer names a killer.
            hit.isDestroyed(hitGone);
        }
        rival.isDestroyed(true);
        Frame();
    };
    // The bot has a car and makes the same hit, but lacks the player mark.
    CarEntity& bot = contexts_.car->CreateEntity();
    bot.AddCar(CarType::Beetle, nullptr, nullptr);
    destroy(&player_, false);
    destroy(&bot, false);
    destroy(&player_, true);
    destroy(nullptr, false);
    // Of the four wrecks only the first counts: the others were a bot's, by a hit already gone,
    // and by no hit at all. That one kill meets the terms of three lines, so each of them shows 1.
    EXPECT_EQ(Progress("Kill", "Total"), 1);
    EXPECT_EQ(Progress("Kill", "Rocket"), 1) << "the rocket's own line";
    EXPECT_EQ(Progress("Kill", "Leader"), 1) << "the car in first place";
    Race(GameMode::Pursuit);
    // The same hit that counted above; only the race's mode differs.
    destroy(&player_, false);
    EXPECT_EQ(Progress("Kill", "Total"), 1);
}

// Finishing last is crossing the line behind every car still in the race: not ahead of a rival that still races, not
// as the only car left, and not by leaving, which wrecks the player's car rather than finishing it.
TEST_F(TrophySystemsTest, FinishingLastCountsBehindEveryCarStillInTheRaceOnly) {
    CarEntity& rival = contexts_.car->CreateEntity();
    rival.AddCar(CarType::Hummer, nullptr, nullptr);
    // The one rival is reused, so both cars' marks are set anew on each call. The player always
    // holds place 2.
    const auto race = [&](int rivalPlace, bool rivalWrecked, bool playerFinished) {
        rival.ReplacePlace(rivalPlace);
        rival.isDestroyed(rivalWrecked);
        player_.ReplacePlace(2);
        // The finish mark is dropped first so that setting it below is a real change from false to
        // true; a mark left from the call before would otherwise stay as it was and give the
        // systems nothing to react to.
        player_.isFinished(false);
        player_.isDestroyed(!playerFinished);
        player_.isFinished(playerFinished);
        Frame();
    };
    // Three near misses: the rival is behind in place 3, the rival ahead is wrecked, and the
    // player leaves instead of finishing.
    race(3, false, true);
    race(1, true, true);
    race(1, false, false);
    EXPECT_EQ(Progress("FinishAsLast", "Last"), 0);
    race(1, false, true);
    EXPECT_EQ(Progress("FinishAsLast", "Last"), 1);
    EXPECT_TRUE(Trophy("FinishAsLast", "Last").isFinished()) << "one last place is the first stage";
    // The count of completed trophies rises when the stage is finished, before anything is
    // claimed.
    EXPECT_EQ(prefs_.GetInt("trophies_completed_count", 0), 1);
}

TEST_F(TrophySystemsTest, HealingCountsOnlyTheHealthThatAHealReallyAdds) {
    // The car stands at 90 of 100 and the heal offers 25, but only 100 - 90 = 10 fit, so 10 is
    // what the trophy and its saved counter receive.
    player_.AddCarHealth(90, 100);
    player_.AddCarHealed(25);
    Frame();
    EXPECT_FLOAT_EQ(Trophy("Healing", "Repairs").quantityFloat().value, 10);
    EXPECT_FLOAT_EQ(prefs_.GetFloat("trophy_Healing_Healing_Repairs_1_healed_hp", 0), 10);
}

TEST_F(TrophySystemsTest, ClaimingAStagePaysItAndTheLineMovesOnToItsNextStagesOwnCount) {
    // The second stage's counter is given 7 beforehand, which lets the test tell it from a fresh 0
    // and from the 10 carried over.
    prefs_.SetInt("trophy_Kill_Kill_Total_2_kill_count", 7);
    TrophyEntity& kills = Trophy("Kill", "Total");
    // These kills go straight into the storage, past the kill system, so the entity's quantity is
    // set by hand afterwards to match them.
    for (int i = 0; i < 10; ++i)
        Trophies().trophyStorage().killTrophyStorage().AddKill(kills, CardType::Rocket, 2, GameMode::Default);
    kills.ReplaceQuantity(10, 10);
    // Reaching 10 of 10 does not finish the trophy by itself; the systems set the mark in a frame.
    Frame();
    ASSERT_TRUE(kills.isFinished());

    Trophies().ClaimTrophy(kills);
    // The purse started at 0, so 150 is the first stage's whole reward. The reward belongs to the
    // stage: after the move the same entity offers gems.
    EXPECT_EQ(contexts_.meta->coinsEntity()->longValue().value, 150);
    // The claim mark uses a shorter key than the counters, with the group named once.
    EXPECT_TRUE(prefs_.GetBool("trophy_is_claimed_Kill_Total_1", false));
    EXPECT_FALSE(kills.isFinished());
    EXPECT_EQ(kills.trophyNumber().number, 2);
    EXPECT_EQ(kills.name().value, "Kill_Kill_Total_2");
    // The progress is read from the second stage's own counter: 7 of 50, not 10 of 50.
    EXPECT_EQ(kills.quantity().value, 7);
    EXPECT_EQ(kills.quantity().maxValue, 50);
    EXPECT_EQ(kills.currencyReward().type, CurrencyType::Gem);

    EXPECT_EQ(Reported("challenge_reward"), std::vector<std::string>{"Wrecker II"}) << "the next stage's heading";

    // The last stage, once claimed, stays on show with its own progress.
    prefs_.SetInt("trophy_Kill_Kill_Total_3_kill_count", 20);
    // The claim is called directly at 7 of 50, without waiting for the finished mark, just to
    // bring the line to its third stage. That stage's count has to be saved before the call, since
    // the move reads it.
    Trophies().ClaimTrophy(kills);
    ASSERT_EQ(kills.trophyNumber().number, 3);
    EXPECT_EQ(kills.quantity().value, 20);
    Trophies().ClaimTrophy(kills);
    // With no further stage to move to, the entity itself becomes claimed and keeps its number and
    // count.
    EXPECT_TRUE(kills.isClaimed());
    EXPECT_EQ(kills.trophyNumber().number, 3);
    EXPECT_EQ(kills.quantity().value, 20);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The banners of the garage's return, over trophies made by hand: which trophies the return announces, one at a time.
class TrophyToastSystemsTest : public testsupport::GameServicesTest {
protected:
    // Begins inside the garage with no trophies, so a test leaves first, changes the trophies
    // while away, and then enters to see what the return announces.
    TrophyToastSystemsTest() {
        toasts_.ActivateReactiveSystems();
        Enter();
    }

    void Enter() { toasts_.Initialize(); }
    void Leave() { toasts_.TearDown(); }
    void Frame() {
        toasts_.Execute();
        toasts_.Cleanup();
    }

    // The start progress is a share from 0 to 1, and the gain is value / target minus that share.
    // A trophy made without it has no gain to announce.
    TrophyEntity& Trophy(int value, int target, std::optional<float> startProgress = std::nullopt) {
        TrophyEntity& trophy = contexts_.trophy->CreateEntity();
        trophy.AddQuantity(value, target);
        if (startProgress) trophy.AddStartProgress(*startProgress);
        return trophy;
    }

    // The trophies that the live toasts announce, in the order the toasts were made.
    std::vector<TrophyEntity*> Announced() {
        std::vector<TrophyEntity*> shown;
        // A toast is an entity of its own that points at its trophy through viewOverride. Toasts
        // already marked destroyed are passed over, so the result is what is on show now.
        contexts_.trophy->GetGroup(TrophyMatcher::Toast()).ForEach([&](TrophyEntity& toast) {
            if (!toast.isDestroyed()) shown.push_back(dynamic_cast<TrophyEntity*>(toast.viewOverride().value.get()));
        });
        return shown;
    }
    // The toast on show closes, as its banner does when it has risen away.
    void CloseToast() {
        contexts_.trophy->GetGroup(TrophyMatcher::Toast()).ForEach([](TrophyEntity& toast) {
            toast.isDestroyed(true);
        });
        // The frame comes before the destruction so that the systems can still see the closed
        // toast and bring up the next one.
        Frame();
        // The closed toasts are copied into a list first, because destroying an entity changes the
        // group it would be iterated from.
        std::vector<Ref<TrophyEntity>> closed;
        for (const auto& toast : contexts_.trophy->GetGroup(TrophyMatcher::Destroyed()).GetEntities(closed)) {
            toast->Destroy();
        }
    }

    TrophyToastSystems toasts_{contexts_, services_};
};

TEST_F(TrophyToastSystemsTest, TrophiesFinishedAwayAreAnnouncedOneAfterAnotherAndOtherwiseTheGreatestGain) {
    TrophyEntity& small = Trophy(1, 10, 0.0f);
    TrophyEntity& large = Trophy(5, 20, 0.0f);
    Trophy(3, 10, 0.3f);  // no gain
    Leave();
    Enter();
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{&large}) << "25% beats 10%";
    // The return uses up the start progress even of a trophy that was not announced, so the same
    // gain is not offered again.
    EXPECT_FALSE(small.hasStartProgress());

    Leave();
    // Finished trophies need no start progress. They are marked while the player is away, and the
    // return queues them in turn.
    TrophyEntity& first = Trophy(3, 3);
    TrophyEntity& second = Trophy(9, 9);
    first.isFinished(true);
    second.isFinished(true);
    Enter();
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{&first});
    CloseToast();
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{&second});
    CloseToast();
    // Once the queue is empty nothing follows, no gain either.
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{});
}

TEST_F(TrophyToastSystemsTest, ATutorialAtTheReturnAnnouncesNothingAndLeavingDropsWhatWaits) {
    Leave();
    Trophy(3, 3).isFinished(true);
    contexts_.game->SetTutorial(TutorialType::AbilityTake, TutorialStepInfo{});
    Enter();
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{});
    // The tutorial is over and the trophy is still marked finished, yet a second return stays
    // silent: what finished away is offered at one return only.
    contexts_.game->RemoveTutorial();
    Leave();
    Enter();
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{}) << "the finished trophy was not kept for later";

    // The first chest's lesson, due in the garage, starts only once the return's popups have closed: it takes the
    // return all the same.
    Leave();
    Trophy(3, 3).isFinished(true);
    Trophy(1, 10, 0.0f);
    services_.tutorialService()->SetTutorialState({TutorialType::ChestOpenFirst, 0});
    contexts_.game->SetGameState(GameState::HangarMain);
    Enter();
    // No tutorial runs at this point, so it is the lesson still due that silences both the
    // finished trophy and the 10% gain.
    EXPECT_FALSE(contexts_.game->hasTutorial());
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{});
    // Clears the due lesson, or the next return would be silent as well.
    services_.tutorialService()->SetTutorialState({});

    Leave();
    Trophy(3, 3).isFinished(true);
    Trophy(4, 4).isFinished(true);
    Enter();
    // One toast shows and the other trophy waits, so leaving has both a live banner and a queue to
    // drop.
    ASSERT_EQ(Announced().size(), 1u);
    Leave();
    EXPECT_EQ(Announced(), std::vector<TrophyEntity*>{}) << "the banner on show closes and the rest are forgotten";
}

TEST(TrophyScrollComparer, ToClaimFirstThenInProgressThenClaimedEachByItsPlace) {
    Contexts contexts;
    auto trophy = [&](int order, bool finished, bool claimed) -> TrophyEntity& {
        TrophyEntity& made = contexts.trophy->CreateEntity();
        made.AddOrder(order);
        made.isFinished(finished);
        made.isClaimed(claimed);
        return made;
    };
    TrophyEntity& a = trophy(5, true, false);
    TrophyEntity& b = trophy(1, false, false);
    // Claimed outranks finished: this one has both marks and the lowest order, and still goes
    // last.
    TrophyEntity& c = trophy(0, true, true);
    TrophyEntity& d = trophy(2, true, false);
    std::vector<TrophyEntity*> list = {&a, &b, &c, &d};
    std::ranges::sort(list, [](TrophyEntity* x, TrophyEntity* y) { return TrophyScrollComparer::Compare(*x, *y); });
    // d and a wait to be claimed and sort by order, 2 before 5; b is in progress; c is claimed.
    EXPECT_EQ(list, (std::vector<TrophyEntity*>{&d, &a, &b, &c}));
    // Sorting needs a strict order, in which no element comes before itself.
    EXPECT_FALSE(TrophyScrollComparer::Compare(a, a));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A quest claimed from its cell: touches wait for the sparkle and come back when the claim is made, even when the
// list has closed and its cell is gone by then.
TEST_F(TrophySystemsTest, AClaimFromTheListFreesTheTouchesEvenWhenItsCellIsGoneFirst) {
    // The scheduler is shared by the whole process, so it is reset here and at the end to keep
    // pending timers from crossing between tests.
    modules::general::Scheduler::Reset();
    TrophyEntity& kills = Trophy("Kill", "Total");
    kills.ReplaceQuantity(10, 10);
    Frame();
    ASSERT_TRUE(kills.isFinished());

    engine::World world;
    engine::Node& cell = world.CreateNode("Cell");
    auto& claim = cell.AddScript<TrophyCellRewardClaimBehaviour>();
    claim.CreateListeners(kills, ViewServices{contexts_, services_});
    claim.Button_OnClick();
    // The block is raised within the click itself, before any time has passed.
    EXPECT_TRUE(contexts_.ui->isBlockUserTouch());
    // The view goes while the claim is still waiting, so the delayed part must do its work without
    // the cell.
    claim.DestroyListeners();
    cell.Destroy();

    auto scheduler = std::static_pointer_cast<modules::general::Scheduler>(modules::general::Scheduler::Instance());
    // The steps add up to 0.3 and then 0.7 seconds; the claim falls due between the two.
    scheduler->FrameStep(0.3f, 0.3f);
    EXPECT_EQ(kills.trophyNumber().number, 1) << "no claim before the sparkle has played";
    scheduler->FrameStep(0.4f, 0.4f);
    EXPECT_EQ(kills.trophyNumber().number, 2);
    // No cleanup runs here, so the released block is still an entity, marked destroyed.
    EXPECT_TRUE(contexts_.ui->blockUserTouchEntity()->isDestroyed());
    modules::general::Scheduler::Reset();
}

}  // namespace
}  // namespace game
