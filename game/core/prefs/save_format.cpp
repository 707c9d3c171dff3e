#include "game/core/prefs/save_format.h"

#include <limits>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"

namespace game {

SaveFormatVersion SaveFormat::Stored(PrefsService& prefs) {
    // A save of a later game may carry a number this one does not know; one below the first release cannot be.
    constexpr auto first = static_cast<std::int32_t>(SaveFormatVersion::FirstRelease);
    return static_cast<SaveFormatVersion>(
        ReadSavedInt(prefs, Key, first, first, std::numeric_limits<std::int32_t>::max(), "SaveFormat"));
}

// A save of a newer game keeps its number: what this game does not write it does not claim to have brought forward.
void SaveFormat::StampCurrent(PrefsService& prefs) {
    if (!prefs.HasKey(Key) || Stored(prefs) < CurrentSaveFormat) {
        prefs.SetInt(Key, static_cast<std::int32_t>(CurrentSaveFormat));
    }
}

}  // namespace game
