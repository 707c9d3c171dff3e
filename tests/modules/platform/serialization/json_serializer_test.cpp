/*
 * Checks how models pass through the JSON and BSON serializers, using one small described type. A
 * test wraps a model in an Object, serializes it, reads the text back and compares the members, or
 * feeds hand-written text to reach a single rule. Colours, lists that already hold entries, the
 * BSON framing and bad input are covered.
 */
#include "modules/platform/serialization/json_serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/color_extensions.h"
#include "modules/platform/io/base64.h"

namespace modules::vessa::serialization {
namespace {

// A skin as a model keeps it: a tint in fractions, a badge in bytes, and a list its constructor fills.
struct Skin {
    Skin() : layers{"base"} {}
    engine::Color tint{1, 1, 1, 1};
    general::Color32 badge{};
    std::vector<std::string> layers;

    // The names given here are the member names in the written text, so the literals in the tests
    // have to match them.
    static void Describe(engine::TypeBuilder<Skin>& type) {
        type.Name("Skin").Field("tint", &Skin::tint).Field("badge", &Skin::badge).Field("layers", &Skin::layers);
    }
};

class JsonSerializerTest : public testing::Test {
protected:
    // Runs for every test against the same registry, so Add meets a type that is already there.
    JsonSerializerTest() { engine::Types().Add<Skin>(); }

    static Object Of(Skin skin) { return Object(std::make_shared<Skin>(std::move(skin))); }
    // Dereferences without a check, so it is meant for results known to hold a Skin.
    static Skin Back(const Object& object) { return *object.As<Skin>(); }
};

TEST_F(JsonSerializerTest, AFloatColourIsWrittenAlphaFirstAndReadsBackInAnyMemberOrder) {
    JsonTextSerializer json;
    Skin skin;
    // These fractions are exact in binary, so the colour can be compared for equality after the
    // round trip.
    skin.tint = {1, 0.5f, 0.25f, 1};
    const std::string text = json.Serialize(Of(skin));
    EXPECT_THAT(text, testing::HasSubstr(R"("tint":{"a":1.0,"r":1.0,"g":0.5,"b":0.25})"));
    EXPECT_EQ(Back(json.Deserialize(text, general::ioc::TypeOf<Skin>())).tint, skin.tint);
    EXPECT_EQ(Back(json.Deserialize(R"({"tint":{"b":0.25,"g":0.5,"r":1,"a":1}})", general::ioc::TypeOf<Skin>())).tint,
              skin.tint);
}

// The 8-bit colour is written as fractions; it used to be read back as whole numbers, which turned every written
// byte into 0 or 1.
TEST_F(JsonSerializerTest, AnEightBitColourReadsBackTheBytesItWrote) {
    BsonSerializer bson;
    Skin skin;
    // Each byte travels as a fraction of 255: 7 becomes about 0.0275 and has to return as 7, and
    // the alpha of 200 becomes about 0.784, the digits looked for below.
    skin.badge = {255, 128, 7, 200};
    EXPECT_EQ(Back(bson.Deserialize(bson.Serialize(Of(skin)), general::ioc::TypeOf<Skin>())).badge, skin.badge);
    JsonTextSerializer json;
    EXPECT_THAT(json.Serialize(Of(skin)), testing::HasSubstr(R"("badge":{"a":0.784)"));
    EXPECT_EQ(Back(json.Deserialize(R"({"badge":null})", general::ioc::TypeOf<Skin>())).badge, general::Color32{});
}

TEST_F(JsonSerializerTest, AListReadOverOneTheConstructorFilledReplacesIt) {
    const std::string text = R"({"layers":["stripes","flames"]})";
    EXPECT_THAT(Back(JsonTextSerializer().Deserialize(text, general::ioc::TypeOf<Skin>())).layers,
                testing::ElementsAre("stripes", "flames"));
    // The library's own default reads into what the constructor made.
    EXPECT_THAT(
        Back(JsonTextSerializer(JsonSerializerSettings{}).Deserialize(text, general::ioc::TypeOf<Skin>())).layers,
        testing::ElementsAre("base", "stripes", "flames"));
}

TEST_F(JsonSerializerTest, BsonTextIsBase64OfADocumentThatStartsWithItsLength) {
    // Even an empty BSON document takes 5 bytes, four for its length and one closing zero, hence
    // the lower bound below.
    const std::string text = BsonSerializer().Serialize(Of(Skin{}));
    const std::vector<std::uint8_t> bytes = io::base64::FromBase64String(text);
    ASSERT_GE(bytes.size(), 5u);
    // The length is stored lowest byte first: bytes 44, 1, 0, 0 give 44 + 256 = 300. The top byte
    // is made unsigned before its shift because 128 or more would not fit a signed int.
    const std::uint32_t length =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    EXPECT_EQ(length, bytes.size());
    EXPECT_EQ(bytes.back(), 0);
}

TEST_F(JsonSerializerTest, MalformedInputAndValuesThatDoNotFitReachTheCaller) {
    JsonTextSerializer json;
    // In turn: text that ends inside a list, a number where a list belongs, and a colour that
    // lacks three of its members.
    EXPECT_ANY_THROW(json.Deserialize(R"({"layers": [)", general::ioc::TypeOf<Skin>()));
    EXPECT_ANY_THROW(json.Deserialize(R"({"layers": 5})", general::ioc::TypeOf<Skin>()));
    EXPECT_ANY_THROW(json.Deserialize(R"({"tint": {"r": 1}})", general::ioc::TypeOf<Skin>()));
    // "AAAA" decodes to three zero bytes, too few for even the length of a document.
    EXPECT_ANY_THROW(BsonSerializer().Deserialize("AAAA", general::ioc::TypeOf<Skin>()));
    // A JSON null is valid input and gives an empty object instead of an error.
    EXPECT_FALSE(json.Deserialize("null", general::ioc::TypeOf<Skin>()));
}

}  // namespace
}  // namespace modules::vessa::serialization
