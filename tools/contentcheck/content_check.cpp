#include "tools/contentcheck/content_check.h"

#include <algorithm>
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

namespace {

// Makes the checked folder the game's current content while the check reads it, so that the rules of the data that
// look up another asset (a car's file, a chest's giver) look in it; the content that was current before comes back.
class CheckedContent {
public:
    explicit CheckedContent(engine::Resources& resources) : outer_(engine::Resources::Current()) {
        engine::Resources::SetCurrent(&resources);
    }
    ~CheckedContent() { engine::Resources::SetCurrent(outer_); }
    CheckedContent(const CheckedContent&) = delete;
    CheckedContent& operator=(const CheckedContent&) = delete;

private:
    engine::Resources* outer_;
};

}  // namespace

ContentCheckResult CheckContentFolder(const fs::path& root, bool indexOnly, std::span<const PendingAddress> pending) {
    ContentCheckResult result;
    std::set<std::string> seen;
    auto add = [&](const engine::ContentProblem& problem) {
        // A broken file is met again by everything that names it; it is told once.
        if (seen.insert(problem.ToString()).second) result.problems.push_back(problem);
    };
    engine::Resources resources(root);
    const CheckedContent current(resources);
    resources.SetProblemSink(add);
    result.index = resources.Scan();
    // As in the game, the index lists content files and art is found by its path.
    engine::AddArtFileKinds(resources);
    resources.SetChecksHeldPaths(true);
    // A start of this content reads again only the tuning that changed since it was found sound here.
    if (!resources.BrokenEssential()) result.sound = resources.EssentialFileDigests();
    if (indexOnly) return result;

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

    std::set<std::string> asked;
    // Whether a missing address is still to come; one that is there is not, and is reported when listed so.
    const auto awaited = [&](const std::string& address, bool found) {
        asked.insert(address);
        const auto entry = std::ranges::find(pending, address, &PendingAddress::address);
        if (entry == pending.end()) return false;
        if (found) {
            add({"", "",
                 "\"" + address + "\" is in the content now: take it off the check's pending addresses (" +
                     entry->issue + ")"});
        } else {
            result.pending.push_back(*entry);
        }
        return true;
    };
    for (const auto& request : engine::ContentRequests::addresses(resources.id())) {
        std::string reason;
        const bool found = resources.Find(request.address, *request.type, reason) != nullptr;
        if (!awaited(request.address, found) && !found) {
            add({"", "", request.requester + " asks for \"" + request.address + "\": " + reason});
        }
    }
    for (const auto& request : engine::ContentRequests::folders(resources.id())) {
        const bool found = !resources.Addresses(request.folder, *request.type).empty();
        if (!awaited(request.folder, found) && !found) {
            add({"", "",
                 request.requester + " loads every " + request.type->name() + " in \"" + request.folder +
                     "\", and there is none"});
        }
    }
    for (const auto& entry : pending) {
        if (!asked.contains(entry.address)) {
            add({"", "", "\"" + entry.address + "\" is pending (" + entry.issue + "), but nothing asks for it"});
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

    // Links are not followed into folders, and a link that leads nowhere (or round in a loop) is told, not fatal.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().extension() != ".svg") continue;
        const std::string file = it->path().lexically_relative(root).generic_string();
        std::error_code unreadable;
        if (!it->is_regular_file(unreadable)) {
            if (unreadable) add({file, "", "cannot be read: " + unreadable.message()});
            continue;
        }
        std::ifstream stream(it->path(), std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        for (const auto& problem : engine::CheckSvg(text.str())) {
            add({file, "line " + std::to_string(problem.line), problem.message});
        }
        ++result.images;
    }
    return result;
}

}  // namespace tools
