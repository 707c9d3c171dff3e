// brakkon-listen: plays the garage, a race of each mode and a race for each kind of card on the game's virtual clock,
// records what a sound card would have played, and judges it: no sample at full scale, silence where nothing plays,
// each clip level with its category and above the music, each card kind's sound its own. It prints its tables and
// faults, and exits non-zero when it found a fault.
// brakkon-listen [--content DIR] [--waves FOLDER] [--only SCENE...]: FOLDER receives each scene as a wave file, to
// hear; --only listens to the scenes named ("garage", "Boss race", "Rocket") and judges what they played.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/host.h"
#include "desktop/launch_options.h"
#include "tools/listen/listening.h"
#include "tools/listen/sound_report.h"

int main(int argc, char** argv) {
    CLI::App app{"Records the game's sound as played and judges its levels"};
    std::optional<std::filesystem::path> content, waves;
    app.add_option("--content", content, "the content folder (default: the game's own)");
    app.add_option("--waves", waves, "a folder to write each scene's recording into, as wave files");
    std::vector<std::string> only;
    app.add_option("--only", only, "the scenes to listen to, by name (all when none is named)");
    CLI11_PARSE(app, argc, argv);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // nothing is shown

    std::string pattern = (std::filesystem::temp_directory_path() / "brakkon-listen-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "brakkon-listen: cannot make a temporary data folder\n");
        return 2;
    }
    const std::filesystem::path data = pattern;
    if (waves) std::filesystem::create_directories(*waves);
    int exitCode = 0;
    try {
        desktop::LaunchOptions options;
        options.dataFolder = data;
        options.contentFolder = content;
        options.seed = 1;
        options.recordSound = true;
        desktop::Host host(options, desktop::HostMode::Driven);
        std::vector<listen::Scene> scenes = listen::GameScenes();
        if (!only.empty())
            std::erase_if(
                scenes, [&](const listen::Scene& scene) { return std::ranges::find(only, scene.name) == only.end(); });
        const listen::Verdict verdict = listen::Judge(listen::ListenTo(host, scenes, waves));
        std::cout << verdict.tables << "\n";
        for (const std::string& fault : verdict.faults) std::cout << "fault: " << fault << "\n";
        std::cout << verdict.faults.size() << " faults\n";
        exitCode = verdict.faults.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brakkon-listen: %s\n", error.what());
        exitCode = 2;
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return exitCode;
}
