/*
 * Checks where PrepareDataFolder puts the game's data and that it creates what is missing, and
 * that a folder which cannot be made or found ends in a std::runtime_error; each test gets a fresh
 * fixture with its own temporary folder.
 */
#include "desktop/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

class DataFolderTest : public testing::Test {
protected:
    // Declared before root_, whose initializer reads it: members are initialized in the order of
    // their declaration.
    testsupport::TemporaryFolder folder_;
    std::filesystem::path root_ = folder_.path();
};

TEST_F(DataFolderTest, CreatesTheRequestedFolderOnFirstStart) {
    // Neither level exists yet, so the parent "a" has to be made as well as "b".
    auto folder = PrepareDataFolder(root_ / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(folder.is_absolute());
}

TEST_F(DataFolderTest, DefaultsToTheXdgDataFolder) {
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    EXPECT_EQ(PrepareDataFolder(std::nullopt), root_ / "brakkon");
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(DataFolderTest, NamesTheFolderItCannotCreate) {
    // A plain file stands where a parent folder would be needed, which stops the creation whatever
    // rights the test runs with.
    std::FILE* blocker = std::fopen((root_ / "file").c_str(), "w");
    std::fclose(blocker);
    try {
        PrepareDataFolder(root_ / "file" / "inside");
        FAIL() << "a folder inside a file was created";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("file/inside"), std::string::npos);
    }
}

TEST_F(DataFolderTest, RefusesAContentFolderThatDoesNotExist) {
    EXPECT_THROW(FindContentFolder(root_ / "missing"), std::runtime_error);
}

}  // namespace
}  // namespace desktop
