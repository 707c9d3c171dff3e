#include "modules/framework/json/json.h"

#include "engine/base/log.h"

namespace modules::general::compact_json {

void Json::LogTest(std::string_view line) { engine::log::Debug("Json", line); }

}  // namespace modules::general::compact_json
