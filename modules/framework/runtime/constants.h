/*
 * Names the literal markers that are written into texts, as string views fixed at compile time, so
 * they can be used even during static initialisation.
 */
#pragma once

#include <string_view>

namespace modules::general {

// Tags that texts carry for the text renderer and the localisation: colours as "^C" and eight hex digits RRGGBBAA,
// and placeholders to fill in.
struct Constants {
    struct TextColorTags {
        static constexpr std::string_view GRAY = "^C666666FF";
        static constexpr std::string_view GREEN = "^C64B804FF";
        static constexpr std::string_view BLUE = "^C0EB0EAFF";
        static constexpr std::string_view YELLOW = "^CFFFF00FF";
        static constexpr std::string_view LIGHT_GRAY = "^CBBBBBBFF";
        // The last two digits are the opacity: in "^C439A04AA" red is 43, green 9A, blue 04, and
        // AA is 170 of 255, about two thirds opaque.
        static constexpr std::string_view LIGHT_GREEN = "^C439A04AA";
        // Shares its colour digits with GRAY, not with LIGHT_GRAY, and differs from GRAY only in
        // opacity.
        static constexpr std::string_view LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
        static constexpr std::string_view LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
        static constexpr std::string_view PERKS_DESK_GRAY = "^C5778A6FF";
        static constexpr std::string_view WHITE = "^CFFFFFFFF";
    };
    // The percent signs belong to each tag, so a replacement has to match them too.
    struct LocalizationTags {
        static constexpr std::string_view LINE = "%tag_line%";
        static constexpr std::string_view COMMA = "%tag_comma%";
        static constexpr std::string_view USER = "%tag_user%";
        static constexpr std::string_view TARGET = "%tag_target%";
        static constexpr std::string_view TYPE = "%tag_type%";
        static constexpr std::string_view KEY = "%tag_key%";
        static constexpr std::string_view NUMBER = "%tag_number%";
        static constexpr std::string_view START_COLOR = "%tag_start_color%";
        static constexpr std::string_view END_COLOR = "%tag_end_color%";
    };
};

}  // namespace modules::general
