// What the game's start spends on checking its shipped content before the loading screen: every asset it cannot
// start without and every tuning file below the essential folders, read from a fresh cache as a start reads them,
// with the index that the build writes beside the game.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/register_types.h"
#include "engine/resources/resources.h"
#include "tools/contentcheck/known_types.h"

namespace {

void StartCheckOfTheShippedContent(benchmark::State& state) {
    const std::filesystem::path content = BRAKKON_CONTENT;
    static const tools::KnownTypes known(content);
    for (auto _ : state) {
        engine::Resources resources(content);
        engine::Resources::SetCurrent(&resources);
        if (!resources.ReadIndex(BRAKKON_CONTENT_INDEX)) state.SkipWithError("the build wrote no content index");
        engine::AddArtFileKinds(resources);
        resources.SetChecksHeldPaths(true);
        if (const auto broken = resources.BrokenEssential()) state.SkipWithError(broken->ToString().c_str());
        engine::Resources::SetCurrent(nullptr);
    }
}
BENCHMARK(StartCheckOfTheShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
