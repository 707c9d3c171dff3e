#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/host.h"
#include "engine/base/log.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"
#include "tools/drive/driver.h"

namespace drive {

// The real game on its real content, started in a fresh data folder on New Year's Day 2026 and driven line by line as
// brakkon-drive drives it.
class DrivenGame {
public:
    static constexpr std::int64_t kNewYearsDay2026 = 1767225600;

    explicit DrivenGame(std::uint64_t seed = 3)
        : fresh_(std::in_place), host_(Options(fresh_->path(), seed, kNewYearsDay2026), desktop::HostMode::Driven) {}
    // A start in a data folder that outlives the game, so that a later start finds what this one kept.
    DrivenGame(const std::filesystem::path& dataFolder, std::int64_t startTime)
        : host_(Options(dataFolder, 3, startTime), desktop::HostMode::Driven) {}

    // The answer to one line of a script, read as JSON.
    nlohmann::json Execute(const std::string& line) {
        return nlohmann::json::parse(driver_.Execute(line).value_or("null"));
    }
    desktop::Host& host() { return host_; }
    bool failed() const { return driver_.failed(); }
    bool stopped() const { return driver_.stopped(); }

private:
    static desktop::LaunchOptions Options(const std::filesystem::path& dataFolder, std::uint64_t seed,
                                          std::int64_t startTime) {
        desktop::LaunchOptions options;
        options.dataFolder = dataFolder;
        options.contentFolder = testsupport::SourceFolder() / "content";
        options.seed = seed;
        options.startTime = startTime;
        return options;
    }

    std::optional<testsupport::TemporaryFolder> fresh_;
    ErrorWatch errors_;
    engine::log::SinkGuard watching_{errors_};
    desktop::Host host_;
    Driver driver_{host_, errors_};
};

}  // namespace drive
