// The check over a copy of the shipped content broken in the ways that once went unnoticed until a player met them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/register_types.h"
#include "engine/resources/content_value.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/race/views/car_effect_views.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"
#include "tools/contentcheck/content_check.h"
#include "tools/contentcheck/known_types.h"
#include "tools/contentcheck/view_addresses.h"

namespace {

namespace fs = std::filesystem;

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    std::ofstream(file) << content.replace(at, from.size(), to);
}

TEST(ShippedContentCheck, AMissingCarAGiverThatIsNotThereAndAScreenStillToComeEachFail) {
    testsupport::TemporaryFolder copy;
    const fs::path content = copy.path() / "content";
    fs::copy(testsupport::SourceFolder() / "content", content, fs::copy_options::recursive);
    fs::remove(content / "Data/Cars/Car/taxi.json");
    Replace(content / "Data/Offers/OffersData.json", "Data/Chests/Givers/GearsOffer\"", "Data/Chests/Givers/Gears\"");
    // A screen's element that is neither in the content nor still to come is named.
    fs::remove_all(content / "Prefabs/GUI/Screens/Hangar/Chest");
    std::vector<tools::PendingAddress> pending;
    std::ranges::copy_if(tools::PendingAddresses(), std::back_inserter(pending), [](const auto& entry) {
        return !entry.address.starts_with("Prefabs/GUI/Screens/Hangar/Chest/");
    });

    const tools::KnownTypes known(content);
    tools::RequestViewAddresses();
    std::vector<std::string> problems;
    for (const auto& problem : tools::CheckContentFolder(content, false, pending).problems) {
        problems.push_back(problem.ToString());
    }
    std::ranges::sort(problems);
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "Data/Cars/CarsData.json: carIds: Taxi: no car data at Data/Cars/Car/taxi",
            "OfferInfo.rewardChestGivers asks for the chest giver \"Data/Chests/Givers/Gears\": no resource at "
            "\"Data/Chests/Givers/Gears\"",
            "the screen Hangar's element Chest asks for \"Prefabs/GUI/Screens/Hangar/Chest/GUI_Screens_Hangar_Chest\": "
            "no resource at \"Prefabs/GUI/Screens/Hangar/Chest/GUI_Screens_Hangar_Chest\"",
            "the screen Hangar's element EmptyChest asks for "
            "\"Prefabs/GUI/Screens/Hangar/Chest/GUI_Screens_Hangar_Chest_empty\": no resource at "
            "\"Prefabs/GUI/Screens/Hangar/Chest/GUI_Screens_Hangar_Chest_empty\"",
        }));
}

// A pending address must be missing and asked for: one that the content holds, or that nothing asks for, is a line
// that its issue forgot to take out.
TEST(ShippedContentCheck, APendingAddressThatIsThereOrUnaskedFails) {
    const fs::path content = testsupport::SourceFolder() / "content";
    const tools::KnownTypes known(content);
    tools::RequestViewAddresses();
    const std::vector<tools::PendingAddress> pending = {
        {"garage", "Prefabs/GUI/Screens/Hangar/GUI_Screens_Hangar"},
        {"shop", "Prefabs/GUI/Screens/Shop/Nothing"},
    };
    std::vector<std::string> problems;
    for (const auto& problem : tools::CheckContentFolder(content, false, pending).problems) {
        problems.push_back(problem.ToString());
    }
    EXPECT_EQ(std::ranges::count(problems,
                                 "\"Prefabs/GUI/Screens/Hangar/GUI_Screens_Hangar\" is in the content now: take it off "
                                 "the check's pending addresses (garage)"),
              1);
    EXPECT_EQ(
        std::ranges::count(problems, "\"Prefabs/GUI/Screens/Shop/Nothing\" is pending (shop), but nothing asks for it"),
        1);
}

// Every path of the configuration root is looked up, so that a root naming no asset for a property is reported
// before the property first answers nothing.
TEST(ShippedContentCheck, EachPathOfTheConfigurationRootThatNamesNothingFails) {
    testsupport::TemporaryFolder copy;
    const fs::path content = copy.path() / "content";
    fs::copy(testsupport::SourceFolder() / "content", content, fs::copy_options::recursive);
    const tools::KnownTypes known(content);
    std::string root = R"({"$type": "Data")";
    std::vector<std::string> expected;
    for (const engine::FieldInfo* field : engine::TypeOf<game::Data>().fields()) {
        root += ", \"" + field->name + "\": \"Data/Nowhere/" + field->name + "\"";
        expected.push_back("the configuration root asks for the configuration asset \"" + field->name +
                           "\": no resource at \"Data/Nowhere/" + field->name + "\"");
    }
    std::ofstream(content / "Data.json") << root << "}";

    tools::RequestViewAddresses();
    std::vector<std::string> problems;
    for (const auto& problem : tools::CheckContentFolder(content, false, tools::PendingAddresses()).problems) {
        if (problem.ToString().starts_with("the configuration root asks for")) problems.push_back(problem.ToString());
    }
    std::ranges::sort(problems);
    std::ranges::sort(expected);
    EXPECT_EQ(expected.size(), 40u);
    EXPECT_EQ(problems, expected);
}

// The game's start reads every file of its tuning, so that a file emptied to "{}", or one of its tables damaged, is
// named before the game starts rather than met in play by a reader that uses what the tuning gives without testing
// it. The content is read once; each file in turn is then broken in memory, told, and put back.
TEST(ShippedContentCheck, EachTuningFileBrokenIsNamedByTheStart) {
    const fs::path content = testsupport::SourceFolder() / "content";
    const tools::KnownTypes known(content);
    engine::Resources resources(content);
    engine::AddArtFileKinds(resources);
    resources.SetChecksHeldPaths(true);
    resources.SetProblemSink([](const engine::ContentProblem&) {});
    engine::Resources::SetCurrent(&resources);
    const auto sound = resources.BrokenEssential();
    ASSERT_FALSE(sound.has_value()) << sound->ToString();

    std::vector<std::string> files{"Data.json"};
    for (const auto& entry : fs::recursive_directory_iterator(content / "Data")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path().lexically_relative(content).generic_string());
        }
    }
    std::ranges::sort(files);
    ASSERT_GT(files.size(), 500u);
    // The whole file emptied, and the first of its fields that is a table (a record or a list) made the other kind.
    const auto emptied = [](const std::string&) { return std::string("{}"); };
    const auto tableDamaged = [](const std::string& text) {
        nlohmann::ordered_json json;
        std::string error;
        if (!engine::ParseContent(text, json, error)) return std::string();
        for (auto& [field, value] : json.items()) {
            if (value.is_object() || value.is_array()) {
                value =
                    value.is_object() ? nlohmann::ordered_json::array({1, 2}) : nlohmann::ordered_json{{"damaged", 1}};
                return json.dump();
            }
        }
        return std::string();
    };
    for (const auto& file : files) {
        std::stringstream read;
        read << std::ifstream(content / file).rdbuf();
        const std::string text = read.str();
        for (const auto& breakFile : {+emptied, +tableDamaged}) {
            const std::string broken = breakFile(text);
            if (broken.empty()) continue;
            resources.ReplaceFileText(file, broken);
            const auto told = resources.BrokenEssential();
            resources.ReplaceFileText(file, text);
            ASSERT_TRUE(told.has_value()) << file << " read as " << broken.substr(0, 300);
            // Named itself, or by a file before it that extends it.
            const std::string address = fs::path(file).replace_extension().generic_string();
            EXPECT_TRUE(told->ToString().starts_with(file + ": ") ||
                        told->ToString().find("extends " + address + ",") != std::string::npos)
                << file << ": " << told->ToString();
        }
    }
    const auto mended = resources.BrokenEssential();
    EXPECT_FALSE(mended.has_value()) << mended->ToString();
    engine::Resources::SetCurrent(nullptr);
}

// The index that the build writes vouches for the tuning below Data only when the start's check finds every file of
// it sound, so that a start never takes a broken file on trust.
TEST(ShippedContentCheck, TheIndexVouchesForTheTuningOnlyWhenAllOfItIsSound) {
    const fs::path shipped = testsupport::SourceFolder() / "content";
    const tools::KnownTypes known(shipped);
    const auto sound = tools::CheckContentFolder(shipped, /*indexOnly=*/true).sound;
    EXPECT_GT(sound.size(), 500u);
    EXPECT_TRUE(std::ranges::all_of(sound, [](const auto& file) { return file.file.starts_with("Data/"); }));

    testsupport::TemporaryFolder copy;
    const fs::path content = copy.path() / "content";
    fs::copy(shipped, content, fs::copy_options::recursive);
    std::ofstream(content / "Data/Cards/CardsData.json") << "{}";
    const auto broken = tools::CheckContentFolder(content, /*indexOnly=*/true);
    EXPECT_TRUE(broken.sound.empty());
    EXPECT_FALSE(broken.problems.empty());
}

// A scene that the start or a scene's loader asks for is looked up: without it the player would wait on a loading
// screen for good.
TEST(ShippedContentCheck, AMissingSceneIsToldByWhatAsksForIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"LoadingScene", "the game's start asks for \"Scenes/LoadingScene\": no resource at \"Scenes/LoadingScene\""},
        {"GameScene", "Scenes/LoadingScene.json: SceneLoader.sceneName: no resource at \"Scenes/GameScene\""},
    };
    for (const auto& [scene, told] : cases) {
        testsupport::TemporaryFolder copy;
        const fs::path content = copy.path() / "content";
        fs::copy(testsupport::SourceFolder() / "content", content, fs::copy_options::recursive);
        fs::remove(content / "Scenes" / (scene + ".json"));
        const tools::KnownTypes known(content);
        tools::RequestViewAddresses();
        std::vector<std::string> problems;
        for (const auto& problem : tools::CheckContentFolder(content, false, tools::PendingAddresses()).problems) {
            problems.push_back(problem.ToString());
        }
        EXPECT_EQ(problems, std::vector<std::string>{told});
    }
}

// The garage's car carries a script of its own for each of its three weapons, so that each shows while the slot's
// cards fire from it (the template once gave all three to one script, and only the generator ever showed).
TEST(ShippedContentCheck, TheGaragesCarHasAScriptForEachOfItsWeapons) {
    const fs::path content = testsupport::SourceFolder() / "content";
    const tools::KnownTypes known(content);
    engine::Resources resources(content);
    engine::AddArtFileKinds(resources);
    engine::World world;
    engine::Node& holder = world.CreateNode("Garage");
    holder.SetActive(false);
    const auto* car =
        resources.Load<engine::Template>("Prefabs/" + game::AssetsPathCars::GetHangar(game::CarType::Taxi));
    ASSERT_NE(car, nullptr);
    std::set<game::EmitterType> weapons;
    for (const auto* shows : car->Instantiate(world, &holder)->GetScripts<game::CarEmittersAnimationBehaviour>()) {
        weapons.insert(shows->emitterType);
    }
    EXPECT_EQ(weapons, (std::set{game::EmitterType::Gun, game::EmitterType::Turbine, game::EmitterType::Generator}));
}

}  // namespace
