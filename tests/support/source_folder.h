#pragma once

#include <filesystem>

namespace testsupport {

// The game's source folder, which ctest names in BRAKKON_SOURCE_DIR: where the tests find the shipped content and
// their own files. Throws std::runtime_error saying so when the variable is not set (a test program run by hand).
std::filesystem::path SourceFolder();

}  // namespace testsupport
