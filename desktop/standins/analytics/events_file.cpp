/*
 * Appends JSON lines to a file and moves it to a single rotated name when the next line would not
 * fit. Open sets size_ from the disk and Append adds to it, so the file system is not asked for
 * every line.
 */
#include "desktop/standins/analytics/events_file.h"

#include <unistd.h>

#include <cerrno>

#include "engine/base/log.h"
#include "engine/storage/own_file.h"

namespace desktop::standins {

EventsFile::EventsFile(std::filesystem::path dataFolder, std::uintmax_t maxBytes)
    : path_(dataFolder / kFileName), rotated_(dataFolder / kRotatedFileName), maxBytes_(maxBytes) {
    Open();
}

// Append calls this with lock_ held, so it must not take the lock itself.
void EventsFile::Open() {
    out_ = engine::storage::OpenOwnFileForAppending(path_);
    if (!out_ && errno == ELOOP) {
        engine::log::Warning("analytics", path_.string() + " is a link; it is replaced, never followed");
        out_ = engine::storage::CreateOwnFile(path_);
    }
    if (!out_) engine::log::Warning("analytics", "cannot write " + path_.string());
    std::error_code error;
    size_ = out_ ? std::filesystem::file_size(path_, error) : 0;
    if (error) size_ = 0;
}

void EventsFile::Append(const std::string& jsonLine) {
    std::lock_guard lock(lock_);
    const std::uintmax_t length = jsonLine.size() + 1;
    // With a limit of 100 and 90 bytes written, a line of 9 characters and its newline just fits,
    // while one of 10 rotates. An empty file takes a line of any length, since rotating would gain
    // nothing.
    if (size_ > 0 && size_ + length > maxBytes_) {
        out_.Close();
        std::error_code error;
        std::filesystem::rename(path_, rotated_, error);
        // If the move fails the old lines are given up, so that the file still starts again from
        // empty.
        if (error) std::filesystem::remove(path_, error);
        Open();
    }
    if (!out_) return;
    const std::string line = jsonLine + '\n';
    // One write, so that a line is whole or absent; a short one is as good as a lost line to a reader of lines.
    if (::write(out_.get(), line.data(), line.size()) > 0) size_ += length;
}

}  // namespace desktop::standins
