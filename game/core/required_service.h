#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A service that its user cannot work without, as `Services` hands it out: one that is missing is a fault in putting
// the game together, reported with the user and the service ("the daily gifts cannot work without the ads service").
template <class T>
T& RequiredService(T* service, std::string_view user, std::string_view what) {
    if (service == nullptr) throw std::logic_error(std::string(user) + " cannot work without the " + std::string(what));
    return *service;
}

}  // namespace game
