#include "engine/render/raster_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/log.h"
#include "engine/base/thread_pool.h"
#include "engine/render/atlas_allocator.h"
#include "engine/render/image_size.h"
#include "engine/render/internal/draw_helpers.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr int kLevelBias = 64;
// How many steps of √2 either way a raster's size may take, from 1/2^32 to 2^32 of its picture's.
constexpr int kLevels = 2 * kLevelBias;
// A border around each raster keeps its neighbours from bleeding in when it is filtered. It repeats the raster's own
// edge, so that art that reaches its edge (a tile of a landscape, the side of a panel) stays solid up to it instead of
// fading into clear pixels there, which would show as a seam between copies laid side by side.
constexpr int kPadding = 1;

// A raster too large for the shared pages has a page of its own that costs exactly its size, so it is made at the size
// shown, to this many pixels along its longer side, rather than at the step of √2 above it (which would cost up to
// twice the memory and draw it scaled down).
constexpr int kShownSizeStep = 16;

// A raster's size is a step of √2 across and one down (below kShownSizeCode, each after the bias), or a size as
// shown, in kShownSizeStep pixels along the longer side (from kShownSizeCode up).
constexpr int kShownSizeCode = kLevels * kLevels;

std::uint64_t RasterKeyOf(ImageId image, int sizeCode, bool grey) {
    return (std::uint64_t(image) << 20) | (std::uint64_t(sizeCode) << 1) | (grey ? 1 : 0);
}

// Whether the raster of that key is of the image and colouring, made at a size shown.
bool ShownSizeOf(std::uint64_t key, ImageId image, bool grey) {
    return ImageId(key >> 20) == image && (key & 1) == (grey ? 1u : 0u) && int((key >> 1) & 0x7ffff) >= kShownSizeCode;
}

// A raster's steps of √2 from its picture's size, across and down.
struct Steps {
    int across = 0, down = 0;
};

int SizeCodeOf(Steps steps) { return steps.across + kLevelBias + kLevels * (steps.down + kLevelBias); }

// The steps of the raster of that key, when it is of the image and colouring and made at a step (or, for a PNG image,
// at its own size, which counts as none).
std::optional<Steps> StepsOf(std::uint64_t key, ImageId image, bool grey) {
    const int code = int((key >> 1) & 0x7ffff);
    if (ImageId(key >> 20) != image || (key & 1) != (grey ? 1u : 0u) || code >= kShownSizeCode) return std::nullopt;
    return Steps{code % kLevels - kLevelBias, code / kLevels - kLevelBias};
}

// A raster made at a step serves a showing that asks for one up to this many steps smaller each way, drawn from it
// scaled down as a texture, which still looks sharp: a picture whose size changes as it plays (a shield growing round
// a car, a car as the race's camera zooms) is then held once, not at every step that it passes through.
constexpr int kServedSteps = 1;

// Whether a raster at `held` steps serves a showing that asks for `asked`.
bool Serves(Steps held, Steps asked) {
    const int across = held.across - asked.across, down = held.down - asked.down;
    return across >= 0 && across <= kServedSteps && down >= 0 && down <= kServedSteps;
}

// How much larger than the size asked a raster made at a size shown is made when it outgrows the largest so far: a
// zoom that goes on in asks again only after this much more, and the art, the size of the window, costs little more
// than the largest showing needs.
constexpr float kShownSizeMargin = 1.125f;

// How much larger than its raster art made at a size shown may be drawn once the camera comes as near as it said it
// may: such art (a race's landscape, whose camera seldom comes that near) is made for that nearest showing at this
// much less than its size, half the memory, and its drawing scaled up by no more than one step of the shared art's
// sizes still looks sharp. Art on a screen that stands still is always drawn at its raster's size or smaller.
constexpr float kReachMagnification = 1.41421356f;

// A raster on a page of its own keeps only its painted rows when at least one row in this many is clear: fewer clear
// rows are not worth a texture of their own height.
constexpr int kClearShareWorthCutting = 8;

// Which rows of a vector picture on a page of its own are painted is read from a raster of it this many times
// smaller each way, made first: the picture is then drawn in those rows only, onto a texture that tall.
constexpr int kMeasureShrink = 4;

// Rows of a raster all of one plain colour, solid, the same in each: its page keeps the first of them, whose colour
// the draws take for the rest (the asphalt between a road's lines, a landscape layer's ground at its foot).
struct PlainBand {
    PixelRows rows;
    std::array<std::uint8_t, 4> colour{};
};

// The rows of the raster `kept` that its page holds, in runs from the top: all but those of each plain band after its
// first.
std::vector<PixelRows> HeldRuns(PixelRows kept, std::span<const PlainBand> bands) {
    std::vector<PixelRows> runs;
    int from = kept.first;
    const int end = kept.first + kept.count;
    for (const PlainBand& band : bands) {
        const int leftOff = std::min(end, std::max(from, band.rows.first + 1));
        if (leftOff > from) runs.push_back({from, leftOff - from});
        from = std::max(leftOff, std::min(end, band.rows.first + band.rows.count));
    }
    if (from < end) runs.push_back({from, end - from});
    return runs;
}

// How many rows those runs hold.
int HeldRowCount(std::span<const PixelRows> runs) {
    int count = 0;
    for (const PixelRows& run : runs) count += run.count;
    return count;
}

struct Job {
    std::uint64_t key = 0;
    std::filesystem::path path;
    bool vector = false;
    int width = 0, height = 0;
    bool grey = false;
    // The part of its rows drawn, of `parts` that make the raster; one part is the whole of it.
    PixelRows rows;
    int parts = 1;
    // The rows of the raster that its page holds, those outside being clear; all of them unless measured.
    PixelRows kept;
    // Made only to find which rows of the picture are painted: a small raster, which goes as soon as they are read.
    bool measure = false;
    // The part of the picture drawn, when the address names one.
    std::optional<SvgView> view;
    // Its bands of one plain colour, from the top: the rows of each after its first are drawn but left off its page,
    // and those of a band at its foot, past its kept rows, are not drawn at all.
    std::vector<PlainBand> plainBands;
};

// What a measuring job finds of its picture's rows, as fractions of its height from the top.
struct RowShares {
    // The rows outside which it is clear, with a row of the small raster to spare at each side.
    Vec2 painted{0, 1};
    // Of the rows at its foot that are all one plain colour (a landscape layer's ground), the first that a page may
    // leave off: the one after the first plain row of the small raster, which the page keeps; 1 when there are none.
    // And that colour, its pixel's bytes.
    float plain = 1;
    std::array<std::uint8_t, 4> plainColour{};
    // The bands of rows above that foot that are each all of one plain colour, the same in each, found on the small
    // raster, as fractions of its height from the top, and their colours.
    struct Band {
        Vec2 rows;
        std::array<std::uint8_t, 4> colour{};
    };
    std::vector<Band> bands;
};

// A raster as drawn, freed with its surface.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Done {
    std::uint64_t key = 0;
    // Without the padding, which is added as it goes onto its page: a copy of a picture the size of the window, made
    // only to surround it, would hold its memory twice while the picture is in flight.
    Surface image;
    std::string error;
    // Which part of the raster's rows the image holds, of how many, the whole raster's size and the rows its page
    // holds.
    PixelRows rows;
    int parts = 1;
    int width = 0, height = 0;
    PixelRows kept;
    std::vector<PlainBand> plainBands;
    // For a measuring job, what it found.
    std::optional<RowShares> measured;
};

const std::uint8_t* RowOf(const SDL_Surface& image, int y) {
    return static_cast<const std::uint8_t*>(image.pixels) + y * image.pitch;
}

// What a row of a raster lets through: whether every pixel of it is solid, and whether any is painted at all.
struct RowKind {
    bool solid = false;
    bool painted = false;
};

// What the pixels of a row from column `begin` up to `end` let through.
RowKind KindOf(const std::uint8_t* row, int begin, int end) {
    RowKind kind{true, false};
    for (int x = begin; x < end && (kind.solid || !kind.painted); ++x) {
        const std::uint8_t alpha = row[x * 4 + 3];
        kind.solid = kind.solid && alpha == 255;
        kind.painted = kind.painted || alpha != 0;
    }
    return kind;
}

// The kinds of the image's rows, into `kinds` from `first` down, and of each strip of `stripWidth` columns with the
// column beside it at each side, into `strips` (one list of rows for each strip); a row is what its strips are
// together.
void NoteRowKinds(const SDL_Surface& image, int first, std::span<RowKind> kinds,
                  std::span<std::vector<RowKind>> strips = {}, int stripWidth = 0) {
    for (int y = 0; y < image.h && first + y < int(kinds.size()); ++y) {
        const std::uint8_t* row = RowOf(image, y);
        if (strips.empty()) {
            kinds[first + y] = KindOf(row, 0, image.w);
            continue;
        }
        RowKind whole{true, false};
        for (std::size_t strip = 0; strip < strips.size(); ++strip) {
            const int begin = int(strip) * stripWidth;
            const RowKind kind = KindOf(row, std::max(0, begin - 1), std::min(image.w, begin + stripWidth + 1));
            strips[strip][first + y] = kind;
            whole.solid = whole.solid && kind.solid;
            whole.painted = whole.painted || kind.painted;
        }
        kinds[first + y] = whole;
    }
}

// Rasters at least two strips wide are told strip by strip, in strips of this many pixels: narrower ones would leave
// fewer pixels blended, in more pieces of each picture drawn.
constexpr int kStripWidth = 64;

// The longest run of rows of the picture in which no pixel lets what lies under it show through, as fractions of its
// height from the top; empty when there is none. A run that stops short of the picture's edge gives up its last row
// there, which a scaled draw blends with the row beyond it.
Vec2 SolidRows(std::span<const RowKind> rows) {
    const int height = int(rows.size());
    int bestBegin = 0, bestEnd = 0;
    for (int begin = 0; begin < height;) {
        if (!rows[begin].solid) {
            ++begin;
            continue;
        }
        int end = begin + 1;
        while (end < height && rows[end].solid) ++end;
        if (end - begin > bestEnd - bestBegin) bestBegin = begin, bestEnd = end;
        begin = end;
    }
    if (bestBegin > 0) ++bestBegin;
    if (bestEnd < height) --bestEnd;
    if (bestEnd <= bestBegin || height <= 0) return {0, 0};
    return {float(bestBegin) / float(height), float(bestEnd) / float(height)};
}

// Rows of a picture from `first` up to `end`, counted from its top.
struct RowSpan {
    int first = 0, end = 0;
};

// The rows of the picture outside which every pixel is clear, with the clear row beyond each end kept, which a scaled
// draw blends with the painted one; empty when every pixel is clear.
RowSpan PaintedRowSpan(std::span<const RowKind> rows) {
    const int height = int(rows.size());
    int first = 0, end = height;
    while (first < height && !rows[first].painted) ++first;
    while (end > first && !rows[end - 1].painted) --end;
    if (end <= first) return {};
    return {std::max(0, first - 1), std::min(height, end + 1)};
}

// The same as fractions of its height from the top.
Vec2 PaintedRows(std::span<const RowKind> rows) {
    const RowSpan span = PaintedRowSpan(rows);
    if (span.end <= span.first) return {0, 0};
    return {float(span.first) / float(rows.size()), float(span.end) / float(rows.size())};
}

// Whether every pixel of the row is `colour`, solid.
bool RowOfColour(const SDL_Surface& image, int y, const std::array<std::uint8_t, 4>& colour) {
    const std::uint8_t* row = RowOf(image, y);
    if (colour[3] != 255) return false;
    for (int x = 0; x < image.w; ++x) {
        if (std::memcmp(row + x * 4, colour.data(), 4) != 0) return false;
    }
    return true;
}

// A pixel's colour in grey, for the grey variant of a raster.
void MakeGrey(std::uint8_t* pixel) {
    const auto luma = std::uint8_t(std::lround(0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2]));
    pixel[0] = pixel[1] = pixel[2] = luma;
}

// The first of the rows at the picture's foot that are all of the colour of its last row's first pixel, solid; its
// height when none is.
int PlainRowsFrom(const SDL_Surface& image, const std::array<std::uint8_t, 4>& colour) {
    int first = image.h;
    while (first > 0 && RowOfColour(image, first - 1, colour)) --first;
    return first;
}

// A plain band above the foot counts when it is at least this many rows of the raster that measures it: a shorter one
// is seldom worth its cuts, and most often a step of a gradient, whose rows come out otherwise at full size.
constexpr int kLeastPlainBandRows = 4;

// The bands of the picture's rows from `first` up to `end` in which every row is all of one colour, solid, the same in
// each, as fractions of its height, with their colours.
std::vector<RowShares::Band> PlainBandsOf(const SDL_Surface& image, int first, int end) {
    std::vector<RowShares::Band> bands;
    const float rows = float(image.h);
    for (int y = first; y < end;) {
        std::array<std::uint8_t, 4> colour{};
        std::memcpy(colour.data(), RowOf(image, y), 4);
        int after = y;
        while (after < end && RowOfColour(image, after, colour)) ++after;
        if (after - y >= kLeastPlainBandRows) bands.push_back({{float(y) / rows, float(after) / rows}, colour});
        y = std::max(after, y + 1);
    }
    return bands;
}

// Puts the rows `rows` of an image of a raster into its slot of a page, from the slot's row `first` down, inside a
// border of the padding that repeats the raster's edge pixels: the top border comes with its first row and the bottom
// one with its last.
void UploadPadded(SDL_Texture* page, const AtlasSlot& slot, const SDL_Surface& image, PixelRows rows, int first) {
    const int width = slot.width - 2 * kPadding, height = slot.height - 2 * kPadding;
    const int count = std::min(rows.count, height - first);
    if (count <= 0) return;
    const auto row = [&](int y) { return RowOf(image, rows.first + y); };
    const SDL_Rect inside{slot.x + kPadding, slot.y + kPadding + first, width, count};
    SDL_UpdateTexture(page, &inside, row(0), image.pitch);
    const bool top = first == 0, bottom = first + count == height;
    for (int i = 0; i < kPadding; ++i) {
        const SDL_Rect above{inside.x, slot.y + i, width, 1}, below{inside.x, inside.y + count + i, width, 1};
        if (top) SDL_UpdateTexture(page, &above, row(0), image.pitch);
        if (bottom) SDL_UpdateTexture(page, &below, row(count - 1), image.pitch);
    }
    // The side columns beside these rows, and the corners with the top and bottom rows.
    const int from = top ? -kPadding : 0, to = bottom ? count + kPadding : count;
    std::vector<std::uint8_t> column(std::size_t(to - from) * 4);
    for (const int x : {0, width - 1}) {
        for (int y = from; y < to; ++y) {
            std::memcpy(column.data() + (y - from) * 4, row(std::clamp(y, 0, count - 1)) + x * 4, 4);
        }
        for (int i = 0; i < kPadding; ++i) {
            const SDL_Rect side{x == 0 ? slot.x + i : inside.x + width + i, inside.y + from, 1, to - from};
            SDL_UpdateTexture(page, &side, column.data(), 4);
        }
    }
}

// Runs on the worker: nothing here touches the renderer.
Done Rasterise(const Job& job) {
    Done done{job.key, {}, {}, job.rows, job.parts, job.width, job.height, job.kept, job.plainBands, {}};
    auto bytes = draw::ReadFile(job.path);
    if (!bytes) {
        done.error = "cannot read " + job.path.string();
        return done;
    }
    const bool part = job.rows.first != 0 || job.rows.count != job.height;
    if (job.vector) {
        auto fitted =
            SvgAtPixelSize(*bytes, job.width, job.height, part ? std::optional(job.rows) : std::nullopt, job.view);
        if (fitted) bytes = std::move(*fitted);
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    SDL_Surface* drawn = job.vector ? IMG_LoadSizedSVG_RW(source, job.width, job.rows.count) : IMG_Load_RW(source, 0);
    SDL_RWclose(source);
    done.image = Surface(sdl::ToRgba(drawn));
    if (!done.image) {
        done.error = "cannot draw " + job.path.string() + ": " + sdl::LastError();
        return done;
    }
    SDL_Surface& image = *done.image;
    if (job.measure) {
        std::vector<RowKind> kinds(std::size_t(image.h));
        NoteRowKinds(image, 0, kinds);
        const RowSpan painted = PaintedRowSpan(kinds);
        const float rows = float(image.h);
        std::array<std::uint8_t, 4> colour{};
        if (image.h > 0 && image.w > 0) std::memcpy(colour.data(), RowOf(image, image.h - 1), 4);
        const int plain = PlainRowsFrom(image, colour);
        done.measured = RowShares{{float(painted.first) / rows, float(painted.end) / rows},
                                  std::min(1.0f, float(plain + 1) / rows),
                                  colour,
                                  PlainBandsOf(image, painted.first, std::min(plain, painted.end))};
        done.image.reset();
        return done;
    }
    if (job.grey) {
        for (int y = 0; y < image.h; ++y) {
            auto* row = static_cast<std::uint8_t*>(image.pixels) + y * image.pitch;
            for (int x = 0; x < image.w; ++x) MakeGrey(row + x * 4);
        }
    }
    return done;
}

// What a measuring job found of its picture's rows. A picture that could not be measured keeps every row; its raster
// then tells what went wrong.
RowShares MeasuredOf(const Done& measuring) { return measuring.measured.value_or(RowShares{}); }

// Jobs for the raster's kept rows in parts, as many as there are workers to draw them at once when it is large: a
// picture the size of the window (a garage's wall, a landscape's layer) would otherwise be one worker's work for
// tens of milliseconds while the others stand idle and the frame that shows it waits.
std::vector<Job> PartsOf(Job job, std::size_t workers, int partPixels) {
    const PixelRows kept = job.kept;
    const int byArea = job.vector ? job.width * kept.count / std::max(partPixels, 1) : 1;
    const int count = std::clamp(std::min(byArea, kept.count), 1, std::max(int(workers), 1));
    std::vector<Job> parts;
    for (int i = 0; i < count; ++i) {
        Job part = job;
        part.rows.first = kept.first + kept.count * i / count;
        part.rows.count = kept.first + kept.count * (i + 1) / count - part.rows.first;
        part.parts = count;
        parts.push_back(std::move(part));
    }
    return parts;
}

// Where finished rasters wait for the main thread. Work still running when the cache goes keeps it alive.
struct Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Done> finished;
};

}  // namespace

struct RasterCache::Impl {
    struct Image {
        std::string address;
        std::filesystem::path path;
        bool resolved = false;
        bool broken = false;
        bool vector = false;
        Vec2 native{0, 0};
        std::vector<std::uint64_t> ready;
        // Its painted and plain rows, once measured.
        std::optional<RowShares> measured;
        // A raster of it with a row of a plain band that came out other than plain, at its foot or above it: its
        // rasters keep those rows since.
        bool footRefused = false, bandsRefused = false;
        // The part of the picture that the address names, if it names one.
        std::optional<SvgView> view;
    };
    struct Raster {
        ImageId image = kNoImage;
        bool grey = false;
        RasterView view;
        // The largest showing that it is drawn at: its own size, or for art made for the camera's nearest showing,
        // that showing, up to kReachMagnification times its size.
        Vec2 serves{0, 0};
    };

    Renderer& renderer;
    ThreadPool& pool;
    std::filesystem::path root;
    Options options;
    AtlasAllocator atlas;
    struct Page {
        SDL_Texture* texture = nullptr;
        // Whether the drawer has been given this texture: until then nothing can be drawing from it, so one that a
        // batch of rasters outgrows at once goes at once.
        bool handedOut = false;
    };
    std::vector<Page> pages;
    // Textures of pages that have moved to taller ones (or gone) after the drawer was given them, kept while a frame
    // may be under way that has drawn from them: until the next update, or the end of a wait for a screen's first
    // art, between whose frames nothing is drawing, or the next texture made then.
    std::vector<SDL_Texture*> retired;
    bool betweenDrawings = false;  // see TakeFinishedBetweenDrawings
    std::vector<Image> images;
    std::unordered_map<std::string, ImageId> byAddress;
    std::unordered_map<std::uint64_t, Raster> rasters;
    std::unordered_set<std::uint64_t> pending;
    // The nearest showing of the camera that a raster being made was asked for, by its key.
    std::unordered_map<std::uint64_t, Vec2> reachOfPending;
    // A raster while its parts come in: each goes onto the raster's page as it arrives, so that a picture the size
    // of the window is never held whole beside its page.
    struct Assembly {
        int partsLeft = 1;
        std::string error;
        // Where the raster lies, from its first part on; none when there was no room for it.
        std::optional<AtlasSlot> slot;
        // Its slot was given to other art before the last part came, so it is asked for again.
        bool lost = false;
        // The raster's rows that its slot holds, and the kind of each of its rows, and of each strip's rows.
        PixelRows kept;
        std::vector<PlainBand> plainBands;
        // The runs of its kept rows that its page holds (HeldRuns).
        std::vector<PixelRows> held;
        std::vector<RowKind> rows;
        std::vector<std::vector<RowKind>> strips;
    };
    std::unordered_map<std::uint64_t, Assembly> assembling;
    // The one raster of a page of its own that the workers are making, and those asked for after it, which wait for
    // it to be on its page: the workers would otherwise make them all at once, and each, the size of the window,
    // would wait whole for the main thread beside the others.
    std::optional<std::uint64_t> largeInFlight;
    std::deque<Job> waitingLarge;
    // Rasters waiting for their pictures' painted rows to be measured, by key.
    std::unordered_map<std::uint64_t, Job> measuring;
    // Counts the frames, each update one: a still screen keeps the art its picture holds (Keep) however long it
    // stands, and what no picture holds goes as it would while the screen moves.
    std::uint64_t frame = 1;
    int made = 0;
    bool letGoOfUndrawnBeforeNewArt = false;  // see LetGoOfUndrawnBeforeNewArt

    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    CancellationSource stop;

    Impl(Renderer& r, ThreadPool& p, std::filesystem::path contentRoot, Options o)
        : renderer(r),
          pool(p),
          root(std::move(contentRoot)),
          options(o),
          atlas({.pageSize = o.pageSize,
                 .memoryCap = o.memoryCap,
                 .reservedCorner = sdl::kWhiteCorner,
                 .idleFrames = o.idleFrames,
                 .leftBehindFrames = o.leftBehindFrames,
                 .startHeight = o.startHeight,
                 .largestShared = o.largestShared,
                 .tallestShared = o.tallestShared,
                 .tallestStarting = o.tallestStarting}) {}

    void Queue(Job job) {
        pending.insert(job.key);
        if (TakesPageOfItsOwn(job)) {
            if (largeInFlight) {
                waitingLarge.push_back(std::move(job));
                return;
            }
            largeInFlight = job.key;
        }
        Start(std::move(job));
    }

    void Start(Job job) {
        if (auto small = KeepPaintedRows(job)) {
            measuring[job.key] = std::move(job);
            Post(std::move(*small));
        } else {
            for (Job& part : PartsOf(std::move(job), pool.workers(), options.partPixels)) Post(std::move(part));
        }
        if (pool.inlineMode()) TakeFinished();
    }

    void Post(Job job) {
        pool.Run(
            [inbox = inbox, job = std::move(job)] {
                Done done = Rasterise(job);
                {
                    std::lock_guard lock(inbox->mutex);
                    inbox->finished.push_back(std::move(done));
                }
                inbox->arrived.notify_all();
            },
            stop.token());
    }

    bool TakesPageOfItsOwn(const Job& job) const {
        return atlas.TakesPageOfItsOwn(job.width + 2 * kPadding, job.height + 2 * kPadding);
    }

    // Sets the rows of the raster that its page is to hold: for a vector picture on a page of its own under OpenGL,
    // those that the picture paints, or, while they are not yet known, the job that measures them, which it returns.
    // The other renderers keep every row.
    std::optional<Job> KeepPaintedRows(Job& job) const {
        if (!job.vector || renderer.kind() != RendererKind::OpenGl || !TakesPageOfItsOwn(job)) return std::nullopt;
        const Image& image = images[ImageId(job.key >> 20)];
        if (!image.measured) {
            Job small = job;
            small.measure = true;
            small.width = std::max(1, job.width / kMeasureShrink);
            small.height = std::max(1, job.height / kMeasureShrink);
            small.rows = small.kept = {0, small.height};
            return small;
        }
        const RowShares& shares = *image.measured;
        const float height = float(job.height);
        const int first = std::clamp(int(std::floor(shares.painted.x * height)), 0, job.height);
        int end = std::clamp(int(std::ceil(shares.painted.y * height)), first, job.height);
        // Of the plain rows at its foot, the page keeps the first, whose colour the draws take for the rest; those
        // rows are not drawn.
        const int plain =
            std::clamp(int(std::ceil(shares.plain * height)), std::min(first + 1, job.height), job.height);
        std::vector<PlainBand> bands;
        const bool cutFoot = !image.footRefused && plain < end;
        if (cutFoot) end = plain;
        // Of each plain band above it, the page keeps the first row too. The band's rows are taken a row within the
        // small raster's, whose edge rows may hold a blend of the rows beyond; they are drawn, and checked as they
        // come in.
        const int bandsEnd = cutFoot ? end - 1 : end;
        for (const RowShares::Band& share : shares.bands) {
            if (image.bandsRefused) break;
            const int from = std::max(first, int(std::ceil(share.rows.x * height)) + 1);
            const int to = std::min(bandsEnd, int(std::floor(share.rows.y * height)) - 1);
            if (to - from >= 2) bands.push_back({{from, to - from}, share.colour});
        }
        if (cutFoot) bands.push_back({{plain - 1, job.height - plain + 1}, shares.plainColour});
        const PixelRows kept{first, end - first};
        const int held = HeldRowCount(HeldRuns(kept, bands));
        if (end > first && (job.height - held) * kClearShareWorthCutting >= job.height) {
            job.rows = job.kept = kept;
            job.plainBands = std::move(bands);
        }
        return std::nullopt;
    }

    // Takes what the workers finished while no frame is being drawn: at an update, or while a frame waits for a
    // screen's first art between two drawings of it. Nothing then draws from the textures of pages that have moved to
    // taller ones, so each goes before the next texture is made, and a batch of art that grows a page step by step
    // holds it at two heights at most, not at every height it passed through.
    void TakeFinishedBetweenDrawings() {
        const BetweenDrawings between(*this);
        TakeFinished();
    }

    // Marks the time between two drawings of a frame for as long as it lives, however the work in it ends.
    class BetweenDrawings {
    public:
        explicit BetweenDrawings(Impl& impl) : impl_(impl) { impl_.betweenDrawings = true; }
        ~BetweenDrawings() { impl_.betweenDrawings = false; }
        BetweenDrawings(const BetweenDrawings&) = delete;
        BetweenDrawings& operator=(const BetweenDrawings&) = delete;

    private:
        Impl& impl_;
    };

    void TakeFinished() { TakeTallestFirst(Arrived()); }

    std::vector<Done> Arrived() {
        std::vector<Done> finished;
        std::lock_guard lock(inbox->mutex);
        finished.swap(inbox->finished);
        return finished;
    }

    // Rasters taken together go onto the shared pages' skylines tallest first, where they fill fewer rows than in the
    // order the workers finished them (the garage's pictures 213 rows against 277, which grew its page).
    void TakeTallestFirst(std::vector<Done> finished) {
        std::ranges::stable_sort(finished, std::greater{},
                                 [](const Done& done) { return done.image ? done.image->h : 0; });
        for (auto& done : finished) Take(std::move(done));
    }

    // Whether a finished raster is one whole picture for a shared page, which may wait to be placed with others.
    bool ForASharedPage(const Done& done) const {
        return done.image && done.parts <= 1 && !measuring.count(done.key) &&
               !atlas.TakesPageOfItsOwn(done.image->w + 2 * kPadding, done.image->h + 2 * kPadding);
    }

    Image& Resolve(ImageId id) {
        Image& image = images[id];
        if (image.resolved) return image;
        image.resolved = true;
        // A fragment after the file's address names the part of the picture shown.
        const std::size_t fragment = image.address.find('#');
        std::filesystem::path base = root / image.address.substr(0, fragment);
        if (fragment != std::string::npos) {
            image.view = ParseSvgView(std::string_view(image.address).substr(fragment + 1));
            if (!image.view) {
                Break(image, "the image " + image.address + " names no part of its picture");
                return image;
            }
        }
        std::vector<std::filesystem::path> candidates;
        if (base.has_extension()) candidates.push_back(base);
        candidates.push_back(std::filesystem::path(base) += ".svg");
        candidates.push_back(std::filesystem::path(base) += ".png");
        for (const auto& candidate : candidates) {
            auto bytes = draw::ReadFile(candidate);
            if (!bytes) continue;
            image.path = candidate;
            image.vector = candidate.extension() == ".svg";
            if (image.view && !image.vector) {
                Break(image, "the image " + image.address + " names a part of a picture that is not an SVG");
                return image;
            }
            auto size = image.vector ? ReadSvgSize(*bytes, image.view) : ReadPngSize(*bytes);
            if (!size) {
                Break(image, "the image " + candidate.string() + " declares no size");
                return image;
            }
            image.native = *size;
            return image;
        }
        Break(image, "no image at " + image.address);
        return image;
    }

    void Break(Image& image, const std::string& why) {
        if (!image.broken) log::Error("render", why);
        image.broken = true;
    }

    std::optional<Job> JobFor(ImageId id, Vec2 shown, bool grey) {
        Image& image = Resolve(id);
        if (image.broken) return std::nullopt;
        if (!image.vector) return SizedJob(id, {1, 1}, SizeCodeOf({}), grey);
        const float ratio = std::max(shown.x / image.native.x, shown.y / image.native.y);
        // Each way its own step, so that a picture drawn stretched (a car's shadow, ten times wider than tall) is not
        // made as tall as it is wide.
        auto levelOf = [&](float shownOverNative, float native) {
            int level = StepLevel(shownOverNative > 0 ? shownOverNative : ratio > 0 ? ratio : 1);
            while (level > -kLevelBias && native * StepScale(level) > float(options.maxRasterSize)) --level;
            while (level < kLevelBias - 1 && native * StepScale(level) < 1) ++level;
            return level;
        };
        const Steps steps{levelOf(shown.x / image.native.x, image.native.x),
                          levelOf(shown.y / image.native.y, image.native.y)};
        const float largest = std::max(image.native.x, image.native.y);
        if (!FitsSharedPage(image, steps) && ratio * largest <= float(options.maxRasterSize)) {
            const int sizeSteps = int(std::ceil(ratio * largest / kShownSizeStep - 1e-3f));
            return SizedJob(id, Vec2(float(sizeSteps * kShownSizeStep) / largest), kShownSizeCode + sizeSteps, grey);
        }
        return StepJob(id, steps, grey);
    }

    // Whether a raster of the vector image at these steps is small enough for a shared page; larger ones are made
    // at the size shown.
    bool FitsSharedPage(const Image& image, Steps steps) const {
        return std::max(image.native.x, image.native.y) * StepScale(std::max(steps.across, steps.down)) <=
               float(std::min(options.largestShared, options.pageSize));
    }

    Job StepJob(ImageId id, Steps steps, bool grey) {
        return SizedJob(id, {StepScale(steps.across), StepScale(steps.down)}, SizeCodeOf(steps), grey);
    }

    Job SizedJob(ImageId id, Vec2 scale, int sizeCode, bool grey) {
        const Image& image = images[id];
        const int width = std::max(1, int(std::lround(image.native.x * scale.x)));
        const int height = std::max(1, int(std::lround(image.native.y * scale.y)));
        return Job{RasterKeyOf(id, sizeCode, grey),
                   image.path,
                   image.vector,
                   width,
                   height,
                   grey,
                   {0, height},
                   1,
                   {0, height},
                   false,
                   image.view};
    }

    // Takes a raster, or a part of one, that the worker or a preload has drawn.
    void Take(Done done) {
        if (auto measured = measuring.extract(done.key)) {
            images[ImageId(done.key >> 20)].measured = MeasuredOf(done);
            Start(std::move(measured.mapped()));
            return;
        }
        if (done.parts <= 1) {
            Assembly whole;
            Lay(done, whole);
            Finish(done.key, whole);
            return;
        }
        auto [at, first] = assembling.try_emplace(done.key);
        if (first) at->second.partsLeft = done.parts;
        Lay(done, at->second);
        if (--at->second.partsLeft > 0) return;
        const Assembly whole = std::move(at->second);
        assembling.erase(at);
        Finish(done.key, whole);
    }

    // Puts a part of a raster onto its page, finding the raster its place there with the first part that comes.
    void Lay(Done& done, Assembly& assembly) {
        if (assembly.error.empty()) assembly.error = done.error;
        if (!assembly.error.empty() || assembly.lost || rasters.count(done.key)) return;
        // A whole raster is as large as it came out; one in parts, as large as asked.
        const bool whole =
            done.parts <= 1 && done.kept.first == 0 && done.kept.count == done.height && done.plainBands.empty();
        const int width = whole ? done.image->w : done.width, height = whole ? done.image->h : done.height;
        if (!assembly.slot) {
            assembly.kept = whole ? PixelRows{0, height} : done.kept;
            assembly.plainBands = done.plainBands;
            assembly.held = HeldRuns(assembly.kept, assembly.plainBands);
            // A raster that holds fewer rows than it has reaches past them, where only its own texture's edges cut it
            // off: on a shared page it would draw the rasters over and under it.
            const int held = HeldRowCount(assembly.held);
            assembly.slot = Place(done.key, width, held, /*pageOfItsOwn=*/held < height);
            if (!assembly.slot) {
                assembly.lost = true;
                return;
            }
            assembly.rows.resize(std::size_t(height));
            if (width >= 2 * kStripWidth) {
                assembly.strips.assign(std::size_t((width + kStripWidth - 1) / kStripWidth),
                                       std::vector<RowKind>(std::size_t(height)));
            }
            // The plain rows at its foot that are not drawn are solid, as the row its page keeps of them is.
            const int keptEnd = assembly.kept.first + assembly.kept.count;
            const bool plainFoot =
                !assembly.plainBands.empty() &&
                assembly.plainBands.back().rows.first + assembly.plainBands.back().rows.count > keptEnd;
            const auto foot = std::views::drop(std::size_t(plainFoot ? keptEnd : height));
            for (RowKind& row : assembly.rows | foot) row = {true, true};
            for (auto& strip : assembly.strips) {
                for (RowKind& row : strip | foot) row = {true, true};
            }
        } else if (atlas.Find(done.key) != assembly.slot) {
            assembly.lost = true;
            return;
        }
        // Within the raster's kept rows whatever size the part came out at.
        const PixelRows kept = assembly.kept;
        const int count = std::min(whole ? height : done.rows.count, kept.first + kept.count - done.rows.first);
        if (done.image->w != width || done.image->h != count) {
            Surface fitted(sdl::CreateRgbaSurface(width, std::max(count, 1)));
            if (!fitted) {
                assembly.error = "no memory for a raster: " + sdl::LastError();
                return;
            }
            const std::size_t rowBytes = std::size_t(std::min(done.image->w, width)) * 4;
            for (int y = 0; y < std::min(done.image->h, count); ++y) {
                std::memcpy(static_cast<std::uint8_t*>(fitted->pixels) + y * fitted->pitch, RowOf(*done.image, y),
                            rowBytes);
            }
            done.image = std::move(fitted);
        }
        NoteRowKinds(*done.image, done.rows.first, assembly.rows, assembly.strips, kStripWidth);
        // The small raster that the plain rows were found on may have blended away a fine line in them, which would
        // be drawn over in the band's colour: a raster with a row of a plain band that comes out otherwise is given
        // up, and made again with all the rows of its bands above its foot, or of its foot, as that band was.
        if (const PlainBand* band = NotOfItsColour(done, count, assembly.plainBands)) {
            Image& image = images[ImageId(done.key >> 20)];
            const bool foot = band->rows.first + band->rows.count == height;
            (foot ? image.footRefused : image.bandsRefused) = true;
            if (const auto page = atlas.Remove(done.key)) Retire(*page);
            assembly.lost = true;
            return;
        }
        UploadHeldRows(*done.image, done.rows.first, count, assembly);
        atlas.Touch(done.key, frame);
    }

    // Puts the rows of a part of the raster, its row `first` down, that its page holds into their places there.
    void UploadHeldRows(const SDL_Surface& image, int first, int count, const Assembly& assembly) {
        int onPage = 0;
        for (const PixelRows& run : assembly.held) {
            const int from = std::max(first, run.first), to = std::min(first + count, run.first + run.count);
            if (from < to) {
                UploadPadded(pages[assembly.slot->page].texture, *assembly.slot, image, {from - first, to - from},
                             onPage + from - run.first);
            }
            onPage += run.count;
        }
    }

    // The plain band that a row of the part of the raster, of its first `count`, lies in and is not all of the colour
    // of (in grey for a grey raster); none when every such row is.
    static const PlainBand* NotOfItsColour(const Done& done, int count, std::span<const PlainBand> bands) {
        for (const PlainBand& band : bands) {
            std::array<std::uint8_t, 4> colour = band.colour;
            if ((done.key & 1) != 0) MakeGrey(colour.data());
            const int from = std::max(done.rows.first, band.rows.first);
            const int to = std::min(done.rows.first + count, band.rows.first + band.rows.count);
            for (int y = from; y < to; ++y) {
                if (!RowOfColour(*done.image, y - done.rows.first, colour)) return &band;
            }
        }
        return nullptr;
    }

    // A place on a page for a raster of that size, the page's texture made or grown for it; none when there is no
    // texture for it.
    std::optional<AtlasSlot> Place(std::uint64_t key, int width, int height, bool pageOfItsOwn) {
        auto placement = atlas.Allocate(key, width + 2 * kPadding, height + 2 * kPadding, frame, pageOfItsOwn);
        Drop(placement);
        if (betweenDrawings) DestroyRetired();
        const AtlasSlot& slot = placement.slot;
        // Rasters too large for a shared page have one of their own, without the white patch.
        if (placement.newPage) {
            if (int(pages.size()) <= slot.page) pages.resize(slot.page + 1);
            SDL_Texture* texture = NewPageTexture(slot.page);
            if (!texture) {
                GiveUp(slot.page);
                return std::nullopt;
            }
            pages[slot.page] = {texture};
            if (atlas.sharedPage(slot.page)) sdl::PaintWhiteCorner(texture);
        } else if (placement.grewPage && !Regrow(slot.page)) {
            GiveUp(slot.page);
            return std::nullopt;
        }
        return slot;
    }

    // Gives up a page whose texture could not be made, or made taller, with the rasters on it, which are made again
    // when they are drawn next: the atlas would otherwise count the page and place more rasters where no texture
    // holds them.
    void GiveUp(int page) {
        for (std::uint64_t key : atlas.Free(page).evicted) Forget(key);
        Retire(page);
    }

    // Makes the raster whose parts are all on its page ready to draw, or gives it up.
    // The next raster of a page of its own is asked for once the one before it is done with.
    void Finish(std::uint64_t key, const Assembly& assembly) {
        Complete(key, assembly);
        if (largeInFlight != key) return;
        largeInFlight.reset();
        if (waitingLarge.empty()) return;
        Job next = std::move(waitingLarge.front());
        waitingLarge.pop_front();
        Queue(std::move(next));
    }

    void Complete(std::uint64_t key, const Assembly& assembly) {
        pending.erase(key);
        const auto reach = reachOfPending.extract(key);
        const ImageId id = ImageId(key >> 20);
        Image& image = images[id];
        const bool placed = assembly.slot && atlas.Find(key) == assembly.slot;
        if (!assembly.error.empty()) {
            if (placed) {
                if (const auto page = atlas.Remove(key)) Retire(*page);
            }
            Break(image, assembly.error);
            return;
        }
        if (rasters.count(key) || !placed || assembly.lost) return;
        ++made;
        const AtlasSlot& slot = *assembly.slot;
        const float pw = float(atlas.pageWidth(slot.page)), ph = float(atlas.pageHeight(slot.page));
        Raster raster;
        raster.image = id;
        raster.grey = (key & 1) != 0;
        raster.view.page = slot.page;
        // A raster whose page holds only its painted rows reaches past that page's top and bottom, where the drawer
        // cuts its pictures off (what lies beyond is clear), so that every draw of it shows what the whole would.
        const int height = int(assembly.rows.size());
        raster.view.uv = {float(slot.x + kPadding) / pw, float(slot.y + kPadding - assembly.kept.first) / ph,
                          float(slot.width - 2 * kPadding) / pw, float(height) / ph};
        raster.view.pixelWidth = slot.width - 2 * kPadding;
        raster.view.pixelHeight = height;
        raster.view.solidRows = SolidRows(assembly.rows);
        raster.view.paintedRows = PaintedRows(assembly.rows);
        raster.view.opaque = raster.view.solidRows == Vec2{0, 1};
        if (!assembly.plainBands.empty()) {
            // Each band is drawn in the colour of the middle of its first row, from there to the middle of its last,
            // where the rows under it blend in as they would from that row; a band at the foot holds all below it.
            auto bands = std::make_shared<std::vector<Vec2>>();
            for (const PlainBand& band : assembly.plainBands) {
                const int end = band.rows.first + band.rows.count;
                bands->push_back({(float(band.rows.first) + 0.5f) / float(height),
                                  end >= height ? 1.0f : (float(end) - 0.5f) / float(height)});
            }
            raster.view.plainBands = std::move(bands);
        }
        if (!assembly.strips.empty()) {
            auto strips = std::make_shared<RasterStrips>();
            strips->width = kStripWidth;
            strips->columns = raster.view.pixelWidth;
            for (const std::vector<RowKind>& rows : assembly.strips) {
                strips->paintedRows.push_back(PaintedRows(rows));
                strips->solidRows.push_back(SolidRows(rows));
            }
            raster.view.strips = std::move(strips);
        }
        const Vec2 size{float(raster.view.pixelWidth), float(raster.view.pixelHeight)};
        raster.serves = reach ? glm::max(size, glm::min(reach.mapped(), size * kReachMagnification)) : size;
        if (atlas.sharedPage(slot.page)) raster.view.white = sdl::WhiteTexel(int(pw), int(ph));
        rasters[key] = raster;
        image.ready.push_back(key);
        LetGoOfServed(id, key);
    }

    // The rasters of the image that a new one serves go with their pages now, rather than once they have gone
    // undrawn for a while: a zoom, or a picture that grows as it plays, would hold it at every size it passed. Art made
    // at a size shown serves every size up to its own, and art made at a step those up to kServedSteps smaller. A page
    // the drawer was given may have been drawn from in the frame under way, so its texture waits for the next update.
    void LetGoOfServed(ImageId id, std::uint64_t larger) {
        const bool grey = (larger & 1) != 0;
        const RasterView kept = rasters.at(larger).view;
        const auto largerSteps = StepsOf(larger, id, grey);
        const bool shownSize = ShownSizeOf(larger, id, grey);
        const std::vector<std::uint64_t> ready = images[id].ready;
        for (std::uint64_t key : ready) {
            if (key == larger) continue;
            const RasterView& view = rasters.at(key).view;
            const auto steps = StepsOf(key, id, grey);
            const bool served = shownSize ? ShownSizeOf(key, id, grey) && view.pixelWidth <= kept.pixelWidth &&
                                                view.pixelHeight <= kept.pixelHeight
                                          : largerSteps && steps && Serves(*largerSteps, *steps);
            if (!served) continue;
            Forget(key);
            if (const auto page = atlas.Remove(key)) Retire(*page);
        }
    }

    void DestroyRetired() {
        for (SDL_Texture* texture : retired) SDL_DestroyTexture(texture);
        retired.clear();
    }

    void Retire(int page) {
        if (pages[page].handedOut) {
            retired.push_back(pages[page].texture);
        } else if (pages[page].texture) {
            SDL_DestroyTexture(pages[page].texture);
        }
        pages[page] = {};
    }

    // Shared pages grow, so they are render targets: a taller texture takes the old one's rows read back from it (the
    // rasters' pixels are not kept anywhere else).
    SDL_Texture* NewPageTexture(int page) {
        return NewTexture(atlas.pageWidth(page), atlas.pageHeight(page),
                          atlas.sharedPage(page) ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC);
    }

    SDL_Texture* NewTexture(int width, int height, int access) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer.impl().renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
        if (!texture) {
            log::Error("render", "no atlas page: " + sdl::LastError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    // Draws the pixels `part` of one texture, as they are, at `at` on another, a target.
    void DrawPixels(SDL_Texture* from, const SDL_Rect& part, SDL_Texture* to, SDL_Point at) {
        SDL_Renderer* sdlRenderer = renderer.impl().renderer;
        SDL_Texture* target = SDL_GetRenderTarget(sdlRenderer);
        SDL_SetRenderTarget(sdlRenderer, to);
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        const SDL_Rect place{at.x, at.y, part.w, part.h};
        SDL_RenderCopy(sdlRenderer, from, &part, &place);
        sdl::FinishDrawingIntoTarget(renderer);
        sdl::Retarget(renderer, target);
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    }

    // The most of a page's pixels held in memory at once while they are copied onto another page.
    static constexpr std::size_t kCopyBandBytes = std::size_t(128) << 10;

    // Copies the pixels `part` of one page, as they are, to `at` on another: they are read back and uploaded a band of
    // rows at a time, so that a page that grows is held twice only meanwhile (the texture it outgrows and the taller
    // one), not a third time in memory. A drawing that sampled the page would copy them without reading back, but an
    // OpenGL driver drawing in software keeps a texture that a drawing into another one sampled until the window
    // closes, though it is destroyed: each texture a page outgrew would stay, and the garage's page under the map.
    // Where the driver cannot read the page back, the drawing copies it.
    void CopyPixels(SDL_Texture* from, const SDL_Rect& part, SDL_Texture* to, SDL_Point at) {
        SDL_Renderer* sdlRenderer = renderer.impl().renderer;
        SDL_Texture* target = SDL_GetRenderTarget(sdlRenderer);
        const int pitch = part.w * 4;
        const int bandRows = std::max(1, std::min(part.h, int(kCopyBandBytes / std::size_t(pitch))));
        std::vector<std::uint32_t> band(std::size_t(part.w) * std::size_t(bandRows));
        bool copied = SDL_SetRenderTarget(sdlRenderer, from) == 0;
        for (int row = 0; copied && row < part.h; row += bandRows) {
            const int rows = std::min(bandRows, part.h - row);
            const SDL_Rect read{part.x, part.y + row, part.w, rows}, place{at.x, at.y + row, part.w, rows};
            copied = SDL_RenderReadPixels(sdlRenderer, &read, SDL_PIXELFORMAT_RGBA32, band.data(), pitch) == 0 &&
                     SDL_UpdateTexture(to, &place, band.data(), pitch) == 0;
        }
        sdl::FinishDrawingIntoTarget(renderer);
        sdl::Retarget(renderer, target);
        if (!copied) DrawPixels(from, part, to, at);
    }

    // Moves a page that the atlas has made taller onto a texture of its new height, and its rasters' places, which
    // are fractions of the page, with it. False when there is no texture for it; the old one then stays.
    bool Regrow(int page) {
        SDL_Texture* old = pages[page].texture;
        SDL_Texture* taller = NewPageTexture(page);
        if (!taller) return false;
        int width = 0, oldHeight = 0;
        SDL_QueryTexture(old, nullptr, nullptr, &width, &oldHeight);
        CopyPixels(old, {0, 0, width, oldHeight}, taller, {0, 0});
        Retire(page);
        pages[page] = {taller};
        const int height = atlas.pageHeight(page);
        const float shrink = float(oldHeight) / float(height);
        for (auto& [key, raster] : rasters) {
            if (raster.view.page != page) continue;
            raster.view.uv.y *= shrink;
            raster.view.uv.height *= shrink;
            raster.view.white = sdl::WhiteTexel(width, height);
        }
        return true;
    }

    // Copies the rasters that the atlas moved to their new places and has their views show them there, then lets go
    // of what it released.
    void Move(const AtlasAllocator::Vacated& vacated) {
        for (const int page : vacated.newPages) {
            if (int(pages.size()) <= page) pages.resize(page + 1);
            pages[page] = {NewPageTexture(page)};
            if (pages[page].texture) sdl::PaintWhiteCorner(pages[page].texture);
        }
        for (const AtlasAllocator::Move& move : vacated.moved) {
            const AtlasSlot &from = move.from, &to = move.to;
            if (!pages[to.page].texture) continue;  // it goes with that page, given up below
            CopyPixels(pages[from.page].texture, {from.x, from.y, from.width, from.height}, pages[to.page].texture,
                       {to.x, to.y});
            const auto found = rasters.find(move.key);
            if (found == rasters.end()) continue;
            RasterView& view = found->second.view;
            const Vec2 fromPage{float(atlas.pageWidth(from.page)), float(atlas.pageHeight(from.page))};
            const Vec2 toPage{float(atlas.pageWidth(to.page)), float(atlas.pageHeight(to.page))};
            view.page = to.page;
            view.uv = {(view.uv.x * fromPage.x + float(to.x - from.x)) / toPage.x,
                       (view.uv.y * fromPage.y + float(to.y - from.y)) / toPage.y,
                       view.uv.width * fromPage.x / toPage.x, view.uv.height * fromPage.y / toPage.y};
            view.white = sdl::WhiteTexel(int(toPage.x), int(toPage.y));
        }
        for (const int page : vacated.newPages) {
            if (!pages[page].texture) GiveUp(page);
        }
        Drop(vacated);
    }

    // Forgets the rasters that the atlas let go and releases their pages' textures.
    void Drop(const AtlasAllocator::Release& gone) {
        for (std::uint64_t key : gone.evicted) Forget(key);
        for (int page : gone.freedPages) {
            SDL_DestroyTexture(pages[page].texture);
            pages[page] = {};
        }
    }

    void Forget(std::uint64_t key) {
        auto found = rasters.find(key);
        if (found == rasters.end()) return;
        std::erase(images[found->second.image].ready, key);
        rasters.erase(found);
    }

    // The raster ready now that a showing of the job's size draws from: its own, or for vector art at a step, the
    // smallest held that serves it.
    std::optional<std::uint64_t> ReadyFor(const Job& job, ImageId id, bool grey) const {
        if (rasters.count(job.key)) return job.key;
        const auto asked = StepsOf(job.key, id, grey);
        if (!asked || !job.vector) return std::nullopt;
        std::optional<std::uint64_t> smallest;
        int smallestSteps = 0;
        for (std::uint64_t key : images[id].ready) {
            const auto steps = StepsOf(key, id, grey);
            if (!steps || !Serves(*steps, *asked)) continue;
            if (!smallest || steps->across + steps->down < smallestSteps) {
                smallest = key;
                smallestSteps = steps->across + steps->down;
            }
        }
        return smallest;
    }

    bool MakingServing(ImageId id, bool grey, Steps asked) const {
        return std::ranges::any_of(pending, [&](std::uint64_t key) {
            const auto steps = StepsOf(key, id, grey);
            return steps && Serves(*steps, asked);
        });
    }

    // The steps of a raster for a showing that asks for `asked`, which also serves the showings of the rasters of the
    // image held a step or less from it each way, so that it takes their place: a shield that grows wider, then
    // taller, is held at the larger size both ways, not at each of the two.
    Steps StepsCovering(ImageId id, bool grey, Steps asked) const {
        Steps covering = asked;
        for (std::uint64_t key : images[id].ready) {
            const auto steps = StepsOf(key, id, grey);
            if (!steps || std::abs(steps->across - asked.across) > kServedSteps ||
                std::abs(steps->down - asked.down) > kServedSteps) {
                continue;
            }
            covering = {std::max(covering.across, steps->across), std::max(covering.down, steps->down)};
        }
        return FitsSharedPage(images[id], covering) ? covering : asked;
    }

    // The largest raster of the image and colouring made at a size shown, ready now.
    std::optional<std::uint64_t> LargestShownSize(ImageId id, bool grey) const {
        std::optional<std::uint64_t> largest;
        for (std::uint64_t key : images[id].ready) {
            if (!ShownSizeOf(key, id, grey)) continue;
            if (!largest || rasters.at(key).view.pixelWidth > rasters.at(*largest).view.pixelWidth) largest = key;
        }
        return largest;
    }

    std::optional<RasterView> Ready(std::uint64_t key) {
        auto found = rasters.find(key);
        if (found == rasters.end()) return std::nullopt;
        atlas.Touch(key, frame);
        return found->second.view;
    }
};

RasterCache::RasterCache(Renderer& renderer, ThreadPool& pool, std::filesystem::path contentRoot)
    : RasterCache(renderer, pool, std::move(contentRoot), Options{}) {}

RasterCache::RasterCache(Renderer& renderer, ThreadPool& pool, std::filesystem::path contentRoot, Options options)
    : impl_(std::make_unique<Impl>(renderer, pool, std::move(contentRoot), options)) {
    // Loaders start here, on the main thread, rather than racing to start on the worker.
    IMG_Init(IMG_INIT_PNG);
}

RasterCache::~RasterCache() {
    impl_->stop.Cancel();
    for (const auto& page : impl_->pages) {
        if (page.texture) SDL_DestroyTexture(page.texture);
    }
    for (SDL_Texture* texture : impl_->retired) SDL_DestroyTexture(texture);
}

ImageId RasterCache::Intern(std::string_view address) {
    std::string key(address);
    auto found = impl_->byAddress.find(key);
    if (found != impl_->byAddress.end()) return found->second;
    const ImageId id = ImageId(impl_->images.size());
    Impl::Image entry;
    entry.address = key;
    impl_->images.push_back(std::move(entry));
    impl_->byAddress.emplace(std::move(key), id);
    return id;
}

const std::string& RasterCache::address(ImageId image) const { return impl_->images.at(image).address; }

std::optional<Vec2> RasterCache::NativeSize(ImageId image) {
    if (image < 0 || image >= ImageId(impl_->images.size())) return std::nullopt;
    auto& entry = impl_->Resolve(image);
    if (entry.broken) return std::nullopt;
    return entry.native;
}

std::optional<RasterView> RasterCache::Find(ImageId image, Vec2 shownPixels, bool grey, Vec2 reachPixels) {
    if (image < 0 || image >= ImageId(impl_->images.size())) return std::nullopt;
    auto job = impl_->JobFor(image, shownPixels, grey);
    if (!job) return std::nullopt;
    if (const auto ready = impl_->ReadyFor(*job, image, grey)) {
        auto view = impl_->Ready(*ready);
        view->exact = true;
        return view;
    }
    // Art too large for the shared pages (a landscape's layer) is drawn at every size up to the largest that its
    // largest raster serves from that raster, scaled as a texture: the race camera's zoom would otherwise have it
    // rasterised anew at each size it passes. It is made for the largest showing that the camera may come to, and a
    // larger showing still (a wider window) asks for a raster a little larger than itself, so that a zoom that goes on
    // in asks for few, and none while one is being made.
    const int wantedWidth = job->width;
    bool ask = true;
    if (ShownSizeOf(job->key, image, grey)) {
        const auto largest = impl_->LargestShownSize(image, grey);
        const Impl::Raster* made = largest ? &impl_->rasters.at(*largest) : nullptr;
        if (made && made->serves.x >= float(job->width) && made->serves.y >= float(job->height)) {
            auto view = impl_->Ready(*largest);
            view->exact = true;
            return view;
        }
        const bool making =
            std::ranges::any_of(impl_->pending, [&](std::uint64_t key) { return ShownSizeOf(key, image, grey); });
        if (making) {
            ask = false;
        } else {
            const Vec2 wanted =
                glm::max(made ? shownPixels * kShownSizeMargin : shownPixels, reachPixels / kReachMagnification);
            const float room = float(impl_->options.maxRasterSize) / std::max(wanted.x, wanted.y);
            job = impl_->JobFor(image, room < 1 ? glm::max(shownPixels, wanted * room) : wanted, grey);
            if (glm::any(glm::greaterThan(reachPixels, shownPixels))) {
                const auto reach = impl_->JobFor(image, reachPixels, grey);
                impl_->reachOfPending[job->key] = Vec2{float(reach->width), float(reach->height)};
            }
        }
    } else if (const auto asked = StepsOf(job->key, image, grey); asked && job->vector) {
        // Art on the shared pages that no raster held serves waits for the one being made that will, if there is
        // one, rather than ask for its own; a raster asked for takes the place of those held beside it.
        if (impl_->MakingServing(image, grey, *asked)) {
            ask = false;
        } else {
            job = impl_->StepJob(image, impl_->StepsCovering(image, grey, *asked), grey);
        }
    }
    if (ask && !impl_->pending.count(job->key)) {
        impl_->Queue(*job);
        if (auto view = impl_->Ready(job->key)) {
            view->exact = true;
            return view;
        }
    }
    // Another size of the same image stands in: the nearest in scale, of the same colouring.
    auto distance = [&](std::uint64_t key) {
        return std::abs(std::log(float(impl_->rasters.at(key).view.pixelWidth) / float(wantedWidth)));
    };
    std::optional<std::uint64_t> best;
    for (std::uint64_t key : impl_->images[image].ready) {
        if (impl_->rasters.at(key).grey != grey) continue;
        if (!best || distance(key) < distance(*best)) best = key;
    }
    if (!best) return std::nullopt;
    return impl_->Ready(*best);
}

void RasterCache::Keep(ImageId image) {
    if (image < 0 || image >= ImageId(impl_->images.size())) return;
    for (std::uint64_t key : impl_->images[image].ready) impl_->atlas.Touch(key, impl_->frame);
}

void RasterCache::LetGoOf(ImageId image) {
    if (image < 0 || image >= ImageId(impl_->images.size())) return;
    const std::vector<std::uint64_t> ready = impl_->images[image].ready;
    for (std::uint64_t key : ready) {
        impl_->Forget(key);
        if (const auto page = impl_->atlas.Remove(key)) impl_->Retire(*page);
    }
}

void RasterCache::LetGoOfUndrawn() {
    impl_->letGoOfUndrawnBeforeNewArt = false;
    impl_->Drop(impl_->atlas.ReleaseUndrawn(impl_->frame));
    impl_->Move(impl_->atlas.VacateLittleDrawnPages(impl_->frame));
}

void RasterCache::LetGoOfUndrawnBeforeNewArt() { impl_->letGoOfUndrawnBeforeNewArt = true; }

bool RasterCache::PreloadNative(std::string_view address) {
    const ImageId image = Intern(address);
    const auto size = NativeSize(image);
    return size && Preload(image, *size);
}

bool RasterCache::Preload(ImageId image, Vec2 shownPixels, bool grey) {
    if (image < 0 || image >= ImageId(impl_->images.size())) return false;
    // Three times at most: a raster whose plain rows are refused is made again with them, those above its foot and
    // those at its foot each once.
    std::optional<Job> job;
    for (int attempt = 0; attempt < 3; ++attempt) {
        job = impl_->JobFor(image, shownPixels, grey);
        if (!job) return false;
        if (impl_->ReadyFor(*job, image, grey)) return true;
        if (const auto small = impl_->KeepPaintedRows(*job)) {
            impl_->images[image].measured = MeasuredOf(Rasterise(*small));
            impl_->KeepPaintedRows(*job);
        }
        impl_->Take(Rasterise(*job));
    }
    return impl_->rasters.count(job->key) != 0;
}

void RasterCache::Update() {
    // What the workers finished goes onto pages while the frame last drawn still counts as the current one, so that
    // the art it drew, which the next frame draws again, is not what makes room for it: the cap gives way instead.
    impl_->TakeFinishedBetweenDrawings();
    // No frame is under way, so a page that grew as the art came in is not held at both heights into the next one.
    impl_->DestroyRetired();
    ++impl_->frame;
    impl_->Drop(impl_->atlas.ReleaseIdle(impl_->frame));
}

bool RasterCache::AwaitFirstRasters(std::span<const ImageId> images, std::chrono::milliseconds limit) {
    Impl& impl = *impl_;
    if (impl.letGoOfUndrawnBeforeNewArt) LetGoOfUndrawn();
    const int madeBefore = impl.made;
    // The pictures for the shared pages wait until the last has come, and then go onto them together, tallest first:
    // a screen's art then fills as few rows as it can, rather than growing a page that holds its old rows beside the
    // new ones while they are copied. The parts of rasters of pages of their own go on as they come, since the next
    // of those is made only once the one before is on its page.
    std::vector<Done> held;
    // An image still waits while it has no raster and a job of it is under way.
    auto waiting = [&](ImageId id) {
        const Impl::Image& image = impl.images.at(id);
        if (!image.ready.empty() || image.broken) return false;
        return std::ranges::any_of(impl.pending, [&](std::uint64_t key) {
            return ImageId(key >> 20) == id &&
                   std::ranges::none_of(held, [key](const Done& done) { return done.key == key; });
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    {
        const Impl::BetweenDrawings between(impl);
        while (true) {
            std::vector<Done> now;
            for (Done& done : impl.Arrived()) (impl.ForASharedPage(done) ? held : now).push_back(std::move(done));
            impl.TakeTallestFirst(std::move(now));
            // The frame waits between two drawings of it: what its art let go of goes now, not at the next update.
            impl.DestroyRetired();
            if (std::ranges::none_of(images, waiting)) break;
            std::unique_lock lock(impl.inbox->mutex);
            if (!impl.inbox->arrived.wait_until(lock, deadline, [&] { return !impl.inbox->finished.empty(); })) break;
        }
        impl.TakeTallestFirst(std::move(held));
    }
    impl.DestroyRetired();
    return impl.made != madeBefore;
}

int RasterCache::StepLevel(float shownOverNative) {
    // A hair of tolerance, so that a size exactly on a step does not round up to the next one.
    return int(std::ceil(std::log(shownOverNative) / std::log(std::sqrt(2.0f)) - 1e-3f));
}

float RasterCache::StepScale(int level) { return std::pow(std::sqrt(2.0f), float(level)); }

std::size_t RasterCache::memoryBytes() const { return impl_->atlas.memoryBytes(); }
int RasterCache::livePages() const { return impl_->atlas.livePages(); }

std::vector<RasterCache::PageContents> RasterCache::pageContents() const {
    const Impl& impl = *impl_;
    std::vector<PageContents> pages;
    std::vector<int> at(impl.pages.size(), -1);
    for (std::size_t page = 0; page < impl.pages.size(); ++page) {
        if (!impl.pages[page].texture) continue;
        at[page] = int(pages.size());
        pages.push_back({impl.atlas.pageWidth(int(page)),
                         impl.atlas.pageHeight(int(page)),
                         impl.atlas.sharedPage(int(page)),
                         0,
                         {}});
    }
    for (const auto& [key, raster] : impl.rasters) {
        const int page = raster.view.page;
        if (page >= 0 && page < int(at.size()) && at[page] >= 0) {
            pages[at[page]].addresses.push_back(impl.images[raster.image].address);
            if (const auto slot = impl.atlas.Find(key)) {
                pages[at[page]].filledPixels += std::size_t(slot->width) * std::size_t(slot->height);
            }
        }
    }
    return pages;
}
int RasterCache::pendingRasters() const { return int(impl_->pending.size()); }
int RasterCache::rastersMade() const { return impl_->made; }

namespace sdl {
SDL_Texture* PageTexture(const RasterCache& cache, int page) {
    auto& pages = cache.impl().pages;
    if (page < 0 || page >= int(pages.size())) return nullptr;
    pages[page].handedOut = true;
    return pages[page].texture;
}
}  // namespace sdl

}  // namespace engine
