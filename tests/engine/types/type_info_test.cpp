/*
 * Describes a handful of sample types to the global registry, then uses them only through their
 * descriptions: names, constructors, enumerators, fields, handlers, operations and rules. A type
 * supplies its description in a Describe function or in a lambda passed to Add, and TypeOf returns
 * the resulting TypeInfo. Objects travel as untyped pointers, so a cast between a class and its
 * interfaces has to go through the description. Registration comes first in every test, because
 * the lookups depend on it.
 */
#include "engine/types/type_info.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"

namespace {

using engine::TypeInfo;
using engine::TypeOf;
using engine::Types;

struct ILogger {
    virtual ~ILogger() = default;
    virtual std::string Line() const = 0;
};
struct IClock {
    virtual ~IClock() = default;
};
struct Pad {
    int padding = 7;
};
// Its interfaces sit at different offsets, so that a cast that skips a base would read the wrong object.
struct ConsoleLogger : Pad, IClock, ILogger {
    std::string Line() const override { return "console"; }
    static void Describe(engine::TypeBuilder<ConsoleLogger>& type) {
        type.Name("Modules.General.ConsoleLogger").Base<IClock>().Base<ILogger>().Constructor<>();
    }
};

struct Reporter {
    // Covers three ways to ask for a dependency: a reference, a shared pointer and a list of
    // shared pointers. The logger is used only during construction, while the clock is kept and
    // shares ownership.
    Reporter(ILogger& logger, std::shared_ptr<IClock> clock, std::vector<std::shared_ptr<ILogger>> all)
        : line(logger.Line()), clock(std::move(clock)), count(all.size()) {}
    std::string line;
    std::shared_ptr<IClock> clock;
    std::size_t count;
    static void Describe(engine::TypeBuilder<Reporter>& type) {
        type.Name("Modules.General.Reporter")
            .Constructor<ILogger&, std::shared_ptr<IClock>, std::vector<std::shared_ptr<ILogger>>>();
    }
};

// All is the named combination of the two platforms, 2 | 8 = 10.
enum class Platform { None = 0, Google = 2, Amazon = 8, All = 10 };
// An enumeration cannot have member functions, so its description is a free function beside it.
void Describe(engine::TypeBuilder<Platform>& type) {
    type.Name("SupportedPlatforms").Flags();
    type.Value("None", Platform::None).Value("Google", Platform::Google).Value("Amazon", Platform::Amazon);
    type.Value("All", Platform::All);
}

// Plain data attached as metadata to a type or a field and looked up again by its own C++ type.
struct Order {
    int rank = 0;
};
struct Tuning {
    int speed = 0;
    float drag = 0;
    std::vector<int> steps;
    std::string label;
    int hits = 0;
    void Reset() { hits = 0; }
    void Hit(int times) { hits += times; }
    static void Describe(engine::TypeBuilder<Tuning>& type) {
        type.Name("Tuning").Attribute(Order{-250});
        // The 5 is the described default. It differs from the member's initializer, 0, so a test
        // can tell which of the two a new object received.
        type.Field("speed", &Tuning::speed, 5).Required();
        type.Field("drag", &Tuning::drag).Attribute(Order{3});
        type.Field("steps", &Tuning::steps);
        type.Handler("Reset", &Tuning::Reset).Handler("Hit", &Tuning::Hit);
        type.Operation("Double", [](int value) { return value * 2; });
        // Rules report through the sink, naming the field at fault, instead of returning a result.
        type.Rule([](const Tuning& tuning, engine::RuleSink& sink) {
            if (tuning.drag < 0) sink.Fail("drag", "must not be negative");
        });
    }
};
struct TurboTuning : Tuning {
    float boost = 1;
    static void Describe(engine::TypeBuilder<TurboTuning>& type) {
        // Naming the base is what brings the fields, handlers and rules of Tuning into this
        // description.
        type.Name("TurboTuning").Base<Tuning>().Field("boost", &TurboTuning::boost);
    }
};

template <class T>
struct Box {};

// What a folder's registration function would do; each test runs in its own process.
void RegisterTestTypes() {
    // The interfaces have no Describe of their own, so their names are given here.
    Types().Add<ILogger>([](auto& type) { type.Name("ILogger"); });
    Types().Add<IClock>([](auto& type) { type.Name("IClock"); });
    Types().Add<ConsoleLogger>();
    Types().Add<Reporter>();
    Types().Add<Platform>();
    Types().Add<Tuning>();
    Types().Add<TurboTuning>();
}

TEST(TypeInfo, DisplayNamesFollowTheMessagesRules) {
    RegisterTestTypes();
    // The displayed arguments are the ones listed here, not those of the C++ template: Box<int>
    // shows three.
    Types().Add<Box<int>>([](auto& type) { type.template Generic<int, std::string, Tuning>("Modules.General.Box"); });
    EXPECT_EQ(TypeOf<int>().name(), "int");
    EXPECT_EQ(TypeOf<std::string>().name(), "string");
    EXPECT_EQ(TypeOf<Box<int>>().name(), "Modules.General.Box<int, string, Tuning>");
    EXPECT_EQ(TypeOf<Box<int>>().shortName(), "Box");
    EXPECT_EQ((TypeOf<std::map<std::string, std::vector<float>>>().name()), "Dictionary<string, List<float>>");
    EXPECT_EQ(Types().Find("Modules.General.Box<int, string, Tuning>"), &TypeOf<Box<int>>());
    // A generic type named before its argument was described takes the argument's name once it is.
    struct Later {};
    const TypeInfo& list = TypeOf<std::vector<Later>>();
    Types().Add<Later>([](auto& type) { type.Name("Game.Later"); });
    EXPECT_EQ(list.name(), "List<Game.Later>");
}

TEST(TypeInfo, ConstructorsTakeTheirDependenciesAsTheContainerResolvesThem) {
    RegisterTestTypes();
    const TypeInfo& reporter = TypeOf<Reporter>();
    ASSERT_EQ(reporter.constructors().size(), 1u);
    const auto& constructor = reporter.constructors()[0];
    // References and shared pointers both appear as the plain type name, so the signature shows
    // what is needed and not how it is passed.
    EXPECT_EQ(constructor.Signature(), "(ILogger, IClock, List<ILogger>)");
    EXPECT_EQ(constructor.parameters[2]->kind(), engine::TypeKind::List);
    // Two steps are needed: the list's element is the shared pointer, and that pointer's element
    // is the interface.
    EXPECT_EQ(&constructor.parameters[2]->element().element(), &TypeOf<ILogger>());

    const TypeInfo& console = TypeOf<ConsoleLogger>();
    std::shared_ptr<void> made = console.constructors()[0].invoke({});
    auto asLogger = console.Cast(made, TypeOf<ILogger>());
    auto asClock = console.Cast(made, TypeOf<IClock>());
    ASSERT_TRUE(asLogger && asClock);
    // The logger base does not sit at the start of the object, so a correct cast has to move the
    // address.
    EXPECT_NE(asLogger.get(), made.get());
    EXPECT_EQ(TypeOf<ILogger>().DynamicType(asLogger.get()).name(), "Modules.General.ConsoleLogger");

    // The container builds the list of every service bound to ILogger through the list's own description.
    const TypeInfo& listType = *constructor.parameters[2];
    auto list = listType.Create();
    // Append adds a slot to the list and returns its address; PointShared then makes the shared
    // pointer in that slot refer to the logger.
    listType.element().PointShared(listType.Append(list.get()), asLogger);
    // The order must match the constructor's parameters, and each pointer must already be cast to
    // the interface it stands for, because a void pointer no longer carries its type.
    std::shared_ptr<void> arguments[] = {asLogger, asClock, list};
    auto built = std::static_pointer_cast<Reporter>(constructor.invoke(arguments));
    EXPECT_EQ(built->line, "console");
    EXPECT_EQ(built->clock.get(), static_cast<IClock*>(static_cast<ConsoleLogger*>(made.get())));
    EXPECT_EQ(built->count, 1u);

    // A reference parameter cannot be bound to nothing, so a null in its place is refused with an
    // exception.
    std::shared_ptr<void> missing[] = {nullptr, asClock, list};
    EXPECT_THROW(constructor.invoke(missing), std::invalid_argument);
}

TEST(TypeInfo, EnumerationsReadAndWriteByName) {
    RegisterTestTypes();
    const TypeInfo& platform = TypeOf<Platform>();
    EXPECT_EQ(platform.EnumValue("Amazon"), 8);
    EXPECT_EQ(platform.EnumValue("Samsung"), std::nullopt);
    EXPECT_EQ(platform.EnumName(10), "All");
    // 2 | 8 | 1 = 11 matches no declared enumerator, and the answer is an empty name.
    EXPECT_EQ(platform.EnumName(2 | 8 | 1), "");
    Platform value{};
    EXPECT_TRUE(platform.SetInt(&value, 8));
    EXPECT_EQ(value, Platform::Amazon);
    unsigned char small = 0;
    // 300 and -1 lie outside 0 to 255; SetInt reports failure instead of wrapping them round.
    EXPECT_FALSE(TypeOf<unsigned char>().SetInt(&small, 300));
    EXPECT_FALSE(TypeOf<unsigned char>().SetInt(&small, -1));
}

TEST(TypeInfo, FieldsHandlersOperationsAndRulesReachTheirMembers) {
    RegisterTestTypes();
    const TypeInfo& turbo = TypeOf<TurboTuning>();
    auto object = turbo.Create();
    auto& tuning = *static_cast<TurboTuning*>(object.get());
    EXPECT_EQ(tuning.speed, 5) << "the declared default is written into new objects, also from a base";

    const engine::FieldInfo* speed = turbo.Field("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->required);
    // FieldIn yields the address of the member inside this object, and the field's own type then
    // writes the number there.
    EXPECT_TRUE(speed->type->SetInt(turbo.FieldIn(object.get(), *speed), 42));
    EXPECT_EQ(tuning.speed, 42);
    EXPECT_EQ(turbo.Field("label"), nullptr) << "only described members are fields";
    ASSERT_NE(turbo.Field("drag")->FindAttribute<Order>(), nullptr) << "a field's metadata comes with it from a base";
    EXPECT_EQ(turbo.Field("drag")->FindAttribute<Order>()->rank, 3);
    EXPECT_EQ(speed->FindAttribute<Order>(), nullptr);
    // The three fields of the base come first, then boost.
    ASSERT_EQ(turbo.fields().size(), 4u);
    EXPECT_EQ(turbo.fields().back()->name, "boost");

    // The argument is passed as a 64-bit integer although Hit takes an int.
    turbo.Handler("Hit")->invoke(object.get(), engine::HandlerArgument(std::int64_t{3}));
    EXPECT_EQ(tuning.hits, 3);
    EXPECT_EQ(turbo.Handler("Hit")->argumentIndex, 2u);
    turbo.Handler("Reset")->invoke(object.get(), {});
    EXPECT_EQ(tuning.hits, 0);
    EXPECT_EQ(turbo.Handler("Jump"), nullptr);

    const TypeInfo& base = TypeOf<Tuning>();
    ASSERT_NE(base.Operation<int(int)>("Double"), nullptr);
    EXPECT_EQ((*base.Operation<int(int)>("Double"))(21), 42);
    // An operation is found by name and signature together; the right name with another signature
    // gives null.
    EXPECT_EQ(base.Operation<int(float)>("Double"), nullptr);
    ASSERT_NE(base.FindAttribute<Order>(), nullptr);
    EXPECT_EQ(base.FindAttribute<Order>()->rank, -250);

    // Records which fields failed and drops the messages, so the comparison below does not depend
    // on their wording.
    struct Collect : engine::RuleSink {
        std::vector<std::string> fields;
        void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
    } sink;
    tuning.drag = -1;
    // The rule was declared on Tuning, yet it is checked through the derived type's description.
    turbo.CheckRules(object.get(), sink);
    EXPECT_EQ(sink.fields, std::vector<std::string>{"drag"});
}

TEST(TypeRegistry, FindsByNameAndRejectsTwoTypesOfOneName) {
    RegisterTestTypes();
    EXPECT_EQ(Types().Find("TurboTuning"), &TypeOf<TurboTuning>());
    EXPECT_EQ(Types().FindForContent("ConsoleLogger"), Types().Find("Modules.General.ConsoleLogger"));
    auto creatable = Types().Creatable(TypeOf<Tuning>());
    // Two results: Tuning itself and TurboTuning, which derives from it.
    EXPECT_EQ(creatable.size(), 2u);
    struct Impostor {};
    // A second type claiming a name in use is refused when it is added, so a lookup by name stays
    // unambiguous.
    EXPECT_THROW(Types().Add<Impostor>([](auto& type) { type.Name("TurboTuning"); }), std::logic_error);
}

}  // namespace
