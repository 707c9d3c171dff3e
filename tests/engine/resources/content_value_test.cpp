/*
 * Checks the passage between objects and JSON in both directions, with the problems reported on
 * the way. Objects are written from their registered types, read into fresh ones and written
 * again, and the two results are compared. Bad input goes through the same readers with a callback
 * that collects each problem as text, so the tests can pin down both the message and the path to
 * the faulty value. Types are registered at the start of a test, before their first use.
 */
#include "engine/resources/content_value.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/curve_content.h"
#include "engine/resources/json_reader.h"
#include "engine/tween/animation_curve.h"

#include "tests/engine/resources/content_fixture.h"
#include "tests/engine/resources/content_types.h"

namespace {

using Json = nlohmann::ordered_json;
using testcontent::Car;

TEST(ContentValue, WritingThenReadingGivesAnEqualObject) {
    testcontent::RegisterContentTypes();
    testsupport::ContentFolder content;
    // The file has to be there before the Load below, which gives `rival` its target.
    content.Write("Data/Rival.json", R"({"$type": "CarData", "title": "Rival"})");
    auto resources = content.Open();

    Car car;
    car.title = "Rig";
    car.speed = -3;
    car.rarity = testcontent::Rarity::Epic;
    car.paint = {1, 0, 0.2f, 1};
    car.wheels = {{0.1f, {1, 2}}};
    // Deliberately out of alphabetical order, so that a writer that sorted the names would fail
    // the check on "upgrades" below.
    car.upgrades = {{"b", 1}, {"a", 2}};
    car.weights = {{testcontent::Rarity::Rare, 0.25f}};
    car.limit = 7;
    auto burn = std::make_shared<testcontent::Burn>();
    burn->damage = 9;
    car.effect = burn;
    car.rival = resources->Load<Car>("Data/Rival");
    car.art.address = "Data/Rival";

    const Json written = engine::WriteContent(engine::TypeOf<Car>(), &car, resources.get());
    // The float 0.1f widened to a double is about 0.100000001, so the writer must pick the
    // shortest text that gives the float back.
    EXPECT_EQ(written["wheels"][0]["radius"].dump(), "0.1");
    // Blue is 0.2 * 255 = 51, hex 33; an alpha of 1 is left out of the text.
    EXPECT_EQ(written["paint"], "#ff0033");
    // The field is declared as a pointer to Effect, so the real type must be named or reading
    // could not make a Burn again.
    EXPECT_EQ(written["effect"]["$type"], "BurnEffect");
    EXPECT_EQ(written["rival"], "Data/Rival");
    EXPECT_EQ(written["art"], "Data/Rival");
    EXPECT_EQ(written["upgrades"].dump(), R"({"b":1,"a":2})");

    Car read;
    // Reading reports problems through this callback instead of throwing; here any problem fails
    // the test.
    engine::ContentReadContext context{resources.get(), nullptr, "saved", "",
                                       [&](const engine::ContentProblem& p) { ADD_FAILURE() << p.ToString(); }};
    engine::ReadContent(written, engine::TypeOf<Car>(), &read, context);
    // Car has no equality operator, so the two objects are compared by what they write.
    EXPECT_EQ(engine::WriteContent(engine::TypeOf<Car>(), &read, resources.get()), written);
    // The same address read through the same resources gives the same object, not a second copy.
    EXPECT_EQ(read.rival, car.rival);
    EXPECT_EQ(dynamic_cast<testcontent::Burn&>(*read.effect).damage, 9);
}

TEST(ContentValue, SavedListsRoundTripAsText) {
    testcontent::RegisterContentTypes();
    std::vector<testcontent::Wheel> wheels{{0.3f, {1, 0}}, {0.5f, {-1, 0}}};
    const std::string text = engine::WriteContentText(wheels);
    EXPECT_EQ(text, R"([{"radius":0.3,"offset":[1.0,0.0]},{"radius":0.5,"offset":[-1.0,0.0]}])");
    std::vector<testcontent::Wheel> read;
    std::vector<std::string> problems;
    auto report = [&](const engine::ContentProblem& problem) { problems.push_back(problem.ToString()); };
    // Null resources are enough here, since a Wheel refers to no other content.
    ASSERT_TRUE(engine::ReadContentText(text, read, nullptr, report, "saved_wheels"));
    EXPECT_EQ(engine::WriteContentText(read), text);
    EXPECT_FALSE(engine::ReadContentText("[{\"radius\": 1", read, nullptr, report, "saved_wheels"));
    // This text is valid JSON, yet one value of the wrong type is enough to make the call return
    // false.
    EXPECT_FALSE(engine::ReadContentText(R"([{"radius": "big"}])", read, nullptr, report, "saved_wheels"));
    ASSERT_EQ(problems.size(), 2u);
    // Only the start is compared, as the rest of the message is the JSON parser's wording.
    EXPECT_EQ(problems[0].rfind("saved_wheels: parse error", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1], "saved_wheels: [0].radius: expected a number, found a string");
}

// Text that opens `depth` arrays inside the member "a", followed by another member.
std::string Nested(std::size_t depth) {
    // Nested(2) gives {"a": [[]], "b": 1}.
    return R"({"a": )" + std::string(depth, '[') + std::string(depth, ']') + R"(, "b": 1})";
}

TEST(ContentValue, TextNestedPastTheLimitIsRefusedBeforeItIsBuilt) {
    Json json;
    std::string error;
    // The outer object counts as a level too: 127 arrays inside it make 128, just allowed, and one
    // array more is refused.
    EXPECT_TRUE(engine::ParseContent(Nested(engine::kMaxContentDepth - 1), json, error)) << error;
    for (const std::size_t depth : {std::size_t(engine::kMaxContentDepth), std::size_t(300'000)}) {
        error.clear();
        EXPECT_FALSE(engine::ParseContent(Nested(depth), json, error)) << depth;
        // The path is cut after four steps, here the member and three indices, so deep input
        // cannot make a huge message.
        EXPECT_EQ(error, "a[0][0][0]…: nested deeper than 128 levels");
    }
    // The form without an error argument throws instead of returning false.
    EXPECT_THROW(engine::ParseContent(Nested(300'000)), std::runtime_error);

    // Saved lists are read through the same reader.
    Car car;
    std::vector<std::string> problems;
    // The 200 arrays are never properly closed, yet depth is the only problem reported: reading
    // stops at the limit, before it meets the mismatched end.
    EXPECT_FALSE(engine::ReadContentText(
        R"({"wheels": [{"offset": )" + std::string(200, '[') + "]}]}", car, nullptr,
        [&](const engine::ContentProblem& problem) { problems.push_back(problem.ToString()); }, "saved car"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "saved car: wheels[0].offset[0]…: nested deeper than 128 levels");
}

TEST(ContentValue, IntegersOutOfRangeAndFlagsByName) {
    enum class Platforms { None = 0, Google = 2, Amazon = 8 };
    // An enum local to a function can have no Describe beside it, so its description is passed in
    // as a lambda.
    engine::Types().Add<Platforms>([](auto& type) {
        type.Name("Platforms").Flags().Value("None", Platforms::None).Value("Google", Platforms::Google);
        type.Value("Amazon", Platforms::Amazon);
    });
    std::vector<std::string> problems;
    engine::ContentReadContext context{nullptr, nullptr, "f.json", "",
                                       [&](const engine::ContentProblem& p) { problems.push_back(p.ToString()); }};
    Platforms platforms{};
    engine::ReadContent(Json::array({"Google", "Amazon"}), engine::TypeOf<Platforms>(), &platforms, context);
    // Flags are joined bit by bit: Google 2 | Amazon 8 = 10. Written back, they are listed by name
    // and the zero value None is left out.
    EXPECT_EQ(static_cast<int>(platforms), 10);
    EXPECT_EQ(engine::WriteContent(engine::TypeOf<Platforms>(), &platforms), Json::array({"Google", "Amazon"}));

    std::uint8_t small = 5;
    // A byte ends at 255, so 300 is reported and `small` keeps its 5 rather than wrapping round to
    // 44.
    engine::ReadContent(Json(300), engine::TypeOf<std::uint8_t>(), &small, context, "count");
    EXPECT_EQ(small, 5);
    // A fraction is refused, not cut down to 2.
    engine::ReadContent(Json(2.5), engine::TypeOf<std::uint8_t>(), &small, context, "count");
    EXPECT_EQ(problems, (std::vector<std::string>{"f.json: count: 300 is out of range for byte",
                                                  "f.json: count: expected an integer, found a number"}));
}

TEST(ContentValue, CurvesReadFromShortAndFullKeys) {
    engine::RegisterCurveContent(engine::Types());
    std::vector<std::string> problems;
    engine::ContentReadContext context{nullptr, nullptr, "f.json", "",
                                       [&](const engine::ContentProblem& p) { problems.push_back(p.ToString()); }};
    engine::AnimationCurve curve;
    // The three ways to write a key: time and value, those with both tangents, and an object that
    // names its fields.
    const Json written =
        Json::parse(R"([[0, 0], [0.5, 6, 1, -2], {"time": 2, "value": 1, "inWeight": 0.5, "weightedMode": "In"}])");
    engine::ReadContent(written, engine::TypeOf<engine::AnimationCurve>(), &curve, context, "speedCurve");
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1], (engine::Keyframe{0.5f, 6, 1, -2}));
    EXPECT_EQ(curve.keys()[2].weightedMode, engine::WeightedMode::In);
    EXPECT_EQ(curve.length(), 2);
    // A key with nothing beyond time and value is written in the short form; the JSON library
    // counts 0 and 0.0 as equal.
    EXPECT_EQ(engine::WriteContent(engine::TypeOf<engine::AnimationCurve>(), &curve)[0], Json::array({0, 0}));
    engine::AnimationCurve read;
    engine::ReadContent(engine::WriteContent(engine::TypeOf<engine::AnimationCurve>(), &curve),
                        engine::TypeOf<engine::AnimationCurve>(), &read, context);
    EXPECT_EQ(read, curve);

    // The two faults are treated differently: the key at 0.5 after the one at 1 is reported but
    // kept, while [3] has no value and is dropped. The three keys that `read` held before are
    // replaced.
    engine::ReadContent(Json::parse("[[1, 2], [0.5, 1], [3]]"), engine::TypeOf<engine::AnimationCurve>(), &read,
                        context, "curve");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "f.json: curve[1]: a key comes before the one written ahead of it",
                            "f.json: curve[2]: expected [time, value] or [time, value, inTangent, outTangent]"}));
    EXPECT_EQ(read.keys().size(), 2u);  // sorted, the broken key left out
    EXPECT_EQ(read.keys()[0].time, 0.5f);
}

}  // namespace
