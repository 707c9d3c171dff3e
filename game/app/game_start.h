#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {
struct ApplicationInfo;
class Clock;
class FrameLoop;
class Input;
class RoutineRunner;
class ScreenSleep;
class ThreadPool;
class World;
namespace ui {
class UiSystem;
}
namespace storage {
class SettingsStore;
}
}  // namespace engine

namespace game {

// What the host hands the game at start: the engine objects that the modules and the game run on.
struct GameHost {
    engine::World& world;
    engine::FrameLoop& loop;
    const engine::Clock& clock;  // the one the loop runs on
    engine::storage::SettingsStore& settings;
    engine::ThreadPool& pool;
    engine::RoutineRunner& routines;
    engine::Input& input;
    engine::ui::UiSystem& ui;  // the interface, whose controls tell when the start is over for the player
    const engine::ApplicationInfo& application;
    engine::ScreenSleep& screenSleep;
    // When the program started, which the start-up is measured from.
    std::chrono::steady_clock::time_point startedAt;
    // Shows the player a window (title, message) when the game cannot start.
    std::function<void(const std::string&, const std::string&)> showProblem;
    // Starts the game again in place, on the settings store as it is, once the frame in which it is asked is over.
    std::function<void()> restart;
};

// The game's start: it gives the modules the host's engine objects and loads the game's scene, whose entry object
// takes it from there. The modules let go of those objects when it goes, before the host takes them apart. It logs
// how long after the program's start something on screen first takes a tap.
class GameStart {
public:
    explicit GameStart(const GameHost& host);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Whether the start is over for the player: something on screen has taken input since the end of some frame.
    bool takesInput() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace game
