#include "modules/framework/ioc/services.h"

namespace modules::general {

ioc::ServiceContainer& Services::Container() {
    // Never destroyed: module services are reached from anywhere until the process ends.
    static auto* container = new ioc::ServiceContainer();
    return *container;
}

}  // namespace modules::general
