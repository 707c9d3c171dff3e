#include "desktop/standins/analytics/events_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace desktop::standins {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EventsFile, AFullFileIsMovedAsideInsteadOfGrowing) {
    testsupport::TemporaryFolder folder;
    {
        EventsFile file(folder.path(), 20);
        file.Append(R"({"n":1})");  // 8 bytes with its line break
        file.Append(R"({"n":2})");
        file.Append(R"({"n":3})");  // would pass 20: starts a new file
    }
    EXPECT_EQ(Read(folder.path() / "events.1.jsonl"), "{\"n\":1}\n{\"n\":2}\n");
    EXPECT_EQ(Read(folder.path() / "events.jsonl"), "{\"n\":3}\n");
    EventsFile reopened(folder.path(), 20);
    reopened.Append(R"({"n":4})");
    reopened.Append(R"({"n":5})");
    EXPECT_EQ(Read(folder.path() / "events.1.jsonl"), "{\"n\":3}\n{\"n\":4}\n")
        << "a reopened file counts what it holds";
    EXPECT_EQ(Read(folder.path() / "events.jsonl"), "{\"n\":5}\n");
}

// A link left at the file's name is replaced by the file; what it pointed at is never written.
TEST(EventsFile, ALinkInItsPlaceIsNeverFollowed) {
    testsupport::TemporaryFolder folder;
    testsupport::TemporaryFolder outside;
    std::ofstream(outside.path() / "precious.txt") << "precious";
    std::filesystem::create_symlink(outside.path() / "precious.txt", folder.path() / "events.jsonl");
    EventsFile file(folder.path());
    file.Append(R"({"n":1})");
    EXPECT_EQ(Read(outside.path() / "precious.txt"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / "events.jsonl"));
    EXPECT_EQ(Read(folder.path() / "events.jsonl"), "{\"n\":1}\n");
}

}  // namespace
}  // namespace desktop::standins
