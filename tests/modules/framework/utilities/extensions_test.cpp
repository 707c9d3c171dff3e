/*
 * Checks the small helpers for collections, values, colours, vectors, nodes and routines, mostly
 * by calling them directly and comparing the result. Random helpers get a scripted source, which
 * makes their picks predictable. The node tests build a little tree in a world of their own, and
 * the routine test drives its runner by hand, one update at a time. Debug logging is a global
 * switch, so the test that turns it on turns it off again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/log.h"
#include "engine/base/scoped_install.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "modules/framework/utilities/async_operation_extension.h"
#include "modules/framework/utilities/collection_extensions.h"
#include "modules/framework/utilities/color_extensions.h"
#include "modules/framework/utilities/node_extensions.h"
#include "modules/framework/utilities/value_extensions.h"
#include "modules/framework/utilities/vector_extensions.h"
#include "tests/support/logged_errors.h"

namespace modules::general {
namespace {

using Ints = std::vector<int>;

TEST(CollectionExtensions, PickAndShuffleThroughTheGivenRandomSource) {
    int asked = 0;
    // This source picks index 0 each time and counts how often it was asked.
    auto counting = [&](int, int) {
        ++asked;
        return 0;
    };
    EXPECT_EQ(ArrayExtension::RandomObject(Ints{}, counting), 0);
    Ints one{7};
    ArrayExtension::Shuffle(one, counting);
    // An empty pick and a shuffle of one element are settled without using up a random number.
    EXPECT_EQ(asked, 0);

    Ints rotated{1, 2, 3, 4};
    ArrayExtension::Shuffle(rotated, counting);
    // With index 0 drawn each time, swapping from the end backwards gives 4 2 3 1, then 3 2 4 1,
    // then 2 3 4 1.
    EXPECT_EQ(rotated, (Ints{2, 3, 4, 1}));
    // The upper bound is exclusive: for three elements max is 3, so max - 1 picks the last one.
    EXPECT_EQ(ArrayExtension::RandomObject(Ints{5, 6, 7}, [](int, int max) { return max - 1; }), 7);

    engine::Random random(3);
    // A count of 0 still yields one object, and a count above the size yields each object once.
    // The result is sorted below because its order is random.
    EXPECT_EQ(ArrayExtension::RandomObjects(Ints{1, 2, 3}, 0, random).size(), 1u);
    auto all = ArrayExtension::RandomObjects(Ints{1, 2, 3}, 10, random);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (Ints{1, 2, 3}));
}

TEST(CollectionExtensions, EditListsWithoutDuplicates) {
    Ints list{1, 2};
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 2));
    // An index outside the list is moved to the nearer end: -5 inserts at the front and 99 at the
    // back.
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, -5, 0));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 99, 9));
    EXPECT_EQ(list, (Ints{0, 1, 2, 9}));
    ArrayExtension::AddRangeExclusive(list, Ints{9, 3, 3});
    EXPECT_EQ(list, (Ints{0, 1, 2, 9, 3}));
    // The difference goes both ways: what is missing from the second list comes first, with its
    // duplicates kept, then what is missing from the first.
    EXPECT_EQ(ArrayExtension::Diff(Ints{1, 2, 2, 3}, Ints{3, 4}), (Ints{1, 2, 2, 4}));
    EXPECT_EQ(ArrayExtension::RemoveAt(Ints{1, 2, 3}, 1), (Ints{1, 3}));
    EXPECT_EQ(ArrayExtension::RemoveAt(Ints{1, 2, 3}, 3), (Ints{1, 2, 3}));
    // A list that is too short is replaced by a fresh one of default values, and its old elements
    // are not carried over. The next call leaves a longer list as it is.
    EXPECT_EQ(ArrayExtension::EnsureLength(Ints{1, 2, 3}, 5), (Ints{0, 0, 0, 0, 0}));
    EXPECT_EQ(ArrayExtension::EnsureLength(Ints{1, 2, 3}, 2, true), (Ints{1, 2, 3}));
    Ints filled(3);
    EXPECT_EQ(ArrayExtension::FillWith(filled, [](std::size_t i) { return static_cast<int>(i * 10); }),
              (Ints{0, 10, 20}));
    std::vector<Ints> grid(2, Ints(3));
    ArrayExtension::FillWith(grid, [](std::size_t i, std::size_t j) { return static_cast<int>(i * 10 + j); });
    EXPECT_EQ(grid[1][2], 12);
    EXPECT_EQ(ArrayExtension::LastObject(Ints{}), 0);

    // The message can be read back only while debug logging is on, so the switch goes on before
    // the bad index is tried.
    engine::log::SetDebugEnabled(true);
    ArrayHelper::DeleteArrayElement(list, 7);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(testsupport::LoggedLines().back().message, "invalid index in DeleteArrayElement: 7");
    engine::log::SetDebugEnabled(false);
    ArrayHelper::DeleteArrayElement(list, 0);
    EXPECT_EQ(list.front(), 1);

    EXPECT_EQ(ListExtensions::Dequeue(list), 1);
    Ints empty;
    EXPECT_THROW(ListExtensions::Dequeue(empty), std::out_of_range);
    const HashSet_Flash<int> set{4};
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, 0), 4);
    // An index outside the set gives a default value, here 0, where Dequeue on an empty list
    // throws.
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, -1), 0);
}

TEST(CollectionExtensions, CallbackCacheFiresEachKeyOnce) {
    CallbackCache<int> cache;
    int sum = 0;
    const auto add = std::make_shared<const std::function<void(const int&)>>([&](const int& v) { sum += v; });
    cache.AddCallback("k", add);
    // The same shared callback added twice under one key runs once, which is why the sum is 5 and
    // not 10.
    cache.AddCallback("k", add);
    EXPECT_TRUE(cache.Call("k", 5));
    EXPECT_FALSE(cache.Call("k", 5));
    EXPECT_EQ(sum, 5);

    cache.AddCallback("bad", std::make_shared<const std::function<void(const int&)>>(
                                 [](const int&) { throw std::runtime_error("no"); }));
    EXPECT_THROW(cache.Call("bad", 1), std::runtime_error);
    // A callback that throws passes its exception to the caller, and its key stays in the cache.
    EXPECT_TRUE(cache.DoesCallersExist("bad"));
}

TEST(ValueExtensions, FormatNumbersTextsAndTimers) {
    struct Case {
        const char* text;
        const char* shortForm;
    };
    // One decimal is shown up to 12.3k and left out at 123k, and a zero decimal is dropped, as in
    // 1k. Millions are the largest unit here, so 1234567890 becomes 1234M.
    for (const auto& c : {Case{"1234", "1.2k"},
                          {"12345", "12.3k"},
                          {"123456", "123k"},
                          {"1000", "1k"},
                          {"1234567", "1.2M"},
                          {"1234567890", "1234M"},
                          {"x 12345 y", "x 12.3k y"},
                          {"999", "999"}}) {
        EXPECT_EQ(StringExtension::GetShortNumberForm(c.text), c.shortForm) << c.text;
    }
    EXPECT_EQ(StringExtension::PascalToSnakeCase("PascalCase"), "pascal_case");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("ABC"), "a_b_c");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("already"), "already");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("X"), "x");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a-b-c", "-", "+"), "a-b+c");
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\nc\x01"), "ab\nc");
    EXPECT_EQ(StringExtension::ParseInt("x", 3), 3);
    // 70000 is above 65535, the largest 16-bit value, so the fallback is returned and the number
    // does not wrap round.
    EXPECT_EQ(StringExtension::ParseUShort("70000", 1), 1);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(1.2399f, 2), 1.23f);
    // Digits are cut towards zero: rounding down would give -1.24 here, and rounding to nearest
    // would give 1.24 above.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-1.2399f, 2), -1.23f);
    EXPECT_EQ(NumericExtension::Clamp(5, 0, 3), 3);
    // A part that is not given reads as -1, and at least two parts are required.
    EXPECT_EQ(BaseExtension::ToVersion("1.2.3"), (VersionNumber{1, 2, 3, -1}));
    EXPECT_THROW(BaseExtension::ToVersion("1"), std::invalid_argument);

    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const auto span = std::chrono::duration_cast<TimeSpan>(hours(26) + minutes(3) + seconds(4));
    // Whole days are dropped here, so 26 hours show as 02, while the short form below shows 26.
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(span), "02:03:04");
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(span), "26:03:04");
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(TimeSpan(0)), "00:00:00");
    // A negative span shows as zero.
    EXPECT_EQ(TimeSpanExtension::ToMMSS(-std::chrono::duration_cast<TimeSpan>(seconds(5))), "00:00");
    EXPECT_EQ(
        TimeSpanExtension::ToTimerString(std::chrono::duration_cast<TimeSpan>(hours(1) + minutes(2) + seconds(3))),
        "62:03");
}

// The tolerance grows with the magnitude, and near zero only a few of the smallest floats apart still count as equal.
TEST(ValueExtensions, ApproximatelyScalesItsToleranceWithTheMagnitude) {
    // This is the smallest positive float, so the cases at zero count in steps of it: 7 are equal,
    // 9 are not, and 1e-30 is a huge number of steps away.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        float x, y;
        bool equal;
    } cases[] = {{1, 1 + 5e-7f, true}, {1, 1 + 5e-6f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false},
                 {-3, -3, true},       {0, 7 * tiny, true},   {0, 9 * tiny, false},      {0, 1e-30f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumericExtension::Approximately(c.x, c.y), c.equal) << c.x << " ~ " << c.y;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(NumericExtension::Approximately(c.y, c.x), c.equal) << c.y << " ~ " << c.x;
    }
}

TEST(ColorExtensions, PackAndDescribeColours) {
    const Color32 pink{255, 0, 128, 255};
    EXPECT_EQ(Color32Extension::ToHex(pink), "#FF0080FF");
    // The number holds alpha in its top byte, then red, green and blue, while the hex text above
    // puts alpha last.
    EXPECT_EQ(Color32Extension::ToUInt(pink), 0xFFFF0080u);
    EXPECT_EQ(Color32Extension::ToColor32(0xFFFF0080u), pink);
    // 0.5 * 255 is 127.5, which is rounded up to 128, or 80 in hex.
    EXPECT_EQ(ColorExtension::ToHex({1, 0, 0.5f, 1}), "#FF0080FF");
    EXPECT_FLOAT_EQ(ColorExtension::GetHue({0, 1, 0, 1}), 120);
    EXPECT_FLOAT_EQ(ColorExtension::GetHue({0.5f, 0.5f, 0.5f, 1}), 0);
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({0.5f, 0.5f, 0.5f, 1}), 0);
    // Brightness is midway between the largest and smallest channel: (1 + 0) / 2 for pure red.
    EXPECT_FLOAT_EQ(Color32Extension::GetBrightness({255, 0, 0, 255}), 0.5f);
    // Channels stop at 255, so 250 + 10 does not wrap, and alpha is left alone.
    EXPECT_EQ(Color32Extension::Shift({250, 10, 0, 7}, 10), (Color32{255, 20, 10, 7}));
}

TEST(VectorExtensions, EditComponentsAndNodePositions) {
    EXPECT_EQ(VectorExtension::Clamp(engine::Vec3(-1, 0.5f, 2), 0, 1), engine::Vec3(0, 0.5f, 1));
    EXPECT_EQ(VectorExtension::Translate(engine::Vec2(1, 2), 1, 1, 5), engine::Vec3(2, 3, 5));
    EXPECT_TRUE(VectorExtension::CompareTo(engine::Vec2(1, 1), engine::Vec2(1.05f, 1), 0.1f));
    const engine::Rect scaled = RectExtension::ScaleSizeBy({0, 0, 2, 2}, 2);
    // The rectangle grows about its centre: (1, 1) stays put while the size goes from 2 to 4,
    // which moves the corner to (-1, -1).
    EXPECT_EQ(scaled, (engine::Rect{-1, -1, 4, 4}));

    engine::World world;
    engine::Node& root = world.CreateNode("Root", nullptr);
    engine::Node& leaf = root.AddChild("Child").AddChild("Leaf");
    EXPECT_EQ(TransformExtension::FullTransformName(&leaf), "/Root/Child/Leaf");
    EXPECT_EQ(TransformExtension::FullTransformName(nullptr), "");
    root.SetPosition({1, 0, 0});
    // Only y is replaced, so the x of 1 that comes from the root has to survive.
    TransformExtension::SetGlobalPositionY(leaf, 5);
    EXPECT_EQ(leaf.position(), engine::Vec3(1, 5, 0));
    TransformExtension::SetLocalPositionX(leaf, 2);
    EXPECT_EQ(leaf.localPosition(), engine::Vec3(2, 5, 0));
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

struct Part final : engine::Script {};

TEST(NodeExtensions, FindScriptsAroundANode) {
    engine::World world;
    engine::Node& root = world.CreateNode("Root");
    engine::Node& body = root.AddChild("Body");
    engine::Node& wheel = body.AddChild("Wheel");
    auto& rootPart = root.AddScript<Part>();
    auto& wheelPart = wheel.AddScript<Part>();
    // The wheel is switched off after it got its script, so the checks below show which searches
    // look at inactive nodes: the Find helpers do, TryGetComponentInChildren does not.
    wheel.SetActive(false);

    EXPECT_EQ(GameObjectExtension::FindComponentInChildren<Part>(&body), &wheelPart);
    std::vector<Part*> all;
    GameObjectExtension::FindComponentsInChildren(&root, all);
    EXPECT_EQ(all, (std::vector<Part*>{&rootPart, &wheelPart}));
    EXPECT_EQ(GameObjectExtension::FindComponentInParent<Part>(&wheel), &wheelPart);
    // This search skips the node's own script and starts at its parent, unlike the one above.
    EXPECT_EQ(GameObjectExtension::GetComponentOnlyInParent<Part>(&wheel), &rootPart);
    Part* active = nullptr;
    EXPECT_FALSE(GameObjectExtension::TryGetComponentInChildren(body, active));

    engine::Handle<Part> held;
    Part& added = GameObjectExtension::GetRequiredComponent(body, held);
    // The first call added the missing script and filled the handle, so the second must return the
    // same one.
    EXPECT_EQ(&GameObjectExtension::GetRequiredComponent(body, held), &added);
    EXPECT_FALSE(ObjectExtension::IsNull(held));

    root.SetLocalScale({2, 2, 2});
    // The root scales by 2, so the body needs a local scale of 0.5 to come out at 1 in the world.
    EngineClassesExtension::SetGlobalScale(body, {1, 1, 1});
    EXPECT_EQ(body.lossyScale(), engine::Vec3(1, 1, 1));
    EngineClassesExtension::LocalReset(body, 3);
    EXPECT_EQ(body.localPosition(), engine::Vec3(0, 0, 3));
    EXPECT_EQ(body.localScale(), engine::Vec3(1, 1, 1));
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

// The counter is taken by reference and written again after the wait, so it has to outlive the
// routine.
engine::Routine TwoFrames(int& steps) {
    ++steps;
    co_await engine::NextFrame{};
    ++steps;
}

TEST(AsyncOperationExtension, CallsBackWhenTheRoutineOrOperationEnds) {
    int unstarted = 0;
    // Without a runner nothing is started: no id comes back and the body has not run even its
    // first line.
    EXPECT_EQ(AsyncOperationExtension::StartCoroutine(TwoFrames(unstarted)), std::nullopt);
    EXPECT_EQ(unstarted, 0);
    engine::RoutineRunner runner;
    const engine::ScopedInstall routinesInstalled(&AsyncOperationExtension::UseRoutineRunner, &runner);
    int steps = 0, finished = 0;
    const auto routine = AsyncOperationExtension::StartCoroutine(TwoFrames(steps), [&] { ++finished; });
    ASSERT_TRUE(routine);
    // The first part of the routine runs inside StartCoroutine, before any update.
    EXPECT_EQ(steps, 1);
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(finished, 1);
    // A finished routine stays listed until StopCoroutine is called with its id.
    EXPECT_TRUE(AsyncOperationExtension::IsListed(*routine));
    AsyncOperationExtension::StopCoroutine(*routine);
    EXPECT_FALSE(AsyncOperationExtension::IsListed(*routine));

    engine::TaskSource<int> source;
    int answered = 0;
    const auto wait = AsyncOperationExtension::StartCoroutine(source.task(), [&] { ++answered; });
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(answered, 0);
    source.SetResult(3);
    // Setting the result does not call back by itself here; the callback is counted after the next
    // update.
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(answered, 1);
    AsyncOperationExtension::StopCoroutine(*wait);
    // Stopping an id that is not listed must do nothing.
    AsyncOperationExtension::StopCoroutine(12345);
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

struct Marker final : engine::Script {};

TEST(NodeExtensions, FindsTheFirstScriptOfALoadedScene) {
    engine::World world;
    engine::Node& scene = world.CreateScene("Garage");
    engine::Node& hidden = scene.AddChild("Hidden");
    auto& inactive = hidden.AddScript<Marker>();
    hidden.SetActive(false);
    // An inactive script is found as long as there is no active one. Once there is, the active one
    // wins, although it comes later in the scene.
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(world, "Garage"), &inactive);
    auto& active = scene.AddChild("Shown").AddScript<Marker>();
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(world, "Garage"), &active);
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(world, "Nowhere"), nullptr);
    EXPECT_EQ(EngineClassesExtension::Instantiate(world, "Prefabs/Missing", nullptr), nullptr);
}

}  // namespace
}  // namespace modules::general
