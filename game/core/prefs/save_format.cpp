#include "game/core/prefs/save_format.h"

#include "game/core/prefs/prefs_service.h"

namespace game {

SaveFormatVersion SaveFormat::Stored(const PrefsService& prefs) {
    return static_cast<SaveFormatVersion>(
        prefs.GetInt(Key, static_cast<std::int32_t>(SaveFormatVersion::FirstRelease)));
}

// A save of a newer game keeps its number: what this game does not write it does not claim to have brought forward.
void SaveFormat::StampCurrent(PrefsService& prefs) {
    if (!prefs.HasKey(Key) || Stored(prefs) < CurrentSaveFormat) {
        prefs.SetInt(Key, static_cast<std::int32_t>(CurrentSaveFormat));
    }
}

}  // namespace game
