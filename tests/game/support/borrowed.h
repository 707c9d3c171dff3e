#pragma once

#include <memory>

namespace testsupport {

// A shared pointer to an object that the test owns, for code that takes its services shared: it never deletes it.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace testsupport
