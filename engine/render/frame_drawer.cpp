#include "engine/render/frame_drawer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/internal/draw_helpers.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/material.h"
#include "engine/render/raster_cache.h"

namespace engine {

namespace {

Uint8 Byte(float c) { return Uint8(c <= 0 ? 0 : c >= 1 ? 255 : c * 255 + 0.5f); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A colour in grey of its own brightness, weighed as a raster's grey variant is, so that a greyed picture's tint and
// gradient grey with it.
Color Greyed(Color c) {
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {luma, luma, luma, c.a};
}

// A colour as one number, of the bytes that the renderer paints.
std::uint64_t Packed(Color c) {
    const SDL_Color b = ToSdl(c);
    return std::uint64_t(b.r) << 24 | std::uint64_t(b.g) << 16 | std::uint64_t(b.b) << 8 | b.a;
}

// Seven taps of a binomial kernel, applied as a running average so that the edges, where a shifted copy does not
// reach, keep their own colour instead of darkening.
constexpr int kTaps[7] = {0, 1, -1, 2, -2, 3, -3};
constexpr float kWeights[7] = {20, 15, 15, 6, 6, 1, 1};
// How far a pixel under the blur reaches, in pixels of the scaled-down picture: the taps' three, one for scaling down
// and one for scaling back up, and one to spare.
constexpr float kBlurSpread = 6;
// The scene under the blur is drawn at this many times the size it is blurred at, not at the window's: scaling it down
// by half averages each two by two of its pixels into one, and a larger scene would only be sampled more sparsely, at
// the memory of a picture the size of the window.
constexpr float kSceneOverBlurred = 2;
// How far a picture's colour, channel by channel, may drift under a kept blurred backdrop before the backdrop is made
// anew: a fade shows through the blur, an icon's glow pulsing a little does not.
constexpr float kHeldToneDrift = 0.25f;

// What the picture is cleared to: the camera's background, black without a camera.
Color BackgroundOf(const Camera* camera) { return camera ? camera->background : Color{0, 0, 0, 1}; }

// The size and background that a blurred backdrop was made at, as one number.
std::uint64_t BackdropFrame(Vec2 view, Color background) {
    return Packed(background) ^ (std::uint64_t(view.x) << 48) ^ (std::uint64_t(view.y) << 32);
}

// The world scrolls under a moving camera, so what lies within this fraction of the view's width beyond its edges has
// its rasters asked for before it comes into sight. The canvas has no such band: its art beside the screen is there
// for wider windows, and what slides in from beyond the edge shows a sliver at first while its raster is made.
constexpr float kWorldAheadOfView = 0.125f;
// Art beside the view moves against it, and so may come into sight, once the mean place of its image's sprites there
// moves by more than this many pixels between two frames: a sky's side copies, hung on the camera, move only by the
// rounding of their place in the world.
constexpr float kWorldAheadMotion = 0.5f;

// How long a frame waits for the art it shows for the first time: enough for a screen's pictures on a busy machine,
// little enough that art which is slow to come never holds the game up for long.
constexpr std::chrono::milliseconds kUnseenArtWait{150};

// Pixels by which two edges may miss each other and still count as meeting, when solid rectangles are joined.
constexpr float kSolidTolerance = 0.01f;

// Changed parts of a frame are drawn again one by one up to this many, and two are joined into one rectangle round
// both when that adds no more than this many pixels to what they cover apart: a draw call is worth about as many.
constexpr std::size_t kMostChangedParts = 8;
constexpr float kJoinedPartSlack = 4096;

// A picture drawn in bands takes a batch for its solid rows and another for the rest, where it would take one: its
// solid rows are drawn apart, without blending, only when they cover at least this share of the view (a landscape's
// ground, not a button's middle). The software OpenGL holds memory for each batch until the frame is shown, about
// 30 KB: the garage's buttons drawn in bands took 185 batches a frame as it opened, where it takes 55.
constexpr float kLeastBandShare = 1.0f / 16;

// The camera's projection with its per-frame parts worked out once, for the many vertices of a frame.
struct Projector {
    Projector(const Camera& camera, Vec2 view)
        : position(camera.position),
          inverse(glm::inverse(camera.rotation)),
          view(view),
          turned(camera.rotation != Quat{1, 0, 0, 0}),
          nearPlane(camera.nearPlane),
          orthographic(camera.orthographic) {
        const float focal =
            orthographic ? 1.0f / camera.orthographicSize : 1.0f / std::tan(camera.fieldOfView * 0.017453292f / 2);
        fx = focal * view.y / view.x;
        fy = focal;
    }

    // Pixels and depth; false for a point at or behind the near plane.
    bool operator()(Vec3 world, Vec3& out) const {
        Vec3 v = world - position;
        if (turned) v = inverse * v;
        if (v.z <= nearPlane) return false;
        if (orthographic) {
            out = {(v.x * fx + 1) / 2 * view.x, (1 - v.y * fy) / 2 * view.y, v.z};
        } else {
            out = {(v.x * fx / v.z + 1) / 2 * view.x, (1 - v.y * fy / v.z) / 2 * view.y, v.z};
        }
        return true;
    }

    Vec3 position;
    Quat inverse;
    Vec2 view;
    bool turned;
    float nearPlane;
    bool orthographic;
    float fx = 1, fy = 1;
};

struct SortEntry {
    int layer, order;
    float depth;
    std::uint32_t unit;
    int innerLayer, innerOrder;
    float innerDepth;
    std::uint32_t sequence;
    int index;
};

void SortWorldInto(const DrawList& list, const Camera& camera, std::vector<std::uint32_t>& groupUnit,
                   std::vector<SortEntry>& keys, std::vector<int>& order) {
    using Key = SortEntry;
    // A group sorts at its own key and position, and as the unit of its first item, so that its members stay together.
    groupUnit.assign(list.groups().size(), UINT32_MAX);
    for (int index : list.worldItems()) {
        const auto& item = list.items()[index];
        if (item.group >= 0 && item.group < int(groupUnit.size())) {
            groupUnit[item.group] = std::min(groupUnit[item.group], item.sequence);
        }
    }
    keys.clear();
    for (int index : list.worldItems()) {
        const auto& item = list.items()[index];
        const float depth = camera.ToView(item.origin).z;
        Key key{item.sort.layer, item.sort.order, depth,         item.sequence, item.sort.layer,
                item.sort.order, depth,           item.sequence, index};
        if (item.group >= 0 && item.group < int(groupUnit.size())) {
            const auto& group = list.groups()[item.group];
            key.layer = group.sort.layer;
            key.order = group.sort.order;
            key.depth = camera.ToView(group.position).z;
            key.unit = groupUnit[item.group];
        }
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.unit != b.unit) return a.unit < b.unit;
        if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
        if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
        if (a.innerDepth != b.innerDepth) return a.innerDepth > b.innerDepth;
        return a.sequence < b.sequence;
    });
    order.clear();
    for (const auto& key : keys) order.push_back(key.index);
}

}  // namespace

struct FrameDrawer::Impl {
    Renderer& renderer;
    RasterCache& rasters;
    const GlyphAtlas* glyphs = nullptr;
    bool blur = false;
    float downsample = 4;
    Stats stats;

    SDL_Texture* scene = nullptr;
    SDL_Texture* small[2] = {nullptr, nullptr};
    // The blurred picture in small[0], told by the digest of the pieces under the LateUi canvases that it was made
    // from, which the frame's pieces take for the backdrop's own; nothing until one is made.
    std::optional<std::uint64_t> backdrop;

    // The batch being gathered.
    SDL_Texture* texture = nullptr;
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::size_t batchBegin = 0;  // where the batch being gathered begins in `indices`, while batches are kept
    std::vector<Vec2> screen;    // the projected vertices of the item being drawn
    std::vector<std::uint32_t> groupUnits;
    std::vector<SortEntry> sortKeys;
    std::vector<int> sorted;
    std::vector<int> canvasOrder;
    // The screen canvases' meshes in draw order, and where the LateUi ones begin.
    struct CanvasMesh {
        int canvas;
        int item;
    };
    std::vector<CanvasMesh> canvasMeshes;
    std::size_t lateBegin = 0;
    std::vector<Vec2> across, down;  // spans of solid rectangles, while looking for what covers the view
    // A rectangle on the screen (y down).
    struct ScreenRect {
        Vec2 low, high;
    };
    // The solid rectangles of the canvas meshes drawn after the one being planned, and for each gathered mesh the
    // rows of the screen (top, bottom) left to draw of it once what they hide is taken off its top and bottom.
    std::vector<ScreenRect> solidsAbove;
    std::vector<Vec2> rowsLeft;
    std::vector<Vec2> worldRowsLeft;  // the same for the world's items, in the sorted order
    // For each gathered mesh, and each of the world's items in the sorted order, the rows of the screen left to draw
    // of it that its raster paints solidly, when that is not the whole picture; empty for the others. Only with OpenGL
    // (see PlanWorldRows).
    std::vector<Vec2> solidRows, worldSolidRows;
    std::vector<float> slabs;
    std::vector<Vec2> spans;

    // What each pass of each item painted, in draw order, with the pixels it reaches: two frames whose pieces differ
    // somewhere differ in picture only within the pieces that differ, old and new. Its look (which picture, how many
    // corners, clipped or not) and tone (its corners' mean colour) tell it apart from others under a blur, where its
    // exact place and colour cannot be read.
    struct Piece {
        std::uint64_t digest;
        ScreenRect reach;
        std::uint64_t look = 0;
        Vec4 tone{0, 0, 0, 0};
    };
    std::vector<Piece> pieces, drawnPieces;
    // The pieces that show through the kept backdrop, as they were when it was blurred, and the size and background
    // it was made at.
    std::vector<Piece> heldPieces, seenPieces;
    std::uint64_t heldFrame = 0;
    // What the target holds: the pieces last drawn onto it whole, and the target and size they were drawn at. Nothing
    // once a frame drew what its pieces do not tell (a blurred picture) or something else drew over it.
    SDL_Texture* drawnTarget = nullptr;
    Vec2 drawnView{0, 0};
    bool drawnKnown = false;
    // While a frame draws only what changed, its batches are kept until the changed part is known, then drawn.
    bool keepingBatches = false;
    struct Batch {
        SDL_Texture* texture;
        std::optional<SDL_Rect> clip;
        std::size_t firstIndex, indexCount;
        ScreenRect reach;
        bool solid;
    };
    std::vector<Batch> batches;
    ScreenRect batchReach{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    // Whether everything in the batch under way paints solid pixels: then it is drawn without blending, which a
    // software OpenGL does in a fraction of the time, and the picture is the same.
    bool batchSolid = true;
    double batchPixels = 0;  // what the batch under way spans of the view

    struct Resolved {
        SDL_Texture* texture = nullptr;
        Rect uv{0, 0, 1, 1};
        Vec2 white{-1, -1};
        bool ok = true;
        bool solid = false;                                   // every texel it reads is solid
        std::shared_ptr<const RasterStrips> strips;           // its raster's rows strip by strip, if told so
        std::shared_ptr<const std::vector<Vec2>> plainBands;  // as its raster's, if its page leaves rows off
    };
    // The raster last chosen for each image in this frame: sprites of one image at one size, the common case, look it
    // up once.
    struct Chosen {
        std::uint64_t frame = 0;
        Vec2 shown{0, 0};
        Resolved resolved;
    };
    std::vector<Chosen> chosen[2];
    std::uint64_t frame = 0;
    // Images that this frame shows and that have no raster of any size yet, so that it left them out.
    std::vector<ImageId> unseenArt;
    // Images whose rasters the last picture drew, or asked for as they were about to come into view.
    std::vector<ImageId> drawnArt;

    Impl(Renderer& r, RasterCache& c) : renderer(r), rasters(c) {}

    void DrawFrame(const DrawList& list, const Camera* camera, bool changesOnly);
    void DrawAll(const DrawList& list, const Camera* camera, bool changesOnly);

    ~Impl() { LetGoOfBlur(); }

    // Lets go of the blur's targets and the backdrop they hold: a popup is not on the screen most of the time.
    void LetGoOfBlur() {
        for (SDL_Texture** t : {&scene, &small[0], &small[1]}) LetGo(*t);
        backdrop.reset();
        heldPieces.clear();
    }

    static void LetGo(SDL_Texture*& target) {
        if (target) SDL_DestroyTexture(target);
        target = nullptr;
    }

    SDL_Renderer* sdl() const { return renderer.impl().renderer; }

    void Flush() {
        if (indices.size() == batchBegin) return;
        if (!batchSolid) stats.blendedPixels += batchPixels;
        batchPixels = 0;
        if (keepingBatches) {
            batches.push_back({texture, clipped ? std::optional(clip) : std::nullopt, batchBegin,
                               indices.size() - batchBegin, batchReach, batchSolid});
            batchBegin = indices.size();
        } else {
            SDL_RenderSetClipRect(sdl(), clipped ? &clip : nullptr);
            DrawBatch(texture, batchSolid, 0, indices.size());
            vertices.clear();
            indices.clear();
        }
        batchReach = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
        batchSolid = true;
    }

    void DrawBatch(SDL_Texture* batchTexture, bool solid, std::size_t firstIndex, std::size_t indexCount) {
        // Plain colour is drawn in the renderer's own blend mode, which is blending but for this call.
        const SDL_BlendMode mode = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (batchTexture) {
            SDL_SetTextureBlendMode(batchTexture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(sdl(), mode);
        }
        SDL_RenderGeometry(sdl(), batchTexture, vertices.data(), int(vertices.size()), indices.data() + firstIndex,
                           int(indexCount));
        if (!batchTexture) SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
        // SDL's software renderer draws an upright rectangle of one colour as a copy of the page modulated by that
        // colour and its alpha, and leaves the page modulated so. Pictures are coloured by their vertices alone, and a
        // page that grows moves by a copy that would take the modulation into its pixels for good (every picture on it
        // tinted, or faded to nothing): the page is put back.
        if (batchTexture) {
            SDL_SetTextureColorMod(batchTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchTexture, 255);
        }
        renderer.CountDrawCall();
    }

    void Use(SDL_Texture* t, const std::optional<SDL_Rect>& area) {
        if (t == texture && SameArea(area, clipped ? std::optional(clip) : std::nullopt)) return;
        Flush();
        texture = t;
        clipped = area.has_value();
        if (area) clip = *area;
    }

    Vec2 batchWhite{-1, -1};  // the white texel of the batch's texture, if it has one

    Resolved Resolve(TextureRef ref, Vec2 shownPixels, bool grey) {
        Resolved out;
        switch (ref.kind) {
            case TextureRef::Kind::None:
                // Plain colour reads no texel: it is solid where its colour is. It joins the batch under way when its
                // texture has a white texel.
                out.solid = true;
                if (batchWhite.x >= 0) {
                    out.texture = texture;
                    out.uv = {batchWhite.x, batchWhite.y, 0, 0};
                    out.white = batchWhite;
                }
                return out;
            case TextureRef::Kind::Image: {
                if (ref.id < 0) {
                    out.ok = false;
                    return out;
                }
                auto& memo = chosen[grey ? 1 : 0];
                if (int(memo.size()) <= ref.id) memo.resize(ref.id + 1);
                Chosen& last = memo[ref.id];
                if (last.frame == frame && std::abs(last.shown.x - shownPixels.x) <= 1 &&
                    std::abs(last.shown.y - shownPixels.y) <= 1) {
                    return last.resolved;
                }
                auto view = rasters.Find(ref.id, shownPixels, grey, ReachOf(ref.id));
                if (!view) {
                    out.ok = false;
                    return out;
                }
                drawnArt.push_back(ref.id);
                out.texture = sdl::PageTexture(rasters, view->page);
                out.uv = view->uv;
                out.white = view->white;
                out.solid = view->opaque;
                out.strips = view->strips;
                out.plainBands = view->plainBands;
                out.ok = out.texture != nullptr;
                if (out.ok) last = {frame, shownPixels, out};
                return out;
            }
            case TextureRef::Kind::Glyphs: {
                const sdl::GlyphPage page = glyphs ? sdl::GlyphPageTexture(*glyphs, ref.id) : sdl::GlyphPage{};
                out.texture = page.texture;
                out.uv = {0, 0, 1, page.vScale};
                out.ok = out.texture != nullptr;
                if (out.ok) {
                    int w = 0, h = 0;
                    SDL_QueryTexture(out.texture, nullptr, nullptr, &w, &h);
                    out.white = sdl::WhiteTexel(w, h);
                }
                return out;
            }
        }
        return out;
    }

    // The passes that paint an item. A grey amount between the ends cross-fades: the colour raster, then the greyed
    // one over it.
    struct Layer {
        bool grey;
        float alpha;
    };
    struct Layers {
        Layer layer[2];
        int count = 0;
    };
    static Layers LayersOf(const DrawList::Item& item) {
        const float grey = item.material ? std::clamp(item.material->grey(), 0.0f, 1.0f) : 0.0f;
        if (item.texture.kind != TextureRef::Kind::Image || grey <= 0) return {{{false, 1}}, 1};
        if (grey >= 1) return {{{true, 1}}, 1};
        return {{{false, 1}, {true, grey}}, 2};
    }

    // What a pass of an item draws from: its greyed raster falls back on the colour one while that is not made.
    Resolved ResolveLayer(const DrawList::Item& item, Vec2 shownPixels, const Layer& layer) {
        Resolved resolved = Resolve(item.texture, shownPixels, layer.grey);
        if (!resolved.ok && layer.grey) resolved = Resolve(item.texture, shownPixels, false);
        return resolved;
    }

    // Where an item lies against the view: covering some pixel of it, only within the band `margin` pixels wide
    // around it, or neither.
    enum class Sight { Hidden, Ahead, Shown };

    // Places the item's vertices on the screen, into `screen`, with `place` (false: the vertex cannot be shown, which
    // hides the item), and says where they lie. An item that reaches less than half a pixel into the view covers no
    // pixel's centre, so it counts as beside the view: art laid edge to edge with the screen asks for no raster.
    template <class Place>
    Sight Locate(const DrawList& list, const DrawList::Item& item, Vec2 view, float margin, Place&& place) {
        Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
        screen.resize(item.vertexCount);
        for (int i = 0; i < item.vertexCount; ++i) {
            if (!place(list.vertices()[item.firstVertex + i].position, screen[i])) return Sight::Hidden;
            low = glm::min(low, screen[i]);
            high = glm::max(high, screen[i]);
        }
        const auto reaches = [&](float band) {
            return high.x > 0.5f - band && high.y > 0.5f - band && low.x < view.x - 0.5f + band &&
                   low.y < view.y - 0.5f + band;
        };
        if (reaches(0)) return Sight::Shown;
        return margin > 0 && reaches(margin) ? Sight::Ahead : Sight::Hidden;
    }

    // An item planned for drawing: where Locate placed it on the screen, what of it is drawn, and the rasters of its
    // passes, each looked up once a frame. Planned in the order given, then drawn as OrderInRuns orders them.
    struct Drawing {
        int item;
        std::size_t firstPlaced;  // its vertices on the screen, from here on in `placed`
        std::optional<SDL_Rect> area;
        std::optional<Vec2> rows;  // the rows of the screen it keeps, when not all of them
        Vec2 band{0, 0};           // its rows drawn as a solid band of their own (DrawInBands), when not empty
        Resolved passes[2];        // by pass of LayersOf; a plain colour's is resolved as it is drawn
        int passesDrawn = 0;
    };
    std::vector<Drawing> drawings;
    std::vector<Vec2> placed;

    // Plans the drawing of the item `index` that Locate placed on the screen, within `rows` when it keeps only those,
    // with the rows `band` drawn as a solid band of their own when that is not empty; or, when it is only about to
    // come into view, asks for its rasters so that they are ready when it does. An item none of whose passes has a
    // raster yet draws nothing, and its art is noted as unseen.
    void Plan(const DrawList& list, int index, Sight sight, Vec2 shownPixels, const std::optional<SDL_Rect>& area,
              std::optional<Vec2> rows = std::nullopt, Vec2 band = {0, 0}) {
        const DrawList::Item& item = list.items()[index];
        if (sight != Sight::Shown) {
            ++stats.culled;
            if (sight == Sight::Ahead) AskAhead(item, shownPixels);
            return;
        }
        Drawing drawing{.item = index, .firstPlaced = placed.size(), .area = area, .rows = rows, .band = band};
        const Layers layers = LayersOf(item);
        for (int l = 0; l < layers.count; ++l) {
            Resolved& pass = drawing.passes[l];
            if (item.texture.kind != TextureRef::Kind::None) pass = ResolveLayer(item, shownPixels, layers.layer[l]);
            if (pass.ok) {
                ++drawing.passesDrawn;
            } else if (item.texture.kind == TextureRef::Kind::Image && item.texture.id != kNoImage) {
                unseenArt.push_back(item.texture.id);
            }
        }
        if (drawing.passesDrawn == 0) return;
        placed.insert(placed.end(), screen.begin(), screen.end());
        drawings.push_back(std::move(drawing));
    }

    // Draws the planned items in the order that OrderInRuns gives, and lets go of them.
    void DrawPlanned(const DrawList& list) {
        OrderInRuns(list);
        for (const int at : runOrder) {
            const Drawing& drawing = drawings[at];
            const auto first = placed.begin() + std::ptrdiff_t(drawing.firstPlaced);
            screen.assign(first, first + list.items()[drawing.item].vertexCount);
            if (drawing.band.x < drawing.band.y) {
                DrawInBands(list, drawing);
            } else {
                Emit(list, drawing, drawing.rows);
            }
            ++stats.items;
        }
        drawings.clear();
        placed.clear();
    }

    // Draws an upright picture that Locate placed on the screen within its rows, its band of rows (its raster's
    // solid rows) as a batch of their own drawn without blending, which a software OpenGL does in a fraction of the
    // time, and the rows above and below them blended: a landscape's layer is mostly ground under a band of hills.
    // A raster told strip by strip is drawn so strip by strip, its clear rows left out: of the band of hills, only
    // the outlines are blended.
    void DrawInBands(const DrawList& list, const Drawing& drawing) {
        const DrawList::Item& item = list.items()[drawing.item];
        const Vec2 rows = *drawing.rows, solid = drawing.band;
        const std::array<Vec2, 4> corners{screen[0], screen[1], screen[2], screen[3]};
        const auto part = [&](Vec2 partRows, std::optional<Vec2> columns, bool solidPart) {
            if (partRows.x >= partRows.y || (columns && columns->x >= columns->y)) return;
            std::copy(corners.begin(), corners.end(), screen.begin());
            Emit(list, drawing, partRows, solidPart, columns);
        };
        const std::shared_ptr<const RasterStrips>& strips = drawing.passes[0].strips;
        const DrawList::Vertex* v = list.vertices().data() + item.firstVertex;
        const ScreenRect rect{glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
                              glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]))};
        const float viewWidth = float(renderer.width());
        bool byStrips = strips != nullptr;
        stripsShown.clear();
        for (std::size_t strip = 0; byStrips && strip < strips->paintedRows.size(); ++strip) {
            const float columns = float(strips->columns);
            const Vec2 share{float(strip) * float(strips->width) / columns,
                             std::min(columns, float(strip + 1) * float(strips->width)) / columns};
            const std::optional<Vec2> shown = ScreenSpanOf(v, corners, rect, share, 0);
            const std::optional<Vec2> painted = ScreenSpanOf(v, corners, rect, strips->paintedRows[strip], 1);
            byStrips = shown && painted;
            if (!byStrips || shown->y <= 0 || shown->x >= viewWidth) continue;
            const Vec2 solidShare = strips->solidRows[strip];
            const Vec2 solidRows = solidShare.x < solidShare.y ? *ScreenSpanOf(v, corners, rect, solidShare, 1)
                                                               : Vec2{painted->y, painted->y};
            stripsShown.push_back({*shown, *painted, solidRows});
        }
        if (!byStrips) {
            part({rows.x, solid.x}, std::nullopt, false);
            Flush();
            part(solid, std::nullopt, true);
            Flush();
            part({solid.y, rows.y}, std::nullopt, false);
        } else {
            for (const StripShown& strip : stripsShown) {
                const Vec2 painted{std::max(rows.x, strip.painted.x), std::min(rows.y, strip.painted.y)};
                part({painted.x, std::min(painted.y, strip.solid.x)}, strip.columns, false);
                part({std::max(painted.x, strip.solid.y), painted.y}, strip.columns, false);
            }
            Flush();
            for (const StripShown& strip : stripsShown) {
                part({std::max(rows.x, strip.solid.x), std::min(rows.y, strip.solid.y)}, strip.columns, true);
            }
            Flush();
        }
    }
    // Where each strip of a picture drawn strip by strip shows on the screen: its columns, and the rows it paints and
    // those it paints solidly.
    struct StripShown {
        Vec2 columns, painted, solid;
    };
    std::vector<StripShown> stripsShown;

    // Asks for the rasters of an item about to come into view, so that they are ready when it does.
    void AskAhead(const DrawList::Item& item, Vec2 shownPixels) {
        const Layers layers = LayersOf(item);
        for (int l = 0; l < layers.count; ++l) Resolve(item.texture, shownPixels, layers.layer[l].grey);
    }

    // Emits the passes of a planned item whose vertices are placed in `screen`; an upright rectangle with `rows`
    // keeps only those rows of the screen, and with `columns` only those columns, its texture and colours cut to
    // match. With `solidRows`, that part of its picture is known to be solid, so it joins batches drawn without
    // blending.
    void Emit(const DrawList& list, const Drawing& drawing, std::optional<Vec2> rows, bool solidRows = false,
              std::optional<Vec2> columns = std::nullopt) {
        const DrawList::Item& item = list.items()[drawing.item];
        const std::optional<SDL_Rect>& area = drawing.area;
        const DrawList::Vertex* source = list.vertices().data() + item.firstVertex;
        std::array<DrawList::Vertex, 4> cut;
        if ((rows || columns) && item.vertexCount == 4) {
            std::copy(source, source + 4, cut.begin());
            if (rows) CutAlong(cut, 1, *rows);
            if (columns) CutAlong(cut, 0, *columns);
            source = cut.data();
        }
        const Material* material = item.material;
        const Color tint = material ? material->tint() : Color{};
        Color top, bottom;
        const bool gradient = material && material->gradient(top, bottom);
        const Layers layers = LayersOf(item);
        const bool snap = renderer.kind() == RendererKind::Software;
        for (int l = 0; l < layers.count; ++l) {
            const Layer& layer = layers.layer[l];
            // Plain colour joins the batch under way when its texture has a white texel.
            const Resolved resolved =
                item.texture.kind == TextureRef::Kind::None ? Resolve(item.texture, {}, false) : drawing.passes[l];
            if (!resolved.ok) continue;
            Use(resolved.texture, area);
            batchWhite = resolved.white;
            batchSolid = batchSolid && (resolved.solid || solidRows);
            const int base = int(vertices.size());
            for (int i = 0; i < item.vertexCount; ++i) {
                const DrawList::Vertex& v = source[i];
                Vec2 at = screen[i];
                // The software renderer cuts positions down to whole pixels, which loses an edge column; rounding
                // keeps a rectangle that reaches the window's edge on it.
                if (snap) at = {std::round(at.x), std::round(at.y)};
                // A gradient takes the place of the vertex's colour but keeps its alpha, which carries the fade
                // of the groups above it.
                Color color = v.color;
                if (gradient) {
                    const Color shade = Lerp(top, bottom, std::clamp(v.uv.y, 0.0f, 1.0f));
                    color = shade.WithAlpha(shade.a * v.color.a);
                }
                color = color * tint;
                if (layer.grey) color = Greyed(color);
                color.a *= layer.alpha;
                const SDL_Color shade = ToSdl(color);
                batchSolid = batchSolid && shade.a == 255;
                vertices.push_back(
                    {{at.x, at.y},
                     shade,
                     {resolved.uv.x + v.uv.x * resolved.uv.width, resolved.uv.y + v.uv.y * resolved.uv.height}});
            }
            const std::size_t firstIndex = indices.size();
            for (int i = 0; i < item.indexCount; ++i) {
                indices.push_back(base + list.indices()[item.firstIndex + i] - item.firstVertex);
            }
            if (resolved.plainBands) DrawPlainBandsInOneColour(base, firstIndex, resolved);
            if (ReachesPastTexture(base)) CutToTexture(base, firstIndex);
            if (snap && resolved.texture) SplitLargeTurnedTriangles(resolved.texture, firstIndex);
            stats.vertices += item.vertexCount;
            const std::uint64_t look = std::uint64_t(item.texture.kind) << 56 ^ std::uint64_t(layer.grey) << 55 ^
                                       std::uint64_t(area.has_value()) << 54 ^
                                       std::uint64_t(std::uint32_t(item.texture.id)) << 20 ^
                                       std::uint64_t(item.vertexCount);
            AddPiece(base, area, look);
        }
        const double painted = PaintedPixels(list, item, {float(renderer.width()), float(renderer.height())});
        stats.paintedPixels += painted;
        batchPixels += painted;
    }

    // Whether a vertex from `base` on reads the texture above its top or below its bottom. That a picture's place
    // reaches past its texture says nothing of where its vertices lie: a glyph page whose texture as yet holds only
    // its top rows reaches past its bottom, where no glyph lies.
    bool ReachesPastTexture(int base) const {
        return std::any_of(vertices.begin() + base, vertices.end(),
                           [](const SDL_Vertex& v) { return v.tex_coord.y < 0 || v.tex_coord.y > 1; });
    }

    // A picture whose page keeps only its painted rows reaches past the texture's top or bottom, beyond which its
    // rows are clear. SDL draws no geometry with a texture position outside the texture: it refuses the whole call,
    // and each call is handed every vertex of the frame, so one such vertex would leave every textured batch of the
    // frame undrawn. So the item's triangles from `base` on are cut along the texture's top and bottom edges, each
    // vertex of a cut taking its place, colour and texture position from the side it lies on, and what lies beyond,
    // which would draw nothing, is left out.
    void CutToTexture(int base, std::size_t firstIndex) {
        Recut(base, firstIndex, [&](const std::array<SDL_Vertex, 3>& triangle) {
            polygon.assign(triangle.begin(), triangle.end());
            KeepRowsFrom(0, 1);
            KeepRowsFrom(1, -1);
            AddPolygon();
        });
    }

    // A picture whose page keeps one row of each band of rows of one plain colour draws the band in the colour of
    // that row: the item's triangles from `base` on are cut along the ends of each band's stretch of one colour,
    // whose part reads the middle of its row, and the parts between and under them read their rows where the page
    // holds them, moved up by the rows it leaves off above.
    void DrawPlainBandsInOneColour(int base, std::size_t firstIndex, const Resolved& resolved) {
        const std::vector<Vec2>& bands = *resolved.plainBands;
        const auto onPage = [&](float row) { return resolved.uv.y + row * resolved.uv.height; };
        const float firstBand = onPage(bands.front().x);
        const bool reaches = std::any_of(vertices.begin() + base, vertices.end(),
                                         [&](const SDL_Vertex& v) { return v.tex_coord.y > firstBand; });
        if (!reaches) return;
        Recut(base, firstIndex, [&](const std::array<SDL_Vertex, 3>& triangle) {
            // What lies between `from` and `to` (none: no end that way), moved up by `up` or, with `row`, reading it.
            const auto piece = [&](std::optional<float> from, std::optional<float> to, float up,
                                   std::optional<float> row) {
                polygon.assign(triangle.begin(), triangle.end());
                if (from) KeepRowsFrom(*from, 1);
                if (to) KeepRowsFrom(*to, -1);
                for (SDL_Vertex& v : polygon) v.tex_coord.y = row ? *row : v.tex_coord.y - up;
                AddPolygon();
            };
            std::optional<float> above;
            float up = 0;
            for (const Vec2& band : bands) {
                const float from = onPage(band.x);
                const std::optional<float> to = band.y < 1 ? std::optional(onPage(band.y)) : std::nullopt;
                piece(above, from, up, std::nullopt);
                piece(from, to, up, from - up);
                if (!to) return;
                up += *to - from;
                above = to;
            }
            piece(above, std::nullopt, up, std::nullopt);
        });
    }

    // Cuts the item's triangles from `base` on anew: `cut` is handed each of them in turn and adds the parts of it
    // that are drawn (AddPolygon).
    template <typename Cut>
    void Recut(int base, std::size_t firstIndex, Cut cut) {
        const std::vector<SDL_Vertex> whole(vertices.begin() + base, vertices.end());
        const std::vector<int> triangles(indices.begin() + std::ptrdiff_t(firstIndex), indices.end());
        vertices.resize(std::size_t(base));
        indices.resize(firstIndex);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            cut(std::array{whole[triangles[i] - base], whole[triangles[i + 1] - base], whole[triangles[i + 2] - base]});
        }
    }

    // Adds the convex polygon `polygon` as triangles about its first corner.
    void AddPolygon() {
        if (polygon.size() < 3) return;
        const int first = int(vertices.size());
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
        for (int corner = 1; corner + 1 < int(polygon.size()); ++corner) {
            indices.insert(indices.end(), {first, first + corner, first + corner + 1});
        }
    }

    // Keeps the part of the convex polygon `polygon` whose texture rows lie at `edge` or beyond it in the direction
    // `side` (1: down the texture, -1: up it).
    void KeepRowsFrom(float edge, float side) {
        polygonPart.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SDL_Vertex& a = polygon[i];
            const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
            const float da = side * (a.tex_coord.y - edge), db = side * (b.tex_coord.y - edge);
            if (da >= 0) polygonPart.push_back(a);
            if ((da >= 0) == (db >= 0)) continue;
            const float t = da / (da - db);
            const auto mix = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(x + (float(y) - float(x)) * t)); };
            polygonPart.push_back(
                {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                 {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                  mix(a.color.a, b.color.a)},
                 {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, edge}});
        }
        polygon.swap(polygonPart);
    }
    std::vector<SDL_Vertex> polygon, polygonPart;  // a triangle being cut, and the part a cut keeps

    // SDL's software renderer sums a textured triangle's texel coordinates in 32 bits, weighted by the triangle's
    // area: a large turned triangle from a large texture overflows and reads outside the texture (a crash on the map
    // at 1280x720). So on that renderer each such triangle from `firstIndex` on is cut at its edges' midpoints into
    // four, again until none is large enough; the picture stays the same. Upright rectangles, which SDL copies
    // without that sum, are left whole.
    void SplitLargeTurnedTriangles(SDL_Texture* page, std::size_t firstIndex) {
        int width = 0, height = 0;
        if (SDL_QueryTexture(page, nullptr, nullptr, &width, &height) != 0) return;
        const Vec2 texels{float(width), float(height)};
        for (std::size_t i = firstIndex; i < indices.size();) {
            const std::array<int, 3> corner{indices[i], indices[i + 1], indices[i + 2]};
            if (!TooLargeForSoftware(corner, texels)) {
                i += 3;
                continue;
            }
            const auto middle = [&](int a, int b) {
                const SDL_Vertex& p = vertices[std::size_t(a)];
                const SDL_Vertex& q = vertices[std::size_t(b)];
                const auto half = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
                vertices.push_back({{(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2},
                                    {half(p.color.r, q.color.r), half(p.color.g, q.color.g), half(p.color.b, q.color.b),
                                     half(p.color.a, q.color.a)},
                                    {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2}});
                return int(vertices.size()) - 1;
            };
            const int ab = middle(corner[0], corner[1]);
            const int bc = middle(corner[1], corner[2]);
            const int ca = middle(corner[2], corner[0]);
            // The triangle's place holds its middle quarter, which is looked at again; the three corner quarters
            // go to the end, where the loop comes to them.
            indices[i] = ab;
            indices[i + 1] = bc;
            indices[i + 2] = ca;
            indices.insert(indices.end(), {corner[0], ab, ca, ab, corner[1], bc, ca, bc, corner[2]});
        }
    }

    // Whether SDL's software renderer would overflow on the triangle: its doubled area in half pixels times its span
    // in texels, with room to spare, unless it is half of an upright rectangle with its texture upright on it, which
    // SDL copies. A picture turned a quarter, on whole pixels, is an upright rectangle too, but its texture runs across
    // it, and SDL draws it as triangles.
    bool TooLargeForSoftware(const std::array<int, 3>& corner, Vec2 texels) const {
        const SDL_Vertex& a = vertices[std::size_t(corner[0])];
        const SDL_Vertex& b = vertices[std::size_t(corner[1])];
        const SDL_Vertex& c = vertices[std::size_t(corner[2])];
        const auto upright = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (p.position.x == q.position.x && p.tex_coord.x == q.tex_coord.x) ||
                   (p.position.y == q.position.y && p.tex_coord.y == q.tex_coord.y);
        };
        if (int(upright(a, b)) + int(upright(b, c)) + int(upright(c, a)) >= 2) return false;
        const double area = std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                                     double(c.position.x - a.position.x) * double(b.position.y - a.position.y));
        const auto span = [](float p, float q, float r) { return std::max({p, q, r}) - std::min({p, q, r}); };
        const double texelSpan = std::max(double(span(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x) * texels.x),
                                          double(span(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y) * texels.y));
        return area * 4 * texelSpan > double(1 << 28);
    }

    // Notes what the pass whose vertices begin at `base` paints: its texture, clip and vertices, and the pixels it
    // reaches, a pixel wider all round for the edges that the renderer smooths or rounds.
    void AddPiece(int base, const std::optional<SDL_Rect>& area, std::uint64_t look) {
        const std::span<const SDL_Vertex> painted(vertices.data() + base, vertices.size() - std::size_t(base));
        Digest digest;
        digest.Add(texture);
        const SDL_Rect clipped = area.value_or(SDL_Rect{0, 0, 0, 0});
        digest.AddBytes(std::span(&clipped, 1));
        digest.AddBytes(painted);
        ScreenRect reach{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        Vec4 tone{0, 0, 0, 0};
        for (const SDL_Vertex& v : painted) {
            reach.low = glm::min(reach.low, Vec2{v.position.x, v.position.y});
            reach.high = glm::max(reach.high, Vec2{v.position.x, v.position.y});
            tone += Vec4{v.color.r, v.color.g, v.color.b, v.color.a};
        }
        if (!painted.empty()) tone /= 255.0f * float(painted.size());
        reach.low -= Vec2{1, 1};
        reach.high += Vec2{1, 1};
        if (area) {
            reach.low = glm::max(reach.low, Vec2{float(area->x), float(area->y)});
            reach.high = glm::min(reach.high, Vec2{float(area->x + area->w), float(area->y + area->h)});
        }
        pieces.push_back({digest.value(), reach, look, tone});
        batchReach.low = glm::min(batchReach.low, reach.low);
        batchReach.high = glm::max(batchReach.high, reach.high);
    }

    // The parts of the view in which this frame's pieces differ from those the target holds: each changed piece's
    // old and new reach, joined with those near enough that one rectangle round both costs little more than the two,
    // so that things moving far apart (a head bobbing, a timer ticking in a corner) are drawn again each on its own;
    // nothing when the whole view is to be drawn: what the target holds is not known, or pieces were added or taken
    // away.
    std::optional<std::vector<ScreenRect>> ChangedParts(Vec2 view) const {
        if (!drawnKnown || drawnTarget != SDL_GetRenderTarget(sdl()) || drawnView != view ||
            drawnPieces.size() != pieces.size() || !renderer.HoldsLastFrame()) {
            return std::nullopt;
        }
        std::vector<ScreenRect> parts;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].digest == drawnPieces[i].digest) continue;
            for (ScreenRect reach : {pieces[i].reach, drawnPieces[i].reach}) {
                reach.low = glm::max(reach.low, Vec2{0, 0});
                reach.high = glm::min(reach.high, view);
                if (reach.high.x > reach.low.x && reach.high.y > reach.low.y) JoinPart(parts, reach);
            }
        }
        // Each part draws the batches that reach into it again: past a few, one rectangle round them all is cheaper.
        if (parts.size() > kMostChangedParts) {
            ScreenRect all = parts.front();
            for (const ScreenRect& part : parts) all = Round(all, part);
            parts.assign(1, all);
        }
        return parts;
    }

    static ScreenRect Round(const ScreenRect& a, const ScreenRect& b) {
        return {glm::min(a.low, b.low), glm::max(a.high, b.high)};
    }
    static float Area(const ScreenRect& r) {
        return std::max(0.0f, r.high.x - r.low.x) * std::max(0.0f, r.high.y - r.low.y);
    }

    // Adds a rectangle to the parts, joined with each part that one rectangle round the two costs little more than
    // the two apart (overlapping ones among them), again with what the joined one then meets.
    static void JoinPart(std::vector<ScreenRect>& parts, ScreenRect added) {
        for (std::size_t i = 0; i < parts.size();) {
            const ScreenRect round = Round(parts[i], added);
            if (Area(round) > Area(parts[i]) + Area(added) + kJoinedPartSlack) {
                ++i;
                continue;
            }
            added = round;
            parts[i] = parts.back();
            parts.pop_back();
            i = 0;
        }
        parts.push_back(added);
    }

    // Paints what lies under the frame's items, within `part` (the whole target when there is none): the background,
    // and over it the blurred backdrop when there is one, which covers the view.
    void PaintUnder(Color background, bool blurred, const SDL_Rect* part) {
        if (!part) {
            renderer.Clear(background);
        } else if (!blurred) {
            const SDL_Color fill = ToSdl(background);
            SDL_RenderSetClipRect(sdl(), part);
            SDL_SetRenderDrawColor(sdl(), fill.r, fill.g, fill.b, fill.a);
            SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(sdl(), part);
            SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
        }
        if (!blurred) return;
        SDL_RenderSetClipRect(sdl(), part);
        SDL_SetTextureBlendMode(small[0], SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl(), small[0], nullptr, nullptr);
        renderer.CountDrawCall();
    }

    // Paints the kept batches over what lies under them, within each changed part only when there are parts: the
    // rest of the target keeps the picture it holds, which is this frame's there.
    void DrawKeptBatches(const std::optional<std::vector<ScreenRect>>& changed, Color background, bool blurred,
                         Vec2 view) {
        stats.redrawnPixels = 0;
        for (const ScreenRect& drawn : changed.value_or(std::vector{ScreenRect{{0, 0}, view}})) {
            const int x0 = int(std::floor(drawn.low.x)), y0 = int(std::floor(drawn.low.y));
            SDL_Rect part{x0, y0, int(std::ceil(drawn.high.x)) - x0, int(std::ceil(drawn.high.y)) - y0};
            if (part.w <= 0 || part.h <= 0) continue;
            stats.redrawnPixels += double(part.w) * part.h;
            PaintUnder(background, blurred, changed ? &part : nullptr);
            for (const Batch& batch : batches) {
                if (batch.reach.high.x <= drawn.low.x || batch.reach.low.x >= drawn.high.x ||
                    batch.reach.high.y <= drawn.low.y || batch.reach.low.y >= drawn.high.y) {
                    continue;
                }
                SDL_Rect clipped = part;
                if (batch.clip && !SDL_IntersectRect(&*batch.clip, &part, &clipped)) continue;
                SDL_RenderSetClipRect(sdl(), &clipped);
                DrawBatch(batch.texture, batch.solid, batch.firstIndex, batch.indexCount);
            }
        }
    }

    // The pixels of the view that the item placed in `screen` spans, its triangles' corners held to the view.
    double PaintedPixels(const DrawList& list, const DrawList::Item& item, Vec2 view) const {
        double area = 0;
        const auto held = [&](int index) { return glm::clamp(screen[index - item.firstVertex], Vec2{0, 0}, view); };
        for (int i = 0; i + 2 < item.indexCount; i += 3) {
            const int* corner = list.indices().data() + item.firstIndex + i;
            const Vec2 a = held(corner[0]), b = held(corner[1]), c = held(corner[2]);
            area += std::abs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }

    // Moves two edges of an upright rectangle that Locate placed, its `cut` vertices, to `span`: with `axis` 1 its
    // top and bottom edges to those rows, with 0 its left and right ones to those columns, each vertex sliding along
    // its side with its texture position and colour.
    void CutAlong(std::array<DrawList::Vertex, 4>& cut, int axis, Vec2 span) {
        const std::array<DrawList::Vertex, 4> source = cut;
        const float low = std::min({screen[0][axis], screen[1][axis], screen[2][axis], screen[3][axis]});
        const float high = std::max({screen[0][axis], screen[1][axis], screen[2][axis], screen[3][axis]});
        const int across = 1 - axis;
        for (int i = 0; i < 4; ++i) {
            const bool atLow = std::abs(screen[i][axis] - low) < kSolidTolerance;
            const float edge = atLow ? span.x : span.y;
            int other = 0;  // the vertex at the other end of this one's side
            while (other < 4 &&
                   (other == i || std::abs(screen[other][across] - screen[i][across]) >= kSolidTolerance)) {
                ++other;
            }
            if (other == 4 || high <= low) continue;
            const float t = std::abs(edge - screen[i][axis]) / (high - low);
            cut[i].uv = glm::mix(source[i].uv, source[other].uv, t);
            cut[i].color = Lerp(source[i].color, source[other].color, t);
            screen[i][axis] = edge;
        }
    }

    // Where each image's world sprites showed on the screen this frame and the last (summed, with their count): art
    // beside the view whose image keeps its place there (a sky's side copies, hung on the camera for wider windows)
    // will not scroll in, so only art that moves against the view asks for its rasters before it comes into sight.
    std::vector<Vec3> placesNow, placesBefore;
    std::vector<std::pair<int, Vec2>> aheadOfView;  // world items beside the view, with their shown pixels
    std::vector<Vec2> largestShown;                 // by image: its largest size on the screen this frame
    // By image, while the world is drawn: its largest size on the screen once the camera has come as near as it may.
    std::vector<Vec2> largestReach;

    Vec2 ReachOf(ImageId image) const {
        return image >= 0 && image < ImageId(largestReach.size()) ? largestReach[image] : Vec2{0, 0};
    }

    // Plans the drawing of the world's items (DrawPlanned draws them).
    void PlanWorld(const DrawList& list, const Camera& camera, Vec2 view, bool followPlaces) {
        const Projector project(camera, view);
        const float ahead = kWorldAheadOfView * view.x;
        SortWorldInto(list, camera, groupUnits, sortKeys, sorted);
        // Every world sprite of one image shares the raster of its largest showing this frame: particles of one
        // picture at many sizes (smoke that swells as it rises) would otherwise alternate between rasters on
        // different pages and break the batch at every particle.
        largestShown.assign(largestShown.size(), Vec2{0, 0});
        largestReach.assign(largestShown.size(), Vec2{0, 0});
        for (int index : sorted) {
            const DrawList::Item& item = list.items()[index];
            if (item.texture.kind != TextureRef::Kind::Image || item.texture.id < 0 || item.canvasPlaceholder) continue;
            if (int(largestShown.size()) <= item.texture.id) {
                largestShown.resize(item.texture.id + 1, Vec2{0, 0});
                largestReach.resize(item.texture.id + 1, Vec2{0, 0});
            }
            const float depth = camera.ToView(item.origin).z;
            Vec2& largest = largestShown[item.texture.id];
            largest = glm::max(largest, item.shownSize * camera.PixelsPerUnit(depth, view));
            const float nearest = std::max(depth - camera.approach, camera.nearPlane);
            Vec2& reach = largestReach[item.texture.id];
            reach = glm::max(reach, item.shownSize * camera.PixelsPerUnit(nearest, view));
        }
        const auto shownOf = [&](const DrawList::Item& item, float pixelsPerUnit) {
            const bool image = item.texture.kind == TextureRef::Kind::Image && item.texture.id >= 0;
            return image ? largestShown[item.texture.id] : item.shownSize * pixelsPerUnit;
        };
        if (followPlaces) {
            placesNow.assign(placesNow.size(), Vec3{0, 0, 0});
            aheadOfView.clear();
        }
        PlanWorldRows(list, camera, view, project, [&](const DrawList::Item& item) {
            return shownOf(item, camera.PixelsPerUnit(camera.ToView(item.origin).z, view));
        });
        for (std::size_t at = 0; at < sorted.size(); ++at) {
            const int index = sorted[at];
            const DrawList::Item& item = list.items()[index];
            const bool image = item.texture.kind == TextureRef::Kind::Image && item.texture.id >= 0;
            if (followPlaces && image && !item.canvasPlaceholder) {
                if (int(placesNow.size()) <= item.texture.id) placesNow.resize(item.texture.id + 1, Vec3{0, 0, 0});
                if (Vec3 at; project(item.origin, at)) placesNow[item.texture.id] += Vec3{at.x, at.y, 1};
            }
            const float pixelsPerUnit = camera.PixelsPerUnit(camera.ToView(item.origin).z, view);
            if (item.canvasPlaceholder) {
                const auto& canvas = list.canvases()[item.canvas];
                const float pixels = pixelsPerUnit * glm::length(Vec3(canvas.settings.transform[0]));
                for (int meshIndex : canvas.items) {
                    const auto& mesh = list.items()[meshIndex];
                    const Sight sight = Locate(list, mesh, view, ahead, [&](Vec3 p, Vec2& out) {
                        Vec3 projected;
                        if (!project(Vec3(canvas.settings.transform * glm::vec4(p, 1)), projected)) return false;
                        out = Vec2(projected);
                        return true;
                    });
                    Plan(list, meshIndex, sight, mesh.shownSize * pixels, std::nullopt);
                }
                continue;
            }
            // What reaches behind the camera or past its far plane is not drawn.
            const Sight sight = Locate(list, item, view, ahead, [&](Vec3 p, Vec2& out) {
                Vec3 projected;
                if (!project(p, projected) || projected.z > camera.farPlane) return false;
                out = Vec2(projected);
                return true;
            });
            if (followPlaces && image && sight == Sight::Ahead) {
                ++stats.culled;
                aheadOfView.emplace_back(index, shownOf(item, pixelsPerUnit));
                continue;
            }
            const Vec2 rows = worldRowsLeft[at];
            if (sight == Sight::Shown && rows.x >= rows.y) {
                ++stats.covered;
                continue;
            }
            const bool cut = rows.x > -1e29f || rows.y < 1e29f;
            const Vec2 solid = worldSolidRows[at];
            if (sight == Sight::Shown && solid.x < solid.y) {
                Plan(list, index, sight, shownOf(item, pixelsPerUnit), std::nullopt, cut ? rows : RowsOfPlaced(),
                     solid);
                continue;
            }
            Plan(list, index, sight, shownOf(item, pixelsPerUnit), std::nullopt,
                 cut ? std::optional<Vec2>(rows) : std::nullopt);
        }
        // The canvases' pictures do not come nearer with the camera.
        if (!followPlaces) {
            largestReach.clear();
            return;
        }
        placesBefore.resize(placesNow.size(), Vec3{0, 0, 0});
        for (const auto& [index, shownPixels] : aheadOfView) {
            const DrawList::Item& item = list.items()[index];
            // Art not seen before has not been seen to move: it asks once it does.
            const Vec3 before = placesBefore[item.texture.id], now = placesNow[item.texture.id];
            if (before.z > 0 &&
                (now.z != before.z || glm::distance(Vec2(now) / now.z, Vec2(before) / before.z) > kWorldAheadMotion)) {
                AskAhead(item, shownPixels);
            }
        }
        placesBefore.swap(placesNow);
        largestReach.clear();
    }

    // Lists the screen canvases' meshes in the order they are drawn: the Ui canvases, then from `lateBegin` the LateUi
    // ones, each stage's canvases by layer and order.
    void GatherCanvasMeshes(const DrawList& list) {
        canvasMeshes.clear();
        for (const CanvasStage stage : {CanvasStage::Ui, CanvasStage::LateUi}) {
            if (stage == CanvasStage::LateUi) lateBegin = canvasMeshes.size();
            std::vector<int>& order = canvasOrder;
            order.clear();
            for (int i = 0; i < int(list.canvases().size()); ++i) {
                const auto& settings = list.canvases()[i].settings;
                if (!settings.worldSpace && settings.stage == stage) order.push_back(i);
            }
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const SortKey& ka = list.canvases()[a].settings.sort;
                const SortKey& kb = list.canvases()[b].settings.sort;
                return ka.layer != kb.layer ? ka.layer < kb.layer : ka.order < kb.order;
            });
            for (int c : order) {
                for (int index : list.canvases()[c].items) canvasMeshes.push_back({c, index});
            }
        }
    }

    // The screen rectangle of a canvas mesh that is an upright rectangle whose texture positions and colours change
    // evenly across it (so that cutting rows off it changes no pixel of the rest); nothing for any other mesh.
    std::optional<ScreenRect> UprightRectOf(const DrawList& list, const CanvasMesh& entry, Vec2 view) const {
        const DrawList::Item& item = list.items()[entry.item];
        if (item.vertexCount != 4 || item.texture.kind == TextureRef::Kind::Glyphs) return std::nullopt;
        return UprightRect(list.vertices().data() + item.firstVertex, CornersOf(list, entry, view));
    }

    // Where the first four vertices of a canvas mesh lie on the screen.
    static std::array<Vec2, 4> CornersOf(const DrawList& list, const CanvasMesh& entry, Vec2 view) {
        const float scale = list.canvases()[entry.canvas].settings.scale;
        const DrawList::Vertex* v = list.vertices().data() + list.items()[entry.item].firstVertex;
        std::array<Vec2, 4> at;
        for (int i = 0; i < 4; ++i) at[i] = {v[i].position.x * scale, view.y - v[i].position.y * scale};
        return at;
    }

    // The screen rectangle of four vertices placed at `at`, when they make an upright rectangle whose texture
    // positions and colours change evenly across it.
    static std::optional<ScreenRect> UprightRect(const DrawList::Vertex* v, const std::array<Vec2, 4>& at) {
        Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
        for (const Vec2& corner : at) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        int corners = 0, byCorner[4] = {-1, -1, -1, -1};  // left top, right top, left bottom, right bottom
        for (int i = 0; i < 4; ++i) {
            const bool left = std::abs(at[i].x - low.x) < kSolidTolerance;
            const bool right = std::abs(at[i].x - high.x) < kSolidTolerance;
            const bool top = std::abs(at[i].y - low.y) < kSolidTolerance;
            const bool bottom = std::abs(at[i].y - high.y) < kSolidTolerance;
            if ((!left && !right) || (!top && !bottom)) return std::nullopt;  // turned or bent
            const int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
            corners |= 1 << corner;
            byCorner[corner] = i;
        }
        if (corners != 15) return std::nullopt;
        const auto& lt = v[byCorner[0]];
        const auto& rt = v[byCorner[1]];
        const auto& lb = v[byCorner[2]];
        const auto& rb = v[byCorner[3]];
        const Vec2 uvSkew = lt.uv + rb.uv - rt.uv - lb.uv;
        if (std::abs(uvSkew.x) > 1e-4f || std::abs(uvSkew.y) > 1e-4f) return std::nullopt;
        if (!(lt.color == rt.color) || !(lb.color == rb.color)) return std::nullopt;
        return ScreenRect{low, high};
    }

    // Whether an unclipped item paints every pixel it covers in solid colour wherever its picture is solid: one pass,
    // no translucent tint, gradient or vertex colour, and texture positions within its picture.
    static bool PaintsSolidly(const DrawList& list, const DrawList::Item& item) {
        if (item.clip) return false;
        const Material* material = item.material;
        if (LayersOf(item).count != 1 || (material && material->tint().a < 1)) return false;
        Color top, bottom;
        const bool gradient = material && material->gradient(top, bottom);
        if (gradient && (top.a < 1 || bottom.a < 1)) return false;
        const DrawList::Vertex* v = list.vertices().data() + item.firstVertex;
        for (int i = 0; i < item.vertexCount; ++i) {
            if (v[i].color.a < 1 || v[i].uv.x < 0 || v[i].uv.x > 1 || v[i].uv.y < 0 || v[i].uv.y > 1) {
                return false;
            }
        }
        return true;
    }

    // The part of the screen that a canvas mesh paints over solidly: an upright rectangle of solid colour, or of a
    // raster's solid rows, unclipped; nothing otherwise. Only a rectangle that reaches into the view has its raster
    // looked at, so that art beside the view asks for none.
    std::optional<ScreenRect> SolidRectOf(const DrawList& list, const CanvasMesh& entry, Vec2 view) {
        const DrawList::Item& item = list.items()[entry.item];
        if (!PaintsSolidly(list, item)) return std::nullopt;
        const std::optional<ScreenRect> rect = UprightRectOf(list, entry, view);
        if (!rect || item.texture.kind != TextureRef::Kind::Image) return rect;
        const float scale = list.canvases()[entry.canvas].settings.scale;
        return SolidRowsOf(item, list.vertices().data() + item.firstVertex, CornersOf(list, entry, view), *rect,
                           item.shownSize * scale, view);
    }

    // The part of an upright picture's rectangle on the screen (its vertices placed at `at`) that its raster's solid
    // rows paint; nothing when none do, or when the rectangle lies beside the view.
    std::optional<ScreenRect> SolidRowsOf(const DrawList::Item& item, const DrawList::Vertex* v,
                                          const std::array<Vec2, 4>& at, ScreenRect rect, Vec2 shownPixels, Vec2 view) {
        const auto raster = RasterInView(item, rect, shownPixels, view);
        if (!raster || raster->solidRows.x >= raster->solidRows.y) return std::nullopt;
        const std::optional<Vec2> rows = ScreenSpanOf(v, at, rect, raster->solidRows, 1);
        if (!rows || rows->y <= rows->x) return std::nullopt;
        rect.low.y = rows->x;
        rect.high.y = rows->y;
        return rect;
    }

    // The rows of the screen outside which an upright picture's rectangle (its vertices placed at `at`) shows only
    // clear rows of its raster, which blend nothing into the picture (the sky above a landscape layer's hills);
    // nothing when its raster's edge rows are painted, its texture reaches beyond the image, or it lies beside the
    // view.
    std::optional<Vec2> PaintedRowsOf(const DrawList::Item& item, const DrawList::Vertex* v,
                                      const std::array<Vec2, 4>& at, ScreenRect rect, Vec2 shownPixels, Vec2 view) {
        if (item.texture.kind != TextureRef::Kind::Image) return std::nullopt;
        for (int i = 0; i < 4; ++i) {
            if (v[i].uv.y < 0 || v[i].uv.y > 1) return std::nullopt;
        }
        const auto raster = RasterInView(item, rect, shownPixels, view);
        if (!raster || raster->paintedRows == Vec2{0, 1}) return std::nullopt;
        return ScreenSpanOf(v, at, rect, raster->paintedRows, 1);
    }

    // The raster that an image's picture is drawn from, for a rectangle that reaches into the view: art beside the
    // view asks for none.
    std::optional<RasterView> RasterInView(const DrawList::Item& item, ScreenRect rect, Vec2 shownPixels, Vec2 view) {
        if (rect.high.x <= 0.5f || rect.high.y <= 0.5f || rect.low.x >= view.x - 0.5f || rect.low.y >= view.y - 0.5f) {
            return std::nullopt;
        }
        return rasters.Find(item.texture.id, shownPixels, LayersOf(item).layer[0].grey, ReachOf(item.texture.id));
    }

    // The rows of the screen (`axis` 1), or its columns (0), within an upright picture's rectangle (its vertices
    // placed at `at`), that show the rows `fractions` of its image (from the top, as fractions of its height), or its
    // columns (from the left, of its width); nothing when its texture does not run along that axis.
    static std::optional<Vec2> ScreenSpanOf(const DrawList::Vertex* v, const std::array<Vec2, 4>& at, ScreenRect rect,
                                            Vec2 fractions, int axis) {
        // The rectangle's top (or left) edge shows the texture position of its vertices there.
        float uvLow = 0, uvHigh = 0;
        for (int i = 0; i < 4; ++i) {
            (std::abs(at[i][axis] - rect.low[axis]) < kSolidTolerance ? uvLow : uvHigh) = v[i].uv[axis];
        }
        if (std::abs(uvHigh - uvLow) < 1e-6f) return std::nullopt;
        const auto screenAt = [&](float uv) {
            return rect.low[axis] + (uv - uvLow) / (uvHigh - uvLow) * (rect.high[axis] - rect.low[axis]);
        };
        const float a = screenAt(fractions.x), b = screenAt(fractions.y);
        return Vec2{std::max(rect.low[axis], std::min(a, b)), std::min(rect.high[axis], std::max(a, b))};
    }

    // The rows left to draw of an upright picture: those that `solidsAbove` leave (RowsLeftOf), and of them, with
    // OpenGL, those that its raster paints. A picture hidden whole asks for no raster.
    template <class Painted>
    Vec2 RowsToDraw(ScreenRect upright, Vec2 view, Painted&& painted) {
        Vec2 left = RowsLeftOf(upright, view);
        if (renderer.kind() != RendererKind::OpenGl || left.x >= left.y) return left;
        if (const std::optional<Vec2> rows = painted()) left = {std::max(left.x, rows->x), std::min(left.y, rows->y)};
        return left;
    }

    // Walks the world's items back from the last one drawn, as PlanCanvases walks the canvas meshes: an upright
    // picture loses the rows at its top and bottom that solid pictures drawn after it hide whole (a far layer of a
    // landscape behind the ground of a nearer one), and notes the rows that its own raster paints solidly. `shown`
    // gives an item's size on the screen, as it is drawn. Only with OpenGL, which samples a picture cut into rows
    // where it sampled the whole: SDL's software renderer copies an upright rectangle from whole texels, so a cut
    // where no row of texels ends would move what is left of the picture by part of a texel.
    template <class Project, class Shown>
    void PlanWorldRows(const DrawList& list, const Camera& camera, Vec2 view, Project&& project, Shown&& shown) {
        solidsAbove.clear();
        worldRowsLeft.assign(sorted.size(), Vec2{-1e30f, 1e30f});
        worldSolidRows.assign(sorted.size(), Vec2{0, 0});
        if (renderer.kind() != RendererKind::OpenGl) return;
        for (std::size_t at = sorted.size(); at-- > 0;) {
            const DrawList::Item& item = list.items()[sorted[at]];
            if (item.canvasPlaceholder || item.vertexCount != 4 || item.texture.kind == TextureRef::Kind::Glyphs) {
                continue;
            }
            const DrawList::Vertex* v = list.vertices().data() + item.firstVertex;
            std::array<Vec2, 4> corners;
            bool placed = true;
            for (int i = 0; i < 4 && placed; ++i) {
                Vec3 projected{0, 0, 0};
                placed = project(v[i].position, projected) && projected.z <= camera.farPlane;
                corners[i] = Vec2(projected);
            }
            if (!placed) continue;
            const std::optional<ScreenRect> upright = UprightRect(v, corners);
            if (!upright) continue;
            const Vec2 left = RowsToDraw(*upright, view,
                                         [&] { return PaintedRowsOf(item, v, corners, *upright, shown(item), view); });
            if (left != Vec2{upright->low.y, upright->high.y}) worldRowsLeft[at] = left;
            if (left.x >= left.y || !PaintsSolidly(list, item)) continue;
            const std::optional<ScreenRect> solid = item.texture.kind == TextureRef::Kind::Image
                                                        ? SolidRowsOf(item, v, corners, *upright, shown(item), view)
                                                        : upright;
            if (!solid) continue;
            solidsAbove.push_back(*solid);
            worldSolidRows[at] = SolidBand(*upright, *solid, left, view);
        }
    }

    // The rows of a picture's upright rectangle, of those `left` to draw, that its `solid` part covers, when that part
    // is not the whole of it and covers at least kLeastBandShare of the view; empty otherwise, and the picture is
    // drawn in one piece.
    static Vec2 SolidBand(const ScreenRect& upright, const ScreenRect& solid, Vec2 left, Vec2 view) {
        if (solid.low.y <= upright.low.y && solid.high.y >= upright.high.y) return {0, 0};
        const Vec2 band{std::max(solid.low.y, left.x), std::min(solid.high.y, left.y)};
        const float width = std::min(solid.high.x, view.x) - std::max(solid.low.x, 0.0f);
        return (band.y - band.x) * width >= kLeastBandShare * view.x * view.y ? band : Vec2{0, 0};
    }

    // Whether spans along one side of the view leave none of its pixel centres between 0 and `length` bare.
    static bool Spans(std::vector<Vec2>& spans, float length) { return Reaches(spans, 0.5f, length - 0.5f); }
    // Whether the spans, joined, run from `from` to `to` without a gap.
    static bool Reaches(std::vector<Vec2>& spans, float from, float to) {
        std::sort(spans.begin(), spans.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        float reach = from;
        for (const Vec2& span : spans) {
            if (reach >= to) return true;
            if (span.x > reach + kSolidTolerance) return false;
            reach = std::max(reach, span.y);
        }
        return reach >= to;
    }

    // The rows of an upright rectangle on the screen left to draw once what `solidsAbove` hide is taken off its top
    // and bottom (rows hidden in its middle are drawn, so that it stays one rectangle); empty when all are hidden.
    // What is left reaches a pixel under the solid rows at each cut, so that no row is left bare between the two.
    Vec2 RowsLeftOf(ScreenRect rect, Vec2 view) {
        const float x0 = std::max(rect.low.x, 0.0f), x1 = std::min(rect.high.x, view.x);
        Vec2 rows{rect.low.y, rect.high.y};
        if (solidsAbove.empty() || x1 <= x0) return rows;
        slabs.assign({rect.low.y, rect.high.y});
        for (const ScreenRect& solid : solidsAbove) {
            for (float y : {solid.low.y, solid.high.y}) {
                if (y > rect.low.y && y < rect.high.y) slabs.push_back(y);
            }
        }
        std::sort(slabs.begin(), slabs.end());
        const auto hidden = [&](float top, float bottom) {
            spans.clear();
            for (const ScreenRect& solid : solidsAbove) {
                if (solid.low.y <= top && solid.high.y >= bottom) spans.push_back({solid.low.x, solid.high.x});
            }
            return Reaches(spans, x0, x1);
        };
        std::size_t first = 0, last = slabs.size() - 1;
        while (first < last && hidden(slabs[first], slabs[first + 1])) ++first;
        while (last > first && hidden(slabs[last - 1], slabs[last])) --last;
        if (first == last) return {slabs[first], slabs[first]};
        return {first > 0 ? std::max(rect.low.y, slabs[first] - 1) : rect.low.y,
                last + 1 < slabs.size() ? std::min(rect.high.y, slabs[last] + 1) : rect.high.y};
    }

    // Walks the canvas meshes back from the last one drawn, each solid one hiding what lies under it from those
    // before it. Gives the first mesh worth drawing: when solid meshes from it on cover every pixel of the view
    // between them (a landscape's sky, a black fade), the world and the meshes before it would only be painted over.
    // Nothing when the view is never covered whole; rectangles that span the view's height are joined across, those
    // that span its width down, which is how backdrops are laid. Of the meshes it keeps, an upright rectangle loses
    // the rows at its top and bottom that solid meshes above it hide whole (the sky behind a landscape's ground), and
    // has the rows that its own raster paints solidly noted for DrawInBands. Under a blurred picture the LateUi
    // canvases hide nothing: the blur reads what lies under them.
    std::optional<std::size_t> PlanCanvases(const DrawList& list, Vec2 view) {
        across.clear();
        down.clear();
        solidsAbove.clear();
        rowsLeft.assign(canvasMeshes.size(), Vec2{-1e30f, 1e30f});
        solidRows.assign(canvasMeshes.size(), Vec2{0, 0});
        for (std::size_t at = canvasMeshes.size(); at-- > 0;) {
            if (blur && at + 1 == lateBegin) solidsAbove.clear();
            const auto upright = UprightRectOf(list, canvasMeshes[at], view);
            Vec2 left{0, 0};
            if (upright) {
                const DrawList::Item& item = list.items()[canvasMeshes[at].item];
                left = RowsToDraw(*upright, view, [&] {
                    const float scale = list.canvases()[canvasMeshes[at].canvas].settings.scale;
                    return PaintedRowsOf(item, list.vertices().data() + item.firstVertex,
                                         CornersOf(list, canvasMeshes[at], view), *upright, item.shownSize * scale,
                                         view);
                });
                if (left != Vec2{upright->low.y, upright->high.y}) rowsLeft[at] = left;
            }
            const auto solid = SolidRectOf(list, canvasMeshes[at], view);
            if (!solid) continue;
            if (upright && renderer.kind() == RendererKind::OpenGl) {
                solidRows[at] = SolidBand(*upright, *solid, left, view);
            }
            const bool tall = solid->low.y <= 0.5f && solid->high.y >= view.y - 0.5f && solid->high.x > 0.5f &&
                              solid->low.x < view.x - 0.5f;
            const bool wide = solid->low.x <= 0.5f && solid->high.x >= view.x - 0.5f && solid->high.y > 0.5f &&
                              solid->low.y < view.y - 0.5f;
            if (tall || wide) {
                std::vector<Vec2>& sideSpans = tall ? across : down;
                sideSpans.push_back(tall ? Vec2{solid->low.x, solid->high.x} : Vec2{solid->low.y, solid->high.y});
                if (Spans(sideSpans, tall ? view.x : view.y)) return at;
            }
            solidsAbove.push_back(*solid);
        }
        return std::nullopt;
    }

    // The rectangle of the screen that a canvas mesh's clip leaves it, in pixels; nothing for an unclipped mesh.
    static std::optional<SDL_Rect> ClipArea(const DrawList::Item& item, float scale, Vec2 view) {
        if (!item.clip) return std::nullopt;
        const Rect& r = *item.clip;
        const int x0 = int(std::floor(r.x * scale)), x1 = int(std::ceil((r.x + r.width) * scale));
        const int y0 = int(std::floor(view.y - (r.y + r.height) * scale));
        const int y1 = int(std::ceil(view.y - r.y * scale));
        return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // Places a canvas mesh's vertices on the screen, into `screen`, and says where they lie.
    Sight LocateOnCanvas(const DrawList& list, const DrawList::Item& item, float scale, Vec2 view) {
        return Locate(list, item, view, 0, [&](Vec3 p, Vec2& out) {
            out = {p.x * scale, view.y - p.y * scale};
            return true;
        });
    }

    // Plans the drawing of the canvas meshes from `begin` up to `end` (none when `end` comes first).
    void PlanCanvasMeshes(const DrawList& list, std::size_t begin, std::size_t end, Vec2 view) {
        for (std::size_t at = begin; at < end; ++at) {
            const auto [canvas, index] = canvasMeshes[at];
            const float scale = list.canvases()[canvas].settings.scale;
            const auto& item = list.items()[index];
            const std::optional<SDL_Rect> area = ClipArea(item, scale, view);
            if (area && (area->w == 0 || area->h == 0)) continue;
            const Vec2 rows = rowsLeft[at];
            if (rows.x >= rows.y) {
                ++stats.covered;
                continue;
            }
            const Sight sight = LocateOnCanvas(list, item, scale, view);
            const bool cut = rows.x > -1e29f || rows.y < 1e29f;
            const Vec2 solid = solidRows[at];
            if (sight == Sight::Shown && solid.x < solid.y) {
                Plan(list, index, sight, item.shownSize * scale, area, cut ? rows : RowsOfPlaced(), solid);
                continue;
            }
            Plan(list, index, sight, item.shownSize * scale, area, cut ? std::optional<Vec2>(rows) : std::nullopt);
        }
    }

    // Planned items that draw as one batch: on one texture (or plain colours, which join a texture with a white
    // texel), in one clip. An item drawn in bands or in two passes makes a run of its own, which nothing joins.
    struct Run {
        SDL_Texture* texture = nullptr;
        bool white = false;
        std::optional<SDL_Rect> clip;
        bool alone = false;
        int first = -1, last = -1;  // its first and last items, linked by runNext
    };
    std::vector<Run> runs;
    std::vector<int> runNext;          // by planned item, the next item of its run
    std::vector<int> runOf;            // by planned item, its run
    std::vector<ScreenRect> runReach;  // by planned item, the pixels it may paint
    std::vector<int> runOrder;
    // The view cut into cells, each listing the planned items that may paint in it: what an item overlaps is looked
    // for among the items near it only.
    static constexpr int kCellsAcross = 16, kCellsDown = 9;
    std::array<std::vector<int>, kCellsAcross * kCellsDown> cellItems;

    static bool SameArea(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
        return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
    }

    // Orders the planned items into runOrder for drawing: in the order planned, but for an item that joins the run of
    // an earlier one on its texture, which it may when nothing drawn between the two reaches the pixels it paints.
    // Drawn in any order, things that share no pixel make the same picture, and a screen whose text and pictures
    // alternate on glyph and art pages (a row of buttons, each with its label), or a race whose cars, plates and
    // effects alternate between pages, draws as a batch of each page, not a batch for each change: the software
    // OpenGL holds memory for each batch until the frame is shown.
    void OrderInRuns(const DrawList& list) {
        runs.clear();
        runOrder.clear();
        runNext.assign(drawings.size(), -1);
        runOf.resize(drawings.size());
        runReach.resize(drawings.size());
        for (std::vector<int>& cell : cellItems) cell.clear();
        for (std::size_t at = 0; at < drawings.size(); ++at) {
            const Drawing& drawing = drawings[at];
            const DrawList::Item& item = list.items()[drawing.item];
            Run key{.clip = drawing.area, .alone = drawing.passesDrawn > 1 || drawing.band.x < drawing.band.y};
            // It joins by the texture of its first pass drawn; a plain colour's is the run's.
            for (int l = 0; l < LayersOf(item).count && item.texture.kind != TextureRef::Kind::None; ++l) {
                const Resolved& pass = drawing.passes[l];
                if (!pass.ok) continue;
                key.texture = pass.texture;
                key.white = pass.white.x >= 0;
                break;
            }
            ScreenRect& reach = runReach[at];
            reach = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
            const auto first = placed.begin() + std::ptrdiff_t(drawing.firstPlaced);
            for (auto corner = first; corner != first + item.vertexCount; ++corner) {
                reach.low = glm::min(reach.low, *corner);
                reach.high = glm::max(reach.high, *corner);
            }
            // A pixel more all round, for edges that the renderer rounds.
            reach.low -= Vec2{1, 1};
            reach.high += Vec2{1, 1};
            if (const std::optional<SDL_Rect>& area = drawing.area) {
                reach.low = glm::max(reach.low, Vec2{float(area->x), float(area->y)});
                reach.high = glm::min(reach.high, Vec2{float(area->x + area->w), float(area->y + area->h)});
            }
            JoinRun(key, int(at), item.texture.kind == TextureRef::Kind::None);
        }
        for (const Run& run : runs) {
            for (int at = run.first; at >= 0; at = runNext[at]) runOrder.push_back(at);
        }
    }

    // Adds a planned item to the earliest run it may join: one at or after the last run that holds an item it
    // overlaps, so that it is drawn after that item and before none that it overlaps; or to a run of its own after
    // them all. The earliest leaves the later runs for what comes after it: the second of two cars apart, each a body
    // on one page under a driver on another, joins the first car's runs instead of making runs of its own. Plain
    // colour joins a run whose texture has a white texel, or one of plain colours.
    void JoinRun(const Run& key, int added, bool plain) {
        const ScreenRect& reach = runReach[added];
        const Vec2 cell{float(renderer.width()) / kCellsAcross, float(renderer.height()) / kCellsDown};
        // Held to the grid before it becomes a whole number, which a corner far beside the view would not fit.
        const auto cellOf = [&](Vec2 at) {
            return glm::ivec2(glm::clamp(glm::floor(at / cell), Vec2{0, 0}, Vec2{kCellsAcross - 1, kCellsDown - 1}));
        };
        const glm::ivec2 low = cellOf(reach.low), high = cellOf(reach.high);
        const auto eachCell = [&](auto&& visit) {
            for (int y = low.y; y <= high.y; ++y) {
                for (int x = low.x; x <= high.x; ++x) visit(cellItems[std::size_t(y * kCellsAcross + x)]);
            }
        };
        int after = 0;  // the last run that holds an item it overlaps, or the first
        eachCell([&](const std::vector<int>& near) {
            for (const int other : near) {
                const ScreenRect& r = runReach[other];
                if (runOf[other] > after && r.low.x < reach.high.x && reach.low.x < r.high.x &&
                    r.low.y < reach.high.y && reach.low.y < r.high.y) {
                    after = runOf[other];
                }
            }
        });
        const auto joins = [&](const Run& run) {
            if (run.alone || key.alone || !SameArea(run.clip, key.clip)) return false;
            return plain ? run.white || !run.texture : run.texture == key.texture;
        };
        int joined = after;
        while (joined < int(runs.size()) && !joins(runs[std::size_t(joined)])) ++joined;
        if (joined == int(runs.size())) {
            runs.push_back(key);
            runs.back().first = added;
        } else {
            runNext[runs[std::size_t(joined)].last] = added;
        }
        runs[std::size_t(joined)].last = added;
        runOf[added] = joined;
        eachCell([&](std::vector<int>& near) { near.push_back(added); });
    }

    // The top and bottom rows on the screen of the upright rectangle that Locate placed.
    Vec2 RowsOfPlaced() const {
        return {std::min({screen[0].y, screen[1].y, screen[2].y, screen[3].y}),
                std::max({screen[0].y, screen[1].y, screen[2].y, screen[3].y})};
    }

    SDL_Texture* Target(SDL_Texture*& slot, int w, int h) {
        if (slot) {
            int tw = 0, th = 0;
            SDL_QueryTexture(slot, nullptr, nullptr, &tw, &th);
            if (tw == w && th == h) return slot;
            SDL_DestroyTexture(slot);
            backdrop.reset();
        }
        slot = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!slot) log::Warning("render", "no blur target: " + sdl::LastError());
        return slot;
    }

    // Draws `source` onto the current target `taps` times, shifted by `step` pixels, as a running weighted average.
    void BlurPass(SDL_Texture* source, SDL_Rect destination, int stepX, int stepY) {
        float total = 0;
        for (int t = 0; t < 7; ++t) {
            total += kWeights[t];
            SDL_SetTextureBlendMode(source, t == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(source, Byte(kWeights[t] / total));
            SDL_Rect shifted = destination;
            shifted.x += kTaps[t] * stepX;
            shifted.y += kTaps[t] * stepY;
            SDL_RenderCopy(sdl(), source, nullptr, &shifted);
            renderer.CountDrawCall();
        }
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    }

    // Whether the pieces that show under the blur are those that the kept backdrop was made from, each where it was
    // then within what the blur spreads a pixel over, and of about its colour then. The blur hides so small a change
    // (the driver's head bobbing in the garage, an icon's pulse, a timer's digits), so the scene under a popup is held
    // as it was blurred; another screen, a popup gone under the next one, a panel sliding in or fading are made anew.
    bool BackdropHolds(float spread) const {
        return std::ranges::equal(seenPieces, heldPieces, [&](const Piece& now, const Piece& then) {
            return now.look == then.look &&
                   glm::all(glm::lessThanEqual(glm::abs(now.reach.low - then.reach.low), Vec2(spread))) &&
                   glm::all(glm::lessThanEqual(glm::abs(now.reach.high - then.reach.high), Vec2(spread))) &&
                   glm::all(glm::lessThanEqual(glm::abs(now.tone - then.tone), Vec4(kHeldToneDrift)));
        });
    }

    // The backdrop under the LateUi canvases: the world and the Ui canvases from `first` on, drawn into the scene
    // target (at twice the blurred size), scaled down into small[0] and blurred there in two passes (across into
    // small[1], then down back into small[0]), which the frame then shows scaled up. Its batches are gathered first,
    // and while the window keeps its size and the backdrop holds (BackdropHolds) it is kept as it is. False when there
    // are no targets for it.
    bool MakeBackdrop(const DrawList& list, const Camera* camera, bool covered, std::size_t first, Vec2 view,
                      Color background) {
        const int w = int(view.x), h = int(view.y);
        const int sw = std::max(1, int(float(w) / downsample)), sh = std::max(1, int(float(h) / downsample));
        const float sceneScale = std::min(1.0f, kSceneOverBlurred / downsample);
        // Scaled by the factor itself into a target rounded up to hold it: a factor fitted to a frame of odd width, a
        // hair off a half, lost a thin picture at the frame's edge.
        const int cw = std::max(1, int(std::ceil(float(w) * sceneScale)));
        const int ch = std::max(1, int(std::ceil(float(h) * sceneScale)));
        SDL_Texture* a = Target(small[0], sw, sh);
        if (!a) return false;
        keepingBatches = true;
        if (camera && !covered) PlanWorld(list, *camera, view, /*followPlaces=*/true);
        PlanCanvasMeshes(list, first, lateBegin, view);
        DrawPlanned(list);
        Flush();
        // A piece that a solid LateUi picture hides, with all that the blur spreads it over, changes nothing that
        // shows: whatever moves behind a popup's panel leaves the backdrop as it is.
        solidsAbove.clear();
        for (std::size_t at = lateBegin; at < canvasMeshes.size(); ++at) {
            if (const auto solid = SolidRectOf(list, canvasMeshes[at], view)) solidsAbove.push_back(*solid);
        }
        const float spread = kBlurSpread * downsample;
        const auto hidden = [&](const ScreenRect& reach) {
            return std::ranges::any_of(solidsAbove, [&](const ScreenRect& solid) {
                return solid.low.x <= reach.low.x - spread && solid.low.y <= reach.low.y - spread &&
                       solid.high.x >= reach.high.x + spread && solid.high.y >= reach.high.y + spread;
            });
        };
        const std::uint64_t frameOf = BackdropFrame(view, background);
        seenPieces.clear();
        std::ranges::copy_if(pieces, std::back_inserter(seenPieces),
                             [&](const Piece& piece) { return !hidden(piece.reach); });
        bool made = true;
        if (!backdrop || frameOf != heldFrame || !BackdropHolds(spread)) {
            made = Blur(background, view, {cw, ch}, a, sceneScale);
            if (made) {
                Digest digest;
                digest.Add(frameOf);
                for (const Piece& piece : seenPieces) digest.Add(piece.digest);
                backdrop = digest.value();
                heldFrame = frameOf;
                heldPieces.swap(seenPieces);
            }
        }
        batches.clear();
        vertices.clear();
        indices.clear();
        batchBegin = 0;
        keepingBatches = false;
        pieces.clear();
        texture = nullptr;
        batchWhite = {-1, -1};
        stats.redrawnPixels = 0;  // what the frame shows of it is counted as the frame draws it
        return made;
    }

    // Draws the kept batches into the scene target, `sceneSize` at `sceneScale` of the view, scales that down into
    // `into` and blurs it there in two passes, across into small[1] and down back. Only the blurred picture is kept
    // between frames: the scene and the pass between go once it is made. False when there are no targets for it.
    bool Blur(Color background, Vec2 view, SDL_Point sceneSize, SDL_Texture* into, float sceneScale) {
        int sw = 0, sh = 0;
        SDL_QueryTexture(into, nullptr, nullptr, &sw, &sh);
        SDL_Texture* whole = Target(scene, sceneSize.x, sceneSize.y);
        SDL_Texture* b = Target(small[1], sw, sh);
        const bool made = whole && b;
        if (made) {
            SDL_RenderSetClipRect(sdl(), nullptr);
            SDL_SetRenderTarget(sdl(), whole);
            SDL_RenderSetScale(sdl(), sceneScale, sceneScale);
            DrawKeptBatches(std::nullopt, background, /*blurred=*/false, view);
            SDL_RenderSetClipRect(sdl(), nullptr);
            SDL_RenderSetScale(sdl(), 1, 1);
            SDL_SetRenderTarget(sdl(), into);
            SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(sdl(), whole, nullptr, nullptr);
            renderer.CountDrawCall();
            SDL_SetRenderTarget(sdl(), b);
            BlurPass(into, {0, 0, sw, sh}, 1, 0);
            SDL_SetRenderTarget(sdl(), into);
            BlurPass(b, {0, 0, sw, sh}, 0, 1);
            sdl::TargetFrame(renderer);
        }
        LetGo(scene);
        LetGo(small[1]);
        return made;
    }
};

FrameDrawer::FrameDrawer(Renderer& renderer, RasterCache& rasters) : impl_(std::make_unique<Impl>(renderer, rasters)) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::SetGlyphAtlas(const GlyphAtlas* glyphs) { impl_->glyphs = glyphs; }
void FrameDrawer::SetBlur(bool enabled) {
    impl_->blur = enabled;
    if (!enabled) impl_->LetGoOfBlur();
}
bool FrameDrawer::blur() const { return impl_->blur; }
std::size_t FrameDrawer::blurBytes() const {
    std::size_t bytes = 0;
    for (SDL_Texture* target : {impl_->scene, impl_->small[0], impl_->small[1]}) {
        int width = 0, height = 0;
        if (target) SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
        bytes += std::size_t(width) * std::size_t(height) * 4;
    }
    return bytes;
}
void FrameDrawer::SetBlurDownsample(float factor) {
    const float downsample = std::max(1.0f, factor);
    // A backdrop blurred at another size is no longer the one to keep.
    if (downsample != impl_->downsample) impl_->backdrop.reset();
    impl_->downsample = downsample;
}
const FrameDrawer::Stats& FrameDrawer::stats() const { return impl_->stats; }

std::vector<int> FrameDrawer::SortWorld(const DrawList& list, const Camera& camera) {
    std::vector<std::uint32_t> groupUnit;
    std::vector<SortEntry> keys;
    std::vector<int> order;
    SortWorldInto(list, camera, groupUnit, keys, order);
    return order;
}

void FrameDrawer::Impl::DrawAll(const DrawList& list, const Camera* camera, bool changesOnly) {
    Impl& d = *this;
    d.stats = {};
    ++d.frame;
    d.drawnArt.clear();
    d.batchWhite = {-1, -1};
    d.pieces.clear();
    const int startCalls = d.renderer.drawCallsThisFrame();
    const Vec2 view{float(d.renderer.width()), float(d.renderer.height())};
    const Color background = BackgroundOf(camera);
    d.GatherCanvasMeshes(list);
    const std::optional<std::size_t> covering = d.PlanCanvases(list, view);
    const std::size_t first = covering.value_or(0);
    if (covering) d.stats.covered = int(list.worldItems().size() + first);
    // Blurring what the LateUi canvases cover whole would be wasted.
    const bool underLateSeen = !covering || first < d.lateBegin;
    const bool blurred =
        d.blur && underLateSeen && d.MakeBackdrop(list, camera, covering.has_value(), first, view, background);
    d.keepingBatches = changesOnly;
    if (!d.keepingBatches) d.PaintUnder(background, blurred, nullptr);
    if (!blurred) {
        if (camera && !covering) d.PlanWorld(list, *camera, view, /*followPlaces=*/true);
        d.PlanCanvasMeshes(list, first, d.lateBegin, view);
        d.DrawPlanned(list);
        d.Flush();
        d.texture = nullptr;
        d.batchWhite = {-1, -1};
    }
    d.PlanCanvasMeshes(list, std::max(first, d.lateBegin), d.canvasMeshes.size(), view);
    d.DrawPlanned(list);
    d.Flush();
    // What lies under the items: the background, or the blurred backdrop, which its digest tells.
    d.pieces.push_back({blurred ? *d.backdrop : Packed(background), {{0, 0}, view}});
    if (d.keepingBatches) {
        d.DrawKeptBatches(d.ChangedParts(view), background, blurred, view);
        d.batches.clear();
        d.vertices.clear();
        d.indices.clear();
        d.batchBegin = 0;
        d.keepingBatches = false;
    } else {
        d.stats.redrawnPixels = double(view.x) * view.y;
    }
    SDL_RenderSetClipRect(d.sdl(), nullptr);
    d.texture = nullptr;
    d.drawnPieces.swap(d.pieces);
    d.drawnTarget = SDL_GetRenderTarget(d.sdl());
    d.drawnView = view;
    d.drawnKnown = true;
    d.stats.drawCalls = d.renderer.drawCallsThisFrame() - startCalls;
}

void FrameDrawer::Draw(const DrawList& list, const Camera* camera) { impl_->DrawFrame(list, camera, false); }

void FrameDrawer::DrawChanges(const DrawList& list, const Camera* camera) { impl_->DrawFrame(list, camera, true); }

bool FrameDrawer::KeepsBackdrop(const Camera* camera) const {
    const Impl& d = *impl_;
    const Vec2 view{float(d.renderer.width()), float(d.renderer.height())};
    const Color background = BackgroundOf(camera);
    return d.blur && d.backdrop && d.heldFrame == BackdropFrame(view, background);
}

const std::vector<int>& FrameDrawer::artDrawn() const { return impl_->drawnArt; }

void FrameDrawer::ForgetPicture() {
    impl_->drawnKnown = false;
    impl_->backdrop.reset();
}

void FrameDrawer::Impl::DrawFrame(const DrawList& list, const Camera* camera, bool changesOnly) {
    unseenArt.clear();
    DrawAll(list, camera, changesOnly);
    // A screen's art that the workers are still making is waited for and the frame drawn again, so that the picture
    // that first shows a screen shows it whole rather than filling in over the next frames.
    if (!unseenArt.empty() && rasters.AwaitFirstRasters(unseenArt, kUnseenArtWait)) DrawAll(list, camera, changesOnly);
}

void FrameDrawer::DrawOver(const DrawList& list, const Camera& camera) {
    Impl& d = *impl_;
    d.drawnKnown = false;  // the target now holds more than the pieces of its last frame
    d.batchWhite = {-1, -1};
    d.PlanWorld(list, camera, Vec2{float(d.renderer.width()), float(d.renderer.height())}, /*followPlaces=*/false);
    d.DrawPlanned(list);
    d.Flush();
    d.texture = nullptr;
    d.batchWhite = {-1, -1};
}

}  // namespace engine
