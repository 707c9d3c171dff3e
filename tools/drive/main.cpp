// brakkon-drive: runs the real game on a virtual clock from a script (or standard input), one command a line, and
// answers each with a line of JSON. It exits non-zero when a command failed or the game logged an unexpected error.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <variant>

#include "desktop/host.h"
#include "desktop/launch_options.h"
#include "engine/base/log.h"
#include "tools/drive/driver.h"
#include "tools/drive/script_reader.h"

namespace {

// A data folder of its own for a run that names none, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brakkon-drive-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = desktop::ParseLaunchOptions(desktop::Program::Driver, argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    auto options = std::get<desktop::LaunchOptions>(parsed);
    engine::log::SetDebugEnabled(options.debug);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the driver draws only into memory, display or not

    std::ifstream scriptFile;
    if (options.script) {
        scriptFile.open(*options.script);
        if (!scriptFile) {
            std::fprintf(stderr, "brakkon-drive: cannot read %s\n", options.script->c_str());
            return 2;
        }
    }
    std::istream& script = options.script ? scriptFile : std::cin;

    try {
        std::optional<TemporaryFolder> temporary;
        if (!options.dataFolder) options.dataFolder = temporary.emplace().path();
        bool failed = true;
        drive::ErrorWatch errors;
        engine::log::SinkGuard watching(errors);
        {
            desktop::Host host(options, desktop::HostMode::Driven);
            drive::Driver driver(host, errors, options.frameRate);
            drive::ScriptReader reader(script, options.script);
            while (!driver.stopped()) {
                const auto line = reader.Next();
                if (!line) break;
                if (auto answer = driver.Execute(*line)) std::cout << *answer << std::endl;
                if (driver.stopped()) {
                    std::fprintf(stderr, "brakkon-drive: %s: %s\n", reader.where().c_str(), line->c_str());
                }
            }
            failed = driver.failed();
        }
        failed = failed || errors.undeclared();  // shutting down must be clean too
        return failed ? 1 : 0;
    } catch (const std::exception& error) {
        // A game that cannot start, or a script that names a file it cannot play, answers with why at once, so that a
        // script's caller reads it as any failure.
        std::cout << drive::ErrorAnswer(error.what()) << std::endl;
        std::fprintf(stderr, "brakkon-drive: %s\n", error.what());
        return 1;
    }
}
