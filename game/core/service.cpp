/*
 * Binds services to contexts they do not own and must not outlive.
 */
#include "game/core/service.h"

namespace game {

Service::Service(Contexts& contexts) : contexts_(contexts) {}

Service::~Service() = default;

}  // namespace game
