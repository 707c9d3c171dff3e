#include "engine/render/atlas_allocator.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
std::size_t Bytes(int width, int height) { return std::size_t(width) * std::size_t(height) * 4; }
int Area(const AtlasSlot& slot) { return slot.width * slot.height; }
bool Takes(const AtlasSlot& slot, int width, int height) { return slot.width >= width && slot.height >= height; }
// A shared page from which a frame drew no more than one part in this many of the room its rasters take holds a
// screen gone but for a few pictures: moving them frees more room than they take elsewhere.
constexpr int kFewDrawnShare = 2;
}  // namespace

AtlasAllocator::AtlasAllocator(Options options) : options_(options) {
    if (options_.tallestShared <= 0 || options_.tallestShared > options_.pageSize) {
        options_.tallestShared = options_.pageSize;
    }
    if (options_.startHeight <= 0) options_.startHeight = options_.tallestShared;
    options_.startHeight = std::min(options_.startHeight, options_.tallestShared);
    if (options_.tallestStarting <= 0) options_.tallestStarting = options_.tallestShared / 2;
}

void AtlasAllocator::Reserve(Page& page) const {
    page.skyline.clear();
    page.holes.clear();
    const int corner =
        options_.reservedCorner > 0 && !page.dedicated ? std::min(options_.reservedCorner, page.width) : 0;
    if (corner > 0) page.skyline.push_back({0, corner, corner});
    if (corner < page.width) page.skyline.push_back({corner, page.width - corner, 0});
}

std::size_t AtlasAllocator::memoryBytes() const {
    std::size_t total = 0;
    for (const auto& page : pages_) total += page.live ? Bytes(page.width, page.height) : 0;
    return total;
}

int AtlasAllocator::livePages() const {
    return int(std::count_if(pages_.begin(), pages_.end(), [](const Page& page) { return page.live; }));
}

std::optional<AtlasSlot> AtlasAllocator::Find(std::uint64_t key) const {
    auto found = slots_.find(key);
    if (found == slots_.end()) return std::nullopt;
    return found->second.slot;
}

std::optional<AtlasSlot> AtlasAllocator::Pack(int index, int width, int height, bool mayGrow, Placement& placement) {
    Page& page = pages_[index];
    if (!page.live || page.dedicated || page.leaving || width > page.width) return std::nullopt;
    if (const auto filled = FillHole(index, width, height)) return filled;
    // The lowest place on the skyline that takes the raster, the leftmost of equals: rasters of many heights fill
    // the rows beside each other instead of each height opening rows of its own across the page.
    std::optional<std::pair<int, int>> best;  // the first step under the raster, and the row its top sits on
    for (int first = 0; first < int(page.skyline.size()); ++first) {
        const int left = page.skyline[first].x;
        if (left + width > page.width) break;
        int top = 0;
        for (int step = first; step < int(page.skyline.size()) && page.skyline[step].x < left + width; ++step) {
            top = std::max(top, page.skyline[step].top);
        }
        if (top + height <= options_.tallestShared && (!best || top < best->second)) best = {{first, top}};
    }
    if (!best || (!mayGrow && best->second + height > page.height)) return std::nullopt;
    const auto [first, top] = *best;
    const int left = page.skyline[first].x;
    if (page.height < top + height) {
        // By whole steps of the start height rather than doubling: a page half full of a screen's pictures would
        // otherwise hold as much memory again of empty rows.
        const int step = options_.startHeight;
        page.height = std::min((top + height + step - 1) / step * step, options_.tallestShared);
        placement.grewPage = true;
    }
    // The raster's columns now reach down to its bottom; steps it covers whole go, one it covers in part keeps the
    // rest of its width.
    auto at = page.skyline.begin() + first;
    while (at != page.skyline.end() && at->x + at->width <= left + width) at = page.skyline.erase(at);
    if (at != page.skyline.end() && at->x < left + width) {
        at->width -= left + width - at->x;
        at->x = left + width;
    }
    page.skyline.insert(at, {left, width, top + height});
    return AtlasSlot{index, left, top, width, height};
}

int AtlasAllocator::NewPage(int width, int height, bool dedicated, Placement& placement) {
    // A page that rasters are moving off keeps its place until they have all moved, its texture with them.
    auto reusable =
        std::find_if(pages_.begin(), pages_.end(), [](const Page& page) { return !page.live && !page.leaving; });
    int index = int(reusable - pages_.begin());
    if (reusable == pages_.end()) pages_.emplace_back();
    Page& page = pages_[index];
    page = Page{width, dedicated ? height : options_.startHeight, true, dedicated, {}, {}, {}, 0};
    Reserve(page);
    placement.newPage = true;
    return index;
}

void AtlasAllocator::Empty(int index, Release& release, bool freePage) {
    Page& page = pages_[index];
    for (std::uint64_t key : page.keys) {
        slots_.erase(key);
        release.evicted.push_back(key);
    }
    page.keys.clear();
    Reserve(page);
    if (freePage) {
        page.live = false;
        release.freedPages.push_back(index);
    }
}

void AtlasAllocator::ReleaseIdle(std::uint64_t frame, std::uint64_t idleFrames, Release& release) {
    for (int i = 0; i < int(pages_.size()); ++i) {
        const Page& page = pages_[i];
        if (page.live && page.lastUse < frame && frame - page.lastUse > idleFrames) Empty(i, release, true);
    }
}

AtlasAllocator::Release AtlasAllocator::ReleaseIdle(std::uint64_t frame) {
    Release release;
    ReleaseIdle(frame, options_.idleFrames, release);
    return release;
}

AtlasAllocator::Release AtlasAllocator::ReleaseUndrawn(std::uint64_t frame) {
    Release release;
    ReleaseIdle(frame, 0, release);
    return release;
}

bool AtlasAllocator::DrawnFromLittle(const Page& page, std::uint64_t frame) const {
    if (!page.live || page.dedicated || page.lastUse < frame) return false;
    int drawn = 0, filled = 0;
    for (std::uint64_t key : page.keys) {
        const Placed& placed = slots_.at(key);
        filled += Area(placed.slot);
        if (placed.lastUse >= frame) drawn += Area(placed.slot);
    }
    return drawn * kFewDrawnShare <= filled;
}

AtlasAllocator::Vacated AtlasAllocator::VacateLittleDrawnPages(std::uint64_t frame) {
    Vacated vacated;
    std::vector<int> leaving;
    for (int i = 0; i < int(pages_.size()); ++i) {
        if (DrawnFromLittle(pages_[i], frame)) leaving.push_back(i);
    }
    // Each page leaving keeps its room to itself, so that no drawn raster moves onto another that goes too.
    for (const int page : leaving) pages_[page].leaving = true;
    for (const int page : leaving) {
        std::vector<std::uint64_t> drawn;
        for (std::uint64_t key : pages_[page].keys) {
            if (slots_.at(key).lastUse >= frame) drawn.push_back(key);
        }
        std::ranges::stable_sort(drawn, std::greater{}, [&](std::uint64_t key) { return slots_.at(key).slot.height; });
        // The room of each page tried, as it stood, to give back should some raster find none.
        std::vector<std::pair<int, Room>> roomBefore;
        const int lastSharedBefore = lastShared_;
        std::vector<Move> moves;
        std::optional<int> made;
        for (std::uint64_t key : drawn) {
            const Placed placed = slots_.at(key);
            const int width = placed.slot.width, height = placed.slot.height;
            std::optional<AtlasSlot> to;
            Placement unused;
            for (int other = 0; other < int(pages_.size()) && !to; ++other) {
                if (std::ranges::none_of(roomBefore, [&](const auto& room) { return room.first == other; })) {
                    roomBefore.emplace_back(other, RoomOf(pages_[other]));
                }
                to = Pack(other, width, height, /*mayGrow=*/false, unused);
            }
            // Where the pages that stay have no room, a new one takes them, and the next screen's art fills it as
            // it would have filled another.
            if (!to && !made) {
                made = NewPage(options_.pageSize, options_.startHeight, false, unused);
                lastShared_ = *made;
                to = Pack(*made, width, height, /*mayGrow=*/false, unused);
            }
            if (!to) break;
            std::erase(pages_[page].keys, key);
            Record(key, *to, placed.lastUse);
            moves.push_back({key, placed.slot, *to});
        }
        if (moves.size() < drawn.size()) {
            for (const Move& move : moves) {
                std::erase(pages_[move.to.page].keys, move.key);
                pages_[page].keys.push_back(move.key);
                slots_.at(move.key).slot = move.from;
            }
            for (auto& [index, room] : roomBefore) GiveBack(pages_[index], std::move(room));
            if (made) pages_[*made].live = false;
            lastShared_ = lastSharedBefore;
            continue;
        }
        Empty(page, vacated, true);
        if (made) vacated.newPages.push_back(*made);
        vacated.moved.insert(vacated.moved.end(), moves.begin(), moves.end());
    }
    for (const int page : leaving) pages_[page].leaving = false;
    return vacated;
}

AtlasAllocator::Room AtlasAllocator::RoomOf(const Page& page) { return {page.skyline, page.holes, page.lastUse}; }

void AtlasAllocator::GiveBack(Page& page, Room room) {
    page.skyline = std::move(room.skyline);
    page.holes = std::move(room.holes);
    page.lastUse = room.lastUse;
}

std::optional<int> AtlasAllocator::LeastRecentlyUsed(std::uint64_t frame, bool dedicated) const {
    std::optional<int> oldest;
    for (int i = 0; i < int(pages_.size()); ++i) {
        const Page& page = pages_[i];
        if (!page.live || page.lastUse >= frame || (dedicated && !page.dedicated)) continue;
        if (!oldest || page.lastUse < pages_[*oldest].lastUse) oldest = i;
    }
    return oldest;
}

bool AtlasAllocator::Idle(std::uint64_t lastUse, std::uint64_t frame) const {
    return lastUse < frame && frame - lastUse > options_.idleFrames;
}

bool AtlasAllocator::HoldsIdleRasters(std::uint64_t frame) const {
    return std::ranges::any_of(slots_, [&](const auto& placed) {
        const Page& page = pages_[placed.second.slot.page];
        return !page.dedicated && !Idle(page.lastUse, frame) && Idle(placed.second.lastUse, frame);
    });
}

std::optional<AtlasSlot> AtlasAllocator::TakeIdlePlace(int width, int height, std::uint64_t frame, Release& release) {
    // The smallest that takes it, so that the large places wait for large art.
    std::optional<std::uint64_t> best;
    for (const auto& [key, placed] : slots_) {
        const Page& page = pages_[placed.slot.page];
        const AtlasSlot& slot = placed.slot;
        if (page.dedicated || Idle(page.lastUse, frame) || !Idle(placed.lastUse, frame)) continue;
        if (Takes(slot, width, height) && (!best || Area(slot) < Area(slots_.at(*best).slot))) best = key;
    }
    if (!best) return std::nullopt;
    const AtlasSlot place = slots_.at(*best).slot;
    std::erase(pages_[place.page].keys, *best);
    slots_.erase(*best);
    release.evicted.push_back(*best);
    pages_[place.page].holes.push_back(place);
    return FillHole(place.page, width, height);
}

std::optional<AtlasSlot> AtlasAllocator::FillHole(int index, int width, int height) {
    std::vector<AtlasSlot>& holes = pages_[index].holes;
    // The smallest that takes it, so that the large ones wait for large art.
    auto best = holes.end();
    for (auto hole = holes.begin(); hole != holes.end(); ++hole) {
        if (Takes(*hole, width, height) && (best == holes.end() || Area(*hole) < Area(*best))) best = hole;
    }
    if (best == holes.end()) return std::nullopt;
    const AtlasSlot hole = *best;
    holes.erase(best);
    // What it leaves: the rest of its rows beside it, and the rows below it across the hole's width.
    if (hole.width > width) holes.push_back({index, hole.x + width, hole.y, hole.width - width, height});
    if (hole.height > height) holes.push_back({index, hole.x, hole.y + height, hole.width, hole.height - height});
    return AtlasSlot{index, hole.x, hole.y, width, height};
}

void AtlasAllocator::Record(std::uint64_t key, const AtlasSlot& slot, std::uint64_t frame) {
    slots_[key] = {slot, frame};
    Page& page = pages_[slot.page];
    page.keys.push_back(key);
    page.lastUse = std::max(page.lastUse, frame);
}

bool AtlasAllocator::TakesPageOfItsOwn(int width, int height) const {
    // The reserved corner takes the top rows at a shared page's left, so a raster nearly as tall as a shared page
    // grows gets a page of its own too.
    const int largest =
        options_.largestShared > 0 ? std::min(options_.largestShared, options_.pageSize) : options_.pageSize;
    return width > largest || height > std::min(largest, options_.tallestShared - options_.reservedCorner);
}

AtlasAllocator::Placement AtlasAllocator::Allocate(std::uint64_t key, int width, int height, std::uint64_t frame,
                                                   bool pageOfItsOwn) {
    Placement placement;
    if (auto freed = Remove(key)) placement.freedPages.push_back(*freed);
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int pageSize = options_.pageSize;
    const bool dedicated = pageOfItsOwn || TakesPageOfItsOwn(width, height);
    // Another page, or a page grown taller (whose old texture lives on beside the new one while its rows are
    // copied), takes memory: the pages of a screen left behind go first.
    const auto releaseLeftBehind = [&] {
        ReleaseIdle(frame, std::min(options_.idleFrames, options_.leftBehindFrames), placement);
    };
    if (!dedicated) {
        const auto packed = [&](bool mayGrow) {
            const auto packInto = [&](int page) {
                const auto slot = Pack(page, width, height, mayGrow, placement);
                if (slot) {
                    placement.slot = *slot;
                    Record(key, *slot, frame);
                    if (placement.grewPage) releaseLeftBehind();
                }
                return slot.has_value();
            };
            // Rasters asked for one after another are mostly drawn together (the pieces of a car, a screen's
            // pictures), so the page that took the last one is tried first: on one page they draw in one call.
            if (lastShared_ < int(pages_.size()) && packInto(lastShared_)) return true;
            for (int i = 0; i < int(pages_.size()); ++i) {
                if (packInto(i)) return true;
            }
            return false;
        };
        // Where rasters have gone idle, the room the pages have is tried first, then the place of an idle one.
        const bool reclaimable = HoldsIdleRasters(frame);
        if (packed(!reclaimable)) return placement;
        if (reclaimable) {
            if (const auto slot = TakeIdlePlace(width, height, frame, placement)) {
                placement.slot = *slot;
                Record(key, *slot, frame);
                return placement;
            }
            if (packed(true)) return placement;
        }
    }
    releaseLeftBehind();
    // A raster that the shared pages have no room for and that is taller than a new shared page starts, or than
    // `tallestStarting` (a prop that comes into a race once the pages of its screen are full, the map's side panel's
    // pictures), would have a page as wide as any grown or made for it alone, while the rows the pages have left still
    // take shorter art: it gets a page of its own size instead, and the small art after it starts a shared page when it
    // needs one. The first art of all fills its page with what comes after it.
    const bool anyShared = std::ranges::any_of(pages_, [](const Page& page) { return page.live && !page.dedicated; });
    const int tallestStarted = std::min(options_.startHeight, options_.tallestStarting);
    const bool alone = dedicated || (anyShared && height > tallestStarted);
    const int pageWidth = alone ? width : pageSize;
    const int pageHeight = alone ? height : options_.startHeight;
    // Make room under the cap: empty the least recently used pages until a new one fits, or reuse an emptied shared
    // page directly. When everything left was drawn in this frame the cap gives way rather than the picture.
    while (memoryBytes() + Bytes(pageWidth, pageHeight) > options_.memoryCap) {
        auto victim = LeastRecentlyUsed(frame, false);
        if (!victim) break;
        const bool reuse = !alone && !pages_[*victim].dedicated;
        Empty(*victim, placement, !reuse);
        if (reuse) {
            pages_[*victim].lastUse = 0;
            lastShared_ = *victim;
            placement.slot = *Pack(*victim, width, height, true, placement);
            Record(key, placement.slot, frame);
            return placement;
        }
    }
    const int index = NewPage(pageWidth, pageHeight, alone, placement);
    if (!alone) lastShared_ = index;
    placement.slot = alone ? AtlasSlot{index, 0, 0, width, height} : *Pack(index, width, height, true, placement);
    placement.grewPage = false;  // a new page is made at its height
    Record(key, placement.slot, frame);
    return placement;
}

void AtlasAllocator::Touch(std::uint64_t key, std::uint64_t frame) {
    auto found = slots_.find(key);
    if (found == slots_.end()) return;
    found->second.lastUse = std::max(found->second.lastUse, frame);
    Page& page = pages_[found->second.slot.page];
    page.lastUse = std::max(page.lastUse, frame);
}

AtlasAllocator::Release AtlasAllocator::Free(int page) {
    Release release;
    if (pages_[page].live) Empty(page, release, true);
    return release;
}

std::optional<int> AtlasAllocator::Remove(std::uint64_t key) {
    auto found = slots_.find(key);
    if (found == slots_.end()) return std::nullopt;
    const int index = found->second.slot.page;
    Page& page = pages_[index];
    std::erase(page.keys, key);
    slots_.erase(found);
    // A dedicated page holds one raster only; it goes with it. Shared pages keep their space until they are emptied.
    if (!page.dedicated) return std::nullopt;
    page.live = false;
    return index;
}

}  // namespace engine
