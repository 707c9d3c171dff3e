// Loading 300 small configuration assets the way the game meets them at start: a folder query of a fresh cache,
// with and without the index that the content check writes.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"

namespace {

enum class Currency { Coins, Gems };
// A free function, because an enum cannot have a static member as ShopItem does. The strings are
// the spellings used in the JSON.
void Describe(engine::TypeBuilder<Currency>& type) {
    type.Name("Currency").Value("Coins", Currency::Coins).Value("Gems", Currency::Gems);
}

struct ShopItem {
    std::string title;
    int price = 0;
    Currency currency = Currency::Coins;
    std::vector<int> amounts;
    std::map<std::string, float> weights;
    static void Describe(engine::TypeBuilder<ShopItem>& type) {
        // The registered name is the one that "$type" gives in the files, not the name of the
        // struct.
        type.Name("ShopItemData").Field("title", &ShopItem::title).Field("price", &ShopItem::price);
        type.Field("currency", &ShopItem::currency).Field("amounts", &ShopItem::amounts);
        type.Field("weights", &ShopItem::weights);
    }
};

constexpr int kAssets = 300;

struct Folder {
    // The process id keeps two runs at the same time out of each other's folder. The root must
    // stay declared before the index path, which is built from it.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("bench-content-" + std::to_string(getpid()));
    std::filesystem::path index = root / "index.json";
    Folder() {
        // Both types are registered before anything scans or loads the files that use them.
        engine::Types().Add<Currency>();
        engine::Types().Add<ShopItem>();
        std::filesystem::create_directories(root / "Data/Shop/Base");
        // The items extend this asset and state neither a type nor weights of their own.
        std::ofstream(root / "Data/Shop/Base/Item.json") << R"({"$type": "ShopItemData", "weights": {"a": 1, "b": 2}})";
        for (int i = 0; i < kAssets; ++i) {
            // Thirty items to a group: 299 / 30 is 9, so the groups run from 0 to 9, and item_99
            // lies in Group3, where BM_LoadOneByAddress asks for it.
            const auto folder = root / "Data/Shop" / ("Group" + std::to_string(i / 30));
            std::filesystem::create_directories(folder);
            // The stream is a temporary that closes at the end of the statement, so each file is
            // complete before the scan.
            std::ofstream(folder / ("item_" + std::to_string(i) + ".json"))
                << "// shop item " << i << "\n{\"extends\": \"Data/Shop/Base/Item\", \"title\": \"Item " << i
                << "\", \"price\": " << i * 10 << ", \"currency\": \"Gems\", \"amounts\": [1, 2, 3]}";
        }
        engine::Resources scanner(root);
        std::string error;
        engine::Resources::WriteIndex(scanner.Scan(), {}, index, error);
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

Folder& Content() {
    // Written on the first call, shared by the benchmarks and removed when the program exits
    // normally.
    static Folder folder;
    return folder;
}

void LoadFolder(benchmark::State& state, bool indexed) {
    Folder& folder = Content();
    for (auto _ : state) {
        // A new cache per iteration, so no asset is left over from the last one. Reading the index
        // is timed as part of the load.
        engine::Resources resources(folder.root);
        if (indexed) resources.ReadIndex(folder.index);
        auto items = resources.LoadFolder<ShopItem>("Data/Shop");
        // The base item lies under Data/Shop as well, so 301 assets are expected, though the rate
        // below counts 300.
        if (items.size() != kAssets + 1) state.SkipWithError("not every asset loaded");
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kAssets);
}

void BM_LoadFolderScanned(benchmark::State& state) { LoadFolder(state, false); }
void BM_LoadFolderIndexed(benchmark::State& state) { LoadFolder(state, true); }
BENCHMARK(BM_LoadFolderScanned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFolderIndexed)->Unit(benchmark::kMillisecond);

// One asset by address in a fresh cache: what a lazy property costs on first use.
void BM_LoadOneByAddress(benchmark::State& state) {
    Folder& folder = Content();
    for (auto _ : state) {
        engine::Resources resources(folder.root);
        benchmark::DoNotOptimize(resources.Load<ShopItem>("Data/Shop/Group3/item_99"));
    }
}
BENCHMARK(BM_LoadOneByAddress)->Unit(benchmark::kMicrosecond);

}  // namespace
