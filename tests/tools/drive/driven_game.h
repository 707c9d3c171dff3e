#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

    // Plays frames of 1/frameRate s, as brakkon-drive does with --frame-rate, from the start time given (UTC), in a
    // window of the size given.
    explicit DrivenGame(std::uint64_t seed = 3, int frameRate = 60, std::int64_t startTime = kNewYearsDay2026,
                        desktop::WindowSize size = {})
        : fresh_(std::in_place),
          host_(Options(fresh_->path(), seed, startTime, size), desktop::HostMode::Driven),
          driver_(host_, errors_, frameRate) {}
    // A start in a data folder that outlives the game, so that a later start finds what this one kept.
    DrivenGame(const std::filesystem::path& dataFolder, std::int64_t startTime)
        : host_(Options(dataFolder, 3, startTime), desktop::HostMode::Driven), driver_(host_, errors_) {}

    // The answer to one line of a script, read as JSON.
    nlohmann::json Execute(const std::string& line) {
        return nlohmann::json::parse(driver_.Execute(line).value_or("null"));
    }
    desktop::Host& host() { return host_; }
    bool failed() const { return driver_.failed(); }
    bool stopped() const { return driver_.stopped(); }

private:
    static desktop::LaunchOptions Options(const std::filesystem::path& dataFolder, std::uint64_t seed,
                                          std::int64_t startTime, desktop::WindowSize size = {}) {
        desktop::LaunchOptions options;
        options.size = size;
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
    Driver driver_;
};

// The line that gives a returning player's car the Mine that the tutorial put into its open card place, so that a race
// it starts is not held by the warning of free places.
inline constexpr const char* kSlotWithTheTutorialsMine =
    R"(pref saved_slots "{\"$id\":0,\"$type\":\"0|List<Slot>\",\"$rlength\":1,\"$rcontent\":[{\"$id\":1,)"
    R"(\"$type\":\"1|Slot\",\"shell\":{\"id\":\"\",\"carType\":0,\"rarityType\":0,\"level\":1,)"
    R"(\"abilities\":{\"$id\":2,\"$type\":\"2|List<CardType>\",\"$rlength\":2,\"$rcontent\":[1,2]}},)"
    R"(\"abilities\":{\"$id\":3,\"$type\":2,\"$rlength\":1,\"$rcontent\":[6]}}]}" text)";

// One line of a script and what its answer must be: whether it succeeds and, at a JSON pointer into it, a value.
struct CommandCase {
    std::string line;
    bool ok = true;
    std::string at{};  // empty to check only whether it succeeded
    nlohmann::json value{};
};

// Plays the lines in order on one game, checking each answer.
inline void PlayCases(DrivenGame& game, const std::vector<CommandCase>& cases) {
    for (const auto& command : cases) {
        SCOPED_TRACE(command.line);
        const auto answer = game.Execute(command.line);
        EXPECT_EQ(answer["ok"], command.ok) << answer;
        if (!command.at.empty()) {
            EXPECT_EQ(answer.value(nlohmann::json::json_pointer(command.at), nlohmann::json()), command.value)
                << answer;
        }
    }
}

}  // namespace drive
