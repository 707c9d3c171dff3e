#include "modules/framework/utilities/logger/custom_debug.h"

#include "engine/base/log.h"

namespace modules::general {
namespace {

// A line without a context names the modules as its source.
constexpr std::string_view kSource = "modules";

void Forward(engine::LogLevel level, std::string_view message, std::string_view context) {
    if (!CustomDebug::Enable()) return;
    engine::log::Write(level, context.empty() ? kSource : context, message);
}

}  // namespace

void CustomDebug::Log(std::string_view message, std::string_view context) {
    Forward(engine::LogLevel::Info, message, context);
}
void CustomDebug::LogWarning(std::string_view message, std::string_view context) {
    Forward(engine::LogLevel::Warning, message, context);
}
void CustomDebug::LogError(std::string_view message, std::string_view context) {
    Forward(engine::LogLevel::Error, message, context);
}
// The game's debug switch is the build's debug switch (BuildInfo::IsDebugBuild reads the same).
bool CustomDebug::Enable() { return engine::log::DebugEnabled(); }

}  // namespace modules::general
