/*
 * Drives the model generator from schema text to written sources. A test writes a.model, and the
 * headers its enumerations need, into a temporary folder; Build then reads that folder into
 * schema_ and builds the model from it. Some tests look at the model's slots and events, others
 * pass it to WriteModel and search the text of the files that come out, and those on mistakes look
 * for a part of the error that Failure hands back. Headers have to be written before Build, which
 * refuses a game enumeration whose header it cannot find.
 */
#include "tools/modelgen/model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace modelgen {
namespace {

// A schema folder of its own for each test, which is also the source tree that holds the enumerations' headers.
class Schema : public ::testing::Test {
protected:
    // An ofstream makes no folders, so the parent comes first. The stream is a temporary that
    // closes at the end of its statement, so the text is in the file before Build reads it; a
    // second Write to one name replaces the text.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name) << text;
    }
    // A file that cannot be opened reads as empty text, in which a check for absent text holds
    // too; the tests below also look for text that must be present in the same file.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    Model Build() {
        // Kept in the fixture, the schema outlives this call, and a test can look at its
        // components after the build.
        schema_ = ReadSchema(folder_, folder_);
        return BuildModel(schema_);
    }
    // Empty text means that the schema was accepted. An exception other than a std::runtime_error
    // passes through and fails the test.
    std::string Failure() {
        try {
            Build();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
    static std::vector<std::string> Names(const Context& context) {
        std::vector<std::string> names;
        for (const auto& slot : context.slots) names.push_back(slot.name);
        return names;
    }

    // Members are initialised in the order of their declaration, so the folder has to come before
    // folder_, which takes its path.
    testsupport::TemporaryFolder temporary_;
    std::filesystem::path folder_ = temporary_.path();
    // Inside the fixture, plain Schema names the fixture itself, so the generator's type needs its
    // namespace.
    modelgen::Schema schema_;
};

TEST_F(Schema, IndicesIgnoreCaseOrFollowCharacterCodes) {
    Write("a.model",
          "context Car group car events by-index\ncontext Game group race\ncontext Slot group garage order ordinal\n"
          "context Ui group ui\n"
          "component Car : Car   # c\ncomponent CarCards : Car   # c\n    value int\n    event self added\n"
          "component Card : Car Slot   # c\n    type int\n"
          "component CarType : Car Game   # c\n    value int\n    event self added\n"
          "component Slot : Slot   # c\n    index int\n    event any added\n"
          "component Selected : Slot   # c\n    event any removed\n    event self added\n"
          "component Launched : Slot Ui   # c\n    event self added\n");
    const Model model = Build();
    // Car ignores case: d comes before t, so CarCards precedes CarCarTypeListener, where by
    // character codes T (84) would precede d (100). The order fits component names compared with
    // Component on their end: Car stands as CarComponent, after CarCarTypeListener and before
    // CardComponent. CarType is in two contexts, so its listener has the context's name in front;
    // CarCards is in one and gives plain CarCardsListener.
    EXPECT_EQ(Names(model.contexts[0]), (std::vector<std::string>{"CarCards", "CarCardsListener", "CarCarTypeListener",
                                                                  "Car", "Card", "CarType"}));
    // Contexts keep their order in the schema, so 2 is Slot, the ordinal one. An any event puts
    // Any in front of the listener's name, and a removed event puts Removed behind the
    // component's.
    EXPECT_EQ(Names(model.contexts[2]),
              (std::vector<std::string>{"AnySelectedRemovedListener", "AnySlotListener", "Card", "Launched", "Selected",
                                        "SelectedListener", "Slot", "SlotLaunchedListener"}));
}

TEST_F(Schema, EventsOrderByPriorityThenComponentThenDeclaration) {
    Write("a.model",
          "context Game group race\ncontext Pursuit group race events by-index\ncontext Ui group ui\n"
          "component AdsResult : Game Pursuit   # c\n    value int\n    event self added priority 1\n"
          "component Tutorial : Game Pursuit   # c\n    event any added\n"
          "component TutorialAnnouncer : Game Pursuit   # c\n    event self added\n"
          "component Place : Game Pursuit Ui   # c\n    value int\n    event any added\n    event self added\n");
    const Model model = Build();
    auto order = [](const Context& context) {
        std::vector<std::string> names;
        for (const auto& event : context.events) names.push_back(event.name);
        return names;
    };
    // AdsResult goes last for its priority 1, though its name comes first. The others go by
    // component, and Place's two events keep their declared order, any before self.
    EXPECT_EQ(order(model.contexts[0]), (std::vector<std::string>{"GameAnyPlace", "GamePlace", "GameAnyTutorial",
                                                                  "GameTutorialAnnouncer", "GameAdsResult"}));
    // By-index turns the two tutorial components round, which fits names compared with Component
    // on their end: TutorialAnnouncerComponent precedes TutorialComponent, a before c.
    EXPECT_EQ(order(model.contexts[1]),
              (std::vector<std::string>{"PursuitAnyPlace", "PursuitPlace", "PursuitTutorialAnnouncer",
                                        "PursuitAnyTutorial", "PursuitAdsResult"}));
    EXPECT_EQ(model.contexts[0].events[0].method, "OnAnyPlace");
    // Event 1 is GamePlace, and Place has a value to pass.
    EXPECT_TRUE(model.contexts[0].events[1].passesFields);
    EXPECT_EQ(order(model.contexts[2]), (std::vector<std::string>{"UiAnyPlace", "UiPlace"}))
        << "a component's events exist in each of its contexts";
}

TEST_F(Schema, MistakesAreReportedWithTheirFileAndLine) {
    struct Case {
        const char* schema;
        // Sought anywhere in the error, so a case may leave out the place or the message's end.
        const char* message;
    } cases[] = {
        {"context Game group race\ncomponent A : Game   # a\ncomponent A : Game   # again\n",
         "a.model:3: component A is already declared at a.model:2"},
        {"context Game group race\ncomponent A : Nowhere   # a\n", "component A names the unknown context Nowhere"},
        {"context Game group race\ncomponent A : Game   # a\n    value Mystery\n", "names the undeclared type Mystery"},
        {"context Game group race\ncomponent A : Game\n", "a.model:2: component A needs a comment"},
        {"context Game group race\n    value int\n", "a.model:2: an indented line belongs under a component"},
        {"context Game group race\ncomponent A : Game   # a\n    event both added\n",
         "a.model:3: an event's target is self or any"},
        {"context Game group race\ncomponent A : Game   # a\n    event self added only Ui\n", "is limited to Ui"},
        {"context Game group race\ncomponent A : Game   # a\n    const Radius string 2\n",
         "a.model:3: expected 'const Name"},
    };
    for (const auto& [schema, message] : cases) {
        // Each case overwrites the same a.model, so the schema before it is not read along with
        // it.
        Write("a.model", schema);
        // A schema that is accepted fails here too, since its empty text holds no message.
        EXPECT_NE(Failure().find(message), std::string::npos) << schema << "\ngave: " << Failure();
    }
}

TEST_F(Schema, WritesAFileOnlyWhenItsTextChanges) {
    Write("a.model", "context Game group race\ncomponent A : Game   # a\n    value int\n");
    const auto out = (folder_ / "out").string();
    {
        // This model's scope ends before the second Build replaces the schema it was built from.
        const Model model = Build();
        EXPECT_FALSE(WriteModel(model, out).empty());
        // WriteModel returns the names of the files it wrote, so an unchanged model gives an empty
        // list.
        EXPECT_TRUE(WriteModel(model, out).empty());
    }
    Write("a.model", "context Game group race\ncomponent A : Game   # a\n    value float\n");
    const Model model = Build();
    // Turning int into float alters only the context's own header and source; the other files keep
    // their text and are not written again.
    EXPECT_EQ(WriteModel(model, out), (std::vector<std::string>{"game.h", "game.cpp"}));
}

// A constant sits in the component class, outside its fields, so that the accessors neither take nor set it.
TEST_F(Schema, AConstantIsNoField) {
    Write("a.model",
          "context Car group car\ncomponent CullingData : Car   # c\n    sphereIdx int\n"
          "    const DefaultSphereRadius float 2\n");
    const auto out = folder_ / "out";
    WriteModel(Build(), out.string());
    std::ifstream file(out / "car.h");
    // The extra parentheses make this a variable; without them the line would declare a function.
    const std::string header((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(header.find("static constexpr float DefaultSphereRadius = 2;"), std::string::npos);
    // The closing parenthesis right after newSphereIdx shows that the radius is no parameter.
    EXPECT_NE(header.find("AddCullingData(std::int32_t newSphereIdx)"), std::string::npos);
    EXPECT_EQ(schema_.components[0].fields.size(), 1u);
}

// The lookups name the entity class of the indexed context whatever the key is.
TEST_F(Schema, AnIndexDeclaresTheEntityItFinds) {
    // An enumeration named without a header is looked for under game/types, its name in snake
    // case: PopupType in popup_type.h.
    Write("game/types/popup_type.h", "enum class PopupType : int { Card = 0, None = 1000 };\n");
    Write("a.model",
          "context Ui group ui\nenum PopupType\ncomponent Popup : Ui   # p\n    type PopupType\n"
          "    index Popup type\n");
    const auto out = folder_ / "out";
    WriteModel(Build(), out.string());
    std::ifstream file(out / "contexts.h");
    const std::string header((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(header.find("class UiEntity;"), std::string::npos);
    // The lookup is named after the index, Popup, and takes the key field under its own name and
    // type.
    EXPECT_NE(header.find("GetEntitiesWithPopup(UiContext& context, PopupType type)"), std::string::npos);
}

// A unity build compiles the sources of a group's contexts as one, so nothing file-local may be written twice under
// one name: a shared component's fields are written once for every context, and each context's flags carry its name.
TEST_F(Schema, NothingIsWrittenTwiceUnderOneName) {
    Write("a.model",
          "context Game group race\ncontext Ui group race\n"
          "component Asset : Game Ui   # a\n    name string\ncomponent Level : Game   # l\n    value int\n"
          "component Destroyed : Game Ui   # d\n");
    const auto out = folder_ / "out";
    WriteModel(Build(), out.string());
    // Left without its ending, so that a brace added finds the definition, a semicolon the
    // declaration, and the bare text either one.
    const std::string asset = "FieldRecord FieldsOf(const AssetComponent& component)";
    const std::string shared = Read(out / "shared_component_fields.cpp");
    EXPECT_NE(shared.find(asset + " {"), std::string::npos) << shared;
    EXPECT_EQ(shared.find("LevelComponent"), std::string::npos) << "a component of one context keeps its own";
    EXPECT_NE(Read(out / "shared_component_fields.h").find(asset + ";"), std::string::npos);
    for (const char* context : {"game", "ui"}) {
        const std::string source = Read(out / (std::string(context) + ".cpp"));
        EXPECT_EQ(source.find(asset), std::string::npos) << context;
        // The leading space matters: GameFlags() holds Flags() too, but not with a space before
        // it.
        EXPECT_EQ(source.find(" Flags()"), std::string::npos) << context;
    }
    EXPECT_NE(Read(out / "game.cpp").find("FieldRecord FieldsOf(const LevelComponent& component) {"),
              std::string::npos);
    // Destroyed has no fields, so it is kept as a flag, read through the function that carries its
    // context's name.
    EXPECT_NE(Read(out / "game.cpp").find("return GameFlags().destroyed;"), std::string::npos);
    EXPECT_NE(Read(out / "ui.cpp").find("return UiFlags().destroyed;"), std::string::npos);
}

// Every enumeration of the game gets its name table, read from the header that declares it: members in declaration
// order whatever their numbers, comments left out. Enumerations inside components get theirs too; another library's
// get the name functions when the schema names their header, and keep their own descriptions.
TEST_F(Schema, EnumerationsGetNameTablesFromTheirHeaders) {
    // ScaleTypeOther and the comment both hold the text enum class ScaleType ahead of the real
    // declaration, so a plain search would stop too early. The brace and commas in the inner
    // comments must not end or split the member list.
    Write("game/types/scale_type.h",
          "enum class ScaleTypeOther : int { Wrong = 0 };\n"
          "// The scale animations, enum class ScaleType in a comment.\n"
          "enum class ScaleType : int {\n    None = -1,  // no animation, {0}\n    ButtonPointerDown = 0,\n"
          "    /* a, b */ ButtonPointerUp = 1\n};\n");
    Write("game/types/chest_serialized.h",
          "struct ChestSerialized {\n    enum class State : int { None, Open };\n};\n");
    Write("modules/buzz.h", "namespace modules {\nenum class Buzz : int { Short = 1, Long = 2 };\n}\n");
    // Four ways to name an enumeration: by name alone, with a C++ type and its header, with a type
    // but no header (Store), and inside a component.
    Write("a.model",
          "context Game group race\nenum ScaleType\nenum ChestHangarState game::ChestSerialized::State "
          "game/types/chest_serialized.h\nenum Store modules::general::Store\nenum Buzz modules::Buzz modules/buzz.h\n"
          "component AdsResult : Game   # r\n    enum Type None Watched=1 Skipped=2\n    value Type\n");
    const auto out = folder_ / "out";
    WriteModel(Build(), out.string());
    const std::string source = Read(out / "enumerations.cpp");
    // The closing braces straight after ButtonPointerUp show that no fourth member was read. None
    // comes first as declared, not for its -1.
    EXPECT_NE(source.find("{\"None\", ScaleType::None},\n    {\"ButtonPointerDown\", ScaleType::ButtonPointerDown},\n"
                          "    {\"ButtonPointerUp\", ScaleType::ButtonPointerUp},\n}};"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("{\"Open\", ChestSerialized::State::Open}"), std::string::npos);
    // The described name drops the game namespace and joins the nested type with a dot.
    EXPECT_NE(source.find("type.Name(\"ChestSerialized.State\")"), std::string::npos);
    EXPECT_NE(source.find("{\"Skipped\", AdsResultComponent::Type::Skipped}"), std::string::npos);
    EXPECT_NE(source.find("types.Add<AdsResultComponent::Type>();"), std::string::npos);
    // Store gives a type but no header to read members from, so nothing is written for it.
    EXPECT_EQ(source.find("Store"), std::string::npos);
    EXPECT_NE(source.find("std::string_view ToString(modules::Buzz value)"), std::string::npos);
    EXPECT_EQ(source.find("TypeBuilder<modules::Buzz>"), std::string::npos) << "its own library describes it";
    // A component's enumeration has its name function declared in its context's header, a
    // free-standing one in enumerations.h.
    EXPECT_NE(Read(out / "game.h").find("std::string_view ToString(AdsResultComponent::Type value);"),
              std::string::npos);
    EXPECT_NE(Read(out / "enumerations.h").find("std::string_view ToString(ScaleType value);"), std::string::npos);

    // This replaces the whole schema. LeaveType's header was not written, so the error gives the
    // enumeration's line and the path that was tried.
    Write("a.model", "context Game group race\nenum LeaveType\n");
    EXPECT_NE(Failure().find("a.model:2: the enumeration LeaveType has no header game/types/leave_type.h"),
              std::string::npos)
        << Failure();
}

}  // namespace
}  // namespace modelgen
