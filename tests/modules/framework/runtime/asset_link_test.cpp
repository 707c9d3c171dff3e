/*
 * Follows an asset from its GUID to loaded data. GUIDMapper reads a JSON table named guids from
 * the data root, AssetLink turns the path found there into a resource path or a streaming file,
 * and the load calls hold on to the result until Unload. AssetStreaming and AssetResource start
 * from a path instead, and AssetQueue hands out assets in order once they are loaded. The data
 * root, the GUID table and the current engine::Resources are process-wide, so the fixtures set
 * them up for each test, and a test writes its table before the first lookup.
 */
#include "modules/framework/runtime/asset_link.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/path_utils.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace modules::general {
namespace {

class AssetLinkTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = folder_.path();
        // The folder must exist before a test writes into it, because std::ofstream does not
        // create directories.
        std::filesystem::create_directories(root_ / "Music");
        PathUtils::SetDataRoot(root_);
        // Forgets the table of an earlier test, which would otherwise go on answering lookups.
        GUIDMapper::Reset();
    }

    testsupport::TemporaryFolder folder_;
    std::filesystem::path root_;
};

TEST_F(AssetLinkTest, ResolvesGuidsToResourceAndStreamingPaths) {
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before the first lookup.
    std::ofstream(root_ / "guids")
        << R"({"aa":"Assets/Resources/UI/Icon.png","bb":"Assets/StreamingAssets/Music/theme.ogg"})";
    std::ofstream(root_ / "Music/theme.ogg") << "notes";

    const AssetLink icon("aa");
    // A resource path loses both the Assets/Resources/ prefix and the extension. A streaming path,
    // checked below, keeps its extension and is placed under the data root.
    EXPECT_EQ(icon.ResourcePath(), "UI/Icon");
    EXPECT_EQ(icon.Name(), "Icon");
    EXPECT_TRUE(icon.IsResource());
    EXPECT_FALSE(icon.IsStreamingAsset());

    AssetLink theme("bb");
    EXPECT_EQ(theme.StreamingAssetPath(), (root_ / "Music/theme.ogg").string());
    EXPECT_EQ(theme.CachedWWWStreamingAssetPath(), "jar:file://" + (root_ / "Music/theme.ogg").string());
    bool called = false;
    // The callback has run by the time LoadAsync returns, so a local flag is enough and nothing
    // has to wait.
    theme.LoadAsync([&] { called = true; });
    EXPECT_TRUE(called);
    ASSERT_TRUE(theme.GetWWW());
    EXPECT_EQ(std::string(theme.GetWWW()->begin(), theme.GetWWW()->end()), "notes");
    EXPECT_TRUE(theme.Unload());
    EXPECT_FALSE(theme.IsLoaded());
    // Unload reports whether it released something, so a second call returns false.
    EXPECT_FALSE(theme.Unload());

    // A path outside both special folders still makes a link, but one with no resource path.
    const auto art = AssetLink::FromPath("Assets/Art/Icon.png");
    EXPECT_EQ(art.ResourcePath(), "");
    EXPECT_FALSE(art.IsResource());

    const AssetLink unknown("zz");
    EXPECT_FALSE(unknown.IsAssetExists());
}

TEST_F(AssetLinkTest, AMissingTableIsReadOnce) {
    // The log switch is process-wide, so the test turns it off again at the end. The inner block
    // ties the expected error to the first lookup alone.
    engine::log::SetDebugEnabled(true);
    {
        testsupport::ExpectedError missing("GUIDMapper.Error can't find file : ");
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa"), std::nullopt);
    }
    std::ofstream(root_ / "guids") << R"({"aa":"Assets/Resources/UI/Icon.png"})";
    // The file now exists and contains aa, yet the lookup still finds nothing: the failed attempt
    // counts as the one read, until Reset.
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa"), std::nullopt);
    engine::log::SetDebugEnabled(false);
}

TEST_F(AssetLinkTest, ABrokenTableLeavesGuidsUnresolved) {
    // The number 5 stands where a path string belongs. That makes the whole table unreadable; it
    // does not merely drop the one entry.
    std::ofstream(root_ / "guids") << R"({"aa":5})";
    engine::log::SetDebugEnabled(true);
    {
        testsupport::ExpectedError broken("GUIDMapper.Error can't parse file : ");
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa"), std::nullopt);
    }
    engine::log::SetDebugEnabled(false);
}

// An asset whose state the test flips by hand. LoadAsync calls back at once and leaves loaded as
// it was.
struct Loading : Asset {
    bool loaded = false;
    bool IsLoaded() const override { return loaded; }
    void Load() override { loaded = true; }
    void LoadAsync(const std::function<void()>& callback) override { callback(); }
    // std::exchange returns the old flag while clearing it, so the result is true just when
    // something was loaded.
    bool Unload() override { return std::exchange(loaded, false); }
};

TEST(AssetQueue, ReleasesHandlesInOrderOnceLoaded) {
    // The queue is given plain pointers. Both assets are declared before it and so outlive it.
    Loading first, second;
    AssetQueue queue(2);
    queue.Enqueue(&first);
    queue.Enqueue(&second);
    // The second asset is ready first, but the unloaded one at the head holds it back. Dequeue
    // answers nullptr and leaves the queue as it was, so both still come out in order later.
    second.Load();
    EXPECT_FALSE(queue.IsReady());
    EXPECT_EQ(queue.Dequeue(), nullptr);
    first.Load();
    EXPECT_EQ(queue.Dequeue(), &first);
    EXPECT_EQ(queue.Dequeue(), &second);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_THROW(AssetQueue(-1), std::invalid_argument);
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

TEST_F(AssetLinkTest, SingleKindHandlesUseAPathWithoutItsFolderAsItStands) {
    std::ofstream(root_ / "Music/theme.ogg") << "notes";
    // A path below Assets/StreamingAssets is moved under the data root, while the absolute path
    // further down is used unchanged.
    AssetStreaming byFolder("Assets/StreamingAssets/Music/theme.ogg");
    EXPECT_EQ(byFolder.StreamingAssetPath(), (root_ / "Music/theme.ogg").string());
    EXPECT_EQ(byFolder.Name(), "theme");
    // No load call comes before this: GetWWW fetches the data by itself. The size 5 is the length
    // of "notes".
    ASSERT_TRUE(byFolder.GetWWW());
    EXPECT_EQ(byFolder.GetWWW()->size(), 5u);
    AssetStreaming direct((root_ / "Music/theme.ogg").string());
    EXPECT_EQ(direct.StreamingAssetPath(), (root_ / "Music/theme.ogg").string());

    // Without the folder prefix just the extension is cut off. The type int plays no part, since
    // nothing is loaded here.
    const AssetResource resource("Cars/Red.asset", engine::TypeOf<int>());
    EXPECT_EQ(resource.ResourcePath(), "Cars/Red");
    const AssetResource nested("Assets/Resources/UI/Icon.png", engine::TypeOf<int>());
    EXPECT_EQ(nested.ResourcePath(), "UI/Icon");
    EXPECT_EQ(nested.Name(), "Icon");
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

struct Tuning {
    // The content file says 7, so a 3 in a result would mean the file was not read.
    int laps = 3;
    static void Describe(engine::TypeBuilder<Tuning>& type) {
        // Describing the default constructor lets the registry create an instance for a "$type"
        // entry in a content file.
        type.Name("Tests.Tuning").Constructor<>();
        type.Field("laps", &Tuning::laps);
    }
};

// Resources in a content folder of their own, and a GUID table that knows one of them.
class AssetLinkResourcesTest : public AssetLinkTest {
protected:
    // The base SetUp runs first because it sets root_ and resets the mapper. The types are
    // registered and the content files written before the folder is opened and made current.
    void SetUp() override {
        AssetLinkTest::SetUp();
        engine::RegisterResourceTypes(engine::Types());
        engine::Types().Add<Tuning>();
        content_.Write("UI/Badge.json", R"({"$type": "Template", "name": "Badge"})");
        content_.Write("Data/Tuning.json", R"({"$type": "Tests.Tuning", "laps": 7})");
        // The table names a .prefab while the content file is .json. Both lose their extension and
        // meet at UI/Badge.
        std::ofstream(root_ / "guids") << R"({"cc":"Assets/Resources/UI/Badge.prefab"})";
        resources_ = content_.Open();
        engine::Resources::SetCurrent(resources_.get());
    }
    // The current pointer refers to an object the fixture owns, so it is cleared before the
    // members are destroyed.
    void TearDown() override { engine::Resources::SetCurrent(nullptr); }

    // Members are destroyed in reverse order: the world with its nodes goes first, then the
    // resources, then the folder they were opened from.
    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
    engine::World world_;
};

TEST_F(AssetLinkResourcesTest, InstancesAreCopiesOfTheLoadedResource) {
    engine::Node& parent = world_.CreateNode("Parent");
    AssetLink badge("cc", &engine::TypeOf<engine::Template>());
    const AssetInstance copy = badge.GetInstance(&parent);
    ASSERT_NE(copy.node, nullptr);
    EXPECT_EQ(copy.node->name(), "Badge");
    EXPECT_EQ(copy.node->parent(), &parent);
    // A second call makes another node instead of returning the first one.
    EXPECT_NE(badge.GetInstance(&parent).node, copy.node);
    // A template is not released, but the link lets go of it all the same.
    EXPECT_FALSE(badge.Unload());
    EXPECT_FALSE(badge.IsLoaded());

    AssetLink tuning = AssetLink::FromPath("Assets/Resources/Data/Tuning.json", &engine::TypeOf<Tuning>());
    const void* loaded = nullptr;
    // This callback and the next one run before their calls return, so capturing locals by
    // reference works.
    tuning.GetAssetAsync([&](const void* asset) { loaded = asset; });
    ASSERT_NE(loaded, nullptr);
    AssetInstance value;
    tuning.GetInstanceAsync([&](AssetInstance instance) { value = std::move(instance); });
    ASSERT_NE(value.value, nullptr);
    // A different address together with laps 7 shows a copy of the loaded object, not the object
    // itself and not a default one.
    EXPECT_NE(value.value.get(), loaded);
    EXPECT_EQ(static_cast<const Tuning*>(value.value.get())->laps, 7);
    EXPECT_TRUE(tuning.Unload());

    AssetResource direct("Data/Tuning", engine::TypeOf<Tuning>());
    // The returned instance is a temporary that lives until the end of the full expression, long
    // enough to read laps through its pointer.
    EXPECT_EQ(static_cast<const Tuning*>(direct.GetInstance().value.get())->laps, 7);
}

TEST_F(AssetLinkResourcesTest, ALinkToALoadedResourceFindsItsGuid) {
    // The link starts from a bare pointer: the resources know the path it was loaded from, and the
    // table, searched from path to GUID, supplies the full path with its .prefab extension.
    const auto* badge = resources_->Load<engine::Template>("UI/Badge");
    const AssetLink byGuid(badge, engine::TypeOf<engine::Template>());
    EXPECT_EQ(byGuid.FullPath(), "Assets/Resources/UI/Badge.prefab");
    EXPECT_EQ(byGuid.ResourcePath(), "UI/Badge");

    // Without a GUID the link holds the resource's path.
    const auto* tuning = resources_->Load<Tuning>("Data/Tuning");
    AssetLink byPath(tuning, engine::TypeOf<Tuning>());
    EXPECT_EQ(byPath.ResourcePath(), "Data/Tuning");
    // The same pointer comes back, so the link uses the object already loaded and makes no second
    // one.
    EXPECT_EQ(byPath.GetAsset(), tuning);

    // Something the content never loaded leaves the link empty.
    const Tuning stray;
    const AssetLink empty(&stray, engine::TypeOf<Tuning>());
    EXPECT_FALSE(empty.IsAssetExists());
}

}  // namespace
}  // namespace modules::general
