#pragma once

#include <map>
#include <string>
#include <string_view>

namespace modules::general {

// The build's switches and its build information (number, branch, commit) for the developer menu. The debug switch
// is the game's own (--debug); user-acquisition and China builds are not made for the desktop, so those are off.
class BuildInfo {
public:
    static constexpr std::string_view BuildNumberKey = "BuildNumber";
    static constexpr std::string_view BranchKey = "GitBranch";
    static constexpr std::string_view GitCommitHashKey = "GitCommitHash";
    // A JSON object of strings in the content folder, written by the build that made the game, if any.
    static constexpr std::string_view BuildInfoFileResourcePath = "jenkins_build_info";

    static bool IsDebugBuild();
    static constexpr bool IsUaBuild() { return false; }
    static constexpr bool IsChinaBuild() { return false; }

    // Read once, on first use; empty without the file. A file that is not a JSON object of strings is an error.
    static const std::map<std::string, std::string>& BuildInfoDictionary();
    // The value for the key, or "" when it is absent.
    static std::string GetInfoByKey(std::string_view key);
    // Forgets what was read, so that the next use reads the file again (tests).
    static void Reset();
};

}  // namespace modules::general
