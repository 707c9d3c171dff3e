#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/storage/own_file.h"

namespace desktop::standins {

// The file in the data folder where the stand-ins of the analytics, crash-report and attribution services write what
// the game reports, one JSON object a line, so that nothing leaves the machine. When the next line would pass its
// size limit the file is moved aside (replacing the one moved aside before) and a new one begun, so it never grows
// without bound. Any thread may write.
class EventsFile {
public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr const char* kRotatedFileName = "events.1.jsonl";
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

    explicit EventsFile(std::filesystem::path dataFolder, std::uintmax_t maxBytes = kDefaultMaxBytes);

    // One line of compact JSON text, without its line break.
    void Append(const std::string& jsonLine);

    const std::filesystem::path& path() const { return path_; }

private:
    void Open();

    std::mutex lock_;
    std::filesystem::path path_;
    std::filesystem::path rotated_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    engine::storage::FileDescriptor out_;
};

}  // namespace desktop::standins
