#include "tools/drive/script_reader.h"

#include <fstream>
#include <stdexcept>

#include "tools/drive/script_line.h"

namespace drive {

struct ScriptReader::Source {
    std::ifstream file;  // an included file, which this source reads; unopened for the script itself
    std::istream* lines = nullptr;
    std::filesystem::path path;  // empty for standard input
    int number = 0;              // of the line last read

    std::string name() const { return path.empty() ? "standard input" : path.string(); }
};

ScriptReader::ScriptReader(std::istream& script, std::optional<std::filesystem::path> path) {
    auto& source = *sources_.emplace_back(std::make_unique<Source>());
    source.lines = &script;
    source.path = path.value_or(std::filesystem::path{});
}

ScriptReader::~ScriptReader() = default;

std::optional<std::string> ScriptReader::Next() {
    std::string line;
    while (!sources_.empty()) {
        auto& source = *sources_.back();
        if (!std::getline(*source.lines, line)) {
            sources_.pop_back();
            continue;
        }
        ++source.number;
        where_ = source.name() + ":" + std::to_string(source.number);
        std::vector<std::string> words;
        try {
            words = SplitScriptLine(line);
        } catch (const std::invalid_argument&) {
            return line;  // the driver refuses it as it refuses any line it cannot read
        }
        if (words.empty() || words.front() != "include") return line;
        if (words.size() != 2) throw std::runtime_error(where_ + ": include names one file");
        const auto path = source.path.parent_path() / words[1];  // standard input's: the working folder's
        for (const auto& open : sources_) {
            std::error_code unreadable;  // a file that is not there is not one being read; opening it tells
            if (!open->path.empty() && std::filesystem::equivalent(open->path, path, unreadable)) {
                throw std::runtime_error(where_ + ": " + path.string() + " is still being read");
            }
        }
        auto included = std::make_unique<Source>();
        included->file.open(path);
        if (!included->file) throw std::runtime_error(where_ + ": cannot read " + path.string());
        included->lines = &included->file;
        included->path = path;
        sources_.push_back(std::move(included));
    }
    return std::nullopt;
}

}  // namespace drive
