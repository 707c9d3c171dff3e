// `abort` ends brakkon-drive as a kill would, which is what the tests of a killed game stand on: the process dies of
// SIGKILL on that line, answering nothing more and shutting nothing down.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace {

TEST(DriverAbort, EndsTheProcessAtOnceAsAKillWould) {
    testsupport::TemporaryFolder folder;
    const auto script = folder.path() / "abort.drive";
    std::ofstream(script) << "run 0.1\npref coins 5 int\nabort\nrun 1\nstate\n";
    const std::string content = (testsupport::SourceFolder() / "content").string();
    const std::string data = (folder.path() / "data").string();
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(answers[1], STDOUT_FILENO);
        ::close(answers[0]);
        ::execl(BRAKKON_DRIVE, BRAKKON_DRIVE, "--content", content.c_str(), "--data-dir", data.c_str(), script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(answers[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t read; (read = ::read(answers[0], buffer, sizeof buffer)) > 0;) output.append(buffer, read);
    ::close(answers[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(output, "{\"ok\":true}\n{\"ok\":true,\"value\":5}\n") << "the lines before it answered, none after";
}

}  // namespace
