#include "desktop/standins/analytics/events_file.h"

#include "engine/base/log.h"

namespace desktop::standins {

EventsFile::EventsFile(std::filesystem::path dataFolder, std::uintmax_t maxBytes)
    : path_(dataFolder / kFileName), rotated_(dataFolder / kRotatedFileName), maxBytes_(maxBytes) {
    Open();
}

void EventsFile::Open() {
    std::error_code error;
    size_ = std::filesystem::exists(path_, error) ? std::filesystem::file_size(path_, error) : 0;
    if (error) size_ = 0;
    out_.open(path_, std::ios::app | std::ios::binary);
    if (!out_) engine::log::Warning("analytics", "cannot write " + path_.string());
}

void EventsFile::Append(const std::string& jsonLine) {
    std::lock_guard lock(lock_);
    const std::uintmax_t length = jsonLine.size() + 1;
    if (size_ > 0 && size_ + length > maxBytes_) {
        out_.close();
        std::error_code error;
        std::filesystem::rename(path_, rotated_, error);
        if (error) std::filesystem::remove(path_, error);
        Open();
    }
    if (!out_) return;
    out_ << jsonLine << '\n';
    out_.flush();
    size_ += length;
}

}  // namespace desktop::standins
