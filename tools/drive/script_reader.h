#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// Reads a driver script line by line and plays, in the place of each `include FILE` line, the lines of FILE: a file
// found beside the script that names it (in the working folder for a script read from standard input), which may
// include others in turn, though not one that is still being read.
class ScriptReader {
public:
    // Reads `script`, the file at `path`, or standard input where there is none.
    ScriptReader(std::istream& script, std::optional<std::filesystem::path> path);
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // The next line to play, or nothing once the script has ended. Throws std::runtime_error, naming the include line,
    // for an included file that cannot be read or that is still being read.
    std::optional<std::string> Next();
    // Where the line that Next last gave came from, as "FILE:NUMBER", after the script's end too; empty before its
    // first line.
    const std::string& where() const { return where_; }

private:
    struct Source;
    std::vector<std::unique_ptr<Source>> sources_;
    std::string where_;
};

}  // namespace drive
