/*
 * Resolves the string paths held by the configuration root into loaded sub-assets, and lets the
 * content check try the same paths beforehand. A property goes through Cached, which reuses its
 * slot while the same resources are current and otherwise reads the path from the root and calls
 * Load. RequestSubAsset records a field in a process-wide table, and HasSubAsset looks it up there
 * when the check runs. Loading and checking both drop the file extension, so they ask for the same
 * resource.
 */
#include "game/data/data.h"

#include <map>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"

namespace game {

namespace {

constexpr const char* kSubAssetKind = "configuration asset";

// Holds a pointer to member rather than a path, so the check reads the path from the root it finds
// at that moment.
struct SubAssetRequest {
    std::string Data::*path;
    const engine::TypeInfo* type;
};

// A function-local static is built on first call, so families may register in whatever order they
// run. The transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, SubAssetRequest, std::less<>>& SubAssetRequests() {
    static std::map<std::string, SubAssetRequest, std::less<>> requests;
    return requests;
}

// A sub-asset is there when the root that the content holds names a resource of the property's type.
bool HasSubAsset(engine::Resources& resources, std::string_view field, std::string& reason) {
    const auto* root = static_cast<const Data*>(resources.Find("Data", engine::TypeOf<Data>(), reason));
    if (root == nullptr) return false;
    const auto request = SubAssetRequests().find(field);
    if (request == SubAssetRequests().end()) {
        reason = "no property reads it";
        return false;
    }
    return resources.Find(Data::WithoutExtension(root->*request->second.path), *request->second.type, reason) !=
           nullptr;
}

}  // namespace

void Data::RequestSubAsset(std::string field, std::string Data::*path, const engine::TypeInfo& type) {
    // The first request for a field wins; a repeat is dropped even if it brings another path or
    // type. The field is copied into the table here, which leaves it intact for the move below.
    const bool added = SubAssetRequests().try_emplace(field, SubAssetRequest{path, &type}).second;
    if (!added) return;
    engine::ContentRequests::SetKeyCheck(kSubAssetKind, HasSubAsset);
    engine::ContentRequests::Key(kSubAssetKind, std::move(field), "the configuration root");
}

std::string Data::WithoutExtension(std::string_view resourcesPath) {
    const size_t segment = resourcesPath.find_last_of('/');
    const size_t dot = resourcesPath.find_last_of('.');
    // A dot before the last slash belongs to a folder: "Data.v2/Cards" has its dot at 4 and slash
    // at 7, so it comes back whole. "Data/Shop.v2.asset" loses just ".asset".
    if (dot == std::string_view::npos || (segment != std::string_view::npos && dot < segment)) {
        return std::string(resourcesPath);
    }
    return std::string(resourcesPath.substr(0, dot));
}

const void* Data::Load(std::string_view resourcesPath, const engine::TypeInfo& type) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return nullptr;
    return resources->Load(WithoutExtension(resourcesPath), type);
}

const void* Data::Cached(std::string Data::*path, CacheSlot& slot, const engine::TypeInfo& type) {
    const engine::Resources* resources = engine::Resources::Current();
    if (slot.asset && resources && slot.resources == resources->id()) return slot.asset;
    // Emptied before the root is looked up, so that an early return can't leave a pointer from
    // earlier resources behind.
    slot = {};
    const Data* root = Instance();
    if (!root) return nullptr;
    const void* asset = Load(root->*path, type);
    // A failed load leaves the slot empty, so that the next access tries again.
    if (asset) slot = {resources->id(), asset};
    return asset;
}

void Data::Describe(engine::TypeBuilder<Data>& type) {
    // Each string is paired by hand with its member. RequestSubAsset takes such a name too, as
    // with "integerDynamic", so rename both together.
    type.Name("Data")
        .Constructor<>()
        .Field("assets", &Data::assets)
        .Field("shellsGeneration", &Data::shellsGeneration)
        .Field("shellsGenerationReplace", &Data::shellsGenerationReplace)
        .Field("shellsUpgrade", &Data::shellsUpgrade)
        .Field("shellsStorage", &Data::shellsStorage)
        .Field("cars", &Data::cars)
        .Field("cards", &Data::cards)
        .Field("rarities", &Data::rarities)
        .Field("locations", &Data::locations)
        .Field("carsMotion", &Data::carsMotion)
        .Field("camera", &Data::camera)
        .Field("announcers", &Data::announcers)
        .Field("currency", &Data::currency)
        .Field("rank", &Data::rank)
        .Field("scales", &Data::scales)
        .Field("slots", &Data::slots)
        .Field("chests", &Data::chests)
        .Field("bot", &Data::bot)
        .Field("shop", &Data::shop)
        .Field("tutorial", &Data::tutorial)
        .Field("sounds", &Data::sounds)
        .Field("notifications", &Data::notifications)
        .Field("gameNotifications", &Data::gameNotifications)
        .Field("rate", &Data::rate)
        .Field("integerDynamic", &Data::integerDynamic)
        .Field("buttonAnimation", &Data::buttonAnimation)
        .Field("shakes", &Data::shakes)
        .Field("missions", &Data::missions)
        .Field("rewardScreen", &Data::rewardScreen)
        .Field("offers", &Data::offers)
        .Field("fuel", &Data::fuel)
        .Field("perks", &Data::perks)
        .Field("map", &Data::map)
        .Field("dailyGifts", &Data::dailyGifts)
        .Field("playerAccountName", &Data::playerAccountName)
        .Field("ads", &Data::ads)
        .Field("subscription", &Data::subscription)
        .Field("autoBattle", &Data::autoBattle)
        .Field("miniEvents", &Data::miniEvents)
        .Field("priceTier", &Data::priceTier);
}

}  // namespace game
