#pragma once

#include <string>

#include "engine/types/type_builder.h"

namespace engine {

// A plain text file of the content (".csv"), read whole: the lists that the game splits itself, such as names.
struct TextFile {
    std::string text;

    static void Describe(TypeBuilder<TextFile>& type);
};

}  // namespace engine
