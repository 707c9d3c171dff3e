#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// A place on an atlas page, in pixels from the page's top-left corner.
struct AtlasSlot {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const AtlasSlot&, const AtlasSlot&) = default;
};

// Decides where rasters live on the atlas pages and which go when memory runs short. Pages are packed bottom-left
// on a skyline, the page that took the last raster first; a raster larger than shared pages take gets a page of its
// own, and so does one that the shared pages have no room for and that is taller than a new shared page starts or
// than `tallestStarting`.
// Eviction is least-recently-used by page: when a new raster fits nowhere and another page would pass the memory cap,
// the page whose rasters were drawn longest ago (and not in the current frame) is emptied and reused. Pages that have
// not been drawn for `idleFrames` are released whatever the cap whenever the owner asks, and those undrawn for
// `leftBehindFrames` before the atlas makes another page or grows one, so that the art of a screen left behind neither
// holds memory while the next one fills its own pages nor stays resident after it. Before a shared page grows or
// another is made, the rasters that have gone undrawn for `idleFrames` on shared pages still drawn from go, and the
// places they leave take the art that comes: art shown for a moment (a race's countdown, an effect's sizes, the
// garage's buttons beside the race's art) does not hold another page's worth of room for the rest of a screen's life.
// It only keeps the books; the caller owns the textures.
class AtlasAllocator {
public:
    static constexpr std::uint64_t kNeverIdle = std::numeric_limits<std::uint64_t>::max();

    struct Options {
        int pageSize = 1024;
        std::size_t memoryCap = std::numeric_limits<std::size_t>::max();
        // Shared pages keep a square of this many pixels at their top-left for the owner's own use (a patch of white
        // that lets plain colours batch with the page's rasters).
        int reservedCorner = 0;
        std::uint64_t idleFrames = kNeverIdle;
        // A page undrawn for this many frames while others are drawn holds a screen that has gone: it is released
        // before a new page is made or a page grows for the art coming in (never later than `idleFrames`).
        std::uint64_t leftBehindFrames = kNeverIdle;
        // A shared page starts this tall (0: a whole page) and grows by steps of it as its rasters need, up to the
        // page size, so that a page holding a few rasters costs only the rows they take. Memory counts a page at its
        // height.
        int startHeight = 0;
        // A raster longer than this either way gets a page of its own (0: whatever fits on a page), so that wide art
        // such as a landscape's layers leaves the shared pages to the many small pictures drawn beside each other.
        int largestShared = 0;
        // A shared page grows no taller than this (0: the page size); art that would need more rows starts another
        // page. The art of the screens a player passes through then lies on several pages that can go one by one,
        // not in the rows of one tall page that the screen on show keeps whole, and a growth copies no more rows.
        int tallestShared = 0;
        // A raster that the shared pages have no room for starts another shared page only when it is no taller than
        // this (0: half of a shared page at its tallest); a taller one has a page of its own size.
        int tallestStarting = 0;
    };
    explicit AtlasAllocator(Options options);

    struct Release {
        std::vector<std::uint64_t> evicted;  // keys whose rasters are gone
        std::vector<int> freedPages;         // pages whose textures the caller releases
    };
    struct Placement : Release {
        AtlasSlot slot;
        bool newPage = false;   // the caller makes a texture for slot.page
        bool grewPage = false;  // slot.page is taller now: the caller moves its texture to one that tall
    };
    // Finds room for a raster of the given size under `key`. A key already placed is placed again elsewhere. With
    // `pageOfItsOwn` the raster gets a page of its own whatever its size: one whose place reaches past the rows it
    // holds, which the drawer cuts off only at its texture's edges.
    Placement Allocate(std::uint64_t key, int width, int height, std::uint64_t frame, bool pageOfItsOwn = false);
    // Whether a raster of that size gets a page of its own.
    bool TakesPageOfItsOwn(int width, int height) const;
    // Releases the pages that have gone undrawn for longer than `idleFrames` by `frame`.
    Release ReleaseIdle(std::uint64_t frame);
    // Releases the pages that nothing was drawn from in `frame`.
    Release ReleaseUndrawn(std::uint64_t frame);
    // A raster moved from one place to another, whose pixels the caller copies.
    struct Move {
        std::uint64_t key = 0;
        AtlasSlot from, to;
    };
    struct Vacated : Release {
        std::vector<Move> moved;
        std::vector<int> newPages;  // shared pages made for rasters moved, whose textures the caller makes first
    };
    // Moves the rasters drawn in `frame` off each shared page from which it drew only a few (half of the room the
    // page's rasters take at most) into room that the other shared pages have, or onto a new shared page where
    // they have none, and releases the page with the rest: the pages of a screen gone, from which the next screen
    // draws a few pictures the two share (a currency's icon), are not held whole for them.
    Vacated VacateLittleDrawnPages(std::uint64_t frame);
    // Marks the raster as drawn in `frame`, which protects its page from eviction during that frame.
    void Touch(std::uint64_t key, std::uint64_t frame);
    // Empties the page and releases it, for a page that the caller could make no texture for.
    Release Free(int page);
    // Forgets the raster; returns the page whose texture the caller releases, if it was a page of its own.
    std::optional<int> Remove(std::uint64_t key);
    bool Contains(std::uint64_t key) const { return slots_.count(key) != 0; }
    std::optional<AtlasSlot> Find(std::uint64_t key) const;

    std::size_t memoryBytes() const;
    std::size_t memoryCap() const { return options_.memoryCap; }
    int pageSize() const { return options_.pageSize; }
    int pageWidth(int page) const { return pages_[page].width; }
    int pageHeight(int page) const { return pages_[page].height; }
    // False for a page of its own, which has no reserved corner.
    bool sharedPage(int page) const { return !pages_[page].dedicated; }
    int livePages() const;

private:
    // The page's columns from `x` over `width` are taken from the top down to row `top`.
    struct SkylineStep {
        int x = 0, width = 0, top = 0;
    };
    struct Page {
        int width = 0, height = 0;
        bool live = false;
        bool dedicated = false;
        std::vector<SkylineStep> skyline;  // left to right, across the page
        // Places that art left, in part, when it took an idle raster's place, which art that fits one takes first.
        std::vector<AtlasSlot> holes;
        std::vector<std::uint64_t> keys;
        std::uint64_t lastUse = 0;
        bool leaving = false;  // its rasters are moving off it, so it takes none
    };

    // What placing rasters on a page changes of its books, but for the keys it holds.
    struct Room {
        std::vector<SkylineStep> skyline;
        std::vector<AtlasSlot> holes;
        std::uint64_t lastUse = 0;
    };
    static Room RoomOf(const Page& page);
    static void GiveBack(Page& page, Room room);

    std::optional<AtlasSlot> Pack(int page, int width, int height, bool mayGrow, Placement& placement);
    // Whether what was last drawn in `lastUse` has gone undrawn for longer than `idleFrames` by `frame`.
    bool Idle(std::uint64_t lastUse, std::uint64_t frame) const;
    // Whether some raster has gone so on a shared page that has not.
    bool HoldsIdleRasters(std::uint64_t frame) const;
    // The place of the smallest of those rasters that takes one of that size, or part of it, the rest a hole on its
    // page; the raster goes. None when none takes it.
    std::optional<AtlasSlot> TakeIdlePlace(int width, int height, std::uint64_t frame, Release& release);
    // A place for a raster of that size in the smallest hole of the page that takes it, what it leaves of the hole a
    // hole again; none when no hole takes it.
    std::optional<AtlasSlot> FillHole(int page, int width, int height);
    int NewPage(int width, int height, bool dedicated, Placement& placement);
    void Empty(int page, Release& release, bool freePage);
    void ReleaseIdle(std::uint64_t frame, std::uint64_t idleFrames, Release& release);
    std::optional<int> LeastRecentlyUsed(std::uint64_t frame, bool dedicated) const;
    // Whether `frame` drew from the shared page, but only a few of its rasters.
    bool DrawnFromLittle(const Page& page, std::uint64_t frame) const;
    void Record(std::uint64_t key, const AtlasSlot& slot, std::uint64_t frame);

    void Reserve(Page& page) const;

    Options options_;
    struct Placed {
        AtlasSlot slot;
        std::uint64_t lastUse = 0;
    };
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Placed> slots_;
    int lastShared_ = 0;  // the shared page that took the last raster
};

}  // namespace engine
