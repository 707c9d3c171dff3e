#pragma once

#include <functional>

#include "modules/framework/startup/initializable_service.h"

namespace modules::platform {

using IInitializableService = general::initialization_queue::IInitializableService;
using InitializationStatus = general::initialization_queue::InitializationStatus;
// What a module service calls when its start fails, with itself and how.
using InitializationErrorCallback = std::function<void(IInitializableService&, InitializationStatus)>;

}  // namespace modules::platform
