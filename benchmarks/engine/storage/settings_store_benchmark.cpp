// What saving costs the frame that writes, and what reading the save costs the start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/storage/settings_store.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "brakkon-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// A frame in which 300 settings changed, as when a race's results are written.
void CommitThreeHundredChangedKeys(benchmark::State& state) {
    const auto folder = MakeFolder();
    {
        auto store = engine::storage::SettingsStore::Open(folder);
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int key = 0; key < 300; ++key) {
                if (key % 3 == 0) store.SetInt("stat_" + std::to_string(key), round);
                if (key % 3 == 1) store.SetFloat("stat_" + std::to_string(key), round * 0.5f);
                if (key % 3 == 2)
                    store.SetString("stat_" + std::to_string(key), "[{\"level\":" + std::to_string(round) + "}]");
            }
            const auto start = std::chrono::steady_clock::now();
            if (!store.Commit()) state.SkipWithError("the commit failed");
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(CommitThreeHundredChangedKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Opening a save of about 1 MB: reading it whole into memory, as the start waits for it (the copy for the next start
// is written meanwhile, and is not counted).
void LoadOneMegabyteSave(benchmark::State& state) {
    const auto folder = MakeFolder();
    {
        auto store = engine::storage::SettingsStore::Open(folder);
        for (int key = 0; key < 1000; ++key) {
            store.SetString("saved_list_" + std::to_string(key), std::string(1000, static_cast<char>('a' + key % 26)));
        }
        store.SetInt("currency_coins", 100);
    }
    std::size_t keys = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto store = engine::storage::SettingsStore::Open(folder);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        keys = store.size();
    }
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["file_kb"] = static_cast<double>(fs::file_size(folder / "save.db")) / 1024.0;
    fs::remove_all(folder);
}
BENCHMARK(LoadOneMegabyteSave)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
