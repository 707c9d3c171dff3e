/*
 * Checks how component changes in the game context reach listeners. Listeners are themselves
 * stored in components on entities; changes are gathered as they happen and delivered only when
 * events.Execute() runs, with the values found at that moment. Recorders write each call into one
 * shared list, so a test can compare the order across listeners, and a hook lets them change
 * entities or throw in the middle of a pass. The tests cover entity events, events about any
 * entity, removal, holders, errors and dead listeners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/game_events.h"
#include "game/types/game_state.h"
#include "game/types/tutorial_type.h"

namespace game {
namespace {

// Each event system is an alias of a shared template over an event description, and these two
// checks tie the name to the right template: an entity event here, a removal heard from any entity
// below.
static_assert(std::is_same_v<GameLevelEventSystem, engine::ecs::EntityAddedEventSystem<events::GameLevel>>);
static_assert(
    std::is_same_v<AnyAutoBattleRemovedEventSystem, engine::ecs::AnyRemovedEventSystem<events::AnyAutoBattleRemoved>>);
// One event's listener list cannot be handed to another event's listener component.
static_assert(!std::is_convertible_v<engine::ecs::ListenerList<IGameLevelListener>,
                                     engine::ecs::ListenerList<IGameBlurListener>>);

// Writes down every call it hears, and can act while it is called.
class GameListenersRecorder final : public engine::Trackable,
                                    public IGameLevelListener,
                                    public IGameLevelRemovedListener,
                                    public IGameBlurListener,
                                    public IAnyGameStateListener,
                                    public IAnyTutorialRemovedListener {
public:
    explicit GameListenersRecorder(std::string name, std::vector<std::string>& calls)
        : name_(std::move(name)), calls_(calls) {}

    void OnLevel(GameEntity& entity, std::int32_t value) override { Hear("level " + std::to_string(value)); }
    void OnLevelRemoved(GameEntity& entity) override { Hear("level removed"); }
    void OnBlur(GameEntity& entity) override { Hear("blur"); }
    void OnAnyGameState(GameEntity& entity, GameState state) override {
        Hear("state " + std::to_string(static_cast<int>(state)));
    }
    void OnAnyTutorialRemoved(GameEntity& entity) override {
        // An entity can already be destroyed when its removal is reported, so the text says which
        // case it was.
        Hear(std::string("tutorial removed") + (entity.entityEnabled() ? "" : " from a destroyed entity"));
    }

    // Runs after the call is written down, so a hook that throws or edits listener lists still
    // leaves its own call in the record.
    std::function<void()> whenCalled;

private:
    void Hear(const std::string& what) {
        calls_.push_back(name_ + ": " + what);
        if (whenCalled) whenCalled();
    }

    std::string name_;
    // A reference to the fixture's list, shared by the recorders so that their calls interleave in
    // true order.
    std::vector<std::string>& calls_;
};

class GameEventsTest : public ::testing::Test {
protected:
    template <class Listener>
    engine::Handle<Listener> As(GameListenersRecorder& recorder) {
        // The handle is made for the recorder and converts to a handle of the listener interface
        // that the caller names.
        return engine::Handle<GameListenersRecorder>(&recorder);
    }

    // Declaration order matters here: events is built from contexts, and the recorders from calls,
    // so each must come after what it uses.
    Contexts contexts;
    GameContext& game = *contexts.game;
    GameEventSystems events{contexts};
    std::vector<std::string> calls;
    GameListenersRecorder a{"a", calls};
    GameListenersRecorder b{"b", calls};
};

TEST_F(GameEventsTest, TheFeatureHoldsEveryEventSystemOfTheContext) { EXPECT_EQ(events.children().size(), 42u); }

TEST_F(GameEventsTest, AnEntityEventReachesItsListenersInOrderWithTheValuesAtTheRun) {
    auto& boss = game.CreateEntity();
    boss.AddGameLevelListener(As<IGameLevelListener>(a));
    boss.AddGameLevelListener(As<IGameLevelListener>(b));
    // The same listener may be added twice and is then called twice, at both of its places in the
    // list.
    boss.AddGameLevelListener(As<IGameLevelListener>(a));
    boss.AddLevel(1);
    boss.ReplaceLevel(2);
    // Three level changes before one run collapse into a single delivery with the last value, 2.
    boss.ReplaceLevel(2);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: level 2", "b: level 2", "a: level 2"}));

    calls.clear();
    // Takes out only the first entry for a: the list a, b, a becomes b, a.
    boss.RemoveGameLevelListener(As<IGameLevelListener>(a));
    boss.ReplaceLevel(2);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"b: level 2", "a: level 2"})) << "a replace with an equal value counts";
}

TEST_F(GameEventsTest, ARemovedEventComesOnlyWhenTheComponentIsGoneAtTheRun) {
    auto& boss = game.CreateEntity();
    boss.AddGameLevelRemovedListener(As<IGameLevelRemovedListener>(a));
    boss.AddGameLevelListener(As<IGameLevelListener>(a));
    boss.AddLevel(1);
    boss.RemoveLevel();
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: level removed"})) << "added and removed again: no Added call";

    calls.clear();
    boss.AddLevel(3);
    boss.ReplaceLevel(4);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: level 4"})) << "a replace never gives a Removed call";
}

TEST_F(GameEventsTest, ListenersAreCalledFromACopyOfTheirList) {
    auto& entity = game.CreateEntity();
    entity.AddGameBlurListener(As<IGameBlurListener>(a));
    entity.AddGameBlurListener(As<IGameBlurListener>(b));
    // The hook edits the list while it is being served. This pass still follows the copy a, b; the
    // edited list is a, a, which the next pass shows.
    a.whenCalled = [&] {
        entity.RemoveGameBlurListener(As<IGameBlurListener>(b));
        entity.AddGameBlurListener(As<IGameBlurListener>(a));
        // Disarms the hook after one use, or every later call to a would edit the list again.
        a.whenCalled = nullptr;
    };
    entity.isBlur(true);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: blur", "b: blur"}));

    calls.clear();
    // The flag is cleared and set again because setting true on a flag that is already true raises
    // nothing.
    entity.isBlur(false);
    entity.isBlur(true);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: blur", "a: blur"}));
}

TEST_F(GameEventsTest, RemovingTheLastListenerRemovesTheComponentUnlessAskedToKeepIt) {
    auto& entity = game.CreateEntity();
    entity.AddGameBlurListener(As<IGameBlurListener>(a));
    // With false the component stays, holding an empty list; the default used below removes the
    // component together with its last listener.
    entity.RemoveGameBlurListener(As<IGameBlurListener>(a), false);
    EXPECT_TRUE(entity.hasGameBlurListener());
    EXPECT_TRUE(entity.gameBlurListener().value->empty());
    entity.AddGameBlurListener(As<IGameBlurListener>(a));
    entity.RemoveGameBlurListener(As<IGameBlurListener>(a));
    EXPECT_FALSE(entity.hasGameBlurListener());
    entity.Destroy();
    entity.RemoveGameBlurListener(As<IGameBlurListener>(a));  // a destroyed entity: nothing to do
}

TEST_F(GameEventsTest, AnyEntityEventsReachEveryListenerEntityIncludingOnesMadeDuringThePass) {
    auto& first = game.CreateEntity();
    first.AddAnyGameStateListener(As<IAnyGameStateListener>(a));
    a.whenCalled = [&] {
        game.CreateEntity().AddAnyGameStateListener(As<IAnyGameStateListener>(b));
        a.whenCalled = nullptr;
    };
    game.ReplaceGameState(GameState::Map);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: state 14"})) << "a listener entity made during the pass waits";

    calls.clear();
    // An equal state still counts as a replace, so a second delivery follows, now with b's entity
    // among the listeners.
    game.ReplaceGameState(GameState::Map);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: state 14", "b: state 14"}));
}

// A view hears about any entity through a holder entity of its own, which lives while the view is bound and goes with
// the holder; once the entity is gone some other way, letting go of it does nothing.
TEST_F(GameEventsTest, AListenerHolderLivesFromBindingToUnbinding) {
    const std::size_t before = game.entityCount();
    {
        engine::ecs::ListenerHolder<GameEntity> holder;
        holder.Create(game).AddAnyGameStateListener(As<IAnyGameStateListener>(a));
        game.ReplaceGameState(GameState::Map);
        events.Execute();
        EXPECT_EQ(calls, (std::vector<std::string>{"a: state 14"}));

        // Creating again on a used holder destroys its previous entity first. The count is then
        // the state's entity plus the new holder, and the Shop change adds no call.
        holder.Create(game);                        // bound again: the first holder goes, and with it the listener
        EXPECT_EQ(game.entityCount(), before + 2);  // the game state's entity and the new holder
        game.ReplaceGameState(GameState::Shop);
        events.Execute();
        EXPECT_EQ(calls.size(), 1u);
    }
    // Leaving the scope destroyed the holder's entity, so only the game state's entity remains.
    EXPECT_EQ(game.entityCount(), before + 1);

    engine::ecs::ListenerHolder<GameEntity> holder;
    holder.Create(game);
    // Destroys the entity behind the holder's back, after which Destroy must be harmless, even
    // twice.
    contexts.Reset();
    holder.Destroy();
    holder.Destroy();
    EXPECT_EQ(holder.entity(), nullptr);
}

TEST_F(GameEventsTest, AListenerAddedToAHolderNotYetServedIsCalledInThatPass) {
    auto& first = game.CreateEntity();
    auto& second = game.CreateEntity();
    first.AddAnyGameStateListener(As<IAnyGameStateListener>(a));
    second.AddAnyGameStateListener(As<IAnyGameStateListener>(a));
    // While first is being served, b joins both entities. First already has its copy, so b is not
    // called there; second is copied later, so b is called once, after a.
    a.whenCalled = [&] {
        second.AddAnyGameStateListener(As<IAnyGameStateListener>(b));
        first.AddAnyGameStateListener(As<IAnyGameStateListener>(b));
        a.whenCalled = nullptr;
    };
    game.ReplaceGameState(GameState::Shop);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"a: state 9", "a: state 9", "b: state 9"}))
        << "the holder being served keeps its copy; the next one is copied at its turn";
}

TEST_F(GameEventsTest, DestroyingAnEntityGivesAnyRemovedCallsWithItAndNoEntityEvents) {
    game.CreateEntity().AddAnyTutorialRemovedListener(As<IAnyTutorialRemovedListener>(a));
    auto& tutorial = game.CreateEntity();
    tutorial.AddTutorial(TutorialType::Map, TutorialStepInfo{});
    tutorial.AddLevel(1);
    tutorial.AddGameLevelRemovedListener(As<IGameLevelRemovedListener>(b));
    // Delivers the additions beforehand, so that the next run has only the destruction to report.
    events.Execute();
    tutorial.Destroy();
    events.Execute();
    // The listener for any removal sits on another entity and survives. The recorder b was
    // listening on the destroyed entity itself, and its list went with it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a: tutorial removed from a destroyed entity"}));
}

TEST_F(GameEventsTest, AListenersErrorEndsTheRunAndTheRestWaitForNoOne) {
    auto& entity = game.CreateEntity();
    entity.AddGameLevelListener(As<IGameLevelListener>(a));
    entity.AddGameLevelListener(As<IGameLevelListener>(b));
    a.whenCalled = [] { throw std::runtime_error("view gone"); };
    entity.AddLevel(1);
    // The exception leaves Execute unhandled, so b, next in the list, is never called for this
    // change.
    EXPECT_THROW(events.Execute(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a: level 1"}));

    calls.clear();
    a.whenCalled = nullptr;
    events.Execute();
    EXPECT_TRUE(calls.empty()) << "the failed run's changes are not delivered again";
}

TEST_F(GameEventsTest, ADeadListenerIsSkipped) {
    auto& entity = game.CreateEntity();
    {
        // Goes out of scope before the run. The entity still holds its handle, which must be
        // passed over without stopping the delivery to b.
        GameListenersRecorder gone{"gone", calls};
        entity.AddGameLevelListener(As<IGameLevelListener>(gone));
    }
    entity.AddGameLevelListener(As<IGameLevelListener>(b));
    entity.AddLevel(5);
    events.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"b: level 5"}));
}

}  // namespace
}  // namespace game
