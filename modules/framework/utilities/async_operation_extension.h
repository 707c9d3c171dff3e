#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/base/routine.h"
#include "engine/base/tasks.h"

namespace modules::general {

// Waits over frames with a callback at the end: a routine run to its end, or an asynchronous operation until it is
// done (looked at at once and then once a frame). The waits run on the game's routine runner and are known by a
// number that stays listed after they end, until StopCoroutine.
class AsyncOperationExtension {
public:
    // The runner the waits go on; the application sets the frame's one at start.
    static void UseRoutineRunner(engine::RoutineRunner* runner);

    // None when no runner is set.
    static std::optional<std::size_t> StartCoroutine(engine::Routine routine,
                                                     std::function<void()> finishCallback = {});
    template <class T>
    static std::optional<std::size_t> StartCoroutine(engine::Task<T> operation,
                                                     std::function<void()> finishCallback = {}) {
        return Start(RunTaskAsyncInner([operation] { return operation.done(); }, std::move(finishCallback)));
    }
    // Stops a wait that StartCoroutine listed; any other number is ignored.
    static void StopCoroutine(std::size_t handle);
    static bool IsListed(std::size_t handle);

private:
    static std::optional<std::size_t> Start(engine::Routine wrapper);
    static engine::Routine RunTaskInner(engine::Routine routine, std::function<void()> callback);
    static engine::Routine RunTaskAsyncInner(std::function<bool()> done, std::function<void()> callback);
};

}  // namespace modules::general
