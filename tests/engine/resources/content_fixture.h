#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"

namespace testsupport {

// A content folder of its own for one test, written file by file, that collects the problems it reports.
class ContentFolder {
public:
    ContentFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~ContentFolder() { std::filesystem::remove_all(root_); }

    void Write(const std::string& file, const std::string& text) {
        const auto path = root_ / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& root() const { return root_; }

    // Resources over the folder whose problems are kept in `problems`.
    std::unique_ptr<engine::Resources> Open() {
        auto resources = std::make_unique<engine::Resources>(root_);
        resources->SetProblemSink([this](const engine::ContentProblem& problem) { problems.push_back(problem.ToString()); });
        return resources;
    }

    std::vector<std::string> problems;

private:
    std::filesystem::path root_;
    static inline int counter_ = 0;
};

}  // namespace testsupport
