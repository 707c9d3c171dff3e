#include "engine/render/atlas_allocator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace engine {
namespace {

bool Overlap(const AtlasSlot& a, const AtlasSlot& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(AtlasAllocator, PacksWithoutOverlapInsideThePages) {
    AtlasAllocator atlas({.pageSize = 256, .memoryCap = std::size_t(64) << 20});
    std::mt19937 random(7);
    std::vector<AtlasSlot> slots;
    for (std::uint64_t key = 0; key < 300; ++key) {
        const int w = 4 + int(random() % 60), h = 4 + int(random() % 60);
        auto placement = atlas.Allocate(key, w, h, 1);
        EXPECT_TRUE(placement.evicted.empty());
        const AtlasSlot& slot = placement.slot;
        EXPECT_EQ(slot.width, w);
        EXPECT_EQ(slot.height, h);
        EXPECT_GE(slot.x, 0);
        EXPECT_GE(slot.y, 0);
        EXPECT_LE(slot.x + w, 256);
        EXPECT_LE(slot.y + h, 256);
        for (const auto& other : slots) ASSERT_FALSE(Overlap(slot, other));
        slots.push_back(slot);
    }
    // The pages made are well filled. (Filling the page that took the last raster before the holes of older ones
    // costs a little of the room that first-fit would use.)
    double area = 0;
    for (const auto& slot : slots) area += double(slot.width) * slot.height;
    EXPECT_GT(area / (double(atlas.livePages()) * 256 * 256), 0.7);
}

TEST(AtlasAllocator, LargeRasterGetsAPageOfItsOwnThatGoesWithIt) {
    AtlasAllocator atlas({.pageSize = 128});
    auto placement = atlas.Allocate(1, 300, 100, 1);
    EXPECT_TRUE(placement.newPage);
    EXPECT_EQ(atlas.pageWidth(placement.slot.page), 300);
    EXPECT_EQ(atlas.memoryBytes(), std::size_t(300 * 100 * 4));
    EXPECT_EQ(atlas.Remove(1), placement.slot.page);
    EXPECT_EQ(atlas.memoryBytes(), 0u);
}

// A screen's pictures come in many heights: they fill the rows beside each other, so that the page grows only as tall
// as the tallest of them, not by a row for each height.
TEST(AtlasAllocator, RastersOfManyHeightsShareRows) {
    AtlasAllocator atlas({.pageSize = 256, .startHeight = 16});
    std::vector<AtlasSlot> slots;
    for (int height : {10, 16, 24, 32, 40, 48, 56, 64}) {
        const AtlasSlot slot = atlas.Allocate(std::uint64_t(height), 32, height, 1).slot;
        for (const auto& other : slots) ASSERT_FALSE(Overlap(slot, other));
        slots.push_back(slot);
    }
    EXPECT_EQ(atlas.livePages(), 1);
    EXPECT_EQ(atlas.pageHeight(0), 64);
    // The next one goes under the shortest, not below the whole row.
    EXPECT_EQ(atlas.Allocate(100, 32, 20, 1).slot, (AtlasSlot{0, 0, 10, 32, 20}));
}

// With room for two pages, a third page's worth of rasters empties the page drawn longest ago, never one drawn in
// the current frame.
TEST(AtlasAllocator, EvictsTheLeastRecentlyDrawnPage) {
    const std::size_t page = 64 * 64 * 4;
    AtlasAllocator atlas({.pageSize = 64, .memoryCap = 2 * page});
    atlas.Allocate(1, 64, 64, 1);  // page A
    atlas.Allocate(2, 64, 64, 2);  // page B
    atlas.Touch(1, 3);             // A drawn after B
    auto third = atlas.Allocate(3, 64, 64, 4);
    EXPECT_EQ(third.evicted, std::vector<std::uint64_t>{2});
    EXPECT_TRUE(atlas.Contains(1));
    EXPECT_FALSE(atlas.Contains(2));
    EXPECT_LE(atlas.memoryBytes(), 2 * page);

    // Everything drawn in this frame: the cap gives way instead of a raster vanishing mid-frame.
    atlas.Touch(1, 5);
    atlas.Touch(3, 5);
    auto fourth = atlas.Allocate(4, 64, 64, 5);
    EXPECT_TRUE(fourth.evicted.empty());
    EXPECT_TRUE(atlas.Contains(1) && atlas.Contains(3) && atlas.Contains(4));
    EXPECT_EQ(atlas.memoryBytes(), 3 * page);
}

// A shared page starts at its start height and grows by steps of it as rasters need rows, keeping their places; a
// raster that would not fit under the reserved corner on a whole page gets a page of its own.
TEST(AtlasAllocator, SharedPagesGrowAsTheyFill) {
    AtlasAllocator atlas({.pageSize = 64, .reservedCorner = 4, .startHeight = 16});
    struct Step {
        int height;
        bool newPage, grewPage;
        int pageHeight;
    };
    const Step steps[] = {
        {8, true, false, 16},   // under the corner's shelf, in the first rows
        {10, false, true, 32},  // needs rows the page lacks
        {20, false, true, 48},  // rows to 42: one step more, not twice the height
        {24, true, false, 24},  // the page cannot take it whole, and a new one would grow for it: one of its own
        {62, true, false, 62},  // taller than a page less its corner
    };
    std::uint64_t key = 0;
    std::vector<AtlasSlot> slots;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.height);
        auto placement = atlas.Allocate(++key, 64, step.height, 1);
        EXPECT_EQ(placement.newPage, step.newPage);
        EXPECT_EQ(placement.grewPage, step.grewPage);
        EXPECT_EQ(atlas.pageHeight(placement.slot.page), step.pageHeight);
        for (const auto& other : slots) EXPECT_FALSE(Overlap(placement.slot, other));
        slots.push_back(placement.slot);
    }
    EXPECT_EQ(slots[1].page, slots[0].page);
    EXPECT_EQ(*atlas.Find(1), slots[0]) << "growing keeps the places already given";
    EXPECT_EQ(atlas.memoryBytes(), std::size_t(64 * (48 + 24 + 62) * 4));
    EXPECT_EQ(atlas.Remove(5), slots[4].page);
}

// A narrow raster taller than half of a shared page at its tallest, for which the full shared pages have no room (a
// prop that comes into a race late), costs its own size, not a whole page's width made or grown for it; the small art
// after it starts a shared page of the start height, and a shorter one that finds no room starts a shared page.
TEST(AtlasAllocator, ATallRasterWithNoRoomLeftCostsItsOwnSize) {
    AtlasAllocator atlas({.pageSize = 256, .startHeight = 32, .tallestShared = 64});
    const auto full = atlas.Allocate(1, 256, 64, 1);
    ASSERT_TRUE(atlas.sharedPage(full.slot.page));
    const auto tall = atlas.Allocate(2, 20, 40, 1);
    EXPECT_TRUE(tall.newPage);
    EXPECT_FALSE(atlas.sharedPage(tall.slot.page));
    EXPECT_EQ(atlas.memoryBytes(), std::size_t((256 * 64 + 20 * 40) * 4));
    const auto small = atlas.Allocate(3, 20, 20, 1);
    EXPECT_TRUE(small.newPage);
    EXPECT_TRUE(atlas.sharedPage(small.slot.page));
    EXPECT_EQ(atlas.pageHeight(small.slot.page), 32);
    EXPECT_EQ(atlas.Allocate(4, 20, 30, 1).slot.page, small.slot.page) << "a shared page with room still takes it";
    EXPECT_EQ(atlas.Remove(2), tall.slot.page);

    // Where shared pages start at their tallest, as the game's do, one taller than half of such a page starts none.
    AtlasAllocator whole({.pageSize = 256, .tallestShared = 64});
    whole.Allocate(1, 256, 64, 1);
    EXPECT_FALSE(whole.sharedPage(whole.Allocate(2, 20, 40, 1).slot.page));
    EXPECT_TRUE(whole.sharedPage(whole.Allocate(3, 20, 30, 1).slot.page));
    // And one taller than the height named for it starts none.
    AtlasAllocator named({.pageSize = 256, .tallestShared = 64, .tallestStarting = 16});
    named.Allocate(1, 256, 64, 1);
    EXPECT_FALSE(named.sharedPage(named.Allocate(2, 20, 17, 1).slot.page));
    EXPECT_TRUE(named.sharedPage(named.Allocate(3, 20, 16, 1).slot.page));
}

// A shared page grows no taller than its tallest: a raster that needs more rows starts another page, and one too tall
// for a shared page beside the reserved corner gets a page of its own.
TEST(AtlasAllocator, ASharedPageStopsGrowingAtItsTallest) {
    AtlasAllocator atlas({.pageSize = 64, .reservedCorner = 4, .startHeight = 16, .tallestShared = 32});
    const auto place = [&](std::uint64_t key, int height) { return atlas.Allocate(key, 60, height, 1); };
    EXPECT_TRUE(place(1, 16).newPage);
    EXPECT_TRUE(place(2, 16).grewPage);
    const auto third = place(3, 16);
    EXPECT_TRUE(third.newPage);
    EXPECT_NE(third.slot.page, atlas.Find(1)->page);
    EXPECT_EQ(atlas.pageHeight(atlas.Find(1)->page), 32);
    EXPECT_EQ(atlas.pageHeight(third.slot.page), 16);
    const auto tall = place(4, 30);
    EXPECT_FALSE(atlas.sharedPage(tall.slot.page));
    EXPECT_EQ(atlas.memoryBytes(), std::size_t(64 * (32 + 16) * 4 + 60 * 30 * 4));
}

// Well under the cap, a page that has gone undrawn for longer than the idle time is released when the atlas would
// otherwise grow; a page drawn within it stays, and so does anything while the rasters still fit.
TEST(AtlasAllocator, ReleasesPagesLeftUndrawnBeforeGrowing) {
    AtlasAllocator atlas({.pageSize = 64, .idleFrames = 10});
    const int shared = atlas.Allocate(1, 64, 32, 1).slot.page;
    const int own = atlas.Allocate(2, 100, 100, 1).slot.page;  // larger than a page
    atlas.Touch(1, 8);
    EXPECT_TRUE(atlas.Allocate(3, 64, 32, 20).evicted.empty()) << "fits beside the first raster";

    auto grown = atlas.Allocate(4, 64, 64, 20);
    EXPECT_EQ(grown.evicted, std::vector<std::uint64_t>{2});
    EXPECT_EQ(grown.freedPages, std::vector<int>{own});
    EXPECT_TRUE(atlas.Contains(1) && atlas.Contains(3) && atlas.Contains(4));
    EXPECT_NE(grown.slot.page, shared);
    EXPECT_EQ(atlas.livePages(), 2);

    // Once the shared page has gone undrawn too, the next growth takes it as well.
    auto later = atlas.Allocate(5, 64, 64, 40);
    EXPECT_TRUE(atlas.Contains(5));
    EXPECT_FALSE(atlas.Contains(1) || atlas.Contains(3) || atlas.Contains(4));
    EXPECT_EQ(atlas.livePages(), 1);
    EXPECT_EQ(atlas.memoryBytes(), std::size_t(64 * 64 * 4));
    EXPECT_TRUE(later.newPage);
}

// A raster left undrawn for the idle time on a page still drawn from (a race's countdown, an effect's sizes passed
// through, the garage's buttons beside the race's art) gives its place, before a page grows, to the next raster that
// fits in it: the smallest such place, whose rest takes the next that fits there. Where none is large enough the page
// grows as before, and so it does on a page undrawn as a whole.
TEST(AtlasAllocator, ARasterTakesTheSmallestIdlePlaceBeforeAPageGrows) {
    AtlasAllocator atlas({.pageSize = 128, .idleFrames = 10, .startHeight = 16});
    atlas.Allocate(1, 64, 16, 1);
    atlas.Allocate(2, 32, 16, 1);
    atlas.Allocate(3, 32, 16, 1);
    atlas.Touch(3, 15);
    const auto next = atlas.Allocate(4, 20, 10, 20);
    EXPECT_EQ(next.slot, (AtlasSlot{0, 64, 0, 20, 10}));
    EXPECT_FALSE(next.grewPage);
    EXPECT_EQ(next.evicted, std::vector<std::uint64_t>{2});
    EXPECT_EQ(atlas.Allocate(5, 12, 10, 20).slot, (AtlasSlot{0, 84, 0, 12, 10})) << "in the rest of that place";

    const auto wide = atlas.Allocate(6, 100, 16, 20);
    EXPECT_TRUE(wide.grewPage);
    EXPECT_EQ(wide.slot, (AtlasSlot{0, 0, 16, 100, 16}));
    EXPECT_TRUE(wide.evicted.empty());
    EXPECT_TRUE(atlas.Contains(1)) << "too small a place for it, it stays";
    EXPECT_EQ(atlas.memoryBytes(), std::size_t(128 * 32 * 4));

    // A page itself left undrawn for the idle time gives none of its places: it goes whole at the next update.
    AtlasAllocator undrawn({.pageSize = 128, .idleFrames = 10, .startHeight = 16});
    undrawn.Allocate(1, 64, 16, 1);
    undrawn.Allocate(2, 32, 16, 1);
    undrawn.Allocate(3, 32, 16, 1);
    const auto beside = undrawn.Allocate(4, 20, 10, 20);
    EXPECT_TRUE(beside.evicted.empty());
    EXPECT_TRUE(beside.grewPage);
    EXPECT_TRUE(undrawn.Contains(2));
}

// The page of a screen left behind, undrawn for a few frames while the next one is drawn, outlives the updates until
// the idle time but goes as soon as the next screen's art needs a page; until then, and for a page drawn within those
// frames, nothing goes.
TEST(AtlasAllocator, APageLeftBehindGoesWhenTheNextScreenNeedsAPage) {
    AtlasAllocator atlas({.pageSize = 64, .idleFrames = 100, .leftBehindFrames = 5});
    const int behind = atlas.Allocate(1, 64, 64, 1).slot.page;
    const int shown = atlas.Allocate(2, 64, 32, 1).slot.page;
    atlas.Touch(2, 8);
    EXPECT_TRUE(atlas.ReleaseIdle(10).evicted.empty()) << "not idle yet";
    EXPECT_TRUE(atlas.Allocate(3, 64, 32, 10).evicted.empty()) << "fits beside the screen shown";
    EXPECT_TRUE(atlas.Contains(1));

    auto next = atlas.Allocate(4, 64, 64, 10);
    EXPECT_EQ(next.evicted, std::vector<std::uint64_t>{1});
    EXPECT_EQ(next.freedPages, std::vector<int>{behind});
    EXPECT_TRUE(atlas.Contains(2) && atlas.Contains(3) && atlas.Contains(4));
    EXPECT_EQ(atlas.Find(2)->page, shown);
    EXPECT_EQ(atlas.livePages(), 2);
}

// A page that grows holds its old texture beside the taller one while its rows are copied, so a page left behind
// goes before a growth as before a new page; a growth while the pages are drawn keeps them all.
TEST(AtlasAllocator, APageLeftBehindGoesWhenAPageGrowsForTheNextScreen) {
    AtlasAllocator atlas({.pageSize = 64, .idleFrames = 100, .leftBehindFrames = 5, .startHeight = 16});
    const int behind = atlas.Allocate(1, 80, 80, 1).slot.page;  // a page of its own
    const int shown = atlas.Allocate(2, 64, 16, 1).slot.page;
    EXPECT_TRUE(atlas.Allocate(3, 64, 16, 3).grewPage);
    EXPECT_TRUE(atlas.Contains(1)) << "drawn two frames ago";

    atlas.Touch(2, 10);
    const auto grown = atlas.Allocate(4, 64, 16, 10);
    EXPECT_TRUE(grown.grewPage);
    EXPECT_EQ(grown.slot.page, shown);
    EXPECT_EQ(grown.evicted, std::vector<std::uint64_t>{1});
    EXPECT_EQ(grown.freedPages, std::vector<int>{behind});
    EXPECT_TRUE(atlas.Contains(2) && atlas.Contains(3) && atlas.Contains(4));
    EXPECT_EQ(atlas.memoryBytes(), std::size_t(64 * 48 * 4));
}

// Rasters asked for one after another are drawn together, so a raster goes to the page that took the one before it
// while that page has room, even when an older page has a hole that would take it; art longer than shared pages take
// either way has a page of its own and leaves them to the small pictures.
TEST(AtlasAllocator, ARasterJoinsThePageOfTheOneBeforeIt) {
    AtlasAllocator atlas({.pageSize = 64, .largestShared = 48});
    const int first = atlas.Allocate(1, 40, 8, 1).slot.page;  // leaves a hole of 24 × 8 beside it
    atlas.Allocate(2, 48, 48, 1);                             // leaves no rows for a 32 × 32
    const int second = atlas.Allocate(3, 32, 32, 1).slot.page;
    ASSERT_NE(second, first);
    EXPECT_EQ(atlas.Allocate(4, 16, 8, 1).slot.page, second) << "the hole on the first page waits";

    auto wide = atlas.Allocate(5, 56, 16, 1);
    EXPECT_TRUE(wide.newPage);
    EXPECT_FALSE(atlas.sharedPage(wide.slot.page));
    EXPECT_EQ(atlas.Allocate(6, 16, 8, 1).slot.page, second) << "a page of its own is not a page to join";
}

// The few rasters drawn from a page mostly left behind move into room on a page that stays, or onto a new page where
// none has room, and the page goes with the rest.
TEST(AtlasAllocator, AFewRastersDrawnOffAPageLeftBehindMoveOffIt) {
    struct Case {
        int stayingHeight;
        bool newPage;
    } cases[] = {{20, false}, {64, true}};
    for (const Case& c : cases) {
        AtlasAllocator atlas({.pageSize = 64});
        const AtlasSlot behind = atlas.Allocate(1, 60, 60, 1).slot;
        const AtlasSlot shared = atlas.Allocate(2, 4, 4, 1).slot;  // beside it, on its page
        const AtlasSlot staying = atlas.Allocate(3, 64, c.stayingHeight, 1).slot;
        ASSERT_EQ(shared.page, behind.page);
        ASSERT_NE(staying.page, behind.page);
        atlas.Touch(2, 2);
        atlas.Touch(3, 2);
        const auto vacated = atlas.VacateLittleDrawnPages(2);
        ASSERT_EQ(vacated.moved.size(), 1u);
        EXPECT_EQ(vacated.moved[0].from, shared);
        const AtlasSlot to = vacated.moved[0].to;
        const AtlasSlot expected =
            c.newPage ? AtlasSlot{to.page, 0, 0, 4, 4} : AtlasSlot{staying.page, 0, c.stayingHeight, 4, 4};
        EXPECT_EQ(to, expected);
        EXPECT_EQ(vacated.newPages, c.newPage ? std::vector<int>{to.page} : std::vector<int>{});
        EXPECT_NE(to.page, behind.page);
        EXPECT_EQ(atlas.Find(2), to);
        EXPECT_EQ(vacated.evicted, std::vector<std::uint64_t>{1});
        EXPECT_EQ(vacated.freedPages, std::vector<int>{behind.page});
        EXPECT_EQ(atlas.livePages(), c.newPage ? 2 : 1);
        // A page drawn from mostly stays.
        EXPECT_TRUE(atlas.VacateLittleDrawnPages(2).moved.empty());
    }
}

// Two pages left behind at once, the second's drawn raster finding no room on the page made for the first's: it takes
// a page of its own, never the first page's place, whose texture still holds what moves off it until it is freed.
TEST(AtlasAllocator, TwoPagesLeftBehindAtOnceEachMoveOffToAPageOfTheirOwn) {
    AtlasAllocator atlas({.pageSize = 64});
    const int first = atlas.Allocate(1, 64, 30, 1).slot.page;
    ASSERT_EQ(atlas.Allocate(2, 34, 34, 1).slot.page, first);
    const int second = atlas.Allocate(3, 64, 30, 1).slot.page;
    ASSERT_EQ(atlas.Allocate(4, 34, 34, 1).slot.page, second);
    const int staying = atlas.Allocate(5, 64, 64, 1).slot.page;
    ASSERT_EQ(std::set<int>({first, second, staying}).size(), 3u);
    for (std::uint64_t drawn : {2, 4, 5}) atlas.Touch(drawn, 2);

    const auto vacated = atlas.VacateLittleDrawnPages(2);
    ASSERT_EQ(vacated.moved.size(), 2u);
    EXPECT_EQ(vacated.freedPages, std::vector<int>({first, second}));
    ASSERT_EQ(vacated.newPages.size(), 2u);
    for (const int made : vacated.newPages) {
        EXPECT_NE(made, first);
        EXPECT_NE(made, second);
        EXPECT_NE(made, staying);
    }
    EXPECT_NE(vacated.newPages[0], vacated.newPages[1]);
    EXPECT_EQ(atlas.Find(2)->page, vacated.newPages[0]);
    EXPECT_EQ(atlas.Find(4)->page, vacated.newPages[1]);
}

// A page left behind whose drawn rasters do not all find room stays as it was, and so do the pages that some of them
// had found room on: the next raster takes the room the first of them had taken.
TEST(AtlasAllocator, APageWhoseDrawnRastersFindNoRoomStaysAsItWas) {
    AtlasAllocator atlas({.pageSize = 64, .startHeight = 16});
    // The page left behind, full: two rasters drawn, the tall one first to move, and two undrawn.
    const AtlasSlot undrawn = atlas.Allocate(1, 64, 16, 1).slot;
    const AtlasSlot tall = atlas.Allocate(2, 30, 40, 1).slot;
    const AtlasSlot wide = atlas.Allocate(3, 34, 20, 1).slot;
    ASSERT_EQ(atlas.Allocate(4, 34, 28, 1).slot.page, undrawn.page);
    // A page that stays, with room for the tall one beside its rasters but not for the wide one, which a new page
    // as tall as it starts cannot take either.
    for (std::uint64_t key = 10; key < 14; ++key) ASSERT_NE(atlas.Allocate(key, 34, 16, 1).slot.page, undrawn.page);
    for (std::uint64_t drawn : {2, 3, 10, 11, 12, 13}) atlas.Touch(drawn, 2);
    const std::size_t bytes = atlas.memoryBytes();

    const auto vacated = atlas.VacateLittleDrawnPages(2);
    EXPECT_TRUE(vacated.moved.empty());
    EXPECT_TRUE(vacated.freedPages.empty());
    EXPECT_TRUE(vacated.newPages.empty());
    EXPECT_EQ(atlas.Find(2), tall);
    EXPECT_EQ(atlas.Find(3), wide);
    EXPECT_EQ(atlas.livePages(), 2);
    EXPECT_EQ(atlas.memoryBytes(), bytes);
    const AtlasSlot next = atlas.Allocate(20, 30, 40, 3).slot;
    EXPECT_EQ(next, (AtlasSlot{atlas.Find(10)->page, 34, 0, 30, 40}));
}

}  // namespace
}  // namespace engine
