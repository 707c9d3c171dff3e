/*
 * Checks how a region is read from a locale name, and which environment variable supplies that
 * name. The first test passes names directly; the second changes the process environment, with a
 * guard object that restores it.
 */
#include "modules/platform/system_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace modules::platform {
namespace {

// The region follows the underscore and ends at a dot or an at sign. Two letters are accepted and
// put in upper case, as are three digits; "GBR", "G1" and "12" fit neither form and give an empty
// string.
TEST(DeviceRegion, IsTheRegionPartOfTheLocaleName) {
    const struct {
        const char* locale;
        const char* region;
    } cases[] = {
        {"en_GB.UTF-8", "GB"},
        {"de_AT", "AT"},
        {"sr_RS@latin", "RS"},
        {"es_419.UTF-8", "419"},
        {"pt_br", "BR"},
        {"", ""},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"de", ""},
        {"en_.UTF-8", ""},
        {"en_GBR", ""},
        {"en_G1", ""},
        {"en_12", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviceRegion::FromLocale(c.locale), c.region) << c.locale;
}

// Sets locale variables for one test and puts back what was there.
class LocaleVariables {
public:
    LocaleVariables() {
        for (auto& saved : saved_) {
            const char* value = std::getenv(saved.name);
            // Copied into a string, since later setenv calls may invalidate the pointer getenv
            // returned.
            if (value) saved.value = value;
        }
    }
    ~LocaleVariables() {
        for (const auto& saved : saved_) Set(saved.name, saved.value ? saved.value->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    struct Saved {
        const char* name;
        // Empty optional means the variable was unset, which is restored with unsetenv; a variable
        // set to an empty string is put back as such.
        std::optional<std::string> value;
    } saved_[3] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
};

// The first variable that is set decides, as it does for the system's own messages, even when it names no region.
TEST(DeviceRegion, ComesFromTheFirstLocaleVariableThatIsSet) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* region;
    } cases[] = {
        {"fr_CA.UTF-8", "de_DE", "en_US", "CA"},
        {nullptr, "de_DE", "en_US", "DE"},
        {"", "", "en_US", "US"},
        {"C", nullptr, "en_US", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    // Declared before the loop changes anything, so its destructor restores the values from before
    // the test.
    const LocaleVariables restore;
    for (const auto& c : cases) {
        LocaleVariables::Set("LC_ALL", c.all);
        LocaleVariables::Set("LC_MESSAGES", c.messages);
        LocaleVariables::Set("LANG", c.lang);
        EXPECT_EQ(DeviceRegion::CurrentName(), c.region)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-");
    }
}

}  // namespace
}  // namespace modules::platform
