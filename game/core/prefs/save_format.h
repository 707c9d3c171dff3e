#pragma once

#include <cstdint>
#include <string_view>

namespace game {

class PrefsService;

// The versions of the form in which the game writes its saved progress. Each change to how a saved record is
// written adds one entry, at the end, named for the change; entries are never reordered or removed, so that the
// number a save holds always names the rules that wrote it, and a reader of an older save knows what it is reading.
// A change adds its entry here and a test that reads a record written by the entry before it.
enum class SaveFormatVersion : std::int32_t {
    // Every record as the first release writes it. A save that names no version was written by these rules.
    FirstRelease = 1,

    Next,  // one past the newest entry; never stored
};

// The entry whose rules this game writes by: the newest.
constexpr SaveFormatVersion CurrentSaveFormat =
    static_cast<SaveFormatVersion>(static_cast<std::int32_t>(SaveFormatVersion::Next) - 1);

// Which entry of the list wrote the save in the settings store.
class SaveFormat {
public:
    static constexpr std::string_view Key = "save_format_version";

    // The entry that the save names; FirstRelease for a save that names none.
    static SaveFormatVersion Stored(PrefsService& prefs);
    // Names the current entry in the save when the game starts, since everything it writes follows it; a save that
    // names a newer entry keeps it.
    static void StampCurrent(PrefsService& prefs);
};

}  // namespace game
