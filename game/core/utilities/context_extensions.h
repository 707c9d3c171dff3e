#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ecs {
class ContextBase;
}

namespace game {

class Contexts;

// Finds a context by its name ("Car", "Ui", ...), so that code holding an entity of any context can reach the
// context it belongs to. The table is made on first use and kept; a new contexts root makes it anew, so that it never
// names contexts that are gone.
class ContextExtentions {
public:
    // Throws std::out_of_range for a name that no context has.
    static engine::ecs::ContextBase& GetContextByName(Contexts& contexts, std::string_view name);

private:
    struct Lookup {
        const Contexts* owner = nullptr;
        std::vector<engine::ecs::ContextBase*> all;
        std::map<std::string, engine::ecs::ContextBase*, std::less<>> contexts;
    };

    static void SetContextsDictionary(Contexts& contexts);
    static Lookup& ContextsLookup();
};

}  // namespace game
