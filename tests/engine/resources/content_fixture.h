#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/support/temporary_folder.h"

namespace testsupport {

// A content folder of its own for one test, written file by file, that collects the problems it reports.
class ContentFolder {
public:
    ContentFolder() = default;

    void Write(const std::string& file, const std::string& text) {
        const auto path = root() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& root() const { return folder_.path(); }

    // Resources over the folder whose problems are kept in `problems`.
    std::unique_ptr<engine::Resources> Open() {
        auto resources = std::make_unique<engine::Resources>(root());
        resources->SetProblemSink(
            [this](const engine::ContentProblem& problem) { problems.push_back(problem.ToString()); });
        return resources;
    }

    std::vector<std::string> problems;

private:
    TemporaryFolder folder_;
};

}  // namespace testsupport
