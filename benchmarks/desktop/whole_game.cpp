/*
 * Sets up a whole game for a benchmark to run and turns what it measured into the benchmark's
 * counters. A run begins with a temporary data folder, which a short-lived host fills with the
 * settings of a returning player; the benchmark then opens its own host on the same folder and
 * steps it until the garage is there. Frame times are summed up from the caller's list, while
 * memory figures come from the kernel's files under /proc/self, the C library's heap statistics
 * and the renderer's own byte counts. Nothing is kept here between calls, but the game state and
 * the settings are reached through process-wide objects.
 */
#include "benchmarks/desktop/whole_game.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/frame_drawer.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace desktop {

DataFolder::DataFolder() {
    // mkdtemp overwrites the six X's in place, so after the call `name` holds the real folder's
    // name.
    std::string name = (std::filesystem::temp_directory_path() / "brakkon-bench-XXXXXX").string();
    path = mkdtemp(name.data()) ? name : throw std::runtime_error("no temporary folder");
}

// Takes everything in the folder with it, so a host that runs on the folder has to go first: the
// benchmarks declare the folder before the host, and locals are destroyed in reverse order.
DataFolder::~DataFolder() { std::filesystem::remove_all(path); }

LaunchOptions GameIn(const DataFolder& folder, engine::RendererKind renderer) {
    LaunchOptions options;
    options.dataFolder = folder.path;
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 1;
    options.renderer = renderer;
    options.size = WindowSize{1280, 720};
    // Both numbers must be read for the size to change: "1920x1080" replaces the default, while
    // "1920" alone leaves 1280 × 720.
    if (const char* size = std::getenv("BRAKKON_BENCH_WINDOW")) {
        WindowSize named{};
        if (std::sscanf(size, "%dx%d", &named.width, &named.height) == 2) options.size = named;
    }
    return options;
}

void MakeReturningPlayer(const DataFolder& folder) {
    Host host(GameIn(folder), HostMode::Driven);
    host.StepFrame();
    modules::general::CustomPlayerPrefs::SetInt("subscription_buy_popup_closed", 1);
    modules::general::CustomPlayerPrefs::SetInt("is_complete_main_chain_tutorial", 1);
}

// False as well while the context holds no game state yet, so it can be polled from the first
// frame on.
bool GameStateIs(game::GameState state) {
    game::GameContext& game = *game::Contexts::sharedInstance().game;
    return game.hasGameState() && game.gameState().state == state;
}

bool OpensInTheGarage(Host& host) {
    // Gives up after 600 frames; a game already in the garage is not stepped at all.
    for (int frame = 0; frame < 600 && !GameStateIs(game::GameState::HangarMain); ++frame) host.StepFrame();
    return GameStateIs(game::GameState::HangarMain);
}

void ReportFrames(benchmark::State& state, const std::vector<double>& milliseconds) {
    // The mean, the percentile's index and back() below all need at least one frame.
    if (milliseconds.empty()) return;
    std::vector<double> sorted = milliseconds;
    std::ranges::sort(sorted);
    double sum = 0;
    for (double ms : milliseconds) sum += ms;
    state.counters["frames"] = double(milliseconds.size());
    state.counters["frame_ms_mean"] = sum / double(milliseconds.size());
    // Nearest rank, counted from 1: of 250 frames, 0.99 × 250 = 247.5 rounds up to the 248th
    // shortest, index 247; a single frame gives index 0.
    state.counters["frame_ms_p99"] = sorted[std::size_t(std::ceil(0.99 * double(sorted.size()))) - 1];
    state.counters["frame_ms_max"] = sorted.back();
}

void ReportRasters(benchmark::State& state, Host& host) {
    state.counters["rasters_made"] = double(host.graphics().rasters().rastersMade());
}

namespace {

// Decimal megabytes, whereas the kernel's kB are 1024 bytes: 2000 kB come out as 2.048 MB.
double Megabytes(double bytes) { return bytes / 1e6; }

// A figure of /proc/self/status in kilobytes ("VmHWM:"), as megabytes.
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stod skips the blanks before the number and stops at the unit after it.
        if (line.starts_with(field)) return Megabytes(std::stod(line.substr(field.size())) * 1024);
    }
    return 0;
}

// The resident bytes of the mappings of files (the program, its libraries, the font) and of shared memory (what the
// window's pictures travel to the display in).
struct MappedResidence {
    double files = 0, shared = 0;
};
MappedResidence ResidentMappings() {
    std::ifstream maps("/proc/self/smaps");
    MappedResidence bytes;
    // Points to the total that the current mapping's Rss belongs to, as a mapping's header line
    // comes before its figures; null leaves the mapping out.
    double* counted = nullptr;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "Rss:") {
            if (counted) *counted += std::stod(second) * 1024;
        } else if (first.find('-') != std::string::npos && !first.ends_with(':')) {
            // A header reads "start-end perms offset device inode path"; the first two words are
            // already taken.
            std::string offset, device, inode, path;
            words >> offset >> device >> inode >> path;
            const bool shared = path.starts_with("/SYSV") || path.starts_with("/memfd:") || path.starts_with("/dev/");
            // Anonymous memory has no path and the heap and stack have bracketed names, so neither
            // is counted.
            counted = !path.starts_with('/') ? nullptr : shared ? &bytes.shared : &bytes.files;
        }
    }
    return bytes;
}

// The folder of an art address, which names whose art it is ("Art/Locations/Desert").
std::string FolderOf(const std::string& address) {
    const std::size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(0, slash);
}

void ListPages(const engine::RasterCache& rasters) {
    for (const auto& page : rasters.pageContents()) {
        std::map<std::string, int> byFolder;
        for (const std::string& address : page.addresses) ++byFolder[FolderOf(address)];
        std::vector<std::pair<std::string, int>> folders(byFolder.begin(), byFolder.end());
        // The map yields folders by name and the sort is stable, so equal counts stay in
        // alphabetical order.
        std::ranges::stable_sort(folders, std::greater{}, &std::pair<std::string, int>::second);
        std::string owners;
        for (const auto& [folder, count] : folders) owners += fmt::format(" {} ({})", folder, count);
        // At four bytes a pixel, a 1024 × 1024 page is listed as 4.2 MB.
        const double pixels = double(page.width) * page.height;
        fmt::print("  {} page {}x{}, {:.1f} MB, {:.0f}% filled:{}\n", page.shared ? "shared" : "own", page.width,
                   page.height, Megabytes(pixels * 4), 100 * double(page.filledPixels) / pixels, owners);
    }
}

}  // namespace

// The high-water mark belongs to the process and does not fall when memory is freed, so a later
// benchmark in the same process starts from the earlier ones' peak.
double PeakMegabytes() { return StatusMegabytes("VmHWM:"); }

void ReportMemory(benchmark::State& state, Host& host) {
    const engine::Graphics& graphics = host.graphics();
    const double resident = StatusMegabytes("VmRSS:");
    const MappedResidence mapped = ResidentMappings();
    const double files = Megabytes(mapped.files), shared = Megabytes(mapped.shared);
    const struct mallinfo2 heap = mallinfo2();
    // Blocks in use in the arenas plus those malloc mapped on their own; freed space that malloc
    // still holds is not in it and shows up in the resident rest.
    const double heapMb = Megabytes(double(heap.uordblks + heap.hblkhd));
    const double pages = Megabytes(double(graphics.rasters().memoryBytes()));
    const double glyphs = Megabytes(graphics.glyphs() ? double(graphics.glyphs()->memoryBytes()) : 0);
    const double blur = Megabytes(double(graphics.drawer().blurBytes()));
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["resident_mb"] = resident;
    state.counters["files_mb"] = files;
    state.counters["shared_memory_mb"] = shared;
    state.counters["heap_mb"] = heapMb;
    state.counters["raster_pages_mb"] = pages;
    state.counters["glyph_pages_mb"] = glyphs;
    state.counters["blur_targets_mb"] = blur;
    state.counters["heap_less_textures_mb"] = heapMb - pages - glyphs - blur;
    // Can fall below zero, since allocated heap that was never touched is not resident.
    state.counters["resident_rest_mb"] = resident - files - shared - heapMb;
    ListPages(graphics.rasters());
}

}  // namespace desktop
