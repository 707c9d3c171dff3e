// brakkon-drive as a process, as the scripts and tests that call it see it: its answers on standard output and how it
// ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace {

struct Ended {
    std::string answers;  // standard output
    int status = 0;       // as waitpid gives it
};

// Runs brakkon-drive on the content with a fresh data folder inside `folder` and the script, to its end.
Ended Drive(const testsupport::TemporaryFolder& folder, const std::filesystem::path& content,
            const std::string& script) {
    const auto scriptFile = folder.path() / "test.drive";
    std::ofstream(scriptFile) << script;
    const std::string data = (folder.path() / "data").string();
    int answers[2];
    EXPECT_EQ(::pipe(answers), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(answers[1], STDOUT_FILENO);
        ::close(answers[0]);
        ::execl(BRAKKON_DRIVE, BRAKKON_DRIVE, "--content", content.c_str(), "--data-dir", data.c_str(),
                scriptFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(answers[1]);
    Ended ended;
    char buffer[4096];
    for (ssize_t read; (read = ::read(answers[0], buffer, sizeof buffer)) > 0;) ended.answers.append(buffer, read);
    ::close(answers[0]);
    EXPECT_EQ(::waitpid(child, &ended.status, 0), child);
    return ended;
}

// `abort` ends brakkon-drive as a kill would, which is what the tests of a killed game stand on: the process dies of
// SIGKILL on that line, answering nothing more and shutting nothing down.
TEST(DriverAbort, EndsTheProcessAtOnceAsAKillWould) {
    testsupport::TemporaryFolder folder;
    const auto ended =
        Drive(folder, testsupport::SourceFolder() / "content", "run 0.1\npref coins 5 int\nabort\nrun 1\nstate\n");
    ASSERT_TRUE(WIFSIGNALED(ended.status)) << "exit status " << WEXITSTATUS(ended.status);
    EXPECT_EQ(WTERMSIG(ended.status), SIGKILL);
    EXPECT_EQ(ended.answers, "{\"ok\":true}\n{\"ok\":true,\"value\":5}\n")
        << "the lines before it answered, none after";
}

// An included file's lines answer in the place of the line that includes it, found beside the script; an include of a
// file that is not there answers with why and ends the run there with 1, as a failed expect does.
TEST(DriverInclude, PlaysAFileBesideTheScriptAndStopsAtOneItCannotRead) {
    testsupport::TemporaryFolder folder;
    std::ofstream(folder.path() / "prefs.keys") << "pref coins 5 int\npref gems 7 int\n";
    const auto ended = Drive(folder, testsupport::SourceFolder() / "content",
                             "include prefs.keys\npref coins\ninclude missing.keys\npref gems\n");
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(WEXITSTATUS(ended.status), 1);
    const auto missing = (folder.path() / "missing.keys").string();
    EXPECT_EQ(ended.answers,
              "{\"ok\":true,\"value\":5}\n{\"ok\":true,\"value\":7}\n{\"ok\":true,\"value\":5}\n"
              "{\"ok\":false,\"error\":\"" +
                  (folder.path() / "test.drive").string() + ":3: cannot read " + missing + "\"}\n");
}

// A game that cannot start, here for a broken root file of its content (also one that is no UTF-8, which the answer
// quotes) or a file of its tuning emptied, answers with why and exits with 1.
TEST(DriverStart, AGameThatCannotStartAnswersWithWhyAndExitsWithOne) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Data.json", "{ broken", "Data.json: "},
        {"Data.json", "{ \"name\": \"\xff\xfe broken", "Data.json: "},
        {"Data/Cards/CardsData.json", "{}", "Data/Cards/CardsData.json: names no "},
    };
    for (const auto& [file, broken, told] : cases) {
        testsupport::TemporaryFolder folder;
        const auto content = folder.path() / "content";
        std::filesystem::create_directories(content / "Data/Cards");
        std::filesystem::copy_file(testsupport::SourceFolder() / "content/InitializationQueueConfiguration.json",
                                   content / "InitializationQueueConfiguration.json");
        std::ofstream(content / "Data.json") << R"({"$type": "Data", "cards": "Data/Cards/CardsData"})";
        std::ofstream(content / file) << broken;
        const auto ended = Drive(folder, content, "run 1\nstate\n");
        ASSERT_TRUE(WIFEXITED(ended.status)) << broken;
        EXPECT_EQ(WEXITSTATUS(ended.status), 1) << broken;
        EXPECT_TRUE(ended.answers.starts_with(R"({"ok":false,"error":"the game's content is broken: )" + told))
            << ended.answers;
        EXPECT_EQ(std::count(ended.answers.begin(), ended.answers.end(), '\n'), 1)
            << "one answer, and the script stops";
    }
}

}  // namespace
