#include "modules/framework/utilities/logger/build_info.h"

#include "engine/base/log.h"

namespace modules::general {

bool BuildInfo::IsDebugBuild() { return engine::log::DebugEnabled(); }

}  // namespace modules::general
