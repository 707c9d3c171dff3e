// Turns the entity-model schema into the headers and sources of the game's contexts.
//   modelgen SCHEMA_FOLDER OUTPUT_FOLDER [STAMP_FILE]
// Each file is rewritten only when its text changes, so that an edit rebuilds only what uses the context it touches.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "tools/modelgen/model.h"
#include "tools/modelgen/schema.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: modelgen SCHEMA_FOLDER OUTPUT_FOLDER [STAMP_FILE]\n";
        return 2;
    }
    try {
        const auto schema = modelgen::ReadSchema(argv[1]);
        const auto model = modelgen::BuildModel(schema);
        for (const auto& name : modelgen::WriteModel(model, argv[2])) std::cout << "modelgen: wrote " << name << "\n";
        if (argc == 4) std::ofstream(argv[3]) << "done\n";
    } catch (const std::exception& error) {
        std::cerr << "modelgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
