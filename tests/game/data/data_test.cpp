/*
 * Each test writes small JSON files into a temporary folder, opens engine::Resources over that
 * folder and makes it the current content, then reaches assets through Data. The files must be
 * written before Open, and Open must come before any load. A CacheSlot belongs to the caller and
 * remembers both the asset and the id of the resources it came from, and the later tests depend on
 * that id when the current content is swapped.
 */
#include "game/data/data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data_types.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// A minimal asset type whose "$type" name in the JSON is "Tests.Tuning". The default of 0 laps
// differs from the 2 and 4 in the files, so a field that was not read shows up.
struct Tuning {
    int laps = 0;
    static void Describe(engine::TypeBuilder<Tuning>& type) {
        type.Name("Tests.Tuning").Constructor<>().Field("laps", &Tuning::laps);
    }
};

class DataTest : public testing::Test {
protected:
    DataTest() {
        RegisterDataTypes(engine::Types());
        engine::Types().Add<Tuning>();
    }
    // This body runs before the members are destroyed, so the current pointer is cleared while
    // resources_ still exists.
    ~DataTest() override { engine::Resources::SetCurrent(nullptr); }

    // An output stream does not create folders, hence the explicit step. The temporary stream
    // closes at the end of its statement, so the text is in the file when Write returns.
    void Write(const std::string& file, const std::string& text) {
        const auto path = folder_.path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A second call destroys the earlier resources and builds new ones, which read the files as
    // they are now.
    void Open() {
        resources_.emplace(folder_.path());
        engine::Resources::SetCurrent(&*resources_);
    }

    // Declared before resources_, so the folder is destroyed after the resources that read from
    // it.
    testsupport::TemporaryFolder folder_;
    std::optional<engine::Resources> resources_;
};

TEST_F(DataTest, ExtensionOfTheLastSegmentIsDropped) {
    EXPECT_EQ(Data::WithoutExtension("Data/Cars/CarsData.asset"), "Data/Cars/CarsData");
    EXPECT_EQ(Data::WithoutExtension("Data/Cars/CarsData"), "Data/Cars/CarsData");
    // The dot in "v1.2" belongs to an earlier segment, so it does not start an extension.
    EXPECT_EQ(Data::WithoutExtension("Data/v1.2/CarsData"), "Data/v1.2/CarsData");
    EXPECT_EQ(Data::WithoutExtension("Data/a.b.c"), "Data/a.b");

    Write("Data/Tuning.json", R"({"$type": "Tests.Tuning", "laps": 4})");
    Open();
    const Tuning* plain = Data::Load<Tuning>("Data/Tuning");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->laps, 4);
    // The same pointer shows that both spellings lead to one loaded asset.
    EXPECT_EQ(Data::Load<Tuning>("Data/Tuning.asset"), plain);
}

TEST_F(DataTest, SubAssetLoadsOnceFromTheRootsPath) {
    Write("Data.json", R"({"$type": "Data", "cars": "Data/Tuning.asset"})");
    Write("Data/Tuning.json", R"({"$type": "Tests.Tuning", "laps": 2})");
    Open();
    ASSERT_NE(Data::Instance(), nullptr);
    EXPECT_EQ(Data::Instance(), Data::Instance());
    Data::CacheSlot slot;
    const Tuning* first = Data::Cached<Tuning>(&Data::cars, slot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->laps, 2);
    EXPECT_EQ(Data::Cached<Tuning>(&Data::cars, slot), first);
    EXPECT_EQ(slot.asset, first);
}

// A failed load keeps its slot empty, so that the next access asks the resources again.
TEST_F(DataTest, MissingSubAssetLeavesItsSlotEmpty) {
    Write("Data.json", R"({"$type": "Data", "perks": "Data/Later"})");
    Open();
    Data::CacheSlot slot;
    {
        // The inner scope limits the expected error to this one load.
        testsupport::ExpectedError missing("Data/Later");
        EXPECT_EQ(Data::Cached<Tuning>(&Data::perks, slot), nullptr);
    }
    EXPECT_EQ(slot.asset, nullptr);
    EXPECT_EQ(slot.resources, 0u);
}

// The content check loads each requested sub-asset from the root's path, its extension dropped, as its type. No
// property reads "ads", so no family requests it before this test does.
TEST_F(DataTest, RequestedSubAssetIsLookedUpThroughTheRoot) {
    Data::RequestSubAsset<Tuning>("ads", &Data::ads);
    const auto* check = engine::ContentRequests::FindKeyCheck("configuration asset");
    ASSERT_NE(check, nullptr);
    Write("Data.json", R"({"$type": "Data", "ads": "Data/Tuning.asset"})");
    Write("Data/Tuning.json", R"({"$type": "Tests.Tuning", "laps": 2})");
    Open();
    std::string reason;
    EXPECT_TRUE((*check)(*resources_, "ads", reason)) << reason;

    Write("Data.json", R"({"$type": "Data", "ads": "Data/Nowhere"})");
    // Opening again is what makes the rewritten root count; the first resources have already
    // loaded the old one.
    Open();
    EXPECT_FALSE((*check)(*resources_, "ads", reason));
    EXPECT_NE(reason.find("Data/Nowhere"), std::string::npos) << reason;
}

TEST_F(DataTest, NewContentEmptiesTheSlots) {
    Write("Data.json", R"({"$type": "Data", "cars": "Data/Tuning"})");
    Write("Data/Tuning.json", R"({"$type": "Tests.Tuning", "laps": 2})");
    Open();
    Data::CacheSlot slot;
    ASSERT_NE(Data::Cached<Tuning>(&Data::cars, slot), nullptr);
    engine::Resources other(folder_.path());
    engine::Resources::SetCurrent(&other);
    const Tuning* again = Data::Cached<Tuning>(&Data::cars, slot);
    EXPECT_EQ(slot.resources, other.id());
    // Asking the new resources for the address shows that the asset is theirs, which a non-null
    // pointer alone would not.
    EXPECT_EQ(other.AddressOf(again), "Data/Tuning");
    // The local resources end with this body, before the fixture's destructor clears the current
    // pointer.
    engine::Resources::SetCurrent(&*resources_);
}

// A game started again in the same process may get its new resources where the old ones were.
TEST_F(DataTest, NewContentAtTheOldAddressEmptiesTheSlotsToo) {
    Write("Data.json", R"({"$type": "Data", "cars": "Data/Tuning"})");
    Write("Data/Tuning.json", R"({"$type": "Tests.Tuning", "laps": 2})");
    Open();
    std::optional<engine::Resources> content(std::in_place, folder_.path());
    engine::Resources::SetCurrent(&*content);
    Data::CacheSlot slot;
    ASSERT_NE(Data::Cached<Tuning>(&Data::cars, slot), nullptr);
    // The optional builds the new object in the same storage, so its address is unchanged and only
    // the id tells the two apart.
    content.emplace(folder_.path());
    engine::Resources::SetCurrent(&*content);
    const Tuning* again = Data::Cached<Tuning>(&Data::cars, slot);
    EXPECT_EQ(content->AddressOf(again), "Data/Tuning") << "the asset comes from the new resources";
    engine::Resources::SetCurrent(&*resources_);
}

TEST_F(DataTest, WithoutTheRootNothingIsReached) {
    Open();
    Data::CacheSlot slot;
    testsupport::ExpectedError missing("Data");
    EXPECT_EQ(Data::Instance(), nullptr);
    EXPECT_EQ(Data::Cached<Tuning>(&Data::cars, slot), nullptr);
}

}  // namespace
}  // namespace game
