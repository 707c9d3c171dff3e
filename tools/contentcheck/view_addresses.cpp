/*
 * Walks the game's tables of view paths and registers a content request for each path, so that the
 * check can look it up without opening a view. Request turns a path into a template address or a
 * folder; RequestTable does so for a whole table. Each request carries a phrase saying who asks.
 * It must run before CheckContentFolder, which looks up what has been registered; main skips it
 * when only listing.
 */
#include "tools/contentcheck/view_addresses.h"

#include <map>
#include <string>

#include "engine/resources/content_requests.h"
#include "engine/resources/scene_source.h"
#include "engine/resources/template.h"
#include "engine/types/type_builder.h"
#include "game/app/view_paths.h"
#include "game/core/game_controller.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/engine_view_prefab_loader.h"

namespace tools {
namespace {

// A path that ends with "/" names a folder whose templates are loaded by name (a quest's rewards); it is written
// with the loader's folder already.
void Request(const std::string& path, const std::string& requester) {
    const std::string prefabs = game::EngineViewPrefabLoader::PrefabsFolder;
    if (path.ends_with('/')) {
        // The slash is dropped and the loader's folder is put in front only if it is not there
        // yet: "A/B/" becomes prefabs + "A/B", while a path that already starts with prefabs just
        // loses its slash.
        const std::string folder = path.substr(0, path.size() - 1);
        engine::ContentRequests::Folder(folder.starts_with(prefabs) ? folder : prefabs + folder,
                                        engine::TypeOf<engine::Template>(), requester);
    } else {
        engine::ContentRequests::Address(prefabs + path, engine::TypeOf<engine::Template>(), requester);
    }
}

template <class Key>
void RequestTable(const std::map<Key, std::string>& table, const std::string& requester) {
    // The key's enumerator name ends the phrase: for a key named A, "the car effect" becomes "the
    // car effect A".
    for (const auto& [key, path] : table) Request(path, requester + " " + engine::TypeOf<Key>().EnumName(int(key)));
}

}  // namespace

void RequestViewAddresses() {
    using namespace game;
    // Must stay ahead of the loops, which read the tables of view paths.
    RegisterViewPaths();
    for (const auto& [type, screen] : AssetsPathScreens::Screens()) {
        const std::string requester = "the screen " + engine::TypeOf<ScreenType>().EnumName(int(type));
        Request(screen.screen, requester);
        RequestTable(screen.elements, requester + "'s element");
    }
    for (const auto& [type, popup] : AssetsPathPopups::Popups()) {
        const std::string requester = "the popup " + engine::TypeOf<PopupType>().EnumName(int(type));
        Request(popup.popup, requester);
        RequestTable(popup.elements, requester + "'s element");
    }
    for (const auto& [car, name] : AssetsPathCars::Cars()) {
        const std::string requester = "the car " + engine::TypeOf<CarType>().EnumName(int(car));
        Request(AssetsPathCars::GetHangar(car), requester + " in the garage");
        Request(AssetsPathCars::GetGame(car), requester + " in a race");
        Request(AssetsPathCars::GetGameKilled(car), requester + " destroyed");
    }
    RequestTable(AssetsPathVfx::Car(), "the car effect");
    RequestTable(AssetsPathVfx::Ability(), "the ability effect");
    RequestTable(AssetsPathVfx::Ui(), "the interface effect");
    RequestTable(AssetsPathVfx::Perk(), "the perk effect");
    RequestTable(AssetsPathVfx::Announcers(), "the announcer");
    // Skips Request, which would put the prefabs folder in front: a scene's address starts with
    // kScenesFolder instead.
    engine::ContentRequests::Address(std::string(engine::kScenesFolder) + GameController::kLoaderSceneName,
                                     engine::TypeOf<engine::Template>(), "the game's start");
}

}  // namespace tools
