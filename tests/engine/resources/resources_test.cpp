/*
 * Checks how JSON files become typed objects by writing small content folders, opening resources
 * on them, and loading by address. Each test compares the loaded fields and object identities,
 * then the list of problems that the folder gathers, which stays empty for sound content. Types
 * have to be registered before anything of them is loaded, and several tests rewrite a file
 * between two loads so that the value found tells when its text was read. The later tests pass an
 * index from one opened instance to another, and ask which essential file would stop a start.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/address.h"
#include "engine/resources/content_requests.h"
#include "engine/resources/text_file.h"
#include "engine/types/type_registry.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/engine/resources/content_types.h"

namespace {

using testcontent::BossCar;
using testcontent::Car;
using testcontent::Level;
using testcontent::Rarity;

class ResourcesTest : public testing::Test {
protected:
    // Runs before each test of the fixture, so in one process the same types are registered many
    // times over, and registering has to bear the repetition.
    void SetUp() override { testcontent::RegisterContentTypes(); }
    // GoogleTest builds a new fixture object for each test, so neither files nor gathered problems
    // pass from one test to the next.
    testsupport::ContentFolder content;
};

TEST_F(ResourcesTest, LoadsEveryKindOfFieldOnceAndKeepsItsIdentity) {
    // One car with many kinds of field. The offset is written once as a list and once as an
    // object, the second wheel leaves its radius out, and the weights are keyed by the names of an
    // enum. The rival is loaded as an object, while the art, though given the same address, is
    // kept as an address.
    content.Write("Data/Cars/Rig.json", R"({
        // a comment, as designers write them
        "$type": "CarData",
        "title": "Rig", "speed": 12, "armoured": true, "rarity": "Rare", "paint": "#ff800080",
        "wheels": [{"radius": 0.75, "offset": [1, -0.5]}, {"offset": {"y": 2}}],
        "upgrades": {"zeta": 1, "alpha": 2},
        "weights": {"Epic": 0.5, "Common": 2},
        "limit": 3,
        "effect": {"$type": "BurnEffect", "damage": 4, "seconds": 2.5},
        "rival": "Data/Cars/Other", "art": "Data/Cars/Other"
    })");
    // Names the first car as its rival, which closes a circle: a loader that built a rival anew at
    // each mention would never come to an end.
    content.Write("Data/Cars/Other.json", R"({"$type": "CarData", "title": "Other", "rival": "Data/Cars/Rig"})");
    auto resources = content.Open();

    const Car* rig = resources->Load<Car>("Data/Cars/Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->title, "Rig");
    EXPECT_EQ(rig->speed, 12);
    EXPECT_TRUE(rig->armoured);
    EXPECT_EQ(rig->rarity, Rarity::Rare);
    // The colour reads as red ff, green 80, blue 00 and alpha 80. Hexadecimal 80 is 128, so green
    // and alpha both come to 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(rig->paint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(rig->paint.a, 128 / 255.0f);
    ASSERT_EQ(rig->wheels.size(), 2u);
    EXPECT_EQ(rig->wheels[0].offset, engine::Vec2(1, -0.5f));
    EXPECT_FLOAT_EQ(rig->wheels[1].radius, 0.5f) << "a field left out keeps its default";
    EXPECT_EQ(rig->wheels[1].offset, engine::Vec2(0, 2));
    // Upgrades are a list of pairs and keep the order written, zeta before alpha; a sorted map
    // would turn them round.
    EXPECT_EQ(rig->upgrades, (std::vector<std::pair<std::string, int>>{{"zeta", 1}, {"alpha", 2}}));
    EXPECT_EQ(rig->weights.at(Rarity::Epic), 0.5f);
    EXPECT_EQ(rig->limit, 3);
    // The field holds its value through a base type, and the $type inside it chooses the class to
    // build. The cast shows that a Burn was made, not just that something is there.
    auto* burn = dynamic_cast<const testcontent::Burn*>(rig->effect.get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->damage, 4);
    EXPECT_EQ(burn->seconds, 2.5f);

    // Assets that name each other load once and point at one another.
    ASSERT_NE(rig->rival, nullptr);
    // Compares pointers, not contents: going to the rival and back must end at the very object
    // that was loaded first.
    EXPECT_EQ(rig->rival->rival, rig);
    EXPECT_EQ(rig->art.address, "Data/Cars/Other");
    EXPECT_EQ(resources->Load<Car>("Data/Cars/Other"), rig->rival);
    // A slash at the end of an address makes no difference, so this finds the car already loaded
    // and not a second copy.
    EXPECT_EQ(resources->Load<Car>("Data/Cars/Rig/"), rig);
    EXPECT_EQ(resources->AddressOf(rig->rival), "Data/Cars/Other");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // while the list is empty. The same form closes many tests here.
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
}

TEST_F(ResourcesTest, ExtendingOverridesFieldsAndEntriesShareTheFilesFields) {
    // The bottom of a chain of three: Boss extends Bolt, which extends this car. Speed is given
    // here alone, so finding it further up shows that it was inherited.
    content.Write("Data/Cars/Rig.json", R"({"$type": "CarData", "title": "Rig", "speed": 10,
        "wheels": [{"radius": 1}], "weights": {"Common": 1, "Rare": 2}})");
    // A variant changes what it names: a nested map merges, a list is replaced whole.
    content.Write("Data/Cars/Bolt.json", R"({"extends": "Data/Cars/Rig", "title": "Bolt",
        "weights": {"Rare": 5}, "wheels": [{"radius": 2}, {"radius": 3}]})");
    // Changes the type as well as the fields. BossCarData takes what the chain below it gives to a
    // car and adds phases, so the title still comes from Bolt.
    content.Write("Data/Cars/Boss.json", R"({"extends": "Data/Cars/Bolt", "$type": "BossCarData", "phases": 3})");
    // The damage beside $entries is a default for each entry. Entry 1 takes 1.5 from it, entry 2
    // sets its own 3, and entry 3 extends "#2", an address within the same file, so it has damage
    // 3 and only its level is its own.
    content.Write("Data/Cards/Turbo.json", R"({"$type": "LevelInfo", "damage": 1.5,
        "$entries": {"1": {"level": 1}, "2": {"level": 2, "damage": 3}, "3": {"extends": "#2", "level": 3}}})");
    auto resources = content.Open();

    const Car* bolt = resources->Load<Car>("Data/Cars/Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->title, "Bolt");
    EXPECT_EQ(bolt->speed, 10);
    // Common stays 1 from the base and Rare goes from 2 to 5. Had the map been replaced whole, as
    // the list of wheels is, Common would be gone.
    EXPECT_EQ(bolt->weights, (std::map<Rarity, float>{{Rarity::Common, 1}, {Rarity::Rare, 5}}));
    ASSERT_EQ(bolt->wheels.size(), 2u);
    EXPECT_EQ(bolt->wheels[1].radius, 3);

    const auto* boss = resources->Load<BossCar>("Data/Cars/Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->phases, 3);
    EXPECT_EQ(boss->title, "Bolt");
    EXPECT_EQ(resources->Load<Car>("Data/Cars/Boss"), boss) << "loaded as its base type, the same object";

    const Level* second = resources->Load<Level>("Data/Cards/Turbo#2");
    const Level* third = resources->Load<Level>("Data/Cards/Turbo#3");
    ASSERT_TRUE(second && third);
    EXPECT_EQ(resources->Load<Level>("Data/Cards/Turbo#1")->damage, 1.5f);
    EXPECT_EQ(second->damage, 3);
    EXPECT_EQ(third->level, 3);
    EXPECT_EQ(third->damage, 3);
    // The name is what follows the # where there is one, and otherwise the last part of the path.
    EXPECT_EQ(engine::AssetName("Data/Cards/Turbo#3"), "3");
    EXPECT_EQ(engine::AssetName("Data/Cars/Bolt"), "Bolt");
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
}

// A built resource lets go of its file's parsed text, which only what extends it reads again, then keeps: each file
// written anew below shows when its text was read. Entries share their file's text, which stays.
TEST_F(ResourcesTest, ABuiltResourcesTextIsReadAgainOnlyForWhatExtendsItAndThenKept) {
    content.Write("Data/Cars/Rig.json", R"({"$type": "CarData", "title": "Rig", "speed": 10})");
    content.Write("Data/Cars/Bolt.json", R"({"extends": "Data/Cars/Rig", "title": "Bolt"})");
    content.Write("Data/Cars/Boss.json", R"({"extends": "Data/Cars/Rig", "$type": "BossCarData", "phases": 3})");
    content.Write("Data/Cards/Turbo.json", R"({"$type": "LevelInfo", "damage": 1.5,
        "$entries": {"1": {"level": 1}, "2": {"extends": "#1", "level": 2}}})");
    auto resources = content.Open();

    // Both files have to be read and built before they are rewritten below, or the new text would
    // be the first that these resources ever saw.
    ASSERT_NE(resources->Load<Car>("Data/Cars/Rig"), nullptr);
    ASSERT_NE(resources->Load<Level>("Data/Cards/Turbo#1"), nullptr);
    content.Write("Data/Cars/Rig.json", R"({"$type": "CarData", "title": "Rig", "speed": 20})");
    // If this text were read, entry 2 would have damage 9. It also has no entry 1 and no extends,
    // so a fresh reading could not give the old result by chance.
    content.Write("Data/Cards/Turbo.json", R"({"$type": "LevelInfo", "damage": 9, "$entries": {"2": {"level": 2}}})");
    const Car* bolt = resources->Load<Car>("Data/Cars/Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->speed, 20) << "the built rig's text was let go of, and read again";
    // A third speed tells a further reading apart: 10 is the first text, 20 the one read for Bolt,
    // and 30 would mean that Boss had read the file once more.
    content.Write("Data/Cars/Rig.json", R"({"$type": "CarData", "title": "Rig", "speed": 30})");
    const auto* boss = resources->Load<BossCar>("Data/Cars/Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->speed, 20) << "the text read again is kept";
    // Reading the text again does not rebuild the car. The object built from the first text stays,
    // so its speed is still 10 while those extending it have 20.
    EXPECT_EQ(resources->Load<Car>("Data/Cars/Rig")->speed, 10);

    const Level* second = resources->Load<Level>("Data/Cards/Turbo#2");
    ASSERT_NE(second, nullptr);
    // Entry 2 extends entry 1, which has no damage of its own, so 1.5 comes from the top of the
    // file as it was first read.
    EXPECT_EQ(second->damage, 1.5f) << "an entry's file is kept for its other entries";
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
}

TEST_F(ResourcesTest, BrokenContentIsNamedByFileAndFieldAndTheRestLoads) {
    // One broken file with what must come of it: whether the load still gives an object, and a
    // part of the one problem that must be told.
    struct Case {
        const char* file;
        std::string text;
        const char* address;
        bool loads;
        const char* problem;
    };
    // A fault in a single field leaves that field out and the car still loads. A fault of the
    // whole file gives null: text that does not parse, an unknown type, a file that extends
    // itself, an asset of another type, or nesting beyond the limit. The last case opens 300,000
    // brackets, so the limit of 128 has to stop the descent long before the end, and the path in
    // its message is cut short with an ellipsis.
    const Case cases[] = {
        {"Data/A.json", R"({"$type": "CarData", "speed": "fast", "title": "A"})", "Data/A", true,
         "Data/A.json: speed: expected an integer, found a string"},
        {"Data/B.json", R"({"$type": "CarData", "sped": 3})", "Data/B", true,
         "Data/B.json: sped: unknown field of CarData"},
        {"Data/C.json", R"({"$type": "CarData", "wheels": [{}, {"radius": true}]})", "Data/C", true,
         "Data/C.json: wheels[1].radius: expected a number, found true or false"},
        {"Data/D.json", R"({"$type": "CarData", "rarity": "Mythic"})", "Data/D", true,
         "Data/D.json: rarity: unknown RarityType \"Mythic\""},
        {"Data/E.json", R"({"$type": "CarData", "effect": {"$type": "Freeze"}})", "Data/E", true,
         "Data/E.json: effect.$type: unknown type \"Freeze\""},
        {"Data/F.json", R"({"$type": "CarData", "rival": "Data/Nowhere"})", "Data/F", true,
         "Data/F.json: rival: no resource at \"Data/Nowhere\""},
        {"Data/G.json", R"({"$type": "CarData", "speed": 3,})", "Data/G", false, "Data/G.json: parse error at line 1"},
        {"Data/H.json", R"({"$type": "Lorry"})", "Data/H", false, "Data/H.json: unknown type \"Lorry\""},
        {"Data/I.json", R"({"extends": "Data/I"})", "Data/I", false, "Data/I.json: extends Data/I"},
        {"Data/J.json", R"({"$type": "LevelInfo"})", "Data/J", false, "\"Data/J\" is a LevelInfo, not a CarData"},
        {"Data/K.json", R"({"$type": "CarData", "paint": "orange"})", "Data/K", true,
         "Data/K.json: paint: expected a colour as #rrggbb or #rrggbbaa"},
        {"Data/L.json", R"({"$type": "CarData", "art": "Art/Cars/Nowhere"})", "Data/L", true,
         "Data/L.json: art: no resource at \"Art/Cars/Nowhere\""},
        {"Data/M.json",
         R"({"$type": "CarData", "wheels": [)" + std::string(300'000, '[') + std::string(300'000, ']') +
             R"(], "title": "M"})",
         "Data/M", false, "Data/M.json: wheels[0][0][0]…: nested deeper than 128 levels"},
    };
    // All the files are in place before the resources open, so the cases share one instance, and a
    // broken neighbour must not disturb the next load.
    for (const auto& test : cases) content.Write(test.file, test.text);
    auto resources = content.Open();
    for (const auto& test : cases) {
        // Emptied for each case, since the count below must be of this file's problems alone.
        content.problems.clear();
        const Car* car = resources->Load<Car>(test.address);
        EXPECT_EQ(car != nullptr, test.loads) << test.file;
        // Exactly one: a fault must not bring further complaints in its wake, such as a second one
        // about the same field.
        ASSERT_EQ(content.problems.size(), 1u) << test.file;
        // Looks for the text anywhere in the message, as a case may give only the part that
        // matters, such as a parse error without its details.
        EXPECT_NE(content.problems[0].find(test.problem), std::string::npos) << content.problems[0];
    }
    EXPECT_EQ(resources->Load<Car>("Data/A")->title, "A") << "the sound fields of a broken file still load";
    content.problems.clear();
    // The loop has already told of this file's parse error. Loading it once more must give null
    // again without adding to the emptied list.
    EXPECT_EQ(resources->Load<Car>("Data/G"), nullptr);
    EXPECT_TRUE(content.problems.empty()) << "a failed load is tried again but told once";
}

// Art may be named with a fragment after its file, a part of an SVG picture: the file is what must be there.
TEST_F(ResourcesTest, ArtNamedWithAPartOfItsPictureIsFoundByItsFile) {
    content.Write("Art/Cars/Rig.svg", R"(<svg width="4" height="2"/>)");
    // The raw string needs the json delimiter because the address ends in a bracket followed by a
    // quote, which would close a plain raw string too early.
    content.Write("Data/Part.json", R"json({"$type": "CarData", "art": "Art/Cars/Rig#svgView(viewBox(0,0,2,2))"})json");
    content.Write("Data/Lost.json",
                  R"json({"$type": "CarData", "art": "Art/Cars/Lost#svgView(viewBox(0,0,2,2))"})json");
    auto resources = content.Open();
    // Makes files ending in .svg count as resources, so that the address Art/Cars/Rig, which has
    // no ending, can be matched to Rig.svg.
    resources->AddFileKind(".svg", engine::TypeOf<engine::TextFile>(), nullptr);  // as the renderer's art
    ASSERT_TRUE(resources->Load<Car>("Data/Part"));
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    // The art is missing, yet the car loads: a bad address in one field is a problem to tell of,
    // not a reason to refuse the file.
    ASSERT_TRUE(resources->Load<Car>("Data/Lost"));
    ASSERT_EQ(content.problems.size(), 1u);
    // The message gives the address with its fragment, just as the file wrote it, though only the
    // part before the # was looked for.
    EXPECT_NE(content.problems[0].find("no resource at \"Art/Cars/Lost#svgView"), std::string::npos)
        << content.problems[0];
}

TEST_F(ResourcesTest, FoldersListByNameOwnResourcesBeforeSubFolders) {
    // The levels are numbered by the place that each should have in the listing, and the files are
    // written out of order, so the result cannot come from the order of writing.
    content.Write("Data/Map/b.json", R"({"$type": "LevelInfo", "level": 2})");
    content.Write("Data/Map/a.json", R"({"$type": "LevelInfo", "level": 1})");
    // Entries z and y stand against the alphabet on purpose: files are sorted by name, but the
    // entries within a file keep their written order.
    content.Write("Data/Map/Acts/c.json",
                  R"({"$type": "LevelInfo", "$entries": {"z": {"level": 3}, "y": {"level": 4}}})");
    content.Write("Data/Map/Acts/Inner/d.json", R"({"$type": "LevelInfo", "level": 6})");
    content.Write("Data/Map/Acts/e.json", R"({"$type": "LevelInfo", "level": 5})");
    // Lies among the levels but has another type, so a query for levels passes over it and the
    // query for cars finds it alone.
    content.Write("Data/Map/car.json", R"({"$type": "CarData"})");
    // Its folder begins with the same letters as Data/Map without lying inside it. A plain
    // comparison of prefixes would let level 9 into the list.
    content.Write("Data/Mapping/x.json", R"({"$type": "LevelInfo", "level": 9})");
    auto resources = content.Open();

    std::vector<int> levels;
    for (const Level* level : resources->LoadFolder<Level>("Data/Map")) levels.push_back(level->level);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // In Acts, c comes first with its entries z and y, then e, and only then Inner/d, since a
    // folder's own files go before its subfolders. The slash at the end of the query changes
    // nothing.
    EXPECT_EQ(resources->Addresses("Data/Map/Acts/", engine::TypeOf<Level>()),
              (std::vector<std::string>{"Data/Map/Acts/c#z", "Data/Map/Acts/c#y", "Data/Map/Acts/e",
                                        "Data/Map/Acts/Inner/d"}));
    EXPECT_EQ(resources->LoadFolder<Car>("Data/Map").size(), 1u);
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
}

TEST_F(ResourcesTest, AFolderQueryThroughTheIndexParsesOnlyWhatItLoads) {
    content.Write("Data/Shop/Coins/a.json", R"({"$type": "LevelInfo", "level": 1})");
    content.Write("Data/Shop/Coins/b.json", R"({"$type": "LevelInfo", "level": 2})");
    content.Write("Data/Shop/Coins/car.json", R"({"$type": "CarData"})");
    const auto indexFile = content.root() / "index.json";
    {
        // The scan runs in an instance that is gone by the end of this block, so the query below
        // can draw on nothing but the index file.
        auto scanner = content.Open();
        std::string error;
        // The empty second argument gives the index no digests of essential files. It still
        // carries the addresses and types that the folder query needs.
        ASSERT_TRUE(engine::Resources::WriteIndex(scanner->Scan(), {}, indexFile, error)) << error;
    }
    // Broken after the index was written: a query for levels must not open it.
    content.Write("Data/Shop/Coins/car.json", "{ broken");
    auto resources = content.Open();
    ASSERT_TRUE(resources->ReadIndex(indexFile));
    // The index already says that car.json is a car, so the two levels are found without opening
    // it, and its broken text goes unnoticed.
    EXPECT_EQ(resources->LoadFolder<Level>("Data/Shop/Coins").size(), 2u);
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    // A query for cars does have to open the file. The failed load is left out of the result,
    // which is empty instead of holding a null, and one problem is told.
    EXPECT_EQ(resources->LoadFolder<Car>("Data/Shop").size(), 0u);
    EXPECT_EQ(content.problems.size(), 1u);
}

// A tuning whose rule asks that its part be sold, as the shop's items ask the store.
struct PartTuning {
    std::string part;
    static void Describe(engine::TypeBuilder<PartTuning>& type) {
        type.Name("PartTuning").Field("part", &PartTuning::part);
        // The rule judges nothing and leaves its sink alone. It serves as a hook that runs while a
        // file is being read, which is when the request has to be made.
        type.Rule([](const PartTuning& tuning, engine::RuleSink&) {
            engine::ContentRequests::Key("part", tuning.part, "PartTuning.part");
        });
    }
};

// What a content's rules request as it is read is that content's own, so a check of one folder does not report a
// key that a folder read before it asked for; the code's own requests go with every content.
TEST(ContentRequestsTest, RequestsMadeWhileReadingBelongToTheResourcesRead) {
    engine::Types().Add<PartTuning>();
    // Made while no content is being read, so it counts as the code's own and must appear for both
    // folders below.
    engine::ContentRequests::Key("part", "horn", "the garage");
    testsupport::ContentFolder first;
    first.Write("Data/Part.json", R"({"$type": "PartTuning", "part": "spoiler"})");
    testsupport::ContentFolder second;
    // The same address as in the first folder with another part, so nothing but the id of the
    // resources can tell the two requests apart.
    second.Write("Data/Part.json", R"({"$type": "PartTuning", "part": "exhaust"})");
    // Both are opened before either loads. A request must therefore go to the instance that is
    // reading at the time, not to the one opened last.
    auto firstResources = first.Open();
    auto secondResources = second.Open();
    ASSERT_NE(firstResources->Load<PartTuning>("Data/Part"), nullptr);
    ASSERT_NE(secondResources->Load<PartTuning>("Data/Part"), nullptr);

    auto partsOf = [](const engine::Resources& resources) {
        std::vector<std::string> parts;
        // Asks by id, which gives the code's own requests together with those made while these
        // resources were read.
        for (const auto& request : engine::ContentRequests::keys(resources.id())) {
            // Keeps to the kind used here, so requests of other kinds do not upset the lists
            // compared below.
            if (request.kind == "part") parts.push_back(request.key);
        }
        return parts;
    };
    EXPECT_EQ(partsOf(*firstResources), (std::vector<std::string>{"horn", "spoiler"}));
    // If requests leaked between contents, "spoiler" would turn up here as well, because the first
    // folder was read earlier.
    EXPECT_EQ(partsOf(*secondResources), (std::vector<std::string>{"horn", "exhaust"}));
}

}  // namespace

// The list of stages that a start brings up, which it cannot start without.
struct StartStages {
    std::vector<std::string> stages;
    static void Describe(engine::TypeBuilder<StartStages>& type) {
        type.Name("StartStages").Field("stages", &StartStages::stages);
        type.Rule([](const StartStages& start, engine::RuleSink& sink) {
            // The field named here goes into the message after the file, which then reads
            // "Start.json: stages: the list names no stage".
            if (start.stages.empty()) sink.Fail("stages", "the list names no stage");
        });
    }
};

// A start reads the tuning below an essential folder again only when it is not, file for file and byte for byte, what
// the index vouches for. Here the index vouches for a broken file (as the check never would), so that whether the
// start read it shows in whether it is named.
TEST(ContentRequestsTest, AStartReadsAgainOnlyTuningThatDiffersFromWhatTheIndexVouchesFor) {
    // These tests have no fixture class and so no SetUp; each registers the types that it needs
    // for itself.
    testcontent::RegisterContentTypes();
    engine::ContentRequests::EssentialFolder("Tuning");
    // Writes a folder with one sound and one broken file, then an index with the digests of both.
    // Second.json has no $type, so it is named as soon as anybody reads it, and that makes a
    // reading visible.
    const auto vouchedAs = [](testsupport::ContentFolder& content) {
        content.Write("Tuning/Levels/First.json", R"({"$type": "LevelInfo", "level": 1})");
        content.Write("Tuning/Second.json", "{}");
        // The index lies beside the content folder and not in it, so it is no part of the content.
        // Taking the folder's own name keeps the indexes of different folders apart.
        const auto index = content.root().parent_path() / (content.root().filename().string() + "-index.json");
        auto checked = content.Open();
        std::string error;
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot stand in
        // a function that returns a path.
        EXPECT_TRUE(engine::Resources::WriteIndex(checked->Scan(), checked->EssentialFileDigests(), index, error));
        return index;
    };
    // Each case changes the folder in one way and says whether the start must then read it:
    // nothing changed, one space added, a file added, a file taken away. In the last two
    // Second.json itself is as vouched for and is named all the same, so one difference has the
    // whole folder read.
    const std::vector<std::pair<std::function<void(testsupport::ContentFolder&)>, bool>> cases = {
        {[](auto&) {}, false},
        {[](auto& content) { content.Write("Tuning/Second.json", "{ }"); }, true},
        {[](auto& content) { content.Write("Tuning/Third.json", R"({"$type": "LevelInfo", "level": 3})"); }, true},
        {[](auto& content) { std::filesystem::remove(content.root() / "Tuning/Levels/First.json"); }, true},
    };
    for (const auto& [change, read] : cases) {
        testsupport::ContentFolder content;
        const auto index = vouchedAs(content);
        // The change has to fall after the index is written and before it is read, so that the
        // index describes the folder as it was.
        change(content);
        auto resources = content.Open();
        ASSERT_TRUE(resources->ReadIndex(index));
        // With an index that still fits, the broken file is taken on trust and nothing is told;
        // otherwise reading the folder brings it to light.
        const auto told = resources->BrokenEssential();
        EXPECT_EQ(told.has_value(), read);
        if (told) {
            EXPECT_TRUE(told->ToString().starts_with("Tuning/Second.json: ")) << told->ToString();
        }
        // The index lies outside the content folder, so the test removes it itself.
        std::filesystem::remove(index);
    }
}

// A start reads vouched tuning once: a load parses the text that the check read, even if the file has changed on the
// disk since, and once the start lets go of the text it did not parse, a load reads the file.
TEST(ContentRequestsTest, AStartParsesTheVouchedTuningThatItsCheckRead) {
    testcontent::RegisterContentTypes();
    engine::ContentRequests::EssentialFolder("Tuning");
    testsupport::ContentFolder content;
    content.Write("Tuning/First.json", R"({"$type": "LevelInfo", "level": 1})");
    content.Write("Tuning/Second.json", R"({"$type": "LevelInfo", "level": 2})");
    const auto index = content.root().parent_path() / (content.root().filename().string() + "-index.json");
    std::string error;
    // Two instances opened for this line alone write the index, so the one under test below starts
    // with no text of its own.
    ASSERT_TRUE(
        engine::Resources::WriteIndex(content.Open()->Scan(), content.Open()->EssentialFileDigests(), index, error));
    auto resources = content.Open();
    ASSERT_TRUE(resources->ReadIndex(index));
    // By the time this returns, the text of both files has been read and compared with the index,
    // though neither has been parsed yet.
    ASSERT_FALSE(resources->BrokenEssential().has_value());
    // The new levels are ten times the old, so each load below shows whether it used the text held
    // since the check or the file on the disk.
    content.Write("Tuning/First.json", R"({"$type": "LevelInfo", "level": 10})");
    content.Write("Tuning/Second.json", R"({"$type": "LevelInfo", "level": 20})");

    const auto* first = resources->Load<testcontent::Level>("Tuning/First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 1);
    // First has been built by now, so the text still waiting is that of Second. Once it is let go,
    // the load below has to turn to the disk and finds 20.
    resources->ForgetUnparsedCheckedText();
    const auto* second = resources->Load<testcontent::Level>("Tuning/Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->level, 20);
    std::filesystem::remove(index);
}

// The vouched tuning is read from the disk on a thread of its own from the moment the index is read, while the rest of
// the start goes on: text put in a file's place meanwhile is what the check reads, and what the load after it parses.
TEST(ContentRequestsTest, AStartChecksTheTextPutInAVouchedFilesPlaceAfterTheIndexWasRead) {
    testcontent::RegisterContentTypes();
    engine::ContentRequests::EssentialFolder("Tuning");
    testsupport::ContentFolder content;
    content.Write("Tuning/First.json", R"({"$type": "LevelInfo", "level": 1})");
    const auto index = content.root().parent_path() / (content.root().filename().string() + "-index.json");
    std::string error;
    ASSERT_TRUE(
        engine::Resources::WriteIndex(content.Open()->Scan(), content.Open()->EssentialFileDigests(), index, error));
    // The first text differs from what the index vouches for but is sound, so nothing is told. The
    // second breaks off in the middle and has to be named.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"$type": "LevelInfo", "level": 10})", false},
        {R"({"$type": "LevelInfo", "level": )", true},
    };
    for (const auto& [text, told] : cases) {
        // A new instance for each case, so that the text put in by the case before is not carried
        // over.
        auto resources = content.Open();
        ASSERT_TRUE(resources->ReadIndex(index));
        // Comes after the index is read, when the reading may already have begun, and before the
        // check asks for its result. The file on the disk keeps level 1, so a level of 10 can come
        // only from this text.
        resources->ReplaceFileText("Tuning/First.json", text);
        EXPECT_EQ(resources->BrokenEssential().has_value(), told) << text;
        if (told) continue;
        const auto* first = resources->Load<testcontent::Level>("Tuning/First");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->level, 10);
    }
    std::filesystem::remove(index);
}

// A root file that is missing, something other than a file, unreadable or against its rules stops a start, named by
// its file; a sound one does not.
TEST(ContentRequestsTest, ABrokenEssentialAssetIsNamedByItsFile) {
    testcontent::RegisterContentTypes();
    engine::Types().Add<StartStages>();
    // Asks for one asset by address and type. Nothing here takes the request back, and the tuning
    // tests above write no Start.json, so this test belongs after them.
    engine::ContentRequests::Essential("Start", engine::TypeOf<StartStages>(), "the start");
    // Each case spoils the folder in one way and gives the beginning of the message expected. The
    // last file is sound in itself but holds another type, so its message begins with the address
    // and not the file.
    const std::vector<std::pair<std::function<void(testsupport::ContentFolder&)>, std::string>> cases = {
        {[](auto&) {}, "Start.json: the file is missing"},
        {[](auto& content) { std::filesystem::create_directory(content.root() / "Start.json"); },
         "Start.json: it is not a file"},
        {[](auto& content) { content.Write("Start.json", R"({"$type": "StartStages", "stages": [)"); },
         "Start.json: parse error"},
        {[](auto& content) { content.Write("Start.json", R"({"$type": "StartStages", "stages": []})"); },
         "Start.json: stages: the list names no stage"},
        {[](auto& content) { content.Write("Start.json", R"({"$type": "LevelInfo", "level": 1})"); },
         "\"Start\" is a LevelInfo, not a StartStages"},
    };
    for (const auto& [breakContent, told] : cases) {
        testsupport::ContentFolder content;
        breakContent(content);
        // No index is read here, so nothing is vouched for and the check has to look at the file
        // itself.
        const auto broken = content.Open()->BrokenEssential();
        ASSERT_TRUE(broken.has_value()) << told;
        EXPECT_TRUE(broken->ToString().starts_with(told)) << broken->ToString();
    }
    // The counterpart to the cases above: one named stage is enough to satisfy the rule, and the
    // check finds nothing to tell.
    testsupport::ContentFolder sound;
    sound.Write("Start.json", R"({"$type": "StartStages", "stages": ["garage"]})");
    const auto none = sound.Open()->BrokenEssential();
    EXPECT_FALSE(none.has_value()) << none->ToString();
}
