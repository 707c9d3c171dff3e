#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "engine/base/log.h"

namespace engine {

// The engine's error boundary: where it enters game code (a controller update, a script hook, a contact callback, a
// tween completion, a scheduled task) it runs the call through here, so that a fault is logged with its source and the
// player keeps the game. Returns whether the call finished without throwing.
template <class Call>
bool Guarded(std::string_view source, Call&& call) noexcept {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const std::exception& error) {
        log::Error(source, error.what());
    } catch (...) {
        log::Error(source, "unknown exception");
    }
    return false;
}

}  // namespace engine
