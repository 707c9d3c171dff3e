#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace modules::general {

enum class PathPatternType { File = 1, Directory = 2 };

// The path rules of asset links and loaders: joining and cutting paths and extensions, download prefixes, and
// finding a file or folder below the data folder by the tail of its path.
class PathUtils {
public:
    static constexpr std::string_view CSV_EXTENSION = "csv";
    static constexpr std::string_view PNG_EXTENSION = "png";
    static constexpr std::string_view CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr std::string_view WWW_FILE_PREFIX = "file://";
    static constexpr std::string_view WWW_JAR_PREFIX = "jar:";
    static constexpr char DirectorySeparator = '/';

    // The folder of the files shipped beside the game (the content folder); the application sets it at start.
    static void SetDataRoot(std::filesystem::path root);
    static std::string GetDataRoot();
    // The data folder that FindPathByPattern searches; the data root unless set.
    static void SetProjectDataFolder(std::filesystem::path folder);

    // The data root joined with the file name, with "." and the extension when one is given.
    static std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
    static std::string GetStreamingAssetsCsv(std::string_view fileName) {
        return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
    }
    static std::string GetStreamingAssetsPng(std::string_view fileName) {
        return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
    }
    static std::string GetStreamingAssetsCaf(std::string_view fileName) {
        return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
    }

    // A rooted component replaces the path; a separator is put between them where needed.
    static std::string AppendPathComponent(std::string_view path, std::string_view component);
    static std::string AppendPathExtension(std::string_view path, std::string_view extension);
    static std::string AppendWwwFilePrefix(std::string_view text);
    static std::string AppendWwwJarPrefix(std::string_view text);
    // Cuts before the last separator at or before the second-to-last character (so a trailing one is ignored) when it
    // lies after the first character; otherwise the empty text. a/b/c/ gives a/b, /a gives "".
    static std::string RemoveLastPathComponent(std::string_view path);
    // The same rule with '.': a/b.png gives a/b, data.tar.gz gives data.tar, file and .hidden give "".
    static std::string RemovePathExtension(std::string_view path);
    static std::string ShellString(std::string_view text) { return "\"" + std::string(text) + "\""; }
    // Empty parts dropped, joined with '/': leading, trailing and doubled separators of either kind disappear.
    static std::string ValidatePathSeparators(std::string_view path);
    // The full path of the first entry below the data folder whose path ends with the pattern; a warning when more
    // than one does; the empty text when none does.
    static std::string FindPathByPattern(std::string_view pattern, PathPatternType type);
    // Whether the pattern's parts, from the last backwards, name the directory, its parent and so on.
    static bool IsDirectoryInDirectoriesPattern(const std::filesystem::path& directory, std::string_view pattern);
};

}  // namespace modules::general
