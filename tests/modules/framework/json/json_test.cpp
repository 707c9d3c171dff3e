/*
 * Checks the exact text that Json::Serialize writes and the values that Json::Deserialize returns
 * or refuses, for described C++ types as well as for untyped Value trees. The records and enums
 * declare their layout in Describe functions. Records are picked up when they are first used, but
 * an enum has to be added to engine::Types() first, so the JsonTest fixture registers the enums
 * before its tests run. Expected strings are compared as text, which makes field order, number
 * form and escaping part of the contract.
 */
#include "modules/framework/json/json.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace modules::general::compact_json {
namespace {

enum class Fuel { Empty = 0, Half = 5, Full = 10 };
// The members are single bits, so a sum stands for a set: 5 is Armor (1) plus Magnet (4).
enum class Perks { None = 0, Armor = 1, Speed = 2, Magnet = 4 };

void Describe(engine::TypeBuilder<Fuel>& type) {
    type.Name("Fuel").Value("Empty", Fuel::Empty).Value("Half", Fuel::Half).Value("Full", Fuel::Full);
}
void Describe(engine::TypeBuilder<Perks>& type) {
    type.Name("Perks").Value("None", Perks::None).Value("Armor", Perks::Armor).Value("Speed", Perks::Speed);
    // Flags() marks the members as combinable. The value 5 has no name of its own, and with the
    // flag set it is expected as "Armor, Magnet".
    type.Value("Magnet", Perks::Magnet).Flags();
}

struct Part {
    std::string name;
    // The field has the type that is being described, so describing Part must cope with a type
    // that refers to itself.
    std::shared_ptr<Part> parent;
    static void Describe(engine::TypeBuilder<Part>& type) {
        type.Name("Part");
        type.Field("name", &Part::name);
        type.Field("parent", &Part::parent);
    }
};

struct Counter {
    // Starts at 7 rather than 0, so a test can tell a field the reader dropped from one it set to
    // zero.
    int count = 7;
    float ratio = 0;
    // The optionals let a test tell a field that was never filled from one that was filled with a
    // default value.
    std::optional<Keyframe> key;
    std::optional<AnimationCurve> curve;
    std::optional<DateTime> when;
    std::vector<DateTime> days;
    static void Describe(engine::TypeBuilder<Counter>& type) {
        type.Name("Counter");
        type.Field("count", &Counter::count);
        type.Field("ratio", &Counter::ratio);
        type.Field("key", &Counter::key);
        type.Field("curve", &Counter::curve);
        type.Field("when", &Counter::when);
        type.Field("days", &Counter::days);
    }
};

struct Vehicle {
    std::string id;
    static void Describe(engine::TypeBuilder<Vehicle>& type) { type.Name("Vehicle").Field("id", &Vehicle::id); }
};

struct Truck : Vehicle {
    Fuel fuel = Fuel::Half;
    engine::Vec2 size{2, 1};
    static void Describe(engine::TypeBuilder<Truck>& type) {
        type.Name("Truck").Base<Vehicle>();
        type.Field("fuel", &Truck::fuel);
        type.Field("size", &Truck::size);
    }
};

// The types a folder's registration function would describe.
class JsonTest : public testing::Test {
protected:
    // Vehicle is added here because Truck names it as its base. Truck, Part and Counter are not
    // registered by the fixture and still serialize.
    void SetUp() override {
        engine::Types().Add<Fuel>();
        engine::Types().Add<Perks>();
        engine::Types().Add<Vehicle>();
    }
};

TEST(JsonWriter, WritesContainersCompactlyInInsertionOrder) {
    Value root = Value::Dictionary();
    root.Set("a", 1);
    root.Set("b", Value::List({true, nullptr}));
    root.Set("c", "say \"hi\"");
    EXPECT_EQ(Json::Serialize(root), R"({"a":1,"b":[true,null],"c":"say \"hi\""})");

    // Integer keys are written without quotes, which standard JSON does not allow, and are read
    // back because the target type asks for int keys. The map sorts by key, so 1 comes first
    // although 2 was inserted first.
    std::map<int, std::string> byNumber{{2, "b"}, {1, "a"}};
    const std::string text = Json::Serialize(byNumber);
    EXPECT_EQ(text, R"({1:"a",2:"b"})");
    EXPECT_EQ((Json::Deserialize<std::map<int, std::string>>(text)), byNumber);
}

TEST(JsonWriter, EscapesEveryUnitOutsidePrintableAscii) {
    struct Case {
        std::string text;
        std::string written;
    };
    // Expected escapes follow UTF-16 units, not bytes: the two bytes C3 A9 become the single unit
    // 00e9, while the four-byte character U+1F697 lies above FFFF and needs the pair d83d, de97.
    // The slash stays as it is, 7F counts as unprintable, and FF is no valid UTF-8, so it becomes
    // the replacement character fffd.
    const Case cases[] = {
        {"\xC3\xA9/\x01", R"("\u00e9/\u0001")"}, {"\t\b\f\n\r", R"("\t\b\f\n\r")"},         {"\x7F", R"("\u007f")"},
        {"back\\slash", R"("back\\slash")"},     {"\xF0\x9F\x9A\x97", R"("\ud83d\ude97")"}, {"\xFF", R"("\ufffd")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Json::Serialize(Value(c.text)), c.written) << c.written;
        // The replaced byte cannot be recovered from fffd, so this one case is left out of the way
        // back.
        if (c.text != "\xFF") {
            EXPECT_EQ(Json::Deserialize(c.written).AsString(), c.text) << c.written;
        }
    }
    EXPECT_EQ(Json::Serialize(Value::Char(U'\u00e9')), R"("\u00e9")");
}

TEST(JsonWriter, WritesNumbersInTheirShortestExactForm) {
    struct Case {
        Value value;
        std::string written;
    };
    // A float must be formatted as a float: widened to double, 0.1f would show as
    // 0.10000000149011612. More digits appear when the short form would not read back, so
    // 1.0000001f gets nine and 0.1 + 0.2 gets seventeen. 1.0e7f turns to exponent form, yet
    // 12345678.0f, which needs eight digits, stays plain. NaN and the infinities are bare words
    // that standard JSON lacks.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0000001f, "1.00000012"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {1.0e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {-0.5f, "-0.5"},
        {1.0e-5, "1E-05"},
        {0.1, "0.1"},
        {1.0e20, "1E+20"},
        {123456789.0, "123456789"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5e-7, "1.5E-07"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::int64_t{-9000000000}, "-9000000000"},
        {std::uint8_t{200}, "200"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.written);
}

TEST_F(JsonTest, WritesRecordFieldsOwnFirstAndLeavesOutNone) {
    // A null pointer in a record drops the key altogether, whereas a null inside a Value list is
    // written as null.
    EXPECT_EQ(Json::Serialize(Part{"x", nullptr}), R"({"name":"x"})");
    Truck truck;
    truck.id = "t1";
    // The inherited id comes last, after the fields Truck declares itself.
    EXPECT_EQ(Json::Serialize(truck), R"({"fuel":5,"size":{"x":2,"y":1},"id":"t1"})");
    // Keys may come in another order than the writer uses, since fields are found by name.
    const auto back = Json::Deserialize<Truck>(R"({"id":"t2","fuel":10,"size":{"y":3}})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, "t2");
    EXPECT_EQ(back->fuel, Fuel::Full);
    // x is 0 and not the 2 from Truck's initializer: an object given for size is read into a fresh
    // vector, not merged into the default one.
    EXPECT_EQ(back->size, engine::Vec2(0, 3));
    const auto chain = Json::Deserialize<Part>(R"({"name":"leaf","parent":{"name":"root"}})");
    ASSERT_TRUE(chain && chain->parent);
    EXPECT_EQ(chain->parent->name, "root");
    EXPECT_EQ(Json::Serialize(*chain), R"({"name":"leaf","parent":{"name":"root"}})");
}

// Loose describes itself, so the missing registration of Fuel is the one thing that can stop it
// from being written.
struct Loose {
    Fuel fuel = Fuel::Full;
    static void Describe(engine::TypeBuilder<Loose>& type) { type.Name("Loose").Field("fuel", &Loose::fuel); }
};

TEST(JsonWriter, RefusesTypesThatNoRegistrationDescribed) {
    // Each test runs in a process of its own, so Fuel is undescribed here.
    EXPECT_THROW(Json::Serialize(Loose{}), JsonError);
    // The same type is written right after the registration, so the earlier failure must not be
    // remembered.
    engine::Types().Add<Fuel>();
    EXPECT_EQ(Json::Serialize(Loose{}), R"({"fuel":10})");
}

TEST_F(JsonTest, WritesEnumNamesOnlyForTheNextCall) {
    // The switch is static and is used up by one Serialize call, so it has to be set again before
    // the next call that should write names.
    JSONSerializer::SetSerializeEnumAsString(true);
    EXPECT_EQ(Json::Serialize(Fuel::Full), R"("Full")");
    EXPECT_EQ(Json::Serialize(Fuel::Full), "10");

    JSONSerializer::SetSerializeEnumAsString(true);
    EXPECT_EQ(Json::Serialize(static_cast<Perks>(5)), R"("Armor, Magnet")");
    EXPECT_EQ(Json::Deserialize<Perks>(R"("Armor, Magnet")"), static_cast<Perks>(5));
    // Reading needs no switch: a number and a member name are both accepted. Names must match in
    // case, so "full" is refused although "Full" exists.
    EXPECT_EQ(Json::Deserialize<Fuel>("5"), Fuel::Half);
    EXPECT_THROW(Json::Deserialize<Fuel>(R"("full")"), JsonError);
}

TEST_F(JsonTest, WritesDateTimesAndCurvesTaggedAndReadsThemBack) {
    const DateTime when(2024, 5, 2, 10, 20, 30, 0, DateTimeKind::Utc);
    const std::string text = Json::Serialize(when);
    EXPECT_EQ(text, R"({"__type":"DateTime","iso":"2024-05-02T10:20:30Z"})");
    const Value back = Json::Deserialize(text);
    ASSERT_EQ(back.kind(), Value::Kind::DateTime);
    // The text ends in Z, but the value comes back as local time. Comparisons with the original
    // therefore go through ToUniversalTime, or they would depend on the time zone of the machine.
    EXPECT_EQ(back.AsDateTime().kind(), DateTimeKind::Local);
    EXPECT_EQ(back.AsDateTime().ToUniversalTime(), when);

    Counter counter;
    // The initializer starts with time and value, while the writer puts the tangents and weights
    // first and time and value last.
    counter.key = Keyframe{1, 2, 0.5f, 0.25f, 0, 0, engine::WeightedMode::In};
    counter.curve = AnimationCurve{Keyframe{0, 1}, Keyframe{1, 0, -1, -1, 0.5f, 0.25f, engine::WeightedMode::Both}};
    counter.when = when;
    counter.days = {when, when.AddSeconds(86400)};
    const std::string written = Json::Serialize(counter);
    // Fragments are searched for instead of comparing the whole text. The key has no "__type"
    // entry, but the curve around its keys has one, and that decides what can be read back below.
    EXPECT_NE(
        written.find(
            R"("key":{"inTangent":0.5,"outTangent":0.25,"inWeight":0,"outWeight":0,"weightedMode":1,"time":1,"value":2})"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find(R"("curve":{"__type":"AnimationCurve","keys":[{"inTangent":0,)"), std::string::npos)
        << written;

    const auto read = Json::Deserialize<Counter>(written);
    ASSERT_TRUE(read);
    // A curve key carries no type tag, so it comes back only inside a curve.
    EXPECT_FALSE(read->key);
    EXPECT_EQ(read->curve, counter.curve);
    EXPECT_EQ(read->when->ToUniversalTime(), when);
    ASSERT_EQ(read->days.size(), 2u);
    EXPECT_EQ(read->days[1].ToUniversalTime(), when.AddSeconds(86400));

    // An unknown tag, or a known tag with content that does not parse, throws instead of falling
    // back to a plain dictionary.
    EXPECT_THROW(Json::Deserialize(R"({"__type":"Keyframe","time":1})"), JsonError);
    EXPECT_THROW(Json::Deserialize(R"({"__type":"DateTime","iso":"yesterday"})"), JsonError);
}

TEST(JsonReader, ReadsUntypedNumbersAsFloatOrInt) {
    // Without a target type the decimal point decides: a number with one becomes a float, and one
    // without becomes an int. 99999999999 does not fit 32 bits and 1e5 is no plain integer, so
    // both give 0, while -3.25e2 has a point and gives -325.
    const Value value = Json::Deserialize(R"({"a":1.5,"b":2,"c":99999999999,"d":1e5,"e":-3.25e2})");
    EXPECT_EQ(*value.Find("a"), Value(1.5f));
    EXPECT_EQ(*value.Find("b"), Value(2));
    EXPECT_EQ(*value.Find("c"), Value(0));
    EXPECT_EQ(*value.Find("d"), Value(0));
    EXPECT_EQ(*value.Find("e"), Value(-325.0f));
    // With a target type the type decides how the digits are parsed, so 1E-05 needs no point. A
    // number out of range gives 0 and does not wrap: 300 as an 8-bit value would otherwise be 44.
    EXPECT_EQ(Json::Deserialize<double>("1E-05"), 1e-5);
    EXPECT_EQ(Json::Deserialize<std::int64_t>("-9000000000"), -9000000000);
    EXPECT_EQ(Json::Deserialize<std::uint8_t>("300"), 0);
}

TEST(JsonReader, IsLenientWithCommasAndStrictWithStructure) {
    // Empty places between commas are skipped and add no null elements.
    EXPECT_EQ(Json::Deserialize("[1,,2,3,]"), Value::Array({1, 2, 3}));
    // A wrong token turns the whole result into null without an exception, so a caller cannot tell
    // such a text from a literal null.
    EXPECT_TRUE(Json::Deserialize("[1,x]").isNull());
    EXPECT_TRUE(Json::Deserialize(R"({"a" 1})").isNull());
    EXPECT_TRUE(Json::Deserialize(R"({x:1})").isNull());
    EXPECT_TRUE(Json::Deserialize("nothing").isNull());
    EXPECT_TRUE(Json::Deserialize("null").isNull());
    // A string that is still open at the end of the text is accepted as far as it goes. An unknown
    // escape such as \q vanishes together with its letter.
    EXPECT_EQ(Json::Deserialize(R"("open)").AsString(), "open");
    EXPECT_EQ(Json::Deserialize(R"("a\qb\/")").AsString(), "ab/");
    // Reading stops after the first complete value, and what follows is ignored.
    EXPECT_EQ(Json::Deserialize("true trailing"), Value(true));

    for (const char* bad : {"", "   ", "[1,2", R"({"a":1)", R"("\u12)", R"("\uzzzz")"}) {
        EXPECT_THROW(Json::Deserialize(bad), JsonError) << bad;
    }
    EXPECT_THROW(Json::Deserialize<engine::Guid>(R"("not-a-guid")"), JsonError);
    // The depth must end in an exception that can be caught, before recursion could exhaust the
    // call stack.
    EXPECT_THROW(Json::Deserialize(std::string(100000, '[')), JsonError);
    // Saved records and answers are refused past 128 levels, as the engine's content is.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(Json::Deserialize(nested(128)));
    EXPECT_THROW(Json::Deserialize(nested(129)), JsonError);
    // A dictionary type without a key type is refused even when the object has no entries.
    EXPECT_THROW(Json::Deserialize("{}", Type::DictionaryOf(nullptr, Type::Any())), JsonError);
    // A bad text leaves nothing behind: the next one reads as usual.
    EXPECT_EQ(Json::Deserialize("[7]"), Value::Array({7}));
}

TEST_F(JsonTest, DropsFieldsOfTheWrongTypeAndSkipsUnknownOnes) {
    // Covers four fates of a field: "5" is text where an int is wanted and is dropped, 2 is
    // accepted for a float, the nested unknown object is skipped as a whole, and null leaves the
    // optional empty.
    const auto counter = Json::Deserialize<Counter>(R"({"count":"5","ratio":2,"other":{"x":[1,2]},"when":null})");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->count, 7);
    EXPECT_EQ(counter->ratio, 2.0f);
    EXPECT_FALSE(counter->when);
    EXPECT_EQ(Json::Deserialize<Counter>(R"({"count":12})")->count, 12);
    EXPECT_FALSE(Json::Deserialize<Counter>("null"));
    // The tolerance covers record fields. A wrong type at the top level or in a list element
    // throws.
    EXPECT_THROW(Json::Deserialize<std::string>("[1]"), JsonError);
    EXPECT_THROW(Json::Deserialize<std::vector<int>>(R"([1,"two"])"), JsonError);
}

TEST(JsonReader, ReadsBackWhatTheWriterWrote) {
    Value root = Value::Dictionary();
    root.Set("text", "line\nbreak \xE2\x82\xAC \xF0\x9F\x9A\x97");
    root.Set("list", Value::List({1, 2.5f, false, nullptr, Value::Array({"x"})}));
    root.Set("guid", engine::Random(5).NewGuid().ToString());
    Value inner = Value::Dictionary();
    inner.Set("deep", -1);
    root.Set("inner", inner);
    const std::string text = Json::Serialize(root);
    // Comparing the two texts checks values and key order at once.
    EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), text);

    // 3e-7f is written without a decimal point, as 3E-07, which an untyped read would not take for
    // a float. The typed map reads it correctly.
    const std::vector<std::map<std::string, float>> rewards{{{"coins", 1.25f}}, {{"gems", 3e-7f}, {"fuel", 0.1f}}};
    // A large table (the asset GUID map) keeps its order, its last value per key, and finds keys by name.
    std::string table = "{";
    for (int i = 0; i < 3000; ++i) table += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The repeated key adds no entry: 3001 pairs give 3000 entries, and -7 takes the place of the
    // old value at index 7.
    table += "\"k7\":-7}";
    const Value big = Json::Deserialize(table);
    EXPECT_EQ(big.entries().size(), 3000u);
    EXPECT_EQ(*big.Find("k2999"), Value(2999));
    EXPECT_EQ(*big.Find("k7"), Value(-7));
    EXPECT_EQ(big.entries()[7].second, Value(-7));
    EXPECT_EQ(big.Find("k3000"), nullptr);

    using Rewards = std::vector<std::map<std::string, float>>;
    EXPECT_EQ(Json::Deserialize<Rewards>(Json::Serialize(rewards)), rewards);
}

}  // namespace
}  // namespace modules::general::compact_json
