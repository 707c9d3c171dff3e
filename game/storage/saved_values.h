#pragma once

#include <cstdint>
#include <string_view>

namespace game {

class PrefsService;

// A whole number of the garage's saved progress, read within the range the game can hold. A value out of it, from a
// damaged or hand-edited save, reads as the nearest sound value: the error names the key, the value and what is
// taken instead, once, since the corrected value is stored at once for the frame's save. `source` names the part of
// the game whose value it is in the log.
std::int32_t ReadSavedInt(PrefsService& prefs, std::string_view key, std::int32_t defaultValue, std::int32_t min,
                          std::int32_t max, std::string_view source = "Garage");
// The same for a 64-bit number, stored as decimal text: text that is no number reads as the default.
std::int64_t ReadSavedLong(PrefsService& prefs, std::string_view key, std::int64_t defaultValue, std::int64_t min,
                           std::int64_t max, std::string_view source);

}  // namespace game
