/*
 * Reads the variable anew on each call, and treats one set to an empty text like one not set.
 */
#include "tests/support/source_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

std::filesystem::path SourceFolder() {
    const char* folder = std::getenv("BRAKKON_SOURCE_DIR");
    if (!folder || !*folder) {
        throw std::runtime_error(
            "BRAKKON_SOURCE_DIR is not set: run the tests through ctest, or set it to the game's source folder");
    }
    return folder;
}

}  // namespace testsupport
