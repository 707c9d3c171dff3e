/*
 * Feeds small SVG texts to the check one by one and compares each answer with the problem its
 * table row names.
 */
#include "tools/contentcheck/svg_check.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgCheck, RejectsWhatTheRasteriserDropsOrIgnores) {
    struct Case {
        const char* svg;
        const char* problem;  // empty when the art is drawn as written
    };
    // Each faulty row holds exactly one fault, as the loop demands a single problem. The last two
    // rows guard against false alarms: plain coordinates are fine under userSpaceOnUse, and a
    // <use> inside a comment does not count.
    const Case cases[] = {
        {R"svg(<svg><use href="#wheel"/></svg>)svg", "<use> is not drawn"},
        {R"svg(<svg><clipPath id="c"/></svg>)svg", "clip paths are not drawn"},
        {R"svg(<svg><g clip-path="url(#c)"/></svg>)svg", "clip paths are not drawn"},
        {R"svg(<svg><rect style="fill:red;mask:url(#m)"/></svg>)svg", "masks are not drawn"},
        {R"svg(<svg><filter id="blur"/></svg>)svg", "filters are not drawn"},
        {R"svg(<svg><radialGradient id="g" r="0.5"/></svg>)svg", "r=\"0.5\" is a plain fraction"},
        {R"svg(<svg><linearGradient id="g" x2="100%" spreadMethod="reflect"/></svg>)svg", "spreadMethod is ignored"},
        {R"svg(<svg><linearGradient id="g" gradientTransform="rotate(90)"/></svg>)svg", "gradientTransform is ignored"},
        {R"svg(<svg><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="40"/></svg>)svg", ""},
        {R"svg(<svg><!-- <use/> --><path d="M0 0L1 1"/></svg>)svg", ""},
    };
    for (const auto& test : cases) {
        const auto problems = tools::CheckSvg(test.svg, "Art/X.svg");
        if (*test.problem == '\0') {
            EXPECT_TRUE(problems.empty()) << test.svg;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << test.svg;
        // The row gives just a part of the message, so the rest of its wording may change freely.
        EXPECT_NE(problems[0].message.find(test.problem), std::string::npos) << problems[0].message;
        EXPECT_EQ(problems[0].field, "line 1");
    }
}

}  // namespace
