/*
 * Runs the content check on two folders and compares what it reports. The first test registers its
 * own types and content requests, checks a folder of deliberately broken files and expects an
 * exact list of problems. The second builds a small folder with looping links. The types and
 * requests go into registries shared by the whole process and are not taken out again, so the
 * second test looks only at problems that name a file.
 */
#include "tools/contentcheck/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/resources/content_requests.h"
#include "engine/resources/handler_binding.h"
#include "engine/resources/holds_content_path.h"
#include "engine/resources/register_types.h"
#include "engine/resources/script_types.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace {

struct CheckTuning {
    int speed = 0;
    std::string title;
    std::string icon;
    std::string screen;
    static void Describe(engine::TypeBuilder<CheckTuning>& type) {
        // Required applies to title, the field just before it: a file that leaves title out is a
        // problem, while one without speed keeps 0.
        type.Name("CheckTuning").Field("speed", &CheckTuning::speed).Field("title", &CheckTuning::title).Required();
        type.Field("icon", &CheckTuning::icon).Attribute(engine::HoldsContentPath{});
        type.Field("screen", &CheckTuning::screen).Attribute(engine::HoldsContentPath{.folder = "Prefabs/"});
        // A speed of 0 passes and -1 fails; the name given to Fail becomes the field in the
        // reported line, as in "Data/Rules.json: speed: ...".
        type.Rule([](const CheckTuning& tuning, engine::RuleSink& sink) {
            if (tuning.speed < 0) sink.Fail("speed", "a car cannot be slower than standing");
        });
    }
};

// A script with one handler and one required reference. Tap is the sole handler name it registers,
// so "Explode" in Prefabs/Screen.json is reported as unknown, and so is the badge left unset
// there.
struct CheckScreen : engine::Script {
    engine::HandlerBinding onTap;
    engine::Handle<engine::Node> badge;
    void Tap() {}
    static void Describe(engine::TypeBuilder<CheckScreen>& type) {
        type.Name("CheckScreen").Base<engine::Script>().Handler("Tap", &CheckScreen::Tap);
        type.Field("onTap", &CheckScreen::onTap).Field("badge", &CheckScreen::badge).Required();
    }
};

TEST(ContentCheck, NamesEveryBrokenThingOfAFolderByFileAndField) {
    // The types must be known before the check runs, or files of these types would be reported
    // like the unknown "Lorry".
    engine::RegisterResourceTypes(engine::Types());
    engine::Types().Add<CheckTuning>();
    engine::AddScriptType<CheckScreen>(engine::Types());
    // Requests of each kind come in pairs, one that the folder meets and one that it does not:
    // Data/Good and Data/Missing, the folders Data and Prefabs, the keys ui_click and ui_boom. The
    // last argument says who asks, and opens the reported line.
    engine::ContentRequests::Address("Data/Good", engine::TypeOf<CheckTuning>(), "the garage");
    engine::ContentRequests::Address("Data/Missing", engine::TypeOf<CheckTuning>(), "the shop");
    engine::ContentRequests::Folder("Data", engine::TypeOf<CheckTuning>(), "the garage");
    engine::ContentRequests::Folder("Prefabs", engine::TypeOf<CheckTuning>(), "the map");
    // The reason is filled in even for a good key, yet shows up only in the line for ui_boom,
    // where the function returns false.
    engine::ContentRequests::SetKeyCheck("sound", [](engine::Resources&, std::string_view key, std::string& reason) {
        reason = "no sound has that key";
        return key == "ui_click";
    });
    engine::ContentRequests::Key("sound", "ui_click", "buttons");
    engine::ContentRequests::Key("sound", "ui_boom", "the race");

    const auto result =
        tools::CheckContentFolder((testsupport::SourceFolder() / "tests/tools/contentcheck/broken").string());
    std::vector<std::string> problems;
    for (const auto& problem : result.problems) problems.push_back(problem.ToString());
    // Sorting makes the comparison independent of the order in which problems are found. A new
    // expected line must go in at its byte order, where capitals come before small letters:
    // "Prefabs/..." stands before "the map ...".
    std::sort(problems.begin(), problems.end());
    // The whole list is compared, so a problem too many fails the test just as a missing one does.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "Art/Badge.svg: line 3: gradient coordinate x1 in plain fractions draws a flat fill; write it in "
                  "percent or user space",
                  "Art/Badge.svg: line 4: fx is ignored",
                  "Art/Badge.svg: line 8: <text> is not drawn",
                  "Art/Notes.svg: line 1: is not an SVG image: it has no <svg> element",
                  "Data/Rules.json: icon: no resource at \"Art/Lost\"",
                  "Data/Rules.json: screen: no resource at \"Prefabs/Lost\"",
                  "Data/Rules.json: speed: a car cannot be slower than standing",
                  "Data/Stranger.json: unknown type \"Lorry\"",
                  "Data/Typo.json: sped: unknown field of CheckTuning",
                  "Data/Typo.json: title: a required path is not set",
                  "Prefabs/Screen.json: CheckScreen.badge: a required reference is not set",
                  "Prefabs/Screen.json: overrides.panel.overrides: an override cannot hold overrides: name each node "
                  "by its whole id path in the outer overrides",
                  "Prefabs/Screen.json: scripts[0].onTap.handler: unknown handler \"Explode\" of CheckScreen",
                  "the map loads every CheckTuning in \"Prefabs\", and there is none",
                  "the race asks for the sound \"ui_boom\": no sound has that key",
                  "the shop asks for \"Data/Missing\": no resource at \"Data/Missing\"",
              }));
    EXPECT_EQ(result.templates, 1u);
    EXPECT_EQ(result.images, 3u);
    // An assertion rather than an expectation, as the lines below index into the list.
    ASSERT_EQ(result.index.size(), 5u);
    EXPECT_EQ(result.index[0].address, "Data/Good");
    // A type this program does not know is listed under its written name, for the game that knows it.
    EXPECT_EQ(result.index[2].address, "Data/Stranger");
    EXPECT_EQ(result.index[2].type, "Lorry");
}

TEST(ContentCheck, ALinkThatLoopsIsToldAndTheRestIsChecked) {
    testsupport::TemporaryFolder content;
    const auto art = content.path() / "Art";
    std::filesystem::create_directories(art);
    std::ofstream(art / "Fine.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    // The target is relative to the link's own folder, so Loop.svg points at itself and opening it
    // fails.
    std::filesystem::create_symlink("Loop.svg", art / "Loop.svg");
    // Up leads from Art back to the content folder; a walk that followed it would come to
    // Art/Up/Art/Up and so on.
    std::filesystem::create_directory_symlink("..", art / "Up");

    const auto result = tools::CheckContentFolder(content.path());
    std::vector<std::string> fileProblems;  // the code's own requests, which other tests register, are not this one's
    for (const auto& problem : result.problems) {
        if (!problem.file.empty()) fileProblems.push_back(problem.ToString());
    }
    // The words after "cannot be read:" are the system's own text for the error ELOOP.
    EXPECT_EQ(fileProblems,
              std::vector<std::string>{"Art/Loop.svg: cannot be read: Too many levels of symbolic links"});
    // Fine.svg alone is counted: the unreadable link is no image, and Fine.svg is not met a second
    // time through Up.
    EXPECT_EQ(result.images, 1u);
}

}  // namespace
