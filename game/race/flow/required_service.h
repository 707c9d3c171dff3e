#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A service that a part of the race cannot run without: the service, or a logic_error that names who needs which.
template <class T>
T& RequiredService(T* service, const char* user, const char* name) {
    if (!service) throw std::logic_error(std::string(user) + " needs the " + name);
    return *service;
}

}  // namespace game
