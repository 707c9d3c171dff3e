/*
 * Checks the helpers that keep values as JSON text and turn them back into objects. DiffFields
 * compares two objects of one described type and yields field names with JSON text, which
 * ApplyValue writes into a third object. SerializableDictionary and JSONSerializedValue hold plain
 * stored members that become live values once OnAfterDeserialize runs, so the tests fill those
 * members first and then call it. SerializedValue pairs a value with a tag for its kind.
 */
#include "modules/framework/json/serialization.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"

namespace modules::general::compact_json {
namespace {

struct Base {
    int lives = 3;
    static void Describe(engine::TypeBuilder<Base>& type) { type.Name("Base").Field("lives", &Base::lives); }
};

// The defaults are neither zero nor empty, so a field that was reset shows up as clearly as one
// that was changed.
struct Tuning : Base {
    float speed = 1;
    std::vector<int> cells{1, 2};
    static void Describe(engine::TypeBuilder<Tuning>& type) {
        type.Name("Tuning").Base<Base>();
        type.Field("speed", &Tuning::speed).Field("cells", &Tuning::cells);
    }
};

TEST(Serialization, FindsChangedFieldsAndAppliesThemElsewhere) {
    // The base is registered before the type that names it, and the reference returned by Add is
    // what the field helpers take.
    engine::Types().Add<Base>();
    const auto& type = engine::Types().Add<Tuning>();
    // Two own fields and one inherited field make three, with the own fields first.
    ASSERT_EQ(SerializeUtility::GetDeepFields(type).size(), 3u);
    EXPECT_EQ(SerializeUtility::GetDeepFields(type)[0]->name, "speed");
    EXPECT_EQ(SerializeUtility::GetDeepField(type, "lives")->name, "lives");
    EXPECT_EQ(SerializeUtility::GetDeepField(type, "missing"), nullptr);

    Tuning reference, edited;
    edited.speed = 2.5f;
    edited.cells = {4};
    // lives is equal in both objects and is left out. Here cells comes before speed, the reverse
    // of the order in GetDeepFields.
    const auto changed = SerializeUtility::DiffFields(type, &reference, &edited);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].field, "cells");
    EXPECT_EQ(changed[0].jsonValue, "[4]");

    Tuning target;
    for (const auto& field : changed) field.ApplyValue(type, &target);
    EXPECT_EQ(target.speed, 2.5f);
    EXPECT_EQ(target.cells, std::vector<int>{4});
    // Text of the wrong type and an unknown field name are both passed over without an exception,
    // so lives stays 3 until valid text arrives.
    SerializedField{"lives", "\"many\""}.ApplyValue(type, &target);
    SerializedField{"nothing", "1"}.ApplyValue(type, &target);
    EXPECT_EQ(target.lives, 3);
    SerializedField{"lives", "9"}.ApplyValue(type, &target);
    EXPECT_EQ(target.lives, 9);
}

TEST(Serialization, RebuildsADictionaryFromItsStoredLists) {
    SerializableDictionary<std::string, int> levels;
    // The lists are paired by index: a=1, b=2, then a=3 replaces the first a. The fourth key has
    // no value and is dropped, which leaves two entries.
    levels.keysList = {"a", "b", "a", "orphan"};
    levels.valuesList = {1, 2, 3};
    levels.OnAfterDeserialize();
    EXPECT_EQ(levels.Count(), 2u);
    EXPECT_EQ(levels.Get("a", 0), 3);
    EXPECT_EQ(levels.Get("orphan", -1), -1);
    EXPECT_TRUE(levels.ContainsValue(2));
    // Add refuses a key that exists, while the rebuild above lets the later pair win.
    EXPECT_THROW(levels.Add("b", 5), std::invalid_argument);
    EXPECT_TRUE(levels.Remove("b"));
    EXPECT_EQ(levels.Keys(), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace modules::general::compact_json

namespace modules::general::compact_json {
namespace {

TEST(Serialization, KeepsAnyValueAsTextAndType) {
    engine::Types().Add<Base>();
    engine::Types().Add<Tuning>();
    JSONSerializedValue stored;
    Tuning tuning;
    tuning.speed = 4;
    stored.SetValue(tuning);
    EXPECT_EQ(stored.type, "Tuning");
    EXPECT_EQ(stored.json, R"({"speed":4,"cells":[1,2],"lives":3})");

    JSONSerializedValue loaded;
    // Both stored members must be set before OnAfterDeserialize, because type chooses how json is
    // read.
    loaded.json = stored.json;
    loaded.type = stored.type;
    loaded.OnAfterDeserialize();
    ASSERT_TRUE(loaded.GetValue<Tuning>());
    EXPECT_EQ(loaded.GetValue<Tuning>()->speed, 4);

    JSONSerializedValue untyped;
    untyped.json = R"({"a":1})";
    // No type name is set, so the text is read as an untyped Value. A name the registry does not
    // know throws instead of falling back to that.
    untyped.OnAfterDeserialize();
    EXPECT_EQ(*untyped.GetValue().Find("a"), Value(1));
    untyped.type = "Nowhere";
    EXPECT_THROW(untyped.OnAfterDeserialize(), JsonError);
}

TEST(Serialization, TagsEditorParametersByKind) {
    // The kind tag follows from the C++ type of the argument.
    const SerializedValue speed(2.5f, "speed");
    EXPECT_EQ(speed.parameterType, SerializedType::Float);
    EXPECT_EQ(std::any_cast<float>(speed.GetValue()), 2.5f);
    SerializedValue flag(engine::TypeOf<bool>(), "flag");
    flag.SetValue(std::any(true));
    EXPECT_TRUE(flag.boolValue);
    // double has no kind of its own and is not narrowed to Float.
    EXPECT_THROW(SerializedValue(engine::TypeOf<double>(), "x"), std::invalid_argument);
    SerializedValue later;
    // A kind set by hand without any value behind it gives an empty std::any.
    later.parameterType = SerializedType::Gradient;
    EXPECT_FALSE(later.GetValue().has_value());
}

}  // namespace
}  // namespace modules::general::compact_json
