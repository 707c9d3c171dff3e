/*
 * Runs CheckSvg over a small document full of unsupported features, comparing each reported line
 * and message with a fixed list, then over real art files, which must give no problems.
 */
#include "engine/render/svg_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Joins line and message into one string, so a single vector comparison covers the text, line,
// order and number of the problems.
std::vector<std::string> Messages(std::string_view svg) {
    std::vector<std::string> messages;
    for (const auto& problem : CheckSvg(svg)) messages.push_back(std::to_string(problem.line) + ": " + problem.message);
    return messages;
}

TEST(SvgCheck, ReportsWhatTheRasteriserDropsOrChanges) {
    const auto messages = Messages(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <defs>
    <linearGradient id="a" x1="0" y1="0" x2="1" y2="0"/>
    <linearGradient id="b" x1="0%" x2="100%" gradientTransform="rotate(45)"/>
    <linearGradient id="c" gradientUnits="userSpaceOnUse" x1="0" x2="10"/>
    <radialGradient id="d" cx="50%" cy="50%" r="0.5" fx="20%"/>
    <clipPath id="e"><rect width="5" height="5"/></clipPath>
  </defs>
  <!-- <use href="#commented-out"/> -->
  <g opacity="0.5"><rect width="4" height="4" style="fill:red; clip-path: url(#e)"/></g>
  <use href="#x"/>
  <text x="1" y="1">Hi</text>
  <rect width="4" height="4" stroke-width="2" filter="url(#f)"/>
</svg>)svg");
    const std::vector<std::string> expected = {
        "3: gradient coordinate x1 in plain fractions draws a flat fill; write it in percent or user space",
        "4: gradientTransform is ignored",
        "6: gradient coordinate r in plain fractions draws a flat fill; write it in percent or user space",
        "6: fx is ignored",
        "7: <clipPath> is not drawn",
        "10: a group's opacity is applied to each of its shapes; set it on the shapes",
        "10: clip-path is not drawn",
        "11: <use> is not drawn",
        "12: <text> is not drawn",
        "13: filter is not drawn",
    };
    EXPECT_EQ(messages, expected);
}

TEST(SvgCheck, TheGamesOwnArtPasses) {
    for (const char* file : {"/benchmarks/engine/render/car.svg", "/tests/engine/render/fixtures/halves.svg"}) {
        std::ifstream in(std::string(BRAKKON_SOURCE) + file);
        std::stringstream text;
        text << in.rdbuf();
        // A file that cannot be opened leaves the text empty, which must not count as art that
        // passed.
        ASSERT_FALSE(text.str().empty()) << file;
        EXPECT_TRUE(CheckSvg(text.str()).empty()) << file;
    }
}

}  // namespace
}  // namespace engine
