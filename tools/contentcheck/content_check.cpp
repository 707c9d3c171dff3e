#include "tools/contentcheck/content_check.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/render/register_types.h"
#include "engine/render/svg_check.h"
#include "engine/resources/content_requests.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"

namespace tools {

namespace fs = std::filesystem;

ContentCheckResult CheckContentFolder(const fs::path& root, bool indexOnly) {
    ContentCheckResult result;
    std::set<std::string> seen;
    auto add = [&](const engine::ContentProblem& problem) {
        // A broken file is met again by everything that names it; it is told once.
        if (seen.insert(problem.ToString()).second) result.problems.push_back(problem);
    };
    engine::Resources resources(root);
    resources.SetProblemSink(add);
    result.index = resources.Scan();
    if (indexOnly) return result;
    // As in the game, the index lists content files and art is found by its path.
    engine::AddArtFileKinds(resources);
    resources.SetChecksHeldPaths(true);

    engine::World world;
    // Copies of templates go under an inactive node, so that no script of theirs wakes up.
    engine::Node& holder = world.CreateNode("ContentCheck");
    holder.SetActive(false);
    for (const auto& entry : result.index) {
        const engine::TypeInfo* type = engine::Types().FindForContent(entry.type);
        if (!type) continue;
        const void* asset = resources.Load(entry.address, *type);
        if (!asset) continue;
        ++result.assets;
        if (type == &engine::TypeOf<engine::Template>()) {
            static_cast<const engine::Template*>(asset)->Instantiate(world, &holder);
            ++result.templates;
        }
    }

    for (const auto& request : engine::ContentRequests::addresses(resources.id())) {
        std::string reason;
        if (!resources.Find(request.address, *request.type, reason)) {
            add({"", "", request.requester + " asks for \"" + request.address + "\": " + reason});
        }
    }
    for (const auto& request : engine::ContentRequests::folders(resources.id())) {
        if (resources.Addresses(request.folder, *request.type).empty()) {
            add({"", "",
                 request.requester + " loads every " + request.type->name() + " in \"" + request.folder +
                     "\", and there is none"});
        }
    }
    for (const auto& request : engine::ContentRequests::keys(resources.id())) {
        const auto* check = engine::ContentRequests::FindKeyCheck(request.kind);
        std::string reason;
        if (!check) {
            add({"", "",
                 request.requester + " asks for the " + request.kind + " \"" + request.key +
                     "\", and nothing can tell whether the content has one"});
        } else if (!(*check)(resources, request.key, reason)) {
            add({"", "", request.requester + " asks for the " + request.kind + " \"" + request.key + "\": " + reason});
        }
    }

    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::ifstream stream(it->path(), std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        const std::string file = fs::relative(it->path(), root).generic_string();
        for (const auto& problem : engine::CheckSvg(text.str())) {
            add({file, "line " + std::to_string(problem.line), problem.message});
        }
        ++result.images;
    }
    return result;
}

}  // namespace tools
