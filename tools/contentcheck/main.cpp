// The content check: loads a content folder whole and tells, by file and field, everything in it that the game would
// find broken; writes the index of addresses that the game reads at start, with the tuning files it found sound.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "engine/resources/resources.h"
#include "tools/contentcheck/content_check.h"
#include "tools/contentcheck/known_types.h"
#include "tools/contentcheck/view_addresses.h"

int main(int argc, char** argv) {
    CLI::App app("Checks a content folder and writes its index of addresses.");
    std::string content;
    std::string index;
    bool indexOnly = false;
    app.add_option("--content", content, "the content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--index", index, "where to write the index of addresses");
    app.add_flag("--index-only", indexOnly, "only list the addresses and write the index");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }

    // Listing needs no types (the index names them as written); checking, and vouching in the index for the tuning
    // that a start would otherwise read, need them all.
    const tools::KnownTypes known(content);
    if (!indexOnly) tools::RequestViewAddresses();
    const auto result = tools::CheckContentFolder(content, indexOnly, tools::PendingAddresses());
    if (!index.empty()) {
        std::string error;
        if (!engine::Resources::WriteIndex(result.index, result.sound, index, error)) {
            std::fprintf(stderr, "contentcheck: %s\n", error.c_str());
            return 1;
        }
    }
    if (indexOnly) return 0;
    for (const auto& problem : result.problems) std::printf("%s\n", problem.ToString().c_str());
    std::printf("%zu resources (%zu templates), %zu images: %zu problems; %zu addresses still to come\n",
                result.index.size(), result.templates, result.images, result.problems.size(), result.pending.size());
    return result.problems.empty() ? 0 : 1;
}
