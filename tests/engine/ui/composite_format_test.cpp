/*
 * Compares what Format writes with the expected strings, then checks the patterns and arguments it
 * must refuse. The actual strings are all made while the table is built, so a throw there ends the
 * test before any comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/composite_format.h"

namespace engine {
namespace {

TEST(CompositeFormatTest, FillsTheFormsTheGameWrites) {
    struct Case {
        std::string expected, actual;
    };
    // D2 sets a least width, not a limit: 123 stays whole, and the sign of -05 is not counted. A #
    // writes nothing for a zero digit where 0 writes it, hence ".5" beside "0.5".
    const Case cases[] = {
        {"07:05", Format("{0:D2}:{1:D2}", 7, 5)},
        {"01:02:03", Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3)},
        {"123", Format("{0:D2}", 123)},
        {"-05", Format("{0:D2}", -5)},
        {"3/10", Format("{0:D1}/{1:D1}", 3, 10)},
        {"9999", Format("{0:D}", 9999)},
        {"#FF8000C8", Format("#{0:X2}{1:X2}{2:X2}{3:X2}", 255, 128, 0, 200)},
        {"12.5K", Format("{0:#.#}{1}", 12.499, "K")},
        {"12K", Format("{0:#.#}{1}", 12.0, "K")},
        {".5", Format("{0:#.#}", 0.5)},
        {"0.5", Format("{0:0.#}", 0.5)},
        {"12.3 m", Format("{0:0.#} {1}", 12.25, "m")},  // half away from zero
        {"0.3", Format("{0:0.#}", 0.1 + 0.2)},
        {"1.50", Format("{0:0.00}", 1.5)},
        {"3 x car", Format("{0} x {1}", 3, "car")},
        {"0.25 {x}", Format("{0} {{x}}", 0.25)},
        {"-2", Format("{0:0.#}", -2.04)},
    };
    for (const Case& each : cases) EXPECT_EQ(each.actual, each.expected);
}

TEST(CompositeFormatTest, RefusesWhatItCannotWrite) {
    EXPECT_THROW(Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0:D2}", 1.5), std::invalid_argument);
    EXPECT_THROW(Format("{0:D2}", "x"), std::invalid_argument);
    EXPECT_THROW(Format("{0", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0:Q}", 1), std::invalid_argument);
}

}  // namespace
}  // namespace engine
