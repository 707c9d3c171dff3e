#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "modules/framework/utilities/date_time.h"

namespace game {

class PrefsService;

// The one way the game reads a number, a flag or a date of its saved progress: within the range that the value can
// have. A value that cannot be, from a damaged or hand-edited save (out of the range, or of another kind, such as text
// where a number belongs), reads as the nearest sound value, or as the default when there is none nearer: the error
// names the key, what it holds and what is taken instead, once, since the sound value is stored at once for the
// frame's save; and the state that held it never becomes the copy that a damaged save falls back on (a copy already
// made of it is made again from the mended state). A missing key reads as the default and stores nothing. `source`
// names the part of the game whose value it is in the log.
std::int32_t ReadSavedInt(PrefsService& prefs, std::string_view key, std::int32_t defaultValue, std::int32_t min,
                          std::int32_t max, std::string_view source = "Garage");
// A count of things that happened or are held: from 0 up, 0 when missing.
std::int32_t ReadSavedCount(PrefsService& prefs, std::string_view key, std::string_view source,
                            std::int32_t max = std::numeric_limits<std::int32_t>::max());
// Adds one to such a count and stores it; returns the new count.
std::int32_t IncrementSavedCount(PrefsService& prefs, std::string_view key, std::string_view source);
// A 64-bit number, stored as decimal text.
std::int64_t ReadSavedLong(PrefsService& prefs, std::string_view key, std::int64_t defaultValue, std::int64_t min,
                           std::int64_t max, std::string_view source);
// A moment in Unix seconds, stored as decimal text: from 1970 up to the end of the year 9999.
std::int64_t ReadSavedMoment(PrefsService& prefs, std::string_view key, std::int64_t defaultValue,
                             std::string_view source);
// A real number; one that is no finite number reads as the default.
float ReadSavedFloat(PrefsService& prefs, std::string_view key, float defaultValue, float min, float max,
                     std::string_view source);
// A flag, stored as 1 or 0; anything else reads as false, as the flags are read.
bool ReadSavedFlag(PrefsService& prefs, std::string_view key, bool defaultValue, std::string_view source);
// A date in its packed form; one that is no date reads as the default.
modules::general::DateTime ReadSavedDate(PrefsService& prefs, std::string_view key,
                                         modules::general::DateTime defaultValue, std::string_view source);

}  // namespace game
