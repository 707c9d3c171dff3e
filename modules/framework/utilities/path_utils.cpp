/*
 * Joins, cuts and normalises path text, and searches a folder tree for an entry by the tail of its
 * path. Most functions work on strings alone and do not touch the disk; the search is the one that
 * does. The two configured folders live in one process-wide state behind a mutex and should be set
 * before paths are built from them. The search normalises its pattern, matches the last part
 * against entry names with wildcards, then compares the remaining parts with the parent folders.
 */
#include "modules/framework/utilities/path_utils.h"

#include <mutex>
#include <vector>

#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/value_extensions.h"

namespace modules::general {

namespace {

// The lock guards both paths; code copies what it needs while holding it.
struct Folders {
    std::mutex lock;
    std::filesystem::path dataRoot;
    std::filesystem::path projectData;
};

// A function-local static is built on first use, and thread-safely, so the setters work even
// during static initialisation.
Folders& PathFoldersState() {
    static Folders folders;
    return folders;
}

std::string RemoveAfterLast(std::string_view path, char mark) {
    // Keeps size() - 2 from wrapping around on shorter text.
    if (path.size() < 2) return {};
    const auto at = path.find_last_of(mark, path.size() - 2);
    if (at == std::string_view::npos || at == 0) return {};
    return std::string(path.substr(0, at));
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == '/' || text.front() == '\\')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.remove_suffix(1);
    return std::string(text);
}

// A file-system search pattern: '*' stands for any run of characters, '?' for one, anything else for itself.
bool MatchesSearchPattern(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0, starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place and the current name position are kept
            // for a retry.
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the latest star swallows one more character. For "abcbd" against
            // "a*bd", the star first tries "", fails at 'c', and succeeds once it covers "bc".
            // Going back to earlier stars is not needed.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // With the name used up, whatever is left of the pattern may consist of stars only.
    return p == pattern.size();
}

}  // namespace

void PathUtils::SetDataRoot(std::filesystem::path root) {
    auto& state = PathFoldersState();
    const std::lock_guard lock(state.lock);
    state.dataRoot = std::move(root);
}

std::string PathUtils::GetDataRoot() {
    auto& state = PathFoldersState();
    const std::lock_guard lock(state.lock);
    return state.dataRoot.string();
}

void PathUtils::SetProjectDataFolder(std::filesystem::path folder) {
    auto& state = PathFoldersState();
    const std::lock_guard lock(state.lock);
    state.projectData = std::move(folder);
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName, std::string_view extension) {
    // A file name starting with '/' replaces the data root, as in AppendPathComponent.
    std::string path = AppendPathComponent(GetDataRoot(), fileName);
    if (!extension.empty()) path += "." + std::string(extension);
    return path;
}

std::string PathUtils::AppendPathComponent(std::string_view path, std::string_view component) {
    if (path.empty() || (!component.empty() && component.front() == DirectorySeparator)) return std::string(component);
    if (component.empty()) return std::string(path);
    std::string joined(path);
    // Either kind of separator at the end is enough, but only a leading '/' makes a component
    // rooted.
    if (joined.back() != '/' && joined.back() != '\\') joined += DirectorySeparator;
    return joined + std::string(component);
}

// Pass the extension without its dot: ".png" would give two.
std::string PathUtils::AppendPathExtension(std::string_view path, std::string_view extension) {
    return std::string(path) + CHAR_DOT + std::string(extension);
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view text) {
    if (text.find(WWW_FILE_PREFIX) != std::string_view::npos) return std::string(text);
    return std::string(WWW_FILE_PREFIX) + std::string(text);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view text) {
    if (text.find(WWW_JAR_PREFIX) != std::string_view::npos) return std::string(text);
    return std::string(WWW_JAR_PREFIX) + std::string(text);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view path) {
    return RemoveAfterLast(path, DirectorySeparator);
}

std::string PathUtils::RemovePathExtension(std::string_view path) { return RemoveAfterLast(path, CHAR_DOT); }

std::string PathUtils::ValidatePathSeparators(std::string_view path) {
    std::string joined;
    std::string part;
    // The added '/' flushes the last part, which would otherwise be lost. A leading separator
    // vanishes too, so "/a//b" becomes the relative "a/b".
    for (const char c : std::string(path) + '/') {
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part.empty()) continue;
        if (!joined.empty()) joined += DirectorySeparator;
        joined += part;
        part.clear();
    }
    return joined;
}

// Parts are compared literally, without wildcards. For /data/cars/red and "cars/red", "red"
// matches the directory and "cars" its parent. An empty pattern accepts any directory.
bool PathUtils::IsDirectoryInDirectoriesPattern(const std::filesystem::path& directory, std::string_view pattern) {
    if (pattern.empty()) return true;
    const auto parts = StringExtension::Split(pattern, DirectorySeparator);
    std::filesystem::path current = directory;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (current.empty() || current.filename().string() != *part) return false;
        const auto parent = current.parent_path();
        // The parent of a root is the root itself; turning it into an empty path makes a pattern
        // with more parts fail on the next round.
        current = parent == current ? std::filesystem::path() : parent;
    }
    return true;
}

std::string PathUtils::FindPathByPattern(std::string_view rawPattern, PathPatternType type) {
    const std::string pattern = Trimmed(ValidatePathSeparators(rawPattern));
    if (pattern.empty()) return {};
    std::filesystem::path folder;
    {
        auto& state = PathFoldersState();
        // Held just long enough to copy the folder, so the disk search does not block the setters.
        const std::lock_guard lock(state.lock);
        folder = state.projectData.empty() ? state.dataRoot : state.projectData;
    }
    if (type != PathPatternType::File && type != PathPatternType::Directory) {
        CustomDebug::LogWarning("Unknown path pattern type!");
        return {};
    }
    std::string folderPattern = pattern;
    std::string lastPart = pattern;
    // "cars/red.csv" splits into folder pattern "cars" and last part "red.csv". Without a slash
    // the folder pattern is empty, and a file in any folder will do.
    if (const auto slash = pattern.rfind('/'); slash != std::string::npos) {
        lastPart = pattern.substr(slash + 1);
        folderPattern = slash == 0 ? std::string() : pattern.substr(0, slash);
    } else {
        folderPattern.clear();
    }
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // matches found up to then still count.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto& entry = *it;
        if (!MatchesSearchPattern(entry.path().filename().string(), lastPart)) continue;
        if (type == PathPatternType::Directory) {
            // A directory is itself the last part, so the whole pattern is checked from it; a file
            // is checked from its parent with the folder part. The walk upwards does not stop at
            // the search folder, so that folder's own name may match too.
            if (entry.is_directory() && IsDirectoryInDirectoriesPattern(entry.path(), pattern)) {
                found.push_back(entry.path().string());
            }
        } else if (entry.is_regular_file() &&
                   IsDirectoryInDirectoriesPattern(entry.path().parent_path(), folderPattern)) {
            found.push_back(entry.path().string());
        }
    }
    if (found.empty()) return {};
    // Directory iteration order is unspecified, so which of several matches comes first can differ
    // between systems.
    if (found.size() > 1) {
        CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern +
                                ". It may leads to inconsistent results!");
    }
    return found.front();
}

}  // namespace modules::general
