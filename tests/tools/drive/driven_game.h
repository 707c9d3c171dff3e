#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/host.h"
#include "engine/base/log.h"
#include "tests/support/temporary_folder.h"
#include "tools/drive/driver.h"

namespace drive {

// The real game on its real content, started in a fresh data folder on New Year's Day 2026 and driven line by line as
// brakkon-drive drives it.
class DrivenGame {
public:
    explicit DrivenGame(std::uint64_t seed = 3) : host_(Options(data_, seed), desktop::HostMode::Driven) {}

    // The answer to one line of a script, read as JSON.
    nlohmann::json Execute(const std::string& line) {
        return nlohmann::json::parse(driver_.Execute(line).value_or("null"));
    }
    desktop::Host& host() { return host_; }
    bool failed() const { return driver_.failed(); }

private:
    static desktop::LaunchOptions Options(const testsupport::TemporaryFolder& data, std::uint64_t seed) {
        desktop::LaunchOptions options;
        options.dataFolder = data.path();
        options.contentFolder = std::filesystem::path(std::getenv("BRAKKON_SOURCE_DIR")) / "content";
        options.seed = seed;
        options.startTime = 1767225600;
        return options;
    }

    testsupport::TemporaryFolder data_;
    ErrorWatch errors_;
    engine::log::SinkGuard watching_{errors_};
    desktop::Host host_;
    Driver driver_{host_, errors_};
};

}  // namespace drive
