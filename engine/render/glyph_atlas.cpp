#include "engine/render/glyph_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/atlas_allocator.h"
#include "engine/render/internal/draw_helpers.h"
#include "engine/render/internal/sdl.h"

namespace engine {

namespace {

// A clear border around each glyph keeps its neighbours from bleeding in when the page is filtered.
constexpr int kGlyphPadding = 1;
// Glyph pages start an eighth of a page tall: a screen's text at a size or two takes no more.
constexpr int kStartHeightDivisor = 8;

AtlasAllocator::Options PageOptions(int pageSize) {
    return {.pageSize = pageSize, .reservedCorner = sdl::kWhiteCorner, .startHeight = pageSize / kStartHeightDivisor};
}

std::uint64_t GlyphKeyOf(char32_t character, int size, int outline) {
    return (std::uint64_t(character) << 24) | (std::uint64_t(size & 0xfff) << 12) | std::uint64_t(outline & 0xfff);
}

// Code points reach 21 bits, sizes 12.
std::uint64_t PairKeyOf(char32_t left, char32_t right, int size) {
    return (std::uint64_t(left) << 33) | (std::uint64_t(right) << 12) | std::uint64_t(size & 0xfff);
}

}  // namespace

struct GlyphAtlas::Impl {
    Renderer& renderer;
    std::filesystem::path file;
    // The font file, read once: the font library reads its tables again at every change of size, and from a file
    // that cost a call to the system for each of the thousands of reads a screen's text makes a frame.
    std::string bytes;
    AtlasAllocator atlas;
    std::vector<SDL_Texture*> pages;
    // One face for each outline, set to the size asked for last: what a face tells of a size holds until another size
    // is asked for. A face for each size would keep a glyph cache of its own in the font library (a screen's text
    // comes in some thirty sizes, at about 200 KB each), while the glyphs themselves live on the pages.
    struct SizedFont {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<int, SizedFont> fonts;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, bool> missing;
    // What the fill face tells of each size and pair, kept so that laying text out sets no face to another size.
    std::unordered_map<int, FontMetrics> metrics;
    std::unordered_map<std::uint64_t, float> kerning;
    // The advances of glyphs measured but not made, by the key of their fill glyph.
    std::unordered_map<std::uint64_t, float> advances;
    bool started = false;
    bool valid = false;
    int made = 0;

    Impl(Renderer& r, std::filesystem::path f, int pageSize)
        : renderer(r), file(std::move(f)), atlas(PageOptions(pageSize)) {}

    TTF_Font* Font(int size, int outline) {
        SizedFont& slot = fonts[outline];
        if (!slot.font) {
            slot.font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, size);
            if (!slot.font) return nullptr;
            TTF_SetFontHinting(slot.font, TTF_HINTING_LIGHT);
            if (outline > 0) TTF_SetFontOutline(slot.font, outline);
        } else if (slot.size != size && TTF_SetFontSize(slot.font, size) != 0) {
            return nullptr;
        }
        slot.size = size;
        return slot.font;
    }

    void ClearAll() {
        for (auto& [outline, sized] : fonts) {
            if (sized.font) TTF_CloseFont(sized.font);
        }
        fonts.clear();
        for (SDL_Texture* page : pages) {
            if (page) SDL_DestroyTexture(page);
        }
        pages.clear();
        glyphs.clear();
        missing.clear();
        metrics.clear();
        kerning.clear();
        advances.clear();
        atlas = AtlasAllocator(PageOptions(atlas.pageSize()));
    }

    // A glyph as drawn by the font, cut down to its ink: the pixels with a clear border of the padding, and where
    // the ink lay in the font's own surface. Nothing when the font draws nothing; no pixels when it has no ink.
    struct Ink {
        std::vector<std::uint8_t> pixels;
        int left = 0, top = 0, width = 0, height = 0;
        int pitch() const { return (width + 2 * kGlyphPadding) * 4; }
    };
    static std::optional<Ink> Draw(TTF_Font* font, char32_t character) {
        SDL_Surface* surface = sdl::ToRgba(TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}));
        if (!surface) return std::nullopt;
        SDL_LockSurface(surface);
        const auto row = [&](int y) { return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch; };
        int left = surface->w, top = surface->h, right = -1, bottom = -1;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (row(y)[x * 4 + 3] == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        Ink ink;
        if (right >= 0) {
            ink = {{}, left, top, right - left + 1, bottom - top + 1};
            ink.pixels.assign(std::size_t(ink.pitch()) * (ink.height + 2 * kGlyphPadding), 0);
            for (int y = 0; y < ink.height; ++y) {
                std::copy_n(row(top + y) + left * 4, ink.width * 4,
                            ink.pixels.data() + (y + kGlyphPadding) * ink.pitch() + kGlyphPadding * 4);
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return ink;
    }

    SDL_Texture* NewPage(int page) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer.impl().renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              atlas.pageWidth(page), atlas.pageHeight(page));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (atlas.sharedPage(page)) sdl::PaintWhiteCorner(texture);
        return texture;
    }

    void Upload(std::uint64_t key, const Ink& ink) {
        const AtlasSlot slot = *atlas.Find(key);
        const SDL_Rect area{slot.x, slot.y, ink.width + 2 * kGlyphPadding, ink.height + 2 * kGlyphPadding};
        SDL_UpdateTexture(pages[slot.page], &area, ink.pixels.data(), ink.pitch());
    }

    // A page that has grown moves into a taller texture, and the glyphs already on it are drawn there again: the
    // page's pixels are not kept here, and drawing a few rows of text anew is cheap next to keeping them.
    void Regrow(int page) {
        SDL_DestroyTexture(pages[page]);
        pages[page] = NewPage(page);
        for (const auto& [key, glyph] : glyphs) {
            if (glyph.page != page) continue;
            const int size = int((key >> 12) & 0xfff), outline = int(key & 0xfff);
            TTF_Font* font = Font(size, outline);
            if (auto ink = font ? Draw(font, char32_t(key >> 24)) : std::nullopt) Upload(key, *ink);
        }
    }

    const Glyph* Make(char32_t character, int size, int outline) {
        const std::uint64_t key = GlyphKeyOf(character, size, outline);
        TTF_Font* fill = Font(size, 0);
        TTF_Font* font = outline > 0 ? Font(size, outline) : fill;
        const auto ink = fill && font && TTF_GlyphIsProvided32(fill, character) ? Draw(font, character) : std::nullopt;
        if (!ink) {
            missing[key] = true;
            return nullptr;
        }
        ++made;
        // All that the faces tell of this size is read before the glyph takes its place: a page that grows for it
        // draws its other glyphs again, setting the faces to their sizes.
        Glyph glyph;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(fill, character, &minx, &maxx, &miny, &maxy, &advance);
        glyph.advance = float(advance);
        const float ascent = float(TTF_FontAscent(fill));
        if (!ink->pixels.empty()) {
            // A glyph takes a slot of its ink's own height: the page puts each in the lowest place it fits, so the
            // short letters of one size and the taller ones of the next fill the steps beside each other. Slots as
            // tall as the font's line held empty rows over every short letter (the map's text took 384 rows of a
            // page where its ink fits 256).
            const auto placement =
                atlas.Allocate(key, ink->width + 2 * kGlyphPadding, ink->height + 2 * kGlyphPadding, 0);
            const AtlasSlot& slot = placement.slot;
            if (placement.newPage) {
                if (int(pages.size()) <= slot.page) pages.resize(slot.page + 1, nullptr);
                pages[slot.page] = NewPage(slot.page);
            } else if (placement.grewPage) {
                Regrow(slot.page);
            }
            Upload(key, *ink);
            // Places are fractions of the whole page, whatever height its texture has grown to yet, so that glyphs
            // laid out earlier in a frame stay right when a later one makes the page taller; drawing scales v.
            const float pw = float(atlas.pageWidth(slot.page)), ph = float(atlas.pageSize());
            glyph.page = slot.page;
            glyph.uv = {float(slot.x + kGlyphPadding) / pw, float(slot.y + kGlyphPadding) / ph, float(ink->width) / pw,
                        float(ink->height) / ph};
            glyph.size = {float(ink->width), float(ink->height)};
            // The glyph's surface starts at the pen, its top at the ascent; an outline's is larger by the outline
            // on every side.
            glyph.bearing = {float(ink->left - outline), ascent + float(outline - ink->top)};
        }
        return &(glyphs[key] = glyph);
    }
};

GlyphAtlas::GlyphAtlas(Renderer& renderer, std::filesystem::path fontFile, int pageSize)
    : impl_(std::make_unique<Impl>(renderer, std::move(fontFile), pageSize)) {
    if (TTF_Init() != 0) {
        log::Error("render", "the font system could not start: " + sdl::LastError());
        return;
    }
    impl_->started = true;
    auto bytes = draw::ReadFile(impl_->file);
    if (bytes) impl_->bytes = std::move(*bytes);
    impl_->valid = bytes && impl_->Font(16, 0) != nullptr;
    if (!impl_->valid) log::Error("render", "cannot open the font " + impl_->file.string() + ": " + sdl::LastError());
}

GlyphAtlas::~GlyphAtlas() {
    impl_->ClearAll();
    if (impl_->started) TTF_Quit();
}

std::optional<std::filesystem::path> GlyphAtlas::FindFont(std::string_view fileName) {
    std::vector<std::filesystem::path> roots;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) roots.emplace_back(home);
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(list, dir, ':');) {
        if (!dir.empty()) roots.emplace_back(dir);
    }
    for (const auto& root : roots) {
        std::error_code error;
        const auto fonts = root / "fonts";
        if (!std::filesystem::is_directory(fonts, error)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 fonts, std::filesystem::directory_options::skip_permission_denied, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error) break;
            if (it->path().filename() == fileName) return it->path();
        }
    }
    return std::nullopt;
}

bool GlyphAtlas::valid() const { return impl_->valid; }

FontMetrics GlyphAtlas::Metrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 4095);
    if (auto found = impl_->metrics.find(pixelSize); found != impl_->metrics.end()) return found->second;
    TTF_Font* font = impl_->valid ? impl_->Font(pixelSize, 0) : nullptr;
    if (!font) return {};
    const FontMetrics metrics{float(TTF_FontAscent(font)), float(TTF_FontDescent(font)), float(TTF_FontLineSkip(font))};
    return impl_->metrics[pixelSize] = metrics;
}

const Glyph* GlyphAtlas::Find(char32_t character, int pixelSize, int outline) {
    if (!impl_->valid) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 4095);
    outline = std::clamp(outline, 0, 4095);
    const std::uint64_t key = GlyphKeyOf(character, pixelSize, outline);
    if (auto found = impl_->glyphs.find(key); found != impl_->glyphs.end()) return &found->second;
    if (impl_->missing.count(key)) return nullptr;
    return impl_->Make(character, pixelSize, outline);
}

float GlyphAtlas::Advance(char32_t character, int pixelSize) {
    if (!impl_->valid) return 0;
    pixelSize = std::clamp(pixelSize, 1, 4095);
    const std::uint64_t key = GlyphKeyOf(character, pixelSize, 0);
    if (auto made = impl_->glyphs.find(key); made != impl_->glyphs.end()) return made->second.advance;
    if (auto found = impl_->advances.find(key); found != impl_->advances.end()) return found->second;
    TTF_Font* font = impl_->Font(pixelSize, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    const bool provided = font && TTF_GlyphIsProvided32(font, character) &&
                          TTF_GlyphMetrics32(font, character, &minx, &maxx, &miny, &maxy, &advance) == 0;
    return impl_->advances[key] = provided ? float(advance) : 0.0f;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 4095);
    const std::uint64_t key = PairKeyOf(left, right, pixelSize);
    if (auto found = impl_->kerning.find(key); found != impl_->kerning.end()) return found->second;
    TTF_Font* font = impl_->valid ? impl_->Font(pixelSize, 0) : nullptr;
    if (!font) return 0.0f;
    return impl_->kerning[key] = float(TTF_GetFontKerningSizeGlyphs32(font, left, right));
}

void GlyphAtlas::Clear() { impl_->ClearAll(); }

void GlyphAtlas::Trim(int maxPages) {
    if (int(impl_->pages.size()) > maxPages) impl_->ClearAll();
}

int GlyphAtlas::pages() const { return int(impl_->pages.size()); }
std::size_t GlyphAtlas::memoryBytes() const { return impl_->atlas.memoryBytes(); }
int GlyphAtlas::glyphsMade() const { return impl_->made; }

namespace sdl {
GlyphPage GlyphPageTexture(const GlyphAtlas& glyphs, int page) {
    const auto& impl = glyphs.impl();
    if (page < 0 || page >= int(impl.pages.size()) || !impl.pages[page]) return {};
    return {impl.pages[page], float(impl.atlas.pageSize()) / float(impl.atlas.pageHeight(page))};
}
}  // namespace sdl

}  // namespace engine
