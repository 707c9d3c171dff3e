/*
 * Reads the native size of a picture from its leading markup or header bytes, and rewrites an
 * SVG's opening tag so that it fills a given pixel size. Everything for SVG works on the text of
 * the first svg tag alone, by string search rather than an XML parser, and the drawing after that
 * tag is copied through untouched. The functions share no state and report input they cannot use
 * as an empty optional. The string views passed between the helpers point into the caller's text,
 * so an attribute found in a tag has to be used before that tag is edited.
 */
#include "engine/render/image_size.h"

#include <array>
#include <charconv>
#include <cstdint>

#include <sstream>

namespace engine {

namespace {

// Where attribute `name` stands inside the tag `tag`, from its name to its closing quote, and its value.
struct AttributeAt {
    // Offsets into the tag, with end one past the closing quote: in <svg width="20" the width
    // attribute has begin 5, end 15 and value 20.
    std::size_t begin = 0, end = 0;
    std::string_view value;
};

std::optional<AttributeAt> FindAttribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must stand before the name, or a search for width would also match the end of
        // stroke-width.
        const bool starts =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t next = at + name.size();
        while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t')) ++next;
        if (starts && next < tag.size() && tag[next] == '=') {
            ++next;
            while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t')) ++next;
            if (next >= tag.size()) return std::nullopt;
            const char quote = tag[next];
            if (quote != '"' && quote != '\'') return std::nullopt;
            const std::size_t end = tag.find(quote, next + 1);
            if (end == std::string_view::npos) return std::nullopt;
            return AttributeAt{at, end + 1, tag.substr(next + 1, end - next - 1)};
        }
        // Not the attribute itself, only its name within other text, so the search goes on after
        // it.
        at = next;
    }
    return std::nullopt;
}

// The value of attribute `name` inside the tag `tag`, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    if (auto found = FindAttribute(tag, name)) return found->value;
    return std::nullopt;
}

// A length in user units; "px" or no unit only, since the art is drawn in reference units.
std::optional<float> Length(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    float value = 0;
    // from_chars skips no leading space and ignores the locale, so a decimal point is read the
    // same everywhere.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0) return std::nullopt;
    std::string_view unit(end, text.data() + text.size() - end);
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    // A relative length such as 100% ends here, which lets ReadSvgSize fall back to the view box.
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

// The four numbers of a view box: its left, top, width and height.
std::optional<std::array<float, 4>> ViewBox(std::string_view text) {
    std::array<float, 4> values{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (float& value : values) {
        while (at < end && (*at == ' ' || *at == ',')) ++at;
        auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    return values;
}

}  // namespace

std::optional<SvgView> ParseSvgView(std::string_view fragment) {
    constexpr std::string_view kOpen = "svgView(viewBox(", kClose = "))";
    // The opening text ends in a bracket that the closing text does not contain, so the two cannot
    // overlap and the length taken below cannot go under zero.
    if (!fragment.starts_with(kOpen) || !fragment.ends_with(kClose)) return std::nullopt;
    const auto box = ViewBox(fragment.substr(kOpen.size(), fragment.size() - kOpen.size() - kClose.size()));
    if (!box || (*box)[2] <= 0 || (*box)[3] <= 0) return std::nullopt;
    return SvgView{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
}

std::optional<Vec2> ReadSvgSize(std::string_view text, std::optional<SvgView> view) {
    std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    std::optional<Vec2> declared, boxSize;
    if (auto box = Attribute(tag, "viewBox")) {
        const auto values = ViewBox(*box);
        if (values && (*values)[2] > 0 && (*values)[3] > 0) boxSize = Vec2{(*values)[2], (*values)[3]};
    }
    auto width = Attribute(tag, "width");
    auto height = Attribute(tag, "height");
    if (width && height) {
        auto w = Length(*width);
        auto h = Length(*height);
        if (w && h) declared = Vec2{*w, *h};
    }
    if (!declared) declared = boxSize;
    // With a view, each axis is scaled by the part's share of the box: a picture declared 1920 by
    // 1080 with a box of 3840 by 2160 gives a 320 by 1080 part the size 160 by 540. Without a
    // usable box the declared size stands in for it, and the result is the view's own size.
    if (!declared || !view) return declared;
    // The part's share of the picture's view box, of the size the picture declares.
    return *declared * Vec2{view->width, view->height} / boxSize.value_or(*declared);
}

std::optional<std::string> SvgAtPixelSize(std::string_view text, int width, int height, std::optional<PixelRows> rows,
                                          std::optional<SvgView> view) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string tag(text.substr(open, close - open));
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    // The slash comes off so that the new attributes can be appended inside the tag, and goes back
    // on last.
    if (selfClosing) tag.pop_back();
    // The tag's own view box stands unless there is none, which the declared size becomes, or a part or a band of the
    // picture is drawn.
    std::string viewBox;
    const auto declaredBox = FindAttribute(tag, "viewBox");
    int shownRows = height;
    if (!declaredBox || rows || view) {
        std::array<float, 4> box{};
        if (view) {
            box = {view->x, view->y, view->width, view->height};
        } else if (declaredBox) {
            const auto values = ViewBox(declaredBox->value);
            if (!values) return std::nullopt;
            box = *values;
        } else {
            // Reached only when the tag has no view box, so the size can come from width and
            // height alone.
            const auto declared = ReadSvgSize(text);
            if (!declared) return std::nullopt;
            box = {0, 0, declared->x, declared->y};
        }
        // The box's value is a view into this tag, so its numbers are copied out above before the
        // erase shifts the text.
        if (declaredBox) tag.erase(declaredBox->begin, declaredBox->end - declaredBox->begin);
        if (rows) {
            // The band's rows of the box, at the whole picture's scale.
            const float unitsPerRow = box[3] / float(height);
            // The scale is taken from the full box height before that is overwritten. For a box
            // 1080 high drawn at 540 rows, a row is 2 units, so a band of 50 rows from row 100
            // starts 200 units down and is 100 units high.
            box[1] += unitsPerRow * float(rows->first);
            box[3] = unitsPerRow * float(rows->count);
            shownRows = rows->count;
        }
        std::ostringstream out;
        // Nine significant digits carry a float through text unchanged; the stream's default of
        // six could shift the edges of a band.
        out.precision(9);
        out << " viewBox=\"" << box[0] << ' ' << box[1] << ' ' << box[2] << ' ' << box[3] << '"';
        viewBox = out.str();
    }
    // An attribute may stand only once in a tag, so the old ones go before the new are appended.
    // Each is looked up afresh, since an erase moves what follows it.
    for (const std::string_view name : {"width", "height", "preserveAspectRatio"}) {
        if (auto found = FindAttribute(tag, name)) tag.erase(found->begin, found->end - found->begin);
    }
    tag += viewBox + " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(shownRows) +
           "\" preserveAspectRatio=\"none\"";
    if (selfClosing) tag += '/';
    std::string result;
    result.reserve(text.size() + 64);
    result.append(text.substr(0, open)).append(tag).append(text.substr(close));
    return result;
}

std::optional<Vec2> ReadPngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so width and
    // height fill bytes 16 to 23.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
    }
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The numbers are stored high byte first: 00 00 02 80 reads as 640. The cast keeps a byte
        // above 127 from being sign-extended over the higher bits.
        for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0) return std::nullopt;
    return Vec2{float(width), float(height)};
}

}  // namespace engine
