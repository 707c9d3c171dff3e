#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace modules::general {

// The modules' logging gate: their diagnostics reach the game's log only while the debug switch is on, so that a
// player's log holds only what the engine itself reports. Any thread may call it.
class CustomDebug {
public:
    // The name of the build symbol of debug builds; kept for the build scripts, nothing at run time reads it.
    static constexpr std::string_view DEFINE_DEBUG = "DEBUG_TARGET";

    static void Log(std::string_view message, std::string_view context = {});
    static void LogWarning(std::string_view message, std::string_view context = {});
    static void LogError(std::string_view message, std::string_view context = {});

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        if (Enable()) Log(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
        if (Enable()) LogWarning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
        if (Enable()) LogError(fmt::format(format, std::forward<Args>(args)...));
    }

    // Whether diagnostics are written: the debug switch itself.
    static bool Enable();
};

}  // namespace modules::general
