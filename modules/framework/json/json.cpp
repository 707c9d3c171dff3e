#include "modules/framework/json/json.h"

#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::compact_json {

void Json::LogTest(std::string_view line) { CustomDebug::Log(line); }

}  // namespace modules::general::compact_json
