/*
 * Hands out BRAKKON_VERSION, a macro the build has to define.
 */
#include "desktop/application.h"

namespace desktop {

std::string_view ApplicationVersion() { return BRAKKON_VERSION; }

}  // namespace desktop
