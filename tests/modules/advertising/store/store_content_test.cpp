// What the content check says of a catalogue: its own rules, and the store items that other content names.
#include <algorithm>

#include "engine/resources/content_requests.h"
#include "engine/resources/register_types.h"
#include "modules/advertising/store/store_types.h"
#include "tests/modules/advertising/store/store_fixture.h"
#include "tools/contentcheck/content_check.h"

namespace modules::store::testing {
namespace {

TEST(StoreContentTest, TheCheckReportsAnItemWithoutAnIdATwiceUsedIdAndAShopProductTheCatalogueLacks) {
    engine::RegisterResourceTypes(engine::Types());
    RegisterStoreTypes(engine::Types());
    testsupport::ContentFolder content;
    content.Write("Store/StoreSettings.json", R"({"$type": "Modules.Store.StoreSettings", "storeItemsSettings": [
        {"id": "coins_pack_1", "priceTier": 1},
        {"id": "coins_pack_1", "priceTier": 2},
        {"priceTier": 3}]})");
    engine::ContentRequests::Key(StoreItemKeyKind, "coins_pack_1", "the shop's coin packs");
    engine::ContentRequests::Key(StoreItemKeyKind, "gems_pack_9", "the shop's gem packs");

    std::vector<std::string> problems;
    // Other modules registered in this program ask for content of their own; only the store's findings count here.
    for (const auto& problem : tools::CheckContentFolder(content.root()).problems) {
        const std::string text = problem.ToString();
        if (text.find("Store/") == 0 || text.find("store item") != std::string::npos) problems.push_back(text);
    }
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Store/StoreSettings.json: storeItemsSettings: an item has no id",
                            "Store/StoreSettings.json: storeItemsSettings: the id \"coins_pack_1\" is used twice",
                            "the shop's gem packs asks for the store item \"gems_pack_9\": the catalogue "
                            "\"Store/StoreSettings\" sells no such item"}));
}

}  // namespace
}  // namespace modules::store::testing
