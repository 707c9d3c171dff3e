/*
 * Answers questions about the chest content: which giver an id stands for, a kind's icon and
 * title, and the chests that finishing places earn. Both giver lookups pass the id through
 * GiverPath first, so a league-based key and a plain address work alike. They differ in failure:
 * one throws, the other returns null. The rule in ChestsData::Describe checks the tables against
 * one another, and RegisterChestsDataTypes adds the types, installs the check of giver ids and
 * requests the asset that Data::Chests hands out.
 */
#include "game/data/chests/chests_data.h"

#include <stdexcept>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/model/enumerations.h"
#include "game/types/template_folder.h"

namespace game {

namespace {

Data::CacheSlot chestsData;

}  // namespace

const ChestsData* Data::Chests() { return Cached<ChestsData>(&Data::chests, chestsData); }

const std::string& ChestsData::GiverPath(const std::string& idChestGiver) const {
    // The result refers either to the argument itself or to a value in the map, so it must not
    // outlive the id passed in. An id that is no key comes back unchanged and is taken for an
    // address.
    const auto leagueBased = leagueBasedChestGiverPathsById.find(idChestGiver);
    return leagueBased == leagueBasedChestGiverPathsById.end() ? idChestGiver : leagueBased->second;
}

const IChestGiver& ChestsData::GetChestGiverData(const std::string& idChestGiver) const {
    const IChestGiver* giver = Data::Load<IChestGiver>(GiverPath(idChestGiver));
    // The message carries the id as the caller gave it, which for a league-based giver is the key
    // and not the address that was tried.
    if (!giver) throw std::out_of_range("Can't load ChestGiverData at path " + idChestGiver);
    return *giver;
}

const IChestGiver* ChestsData::FindChestGiverData(const std::string& idChestGiver) const {
    engine::Resources* resources = engine::Resources::Current();
    // Without resources in place nothing can be looked up, and that counts as not found.
    if (!resources) return nullptr;
    const std::string& path = GiverPath(idChestGiver);
    // Find wants somewhere to put its explanation; it is dropped here, as the caller learns only
    // that there is no giver.
    std::string reason;
    // The cast relies on Find being asked for exactly IChestGiver, so the two types must change
    // together.
    return static_cast<const IChestGiver*>(
        resources->Find(Data::WithoutExtension(path), engine::TypeOf<IChestGiver>(), reason));
}

const std::string& ChestsData::GetChestIcon(ChestType chestType) const {
    const auto found = chestIcons.find(chestType);
    // Unlike a missing name, which ChestTitle covers with a plain title, a missing icon has no
    // substitute and throws.
    if (found == chestIcons.end())
        throw std::out_of_range("ChestsData: chestIcons: no icon for " + std::string(ToString(chestType)));
    return found->second;
}

std::string ChestsData::ChestTitle(ChestType chestType) const {
    const auto name = chestNames.find(chestType);
    // The table holds the name without the suffix: the space and the word are added here, so a
    // name that already ended in them would show them twice.
    return name != chestNames.end() ? name->second + " CHEST" : std::string("CHEST");
}

std::vector<CountChestPlace> ChestsData::GetCopyChestsGivePlaceCycles(int place) const {
    const auto found = chestsGivePlaceCycles.find(place);
    // Returned by value, so a caller may count its copy down and the configured cycle stays whole
    // for the next start.
    return found == chestsGivePlaceCycles.end() ? std::vector<CountChestPlace>{} : found->second;
}

ChestsGiveInfo ChestsData::CreateChestsGiveInfo() const {
    ChestsGiveInfo info;
    // Queues and cycles are filtered separately, so a place may appear in one list and not in the
    // other. Both maps run in ascending order of place: with chests for places 1 and 3 and an
    // empty list for 2, the result holds 1, then 3.
    for (const auto& [place, chests] : chestsGivePlaces) {
        if (!chests.empty()) info.chestsGivePlaces.push_back({place, chests});
    }
    for (const auto& [place, cycle] : chestsGivePlaceCycles) {
        if (!cycle.empty()) info.chestsGivePlaceCycles.push_back({place, cycle});
    }
    return info;
}

void VfxChest::Describe(engine::TypeBuilder<VfxChest>& type) {
    type.Name("VfxChest")
        .Constructor<>()
        .Field("chestVfxType", &VfxChest::chestVfxType)
        .Field("path", &VfxChest::path)
        .Attribute(HoldsTemplatePath);
}

void ChestGiverId::Describe(engine::TypeBuilder<ChestGiverId>& type) {
    type.Name("ChestGiverId").Constructor<>().Field("value", &ChestGiverId::value);
}

void ChestSpeedUpData::Describe(engine::TypeBuilder<ChestSpeedUpData>& type) {
    type.Name("ChestSpeedUpData").Constructor<>();
}

void ChestsData::Describe(engine::TypeBuilder<ChestsData>& type) {
    type.Name("ChestsData")
        .Constructor<>()
        .Field("chestIcons", &ChestsData::chestIcons)
        .Field("openChestVfx", &ChestsData::openChestVfx)
        .Field("hangarVfx", &ChestsData::hangarVfx)
        .Field("leagueBasedChestGiverPathsById", &ChestsData::leagueBasedChestGiverPathsById)
        .Field("baseChestGivers", &ChestsData::baseChestGivers)
        .Field("chestsGivePlaces", &ChestsData::chestsGivePlaces)
        .Field("chestsGivePlaceCycles", &ChestsData::chestsGivePlaceCycles)
        .Field("advertisementChestGivePlaces", &ChestsData::advertisementChestGivePlaces)
        .Field("cardWeightLimit", &ChestsData::cardWeightLimit)
        .Field("chestNames", &ChestsData::chestNames);
    type.Rule([](const ChestsData& data, engine::RuleSink& sink) {
        // The place tables give chests by kind, through the kind's giver.
        const auto needsGiver = [&](ChestType chest, const char* field) {
            if (!data.baseChestGivers.contains(chest))
                sink.Fail(field, "no giver for chests of kind " + std::string(ToString(chest)));
        };
        for (const auto& [place, chests] : data.chestsGivePlaces) {
            for (ChestType chest : chests) needsGiver(chest, "chestsGivePlaces");
        }
        for (const auto& [place, cycle] : data.chestsGivePlaceCycles) {
            // An empty cycle fails here too, since none_of is true for an empty range. Counts of 0
            // and 0 fail, while 0 and 2 pass.
            if (std::ranges::none_of(cycle, [](const CountChestPlace& entry) { return entry.count > 0; })) {
                sink.Fail("chestsGivePlaceCycles", "the cycle of place " + std::to_string(place) + " gives no chest");
            }
            // Entries with a count of zero are checked as well, so a kind must have a giver as
            // soon as a cycle names it.
            for (const CountChestPlace& entry : cycle) needsGiver(entry.chestType, "chestsGivePlaceCycles");
        }
        engine::Resources* resources = engine::Resources::Current();
        for (const auto& [chest, giver] : data.baseChestGivers) {
            // A league-based key is not itself an address, so it is accepted by its table before
            // Exists is asked. Without resources this check is skipped, while the checks of the
            // place tables above still run.
            if (resources && !data.leagueBasedChestGiverPathsById.contains(giver.value) &&
                !resources->Exists(giver.value)) {
                sink.Fail("baseChestGivers", std::string(ToString(chest)) + ": no giver at " + giver.value);
            }
        }
    });
}

void RegisterChestsDataTypes(engine::TypeRegistry& types) {
    // The registration of the daily gifts makes this call too, so it has to bear being repeated.
    RegisterModelEnumerations(types);
    // Decides whether an id in a content request names a giver. Keys of the league-based table
    // pass at once; any other id must lead to an asset of type IChestGiver, and Find gives the
    // reason if it does not.
    engine::ContentRequests::SetKeyCheck(
        ChestsData::ChestGiverKeyKind, [](engine::Resources& resources, std::string_view id, std::string& reason) {
            // Fetched when the check runs and not at registration, because the chests asset is
            // requested only at the end of this function. If it is null, ids are judged as
            // addresses alone.
            const ChestsData* chests = Data::Chests();
            // The map compares plain strings and has no lookup by string_view, hence the temporary
            // copy.
            if (chests && chests->leagueBasedChestGiverPathsById.contains(std::string(id))) return true;
            return resources.Find(std::string(id), engine::TypeOf<IChestGiver>(), reason) != nullptr;
        });
    types.Add<Shell>();
    types.Add<MinMaxQuantity>();
    types.Add<ChestAbilities>();
    types.Add<ChestGiverSlotEntity>();
    types.Add<ChestGiverSlot>();
    types.Add<ChestData>();
    types.Add<BaseRewardCardResult>();
    types.Add<MoneyRewardCardResult>();
    types.Add<AbilityRewardCardResult>();
    types.Add<ShellRewardCardResult>();
    types.Add<IChestGiver>();
    types.Add<FixedChestGiverData>();
    types.Add<LeagueBasedChestGiverData>();
    types.Add<VfxChest>();
    types.Add<ChestGiverId>();
    types.Add<ChestSpeedUpData>();
    types.Add<CountChestPlace>([](engine::TypeBuilder<CountChestPlace>& type) {
        type.Name("CountChestPlace")
            .Field("chestType", &CountChestPlace::chestType)
            .Field("count", &CountChestPlace::count);
    });
    types.Add<ChestsGivePlace>([](engine::TypeBuilder<ChestsGivePlace>& type) {
        type.Name("ChestsGivePlace")
            .Field("place", &ChestsGivePlace::place)
            .Field("giveChests", &ChestsGivePlace::giveChests);
    });
    types.Add<ChestsGivePlaceCycle>([](engine::TypeBuilder<ChestsGivePlaceCycle>& type) {
        type.Name("ChestsGivePlaceCycle")
            .Field("placeCycle", &ChestsGivePlaceCycle::placeCycle)
            .Field("giveChestsCycle", &ChestsGivePlaceCycle::giveChestsCycle);
    });
    types.Add<ChestsGiveInfo>([](engine::TypeBuilder<ChestsGiveInfo>& type) {
        type.Name("ChestsGiveInfo")
            .Field("chestsGivePlaces", &ChestsGiveInfo::chestsGivePlaces)
            .Field("chestsGivePlaceCycles", &ChestsGiveInfo::chestsGivePlaceCycles);
    });
    types.Add<ChestsData>();
    // Ties the asset to the same member that Data::Chests reads, so the two must be changed
    // together.
    Data::RequestSubAsset<ChestsData>("chests", &Data::chests);
}

}  // namespace game
