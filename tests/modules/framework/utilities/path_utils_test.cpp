/*
 * Checks the path helpers, first as plain text operations, then as searches through a small folder
 * tree made in the temporary directory. The data root and the project data folder are static
 * settings, so each must be set before the calls that read it.
 */
#include "modules/framework/utilities/path_utils.h"

#include <fstream>

#include <gtest/gtest.h>

namespace modules::general {
namespace {

TEST(PathUtils, CutsAndJoinsPaths) {
    struct Case {
        std::string path, withoutComponent, withoutExtension;
    };
    // A trailing slash is dropped before the last component is cut, so "a/b/c/" gives "a/b".
    // Without an extension the result is empty, not the path itself, and a leading dot, as in
    // ".hidden", starts no extension.
    for (const auto& c :
         {Case{"a/b/c/", "a/b", ""}, Case{"/a", "", ""}, Case{"a/b.png", "a", "a/b"},
          Case{"data.tar.gz", "", "data.tar"}, Case{"file", "", ""}, Case{".hidden", "", ""}, Case{"x", "", ""}}) {
        EXPECT_EQ(PathUtils::RemoveLastPathComponent(c.path), c.withoutComponent) << c.path;
        EXPECT_EQ(PathUtils::RemovePathExtension(c.path), c.withoutExtension) << c.path;
    }
    EXPECT_EQ(PathUtils::ValidatePathSeparators("\\\\a//b\\c/"), "a/b/c");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix("jar:file:///x"), "jar:file:///x");
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("/x"), "file:///x");
    EXPECT_EQ(PathUtils::AppendPathComponent("a", "b"), "a/b");
    // A second part that begins with a slash replaces the first instead of being joined to it.
    EXPECT_EQ(PathUtils::AppendPathComponent("a/", "/b"), "/b");
    EXPECT_EQ(PathUtils::AppendPathExtension("a", "png"), "a.png");
    EXPECT_EQ(PathUtils::ShellString("a b"), "\"a b\"");
    PathUtils::SetDataRoot("/data");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("names"), "/data/names.csv");
}

TEST(PathUtils, FindsAFileOrFolderByTheTailOfItsPath) {
    const auto root = std::filesystem::temp_directory_path() / "path_utils_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Art/Cars");
    std::filesystem::create_directories(root / "Data/Cars");
    // Two files share one name, so only the folders before it can tell them apart. Each temporary
    // stream closes at the end of its statement, so the files are written before the search.
    std::ofstream(root / "Art/Cars/rig.svg") << "x";
    std::ofstream(root / "Data/Cars/rig.svg") << "y";
    PathUtils::SetProjectDataFolder(root);

    EXPECT_EQ(PathUtils::FindPathByPattern("/Art/Cars/rig.svg/", PathPatternType::File),
              (root / "Art/Cars/rig.svg").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("Data\\Cars", PathPatternType::Directory), (root / "Data/Cars").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("Nothing/rig.svg", PathPatternType::File), "");
    EXPECT_EQ(PathUtils::FindPathByPattern("", PathPatternType::File), "");
    // Both files match a bare name; the check leaves open which one is returned.
    EXPECT_FALSE(PathUtils::FindPathByPattern("rig.svg", PathPatternType::File).empty());
    // Names are search patterns.
    EXPECT_EQ(PathUtils::FindPathByPattern("Art/*/r?g.*", PathPatternType::File), "");
    EXPECT_EQ(PathUtils::FindPathByPattern("Art/Cars/r?g.*", PathPatternType::File),
              (root / "Art/Cars/rig.svg").string());
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern(root / "Art/Cars", "Art/Cars"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern(root / "Art/Cars", "Data/Cars"));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace modules::general
