/*
 * Supplies daily gifts: it creates a gift's reward on demand, finds the days of a group by loading
 * a folder, and checks the gifts' content. A group is a numbered folder under RewardGroupsFolder,
 * counted from 1; DailyGiftsData holds the number of groups but no list of their days. Loading
 * days and looking up givers both need the engine's resources, so without them the day lists are
 * empty and the rules skip those checks.
 */
#include "game/data/daily_gifts/daily_gifts_data.h"

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot dailyGiftsData;

}  // namespace

const DailyGiftsData* Data::DailyGifts() { return Cached<DailyGiftsData>(&Data::dailyGifts, dailyGiftsData); }

const IDailyGiftReward* DailyGiftGenerator::DailyGiftReward(const IDailyGiftRewardFactory& rewards) const {
    // Made on the first call and then kept, so a different factory passed later has no effect. If
    // the factory returns null, the next call asks again. The caller gets a plain pointer to an
    // object this generator holds on to, and must not delete it.
    if (!dailyGiftReward_) dailyGiftReward_ = rewards.CreateDailyGiftReward(*this);
    return dailyGiftReward_.get();
}

bool DailyGiftGenerator::ValidateChestGiverPath(const std::string& path) const {
    // The path is checked for a fixed chest only; in any other mode it passes whatever it holds.
    if (mode != Mode::FixedChest) return true;
    return Data::Load<IChestGiver>(Data::WithoutExtension(path)) != nullptr;
}

std::vector<const RewardDayInfo*> DailyGiftsData::GetRewardDays(int group) {
    engine::Resources* resources = engine::Resources::Current();
    // A caller can't tell this from a group without days, since both give an empty list.
    if (!resources) return {};
    // Group 2 becomes the folder name followed by "2/"; the closing slash keeps group 1 from
    // reading as the beginning of group 10.
    return resources->LoadFolder<RewardDayInfo>(RewardGroupsFolder + std::to_string(group) + "/");
}

std::vector<const RewardDayInfo*> DailyGiftsData::GetAllRewardDays() {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return {};
    // Asks for the parent folder instead of going group by group, so numberGroups plays no part
    // here.
    return resources->LoadFolder<RewardDayInfo>(RewardGroupsFolder);
}

void DailyGiftGenerator::Describe(engine::TypeBuilder<DailyGiftGenerator>& type) {
    type.Name("DailyGiftGenerator")
        .Constructor<>()
        .Field("mode", &DailyGiftGenerator::mode)
        .Field("quantity", &DailyGiftGenerator::quantity)
        .Field("currencyType", &DailyGiftGenerator::currencyType)
        .Field("chestGiverPath", &DailyGiftGenerator::chestGiverPath)
        .Field("shellRewardCardResult", &DailyGiftGenerator::shellRewardCardResult)
        .Field("shellRarityType", &DailyGiftGenerator::shellRarityType)
        .Field("cardRarityType", &DailyGiftGenerator::cardRarityType)
        .Field("chestType", &DailyGiftGenerator::chestType)
        .Field("chestGiverID", &DailyGiftGenerator::chestGiverID);
    type.Rule([](const DailyGiftGenerator& gift, engine::RuleSink& sink) {
        if (gift.mode == Mode::None) sink.Fail("mode", "a day without a gift");
        // Each check stands alone, so one gift can report several failures. Zero and negative
        // amounts are both refused, but only where ShowQuantity says that the gift has an amount.
        if (gift.ShowQuantity() && gift.quantity <= 0) sink.Fail("quantity", "a gift of nothing");
        if (gift.mode == Mode::Currency && gift.currencyType == CurrencyType::None)
            sink.Fail("currencyType", "no currency");
        if (gift.mode == Mode::LeagueBasedChest && gift.chestGiverID.empty()) sink.Fail("chestGiverID", "no chest");
        // Givers can be looked up only where the game's resources are in place.
        if (engine::Resources::Current() && !gift.ValidateChestGiverPath(gift.chestGiverPath)) {
            sink.Fail("chestGiverPath", "no chest giver at " + gift.chestGiverPath);
        }
    });
}

// An enumeration can't have member functions, so its description is a free function.
void Describe(engine::TypeBuilder<DailyGiftGenerator::Mode>& type) {
    using Mode = DailyGiftGenerator::Mode;
    type.Name("DailyGiftGenerator.Mode")
        .Value("None", Mode::None)
        .Value("Currency", Mode::Currency)
        .Value("FixedChest", Mode::FixedChest)
        .Value("Shell", Mode::Shell)
        .Value("Card", Mode::Card)
        .Value("LeagueBasedChest", Mode::LeagueBasedChest);
}

void RewardDayInfo::Describe(engine::TypeBuilder<RewardDayInfo>& type) {
    type.Name("RewardDayInfo").Constructor<>().Field("dailyGiftGenerator", &RewardDayInfo::dailyGiftGenerator);
}

void DailyGiftsData::Describe(engine::TypeBuilder<DailyGiftsData>& type) {
    type.Name("DailyGiftsData")
        .Constructor<>()
        .Field("numberGroups", &DailyGiftsData::numberGroups)
        .Field("showAfterRaces", &DailyGiftsData::showAfterRaces);
    type.Rule([](const DailyGiftsData& data, engine::RuleSink& sink) {
        engine::Resources* resources = engine::Resources::Current();
        // The test for resources sits in the loop condition, so without them no group is checked.
        // With numberGroups at 3, folders 1, 2 and 3 must each hold a day; at 0 there is nothing
        // to check.
        for (int group = 1; resources && group <= data.numberGroups; ++group) {
            if (GetRewardDays(group).empty())
                sink.Fail("numberGroups", "group " + std::to_string(group) + " has no days");
        }
    });
}

void RegisterDailyGiftsDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<DailyGiftGenerator::Mode>();
    types.Add<DailyGiftGenerator>();
    types.Add<RewardDayInfo>();
    types.Add<DailyGiftsData>();
    Data::RequestSubAsset<DailyGiftsData>("dailyGifts", &Data::dailyGifts);
    // No field of DailyGiftsData names the day assets, so their folder is requested separately.
    engine::ContentRequests::Folder(DailyGiftsData::RewardGroupsFolder, engine::TypeOf<RewardDayInfo>(),
                                    "the daily gifts");
}

}  // namespace game
